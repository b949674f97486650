/*
 * Provides the URL Aidlet tool window, which loads links from URL, bookmark, ini or HTML files and
 * transfers the chosen ones into the active document's editor. Two lists of items are kept:
 * lstHoldList is what the view shows and lstBackup is everything loaded since the last load that
 * cleared first. refill pushes lstHoldList into the UrlItemModel under the chosen view, then
 * updates the count label and the enabled states. Loading, deleting, clearing, searching and
 * transfer change lstHoldList and then call refill, so the view never holds its own edits. One
 * window is registered under kName: ShowWindow creates it on first use, and the destructor
 * unregisters it.
 */
#include "frmListBox.h"

#include "AppContext.h"
#include "Document.h"
#include "DocumentRegistry.h"
#include "StatusLine.h"
#include "UrlItemModel.h"
#include "PlainText.h"
#include "WideListView.h"
#include "frmShowText.h"
#include "frmURLSearch.h"
#include "modUrlConvert.h"
#include "modTagInsert.h"
#include "modTextFilters.h"
#include "modToolWindows.h"
#include "modUrlFiles.h"
#include "modUtilities.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("frmListBox");
const QString AidletTitle = QStringLiteral("URL Aidlet");

} // namespace

frmListBox::frmListBox(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(kName);
    // Only a real close deletes the window. The Close menu item, the Close button and F2 all hide
    // it, so the lists survive until then.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(AidletTitle);
    m_view = new UrlItemModel(this);

    menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(QStringLiteral("&File"));
    // This helper adds a named menu action wired to the given slot and returns it.
    auto act = [this](QMenu *menu, const QString &caption, const char *name, auto slot) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    act(file, QStringLiteral("&Open Markwell URL file..."), "MnuFileOpenURLFile", [this] { load(Source::UrlFile); });
    act(file, QStringLiteral("Open &Cello Bookmark file..."), "mnuFileOpenCelloBmkFile", [this] { load(Source::Cello); });
    act(file, QStringLiteral("Open URLs in &Mosaic.ini file..."), "mnuFileOpenMosaicINIfile",
        [this] { load(Source::Mosaic); });
    act(file, QStringLiteral("&Extract URL links from HTML file..."), "mnufilExtract", [this] { load(Source::Html); });
    file->addSeparator();
    act(file, QStringLiteral("Save as &Markwell URL file..."), "mnuFileSaveHTMLURLFile", [this] { saveList(); });
    file->addSeparator();
    // Each call makes a new QActionGroup, which is exclusive by default, so exactly one action in
    // it stays checked once one is set.
    auto radios = [](QMenu *menu, std::initializer_list<QString> captions, QWidget *owner) {
        auto *group = new QActionGroup(owner);
        QList<QAction *> list;
        for (const QString &c : captions) {
            QAction *a = menu->addAction(c);
            a->setCheckable(true);
            group->addAction(a);
            list << a;
        }
        return list;
    };
    const QList<QAction *> mode = radios(
        file, {QStringLiteral("C&lear list before loading file URLs"), QStringLiteral("&Append file URLs to list")}, this);
    mnuClearFirst = mode[0];
    mnuAppend = mode[1];
    mnuClearFirst->setChecked(true);
    mnuClearNow = act(file, QStringLiteral("Clea&r the list now"), "mnuClearNow", [this] { clearNow(); });
    file->addSeparator();
    act(file, QStringLiteral("Cl&ose"), "mnuFileClose", [this] { hide(); });

    QMenu *view = menuBar->addMenu(QStringLiteral("&View"));
    const QList<QAction *> views =
        radios(view, {QStringLiteral("&URLs"), QStringLiteral("&Comments"), QStringLiteral("&Both")}, this);
    mnuViewUrls = views[0];
    mnuViewComments = views[1];
    mnuViewBoth = views[2];
    mnuViewBoth->setChecked(true);
    connect(mnuViewUrls, &QAction::triggered, this, [this] { setView(UrlView::Urls); });
    connect(mnuViewComments, &QAction::triggered, this, [this] { setView(UrlView::Comments); });
    connect(mnuViewBoth, &QAction::triggered, this, [this] { setView(UrlView::Both); });
    view->addSeparator();
    mnuSearch = act(view, QStringLiteral("&Search..."), "mnuSearch", [this] { openSearch(); });
    mnuTransfer = act(view, QStringLiteral("&Transfer"), "mnuTransfer", [this] { transfer(); });
    // F3 transfers the selection, just like the Transfer button and a double-click.
    mnuTransfer->setShortcut(QKeySequence(Qt::Key_F3));

    QMenu *mode2 = menuBar->addMenu(QStringLiteral("Transfer &Mode"));
    const QList<QAction *> parts = radios(mode2,
                                          {QStringLiteral("Transfer &URL only"), QStringLiteral("Transfer &comment only"),
                                           QStringLiteral("Transfer  &both"), QStringLiteral("User selected &text as comment")},
                                          this);
    mnuUrlOnly = parts[0];
    mnuCommentOnly = parts[1];
    mnuBoth = parts[2];
    mnuSelectedText = parts[3];
    mnuBoth->setChecked(true);
    mode2->addSeparator();
    auto check = [&](const QString &caption, bool on) {
        QAction *a = mode2->addAction(caption);
        a->setCheckable(true);
        a->setChecked(on);
        return a;
    };
    mnuConvert = check(QStringLiteral("&Convert to HTML"), false);
    mnuRemove = check(QStringLiteral("Re&move from list"), false);
    mnuNewline = check(QStringLiteral("Add &newline"), true);
    for (QMenu *m : {file, view, mode2})
        connect(m, &QMenu::aboutToShow, this, [] { ShowMainStatusLine(QString()); });

    // A button made here shows its hint in the main status line through this window's event
    // filter.
    auto button = [this](const QString &caption, const QString &hint) {
        auto *b = new QPushButton(caption, this);
        b->setProperty("statusHint", hint);
        b->installEventFilter(this);
        return b;
    };
    cmdTransfer = button(QStringLiteral("&Transfer"), QStringLiteral("Transfer selected link(s) to edit window"));
    chkPreview = new QCheckBox(QStringLiteral("&Preview"), this);
    chkPreview->setChecked(true);
    chkPreview->setProperty("statusHint", QStringLiteral("If checked, then before transfer, preview text to be transferred"));
    chkPreview->installEventFilter(this);
    cmdSelectAll = button(QStringLiteral("Select &All"), QStringLiteral("Select all items in list"));
    cmdDelete = button(QStringLiteral("&Delete"), QStringLiteral("Delete selected items from list"));
    cmdRestore = button(QStringLiteral("&Restore"), QStringLiteral("Restore all links to list box, including deleted links"));
    cmdhide = button(QStringLiteral("Cl&ose"), QStringLiteral("Close URL Aidlet"));
    lblStatus = PlainLabel(QString(), this);
    lblStatus->setStyleSheet(QStringLiteral("color: blue"));
    // The count label has no hint, so hovering over it clears the status line.
    lblStatus->installEventFilter(this);

    lstBox = new WideListView(this);
    lstBox->setAccessibleName(QStringLiteral("Links"));
    lstBox->setModel(m_view);
    lstBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstBox->installEventFilter(this);
    // The view's mouse events arrive at its viewport, so the viewport is filtered as well.
    lstBox->viewport()->installEventFilter(this);

    auto *strip = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{cmdTransfer, chkPreview, cmdSelectAll, cmdDelete, cmdRestore, cmdhide})
        strip->addWidget(w);
    strip->addStretch();
    strip->addWidget(lblStatus);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setMenuBar(menuBar);
    v->addLayout(strip);
    v->addWidget(lstBox, 1);

    connect(cmdTransfer, &QPushButton::clicked, this, &frmListBox::transfer);
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmListBox::selectAll);
    connect(cmdDelete, &QPushButton::clicked, this, &frmListBox::deleteSelected);
    connect(cmdRestore, &QPushButton::clicked, this, &frmListBox::restore);
    connect(cmdhide, &QPushButton::clicked, this, &QWidget::hide);
    connect(lstBox, &QAbstractItemView::doubleClicked, this, &frmListBox::transfer);
    auto *f2 = new QAction(this);
    f2->setObjectName(QStringLiteral("hideKey"));
    f2->setShortcut(QKeySequence(Qt::Key_F2));
    addAction(f2);
    connect(f2, &QAction::triggered, this, &QWidget::hide);
    KeepWindowKeys(this);

    // The height allows 6 text lines plus 120 pixels; with a line spacing of 16 that is 216.
    resize(qMax(660, minimumSizeHint().width()), 120 + fontMetrics().lineSpacing() * 6);
    setButtonStates();
    // The window is registered so that Instance and ShowWindow find it.
    SetToolWindowOpen(kName, this);
}

