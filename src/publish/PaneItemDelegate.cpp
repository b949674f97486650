/*
 * Sizes pane rows without shaping each name. The first row, and the first row after a font change,
 * is measured by QStyledItemDelegate; that measurement also fixes the row height, the room around
 * the text and a cached advance for every character below Summed. Each later row whose characters
 * are all below Summed gets its width by adding up those cached advances.
 */
#include "PaneItemDelegate.h"

#include <QFontMetricsF>
#include <QtMath>

QSize PaneItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!m_measured || option.font != m_font) {
        // One row measured the standard way gives the height and the room
        // around the text, for this font.
        const QSize sample = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetricsF metrics(option.font);
        for (int c = 0; c < Summed; ++c)
            m_advance[size_t(c)] = metrics.horizontalAdvance(QChar(char16_t(c)));
        m_font = option.font;
        m_height = sample.height();
        // The room around the text is the standard width minus the rounded-up text width. Example:
        // a first row 120 px wide whose text advances 95.3 px gives m_extra = 120 − 96 = 24, so a
        // later text summing to 40.2 px is 24 + 41 = 65 px wide.
        m_extra = sample.width() - qCeil(metrics.horizontalAdvance(text));
        m_measured = true;
        return sample;
    }
    qreal width = 0;
    for (const QChar c : text) {
        // One character outside the cached range sends the whole row to the standard measurement,
        // so that row's size is exact rather than summed.
        if (c.unicode() >= Summed)
            return QStyledItemDelegate::sizeHint(option, index);
        width += m_advance[c.unicode()];
    }
    return QSize(m_extra + qCeil(width), m_height);
}
