#pragma once
// The Form dialog: the method and action of the FORM element put around the
// selection, and the command that inserts the sample form.

#include "FormDialog.h"

class QLineEdit;
class QPushButton;

// Kept for the run.
struct FormInputSettings {
    QString method;
    QString action;
};

class frmFormInput : public FormDialog {
    Q_OBJECT
public:
    explicit frmFormInput();

    QLineEdit *txtMethod = nullptr;
    QLineEdit *txtAction = nullptr;
    QPushButton *cmdCreateFormTemplate = nullptr;

    // Asks which inputs the sample holds and inserts it; the dialog closes
    // unless the question was cancelled.
    void cmdCreateFormTemplate_Click();

    // The loaded dialog, or a new one (hidden).
    static frmFormInput *Load();

protected:
    void apply() override;
    void keepOnClose() override;

private:
    void keep();
};
