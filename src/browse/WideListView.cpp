#include "WideListView.h"

#include "WideRowDelegate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

// Whether the bar will be shown once the view lays out its scroll bars.
bool barDue(const QScrollBar *bar, Qt::ScrollBarPolicy policy)
{
    return policy == Qt::ScrollBarAlwaysOn || (policy == Qt::ScrollBarAsNeeded && bar->maximum() > bar->minimum());
}

} // namespace

WideListView::WideListView(QWidget *parent) : QTableView(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    // Tab leaves the list, as it leaves any list.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    fitRowHeight();
}

void WideListView::setModel(QAbstractItemModel *model)
{
    QAbstractItemDelegate *old = itemDelegate();
    // Made first, so it forgets the widest row before the view lays out new rows.
    auto *delegate = model ? new WideRowDelegate(model, this) : nullptr;
    QTableView::setModel(model);
    if (!delegate)
        return;
    setItemDelegate(delegate);
    if (old && old->parent() == this)
        delete old;
}

void WideListView::reset()
{
    QTableView::reset();
    // Laid out at once: the first paint of the new rows is the only one.
    if (isVisible())
        doItemsLayout();
}


QModelIndex WideListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Home and End go to the first and the last row.
    if (action == MoveHome || action == MoveEnd)
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}

void WideListView::updateGeometries()
{
    fitColumn();
    QTableView::updateGeometries();
    // The scroll bars come or go now, not after the rows were painted without them.
    if (!m_placingBars
        && (barDue(verticalScrollBar(), verticalScrollBarPolicy()) != verticalScrollBar()->isVisibleTo(this)
            || barDue(horizontalScrollBar(), horizontalScrollBarPolicy()) != horizontalScrollBar()->isVisibleTo(this))) {
        m_placingBars = true;
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &request);
        m_placingBars = false;
    }
}

void WideListView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitRowHeight();
}

void WideListView::fitRowHeight()
{
    // The height of a row of one line of text, as a list gives it.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Xg");
    const int height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
    if (height > 0 && height != verticalHeader()->defaultSectionSize())
        verticalHeader()->setDefaultSectionSize(height);
}

void WideListView::fitColumn()
{
    const QAbstractItemModel *m = model();
    // A hidden view is laid out (and fitted) as it is shown.
    if (!m || m->columnCount() < 1 || !isVisible())
        return;
    // At least as wide as the view, so a selected row is marked across it:
    // as wide as it will be once the vertical scroll bar has come or gone with
    // these rows, so the column is fitted once.
    int width = viewport()->width();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded) {
        const bool shown = verticalScrollBar()->isVisibleTo(this);
        const bool needed = verticalHeader()->length() > viewport()->height();
        if (needed != shown)
            width += (shown ? 1 : -1) * verticalScrollBar()->sizeHint().width();
    }
    if (m->rowCount() > 0 && itemDelegate()) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        width = qMax(width, itemDelegate()->sizeHint(option, m->index(0, 0)).width());
    }
    if (columnWidth(0) == width)
        return;
    // Resized here, in the geometry update that follows; the table's own
    // handling would lay out and paint the rows once more afterwards.
    const QSignalBlocker quiet(horizontalHeader());
    horizontalHeader()->resizeSection(0, width);
    viewport()->update();
}
