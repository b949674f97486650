#include "QsciEditorControl.h"

#include "QsciControlParts.h"

#include "EditorAccessible.h"

#include <QAccessible>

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
    QByteArray bytes(length + 1, Qt::Uninitialized);
    m_sci->SendScintilla(Sci::SCI_GETTEXTRANGE, position, position + length, bytes.data());
    QAccessibleTextRemoveEvent event(m_sci, fromBytes(position), QString::fromUtf8(bytes.constData(), length));
    QAccessible::updateAccessibility(&event);
}

void QsciEditorControl::announceInsert()
{
    if (m_pendingInsert.second <= 0)
        return;
    const auto [position, length] = std::exchange(m_pendingInsert, {0, 0});
    QByteArray bytes(length + 1, Qt::Uninitialized);
    m_sci->SendScintilla(Sci::SCI_GETTEXTRANGE, position, position + length, bytes.data());
    QAccessibleTextInsertEvent event(m_sci, fromBytes(position), QString::fromUtf8(bytes.constData(), length));
    QAccessible::updateAccessibility(&event);
}

void QsciEditorControl::announceCaret()
{
    const int caret = caretOffset();
    if (std::exchange(m_announcedCaret, caret) != caret) {
        QAccessibleTextCursorEvent event(m_sci, caret);
        QAccessible::updateAccessibility(&event);
    }
}
