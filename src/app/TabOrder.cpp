#include "TabOrder.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// A control Tab stops at. A part that hands its focus to another (the text
// line of a number or drop-down box) goes with that one.
bool tabStop(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

bool holdsStop(const QWidget *w)
{
    for (const QWidget *child : w->findChildren<QWidget *>())
        if (!child->isWindow() && tabStop(child))
            return true;
    return false;
}

struct Placed {
    QWidget *widget;
    QRect place;
};

// Whether a place comes before another: in one row (tops closer than half
// the smaller height, side by side whatever the heights) the left one, else
// the upper one.
bool comesBefore(const QRect &a, const QRect &b)
{
    if (std::abs(a.top() - b.top()) < std::max(1, std::min(a.height(), b.height()) / 2))
        return a.left() < b.left() || (a.left() == b.left() && a.top() < b.top());
    return a.top() < b.top();
}

// Puts the places in that order, taking each time the one that comes before
// the others left (a frame as tall as two rows beside them is one row with
// the first of them).
void inPlaceOrder(std::vector<Placed> &units)
{
    for (auto next = units.begin(); next != units.end(); ++next) {
        auto first = next;
        for (auto it = next + 1; it != units.end(); ++it)
            if (comesBefore(it->place, first->place))
                first = it;
        std::rotate(next, first, first + 1);
    }
}

// The stops inside `container` in their order: its own controls and frames
// by their places, each frame's controls together at the frame's place.
void collectStops(QWidget *container, std::vector<QWidget *> &stops)
{
    std::vector<Placed> units;
    for (QObject *o : container->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isWindow() && (tabStop(w) || holdsStop(w)))
            units.push_back({w, w->geometry()});
    }
    inPlaceOrder(units);
    for (const Placed &u : units) {
        if (tabStop(u.widget))
            stops.push_back(u.widget);
        collectStops(u.widget, stops);
    }
}

// The windows whose order is ours to keep: not the main window with its
// documents, menus or tips, nor the standard windows, which keep their own.
bool tabsFollowPlaces(const QWidget *window)
{
    if (!window || !window->isWindow() || qobject_cast<const QMainWindow *>(window))
        return false;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || type == Qt::SplashScreen)
        return false;
    return !qobject_cast<const QFileDialog *>(window) && !qobject_cast<const QMessageBox *>(window)
        && !qobject_cast<const QColorDialog *>(window) && !qobject_cast<const QFontDialog *>(window)
        && !qobject_cast<const QInputDialog *>(window) && !qobject_cast<const QProgressDialog *>(window)
        && !window->inherits("QAbstractPrintDialog") && !window->inherits("QPageSetupDialog");
}

// A text box of a dialog takes no tab character: Tab goes on to the next control.
void letTabThrough(QWidget *window)
{
    for (QPlainTextEdit *box : window->findChildren<QPlainTextEdit *>())
        box->setTabChangesFocus(true);
    for (QTextEdit *box : window->findChildren<QTextEdit *>())
        box->setTabChangesFocus(true);
}

// A control with the keyboard that shows nothing for it by itself: an empty
// list (no current line to mark) or a text box that has no caret.
bool unmarked(const QAbstractScrollArea *area)
{
    if (const auto *view = qobject_cast<const QAbstractItemView *>(area))
        return !view->model() || view->model()->rowCount(view->rootIndex()) == 0;
    if (const auto *box = qobject_cast<const QPlainTextEdit *>(area))
        return !(box->textInteractionFlags() & Qt::TextSelectableByKeyboard) && !(box->textInteractionFlags() & Qt::TextEditable);
    if (const auto *box = qobject_cast<const QTextEdit *>(area))
        return !(box->textInteractionFlags() & Qt::TextSelectableByKeyboard) && !(box->textInteractionFlags() & Qt::TextEditable);
    return false;
}

class TabOrderRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            // Shown: every part has its place now. A window that did not choose where
            // the keyboard starts opens on the first of them.
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->isWindow() && tabsFollowPlaces(w)) {
                letTabThrough(w);
                OrderTabsByPlace(w);
            }
            break;
        case QEvent::KeyPress: {
            // Parts shown or moved since: the order is taken again as the key leaves.
            const auto *key = static_cast<QKeyEvent *>(event);
            if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
                || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                break;
            if (auto *w = qobject_cast<QWidget *>(watched); w && tabsFollowPlaces(w->window()))
                OrderTabsByPlace(w->window());
            break;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (auto *area = qobject_cast<QAbstractScrollArea *>(watched); area && unmarked(area))
                area->viewport()->update();
            break;
        case QEvent::Paint:
            return paintFocusMark(watched, event);
        default:
            break;
        }
        return false;
    }

private:
    // Such a control is marked as a whole, over what it paints itself.
    bool paintFocusMark(QObject *watched, QEvent *event)
    {
        auto *viewport = qobject_cast<QWidget *>(watched);
        auto *view = viewport ? qobject_cast<QAbstractScrollArea *>(viewport->parentWidget()) : nullptr;
        if (m_painting || !view || view->viewport() != viewport || !view->hasFocus() || !unmarked(view))
            return false;
        m_painting = true;
        QCoreApplication::sendEvent(viewport, event);
        m_painting = false;
        QPainter painter(viewport);
        QStyleOptionFocusRect option;
        option.initFrom(viewport);
        option.rect = viewport->rect().adjusted(1, 1, -1, -1);
        option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        option.backgroundColor = viewport->palette().color(viewport->backgroundRole());
        view->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, view);
        return true;
    }

    bool m_painting = false;
};

} // namespace

void OrderTabsByPlace(QWidget *window)
{
    if (!window)
        return;
    std::vector<QWidget *> stops;
    collectStops(window, stops);
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void InstallTabOrder(QObject *owner)
{
    qApp->installEventFilter(new TabOrderRule(owner));
}
