#include "EditorAccessible.h"

#include "QsciEditorControl.h"

#include <QFontMetrics>

#include <algorithm>

namespace {
using AccSci = QsciScintillaBase;
}

EditorAccessible::EditorAccessible(QWidget *widget, QsciEditorControl *control)
    : QAccessibleWidget(widget, QAccessible::EditableText), m_control(control)
{
}

void *EditorAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State EditorAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

void EditorAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (!m_control || selectionIndex != 0)
        return;
    const int anchor = m_control->anchorOffset(), caret = m_control->caretOffset();
    *startOffset = std::min(anchor, caret);
    *endOffset = std::max(anchor, caret);
}

int EditorAccessible::selectionCount() const
{
    return m_control && m_control->sci(AccSci::SCI_GETSELECTIONEMPTY) == 0 ? 1 : 0;
}

void EditorAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void EditorAccessible::removeSelection(int selectionIndex)
{
    if (m_control && selectionIndex == 0)
        m_control->setCaretOffset(m_control->caretOffset());
}

void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (!m_control || selectionIndex != 0)
        return;
    m_control->setSelStartOffset(startOffset);
    m_control->setSelEndOffset(endOffset);
}

int EditorAccessible::cursorPosition() const
{
    return m_control ? m_control->caretOffset() : 0;
}

void EditorAccessible::setCursorPosition(int position)
{
    if (m_control)
        m_control->setCaretOffset(position);
}

QString EditorAccessible::text(QAccessible::Text t) const
{
    // The value is the text itself; a screen reader reads it by ranges.
    if (t == QAccessible::Value)
        return QString();
    return QAccessibleWidget::text(t);
}

QString EditorAccessible::text(int startOffset, int endOffset) const
{
    if (!m_control)
        return QString();
    const int length = m_control->textLength();
    if (endOffset < 0 || endOffset > length)
        endOffset = length;
    startOffset = std::clamp(startOffset, 0, endOffset);
    return m_control->textRange(startOffset, endOffset);
}

QString EditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                       int *endOffset) const
{
    *startOffset = *endOffset = -1;
    if (!m_control)
        return QString();
    const int length = m_control->textLength();
    if (offset == -1)
        offset = length;
    if (offset < 0 || offset > length)
        return QString();
    // Characters and lines come from the line index; the other boundaries
    // look at the whole text, as Qt's own text interfaces do.
    if (boundaryType == QAccessible::LineBoundary) {
        const int line = m_control->lineFromOffset(offset);
        *startOffset = m_control->lineStart(line);
        *endOffset = line < m_control->lineCount() ? m_control->lineStart(line + 1) : length;
        return m_control->textRange(*startOffset, *endOffset);
    }
    if (boundaryType == QAccessible::CharBoundary) {
        if (offset >= length)
            return QString();
        // Two units, so that a surrogate pair comes whole.
        QString c = m_control->textRange(offset, std::min(offset + 2, length));
        if (c.size() > 1 && !c.at(0).isHighSurrogate())
            c.truncate(1);
        *startOffset = offset;
        *endOffset = offset + int(c.size());
        return c;
    }
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int EditorAccessible::characterCount() const
{
    return m_control ? m_control->textLength() : 0;
}

QRect EditorAccessible::characterRect(int offset) const
{
    if (!m_control)
        return QRect();
    QWidget *viewport = m_control->widget()->viewport();
    const long position = m_control->toBytes(offset);
    const int x = int(m_control->sci(AccSci::SCI_POINTXFROMPOSITION, 0, position));
    const int y = int(m_control->sci(AccSci::SCI_POINTYFROMPOSITION, 0, position));
    const QFontMetrics metrics(m_control->Font());
    const QString c = text(offset, offset + 1);
    QRect r(x, y, metrics.horizontalAdvance(c.isEmpty() ? QStringLiteral(" ") : c), metrics.height());
    r.moveTo(viewport->mapToGlobal(r.topLeft()));
    return r;
}

int EditorAccessible::offsetAtPoint(const QPoint &point) const
{
    if (!m_control)
        return -1;
    const QPoint p = m_control->widget()->viewport()->mapFromGlobal(point);
    const long position = m_control->sci(AccSci::SCI_POSITIONFROMPOINTCLOSE, p.x(), p.y());
    return position < 0 ? -1 : m_control->fromBytes(position);
}

void EditorAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    if (m_control)
        m_control->sci(AccSci::SCI_SCROLLRANGE, m_control->toBytes(endIndex), m_control->toBytes(startIndex));
}

QString EditorAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}
