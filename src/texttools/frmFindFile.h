#pragma once
// The file search on disk: the files that match a pattern in a folder and all
// its subfolders.

#include "DiskSearchWindow.h"

class QCheckBox;

class frmFindFile : public DiskSearchWindow {
    Q_OBJECT
public:
    explicit frmFindFile(QWidget *parent = nullptr);

    QCheckBox *chkFileInfo = nullptr; // hidden, never checked

    void StartFileSearch();

protected:
    void search() override { StartFileSearch(); }
};

// Opens the file search: an ordinary window from the main window, a modal one
// from a document window.
frmFindFile *ShowFileSearch(bool modal);
