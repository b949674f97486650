/*
 * Builds and runs the modal editor for one user-defined button. It has a start box and an end box
 * for the button's text, an autoset check box that mirrors the start box into the end box, and a
 * caption box. The constructor lays out the controls, records the dialog as an open tool window,
 * and fills the boxes in one of two ways: from dropped text when EditButtonFromTool is set, or
 * from the current button's stored record. cmdOK_Click composes the boxes back into one tool text,
 * writes the caption, text and tip into the button's record and the main form's button, and
 * accepts. RegisterUserButtonEditor installs the routine that builds the dialog and runs it
 * through the prompter.
 */
#include "frmEditUserDefinedButtons.h"

#include "AppContext.h"
#include "MDIfrmMainForm.h"
#include "StatusLine.h"
#include "PlainText.h"
#include "Prompter.h"
#include "modToolWindows.h"
#include "modUserButtons.h"
#include "modUserTools.h"
#include "modUtilities.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The main window cast to the main form type, or nullptr when it is not one, so every caller
// checks the result before use.
MDIfrmMainForm *currentMainForm()
{
    return qobject_cast<MDIfrmMainForm *>(app().mainWindow);
}

// Captions count from one: button index 0 gives "User 1" and index 4 gives "User 5".
QString defaultCaption(int index)
{
    return QStringLiteral("User ") + QString::number(index + 1);
}

} // namespace

