/*
 * Builds the non-modal User Tools editor, a tool window that deletes itself on close. It holds a
 * list of tool texts plus the start and end boxes used to compose one. The Insert, Replace, Append
 * and Delete commands, reached from buttons and from a right-click menu on the list, change the
 * list using the text composed by EditedText; a double click on a list item splits it back into
 * the boxes. The File menu clears, loads and saves the list, and a pair of mutually exclusive
 * items decides whether loading first clears it. OK emits toolsAccepted with the list's texts and
 * closes, and closing stores the autoset choice and clears the tool-window record.
 */
#include "frmEditUserTools.h"

#include "AppContext.h"
#include "StatusLine.h"
#include "PlainText.h"
#include "modFileOps.h"
#include "modToolWindows.h"
#include "UserToolText.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each filter is a description|pattern pair joined by bars. The save dialog uses the same form
// without the all-files pair.
const QString kToolFilter =
    QStringLiteral("User Tools Files (*.ut)|*.ut|Text Files (*.txt)|*.txt|All files (*.*)|*.*");

// Returns the row texts in row order; an empty list gives an empty result.
QStringList listItems(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

frmEditUserTools::frmEditUserTools(const QStringList &tools, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmEditUserTools"));
    // The window deletes itself once closed, so closeEvent always runs before the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Edit User Tools"));
    ShowMainStatusLine(QString());
    // The window is recorded as the open tool window. closeEvent clears the record, and the
    // destructor clears it too if it still names this window.
    SetToolWindowOpen(QStringLiteral("frmEditUserTools"), this);

    auto *outer = new QVBoxLayout(this);
    auto *bar = new QMenuBar(this);
    outer->setMenuBar(bar);
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    mnuNew = file->addAction(QStringLiteral("&New"));
    mnuOpen = file->addAction(QStringLiteral("&Open..."));
    mnuSave = file->addAction(QStringLiteral("&Save"));
    mnuSaveAs = file->addAction(QStringLiteral("Save &as..."));
    file->addSeparator();
    mnuAppendFile = file->addAction(QStringLiteral("A&ppend file to list"));
    mnuClearList = file->addAction(QStringLiteral("&Clear list before loading"));
    mnuAppendFile->setCheckable(true);
    mnuClearList->setCheckable(true);
    // Clear list starts ticked, so Open replaces the list unless Append file has been chosen.
    mnuClearList->setChecked(true);
    file->addSeparator();
    mnuExit = file->addAction(QStringLiteral("E&xit"));
    // Save stays disabled until Save As has picked a file to save into.
    mnuSave->setEnabled(false);

    auto *edit = new QGroupBox(QStringLiteral("Edit"), this);
    auto *g = new QGridLayout(edit);
    txtEditStart = new QLineEdit(edit);
    txtEditStart->setObjectName(QStringLiteral("txtEditStart"));
    txtEditEnd = new QLineEdit(edit);
    txtEditEnd->setObjectName(QStringLiteral("txtEditEnd"));
    txtEditStart->setContextMenuPolicy(Qt::NoContextMenu);
    SelectAllOnFocus(txtEditStart);
    SelectAllOnFocus(txtEditEnd);
    g->addWidget(PlainLabelFor(QStringLiteral("Start Text"), txtEditStart, edit), 0, 1);
    g->addWidget(PlainLabelFor(QStringLiteral("End Text"), txtEditEnd, edit), 0, 4);
    // Bracket labels around the boxes, shown as "< start >" and "</ end >" only while autoset is
    // ticked.
    const char *labels[] = {"< ", " >", "</ ", " >"};
    const int columns[] = {0, 2, 3, 5};
    for (int i = 0; i < 4; ++i) {
        auto *l = PlainLabel(QString::fromLatin1(labels[i]), edit);
        l->setVisible(false);
        m_autosetLabels << l;
        g->addWidget(l, 1, columns[i]);
    }
    g->addWidget(txtEditStart, 1, 1);
    g->addWidget(txtEditEnd, 1, 4);
    chkAutosetHTMLTags = new QCheckBox(QStringLiteral("Autoset HTML Tags"), edit);
    chkAutosetHTMLTags->setObjectName(QStringLiteral("chkAutosetHTMLTags"));
    g->addWidget(chkAutosetHTMLTags, 2, 1);
    auto *actions = new QHBoxLayout;
    cmdInsert = new QPushButton(QStringLiteral("&Insert"), edit);
    cmdReplace = new QPushButton(QStringLiteral("&Replace"), edit);
    cmdAppend = new QPushButton(QStringLiteral("&Append"), edit);
    cmdInsert->setObjectName(QStringLiteral("cmdInsert"));
    cmdReplace->setObjectName(QStringLiteral("cmdReplace"));
    cmdAppend->setObjectName(QStringLiteral("cmdAppend"));
    actions->addWidget(cmdInsert);
    actions->addWidget(cmdReplace);
    actions->addWidget(cmdAppend);
    g->addLayout(actions, 2, 3, 1, 3);
    outer->addWidget(edit);

    auto *listFrame = new QGroupBox(this);
    auto *lv = new QVBoxLayout(listFrame);
    lv->addWidget(PlainLabel(QStringLiteral("Double click on a list item to edit it"), listFrame));
    lstTools = new QListWidget(listFrame);
    lstTools->setObjectName(QStringLiteral("lstTools"));
    lstTools->setAccessibleName(QStringLiteral("User tools"));
    lstTools->setContextMenuPolicy(Qt::NoContextMenu);
    lv->addWidget(lstTools, 1);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), listFrame);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    lv->addWidget(cmdDelete, 0, Qt::AlignRight);
    outer->addWidget(listFrame, 1);

    auto *bottom = new QHBoxLayout;
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    bottom->addStretch();
    bottom->addWidget(cmdCancel);
    bottom->addWidget(cmdOK);
    outer->addLayout(bottom);
    // A sunken status panel at the foot shows the statusText of the control under the mouse. Its
    // minimum height is the empty label's size hint plus 4 pixels.
    p3dstatus = PlainLabel(QString(), this);
    p3dstatus->setObjectName(QStringLiteral("p3dstatus"));
    p3dstatus->setFrameShape(QFrame::Panel);
    p3dstatus->setFrameShadow(QFrame::Sunken);
    p3dstatus->setMinimumHeight(p3dstatus->sizeHint().height() + 4);
    outer->addWidget(p3dstatus);

    // The list's context menu is opened from eventFilter on a right-button release over the list
    // viewport, since the list's own context menu is switched off.
    mnuPopup = new QMenu(this);
    mnuPopup->addAction(QStringLiteral("&Insert"), this, [this] { cmdInsert_Click(); });
    mnuPopup->addAction(QStringLiteral("&Replace"), this, [this] { cmdReplace_Click(); });
    mnuPopup->addAction(QStringLiteral("&Append"), this, [this] { cmdAppend_Click(); });
    mnuPopup->addAction(QStringLiteral("&Delete"), this, [this] { cmdDelete_Click(); });

    connect(cmdInsert, &QPushButton::clicked, this, [this] { cmdInsert_Click(); });
    connect(cmdReplace, &QPushButton::clicked, this, [this] { cmdReplace_Click(); });
    connect(cmdAppend, &QPushButton::clicked, this, [this] { cmdAppend_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(mnuNew, &QAction::triggered, this, [this] { mnuNew_Click(); });
    connect(mnuOpen, &QAction::triggered, this, [this] { mnuOpen_Click(); });
    connect(mnuSave, &QAction::triggered, this, [this] { mnuSave_Click(); });
    connect(mnuSaveAs, &QAction::triggered, this, [this] { mnuSaveAs_Click(); });
    connect(mnuAppendFile, &QAction::triggered, this, [this] { flipLoadMode(mnuAppendFile); });
    connect(mnuClearList, &QAction::triggered, this, [this] { flipLoadMode(mnuClearList); });
    connect(mnuExit, &QAction::triggered, this, [this] { close(); });
    connect(lstTools, &QListWidget::itemDoubleClicked, this, [this] { lstTools_DblClick(); });
    // Ticking autoset shows the bracket labels and copies a non-blank start text into the end box.
    connect(chkAutosetHTMLTags, &QCheckBox::toggled, this, [this](bool on) {
        setAutosetLabels(on);
        if (on && !IsBlankText(txtEditStart->text()))
            txtEditEnd->setText(txtEditStart->text());
    });
    // While autoset is ticked, the end box repeats every edit of the start box.
    connect(txtEditStart, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (chkAutosetHTMLTags->isChecked())
            txtEditEnd->setText(text);
    });

    // Each control gets its status text as a dynamic property, which eventFilter reads when the
    // mouse enters the control.
    const QList<QPair<QWidget *, QString>> tips = {
        {cmdDelete, QStringLiteral("Delete selected list item")},
        {cmdInsert, QStringLiteral("Insert edited text into list")},
        {cmdAppend, QStringLiteral("Append edited text to end of list")},
        {cmdReplace, QStringLiteral("Replace selected list item with edited text")},
        {cmdCancel, QStringLiteral("Close this window and exit User Tools editor")},
        {cmdOK, QStringLiteral("Copy edited list to User Tools window and exit User Tools editor")},
        {txtEditStart, QStringLiteral("Enter starting tag or text to be inserted")},
        {txtEditEnd, QStringLiteral("For tags that bracket text, enter end tag here")},
        {chkAutosetHTMLTags,
         QStringLiteral("If checked, typing start tag text results in automatic creation of ending tag")},
        {lstTools, QStringLiteral("Single click to select an item, double click to copy item to edit boxes")},
    };
    for (const auto &[w, text] : tips) {
        w->setProperty("statusText", text);
        w->installEventFilter(this);
    }
    // The frames and the window carry no statusText, so entering them clears the panels. The list
    // viewport is filtered for right clicks that open the popup.
    edit->installEventFilter(this);
    listFrame->installEventFilter(this);
    installEventFilter(this);
    lstTools->viewport()->installEventFilter(this);

    CenterForm(this);
    // Restores the autoset choice from the shared state that closeEvent writes back.
    chkAutosetHTMLTags->setChecked(userToolsState().editorAutoset);
    lstTools->addItems(tools);
    m_savedFile.clear();
    MakeOwnedWindow(this);
}

