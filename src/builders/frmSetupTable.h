/*
 * Declares the Table Tags page as a TableDialog subclass whose controls are public members, so
 * other code can read and set them directly; the four overrides replace TableDialog's virtual
 * methods for keeping, showing, resetting and applying the settings.
 */
#pragma once
// "Table Tags": the TABLE tag's border, width, spacing, padding, alignment,
// colours, background and caption, and the table template.

#include "TableDialog.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class TableColourPanel;
class TableSpinBox;

class frmSetupTable : public TableDialog {
    Q_OBJECT
public:
    explicit frmSetupTable(QWidget *parent = nullptr);

    QLineEdit *txtCaption = nullptr;
    QRadioButton *optCaptionPosition[2] = {}; // "Above table", "Below table"
    QPushButton *cmdCreateTableTemplate = nullptr;
    TableSpinBox *txtTableWidth = nullptr;
    // Each chkDefault... box sits beside the control it belongs to: a spin box, or the radio group
    // just above it.
    QCheckBox *chkDefaultTableWidth = nullptr;
    TableSpinBox *txtBorderWidth = nullptr;
    QCheckBox *chkDefaultBorderWidth = nullptr;
    QCheckBox *chkNoBorder = nullptr;
    TableSpinBox *txtCellSpacing = nullptr;
    QCheckBox *chkDefaultCellSpacing = nullptr;
    TableSpinBox *txtCellPadding = nullptr;
    QCheckBox *chkDefaultCellPadding = nullptr;
    // Three horizontal and two vertical alignment choices, with captions set where the page is
    // built.
    QRadioButton *optHAlign[3] = {};
    QCheckBox *chkDefaultHAlign = nullptr;
    QRadioButton *optVAlign[2] = {};
    QCheckBox *chkDefaultValign = nullptr;
    TableColourPanel *colours = nullptr;

    void RememberSettings() override;
    void SetDisplayFromVariables() override;
    void ResetDefaults() override;
    void cmdOK_Click() override;
    // Not an override: the template button is particular to this page.
    void cmdCreateTableTemplate_Click();
};
