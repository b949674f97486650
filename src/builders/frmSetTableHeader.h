#pragma once
// "Table Header Tags": a TH cell.

#include "frmSetTableCell.h"

class frmSetTableHeader : public frmSetTableCell {
    Q_OBJECT
public:
    explicit frmSetTableHeader(QWidget *parent = nullptr) : frmSetTableCell(CellKind::Header, parent) { finishLoad(); }
};
