#pragma once
// Shows the text the URL list hands over, for transfer into the document.
// The dialog ends Accepted after a transfer, so the caller can then remove the
// transferred entries from its lists.

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;

class frmShowText : public QDialog {
    Q_OBJECT
public:
    explicit frmShowText(QWidget *parent = nullptr);

    // Inserts the text at the active document's selection; unset when no
    // document window is active, and Transfer then does nothing.
    std::function<void(const QString &)> insertText;

    QPlainTextEdit *text1;
    QPushButton *CmdCopy;
    QPushButton *cmdClose;

    // The box's text with "\r\n" line breaks.
    QString transferredText() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void transfer();
};
