#pragma once
// The modal "Base Font" dialog: inserts a BASEFONT tag on a line of its own.

#include <QDialog>

class QLineEdit;
class QPushButton;
class SpinButtons;

struct BaseFontDialogState {
    bool loadedBefore = false;
    QString size = QStringLiteral("3");
};
BaseFontDialogState &baseFontDialogState();

class frmBaseFont : public QDialog {
    Q_OBJECT
public:
    explicit frmBaseFont(QWidget *parent = nullptr);

    QPushButton *cmdOK;
    QPushButton *cmdClose;
    QLineEdit *txtFontSize;
    SpinButtons *spnFontSize;

    // Keeps the size, inserts the tag and closes.
    void cmdOK_Click();
    void SaveBaseFontSettings();
    // Close and Esc keep the size for the next opening.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
};

// Shows the dialog modally.
void ShowBaseFontDialog();
