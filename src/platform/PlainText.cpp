#include "PlainText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>

QLabel *PlainLabel(const QString &text, QWidget *parent)
{
    return MakePlain(new QLabel(text, parent));
}

QLabel *NameByLabel(QLabel *label, QWidget *box)
{
    label->setBuddy(box);
    // The caption without its access key marker ("&&" stays one "&").
    QString name = label->text();
    name.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    box->setAccessibleName(name.simplified());
    // A box one can type into takes the keys in its text part: a reader is there.
    if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(name.simplified());
    return label;
}

QLabel *PlainLabelFor(const QString &text, QWidget *box, QWidget *parent)
{
    return NameByLabel(PlainLabel(text, parent), box);
}

QLabel *MakePlain(QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString PlainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // white-space:pre keeps blanks and line breaks as a plain tip shows them.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}
