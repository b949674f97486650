/*
 * Tells screen readers about the editor's text edits, caret and selection, turning the widget's
 * byte positions into character offsets. Deletions are told before they happen and insertions
 * after, through announceEdit and announceInsert. While m_withoutIndex holds a value, edits are
 * merged into one span with the text it replaced and told together by tellHeldEdit. Every event
 * goes through tellReader to a set listener or to Qt's accessibility.
 */
#include "QsciEditorControl.h"

#include "QsciControlParts.h"

#include "EditorAccessible.h"

#include <QAccessible>

#include <algorithm>
#include <utility>

using namespace QsciParts;

QAccessibleInterface *QsciEditorControl::accessibleFor(const QString &className, QObject *object)
{
    // Other classes get null, leaving them to Qt's other accessibility factories.
    if (className != QLatin1String("QsciScintilla"))
        return nullptr;
    auto *w = dynamic_cast<Widget *>(object);
    return w ? new EditorAccessible(w, w->control()) : nullptr;
}

void QsciEditorControl::announceEdit(int type, long position, long length)
{
    // Byte positions cannot be turned into characters yet, so the edit is only recorded.
    if (m_withoutIndex) {
        holdEdit(type, position, length);
        return;
    }
    // Only the place is kept; announceInsert reads the text once it is there.
    if (type & Sci::SC_MOD_BEFOREINSERT) {
        // The text is there once the insertion is done.
        m_pendingInsert = {position, length};
        return;
    }
    // The removed text is read here, so this must run before the deletion is done.
    QAccessibleTextRemoveEvent event(m_sci, fromBytes(position), bytesText(position, position + length));
    tellReader(&event);
}

void QsciEditorControl::announceInsert()
{
    if (m_pendingInsert.second <= 0)
        return;
    // Clearing the pending insertion makes a second call tell nothing.
    const auto [position, length] = std::exchange(m_pendingInsert, {0, 0});
    QAccessibleTextInsertEvent event(m_sci, fromBytes(position), bytesText(position, position + length));
    tellReader(&event);
}

void QsciEditorControl::holdEdit(int type, long position, long length)
{
    HeldEdit &held = *m_withoutIndex;
    StepSpan &span = held.span;
    // Deleting 3 bytes at 10 gives removed 3 and growth 0; inserting 5 gives removed 0 and growth
    // 5.
    const long removed = type & Sci::SC_MOD_BEFOREDELETE ? length : 0;
    // Text the edit reaches beyond the change so far is still as it was.
    if (span.from < 0) {
        // The first held edit: the text it deletes, as it was.
        held.before = rawBytes(position, position + removed);
    } else {
        if (position < span.from)
            held.before.prepend(rawBytes(position, span.from));
        if (position + removed > span.endAfter)
            held.before.append(rawBytes(span.endAfter, position + removed));
    }
    span.widen(position, removed, length - removed);
}

void QsciEditorControl::tellHeldEdit()
{
    // Holding ends here; nothing held, or no edit held, tells nothing.
    const std::optional<HeldEdit> held = std::exchange(m_withoutIndex, std::nullopt);
    if (!held || held->span.from < 0)
        return;
    // The text before the change is as it was: its start is where it was.
    const int at = fromBytes(held->span.from);
    // One remove event with the old text, then one insert with the new text at the same offset; a
    // pure insertion tells only the insert.
    if (!held->before.isEmpty()) {
        QAccessibleTextRemoveEvent event(m_sci, at, TextCodec::decodeAs(held->before, TextEncoding::Utf8));
        tellReader(&event);
    }
    if (held->span.endAfter > held->span.from) {
        QAccessibleTextInsertEvent event(m_sci, at, bytesText(held->span.from, held->span.endAfter));
        tellReader(&event);
    }
}

bool QsciEditorControl::readerListens() const
{
    return m_readerListener || QAccessible::isActive();
}

void QsciEditorControl::tellReader(QAccessibleEvent *event)
{
    // A set listener takes the event in place of Qt's accessibility.
    if (m_readerListener)
        m_readerListener(event);
    else
        QAccessible::updateAccessibility(event);
}

void QsciEditorControl::announceCaret()
{
    if (m_withoutIndex)
        return; // told at the next update, once the index is whole
    const long caretByte = sci(Sci::SCI_GETCURRENTPOS), anchorByte = sci(Sci::SCI_GETANCHOR);
    const int caret = fromBytes(caretByte);
    // When nothing is selected the anchor's offset is the caret's, with no second conversion.
    const int anchor = anchorByte == caretByte ? caret : fromBytes(anchorByte);
    // A selection made, changed or dropped; caret moves without one are
    // told by the cursor event alone.
    const std::pair<int, int> selection{std::min(anchor, caret), std::max(anchor, caret)};
    const std::pair<int, int> was = std::exchange(m_announcedSelection, selection);
    // Caret moving 4 to 5 with no selection: no event; selection 2-6 dropped to caret 6: told as
    // 6-6.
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
    // A range whose text comes out unchanged tells nothing.
    if (before == after)
        return;
    QAccessibleTextUpdateEvent event(m_sci, fromBytes(from), before, after);
    tellReader(&event);
}
