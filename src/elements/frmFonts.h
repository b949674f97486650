#pragma once
// The modeless "Font Attributes" window: builds a FONT tag pair and wraps
// the selection in it. Its settings last for the run.

#include "ElementMarkup.h"

#include <QDialog>

class ColorSwatch;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpinButtons;

struct FontDialogState {
    bool loadedBefore = false;
    FontSettings kept;
};
FontDialogState &fontDialogState();

class frmFonts : public QDialog {
    Q_OBJECT
public:
    explicit frmFonts(QWidget *parent = nullptr);
    ~frmFonts() override;

    // The open window, if any.
    static frmFonts *Instance();
    // Shows the window (made when not open).
    static frmFonts *ShowWindow();

    QPushButton *cmdOK;
    QPushButton *cmdClose;
    QComboBox *List1;
    QCheckBox *chkIncludeFace;
    QPushButton *cmdColorSelect;
    QLabel *lblColor;
    ColorSwatch *Shape1;
    QCheckBox *chkIncludeColor;
    QLineEdit *txtFontSize; // the size number, stepped by the arrows
    SpinButtons *spnFontSize;
    QCheckBox *chkFontPlus;
    QCheckBox *chkFontMinus;
    QCheckBox *chkIncludeSize;

    // Close and Esc keep the fields for the next opening.
    void reject() override;

    void SaveFontSettings();
    void RestoreFontSettings();
    QString sGetFontStartTag();
    void spnFontSize_Step(int step);
    void cmdColorSelect_Click();

private:
    void FillFontList();
    void setSize(int number);
};

// Wraps the selection of the active document in the FONT tags of the
// window's fields, or of the kept settings when it is not open.
void ApplyFontTags();
