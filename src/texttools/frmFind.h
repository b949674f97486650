#pragma once
// The Find dialog: finds the next occurrence in the active document and stays open.

#include "SearchDialog.h"

class frmFind : public SearchDialog {
    Q_OBJECT
public:
    explicit frmFind(QWidget *parent = nullptr);

    QLineEdit *txtFind = nullptr;
    QPushButton *cmdFind = nullptr;

    void cmdFind_Click();
};
