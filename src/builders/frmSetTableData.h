#pragma once
// "Table Data Tags": a TD cell.

#include "frmSetTableCell.h"

class frmSetTableData : public frmSetTableCell {
    Q_OBJECT
public:
    explicit frmSetTableData(QWidget *parent = nullptr) : frmSetTableCell(CellKind::Data, parent) { finishLoad(); }
};
