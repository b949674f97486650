/*
 * Edits a list of links held as two row-aligned string models, one of URLs and one of comments,
 * shown side by side in two lists that keep the same current row and scroll position. Files from
 * four sources (Markwell URL files, Cello bookmarks, Mosaic ini files, HTML links) either replace
 * the lists or are appended to them, and each load then moves the window into edit mode. In new
 * mode the boxes start empty and Accept New URL appends a row; in edit mode the selected row fills
 * the boxes and Accept Edited Text writes them back. UrlListChanged records unsaved edits, and
 * closing asks whether to save them to the shared CurrentUrlFile in m_format. ShowUrlManager runs
 * the window modally through the app's prompter.
 */
#include "frmURLData.h"

#include "AppContext.h"
#include "PlainText.h"
#include "UrlPickList.h"
#include "UrlToolsState.h"
#include "WideListView.h"
#include "modTextFilters.h"
#include "modUrlConvert.h"
#include "modUrlFiles.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QVBoxLayout>

// Returns the UrlToolsState kept by the app context; handOverToPageCreator reads and writes it at
// close.
UrlToolsState &urlTools() { return app().state<UrlToolsState>(); }

namespace {

// Caption and pattern fields alternate, separated by bars, as the open and save dialog helpers
// take them here.
const QString UrlFileFilter = QStringLiteral("URL Files (*.url)|*.url|All Files (*.*)|*.*");
const QString ManagerTitle = ProductTitle + QStringLiteral(" - URL Manager");

// True for empty text and for text that TrimBlanks reduces to nothing; used to refuse a URL and to
// pick the comment fallback.
bool isBlank(const QString &text) { return TrimBlanks(text).isEmpty(); }

// Swallows the Enter character typed in a box; the default button still gets it.
class NoEnterLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        QLineEdit::keyPressEvent(e);
        // Ignoring the event after the base class has handled it marks it unhandled, so it
        // propagates to the dialog.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            e->ignore();
    }
};

// Single selection and no in-place editing, so rows change only through the buttons and the File
// menu. The caller keeps the model.
WideListView *makeList(QStringListModel *model, QWidget *parent)
{
    auto *view = new WideListView(parent);
    view->setModel(model);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

} // namespace

