/*
 * Builds a fixed-size dialog for the fields of a simple page, laid out as centred panels with a
 * status label below them. Hovering over a control shows its hint in the label, and focusing a
 * text box selects its text. Field values go to and from the shared pageCreator().Settings.
 * restoreSettings runs at construction, except on the first opening, and storeSettings runs from
 * done, so every way of closing keeps them. Form_Activate runs on showing and on each activation:
 * it takes any URL file the URL tools handed over and marks the creator as waiting, a flag that
 * done clears. Create Page only checks the URL file, sets CreateRequested and accepts; the page
 * itself is built by whoever reads that state.
 */
#include "frmAutoPageCreate.h"

#include "AppContext.h"
#include "PageCreator.h"
#include "PlainText.h"
#include "ToolBarIcons.h"
#include "UrlToolsState.h"
#include "frmURLData.h"
#include "modPageCreator.h"
#include "modImages.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// This is the name of the dynamic property that hint() stores and eventFilter reads to fill the
// status label.
const char HintProperty[] = "statusHint";
constexpr int PanelWidth = 560;

// Each panel is created unparented and is owned once it is added to the column. The caller puts a
// layout on the returned frame.
QFrame *panel(QVBoxLayout *column)
{
    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFixedWidth(PanelWidth);
    // A panel keeps its width and stays centred when the window is resized.
    column->addWidget(frame, 0, Qt::AlignHCenter);
    return frame;
}

} // namespace

