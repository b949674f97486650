#pragma once
// Rows of one height keep lists of many thousand links quick, but then the
// list takes one row's width for all and cuts the longer ones. This delegate
// gives every row the width of the widest row (WideListView fits its column to
// it), so the sideways scroll bar reaches the end of every row.

#include <QStyledItemDelegate>

class QAbstractItemModel;

class WideRowDelegate : public QStyledItemDelegate {
public:
    WideRowDelegate(QAbstractItemModel *model, QObject *parent);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int widest(const QStyleOptionViewItem &option) const;

    QAbstractItemModel *m_model;
    mutable int m_width = -1; // -1: to be measured again
};
