/*
 * Bridges Qt accessibility to a QsciEditorControl. One object answers both the widget and the text
 * interface, turning each query into control calls in UTF-16 offsets. The control is held by
 * QPointer, so once it is gone each method gives an empty or default answer instead of touching
 * it. Only selection index 0 exists. Word, sentence and line pieces come from TextBoundaries
 * through a small adapter that reads the control a range at a time.
 */
#include "EditorAccessible.h"

#include "QsciEditorControl.h"
#include "TextBoundaries.h"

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
    // Handing back this object as the text interface is what lets a screen reader reach the text
    // methods below.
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
    // Any index but 0, or a missing control, leaves both offsets at 0.
    if (!m_control || selectionIndex != 0)
        return;
    const int anchor = m_control->anchorOffset(), caret = m_control->caretOffset();
    *startOffset = std::min(anchor, caret);
    *endOffset = std::max(anchor, caret);
}

int EditorAccessible::selectionCount() const
{
    // Counts one selection only when the widget reports a non-empty one, so a bare caret gives 0.
    return m_control && m_control->sci(AccSci::SCI_GETSELECTIONEMPTY) == 0 ? 1 : 0;
}

void EditorAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void EditorAccessible::removeSelection(int selectionIndex)
{
    // Collapses the selection by setting the caret where it already is.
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
    QString s = QAccessibleWidget::text(t);
    // Unnamed, the editor goes by its document's caption: the title of the
    // window it is shown in.
    if (t == QAccessible::Name && s.isEmpty()) {
        for (const QWidget *w = widget(); w && s.isEmpty(); w = w->parentWidget())
            s = w->windowTitle();
        // Drops Qt's window-modified placeholder from the title.
        s.remove(QLatin1String("[*]"));
    }
    return s;
}

QString EditorAccessible::text(int startOffset, int endOffset) const
{
    if (!m_control)
        return QString();
    const int length = m_control->textLength();
    // A negative or too large end means the end of the text. The start is then held within 0..end,
    // so a start past the end gives an empty string.
    if (endOffset < 0 || endOffset > length)
        endOffset = length;
    startOffset = std::clamp(startOffset, 0, endOffset);
    return m_control->textRange(startOffset, endOffset);
}

QString EditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                       int *endOffset) const
{
    return piece(offset, boundaryType, TextBoundaries::Side::At, startOffset, endOffset);
}

QString EditorAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                           int *endOffset) const
{
    return piece(offset, boundaryType, TextBoundaries::Side::Before, startOffset, endOffset);
}

QString EditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                          int *endOffset) const
{
    return piece(offset, boundaryType, TextBoundaries::Side::After, startOffset, endOffset);
}

QString EditorAccessible::piece(int offset, QAccessible::TextBoundaryType boundaryType, TextBoundaries::Side side,
                                int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    if (!m_control)
        return QString();
    // Read through the control's line index, a stretch at a time.
    class ControlText : public TextBoundaries::Source
    {
    public:
        // The length is read once, so one piece is worked out against a single length.
        explicit ControlText(const QsciEditorControl *c) : m_c(c), m_length(c->textLength()) {}
        int length() const override { return m_length; }
        QString text(int from, int to) const override { return m_c->textRange(from, to); }
        std::pair<int, int> lineAt(int offset) const override
        {
            const int line = m_c->lineFromOffset(offset);
            // A line runs to the next line's start, so it includes its line break; the last line
            // ends at the text length.
            return {m_c->lineStart(line), line < m_c->lineCount() ? m_c->lineStart(line + 1) : m_length};
        }
        int caret() const override { return m_c->caretOffset(); }

    private:
        const QsciEditorControl *m_c;
        int m_length;
    };
    return TextBoundaries::piece(ControlText(m_control), offset, boundaryType, side, startOffset, endOffset);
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
    // Scintilla positions are byte offsets, so the UTF-16 offset is converted before asking for
    // the point.
    const long position = m_control->toBytes(offset);
    const int x = int(m_control->sci(AccSci::SCI_POINTXFROMPOSITION, 0, position));
    const int y = int(m_control->sci(AccSci::SCI_POINTYFROMPOSITION, 0, position));
    const QFontMetrics metrics(m_control->Font());
    const QString c = text(offset, offset + 1);
    // The width is the character's advance in the control's font, or a space's width at the end of
    // the text. The height is one font line.
    QRect r(x, y, metrics.horizontalAdvance(c.isEmpty() ? QStringLiteral(" ") : c), metrics.height());
    // Scintilla gives viewport coordinates; accessibility wants screen coordinates.
    r.moveTo(viewport->mapToGlobal(r.topLeft()));
    return r;
}

int EditorAccessible::offsetAtPoint(const QPoint &point) const
{
    if (!m_control)
        return -1;
    const QPoint p = m_control->widget()->viewport()->mapFromGlobal(point);
    // The CLOSE query gives a negative position when the point is near no character, and that
    // becomes -1.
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
