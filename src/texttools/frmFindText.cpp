/*
 * Builds the text-search window on top of DiskSearchWindow: a multi-line search text and a case
 * switch, laid out in one grid with the base class's pattern box, folder box, result list and
 * buttons. A search takes the files that MatchingFiles returns for the folder and pattern, asks a
 * ContentMatcher whether each one holds the text, and adds each match to the list. It then adds
 * notes for unreadable, left-out or interrupted files. One window per run is kept in the app state
 * behind a QPointer, so ShowTextSearch can show it again or run it modally. The text and pattern
 * go to the shared disk search memory in keepValues and are read back in the constructor.
 */
#include "frmFindText.h"

#include "modToolWindows.h"
#include "AppContext.h"
#include "EditorSearch.h"
#include "PlainText.h"
#include "Prompter.h"
#include "modDiskSearch.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {
// The run's one text-search window; the QPointer becomes null once the window is deleted, so
// ShowTextSearch then makes a new one.
struct TextSearchWindow {
    QPointer<frmFindText> window;
};
} // namespace

frmFindText::frmFindText(QWidget *parent) : DiskSearchWindow(QStringLiteral("frmFindText"), parent)
{
    setWindowTitle(QStringLiteral("Find Text"));
    txtFind = new QPlainTextEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtFind->setMaximumHeight(70);
    chkCaseSensitive = new QCheckBox(QStringLiteral("&Case Sensitive Search"), this);
    chkCaseSensitive->setObjectName(QStringLiteral("chkCaseSensitive"));

    // cmbPattern, folderBox, cmdBrowse, lstFiles, Command1 and cmdOpenFiles come from
    // DiskSearchWindow and must already exist when this grid is filled.
    auto *grid = new QGridLayout(this);
    grid->addWidget(PlainLabelFor(QStringLiteral("Text to find:"), txtFind, this), 0, 0, 1, 3);
    grid->addWidget(txtFind, 1, 0, 1, 3);
    grid->addWidget(chkCaseSensitive, 2, 0, 1, 3);
    grid->addWidget(PlainLabelFor(QStringLiteral("File pattern:"), cmbPattern, this), 3, 0);
    grid->addWidget(cmbPattern, 3, 1, 1, 2);
    grid->addWidget(PlainLabelFor(QStringLiteral("Select directory:"), folderBox, this), 4, 0);
    grid->addWidget(folderBox, 4, 1);
    grid->addWidget(cmdBrowse, 4, 2);
    grid->addWidget(PlainLabelFor(QStringLiteral("Matches found in:"), lstFiles, this), 5, 0, 1, 3);
    grid->addWidget(lstFiles, 6, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : Command1)
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdOpenFiles);
    grid->addLayout(buttons, 7, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    resize(520, 440);

    const DiskSearchMemory &memory = diskSearchMemory();
    // The pattern list is filled before the saved pattern is set as edit text, so a saved pattern
    // wins over the list's own first entry; an empty saved pattern leaves the list's choice.
    FillPatternList(cmbPattern);
    txtFind->setPlainText(memory.LastSearchText);
    if (!memory.LastSearchPattern.isEmpty())
        cmbPattern->setEditText(memory.LastSearchPattern);
    CenterForm(this);
}

void frmFindText::showEvent(QShowEvent *event)
{
    DiskSearchWindow::showEvent(event);
    // A zero timer defers focus and selection until the show has finished; the timer is tied to
    // txtFind, so it does not fire if that box is gone.
    QTimer::singleShot(0, txtFind, [this] {
        txtFind->setFocus();
        txtFind->selectAll();
    });
}

void frmFindText::SearchFilesForText()
{
    // Old results go first, so the early exits for an empty text or no matching files leave an
    // empty list.
    lstFiles->clear();
    const QString text = txtFind->toPlainText();
    if (text.isEmpty()) {
        ShowMessage(MsgIcon::Critical, MsgButtons::OK, QStringLiteral("No search text specified."),
                    QStringLiteral("No search text"));
        return;
    }
    WalkReport report;
    // The report collects the entries the walk left out, and later the count of files that could
    // not be read.
    const QStringList files = MatchingFiles(folder(), NamePattern(cmbPattern->currentText()), &report);
    if (files.isEmpty()) {
        addNotes(LeftOutNotes(report.leftOut));
        ShowMessage(MsgIcon::Critical, MsgButtons::OK, QStringLiteral("No matching files."),
                    QStringLiteral("File not found"));
        return;
    }
    // StopFlag is cleared before the scan; the matcher's callback and the check after each file
    // both pump events, so a Stop during a long file is seen there.
    StopFlag = false;
    setBusy(true, {txtFind, chkCaseSensitive});
    const ContentMatcher matcher(text, chkCaseSensitive->isChecked());
    for (const QString &path : files) {
        // The callback returning true asks the matcher to give up inside the current file.
        const ContentMatcher::Result found = matcher.fileContains(path, [this] {
            pump();
            return StopFlag;
        });
        if (found == ContentMatcher::Match)
            addFile(path);
        else if (found == ContentMatcher::Unreadable)
            ++report.unreadable;
        pump();
        if (StopFlag) {
            addNote(QStringLiteral("May be incomplete; user interrupt"));
            break;
        }
    }
    setBusy(false, {txtFind, chkCaseSensitive});
    // One unreadable file gives "1 file could not be read"; three give "3 files could not be
    // read".
    if (report.unreadable > 0)
        addNote(report.unreadable == 1 ? QStringLiteral("1 file could not be read")
                                       : QStringLiteral("%1 files could not be read").arg(report.unreadable));
    if (lstFiles->count() == 0)
        addNote(QStringLiteral("No matches found"));
    addNotes(LeftOutNotes(report.leftOut));
}

void frmFindText::openFiles()
{
    hide();
    // The search text is handed to findReplace only while OpenSelectedFiles runs, then cleared, so
    // later openings do not carry it.
    findReplace().OpenFilesSearchText = txtFind->toPlainText();
    OpenSelectedFiles();
    findReplace().OpenFilesSearchText.clear();
    hide();
}

void frmFindText::keepValues()
{
    DiskSearchWindow::keepValues();
    // Also cleared here, so no leftover text reaches a later opening of files.
    findReplace().OpenFilesSearchText.clear();
    DiskSearchMemory &memory = diskSearchMemory();
    memory.LastSearchText = txtFind->toPlainText();
    memory.LastSearchPattern = cmbPattern->currentText();
}

frmFindText *ShowTextSearch(bool modal)
{
    QPointer<frmFindText> &window = app().state<TextSearchWindow>().window;
    if (!window) {
        window = new frmFindText(app().mainWindow);
        MakeOwnedWindow(window);
    }
    // Made application-modal only for execDialog, then set back to non-modal if the window still
    // exists, because it may be deleted while the dialog runs; a later non-modal opening then gets
    // an ordinary window.
    if (modal) {
        window->setWindowModality(Qt::ApplicationModal);
        app().services.prompter->execDialog(*window, QStringLiteral("frmFindText"));
        if (window)
            window->setWindowModality(Qt::NonModal);
    } else {
        window->show();
        window->raise();
        window->activateWindow();
    }
    return window;
}