frmEditUserTools::~frmEditUserTools()
{
    // The record is cleared only while it still names this window, so any other window's
    // registration is left alone.
    if (hasApp() && ToolWindow(QStringLiteral("frmEditUserTools")) == this)
        SetToolWindowOpen(QStringLiteral("frmEditUserTools"), nullptr);
}

void frmEditUserTools::closeEvent(QCloseEvent *event)
{
    // Saves the autoset choice for the next editor before the window is deleted.
    userToolsState().editorAutoset = chkAutosetHTMLTags->isChecked();
    SetToolWindowOpen(QStringLiteral("frmEditUserTools"), nullptr);
    event->accept();
}

void frmEditUserTools::setAutosetLabels(bool on)
{
    for (QLabel *l : m_autosetLabels)
        l->setVisible(on);
}

void frmEditUserTools::info(const QString &text)
{
    ShowMessage(MsgIcon::Information, MsgButtons::OK, text);
}

// Combines the start box, end box and autoset state into the single text kept in each list row.
QString frmEditUserTools::EditedText() const
{
    return ComposeEditedTool(txtEditStart->text(), txtEditEnd->text(), chkAutosetHTMLTags->isChecked());
}

// The text goes before the selected row. With no selection it is added only to an empty list;
// otherwise the user is asked to select a row and the list is unchanged. Focus returns to the
// start box in every case.
void frmEditUserTools::cmdInsert_Click()
{
    const QString text = EditedText();
    if (IsBlankText(text))
        info(QStringLiteral("There is no text to insert."));
    else if (lstTools->currentRow() >= 0)
        lstTools->insertItem(lstTools->currentRow(), text);
    else if (lstTools->count() == 0)
        lstTools->addItem(text);
    else
        info(QStringLiteral("Please select a list item to indicate where the text should be inserted."));
    txtEditStart->setFocus();
}

