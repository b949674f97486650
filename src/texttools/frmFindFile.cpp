/*
 * File search on disk: lists every file under the chosen folder whose name matches the pattern,
 * using the shared DiskSearchWindow controls. StartFileSearch clears the list, marks the window
 * busy and walks the folder with WalkFiles, adding each path and pumping events so Stop can set
 * StopFlag. It then adds notes for unreadable folders and left-out entries. ShowFileSearch keeps
 * one window per run in app state, making it on first use and showing it modal or modeless.
 */
#include "frmFindFile.h"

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
#include <QPointer>
#include <QPushButton>

namespace {
struct FileSearchWindow {
    // QPointer goes null once the window is deleted, so ShowFileSearch then builds a new one.
    QPointer<frmFindFile> window;
};
} // namespace

frmFindFile::frmFindFile(QWidget *parent) : DiskSearchWindow(QStringLiteral("frmFindFile"), parent)
{
    setWindowTitle(QStringLiteral("Find File"));
    chkFileInfo = new QCheckBox(QStringLiteral("&Show file &information"), this);
    chkFileInfo->setObjectName(QStringLiteral("chkFileInfo"));
    chkFileInfo->setVisible(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(PlainLabelFor(QStringLiteral("File pattern:"), cmbPattern, this), 0, 0);
    grid->addWidget(cmbPattern, 0, 1, 1, 2);
    grid->addWidget(PlainLabelFor(QStringLiteral("Select starting directory:"), folderBox, this), 1, 0);
    grid->addWidget(folderBox, 1, 1);
    grid->addWidget(cmdBrowse, 1, 2);
    grid->addWidget(PlainLabelFor(QStringLiteral("Files found:"), lstFiles, this), 2, 0, 1, 3);
    grid->addWidget(lstFiles, 3, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : Command1)
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdOpenFiles);
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    resize(520, 400);

    // Documents opened from the file search must not search for text left over from the text
    // search.
    findReplace().OpenFilesSearchText.clear();
    FillPatternList(cmbPattern);
    CenterForm(this);
}

void frmFindFile::StartFileSearch()
{
    StopFlag = false;
    lstFiles->clear();
    setBusy(true, {});
    const WalkReport report = WalkFiles(
        folder(), NamePattern(cmbPattern->currentText()), [this](const QString &path) { addFile(path); },
        [this] {
            pump();
            // Returning true ends the walk.
            return StopFlag;
        });
    setBusy(false, {});
    if (report.unreadable > 0)
        addNote(report.unreadable == 1 ? QStringLiteral("1 folder could not be read")
                                       : QStringLiteral("%1 folders could not be read").arg(report.unreadable));
    addNotes(LeftOutNotes(report.leftOut));
}

frmFindFile *ShowFileSearch(bool modal)
{
    QPointer<frmFindFile> &window = app().state<FileSearchWindow>().window;
    if (!window) {
        window = new frmFindFile(app().mainWindow);
        MakeOwnedWindow(window);
    }
    if (modal) {
        window->setWindowModality(Qt::ApplicationModal);
        app().services.prompter->execDialog(*window, QStringLiteral("frmFindFile"));
        // The window may be deleted during exec, so it is checked before its modality is put back.
        if (window)
            window->setWindowModality(Qt::NonModal);
    } else {
        // Brings an already open window to the front.
        window->show();
        window->raise();
        window->activateWindow();
    }
    return window;
}
