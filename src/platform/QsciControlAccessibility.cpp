#include "QsciEditorControl.h"

#include "QsciControlParts.h"

#include "EditorAccessible.h"

#include <QAccessible>

#include <algorithm>
#include <utility>

using namespace QsciParts;

QAccessibleInterface *QsciEditorControl::accessibleFor(const QString &className, QObject *object)
{
    if (className != QLatin1String("QsciScintilla"))
        return nullptr;
    auto *w = dynamic_cast<Widget *>(object);
    return w ? new EditorAccessible(w, w->control()) : nullptr;
}

void QsciEditorControl::announceEdit(int type, long position, long length)
{
    if (type & Sci::SC_MOD_BEFOREINSERT) {
        // The text is there once the insertion is done.
        m_pendingInsert = {position, length};
        return;
    }
    QAccessibleTextRemoveEvent event(m_sci, fromBytes(position), bytesText(position, position + length));
    tellReader(&event);
}

void QsciEditorControl::announceInsert()
{
    if (m_pendingInsert.second <= 0)
        return;
    const auto [position, length] = std::exchange(m_pendingInsert, {0, 0});
    QAccessibleTextInsertEvent event(m_sci, fromBytes(position), bytesText(position, position + length));
    tellReader(&event);
}

bool QsciEditorControl::readerListens() const
{
    return m_readerListener || QAccessible::isActive();
}

void QsciEditorControl::tellReader(QAccessibleEvent *event)
{
    if (m_readerListener)
        m_readerListener(event);
    else
        QAccessible::updateAccessibility(event);
}

void QsciEditorControl::announceCaret()
{
    const long caretByte = sci(Sci::SCI_GETCURRENTPOS), anchorByte = sci(Sci::SCI_GETANCHOR);
    const int caret = fromBytes(caretByte);
    const int anchor = anchorByte == caretByte ? caret : fromBytes(anchorByte);
    // A selection made, changed or dropped; caret moves without one are
    // told by the cursor event alone.
    const std::pair<int, int> selection{std::min(anchor, caret), std::max(anchor, caret)};
    const std::pair<int, int> was = std::exchange(m_announcedSelection, selection);
    if (selection != was && (selection.first != selection.second || was.first != was.second)) {
        QAccessibleTextSelectionEvent event(m_sci, selection.first, selection.second);
        tellReader(&event);
    }
    if (std::exchange(m_announcedCaret, caret) != caret) {
        QAccessibleTextCursorEvent event(m_sci, caret);
        tellReader(&event);
    }
}

void QsciEditorControl::announceUpdate(long from, const QString &before, long to)
{
    const QString after = bytesText(from, to);
    if (before == after)
        return;
    QAccessibleTextUpdateEvent event(m_sci, fromBytes(from), before, after);
    tellReader(&event);
}