frmAutoPageCreate::frmAutoPageCreate(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    // The wait cursor stays up until construction ends.
    WaitCursor wait;
    setObjectName(QStringLiteral("frmAutoPageCreate"));
    setWindowTitle(QStringLiteral("Markwell Quire 97 - WWW Page Creator"));
    // Mouse tracking delivers mouseMoveEvent without a button held, so moving over the dialog's
    // background clears the status label.
    setMouseTracking(true);

    auto *column = new QVBoxLayout(this);

    // Title and image.
    auto *g = new QGridLayout(panel(column));
    txtTitle = new QLineEdit;
    g->addWidget(PlainLabelFor(QStringLiteral("HTML Document Title:"), txtTitle, this), 0, 0);
    g->addWidget(txtTitle, 0, 1);
    cmdImage = new QPushButton(QStringLiteral("I&mage..."));
    txtImageFile = new QLineEdit;
    txtImageFile->setAccessibleName(QStringLiteral("Image file"));
    g->addWidget(cmdImage, 1, 0);
    g->addWidget(txtImageFile, 1, 1);

    // Headings.
    g = new QGridLayout(panel(column));
    txtHeading1 = new QLineEdit;
    txtSubHead = new QLineEdit;
    // The two boxes share a caption but use different mnemonic letters, so each has its own Alt
    // key.
    chkSeparator[0] = new QCheckBox(QStringLiteral("Horizontal L&ine"));
    chkSeparator[1] = new QCheckBox(QStringLiteral("Horizontal Li&ne"));
    g->addWidget(PlainLabelFor(QStringLiteral("Main Heading:"), txtHeading1, this), 0, 0);
    g->addWidget(txtHeading1, 0, 1);
    g->addWidget(chkSeparator[0], 0, 2);
    g->addWidget(PlainLabelFor(QStringLiteral("Subheading:"), txtSubHead, this), 1, 0);
    g->addWidget(txtSubHead, 1, 1);
    g->addWidget(chkSeparator[1], 1, 2);

    // Descriptive text.
    g = new QGridLayout(panel(column));
    txtDescriptiveText = new QPlainTextEdit;
    txtDescriptiveText->setFixedHeight(90);
    cmdLoadFromTextFile = new QPushButton(QStringLiteral("Use &text from File ..."));
    chkSeparator[2] = new QCheckBox(QStringLiteral("Horizontal Lin&e"));
    // Three boxes of one caption: a reader hears which part each rule follows.
    const char *const separated[3] = {"Main Heading", "Subheading", "Descriptive Text"};
    for (int i = 0; i < 3; ++i)
        chkSeparator[i]->setAccessibleName(QStringLiteral("Horizontal Line after: ") + QLatin1String(separated[i]));
    g->addWidget(PlainLabelFor(QStringLiteral("Descriptive Text:"), txtDescriptiveText, this), 0, 0, 1, 2);
    g->addWidget(txtDescriptiveText, 1, 0, 1, 2);
    g->addWidget(cmdLoadFromTextFile, 2, 0, Qt::AlignLeft);
    g->addWidget(chkSeparator[2], 2, 1, Qt::AlignRight);

    // The URL file and the list's form.
    g = new QGridLayout(panel(column));
    cmdSelectURLFile = new QPushButton(QStringLiteral("&Select URL File..."));
    cmdBuildURLFile = new QPushButton(QStringLiteral("Create &URL File..."));
    txtURLFileName = new QLineEdit;
    optUnnumbered = new QRadioButton(QStringLiteral("&Unnumbered List"));
    optNumbered = new QRadioButton(QStringLiteral("&Numbered List"));
    // A new dialog defaults to a numbered, double-spaced list. restoreSettings may override both
    // on later openings.
    optNumbered->setChecked(true);
    chkUseSpaces = new QCheckBox(QStringLiteral("&Double Space"));
    chkUseSpaces->setChecked(true);
    g->addWidget(PlainLabelFor(QStringLiteral("URL File:"), txtURLFileName, this), 0, 0);
    g->addWidget(txtURLFileName, 0, 1, 1, 2);
    g->addWidget(cmdSelectURLFile, 1, 1);
    g->addWidget(cmdBuildURLFile, 1, 2);
    g->addWidget(optUnnumbered, 2, 0);
    g->addWidget(optNumbered, 2, 1);
    g->addWidget(chkUseSpaces, 2, 2);

    // Create, append, undo, close.
    auto *h = new QHBoxLayout(panel(column));
    auto *appendColumn = new QVBoxLayout;
    chkAppendPage = new QCheckBox(QStringLiteral("&Append to previous page"));
    cmdUndoLastAppend = new QPushButton(QStringLiteral("&Undo Last Append"));
    // The button stays disabled here and is enabled only from the shared UndoAvailable flag on a
    // later opening.
    cmdUndoLastAppend->setEnabled(false);
    appendColumn->addWidget(chkAppendPage);
    appendColumn->addWidget(cmdUndoLastAppend, 0, Qt::AlignLeft);
    h->addLayout(appendColumn);
    cmdCreatePage = new QPushButton(ToolBarIcon(QStringLiteral("pagecreator")), QStringLiteral("Create &Browser Page"));
    cmdCreatePage->setIconSize(QSize(32, 32));
    // As the default button, Create Page answers Enter from the text boxes.
    cmdCreatePage->setDefault(true);
    h->addWidget(cmdCreatePage);
    cmdExit = new QPushButton(QStringLiteral("&Close"));
    h->addWidget(cmdExit);

    p3DStatus = PlainLabel(QString(), this);
    p3DStatus->setFrameShape(QFrame::StyledPanel);
    p3DStatus->setFrameShadow(QFrame::Sunken);
    // The height is one text line plus 6 pixels, so an empty status label does not collapse.
    p3DStatus->setMinimumHeight(p3DStatus->fontMetrics().height() + 6);
    column->addWidget(p3DStatus);

    hint(txtTitle, QStringLiteral("Enter title of HTML document"));
    hint(txtHeading1, QStringLiteral("Enter main heading of HTML document"));
    hint(txtSubHead, QStringLiteral("Enter subheading or descriptive title of HTML document"));
    hint(cmdImage, QStringLiteral("Insert an image"));
    for (QCheckBox *rule : chkSeparator)
        hint(rule, QStringLiteral("Insert a separator line after the text"));
    hint(txtDescriptiveText, QStringLiteral("Enter plain text to be displayed with the URL list."));
    hint(cmdLoadFromTextFile, QStringLiteral("Load text from a file into the 'Descriptive Text' box"));
    hint(cmdSelectURLFile, QStringLiteral("Select name of file containing URLs to be displayed"));
    hint(txtURLFileName, QStringLiteral("Enter or change name of file containing URLs to be displayed"));
    hint(cmdBuildURLFile, QStringLiteral("Open module that permits editing and creating URL files"));
    hint(optNumbered, QStringLiteral("Format URL links as an indented numbered list"));
    hint(optUnnumbered, QStringLiteral("Format URL links as an indented (unnumbered) list"));
    hint(chkUseSpaces, QStringLiteral("Insert a blank line between listed URL links"));
    hint(chkAppendPage,
         QStringLiteral("Create and, in a new text window, append the HTML text for this page to the previous page"));
    hint(cmdUndoLastAppend, QStringLiteral(
                                "Remove last appended section, recreate page and load the HTML text into a new text "
                                "edit window"));
    hint(cmdCreatePage, QStringLiteral("Create and load the HTML text for the page into a text edit window"));
    hint(cmdExit, QStringLiteral("Close this form and return to edit mode"));
    // The filter is installed here for its FocusIn branch, which selects a box's text when it
    // gains focus. txtDescriptiveText needs the same branch.
    for (QWidget *box : {static_cast<QWidget *>(txtTitle), static_cast<QWidget *>(txtHeading1),
                         static_cast<QWidget *>(txtSubHead), static_cast<QWidget *>(txtURLFileName)})
        box->installEventFilter(this);
    txtDescriptiveText->installEventFilter(this);

    connect(cmdImage, &QPushButton::clicked, this, &frmAutoPageCreate::cmdImage_Click);
    connect(cmdLoadFromTextFile, &QPushButton::clicked, this, &frmAutoPageCreate::cmdLoadFromTextFile_Click);
    connect(cmdSelectURLFile, &QPushButton::clicked, this, &frmAutoPageCreate::cmdSelectURLFile_Click);
    connect(cmdBuildURLFile, &QPushButton::clicked, this, &frmAutoPageCreate::cmdBuildURLFile_Click);
    connect(cmdUndoLastAppend, &QPushButton::clicked, this, &frmAutoPageCreate::cmdUndoLastAppend_Click);
    connect(cmdCreatePage, &QPushButton::clicked, this, &frmAutoPageCreate::cmdCreatePage_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmAutoPageCreate::cmdExit_Click);
    // These two boxes write the shared state on every click, not only when the dialog closes.
    connect(chkUseSpaces, &QCheckBox::clicked, this, [](bool on) { pageCreator().Settings.DoubleSpace = on; });
    connect(chkAppendPage, &QCheckBox::clicked, this, [](bool on) { pageCreator().AppendRequested = on; });

    PageCreatorState &st = pageCreator();
    // The first opening keeps the defaults set above. Later openings bring back the fields stored
    // when the last one closed.
    if (st.OpenedBefore) {
        restoreSettings();
        cmdUndoLastAppend->setEnabled(st.UndoAvailable);
    }
    st.OpenedBefore = true;
    // Append always starts unchecked. restoreSettings never reads Settings.Append, even though
    // storeSettings writes it.
    chkAppendPage->setChecked(false);
    st.AppendRequested = false;
    // The size is fixed at the laid-out size hint, and the panels' fixed width sets the dialog's
    // width.
    adjustSize();
    setFixedSize(sizeHint());
    CenterForm(this);
}

