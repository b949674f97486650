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
    // At least the length of a row's text, without making a string when the
    // rows are whole items.
    qsizetype rowLength(int row) const;
    // Every row's text.
    QStringList rows() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString row(int row) const;

    UrlItems m_items;
    UrlView m_view = UrlView::Both;
};
