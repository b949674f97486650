/*
 * Gives every row's size hint the width of the widest row, so a view with uniform rows still has
 * room for its longest text. The widest width is cached in m_width and set back to -1 whenever the
 * model resets, gains or loses rows, changes data or changes layout. The next sizeHint call then
 * measures again. Measuring ranks rows by character count and measures only the longest kMeasured
 * of them with the font metrics. Lengths come from UrlItemModel::rowLength, a QStringListModel's
 * string list, or each row's display text, whichever the model offers first.
 */
#include "WideRowDelegate.h"

#include "UrlItemModel.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QStringListModel>

#include <algorithm>
#include <vector>

namespace {
// Characters differ in width: the longest texts by count are measured, not all.
constexpr int kMeasured = 32;
} // namespace

WideRowDelegate::WideRowDelegate(QAbstractItemModel *model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model)
{
    // Each of these signals can change some row's text. Dropping the cache makes the next sizeHint
    // call measure the model again.
    const auto forget = [this] { m_width = -1; };
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    connect(model, &QAbstractItemModel::rowsInserted, this, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model, &QAbstractItemModel::dataChanged, this, forget);
    connect(model, &QAbstractItemModel::layoutChanged, this, forget);
}

QSize WideRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The measurement happens lazily, once for all rows after each change, not once per row.
    if (m_width < 0)
        m_width = widest(option);
    // The item's own margins come on top of its text.
    const int margins = size.width() - option.fontMetrics.horizontalAdvance(index.data().toString());
    size.setWidth(qMax(size.width(), m_width + qMax(0, margins)));
    return size;
}

int WideRowDelegate::widest(const QStyleOptionViewItem &option) const
{
    const int rows = m_model->rowCount();
    // A list is read as it is: no model index and copy per row.
    const auto *strings = qobject_cast<const QStringListModel *>(m_model);
    // The string list is read once before the loop, so each row's length comes from it rather than
    // from a model index and its data.
    const QStringList list = strings ? strings->stringList() : QStringList();
    const auto *items = qobject_cast<const UrlItemModel *>(m_model);
    std::vector<std::pair<qsizetype, int>> longest; // (length, row), kept to kMeasured
    longest.reserve(kMeasured + 1);
    for (int r = 0; r < rows; ++r) {
        // The r < list.size() test lets a row beyond the string list fall back to the model's own
        // data.
        const qsizetype length = items                          ? items->rowLength(r)
                                 : strings && r < list.size() ? list.at(r).size()
                                                              : m_model->index(r, 0).data().toString().size();
        // With std::greater the heap keeps the shortest kept length at the front. Once 32 rows are
        // kept, a row no longer than that shortest one is skipped, so ties with it are not kept.
        if (longest.size() == kMeasured && length <= longest.front().first)
            continue;
        longest.emplace_back(length, r);
        std::push_heap(longest.begin(), longest.end(), std::greater<>());
        // Pushing first and then popping the shortest keeps at most kMeasured entries and always
        // drops the shortest.
        if (longest.size() > kMeasured) {
            std::pop_heap(longest.begin(), longest.end(), std::greater<>());
            longest.pop_back();
        }
    }
    // Only the kept rows, at most 32, are measured in pixels. An empty model yields a width of 0.
    int width = 0;
    for (const auto &[length, row] : longest)
        width = qMax(width, option.fontMetrics.horizontalAdvance(m_model->index(row, 0).data().toString()));
    return width;
}