// The hint is stored as a property, and tracking plus the filter let hovering over the control
// show it.
void frmAutoPageCreate::hint(QWidget *control, const QString &text)
{
    control->setProperty(HintProperty, text);
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

// Events are only observed, never consumed: every event goes on to the base filter.
bool frmAutoPageCreate::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        if (const QVariant text = watched->property(HintProperty); text.isValid())
            p3DStatus->setText(text.toString());
        break;
    case QEvent::FocusIn:
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            SelectAllOnFocus(box);
        else if (watched == txtDescriptiveText)
            QTimer::singleShot(0, txtDescriptiveText, [box = txtDescriptiveText] { box->selectAll(); });
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Child controls show their hints through the filter; moving over the bare dialog clears the
// label.
void frmAutoPageCreate::mouseMoveEvent(QMouseEvent *event)
{
    p3DStatus->clear();
    QDialog::mouseMoveEvent(event);
}

void frmAutoPageCreate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Together with changeEvent, this makes Form_Activate run on the first show and on every later
    // activation.
    Form_Activate();
}

void frmAutoPageCreate::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmAutoPageCreate::Form_Activate()
{
    UrlToolsState &tools = urlTools();
    // A handed file that is blank leaves the box as it is. The handed value is always reset, so a
    // file is taken only once.
    if (tools.HandedUrlFile && !tools.HandedUrlFile->trimmed().isEmpty())
        txtURLFileName->setText(*tools.HandedUrlFile);
    tools.HandedUrlFile.reset();
    txtTitle->setFocus();
    // The flag stays set while the dialog is open; done clears it.
    tools.PageCreatorWaiting = true;
}

