#include "PlainText.h"

#include <algorithm>

#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

namespace {
class ElidedLineLabel : public QLabel {
public:
    explicit ElidedLineLabel(QWidget *parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

    QSize minimumSizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) + 2 * margin(), QLabel::minimumSizeHint().height()};
    }
    // A short line's width: a longer text takes what the layout gives.
    QSize sizeHint() const override
    {
        const QSize natural = QLabel::sizeHint();
        return {std::min(natural.width(), fontMetrics().averageCharWidth() * 40), natural.height()};
    }

    // Kept whole while the text ends with it (a later setText may drop it).
    QString wholeTail;

    QString shown() const
    {
        const QString whole = text();
        const QFontMetrics metrics = fontMetrics();
        const int width = textRoom().width();
        if (metrics.horizontalAdvance(whole) <= width)
            return whole;
        const qsizetype tail = whole.endsWith(wholeTail) ? wholeTail.size() : 0;
        if (tail > 0) {
            // The head is cut, never the tail; a tail wider than the room keeps its start.
            const QString end = whole.right(tail);
            const int room = width - metrics.horizontalAdvance(end);
            if (room >= metrics.horizontalAdvance(QStringLiteral("\u2026")))
                return metrics.elidedText(whole.left(whole.size() - tail), Qt::ElideMiddle, room) + end;
            return metrics.elidedText(end, Qt::ElideRight, width);
        }
        return metrics.elidedText(whole, Qt::ElideMiddle, width);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        style()->drawItemText(&painter, textRoom(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                              isEnabled(), shown(), foregroundRole());
    }
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
            if (fontMetrics().horizontalAdvance(text()) > textRoom().width())
                QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), PlainToolTip(text()), this);
            else
                QToolTip::hideText();
            return true;
        }
        return QLabel::event(e);
    }

private:
    QRect textRoom() const { return contentsRect().adjusted(margin(), margin(), -margin(), -margin()); }
};
} // namespace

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

QLabel *ElidingLabel(QWidget *parent)
{
    return new ElidedLineLabel(parent);
}

void SetElidingText(QLabel *label, const QString &text, qsizetype wholeTail)
{
    if (auto *eliding = dynamic_cast<ElidedLineLabel *>(label))
        eliding->wholeTail = text.right(std::clamp<qsizetype>(wholeTail, 0, text.size()));
    label->setText(text);
}

QString ElidedLineOf(const QLabel *label)
{
    const auto *eliding = dynamic_cast<const ElidedLineLabel *>(label);
    return eliding ? eliding->shown() : label->text();
}
