#include "BarCaptions.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QString>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

constexpr char kCaption[] = "narrowingCaption";

// The space the button's frame and a little air take beside its text.
int padding(const QAbstractButton *b)
{
    return 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) + 4;
}

// The width that shows the whole caption.
int wholeWidth(const QAbstractButton *b)
{
    return std::max(b->minimumWidth(), padding(b) + b->fontMetrics().horizontalAdvance(NarrowingCaption(b)));
}

QString shownCaption(const QAbstractButton *b)
{
    const QString caption = NarrowingCaption(b);
    const int room = b->width() - padding(b);
    return b->fontMetrics().elidedText(caption, Qt::ElideRight, std::max(room, 0), Qt::TextShowMnemonic);
}

// Shows the caption as the button's width allows. A caption cut before its
// Alt letter keeps the letter's key.
void fitCaption(QAbstractButton *b)
{
    const QString shown = shownCaption(b);
    if (b->text() != shown)
        b->setText(shown);
    const QKeySequence letter = QKeySequence::mnemonic(NarrowingCaption(b));
    if (b->shortcut() != letter)
        b->setShortcut(letter);
}

// Shortens the caption to the button's width whenever that changes.
class CaptionFitter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            fitCaption(static_cast<QAbstractButton *>(watched));
        return false;
    }
};

// Each button's share of the row is the width its whole caption needs, so a
// row given what they all need shows them all whole.
void setShare(QAbstractButton *b)
{
    auto *row = b->parentWidget() ? qobject_cast<QBoxLayout *>(b->parentWidget()->layout()) : nullptr;
    if (row)
        row->setStretchFactor(b, wholeWidth(b));
}

} // namespace

void LetCaptionNarrow(QAbstractButton *button, int least)
{
    if (!button || button->property(kCaption).isValid())
        return;
    button->setProperty(kCaption, button->text());
    button->setAccessibleName(QString(button->text()).remove(QLatin1Char('&')));
    // The layout shares the bar by the stretch factors, never by the shortened text.
    button->setSizePolicy(QSizePolicy::Ignored, button->sizePolicy().verticalPolicy());
    button->setMinimumWidth(least);
    button->installEventFilter(new CaptionFitter(button));
    setShare(button);
}

void SetNarrowingCaption(QAbstractButton *button, const QString &caption)
{
    if (!button)
        return;
    if (!button->property(kCaption).isValid()) {
        button->setText(caption);
        return;
    }
    button->setProperty(kCaption, caption);
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    fitCaption(button);
    setShare(button);
}

int WholeCaptionsWidth(const QWidget *panel)
{
    auto *row = panel ? qobject_cast<QBoxLayout *>(panel->layout()) : nullptr;
    if (!row)
        return 0;
    const QMargins m = row->contentsMargins() + panel->contentsMargins();
    int width = m.left() + m.right();
    int shown = 0;
    for (int i = 0; i < row->count(); ++i) {
        auto *b = qobject_cast<QAbstractButton *>(row->itemAt(i)->widget());
        if (!b || b->isHidden())
            continue;
        width += wholeWidth(b) + 1; // and one for the rounding of the shares
        ++shown;
    }
    return width + std::max(shown - 1, 0) * row->spacing();
}

QString NarrowingCaption(const QAbstractButton *button)
{
    const QVariant caption = button ? button->property(kCaption) : QVariant();
    return caption.isValid() ? caption.toString() : (button ? button->text() : QString());
}
