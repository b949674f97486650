#pragma once
// The link counter shown while links are extracted from a file.

#include <QWidget>

class QLabel;
class QPushButton;

class frmProgress : public QWidget {
    Q_OBJECT
public:
    explicit frmProgress(QWidget *parent = nullptr);

    QLabel *lblCount;
    QPushButton *cmdOK; // shown by the caller when the count is complete

protected:
    void showEvent(QShowEvent *event) override;
};
