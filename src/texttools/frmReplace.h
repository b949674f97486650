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

protected:
    void remember() override;

private:
    void replace(bool verify);
};

// Shows the Replace dialog (mnuReplace), loading it when it is not open.
frmReplace *ShowReplaceDialog();
// Closes the Replace dialog when it is open (its values are kept).
void UnloadReplaceDialog();
