#pragma once
// The one-line text prompt.

#include <QDialog>
#include <QString>

#include <optional>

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

// Shows frmTextEntry; nothing after Cancel (TextEntryCancelled is then True).
std::optional<QString> AskText(const QString &prompt);
