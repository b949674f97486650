/*
 * Presents a UrlItems list to Qt views, building each row's text only when it is asked for, from
 * the stored item and the part of it that is chosen.
 */
#include "UrlItemModel.h"

void UrlItemModel::setItems(const UrlItems &items, UrlView view)
{
    // The reset brackets the swap, so attached views drop their old rows before the new ones are
    // counted.
    beginResetModel();
    m_items = items;
    m_view = view;
    endResetModel();
}

QString UrlItemModel::row(int r) const
{
    const QString item = m_items.at(r);
    return m_view == UrlView::Both ? item : UrlViewPart(item, m_view).toString();
}

qsizetype UrlItemModel::rowLength(int r) const
{
    // For whole items the stored UTF-8 byte count serves without decoding, since it is never less
    // than the character count.
    return m_view == UrlView::Both ? m_items.byteLength(r) : row(r).size();
}

QStringList UrlItemModel::rows() const
{
    QStringList list;
    list.reserve(m_items.size());
    for (int r = 0; r < m_items.size(); ++r)
        list.append(row(r));
    return list;
}

int UrlItemModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_items.size()); }

QVariant UrlItemModel::data(const QModelIndex &index, int role) const
{
    // Rows out of range and roles other than display and edit give an empty QVariant.
    if (!index.isValid() || index.row() >= m_items.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return row(index.row());
}
