#pragma once
// A tool-bar button that acts only on a real mouse press made on it.
//
// A click that comes without a mouse press (the keyboard, or code calling
// click()) does nothing. `Click` buttons act when the left-button press that
// started on the button is released over it; `Release` buttons act on the
// release of the press that started on them, left or right, wherever the
// mouse is then.

#include <QToolButton>

#include "MainCommands.h"

class GatedButton : public QToolButton {
    Q_OBJECT
public:
    explicit GatedButton(ButtonGate gate, QWidget *parent = nullptr);

    ButtonGate gate() const { return m_gate; }
    // A press on this button is waiting for its release.
    bool toolButtonDown() const { return m_pressed != Qt::NoButton; }

signals:
    // The button acted; `button` is the mouse button that was pressed (left or right).
    void gatedAction(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ButtonGate m_gate;
    Qt::MouseButton m_pressed = Qt::NoButton;
};
