#pragma once
// The text search on disk: the files of one folder that match a pattern and
// hold a text.

#include "DiskSearchWindow.h"

class QCheckBox;
class QPlainTextEdit;

class frmFindText : public DiskSearchWindow {
    Q_OBJECT
public:
    explicit frmFindText(QWidget *parent = nullptr);

    QPlainTextEdit *txtFind = nullptr;
    QCheckBox *chkCaseSensitive = nullptr;

    void SearchFilesForText();

protected:
    void search() override { SearchFilesForText(); }
    void openFiles() override;
    void keepValues() override;
    void showEvent(QShowEvent *event) override;
};

// Opens the text search: an ordinary window from the main window, a modal one
// from a document window.
frmFindText *ShowTextSearch(bool modal);