frmListBox::~frmListBox()
{
    // The entry is cleared only when it still points at this window, so a window registered later
    // is not unregistered.
    if (ToolWindow(kName) == this)
        SetToolWindowOpen(kName, nullptr);
}

frmListBox *frmListBox::Instance() { return qobject_cast<frmListBox *>(ToolWindow(kName)); }

frmListBox *frmListBox::ShowWindow()
{
    frmListBox *w = Instance();
    // A window is built only when none is registered; otherwise the existing one is shown and
    // raised.
    if (!w) {
        WaitCursor wait;
        w = new frmListBox(app().mainWindow);
        CenterForm(w);
        MakeOwnedWindow(w);
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void ToggleUrlAidlet()
{
    frmListBox *w = frmListBox::Instance();
    if (w && w->isVisible())
        w->hide();
    else
        frmListBox::ShowWindow();
}

QStringList frmListBox::viewRows() const { return m_view->rows(); }

// The rows are sorted ascending, since the selection model returns them in the order they were
// selected.
QList<int> frmListBox::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &i : lstBox->selectionModel()->selectedRows())
        rows.append(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The new selection replaces the old one.
void frmListBox::selectRows(const QList<int> &rows)
{
    QItemSelection selection;
    for (int r : rows)
        selection.select(m_view->index(r, 0), m_view->index(r, 0));
    lstBox->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

TransferOptions frmListBox::transferOptions() const
{
    TransferOptions o;
    // If none of the first three parts is checked, the selected editor text is used as the
    // comment.
    o.part = mnuUrlOnly->isChecked()       ? TransferPart::UrlOnly
             : mnuCommentOnly->isChecked() ? TransferPart::CommentOnly
             : mnuBoth->isChecked()        ? TransferPart::Both
                                           : TransferPart::SelectionAsComment;
    o.convertToHtml = mnuConvert->isChecked();
    o.addNewline = mnuNewline->isChecked();
    return o;
}

void frmListBox::refill()
{
    const UrlView view = mnuViewUrls->isChecked()       ? UrlView::Urls
                         : mnuViewComments->isChecked() ? UrlView::Comments
                                                        : UrlView::Both;
    m_view->setItems(lstHoldList, view);
    // The label shows the number of rows in the view, which can differ from the number of items
    // under some views.
    lblStatus->setText(QStringLiteral(" ") + QString::number(m_view->rowCount()) + QStringLiteral("  "));
    setButtonStates();
}

void frmListBox::setButtonStates()
{
    const bool rows = m_view->rowCount() > 0;
    for (QWidget *w : std::initializer_list<QWidget *>{cmdDelete, cmdSelectAll, cmdTransfer})
        w->setEnabled(rows);
    // Restore is offered whenever a backup exists, even when the view is full.
    cmdRestore->setEnabled(!lstBackup.isEmpty());
    for (QAction *a : {mnuSearch, mnuTransfer, mnuClearNow})
        a->setEnabled(rows);
}

void frmListBox::load(Source source)
{
    struct Kind {
        QString title, filter, label;
    };
    // The table is indexed by int(source), so its rows follow the order of the Source values.
    static const Kind kinds[] = {
        {QStringLiteral("Select URL File"), QStringLiteral("URL Files (*.url)|*.url|Text Files (*.txt)|*.txt|All files (*.*)|*.*"),
         QStringLiteral("URL File")},
        {QStringLiteral("Select Cello Bookmark File"), QStringLiteral("Cello Bookmark Files (*.bmk)|*.bmk|All files (*.*)|*.*"),
         QStringLiteral("Cello Bookmarks")},
        {QStringLiteral("Select Mosaic.ini File"), QStringLiteral(".ini files (*.ini)|*.ini|All files (*.*)|*.*"),
         QStringLiteral("From Mosaic.ini")},
        {QStringLiteral("Select HTML File"),
         QStringLiteral("HTML Files (*.html;*.htm)|*.html;*.htm|Text Files (*.txt)|*.txt|All files (*.*)|*.*"),
         QStringLiteral("Extract URLS")},
    };
    const Kind &k = kinds[int(source)];
    // Only the first URL or HTML dialog starts in the open directory. After that the flag is set,
    // even if that dialog was cancelled, and later dialogs get an empty start directory.
    const bool startInOpenDir = source == Source::UrlFile || source == Source::Html;
    const QString path =
        ShowOpenDialog(k.title, k.filter, startInOpenDir && !m_openUsed ? app().settings.OpenDirectory : QString());
    if (startInOpenDir)
        m_openUsed = true;
    if (path.isEmpty())
        return;
    // Clearing happens only after a file is chosen, so a cancelled dialog keeps the list.
    if (mnuClearFirst->isChecked()) {
        // The view lets go of the old items too, so a reload reuses their memory.
        lstHoldList.clear();
        lstBackup.clear();
        m_view->setItems(lstHoldList, UrlView::Both);
    }
    UrlItems added;
    QStringList others;
    // The list takes the encoding of the URL file it starts from.
    const bool fresh = lstHoldList.isEmpty();
    // Starting from an empty list resets the format, and only then may LoadUrlListFile set it from
    // the file. Appending to a non-empty list keeps the format the list already has.
    if (fresh)
        m_format = NewUrlListFormat;
    switch (source) {
    case Source::UrlFile:
        LoadUrlListFile(path, added, fresh ? &m_format : nullptr);
        break;
    case Source::Cello:
        CelloFileToList(path, others);
        break;
    case Source::Mosaic:
        MosaicFileToList(path, others);
        break;
    case Source::Html:
        ExtractHtmlLinks(path, others);
        break;
    }
    // Only the URL file case fills added; the other three cases fill others, which then replaces
    // added.
    if (!others.isEmpty())
        added = others;
    lstHoldList.append(added);
    // Every loaded item also goes into the backup, so Restore can bring back anything removed
    // since.
    lstBackup.append(added);
    setWindowTitle(k.label + QStringLiteral(": ") + path);
    refill();
}

void frmListBox::saveList()
{
    if (lstHoldList.isEmpty()) {
        ShowMessage(MsgIcon::Question, MsgButtons::OK, QStringLiteral("List is empty. There is nothing to save."),
                    AidletTitle);
        return;
    }
    const QString path = ShowSaveDialog(QStringLiteral("Save URL List"),
                                        QStringLiteral("URL Files (*.url)|*.url|All files (*.*)|*.*"),
                                        m_saveUsed ? QString() : app().settings.SaveDirectory);
    // Only the first save dialog starts in the save directory, even if that dialog is cancelled.
    m_saveUsed = true;
    if (!path.isEmpty())
        SaveUrlListFile(path, lstHoldList, m_format);
}

void frmListBox::clearNow()
{
    if (m_view->rowCount() == 0) {
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, QStringLiteral("List is empty. Nothing to clear."), AidletTitle);
        return;
    }
    if (ShowMessage(MsgIcon::Question, MsgButtons::OKCancel, QStringLiteral("Clear all links from the list box?"),
                    AidletTitle)
        != Answer::OK)
        return;
    // The backup stays, so Restore brings everything back.
    lstHoldList.clear();
    refill();
}

void frmListBox::setView(UrlView view)
{
    // Checking the action by code keeps the radio group in step when setView is called from
    // elsewhere.
    QAction *a = view == UrlView::Urls ? mnuViewUrls : view == UrlView::Comments ? mnuViewComments : mnuViewBoth;
    a->setChecked(true);
    refill();
}

void frmListBox::selectAll()
{
    // One selection range: instant however long the list, so there is nothing for Esc to stop.
    app().UserAbort = false;
    lstBox->selectAll();
}

void frmListBox::removeSelected()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // removeRows receives the selected rows in ascending order.
    lstHoldList.removeRows(rows);
    refill();
}

void frmListBox::deleteSelected()
{
    app().UserAbort = false;
    removeSelected();
}

void frmListBox::restore()
{
    // This brings back every item loaded since the last clearing load, including those removed by
    // delete, transfer, Clear Now or a search.
    lstHoldList = lstBackup;
    refill();
}

void frmListBox::transfer()
{
    Document *doc = ActiveDocument();
    EditorControl *editor = doc ? doc->Editor() : nullptr;
    // Without an active editor, transfer does nothing and shows no message.
    if (!editor)
        return;
    app().UserAbort = false;
    // The text is built from the selected rows and the transfer options. The editor's whole
    // selection goes in too, for the mode that uses it as the comment.
    const QString text = BuildTransferText(lstHoldList, selectedRows(), transferOptions(), editor->SelTextAll());
    // Text that is empty or all blanks counts as nothing selected.
    if (TrimBlanks(text).isEmpty()) {
        ShowMessage(MsgIcon::None, MsgButtons::OK, QStringLiteral("Nothing selected for transfer"), ProductTitle);
        return;
    }
    if (chkPreview->isChecked()) {
        Prompter *prompter = app().services.prompter;
        if (!prompter)
            return;
        // The text is left in shared state for the preview dialog and cleared once the dialog
        // returns.
        app().TransferText = text;
        frmShowText preview(this);
        preview.insertText = [editor](const QString &t) { InsertTextColored(editor, t); };
        const int rc = prompter->execDialog(preview, QStringLiteral("frmShowText"));
        app().TransferText.clear();
        // After a preview, selected items are removed only if the dialog was accepted and Remove
        // is checked.
        if (rc == QDialog::Accepted && mnuRemove->isChecked())
            removeSelected();
        setButtonStates();
        return;
    }
    // Removal can come before insertion here because the text has already been built from the
    // rows.
    if (mnuRemove->isChecked())
        removeSelected();
    {
        WaitCursor wait;
        // Redraw is paused only while the text goes in; the scope ends before refill.
        RedrawPause pause(editor);
        InsertTextColored(editor, text);
    }
    refill();
}

void frmListBox::openSearch()
{
    ShowMainStatusLine(QString());
    if (lstHoldList.isEmpty())
        return;
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    // The aidlet is hidden during the search and shown again afterwards. The list changes only if
    // the search is accepted, and the backup is never changed.
    hide();
    {
        frmURLSearch search(lstHoldList, parentWidget());
        CenterForm(&search);
        if (prompter->execDialog(search, QStringLiteral("frmURLSearch")) == QDialog::Accepted)
            lstHoldList = search.result();
    }
    refill();
    show();
}

void frmListBox::keyPressEvent(QKeyEvent *event)
{
    // Esc only sets the abort flag and goes no further. selectAll, deleteSelected and transfer
    // reset the flag before they start.
    if (event->key() == Qt::Key_Escape) {
        app().UserAbort = true;
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmListBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        const QVariant hint = watched->property("statusHint");
        // A watched widget without a hint clears the status line, so an old hint does not stay
        // after the pointer moves on.
        ShowMainStatusLine(hint.isValid() ? hint.toString() : QString());
    }
    return QWidget::eventFilter(watched, event);
}
