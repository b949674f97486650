/*
 * Installs itself as an event filter on the line edit it is parented to and records the
 * selection's start and length, or the caret, at each focus-out. insert() restores that range when
 * the box is unfocused and shows no selection, then replaces it.
 */
#include "SelectionKeeper.h"

#include <QEvent>
#include <QLineEdit>

SelectionKeeper::SelectionKeeper(QLineEdit *box) : QObject(box), m_box(box) { box->installEventFilter(this); }

void SelectionKeeper::insert(const QString &text)
{
    if (!m_box->hasFocus() && !m_box->hasSelectedText()) {
        if (m_length > 0)
            m_box->setSelection(m_start, m_length);
        else
            m_box->setCursorPosition(m_start);
    }
    m_box->insert(text);
    // After each insert the remembered range collapses to the caret after the new text, so
    // successive inserts follow one another in order.
    m_length = 0;
    m_start = m_box->cursorPosition();
}

bool SelectionKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::FocusOut) {
        m_start = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
        m_length = m_box->hasSelectedText() ? int(m_box->selectedText().size()) : 0;
    }
    return false;
}