frmURLData::frmURLData(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmURLData"));
    m_urls = new QStringListModel(this);
    m_comments = new QStringListModel(this);

    menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(QStringLiteral("&File"));
    // Names each File action, gives it its shortcut and connects it to a member slot; an empty key
    // sequence leaves the action without a shortcut.
    auto add = [&](const char *name, const QString &caption, const QKeySequence &key, void (frmURLData::*slot)()) {
        QAction *a = file->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
    };
    add("mnuFileNew", QStringLiteral("&New"), {}, &frmURLData::mnuFileNew);
    file->addSeparator();
    add("mnuFopenMarkwellURLFile", QStringLiteral("Open &Markwell URL File..."), QKeySequence(Qt::CTRL | Qt::Key_A),
        &frmURLData::openUrlFile);
    add("mnuFOpenCelloBookMarkFile", QStringLiteral("Open Cello &Bookmark File..."), QKeySequence(Qt::CTRL | Qt::Key_B),
        &frmURLData::openCelloFile);
    add("mnuFopenMosiacIniFile", QStringLiteral("Extract URLs from &Mosaic.ini File..."),
        QKeySequence(Qt::CTRL | Qt::Key_M), &frmURLData::openMosaicFile);
    add("mnuFopenHTMLFile", QStringLiteral("Extract URLs from &HTML file..."), QKeySequence(Qt::CTRL | Qt::Key_H),
        &frmURLData::openHtmlFile);
    file->addSeparator();
    add("mnuFileSave", QStringLiteral("&Save"), {}, &frmURLData::save);
    add("mnuFileSaveAs", QStringLiteral("Save &as..."), {}, &frmURLData::saveAs);
    file->addSeparator();
    add("mnuFileSaveAsCelloBookmarkFile", QStringLiteral("Save as Cello Boo&kmark File..."), {},
        &frmURLData::saveAsCelloFile);
    file->addSeparator();
    // Exit goes through close(), so closeEvent still asks about unsaved edits.
    QAction *exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuFileExit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    lblTitle = PlainLabel(QStringLiteral("Edit / Build URL Files"), this);
    QFont big = lblTitle->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lblTitle->setFont(big);
    lblTitle->setAlignment(Qt::AlignCenter);

    txtURL = new NoEnterLineEdit(this);
    txtURL->setObjectName(QStringLiteral("txtURL"));
    txtComment = new NoEnterLineEdit(this);
    txtComment->setObjectName(QStringLiteral("txtComment"));
    lstURLs = makeList(m_urls, this);
    lstURLs->setObjectName(QStringLiteral("lstURLs"));
    lstComments = makeList(m_comments, this);
    lstComments->setObjectName(QStringLiteral("lstComments"));
    // Two columns under their titles, each a box above its list. The boxes stand
    // in one row, the lists in the next: an entry is typed box after box, and
    // Tab reaches the lists after both.
    auto *panels = new QGridLayout;
    // Puts the caption in row 0, the box in row 1 and the list in row 2 of the given grid column.
    const auto column = [&](int at, const QString &title, QLineEdit *box, WideListView *list) {
        QLabel *caption = PlainLabelFor(title, box, this);
        list->setAccessibleName(title + QStringLiteral(" list"));
        panels->addWidget(caption, 0, at);
        panels->addWidget(box, 1, at);
        panels->addWidget(list, 2, at);
    };
    column(0, QStringLiteral("URL Text"), txtURL, lstURLs);
    column(1, QStringLiteral("Comment / Description"), txtComment, lstComments);
    // Only the list row takes extra height when the window grows.
    panels->setRowStretch(2, 1);

    auto *options = new QGroupBox(this);
    auto *optLayout = new QHBoxLayout(options);
    optClearLists = new QRadioButton(QStringLiteral("&Clear before loading new file"), options);
    optAppend = new QRadioButton(QStringLiteral("A&ppend new file"), options);
    optLayout->addWidget(optClearLists);
    optLayout->addWidget(optAppend);
    // Clearing is the default, so a load replaces the lists unless Append is chosen.
    optClearLists->setChecked(true);

    auto button = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cmdDelete = button("cmdDelete", QStringLiteral("&Delete URL"));
    cmdModify = button("cmdModify", QStringLiteral("Accept &Edited Text"));
    cmdCancel = button("cmdCancel", QStringLiteral("&Go To Edit Mode"));
    cmdNew = button("cmdNew", QStringLiteral("Add &New URL"));
    cmdOK = button("cmdOK", QStringLiteral("&Accept New URL"));
    // In new mode, Enter in either box presses Accept New URL, because NoEnterLineEdit passes the
    // key on.
    cmdOK->setDefault(true);
    cmdExit = button("cmdExit", QStringLiteral("&Close"));
    auto *strip = new QHBoxLayout;
    strip->addStretch();
    for (QPushButton *b : {cmdDelete, cmdModify, cmdCancel, cmdNew, cmdOK, cmdExit})
        strip->addWidget(b);
    strip->addStretch();

    auto *v = new QVBoxLayout(this);
    v->setMenuBar(menuBar);
    v->addWidget(lblTitle);
    v->addLayout(panels, 1);
    v->addWidget(options, 0, Qt::AlignHCenter);
    v->addLayout(strip);

    connect(cmdDelete, &QPushButton::clicked, this, &frmURLData::deleteUrl);
    connect(cmdModify, &QPushButton::clicked, this, &frmURLData::acceptEditedText);
    connect(cmdCancel, &QPushButton::clicked, this, &frmURLData::editMode);
    connect(cmdNew, &QPushButton::clicked, this, &frmURLData::newMode);
    connect(cmdOK, &QPushButton::clicked, this, &frmURLData::acceptNewUrl);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    // The two lists move together: selection and scrolling of one follow the other.
    auto follow = [this](WideListView *from, WideListView *to, QLineEdit *focus) {
        // When one list's current row changes, the other list moves to the same row. m_syncing
        // stops the second list's own currentChanged from echoing back, so showRow and the focus
        // change run once, for the list the user moved. Scrolling is linked both ways. This does
        // not loop because setValue with an unchanged value emits nothing.
        connect(from->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, to, focus](const QModelIndex &current) {
                    if (m_syncing || !current.isValid())
                        return;
                    m_syncing = true;
                    to->setCurrentIndex(to->model()->index(current.row(), 0));
                    m_syncing = false;
                    showRow(current.row());
                    focus->setFocus();
                });
        connect(from->verticalScrollBar(), &QScrollBar::valueChanged, to->verticalScrollBar(), &QScrollBar::setValue);
    };
    follow(lstURLs, lstComments, txtURL);
    follow(lstComments, lstURLs, txtComment);

    KeepWindowKeys(this);

    // Every opening starts without a file (the link dialogs may have set one).
    CurrentUrlFile().clear();
    setCurrentFile(QString());
    resize(640, 420);
    // newMode clears the boxes, and the flag is reset after it so a fresh window counts as
    // unchanged.
    newMode();
    UrlListChanged = false;
}

