/*
 * Keeps a row of panels on a bar by hiding panels from the right end until the rest fit, leaving
 * room for an overflow arrow. Each resize event of the bar runs fit(), which places the strip and
 * the arrow by hand. The arrow's menu is rebuilt every time it opens, from whichever panels are
 * hidden at that moment.
 */
#include "BarOverflow.h"

#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QToolButton>

BarOverflow::BarOverflow(QWidget *bar, QWidget *strip, const QList<QFrame *> &panels,
                         std::function<void(QMenu *, const QList<QFrame *> &)> fill)
    : QObject(bar), m_bar(bar), m_strip(strip), m_panels(panels), m_arrow(new QToolButton(bar))
{
    m_arrow->setObjectName(QStringLiteral("cmdMoreButtons"));
    m_arrow->setArrowType(Qt::RightArrow);
    m_arrow->setAutoRaise(true);
    m_arrow->setToolTip(QStringLiteral("More buttons"));
    m_arrow->setAccessibleName(QStringLiteral("More buttons"));
    m_arrow->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_arrow);
    menu->setObjectName(QStringLiteral("mnuMoreButtons"));
    m_arrow->setMenu(menu);
    // The menu is cleared first, so entries from an earlier opening don't pile up.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, fill] {
        menu->clear();
        fill(menu, offTheBar());
    });
    m_arrow->hide();
    // Nothing is laid out until the bar gets its first Resize event.
    bar->installEventFilter(this);
}

QList<QFrame *> BarOverflow::offTheBar() const
{
    QList<QFrame *> off;
    for (QFrame *p : m_panels)
        if (p->isHidden())
            off << p;
    return off;
}

bool BarOverflow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bar && event->type() == QEvent::Resize)
        fit();
    return false;
}

void BarOverflow::fit()
{
    QLayout *row = m_strip->layout();
    if (!row)
        return;
    const QMargins m = row->contentsMargins();
    // needed(count) is the margins plus the minimum widths of the first count panels plus the
    // spacing between them. With margins 4 and 4, panels 100 and 80 and spacing 6, needed(2) = 8 +
    // 100 + 6 + 80 = 194.
    const auto needed = [&](int count) {
        int w = m.left() + m.right();
        for (int i = 0; i < count; ++i)
            w += m_panels[i]->minimumSizeHint().width() + (i > 0 ? row->spacing() : 0);
        return w;
    };
    const int width = m_bar->width();
    int shown = int(m_panels.size());
    // Room for the arrow is taken only once all the panels fail to fit. For a width of 190 and an
    // arrow 20 wide, room is 170. needed(2) = 194 is too wide and needed(1) = 108 fits, so one
    // panel is shown.
    if (needed(shown) > width) {
        const int room = width - m_arrow->sizeHint().width();
        while (shown > 0 && needed(shown) > room)
            --shown;
    }
    for (int i = 0; i < m_panels.size(); ++i)
        m_panels[i]->setVisible(i < shown);
    const bool over = shown < m_panels.size();
    m_arrow->setVisible(over);
    const int stripWidth = over ? width - m_arrow->sizeHint().width() : width;
    // The width is clamped at 0 for a bar narrower than the arrow.
    m_strip->setGeometry(0, 0, std::max(stripWidth, 0), m_bar->height());
    if (over)
        m_arrow->setGeometry(stripWidth, 0, m_bar->width() - stripWidth, m_bar->height());
}
