/*
 * Reads back what widgets show a user: label text with any markup reduced to plain text, a tool
 * tip as it pops up, and list rows in order.
 */
#include "ShownText.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTextDocument>
#include <QToolTip>

QString shownText(const QLabel *label)
{
    const Qt::TextFormat format = label->textFormat();
    // AutoText counts as markup only where Qt's own guess says so, as it does when drawing the
    // label.
    const bool markup =
        format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!markup)
        return label->text();
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
}

QString shownToolTip(QWidget *widget)
{
    // Qt shows the tip in a top-level QTipLabel; it is hidden again before returning, so it does
    // not stay up for the next call.
    QToolTip::showText(widget->mapToGlobal(QPoint(2, 2)), widget->toolTip(), widget);
    QString text;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            if (auto *label = qobject_cast<QLabel *>(w))
                text = shownText(label);
    QToolTip::hideText();
    return text;
}

QStringList shownItems(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}
