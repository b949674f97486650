/*
 * Lets a tool-bar button act only on a real mouse press. m_pressed records which mouse button
 * started the pending press: left presses are taken, and right ones only for Release gates, while
 * a second press during a pending one is ignored. The matching release restores the look and, if
 * the button is enabled, emits gatedAction: always for Release, and for Click only when released
 * inside.
 */
#include "GatedButton.h"

#include <QMouseEvent>

GatedButton::GatedButton(ButtonGate gate, QWidget *parent) : QToolButton(parent), m_gate(gate) {}

void GatedButton::mousePressEvent(QMouseEvent *event)
{
    const Qt::MouseButton b = event->button();
    const bool wanted = b == Qt::LeftButton || (m_gate == ButtonGate::Release && b == Qt::RightButton);
    // A press with another button during a pending press goes on to the parent, so one press and
    // release pair is tracked at a time.
    if (!wanted || m_pressed != Qt::NoButton) {
        event->ignore();
        return;
    }
    m_pressed = b;
    if (b == Qt::LeftButton) {
        QToolButton::mousePressEvent(event); // the pressed look
    } else {
        // The right button gets its down look set by hand, without going through QToolButton's
        // press handling.
        setDown(true);
        event->accept();
    }
}

void GatedButton::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton b = event->button();
    if (b != m_pressed) {
        event->ignore();
        return;
    }
    // Cleared first, so a handler of gatedAction sees no pending press.
    m_pressed = Qt::NoButton;
    const bool inside = rect().contains(event->position().toPoint());
    if (b == Qt::LeftButton)
        QToolButton::mouseReleaseEvent(event); // emits clicked(), which nothing here listens to
    else
        setDown(false);
    event->accept();
    // A disabled button still ends its press and accepts the release, but emits nothing.
    if (!isEnabled())
        return;
    if (m_gate == ButtonGate::Release || (m_gate == ButtonGate::Click && inside))
        emit gatedAction(b);
}
