/*
 * Shows the text handed over in app().TransferText in an unwrapped box the user may edit. Transfer
 * sends the box's text, with \r\n line breaks, to insertText and accepts; Cancel rejects.
 */
#include "frmShowText.h"
#include "modToolWindows.h"

#include "AppContext.h"
#include "modUtilities.h"

#include <QPlainTextEdit>
#include <QPushButton>

frmShowText::frmShowText(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmShowText"));
    setWindowTitle(QStringLiteral("Text to be copied"));
    setFixedSize(392, 173); // 5880 x 2595 twips

    text1 = new QPlainTextEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    text1->setGeometry(0, 0, width(), 130);

    CmdCopy = new QPushButton(QStringLiteral("&Transfer"), this);
    CmdCopy->setObjectName(QStringLiteral("CmdCopy"));
    CmdCopy->setDefault(true);
    CmdCopy->setGeometry(100, 138, 90, 28);
    cmdClose = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(202, 138, 90, 28);

    connect(CmdCopy, &QPushButton::clicked, this, &frmShowText::transfer);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // The hand-over text is taken once and emptied.
    text1->setPlainText(app().TransferText);
    app().TransferText.clear();
    CenterForm(this);
}

void frmShowText::showEvent(QShowEvent *event)
{
    // It stays in front of the main window, like every tool window.
    MakeOwnedWindow(this);
    QDialog::showEvent(event);
}

QString frmShowText::transferredText() const
{
    QString text = text1->toPlainText();
    // Line breaks are first unified to \n, with pairs done before lone \r, because replacing \r
    // first would turn \r\n into \n\n and double every break. Example: "a\r\nb\rc\nd" becomes
    // "a\nb\nc\nd", then "a\r\nb\r\nc\r\nd".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void frmShowText::transfer()
{
    // Without a target the dialog stays open and nothing changes.
    if (!insertText)
        return;
    insertText(transferredText());
    accept();
}