// Writes every field into the shared settings, including Append, which restoreSettings does not
// read back.
void frmAutoPageCreate::storeSettings()
{
    PageCreatorSettings &s = pageCreator().Settings;
    s.Title = txtTitle->text();
    s.ImageFile = txtImageFile->text();
    s.Heading = txtHeading1->text();
    s.Subheading = txtSubHead->text();
    s.Text = txtDescriptiveText->toPlainText();
    s.UrlFile = txtURLFileName->text();
    s.RuleAfterHeading = chkSeparator[0]->isChecked();
    s.RuleAfterSubheading = chkSeparator[1]->isChecked();
    s.RuleAfterText = chkSeparator[2]->isChecked();
    s.Unnumbered = optUnnumbered->isChecked();
    s.Numbered = optNumbered->isChecked();
    s.DoubleSpace = chkUseSpaces->isChecked();
    s.Append = chkAppendPage->isChecked();
}

void frmAutoPageCreate::restoreSettings()
{
    const PageCreatorSettings &s = pageCreator().Settings;
    txtTitle->setText(s.Title);
    txtImageFile->setText(s.ImageFile);
    txtHeading1->setText(s.Heading);
    txtSubHead->setText(s.Subheading);
    txtDescriptiveText->setPlainText(s.Text);
    txtURLFileName->setText(s.UrlFile);
    chkSeparator[0]->setChecked(s.RuleAfterHeading);
    chkSeparator[1]->setChecked(s.RuleAfterSubheading);
    chkSeparator[2]->setChecked(s.RuleAfterText);
    optUnnumbered->setChecked(s.Unnumbered);
    optNumbered->setChecked(s.Numbered);
    chkUseSpaces->setChecked(s.DoubleSpace);
}

// Accept, reject and the window's close box all pass through done.
void frmAutoPageCreate::done(int result)
{
    // Every way of closing keeps the fields for the next opening.
    storeSettings();
    urlTools().PageCreatorWaiting = false;
    QDialog::done(result);
}

void frmAutoPageCreate::cmdImage_Click()
{
    // The tag words are initialised before each prompt. The file box changes only when the prompt
    // was not cancelled and returned text.
    InitImageTagWords();
    const QString url = AskImageTag();
    if (!imageState().ImageCancelled && !url.isEmpty())
        txtImageFile->setText(url);
}

void frmAutoPageCreate::cmdLoadFromTextFile_Click()
{
    const QString path = ShowOpenDialog(QStringLiteral("Select Text File"),
                                        QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"));
    if (!path.isEmpty())
        LoadTextFileIntoBox(path, txtDescriptiveText);
}

void frmAutoPageCreate::cmdSelectURLFile_Click()
{
    const QString path =
        ShowOpenDialog(QStringLiteral("Select an Markwell URL file"),
                       QStringLiteral("URL Files (*.url)|*.url|Text Files (*.txt)|*.txt|All Files (*.*)|*.*"));
    if (!path.isEmpty())
        txtURLFileName->setText(path);
}

void frmAutoPageCreate::cmdBuildURLFile_Click()
{
    // The creator is open, so the Manager offers its file; an earlier step
    // (Undo Last Append) may have cleared the flag with no activation since.
    urlTools().PageCreatorWaiting = true;
    ShowUrlManager();
    // The file it handed over, also where no activation follows.
    Form_Activate();
}

// After one undo the button is disabled for the rest of this opening. It is re-enabled only from
// UndoAvailable when the dialog opens again.
void frmAutoPageCreate::cmdUndoLastAppend_Click()
{
    UndoLastAppend();
    cmdUndoLastAppend->setEnabled(false);
}

void frmAutoPageCreate::cmdCreatePage_Click()
{
    const QString name = txtURLFileName->text();
    // A blank name passes this check; only a non-blank name that does not exist stops creation.
    // For example, "links.url" missing from disk shows the message and keeps the dialog open.
    if (!name.trimmed().isEmpty() && !QFileInfo::exists(name)) {
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK,
                    QStringLiteral("Cannot find URL file \"") + name + QStringLiteral("\"."), windowTitle());
        return;
    }
    PageCreatorState &st = pageCreator();
    // The request and the current double-space choice are left in shared state for the caller to
    // act on after the dialog is accepted.
    st.CreateRequested = true;
    st.Settings.DoubleSpace = chkUseSpaces->isChecked();
    accept();
}

void frmAutoPageCreate::cmdExit_Click() { reject(); }
