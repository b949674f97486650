/*
 * Finds a shown top-level window by object name, and waits, within QTest's default timeout, for a
 * window to become active.
 */
#include "ShownWindows.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

QWidget *shownWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

bool becomesActive(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}