QStringList frmURLData::urls() const { return m_urls->stringList(); }
QStringList frmURLData::comments() const { return m_comments->stringList(); }

// The lists follow each other, so the URL list's current row stands for both; -1 means nothing is
// selected.
int frmURLData::selectedRow() const
{
    const QModelIndex i = lstURLs->currentIndex();
    return i.isValid() ? i.row() : -1;
}

bool frmURLData::appendMode() const { return optAppend->isChecked(); }

// Stores the path in the shared CurrentUrlFile and shows it in the title. A non-empty path leaves
// m_format alone, so openUrlFile sets the format before calling this.
void frmURLData::setCurrentFile(const QString &path)
{
    CurrentUrlFile() = path;
    // A list read from no URL file is written in the code page, as a new one.
    if (path.isEmpty())
        m_format = NewUrlListFormat;
    setWindowTitle(path.isEmpty() ? QStringLiteral("URL Manager - [New File]")
                                  : QStringLiteral("URL Manager - [") + path + QLatin1Char(']'));
}

void frmURLData::showRow(int row)
{
    // The boxes show the row only in edit mode; in new mode they keep what is being typed.
    if (!m_editMode || row < 0 || row >= m_urls->rowCount())
        return;
    txtURL->setText(m_urls->stringList().at(row));
    txtComment->setText(m_comments->stringList().at(row));
}

void frmURLData::selectRow(int row)
{
    if (row < 0 || row >= m_urls->rowCount())
        return;
    lstURLs->setCurrentIndex(m_urls->index(row, 0));
    // Clicking the same row again still fills the boxes.
    showRow(row);
}

void frmURLData::addRows(const QList<UrlEntry> &entries)
{
    // In append mode the new rows follow the existing ones, otherwise they replace them.
    QStringList urls = appendMode() ? m_urls->stringList() : QStringList();
    QStringList comments = appendMode() ? m_comments->stringList() : QStringList();
    for (const UrlEntry &e : entries) {
        const QString url = TrimBlanks(e.URL).toString();
        // Skips entries whose trimmed URL is empty or is just a line break.
        if (url.isEmpty() || url == QLatin1String("\r\n"))
            continue;
        urls.append(url);
        // A blank comment is replaced by the untrimmed URL. For example, URL " a " with comment ""
        // gives the rows "a" and " a ".
        comments.append(isBlank(e.Comment) ? e.URL : e.Comment);
    }
    // Whole lists at once: one reset instead of a signal per row.
    m_urls->setStringList(urls);
    m_comments->setStringList(comments);
}

void frmURLData::afterLoad()
{
    // An empty list leaves the window in its current mode. Otherwise edit mode shows row 0, which
    // in append mode is the first old row, not the first new one.
    if (m_urls->rowCount() == 0)
        return;
    editMode();
    selectRow(0);
}

