#pragma once
// The rows of a URL list as a view shows them: the URL part, the comment part
// or the whole of each item, made only for the rows that are asked for.

#include "UrlListLogic.h"

#include <QAbstractListModel>

class UrlItemModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setItems(const UrlItems &items, UrlView view);
    const UrlItems &items() const { return m_items; }
    // The length of a row's text, without making the text.
    qsizetype rowLength(int row) const;
    // Every row's text.
    QStringList rows() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QStringView row(int row) const { return UrlViewPart(m_items.at(row), m_view); }

    UrlItems m_items;
    UrlView m_view = UrlView::Both;
};