frmEditUserDefinedButtons::frmEditUserDefinedButtons(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmEditUserDefinedButtons"));
    setWindowTitle(QStringLiteral("Edit User Defined Button"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    top->addStretch();
    top->addWidget(cmdCancel);
    top->addWidget(cmdOK);
    outer->addLayout(top);

    auto *frame = new QGroupBox(QStringLiteral("User Defined Tags"), this);
    auto *g = new QGridLayout(frame);
    txtEditStart = new QLineEdit(frame);
    txtEditStart->setObjectName(QStringLiteral("txtEditStart"));
    txtEditEnd = new QLineEdit(frame);
    txtEditEnd->setObjectName(QStringLiteral("txtEditEnd"));
    txtEditStart->setContextMenuPolicy(Qt::NoContextMenu);
    SelectAllOnFocus(txtEditStart);
    SelectAllOnFocus(txtEditEnd);
    g->addWidget(PlainLabelFor(QStringLiteral("Start Text"), txtEditStart, frame), 0, 1);
    g->addWidget(PlainLabelFor(QStringLiteral("End Text"), txtEditEnd, frame), 0, 4);
    // Four bracket labels in row 1 frame the two boxes as "< start >" and "</ end >". They stay
    // hidden until the autoset box is ticked.
    const char *labels[] = {"< ", " >", "</ ", " >"};
    const int columns[] = {0, 2, 3, 5};
    for (int i = 0; i < 4; ++i) {
        auto *l = PlainLabel(QString::fromLatin1(labels[i]), frame);
        l->setVisible(false);
        m_autosetLabels << l;
        g->addWidget(l, 1, columns[i]);
    }
    g->addWidget(txtEditStart, 1, 1);
    g->addWidget(txtEditEnd, 1, 4);
    chkAutosetHTMLTags = new QCheckBox(QStringLiteral("Autoset HTML Tags"), frame);
    chkAutosetHTMLTags->setObjectName(QStringLiteral("chkAutosetHTMLTags"));
    chkAutosetHTMLTags->setToolTip(
        QStringLiteral("If checked, typing start tag text results in automatic creation of ending tag"));
    g->addWidget(chkAutosetHTMLTags, 2, 1);
    g->addWidget(PlainLabel(QStringLiteral("To create a bracketing tool, enter text into both text boxes."), frame), 3,
                 0, 1, 6);
    g->addWidget(PlainLabel(QStringLiteral("To create an insertion tool, enter text into left box only."), frame), 4,
                 0, 1, 6);
    outer->addWidget(frame);

    auto *captionRow = new QHBoxLayout;
    captionRow->addWidget(PlainLabel(QStringLiteral("Button caption:"), this));
    txtButtonCaption = new QLineEdit(this);
    txtButtonCaption->setObjectName(QStringLiteral("txtButtonCaption"));
    txtButtonCaption->setMaxLength(8);
    captionRow->addWidget(txtButtonCaption);
    captionRow->addStretch();
    outer->addLayout(captionRow);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Ticking autoset shows the brackets and at once copies a non-blank start text into the end
    // box. Unticking hides them and leaves the end box as it is.
    connect(chkAutosetHTMLTags, &QCheckBox::toggled, this, [this](bool on) {
        for (QLabel *l : m_autosetLabels)
            l->setVisible(on);
        if (on && !IsBlankText(txtEditStart->text()))
            txtEditEnd->setText(txtEditStart->text());
    });
    // While autoset is ticked, every edit of the start box is repeated in the end box.
    connect(txtEditStart, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (chkAutosetHTMLTags->isChecked())
            txtEditEnd->setText(text);
    });
    // The filter catches right-button releases and double clicks on the start box (see
    // eventFilter).
    txtEditStart->installEventFilter(this);

    // Opening.
    const UserButtonsState &st = userButtonsState();
    // The dialog is recorded as the open tool window; the destructor clears that record again.
    ShowMainStatusLine(QString());
    SetToolWindowOpen(QStringLiteral("frmEditUserDefinedButtons"), this);
    // Autoset is unticked before the boxes are filled, so loading the start text cannot overwrite
    // the end box through the mirroring connection.
    chkAutosetHTMLTags->setChecked(false);
    if (st.EditButtonFromTool) {
        TextFromStructure(st.DroppedToolText);
        // A dropped text's caption is its trimmed first seven characters; for example "
        // <blockquote>" gives "<blockq".
        txtButtonCaption->setText(st.DroppedToolText.trimmed().left(7));
    } else {
        TextFromStructure();
        QString caption = UserButton(st.CurrentUserButton).Caption;
        // When the main form has a button with the matching object name, that button's shown text
        // replaces the stored caption.
        if (MDIfrmMainForm *main = currentMainForm())
            if (auto *b = main->findChild<QAbstractButton *>(QStringLiteral("cmdUser(%1)").arg(st.CurrentUserButton)))
                caption = b->text();
        txtButtonCaption->setText(caption.isEmpty() ? defaultCaption(st.CurrentUserButton) : caption);
    }
    adjustSize();
    CenterForm(this);
}

frmEditUserDefinedButtons::~frmEditUserDefinedButtons()
{
    // The tool-window record is touched only while the application context still exists.
    if (hasApp())
        SetToolWindowOpen(QStringLiteral("frmEditUserDefinedButtons"), nullptr);
}

void frmEditUserDefinedButtons::TextFromStructure(const std::optional<QString> &text)
{
    // With no text given, the current button's stored text is used. ExpandToolNewlines turns its
    // "\n" pairs into line breaks before SplitToolText separates the start and end parts.
    const QString tool = text ? *text : UserButton(userButtonsState().CurrentUserButton).Text;
    const ToolParts parts = SplitToolText(ExpandToolNewlines(tool));
    txtEditStart->setText(parts.start);
    txtEditEnd->setText(parts.end);
}

void frmEditUserDefinedButtons::cmdOK_Click()
{
    const int index = userButtonsState().CurrentUserButton;
    QString caption = txtButtonCaption->text().trimmed();
    if (caption.isEmpty())
        caption = defaultCaption(index);
    // A blank start box stores an empty text, whatever the end box holds. Otherwise the start
    // text, end text and autoset state are composed into one tool text.
    const QString text = IsBlankText(txtEditStart->text())
                             ? QString()
                             : ComposeEditedTool(txtEditStart->text(), txtEditEnd->text(),
                                                 chkAutosetHTMLTags->isChecked());
    // An empty or all-space text gives the button the default tip; any other text becomes its own
    // trimmed tip.
    const QString tip = text.trimmed().isEmpty() ? DefaultUserButtonTip : text.trimmed();
    // The buttons file holds at most 65535 bytes a field: refuse rather than cut.
    if (!FitsUserButtonField(text) || !FitsUserButtonField(tip)) {
        ShowMessage(MsgIcon::Information, MsgButtons::OK,
                    QStringLiteral("The button text is too long. A button can hold at most 65535 bytes of text."));
        txtEditStart->setFocus();
        return;
    }
    // The record is written only after both length checks pass, so a refused text leaves the
    // button unchanged and the dialog open.
    UserButtonRecord &r = UserButton(index);
    r.Caption = caption;
    r.Text = text;
    r.Tip = tip;
    if (MDIfrmMainForm *main = currentMainForm())
        main->SetUserButton(index, caption, tip);
    accept();
}

bool frmEditUserDefinedButtons::eventFilter(QObject *watched, QEvent *event)
{
    // A right-button release or a double click on the start box is consumed even when no tags are
    // picked. This also keeps the line edit's own double-click selection from running.
    if (watched == txtEditStart &&
        ((event->type() == QEvent::MouseButtonRelease &&
          static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) ||
         event->type() == QEvent::MouseButtonDblClick)) {
        QString start, end;
        if (PickTagsFromActiveSelection(start, end)) {
            // Autoset is cleared first so that setting the start text does not overwrite the
            // picked end tag.
            chkAutosetHTMLTags->setChecked(false);
            txtEditStart->setText(start);
            txtEditEnd->setText(end);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void RegisterUserButtonEditor()
{
    // The dialog lives on the stack and runs modally through the prompter. Without a prompter it
    // is built and destroyed without being shown.
    userButtonsState().ShowButtonEditor = [] {
        frmEditUserDefinedButtons dialog(app().mainWindow);
        if (Prompter *prompter = app().services.prompter)
            prompter->execDialog(dialog, QStringLiteral("frmEditUserDefinedButtons"));
    };
}
