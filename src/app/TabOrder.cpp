#include "TabOrder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLayout>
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

// Whether `w` holds a shown control Tab stops at.
bool holdsStop(const QWidget *w)
{
    for (const QWidget *child : w->findChildren<QWidget *>())
        if (!child->isWindow() && tabStop(child) && child->isVisibleTo(w))
            return true;
    return false;
}

// Whether `w` is read in the order: a shown control Tab stops at, or a shown
// part (frame, panel) holding one.
bool readUnit(const QWidget *w)
{
    return w && !w->isWindow() && !w->isHidden() && (tabStop(w) || holdsStop(w));
}

// A unit where it stands: a control or frame by its place in the window, or
// a cell of a grid by its rows and columns.
struct Placed {
    QWidget *widget = nullptr;
    QLayoutItem *cell = nullptr;
    QRect place;
};

using Units = std::vector<Placed>;

// Splits `units` at every empty band that runs across all of them: into
// columns (left to right) or rows (top to bottom). One group when none does.
std::vector<Units> splitAtBands(Units units, bool columns)
{
    const auto start = [columns](const QRect &r) { return columns ? r.left() : r.top(); };
    const auto end = [columns](const QRect &r) { return columns ? r.left() + r.width() : r.top() + r.height(); };
    std::stable_sort(units.begin(), units.end(),
                     [&](const Placed &a, const Placed &b) { return start(a.place) < start(b.place); });
    std::vector<Units> groups;
    int reach = 0;
    for (const Placed &u : units) {
        if (groups.empty() || start(u.place) >= reach) {
            groups.emplace_back();
            reach = end(u.place);
        } else {
            reach = std::max(reach, end(u.place));
        }
        groups.back().push_back(u);
    }
    return groups;
}

std::vector<QWidget *> itemOrder(QLayoutItem *item);

// A button that does something (not one that is ticked or chosen).
bool commandButton(const QWidget *w)
{
    const auto *button = qobject_cast<const QAbstractButton *>(w);
    return button && !button->isCheckable();
}

// Whether a column of units is a column of buttons: two or more of them, one
// under another, and nothing else.
bool buttonColumn(const Units &column)
{
    std::size_t buttons = 0;
    for (const Placed &u : column) {
        const std::vector<QWidget *> inside = u.widget ? std::vector<QWidget *>{u.widget} : itemOrder(u.cell);
        for (const QWidget *w : inside) {
            if (!commandButton(w))
                return false;
            ++buttons;
        }
    }
    return buttons >= 2;
}

// The order a person reads units laid out side by side and one under another.
// A column of buttons at the right of the rest is read after what stands to
// its left (the boxes it acts on first); otherwise rows from the top, or
// columns from the left where no row runs across them all (a list or frame
// as tall as several rows beside them); each part is read the same way.
void inReadingOrder(Units &units)
{
    if (units.size() < 2)
        return;
    std::vector<Units> groups = splitAtBands(units, true);
    if (groups.size() < 2 || !buttonColumn(groups.back())) {
        if (std::vector<Units> rows = splitAtBands(units, false); rows.size() > 1)
            groups = std::move(rows);
    }
    if (groups.size() < 2) {
        // Overlapping everywhere: by their tops, then from the left.
        std::stable_sort(units.begin(), units.end(), [](const Placed &a, const Placed &b) {
            return a.place.top() != b.place.top() ? a.place.top() < b.place.top() : a.place.left() < b.place.left();
        });
        return;
    }
    units.clear();
    for (Units &group : groups) {
        inReadingOrder(group);
        units.insert(units.end(), group.begin(), group.end());
    }
}

void layoutOrder(QLayout *layout, std::vector<QWidget *> &units);

// The units an item of a layout holds, in their order.
std::vector<QWidget *> itemOrder(QLayoutItem *item)
{
    std::vector<QWidget *> units;
    if (QWidget *w = item->widget(); readUnit(w))
        units.push_back(w);
    else if (QLayout *inner = item->layout())
        layoutOrder(inner, units);
    return units;
}

// The units a layout arranges, in the order the window's maker set them: a
// row or column of them from its start, a form row by row, a grid by the
// reading order of its cells.
void layoutOrder(QLayout *layout, std::vector<QWidget *> &units)
{
    std::vector<QLayoutItem *> items;
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        Units cells;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rows = 1, columns = 1;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            cells.push_back({nullptr, grid->itemAt(i), QRect(column, row, std::max(1, columns), std::max(1, rows))});
        }
        // Cells that hold nothing to read (captions, gaps) take no part in the cuts.
        std::erase_if(cells, [](const Placed &c) { return itemOrder(c.cell).empty(); });
        inReadingOrder(cells);
        for (const Placed &c : cells)
            items.push_back(c.cell);
    } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        std::vector<std::pair<std::pair<int, int>, QLayoutItem *>> rows;
        for (int i = 0; i < form->count(); ++i) {
            int row = 0;
            QFormLayout::ItemRole role = QFormLayout::LabelRole;
            form->getItemPosition(i, &row, &role);
            rows.push_back({{row, int(role)}, form->itemAt(i)});
        }
        std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &r : rows)
            items.push_back(r.second);
    } else {
        for (int i = 0; i < layout->count(); ++i)
            items.push_back(layout->itemAt(i));
        const auto *box = qobject_cast<QBoxLayout *>(layout);
        if (box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop))
            std::reverse(items.begin(), items.end());
    }
    for (QLayoutItem *item : items)
        for (QWidget *w : itemOrder(item))
            units.push_back(w);
}

// The stops inside `container` in their order: its own shown controls and
// frames as its layout sets them (those it places by hand by where they
// stand), each frame's controls together at the frame's place.
void collectStops(QWidget *container, std::vector<QWidget *> &stops)
{
    std::vector<QWidget *> ordered;
    if (container->layout())
        layoutOrder(container->layout(), ordered);
    Units placed;
    for (QObject *o : container->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (readUnit(w) && std::find(ordered.begin(), ordered.end(), w) == ordered.end())
            placed.push_back({w, nullptr, w->geometry()});
    }
    inReadingOrder(placed);
    for (const Placed &u : placed)
        ordered.push_back(u.widget);
    for (QWidget *w : ordered) {
        if (tabStop(w))
            stops.push_back(w);
        collectStops(w, stops);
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
