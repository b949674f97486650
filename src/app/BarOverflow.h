#pragma once
// The upper tool bar in a window narrower than all its panels: the panels that
// don't fit whole are taken off the bar, from the right, and an arrow at its
// right end opens a menu of their commands, as Qt's own tool bars do.

#include <QList>
#include <QObject>
#include <functional>

class QFrame;
class QMenu;
class QToolButton;
class QWidget;

class BarOverflow : public QObject {
public:
    // `strip` holds the `panels` in a row and lies on `bar`; `fill` puts the
    // commands of the panels given into the menu.
    BarOverflow(QWidget *bar, QWidget *strip, const QList<QFrame *> &panels,
                std::function<void(QMenu *, const QList<QFrame *> &)> fill);
    QToolButton *arrow() const { return m_arrow; }
    // The panels off the bar now.
    QList<QFrame *> offTheBar() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();

    QWidget *m_bar;
    QWidget *m_strip;
    QList<QFrame *> m_panels;
    QToolButton *m_arrow;
};
