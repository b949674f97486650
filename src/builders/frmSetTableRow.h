/*
 * Declares the row dialog. Its public radio arrays and default boxes point at widgets created
 * inside two TableAlignBoxes, which m_h and m_v keep so the settings methods can read and set the
 * alignment words.
 */
#pragma once
// "Table Row Tags": the TR tag's alignment, colours and background.

#include "TableDialog.h"

class QCheckBox;
class QRadioButton;
class TableAlignBoxes;
class TableColourPanel;

class frmSetTableRow : public TableDialog {
    Q_OBJECT
public:
    explicit frmSetTableRow(QWidget *parent = nullptr);

    QRadioButton *optHAlign[3] = {};
    QCheckBox *chkRowDefaultAlignment = nullptr;
    QRadioButton *optVAlign[4] = {};
    QCheckBox *chkRowDefaultVAlignment = nullptr;
    TableColourPanel *colours = nullptr;

    void RememberSettings() override;
    void SetDisplayFromVariables() override;
    void ResetDefaults() override;
    void cmdOK_Click() override;

private:
    TableAlignBoxes *m_h = nullptr;
    TableAlignBoxes *m_v = nullptr;
};
