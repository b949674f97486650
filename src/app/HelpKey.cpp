/*
 * Opens help with F1 through an event filter installed on the application, which catches
 * unmodified F1 presses to any widget. HelpContextFor finds the topic: the highlighted menu item's
 * kHelpProperty first, then the widget's and its parents', up to its window. A menu without a
 * topic keeps the key for itself, and while another popup is open the key goes on. The filter is
 * parented to `owner`, and deleting an event-filter object removes it from the application.
 */
#include "HelpKey.h"

#include "HelpService.h"
#include "modUtilities.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace {

class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Modifiers must be exactly none, so Shift+F1 or Ctrl+F1 passes through.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        if (auto *menu = qobject_cast<QMenu *>(widget)) {
            // A menu of no topic (a text box's own) keeps the key.
            const int context = HelpContextFor(menu);
            if (context <= 0)
                return false;
            // The menu is closed before help opens, so no popup is left above the help window.
            menu->close();
            ShowHelp(context);
            return true;
        }
        if (QApplication::activePopupWidget())
            return false;
        ShowHelp(HelpContextFor(widget));
        return true;
    }
};

} // namespace

int HelpContextFor(const QWidget *widget)
{
    // In an open menu, the highlighted item's topic comes first.
    if (const auto *menu = qobject_cast<const QMenu *>(widget))
        if (const QAction *item = menu->activeAction(); item && item->property(kHelpProperty).toInt() > 0)
            return item->property(kHelpProperty).toInt();
    // The walk stops at the window, so a dialog does not take its parent window's topic.
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (const int context = w->property(kHelpProperty).toInt(); context > 0)
            return context;
    return 0;
}

void InstallHelpKey(QObject *owner)
{
    // Each call installs another filter; two filters would both handle one F1.
    qApp->installEventFilter(new HelpKeyFilter(owner));
}