void frmURLData::openUrlFile()
{
    const QString path = ShowOpenDialog(QStringLiteral("Select Markwell URL File"),
                                        QStringLiteral("URL Files (*.url)|*.url|Text Files (*.txt)|*.txt|All files (*.*)|*.*"),
                                        app().settings.OpenDirectory);
    if (path.isEmpty())
        return;
    TextFormat format;
    const std::optional<QList<UrlEntry>> entries = ReadUrlFile(path, &format);
    // A read that returns no value leaves the lists as they were.
    if (!entries)
        return;
    // An empty file is reported before addRows, so even in clear mode the old lists survive.
    if (entries->isEmpty()) {
        ShowNoUrlsFound(path);
        return;
    }
    addRows(*entries);
    // Appending keeps the current save target and format and counts as an edit. Replacing adopts
    // this file and its format, so the list matches the file and is unchanged.
    if (appendMode()) {
        UrlListChanged = true;
    } else {
        m_format = format;
        setCurrentFile(path);
        UrlListChanged = false;
    }
    afterLoad();
}

void frmURLData::openCelloFile()
{
    const QString path = ShowOpenDialog(QStringLiteral("Select Cello Bookmark File"),
                                        QStringLiteral("Bookmark Files (*.bmk)|*.bmk|All files (*.*)|*.*"));
    if (path.isEmpty())
        return;
    const std::optional<QList<CelloBookmarkRecord>> records = ReadCelloBookmarks(path);
    if (!records)
        return;
    if (records->isEmpty()) {
        ShowNoUrlsFound(path);
        return;
    }
    // Every record gives a row, also one without a URL.
    QStringList urls = appendMode() ? m_urls->stringList() : QStringList();
    QStringList comments = appendMode() ? m_comments->stringList() : QStringList();
    // Unlike addRows, nothing is trimmed or skipped here.
    for (const CelloBookmarkRecord &r : *records) {
        urls.append(r.URL);
        comments.append(isBlank(r.Description) ? r.URL : r.Description);
    }
    m_urls->setStringList(urls);
    m_comments->setStringList(comments);
    // A replaced list has no URL file, so Save will ask for a name; the list is counted as changed
    // in both modes.
    if (!appendMode())
        setCurrentFile(QString());
    UrlListChanged = true;
    afterLoad();
}

void frmURLData::openMosaicFile()
{
    const QString path = ShowOpenDialog(QStringLiteral("Select Mosaic Initialization ('.INI') File"),
                                        QStringLiteral(".ini Files (*.ini)|*.ini|All files (*.*)|*.*"));
    if (path.isEmpty())
        return;
    const std::optional<QList<UrlEntry>> entries = ReadMosaicIni(path);
    if (!entries)
        return;
    if (entries->isEmpty()) {
        ShowNoUrlsFound(path);
        return;
    }
    addRows(*entries);
    // As with Cello files, a replacing load drops the save target and marks the list changed.
    if (!appendMode())
        setCurrentFile(QString());
    UrlListChanged = true;
    afterLoad();
}

void frmURLData::openHtmlFile()
{
    const QString path = ShowOpenDialog(
        QStringLiteral("Select HTML File"),
        QStringLiteral("HTML Files (*.html;*.htm)|*.html;*.htm|Text Files (*.txt)|*.txt|All files (*.*)|*.*"),
        app().settings.OpenDirectory);
    if (path.isEmpty())
        return;
    QStringList links;
    // Returns without touching the lists when no links are found.
    if (ExtractHtmlLinks(path, links) == 0)
        return;
    QList<UrlEntry> entries;
    entries.reserve(links.size());
    for (QString line : links) {
        UrlEntry e;
        // Each extracted line is split into its URL and comment parts before addRows filters them.
        SplitUrlLine(line, e.URL, e.Comment);
        entries.append(e);
    }
    addRows(entries);
    // The HTML file is never the save target.
    if (!appendMode())
        setCurrentFile(QString());
    UrlListChanged = true;
    afterLoad();
}

void frmURLData::mnuFileNew()
{
    // Asks only when rows exist; Cancel keeps the lists, the boxes and the file name.
    if (m_urls->rowCount() > 0
        && ShowMessage(MsgIcon::Question, MsgButtons::OKCancel,
                       QStringLiteral("This will clear all text from the list boxes.  Do you want to continue?"),
                       ManagerTitle)
               == Answer::Cancel)
        return;
    txtURL->clear();
    txtComment->clear();
    m_urls->setStringList({});
    m_comments->setStringList({});
    setCurrentFile(QString());
    UrlListChanged = false;
}