// Replaces the selected row's text. An empty list takes the text as its first row, and a non-empty
// list with no selection is left unchanged.
void frmEditUserTools::cmdReplace_Click()
{
    const QString text = EditedText();
    if (IsBlankText(text))
        info(QStringLiteral("There is no replace text."));
    else if (lstTools->currentItem())
        lstTools->currentItem()->setText(text);
    else if (lstTools->count() == 0)
        lstTools->addItem(text);
    else
        info(QStringLiteral("Please select a list item to replace."));
    txtEditStart->setFocus();
}

void frmEditUserTools::cmdAppend_Click()
{
    const QString text = EditedText();
    if (IsBlankText(text))
        info(QStringLiteral("There is no text to append."));
    else
        lstTools->addItem(text);
    txtEditStart->setFocus();
}

// After the item is deleted, the same row index stays current when a row still exists there.
// Deleting row 2 of five makes the former row 3 current; deleting row 4 of five leaves no current
// row.
void frmEditUserTools::cmdDelete_Click()
{
    const int row = lstTools->currentRow();
    if (lstTools->count() > 0 && row >= 0) {
        if (ShowMessage(MsgIcon::Exclamation, MsgButtons::OKCancel, QStringLiteral("Delete list item?"),
                        QStringLiteral("User Tools")) == Answer::OK) {
            delete lstTools->takeItem(row);
            lstTools->setCurrentRow(row < lstTools->count() ? row : -1);
        }
    } else {
        info(QStringLiteral("Please select a list item to delete."));
    }
    txtEditStart->setFocus();
}

// toolsAccepted is emitted only for a non-empty list, so an empty list leaves the receiver's tools
// untouched. The message reports the count, for example "3 User Tools transferred.".
void frmEditUserTools::cmdOK_Click()
{
    int copied = 0;
    if (lstTools->count() > 0) {
        emit toolsAccepted(listItems(lstTools));
        copied = lstTools->count();
    }
    ShowMessage(MsgIcon::Information, MsgButtons::OK,
                copied > 0 ? QString::number(copied) + QStringLiteral(" User Tools transferred.")
                           : QStringLiteral("No Tools transferred."),
                QStringLiteral("Edit User Tools"));
    close();
}

