#pragma once
// "Table Aidlet" template dialog: where the headers go and how many rows and
// columns the template has. OK keeps the values for the next time.

#include <QDialog>

class QRadioButton;
class TableSpinBox;

class frmTableTemplate : public QDialog {
    Q_OBJECT
public:
    explicit frmTableTemplate(QWidget *parent = nullptr);

    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;
    QRadioButton *OptHeadingPlacement[2] = {}; // top of columns, left end of rows
    TableSpinBox *txtNumberOfColumns = nullptr;
    TableSpinBox *txtNumberOfRows = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();
};