// Returns true only for a completed write, and only then is the path adopted and the change flag
// cleared. cancelledEmpty lets a caller tell a Cancelled result from other failures.
bool frmURLData::writeTo(const QString &path, bool *cancelledEmpty)
{
    const UrlWriteResult rc = WriteUrlFile(path, urls(), comments(), m_format);
    if (cancelledEmpty)
        *cancelledEmpty = rc == UrlWriteResult::Cancelled;
    if (rc != UrlWriteResult::Written)
        return false;
    setCurrentFile(path);
    UrlListChanged = false;
    return true;
}

void frmURLData::save()
{
    // With no rows, Save does nothing.
    if (m_urls->rowCount() == 0)
        return;
    const QString current = CurrentUrlFile();
    // A list with no file behaves like Save As.
    if (current.isEmpty()) {
        saveAs();
        return;
    }
    if (ShowMessage(MsgIcon::Information, MsgButtons::OKCancel,
                    QStringLiteral("Please confirm save of Markwell URL file as ") + current + QLatin1Char('?'),
                    QStringLiteral("MARKWELL - ") + current)
        == Answer::OK)
        writeTo(current);
}

void frmURLData::saveAs()
{
    if (m_urls->rowCount() == 0)
        return;
    // An empty path means the dialog was dismissed.
    const QString path = ShowSaveDialog(QStringLiteral("Enter Name For Saved URL File"), UrlFileFilter);
    if (!path.isEmpty())
        writeTo(path);
}

void frmURLData::saveAsCelloFile()
{
    if (m_urls->rowCount() == 0)
        return;
    const QString path = ShowSaveDialog(QStringLiteral("Enter Name For Cello Bookmark File"),
                                        QStringLiteral("Bookmark Files (*.bmk)|*.bmk|All Files (*.*)|*.*"));
    if (path.isEmpty())
        return;
    // Comments go first and URLs second. No value or an empty record list writes nothing. This
    // export changes neither the current file nor the change flag.
    if (const auto records = BuildCelloRecordsChecked(comments(), urls()); records && !records->isEmpty())
        WriteCelloBookmarks(*records, path);
}

void frmURLData::newMode()
{
    m_editMode = false;
    txtURL->clear();
    txtComment->clear();
    cmdNew->hide();
    cmdModify->hide();
    cmdCancel->show();
    // Go To Edit Mode is offered only when there is a row to edit; Delete is off because new mode
    // has no target row.
    cmdCancel->setEnabled(m_urls->rowCount() > 0);
    cmdOK->show();
    cmdDelete->setEnabled(false);
    txtURL->setFocus();
}

void frmURLData::editMode()
{
    m_editMode = true;
    cmdModify->show();
    cmdNew->show();
    cmdCancel->hide();
    cmdOK->hide();
    cmdDelete->setEnabled(m_urls->rowCount() > 0);
    // Returning to edit mode refills the boxes from the row still selected.
    const int row = selectedRow();
    if (row >= 0)
        showRow(row);
    txtURL->setFocus();
}

void frmURLData::acceptNewUrl()
{
    if (!isBlank(txtURL->text())) {
        const int row = m_urls->rowCount();
        // Both rows exist before lstURLs changes its current row, so the comment list can follow
        // to the same index. showRow does nothing then, because new mode is still set. The comment
        // is stored as typed, even when blank.
        m_comments->insertRows(row, 1);
        m_comments->setData(m_comments->index(row, 0), txtComment->text());
        m_urls->insertRows(row, 1);
        m_urls->setData(m_urls->index(row, 0), txtURL->text());
        lstURLs->setCurrentIndex(m_urls->index(row, 0));
        newMode();
        UrlListChanged = true;
    }
    txtURL->setFocus();
}

void frmURLData::acceptEditedText()
{
    const int row = selectedRow();
    // Needs a non-blank URL and a selected row; otherwise the list is left as it is.
    if (isBlank(txtURL->text()) || row < 0)
        return;
    m_urls->setData(m_urls->index(row, 0), txtURL->text());
    m_comments->setData(m_comments->index(row, 0), txtComment->text());
    UrlListChanged = true;
}

