/*
 * Runs a replace over many files: the right-hand list holds the files to be rewritten, filled from
 * a left-hand list of the files that match a pattern in a folder. A MultiFileMemory in the app
 * state keeps the values between openings in a run; remember writes it on close, and cmdOK and
 * cmdCancel also store the file list. cmdOK_Click hands the chosen files to MultiFileReplace with
 * a frmMFProgress window, skips files that are open with unsaved changes, then reloads rewritten
 * files and re-reads the folder. Esc, Stop and the progress window's close all raise
 * app().UserAbort, which the run polls. While m_running is set, the window refuses to close and
 * ignores a second Replace.
 */
#include "frmMultiFile.h"

#include "AppContext.h"
#include "ButtonNames.h"
#include "Document.h"
#include "DocumentRegistry.h"
#include "PlainText.h"
#include "Prompter.h"
#include "DiskSearchWindow.h"
#include "frmMFProgress.h"
#include "modDiskSearch.h"
#include "modFileOps.h"
#include "modMultiFile.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

// Also the caption of this window's questions and messages.
const QString kTitle = QStringLiteral("Multiple File Replace");

// What the window keeps between its openings in one run.
struct MultiFileMemory {
    // False until the first construction in a run, which resets the memory to first values and
    // sets it.
    bool loaded = false;
    QStringList MultiFileList;
    QPoint position;
    QString find, replace, folder, patternText;
    int patternIndex = 0;
    bool expanded = true;
};
// The memory outlives the window, which deletes itself on close, because it lives in the app
// state.
MultiFileMemory &memory() { return app().state<MultiFileMemory>(); }

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// The document that shows this file with edits not yet saved, if any.
QString unsavedReason(const QString &path)
{
    // One changed document showing the path is enough to refuse the file; an empty string lets it
    // be written. Passed to MultiFileReplace as its check for each file.
    for (Document *doc : DocumentsShowingFile(path))
        if (doc->Changed())
            return QStringLiteral("open in a document window with unsaved changes");
    return QString();
}

} // namespace

void ShowFileListHelp()
{
    // Two CR-LF pairs put a blank line between paragraphs.
    const QString gap = QStringLiteral("\r\n\r\n");
    ShowMessage(MsgIcon::Information, MsgButtons::OK,
                QStringLiteral("There are no files in the search list.") + gap
                    + QStringLiteral("To transfer files to the list, click on a file name in the left hand file list "
                                     "and then click on the arrow button below it.")
                    + gap
                    + QStringLiteral("You may select multiple files by using the <Ctrl> key when clicking or by "
                                     "dragging the mouse across several file names.")
                    + gap
                    + QStringLiteral("You can quickly tranfer all the file names in a directory by using the "
                                     "\"Transfer all\" button."),
                QStringLiteral("Multiple file replace"));
}

