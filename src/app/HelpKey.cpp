#include "HelpKey.h"

#include "HelpService.h"
#include "modUtilities.h"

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
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        // An open menu answers with its items' topics itself.
        if (!widget || QApplication::activePopupWidget() || qobject_cast<QMenu *>(widget->window()))
            return false;
        ShowHelp(HelpContextFor(widget));
        return true;
    }
};

} // namespace

int HelpContextFor(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (const int context = w->property(kHelpProperty).toInt(); context > 0)
            return context;
    return 0;
}

void InstallHelpKey(QObject *owner)
{
    qApp->installEventFilter(new HelpKeyFilter(owner));
}
