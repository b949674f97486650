#pragma once
// The one-line text prompt.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmTextEntry : public QDialog {
    Q_OBJECT
public:
    explicit frmTextEntry(QWidget *parent = nullptr);

    QLabel *p3dPrompt;
    QLineEdit *Text1;
    QPushButton *Command1;
    QPushButton *cmdCancel;

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
};