void frmURLData::deleteUrl()
{
    const int row = selectedRow();
    if (m_urls->rowCount() > 0 && row >= 0) {
        // The same index is removed from both models so they stay aligned.
        m_urls->removeRows(row, 1);
        m_comments->removeRows(row, 1);
        UrlListChanged = true;
        // After a delete, row 0 is selected and shown. When no rows remain, the window falls back
        // to new mode.
        if (m_urls->rowCount() > 0) {
            selectRow(0);
        } else {
            txtURL->clear();
            txtComment->clear();
            newMode();
        }
    }
    txtURL->setFocus();
}

bool frmURLData::queryClose()
{
    // Returning true lets the close go ahead; false keeps the window open.
    if (!UrlListChanged)
        return true;
    const Answer a = ShowMessage(MsgIcon::Question, MsgButtons::YesNoCancel,
                                 QStringLiteral("Data has changed.  Do you want to save your file?"), ManagerTitle);
    if (a == Answer::No)
        return true;
    // Cancel, or any answer other than Yes or No, keeps the window open.
    if (a != Answer::Yes)
        return false;
    const QString current = CurrentUrlFile();
    if (current.isEmpty()) {
        const QString path = ShowSaveDialog(QStringLiteral("Enter Name For Saved Markwell URL File"), UrlFileFilter);
        // Dismissing the save dialog keeps the window open.
        if (path.isEmpty())
            return false;
        bool cancelledEmpty = false;
        // A failed write keeps the window and its edits.
        return writeTo(path, &cancelledEmpty) || cancelledEmpty;
    }
    // With a known file, declining the confirmation keeps the window open.
    if (ShowMessage(MsgIcon::Information, MsgButtons::OKCancel,
                    QStringLiteral("Please confirm save of Markwell URL file as ") + current + QLatin1Char('?'),
                    QStringLiteral("MARKWELL - ") + current)
        != Answer::OK)
        return false;
    return writeTo(current);
}

void frmURLData::handOverToPageCreator()
{
    UrlToolsState &s = urlTools();
    const QString current = CurrentUrlFile();
    // Offers the file only when the page creator is waiting, rows exist and the list has a file;
    // after queryClose that file holds the saved list.
    if (!s.PageCreatorWaiting || m_urls->rowCount() == 0 || current.isEmpty())
        return;
    const Answer a = ShowMessage(MsgIcon::None, MsgButtons::YesNo,
                                 QStringLiteral("Do you want to use URLs in file \"") + current
                                     + QStringLiteral("\" in your automatically created URL page?"),
                                 QStringLiteral("MARKWELL - AUTO CREATE MODULE"));
    // Yes hands over the path, No clears any earlier hand-over.
    s.HandedUrlFile = a == Answer::Yes ? current : QString();
}

void frmURLData::closeEvent(QCloseEvent *event)
{
    if (!queryClose()) {
        event->ignore();
        return;
    }
    handOverToPageCreator();
    event->accept();
    // Ends the modal run with Accepted once the close is allowed.
    done(QDialog::Accepted);
}

void frmURLData::reject()
{
    // Esc is the "Go To Edit Mode" button while it is shown, else the Close button.
    if (!cmdCancel->isHidden() && cmdCancel->isEnabled())
        cmdCancel->click();
    else if (cmdExit->isEnabled())
        cmdExit->click();
}

void frmURLData::showEvent(QShowEvent *event)
{
    // Focus is set after the base handling so the URL box gets it each time the window appears.
    QDialog::showEvent(event);
    txtURL->setFocus();
}

void ShowUrlManager()
{
    Prompter *prompter = app().services.prompter;
    // Without a prompter the manager is not shown.
    if (!prompter)
        return;
    // The dialog lives on the stack for one modal run, so each call starts with empty lists and no
    // file.
    frmURLData dialog(prompter->parentWidget());
    CenterForm(&dialog);
    prompter->execDialog(dialog, QStringLiteral("frmURLData"));
}