void frmEditUserTools::mnuNew_Click()
{
    if (ShowMessage(MsgIcon::Question, MsgButtons::OKCancel, QStringLiteral("Clear list?"),
                    QStringLiteral("MODIFY USER TOOLS")) == Answer::OK)
        lstTools->clear();
}

// Worked case: Clear list is ticked and the user clicks Append file, which ticks itself. wasClear
// reads Clear list's unchanged true, so Clear list is unticked and Append file stays ticked.
// Clicking a ticked Clear list has already unticked it, so its old state is the opposite of its
// current one.
void frmEditUserTools::flipLoadMode(QAction *clicked)
{
    // Exactly one of the pair is ticked; a click on either flips both (the
    // clicked item has already toggled itself).
    const bool wasClear = clicked == mnuClearList ? !mnuClearList->isChecked() : mnuClearList->isChecked();
    mnuClearList->setChecked(!wasClear);
    mnuAppendFile->setChecked(wasClear);
}

// A cancelled dialog gives an empty path and leaves the list alone. With Clear list ticked the
// list is emptied before loading; otherwise the file's items are added to the list.
void frmEditUserTools::mnuOpen_Click()
{
    const QString path = ShowOpenDialog(QStringLiteral("Select User Tools File"), kToolFilter,
                                        app().settings.UserToolsPath);
    if (path.isEmpty())
        return;
    if (mnuClearList->isChecked())
        lstTools->clear();
    QString error;
    LoadListFromFile(path, lstTools, &error);
    if (!error.isEmpty())
        ShowErrorMessage(error);
}

void frmEditUserTools::mnuSaveAs_Click()
{
    const QString path = ShowSaveDialog(QStringLiteral("Enter file name for saved User Tools"),
                                        QStringLiteral("User Tools Files (*.ut)|*.ut|Text Files (*.txt)|*.txt"),
                                        app().settings.UserToolsPath, QString(), QStringLiteral("ut"));
    if (path.isEmpty())
        return;
    // The path is remembered and Save is enabled before writing, so both stay set even when
    // SaveListToFile returns zero or less.
    m_savedFile = path;
    mnuSave->setEnabled(true);
    if (SaveListToFile(path, lstTools) > 0)
        ReloadRewrittenFile(path);
}

void frmEditUserTools::mnuSave_Click()
{
    // Without a remembered file, Save falls back to Save As.
    if (m_savedFile.isEmpty()) {
        mnuSaveAs_Click();
        return;
    }
    if (SaveListToFile(m_savedFile, lstTools) > 0)
        ReloadRewrittenFile(m_savedFile);
}

void frmEditUserTools::lstTools_DblClick()
{
    QListWidgetItem *item = lstTools->currentItem();
    if (!item)
        return;
    // Autoset is cleared first so that the stored end text is not overwritten by the mirrored
    // start text.
    chkAutosetHTMLTags->setChecked(false);
    const ToolParts parts = SplitToolText(item->text());
    txtEditStart->setText(parts.start);
    txtEditEnd->setText(parts.end);
}

// Used by both the right click and the double click on the start box. Autoset is unticked before
// the boxes are filled, so the picked end tag survives.
void frmEditUserTools::pickIntoBoxes()
{
    QString start, end;
    if (PickTagsFromActiveSelection(start, end)) {
        chkAutosetHTMLTags->setChecked(false);
        txtEditStart->setText(start);
        txtEditEnd->setText(end);
    }
}

bool frmEditUserTools::eventFilter(QObject *watched, QEvent *event)
{
    // On Enter, a control with a statusText shows it in the panel. Other filtered widgets clear
    // the panel and the main status line, except the list viewport, which keeps the list's own
    // text.
    if (event->type() == QEvent::Enter) {
        const QVariant text = watched->property("statusText");
        if (text.isValid()) {
            p3dstatus->setText(text.toString());
        } else if (watched != lstTools->viewport()) {
            p3dstatus->clear();
            ShowMainStatusLine(QString());
        }
    }
    const bool rightRelease = event->type() == QEvent::MouseButtonRelease &&
                              static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
    if (watched == txtEditStart && (rightRelease || event->type() == QEvent::MouseButtonDblClick)) {
        pickIntoBoxes();
        return true;
    }
    // A right-button release on the list viewport opens the popup at the cursor's screen position
    // and is consumed.
    if (watched == lstTools->viewport() && rightRelease) {
        mnuPopup->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
