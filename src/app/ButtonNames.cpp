#include "ButtonNames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace {

// Set on a button whose name came from its tip: a new tip renames it.
const char *const kNamedByTip = "accessibleNameFromTip";

void nameByTip(QAbstractButton *button)
{
    if (!button->text().isEmpty() || button->toolTip().isEmpty())
        return;
    if (!button->accessibleName().isEmpty() && !button->property(kNamedByTip).toBool())
        return;
    const QString tip = button->toolTip();
    const QString plain = Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
    button->setAccessibleName(plain.simplified());
    button->setProperty(kNamedByTip, true);
}

class ButtonNameFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::ToolTipChange)
            return false;
        // Captions are set between a button's making and its first showing:
        // until then only the tip is known.
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (button && (type == QEvent::Polish || button->testAttribute(Qt::WA_WState_Polished)))
            nameByTip(button);
        return false;
    }
};

} // namespace

void InstallButtonNames(QObject *owner)
{
    qApp->installEventFilter(new ButtonNameFilter(owner));
}

void SetResizeArrow(QToolButton *arrow, bool expanded)
{
    arrow->setArrowType(expanded ? Qt::UpArrow : Qt::DownArrow);
    NameResizeArrow(arrow, expanded);
}

void NameResizeArrow(QAbstractButton *arrow, bool expanded)
{
    arrow->setAccessibleName(expanded ? QStringLiteral("Fewer options") : QStringLiteral("More options"));
}