frmMultiFile::frmMultiFile(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmMultiFile"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitle);

    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtReplace = new QLineEdit(this);
    txtReplace->setObjectName(QStringLiteral("txtReplace"));
    chkMatchCase = new QCheckBox(QStringLiteral("Match Case"), this);
    chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
    chkWholeWord = new QCheckBox(QStringLiteral("Whole Word"), this);
    chkWholeWord->setObjectName(QStringLiteral("chkWholeWord"));
    cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("&Replace"), this);
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("&Close"), this);
    cmdResize = new QToolButton(this);
    cmdResize->setObjectName(QStringLiteral("cmdResize"));

    auto *top = new QGridLayout;
    QLabel *findLabel = PlainLabel(QStringLiteral("Find:"), this);
    findLabel->setBuddy(txtFind);
    QLabel *replaceLabel = PlainLabel(QStringLiteral("Re&place with:"), this);
    replaceLabel->setBuddy(txtReplace);
    top->addWidget(findLabel, 0, 0);
    top->addWidget(txtFind, 0, 1);
    top->addWidget(cmdOK, 0, 2);
    top->addWidget(replaceLabel, 1, 0);
    top->addWidget(txtReplace, 1, 1);
    top->addWidget(cmdCancel, 1, 2);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(chkMatchCase);
    boxes->addWidget(chkWholeWord);
    boxes->addStretch();
    top->addLayout(boxes, 2, 1);
    top->addWidget(cmdResize, 2, 2, Qt::AlignRight);
    top->setColumnStretch(1, 1);

    // Both file groups sit in m_lower so setExpanded can hide or show them as one.
    m_lower = new QWidget(this);
    SSFrame1 = new QGroupBox(QStringLiteral("Files to be searched"), m_lower);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    lblCount = PlainLabel(QStringLiteral("0"), SSFrame1);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    chkCreateBackups = new QCheckBox(QStringLiteral("Create backups"), SSFrame1);
    chkCreateBackups->setObjectName(QStringLiteral("chkCreateBackups"));
    cmdStopSearch = button(QStringLiteral("cmdStopSearch"), QStringLiteral("&Stop search"), SSFrame1);
    cmdStopSearch->setEnabled(false);
    lstSelected = new QListWidget(SSFrame1);
    lstSelected->setObjectName(QStringLiteral("lstSelected"));
    lstSelected->setAccessibleName(SSFrame1->title()); // a list reads no group title
    lstSelected->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstSelected->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    cmdSelectAllSelected = button(QStringLiteral("cmdSelectAllSelected"), QStringLiteral("C&lear list"), SSFrame1);
    cmdRemoveSelected = button(QStringLiteral("cmdRemoveSelected"), QStringLiteral("&Remove from list"), SSFrame1);
    cmdEdit = button(QStringLiteral("cmdEdit"), QStringLiteral("&Edit"), SSFrame1);
    auto *g1 = new QGridLayout(SSFrame1);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(PlainLabel(QStringLiteral("File count:"), SSFrame1));
    countRow->addWidget(lblCount);
    countRow->addStretch();
    countRow->addWidget(chkCreateBackups);
    countRow->addWidget(cmdStopSearch);
    g1->addLayout(countRow, 0, 0, 1, 3);
    g1->addWidget(lstSelected, 1, 0, 1, 3);
    g1->addWidget(cmdSelectAllSelected, 2, 0);
    g1->addWidget(cmdRemoveSelected, 2, 1);
    g1->addWidget(cmdEdit, 2, 2);

    SSFrame2 = new QGroupBox(QStringLiteral("Files"), m_lower);
    SSFrame2->setObjectName(QStringLiteral("SSFrame2"));
    lstPatterns = new QComboBox(SSFrame2);
    lstPatterns->setObjectName(QStringLiteral("lstPatterns"));
    MakePatternBox(lstPatterns);
    lstPatterns->lineEdit()->setAccessibleName(SSFrame2->title()); // where the keys go
    Dir1 = new QLineEdit(SSFrame2);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    cmdBrowse = button(QStringLiteral("cmdBrowse"), QStringLiteral("&Browse..."), SSFrame2);
    File1 = new QListWidget(SSFrame2);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(SSFrame2->title());
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cmdSelectAll = button(QStringLiteral("cmdSelectAll"), QStringLiteral("Transfer &all"), SSFrame2);
    cmdTransfer = button(QStringLiteral("cmdTransfer"), QStringLiteral("--&>"), SSFrame2);
    auto *g2 = new QGridLayout(SSFrame2);
    g2->addWidget(lstPatterns, 0, 0, 1, 2);
    g2->addWidget(Dir1, 1, 0);
    g2->addWidget(cmdBrowse, 1, 1);
    g2->addWidget(File1, 2, 0, 1, 2);
    g2->addWidget(cmdSelectAll, 3, 0);
    g2->addWidget(cmdTransfer, 3, 1);

    auto *lower = new QHBoxLayout(m_lower);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(SSFrame2, 2);
    lower->addWidget(SSFrame1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_lower, 1);

    // Loading: the values of the last opening in this run, or the first ones.
    MultiFileMemory &m = memory();
    // The five patterns are added before the memory is read, so a saved patternIndex can be
    // clamped into them: an index of 7 becomes 4.
    lstPatterns->addItems({QStringLiteral("*.htm;*.html"), QStringLiteral("*.url"), QStringLiteral("*.txt"),
                           QStringLiteral("*.bak"), QStringLiteral("*.*")});
    resize(760, 460);
    // The first opening centres the window at its first size and starts in the home folder; later
    // ones restore the file list, texts, pattern and frame position.
    if (!m.loaded) {
        m = MultiFileMemory();
        m.loaded = true;
        m.folder = QDir::homePath();
        lstPatterns->setCurrentIndex(0);
        CenterForm(this);
    } else {
        setSelectedFiles(m.MultiFileList);
        txtFind->setText(m.find);
        txtReplace->setText(m.replace);
        lstPatterns->setCurrentIndex(std::clamp(m.patternIndex, 0, lstPatterns->count() - 1));
        if (!m.patternText.isEmpty())
            lstPatterns->setEditText(m.patternText);
        MoveFrameTo(this, m.position);
    }
    // The folder box is set on both paths; on the first opening the memory's folder is the home
    // folder.
    Dir1->setText(QDir::toNativeSeparators(m.folder));
    setExpanded(m.expanded);
    // The signals are connected only after this, so setting the values above runs no refresh and
    // changes no memory; this one call fills the folder list.
    refreshFiles();
    SetToolWindowOpen(QStringLiteral("frmMultiFile"), this);

    connect(cmdResize, &QToolButton::clicked, this, [this] { setExpanded(!isExpanded()); });
    connect(Dir1, &QLineEdit::editingFinished, this, &frmMultiFile::refreshFiles);
    connect(cmdBrowse, &QPushButton::clicked, this, [this] {
        const QString chosen = app().services.prompter->chooseFolder(QStringLiteral("Select directory"), folder());
        if (!chosen.isEmpty()) {
            Dir1->setText(QDir::toNativeSeparators(chosen));
            refreshFiles();
        }
    });
    connect(lstPatterns, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is stored as soon as it changes, not only when the window closes.
        memory().patternIndex = index;
        refreshFiles();
    });
    // Every edit of the pattern text walks the folder again.
    connect(lstPatterns, &QComboBox::editTextChanged, this, [this] { refreshFiles(); });
    connect(cmdTransfer, &QPushButton::clicked, this, &frmMultiFile::cmdTransfer_Click);
    connect(File1, &QListWidget::itemDoubleClicked, this, &frmMultiFile::cmdTransfer_Click);
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmMultiFile::cmdSelectAll_Click);
    connect(cmdRemoveSelected, &QPushButton::clicked, this, &frmMultiFile::cmdRemoveSelected_Click);
    connect(cmdSelectAllSelected, &QPushButton::clicked, this, &frmMultiFile::cmdSelectAllSelected_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmMultiFile::cmdEdit_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmMultiFile::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMultiFile::cmdCancel_Click);
    // Stop only raises the flag; the run's abort callback picks it up.
    connect(cmdStopSearch, &QPushButton::clicked, this, [] { app().UserAbort = true; });
    connect(lstSelected, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        const Answer a = ShowMessage(MsgIcon::Information, MsgButtons::YesNo,
                                     QStringLiteral("Open file \"") + item->text() + QStringLiteral("\"?"), kTitle);
        if (a == Answer::Yes)
            cmdEdit_Click();
    });
}

