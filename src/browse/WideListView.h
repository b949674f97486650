#pragma once
// The view of a URL list. A list view places every row in turn when its rows
// change, which takes longer than loading a list of 100 000 links; this view
// counts its rows instead of placing them (rows of one height, in one column).
// The column is as wide as the widest row (WideRowDelegate), so the sideways
// scroll bar reaches the end of every row, and the keys move as in a list.

#include <QTableView>

class WideListView : public QTableView {
    Q_OBJECT
public:
    explicit WideListView(QWidget *parent = nullptr);
    // Also gives the view the delegate that measures the widest row.
    void setModel(QAbstractItemModel *model) override;
    void reset() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;
    void changeEvent(QEvent *event) override;

private:
    void fitRowHeight();
    void fitColumn();

    bool m_placingBars = false;
};
