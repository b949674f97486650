#pragma once
// The rows of the Site Aidlet's panes. A row's size is found without laying
// its text out where its characters allow: a folder of 50 000 entries would
// otherwise shape every name before the list can be shown. Painting is the
// standard one.

#include <QFont>
#include <QStyledItemDelegate>

#include <array>

class PaneItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // Characters below U+0300 (Latin scripts, no combining marks) are summed
    // from their advances; any other name is measured as a whole.
    static constexpr int Summed = 0x300;
    mutable QFont m_font;
    mutable bool m_measured = false;
    mutable int m_height = 0;
    mutable int m_extra = 0; // what a row adds around its text (icon, margins)
    mutable std::array<qreal, Summed> m_advance{};
};
