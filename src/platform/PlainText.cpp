#include "PlainText.h"

#include <QLabel>
#include <QTextDocument>

QLabel *PlainLabel(const QString &text, QWidget *parent)
{
    return MakePlain(new QLabel(text, parent));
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
