#pragma once
// The question before the sample form: which kinds of input it holds.

#include <QDialog>

class QCheckBox;
class QPushButton;

class frmFormTemplate : public QDialog {
    Q_OBJECT
public:
    explicit frmFormTemplate(QWidget *parent = nullptr);

    QCheckBox *chkInputs[5] = {};
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;

    // Keeps the choices and inserts the sample form.
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// Shows the question modally; false when it was left by Cancel (OK or the
// window's close box count as not cancelled).
bool RunFormTemplateDialog();