frmMultiFile::~frmMultiFile()
{
    if (hasApp() && ToolWindow(QStringLiteral("frmMultiFile")) == this)
        SetToolWindowOpen(QStringLiteral("frmMultiFile"), nullptr);
}

QString frmMultiFile::folder() const
{
    const QString typed = Dir1->text().trimmed();
    // An empty or relative folder is resolved against the home folder: an empty box gives the home
    // folder itself, "docs" gives home/docs, and cleanPath folds any "..".
    return QDir::cleanPath(QDir(QDir::homePath()).absoluteFilePath(typed.isEmpty() ? QStringLiteral(".") : typed));
}

// isHidden rather than isVisible, so the answer holds while the window itself is hidden.
bool frmMultiFile::isExpanded() const { return !m_lower->isHidden(); }

void frmMultiFile::setExpanded(bool expanded)
{
    m_lower->setVisible(expanded);
    SetResizeArrow(cmdResize, expanded);
    cmdResize->setToolTip(expanded ? QStringLiteral("Hide the file lists") : QStringLiteral("Show the file lists"));
    if (expanded) {
        // Expanding grows the window to at least 460 pixels high; collapsing activates the layout
        // first so minimumSizeHint no longer counts the hidden lower part.
        resize(width(), std::max(height(), 460));
    } else {
        layout()->activate();
        resize(width(), minimumSizeHint().height());
    }
}

QStringList frmMultiFile::selectedFiles() const
{
    QStringList files;
    // The full paths kept in UserRole, not the native-separator text shown.
    for (int i = 0; i < lstSelected->count(); ++i)
        files << lstSelected->item(i)->data(Qt::UserRole).toString();
    return files;
}

