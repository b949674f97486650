#pragma once
// The question asked at each occurrence while replacing with confirmation.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class frmAskReplace : public QDialog {
    Q_OBJECT
public:
    explicit frmAskReplace(QWidget *parent = nullptr);

    QFrame *Panel3D1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *cmdResponse[3] = {}; // Yes, No, Cancel

    // 6 Yes, 7 No, 2 Cancel.
    int answer() const { return m_answer; }
    void setReplacement(const QString &replacement);

    // Shows the question modally for `replacement`; returns the answer.
    static int Ask(const QString &replacement);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    int m_answer = 2;
};
