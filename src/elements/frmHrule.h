#pragma once
// The "Horizontal Rule" dialog: inserts an HR tag on a line of its own.
// Modal from the menu, modeless from the tag palette.

#include "ElementMarkup.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpinButtons;

struct RuleDialogState {
    bool loadedBefore = false;
    RuleSettings kept;
};
RuleDialogState &ruleDialogState();

class frmHrule : public QDialog {
    Q_OBJECT
public:
    explicit frmHrule(QWidget *parent = nullptr);

    QPushButton *cmdOK;
    QPushButton *cmdClose;
    QLineEdit *txtRuleSize;
    SpinButtons *spnRuleSize;
    QLineEdit *txtRuleWidth;
    SpinButtons *spnRuleWidth;
    QRadioButton *optAlign[3]; // 0 Center, 1 Left, 2 Right
    QCheckBox *chkNoShade;

    // Close and Esc keep the fields for the next opening.
    void reject() override;

    void SaveRuleSettings();
    void RestoreRuleSettings();
    // Keeps the fields, inserts the rule and closes.
    void cmdOK_Click();

    // The modeless window opened from the palette, if open.
    static frmHrule *Modeless();

protected:
    void showEvent(QShowEvent *event) override;
};

// Inserts the rule of the kept settings (an open window's unapplied edits
// are put back to them first).
void ApplyRuleTag();
// Modal from the menu; modeless from the palette.
void ShowRuleDialog();
void ShowRuleWindow();