void frmMultiFile::setSelectedFiles(const QStringList &files)
{
    QStringList sorted = files;
    // Sorted as the walk sorts names; names that differ only in case are two files.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    RedrawOff(lstSelected);
    lstSelected->clear();
    for (const QString &path : std::as_const(sorted)) {
        auto *item = new QListWidgetItem(QDir::toNativeSeparators(path), lstSelected);
        item->setData(Qt::UserRole, path);
    }
    RedrawOn(lstSelected);
    // The count label is updated on every rebuild, including from an empty list.
    lblCount->setText(QString::number(lstSelected->count()));
}

void frmMultiFile::refreshFiles()
{
    RedrawOff(File1);
    File1->clear();
    WalkReport report;
    for (const QString &path : MatchingFiles(folder(), NamePattern(lstPatterns->currentText()), &report)) {
        // Shown by file name only; the full path is kept in UserRole for transfer.
        auto *item = new QListWidgetItem(QFileInfo(path).fileName(), File1);
        item->setData(Qt::UserRole, path);
    }
    // Named below the files, never transferred.
    QStringList names;
    for (const QString &path : std::as_const(report.leftOut))
        names << QFileInfo(path).fileName();
    for (const QString &note : LeftOutNotes(names))
        (new QListWidgetItem(note, File1))->setFlags(Qt::ItemIsEnabled);
    RedrawOn(File1);
}

void frmMultiFile::cmdTransfer_Click()
{
    // Merges the current list with the selected folder files; setSelectedFiles sorts and drops
    // duplicates, so transferring a file twice adds it once.
    QStringList files = selectedFiles();
    for (QListWidgetItem *item : File1->selectedItems())
        if (const QString path = item->data(Qt::UserRole).toString(); !path.isEmpty())
            files << path;
    setSelectedFiles(files);
}

void frmMultiFile::cmdSelectAll_Click()
{
    File1->selectAll();
    cmdTransfer_Click();
    // The selection is cleared afterwards so the left list shows nothing selected.
    File1->clearSelection();
}

void frmMultiFile::cmdRemoveSelected_Click()
{
    RedrawOff(lstSelected);
    // Walks backwards so that taking an item does not shift the rows still to be checked.
    for (int i = lstSelected->count() - 1; i >= 0; --i) {
        if (lstSelected->item(i)->isSelected())
            delete lstSelected->takeItem(i);
    }
    RedrawOn(lstSelected);
    lblCount->setText(QString::number(lstSelected->count()));
}

void frmMultiFile::cmdSelectAllSelected_Click()
{
    // An empty list is left as it is without a question.
    if (lstSelected->count() == 0)
        return;
    if (ShowMessage(MsgIcon::Information, MsgButtons::OKCancel,
                    QStringLiteral("Remove all file names from the list of files to be searched?"), kTitle)
        != Answer::OK)
        return;
    lstSelected->clear();
    lblCount->setText(QStringLiteral("0"));
}

void frmMultiFile::cmdEdit_Click()
{
    if (lstSelected->count() == 0) {
        ShowFileListHelp();
        return;
    }
    const QList<QListWidgetItem *> chosen = lstSelected->selectedItems();
    if (chosen.isEmpty()) {
        ShowMessage(MsgIcon::Information, MsgButtons::OK,
                    QStringLiteral("No file has been selected. To edit a file, click on its name, and then click the "
                                   "\"Edit\" button."),
                    QStringLiteral("Multiple file replace"));
        return;
    }
    // Each selected file is opened as a document, in list order.
    for (int i = 0; i < lstSelected->count(); ++i) {
        if (lstSelected->item(i)->isSelected())
            OpenDocument(lstSelected->item(i)->data(Qt::UserRole).toString());
    }
}

