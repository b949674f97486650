#pragma once
// The Replace dialog: replaces in the active document, with or without asking
// at each occurrence; it closes as the replacing starts.

#include "SearchDialog.h"

class frmReplace : public SearchDialog {
    Q_OBJECT
public:
    explicit frmReplace(QWidget *parent = nullptr);

    QFrame *Panel3D2 = nullptr;
    QLineEdit *text1 = nullptr;
    QLineEdit *txtReplace = nullptr;
    QPushButton *cmdFind = nullptr;    // "&Verify"
    QPushButton *cmdReplace = nullptr; // "Replace &All"

    void cmdFind_Click();
    void cmdReplace_Click();

signals:
    // "&Verify" or "Replace &All" with the options filled in: the replace
    // command runs on the active document's editor (and closes this window).
    void replaceRequested(EditorControl *editor, const SearchOptions &options);

protected:
    void remember() override;

private:
    void replace(bool verify);
};
