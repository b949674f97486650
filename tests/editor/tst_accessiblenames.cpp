// What a screen reader finds: every control it can land on in the main
// window, its tool bars, the palettes and each window a menu item opens
// carries a name (its caption, its tip, or the label tied to it), the boxes
// that include an attribute say which, and each window says it is a window
// or a dialog.

#include "EditorProgram.h"
#include "CommandTable.h"
#include "Document.h"
#include "DocumentRegistry.h"
#include "modFileOps.h"
#include "modBrowserMenus.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

namespace {

bool landsOn(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Slider:
        return true;
    default:
        return false;
    }
}

bool labelled(QAccessibleInterface *control)
{
    for (const auto &[label, relation] : control->relations(QAccessible::Label))
        if (label && !label->text(QAccessible::Name).trimmed().isEmpty())
            return true;
    return false;
}

// A drop-down list reports the line it shows as its name here: only a label says what it is for.
bool named(QAccessibleInterface *control)
{
    if (labelled(control))
        return true;
    return control->role() != QAccessible::ComboBox && !control->text(QAccessible::Name).trimmed().isEmpty();
}

QString describe(QAccessibleInterface *control)
{
    const QObject *o = control->object();
    QString path = o ? o->objectName() : QString();
    for (const QObject *p = o ? o->parent() : nullptr; p; p = p->parent())
        if (p->isWidgetType() && static_cast<const QWidget *>(p)->isWindow()) {
            path = p->objectName() + QLatin1Char('/') + path;
            break;
        }
    QString near;
    if (o && o->parent())
        for (QObject *sibling : o->parent()->children()) {
            if (sibling == o)
                break;
            if (auto *label = qobject_cast<QLabel *>(sibling))
                near = label->text();
        }
    return path + QLatin1String(" (") + QString::fromLatin1(o ? o->metaObject()->className() : "?") + QLatin1String(") in ")
        + (o && o->parent() ? o->parent()->objectName() + QLatin1Char(':') + QString::fromLatin1(o->parent()->metaObject()->className()) : QString())
        + QLatin1String(" after label '") + near + QLatin1Char('\'');
}

// A part of a control that a reader does not land on by itself (the box of a
// spin box, the view of a list), up to `window`.
bool insideControl(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(p));
            i && landsOn(i->role()) && i->role() != QAccessible::PushButton)
            return true;
    return false;
}

struct Walk {
    QStringList unnamed;
    QList<QPointer<QWidget>> seen;

    void window(QWidget *w)
    {
        if (!w || !w->isVisible() || seen.contains(w))
            return;
        seen << w;
        QAccessibleInterface *self = QAccessible::queryAccessibleInterface(w);
        if (self->role() != QAccessible::Dialog && self->role() != QAccessible::Window)
            unnamed << w->objectName() + QLatin1String(" is no window to a reader (role ")
                    + QString::number(int(self->role())) + QLatin1Char(')');
        visit(self);
        // What a folded part of the window shows when it unfolds.
        for (QWidget *c : w->findChildren<QWidget *>())
            if (!c->isVisible() && !c->isHidden() && c->window() == w && !insideControl(c, w))
                if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(c);
                    i && landsOn(i->role()) && c->isEnabled() && !named(i))
                    unnamed << describe(i) + QLatin1String(", shown later");
        // Check boxes that share a caption (one per attribute or group) are told apart.
        QStringList names;
        for (QCheckBox *box : w->findChildren<QCheckBox *>())
            if (box->window() == w)
                if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(box)) {
                    const QString name = i->text(QAccessible::Name);
                    if (names.contains(name))
                        unnamed << w->objectName() + QLatin1String(": two check boxes named '") + name + QLatin1Char('\'');
                    names << name;
                }
        // The part a compact window hides (the main window's lower tool bar).
        auto *arrow = w->findChild<QToolButton *>(QStringLiteral("cmdResize"));
        if (arrow && arrow->isVisible() && arrow->isEnabled()) {
            arrow->click();
            visit(QAccessible::queryAccessibleInterface(w));
            arrow->click();
        }
    }
    void visit(QAccessibleInterface *i)
    {
        // The editor control names its text itself.
        if (!i || i->state().invisible || (i->object() && i->object()->inherits("QsciScintilla")))
            return;
        if (landsOn(i->role()) && !i->state().disabled && !named(i))
            unnamed << describe(i);
        // The parts of a list, box or spin box are not stops of their own,
        // but for the text part of an editable box, where its keys go.
        if (i->role() == QAccessible::ComboBox)
            for (int c = 0; c < i->childCount(); ++c)
                if (QAccessibleInterface *part = i->child(c); part && part->role() == QAccessible::EditableText
                    && !part->state().invisible && !named(part))
                    unnamed << describe(i) + QLatin1String(", its text");
        if (landsOn(i->role()) && i->role() != QAccessible::PushButton)
            return;
        for (int c = 0; c < i->childCount(); ++c)
            visit(i->child(c));
    }
};

} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT

