#pragma once
// The header and data cell dialogs ("Table Header Tags", "Table Data Tags"):
// one layout, the contents of the cell and the TH or TD tag's width, spans,
// wrapping, alignment, colours and background.

#include "TableDialog.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class TableAlignBoxes;
class TableColourPanel;
class TableSpinBox;

class frmSetTableCell : public TableDialog {
    Q_OBJECT
public:
    QPlainTextEdit *txtCellContents = nullptr;
    QPushButton *CmdInsertTextFile = nullptr;
    QCheckBox *chkNoWordWrap = nullptr;
    QRadioButton *optHAlign[3] = {};
    QCheckBox *chkTEDefaultAlignment = nullptr;
    QRadioButton *optVAlign[4] = {};
    QCheckBox *chkUseDefaultValignment = nullptr;
    TableSpinBox *txtRowSpan = nullptr;
    TableSpinBox *txtColSpan = nullptr;
    TableSpinBox *txtWidth = nullptr;
    QCheckBox *chkUseDefaultWidth = nullptr;
    TableColourPanel *colours = nullptr;

    CellKind kind() const { return m_kind; }
    CellSettings &settings() const;

    void RememberSettings() override;
    void SetDisplayFromVariables() override;
    void ResetDefaults() override;
    void cmdOK_Click() override;
    void CmdInsertTextFile_Click();

protected:
    frmSetTableCell(CellKind kind, QWidget *parent);

private:
    CellKind m_kind;
    TableAlignBoxes *m_h = nullptr;
    TableAlignBoxes *m_v = nullptr;
};