void frmMultiFile::cmdOK_Click()
{
    // The run pumps events, so a second click on Replace could arrive mid-run; it is ignored.
    if (m_running)
        return;
    // Cleared before the checks, so an abort left from earlier does not end the coming run.
    app().UserAbort = false;
    if (lstSelected->count() == 0) {
        ShowFileListHelp();
        return;
    }
    MultiReplaceOptions options;
    options.find = txtFind->text();
    options.replace = txtReplace->text();
    options.matchCase = chkMatchCase->isChecked();
    options.wholeWords = chkWholeWord->isChecked();
    options.backups = chkCreateBackups->isChecked();
    if (options.find.isEmpty()) {
        ShowMessage(MsgIcon::Information, MsgButtons::OK,
                    QStringLiteral("There is no text in the \"Find:\" box. There is nothing to replace."));
        return;
    }
    // The question and the summary are this window's, also once the progress
    // window has closed and the window manager gave the keyboard to another window.
    AskingWindow asking(this);
    if (ShowMessage(MsgIcon::Information, MsgButtons::OKCancel, MultiReplaceQuestion(options), kTitle) != Answer::OK)
        return;

    const QStringList files = selectedFiles();
    // Stored before the run, so the list survives in memory however the run ends.
    memory().MultiFileList = files;
    m_running = true;
    cmdStopSearch->setEnabled(true);
    cmdEdit->setEnabled(false);
    cmdOK->setEnabled(false);
    cmdCancel->setEnabled(false);

    // Cleared again just before the run, so only an abort asked for during the run counts.
    app().UserAbort = false;
    // Parented to the main window when there is one; the QPointer lets the callback and the delete
    // cope with a window that has already gone, since it deletes on close.
    QPointer<frmMFProgress> progress = new frmMFProgress(app().mainWindow ? app().mainWindow : this);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->show();
    // Each path is looked up from the last found row on, since MultiFileReplace is given the files
    // in list order; a path not found leaves the current row as it is.
    int row = 0;
    const MultiReplaceResult result = MultiFileReplace(
        files, options,
        [&](const QString &path) {
            const int at = int(files.indexOf(path, row));
            if (at >= 0)
                lstSelected->setCurrentRow(row = at);
            if (progress)
                progress->showFile(path);
        },
        [] {
            // When PollUserAbort reports an abort, the flag is cleared and true tells the run to
            // stop.
            if (!PollUserAbort())
                return false;
            app().UserAbort = false;
            return true;
        },
        unsavedReason);
    delete progress;
    // A window that shows a file written here shows its new text, so that its
    // next save does not put the old text back.
    for (const QString &path : result.writtenFiles)
        ReloadRewrittenFile(path);

    // A stopped run gets its own caption; a finished one gets the product title.
    ShowMessage(MsgIcon::Information, MsgButtons::OK, MultiReplaceSummary(result),
                result.stopped ? QStringLiteral("Multiple file search and replace") : ProductTitle);
    m_running = false;
    cmdStopSearch->setEnabled(false);
    cmdEdit->setEnabled(true);
    cmdOK->setEnabled(true);
    cmdCancel->setEnabled(true);
    refreshFiles(); // backups may have appeared
}

void frmMultiFile::cmdCancel_Click()
{
    // Only the file list is stored here; the other values are stored by remember when the close
    // goes through.
    memory().MultiFileList = selectedFiles();
    close();
}

void frmMultiFile::remember()
{
    MultiFileMemory &m = memory();
    m.find = txtFind->text();
    m.replace = txtReplace->text();
    m.folder = folder();
    m.patternText = lstPatterns->currentText();
    m.patternIndex = lstPatterns->currentIndex();
    m.expanded = isExpanded();
    m.position = FramePosition(this);
}

void frmMultiFile::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Esc always raises the abort flag; during a run that stops it, and the flag is cleared
        // again when the window closes.
        app().UserAbort = true;
        // Outside a run Esc is the Close button.
        if (!m_running && cmdCancel->isEnabled())
            cmdCancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmMultiFile::closeEvent(QCloseEvent *event)
{
    if (m_running) { // Stop ends a run; the window stays until it has ended
        event->ignore();
        return;
    }
    // Values are stored only when the close goes through, and the abort flag is cleared so an Esc
    // that closed the window does not stop the next run.
    remember();
    app().UserAbort = false;
    // Cleared here and again in the destructor, which clears it only while the entry still points
    // at this window.
    SetToolWindowOpen(QStringLiteral("frmMultiFile"), nullptr);
    QWidget::closeEvent(event);
}

frmMultiFile *ShowMultiFileReplace()
{
    // The registered window is reused; after a close it is deleted and unregistered, so a new one
    // is built from the memory.
    auto *window = qobject_cast<frmMultiFile *>(ToolWindow(QStringLiteral("frmMultiFile")));
    if (!window) {
        window = new frmMultiFile(app().mainWindow);
        MakeOwnedWindow(window);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