private slots:
    // A picture button reads its tip, and follows it when the tip changes; a
    // button with a caption reads the caption.
    void toolBarButtonsReadTheirTips()
    {
        EditorProgram p;
        const auto name = [&](const char *button) {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(p.toolButton(QString::fromLatin1(button)));
            return i ? i->text(QAccessible::Name) : QString();
        };
        QCOMPARE(name("cmdNew"), QStringLiteral("Open a new, empty edit window"));
        QCOMPARE(name("cmdLink"), QStringLiteral("Link"));
        const QString before = name("cmdResize");
        QCOMPARE(before, p.toolButton(QStringLiteral("cmdResize"))->toolTip());
        p.toolButton(QStringLiteral("cmdResize"))->click();
        QVERIFY(name("cmdResize") != before);
        QCOMPARE(name("cmdResize"), p.toolButton(QStringLiteral("cmdResize"))->toolTip());
    }

    // The preview button reads its tip, which names the browser; without one
    // set, a name that makes sense. It follows the browser chosen later.
    void previewButtonNamesItsBrowser_data()
    {
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("later");
        QTest::newRow("none, then one") << QString() << QStringLiteral("Chromium");
        QTest::newRow("one, then none") << QStringLiteral("Firefox") << QString();
    }
    void previewButtonNamesItsBrowser()
    {
        QFETCH(QString, browser);
        QFETCH(QString, later);
        const auto nameFor = [](const QString &b) {
            return (b.isEmpty() ? QStringLiteral("Preview") : QStringLiteral("Preview using ") + b)
                + QStringLiteral("; Right button: Select alternate browser");
        };
        EditorProgram p;
        p.f.ctx.settings.BrowserName = browser;
        Document *doc = p.open(QStringLiteral("<P>text</P>"));
        QAbstractButton *button = documentButton(doc, QStringLiteral("cmdTest"));
        QVERIFY(button);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(a->text(QAccessible::Name), nameFor(browser));
        p.f.ctx.settings.BrowserName = later;
        RefreshPreviewTip();
        QCOMPARE(a->text(QAccessible::Name), nameFor(later));
    }

    void everyControlHasAName()
    {
        EditorProgram p;
        p.f.prompter.record();
        // A page in a file and publishing set up: the publishing windows open at once.
        p.f.ctx.settings.WebRootQueryPending = false;
        p.f.ctx.settings.SaveOnClose = true; // saved without a question
        for (int k = 0; k < 3; ++k) // Quick Publish, the Site Aidlet, the tool bar's Publish
            p.f.prompter.expectMessage(QStringLiteral("not yet defined any remote sites"), Answer::No);
        const QString page = p.f.tempPath(QStringLiteral("page.html"));
        writeBytes(page, "<P>text qzxv</P>"); // a word the spelling check asks about
        QVERIFY(OpenDocument(page));
        Document *doc = ActiveDocument();
        QVERIFY(doc);
        Walk walk;
        // Names as seen: a modal window is gone once its visit ends.
        QStringList names;
        VisitEveryOpenedWindow(p, doc, [&](QWidget *window) {
            names << window->objectName();
            walk.window(window);
        });
        QVERIFY2(walk.seen.size() > 20, qPrintable(QString::number(walk.seen.size())));
        qInfo().noquote() << "visited:" << names.join(QLatin1Char(' '));
        for (const char *window : {"frmQuickPublish", "frmSiteAidlet", "frmSpellCheck"})
            QVERIFY2(names.contains(QLatin1String(window)), window);
        walk.unnamed.removeDuplicates();
        for (const QString &control : std::as_const(walk.unnamed))
            qInfo().noquote() << "no name:" << control;
        QVERIFY2(walk.unnamed.isEmpty(), qPrintable(QString::number(walk.unnamed.size()) + QLatin1String(" without a name")));
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
