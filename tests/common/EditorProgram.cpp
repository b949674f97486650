/*
 * Drives the whole started program for tests. start runs StartProgram with the fixture's services
 * plus the recording help and keeps the main window. open makes a document window that holds the
 * given text and selection and is marked unchanged. Main-window lookups search by object name but
 * skip anything inside an MDI sub-window, so a document window's item with the same name never
 * hides the main window's item. The document helpers search the document's view instead.
 * VisitEveryOpenedWindow triggers each opening menu item and tool bar button and hands each newly
 * visible window to a visitor once.
 */
#include "EditorProgram.h"

#include "CommandTable.h"
#include "Document.h"
#include "DocumentMenuProvider.h"
#include "EditorControl.h"
#include "Program.h"
#include "DocumentRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Whether the object lives in a sub-window of the main window (a document window).
bool insideSubWindow(const QObject *o)
{
    // Walks up the parent chain until it reaches null; any QMdiSubWindow ancestor marks the object
    // as part of a document window.
    for (; o; o = o->parent())
        if (qobject_cast<const QMdiSubWindow *>(o))
            return true;
    return false;
}

template <class T> T *ownChild(const QWidget *window, const QString &name)
{
    if (!window)
        return nullptr;
    // findChildren searches recursively, and the first match outside a sub-window wins. A null
    // window gives null.
    for (T *child : window->findChildren<T *>(name))
        if (!insideSubWindow(child))
            return child;
    return nullptr;
}

} // namespace

EditorProgram::EditorProgram() { start(); }

EditorProgram::EditorProgram(StartLater) {}

EditorProgram::~EditorProgram() = default;

void EditorProgram::start(const QString &commandLine)
{
    // A copy, so the recording help is used by this program only and f.ctx.services keeps its own
    // help slot.
    Services services = f.ctx.services;
    services.help = &help;
    const StartupOutcome outcome = StartProgram(f.ctx, services, commandLine, f.home(), false);
    // qFail records the failure but does not leave this function, so main may then be null.
    if (outcome != StartupOutcome::Started)
        QTest::qFail("the program did not start", __FILE__, __LINE__);
    main = qobject_cast<QMainWindow *>(f.ctx.mainWindow);
    // This is set after start-up, so it overrides whatever start-up loaded, and documents made by
    // tests start empty.
    f.ctx.settings.InsertTemplateOnNew = false;
}

Document *EditorProgram::open(const QString &text, int anchor, int caret)
{
    const int slot = FindFreeDocumentSlot();
    Document *doc = CreateDocument(slot);
    if (!doc) {
        QTest::qFail("no document window could be made", __FILE__, __LINE__);
        return nullptr;
    }
    doc->Show();
    EditorControl *editor = doc->Editor();
    editor->setTextAll(text);
    editor->setSelStartOffset(anchor);
    // A negative caret collapses the selection; for example, open("abc", 2) puts both ends at
    // offset 2.
    editor->setSelEndOffset(caret < 0 ? anchor : caret);
    // Both the editor's dirty flag and the document's changed flag are cleared, so loading the
    // text does not count as an edit.
    editor->setIsDirty(false);
    doc->setChanged(false);
    return doc;
}

int EditorProgram::windows() const { return int(mdiArea()->subWindowList().size()); }

QAction *EditorProgram::menuItem(const QString &name) const { return ownChild<QAction>(f.ctx.mainWindow, name); }

QMenu *EditorProgram::menu(const QString &name) const { return ownChild<QMenu>(f.ctx.mainWindow, name); }

QAbstractButton *EditorProgram::toolButton(const QString &name) const
{
    return ownChild<QAbstractButton>(f.ctx.mainWindow, name);
}

QMdiArea *EditorProgram::mdiArea() const { return ownChild<QMdiArea>(f.ctx.mainWindow, QStringLiteral("mdiArea")); }

QList<QMenu *> EditorProgram::shownMenus() const
{
    QList<QMenu *> menus;
    // With no main window the list is empty.
    if (main)
        for (QAction *a : main->menuBar()->actions())
            if (a->menu())
                menus << a->menu();
    return menus;
}

QString EditorProgram::statusLine() const
{
    const QLabel *line = ownChild<QLabel>(f.ctx.mainWindow, QStringLiteral("p3dStatus"));
    return line ? line->text() : QString();
}

QMenu *documentMenu(const Document *doc, const QString &name)
{
    return doc && doc->View() ? doc->View()->findChild<QMenu *>(name) : nullptr;
}

QList<QMenu *> documentMenus(const Document *doc)
{
    // A view that is not a DocumentMenuProvider gives an empty list.
    const auto *provider = doc ? dynamic_cast<const DocumentMenuProvider *>(doc->View()) : nullptr;
    return provider ? provider->documentMenus() : QList<QMenu *>();
}

QAction *documentMenuItem(const Document *doc, const QString &name)
{
    return doc && doc->View() ? doc->View()->findChild<QAction *>(name) : nullptr;
}

bool chooseDocumentCommand(const Document *doc, const QString &id)
{
    // Only the first row for this command on the document menu decides; if its item is missing or
    // disabled, later rows are not tried.
    for (const CommandRow &row : Commands().rows())
        if (row.command == id && row.surface == Surface::DocumentMenu && row.kind == CommandKind::Item) {
            QAction *item = documentMenuItem(doc, row.name);
            if (!item || !item->isEnabled())
                return false;
            item->trigger();
            return true;
        }
    return false;
}

QAbstractButton *documentButton(const Document *doc, const QString &name)
{
    return doc && doc->View() ? doc->View()->findChild<QAbstractButton *>(name) : nullptr;
}

QMdiSubWindow *subWindowOf(const Document *doc)
{
    return doc && doc->View() ? qobject_cast<QMdiSubWindow *>(doc->View()->parentWidget()) : nullptr;
}

bool closeDocument(const Document *doc)
{
    // Closing through the sub-window sends the close event, which can be refused. A document
    // without a view counts as closed.
    if (QMdiSubWindow *sub = subWindowOf(doc))
        return sub->close();
    return doc && doc->View() ? doc->View()->close() : true;
}

namespace {

// The menu items that open something, in menu order.
void openingItems(QMenu *menu, QList<QAction *> &out)
{
    // Recurses into submenus and keeps only leaf items that are visible, have text and are neither
    // separators nor checkable, so toggles are never pressed.
    for (QAction *a : menu->actions()) {
        if (a->menu())
            openingItems(a->menu(), out);
        else if (!a->isSeparator() && !a->isCheckable() && a->isVisible() && !a->text().isEmpty())
            out << a;
    }
}

} // namespace

void VisitEveryOpenedWindow(EditorProgram &p, Document *doc, const std::function<void(QWidget *window)> &visit)
{
    // QPointer entries become null when their window is deleted, so a later window at the same
    // address is not taken for one already seen.
    QList<QPointer<QWidget>> seen;
    const auto newWindows = [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!qobject_cast<QMenu *>(w) && w->isVisible() && !seen.contains(w)) {
                seen << w;
                visit(w);
            }
    };
    newWindows();
    // A modal dialog is shown, waited for until it is on screen, visited, hidden and rejected, so
    // the command goes on as if it were cancelled. execDialog calls this only while the prompter
    // records.
    p.f.prompter.everyDialog = [&](QDialog &dialog) {
        dialog.show();
        if (QTest::qWaitForWindowExposed(&dialog))
            visit(&dialog);
        dialog.hide();
        return int(QDialog::Rejected);
    };
    // Items that end the run or the document, or only start other programs.
    const QStringList leave{QStringLiteral("mnuFexit"), QStringLiteral("mnuFClose"), QStringLiteral("mnuFNew")};
    QList<QAction *> all;
    for (QMenu *m : documentMenus(doc))
        openingItems(m, all);
    // Fewer items means the document's menus were not found, and the visit would prove nothing.
    QVERIFY(all.size() > 50);
    const QPointer<QMdiSubWindow> pageWindow = subWindowOf(doc);
    // The item is held in a QPointer, so one deleted by an earlier item is skipped instead of
    // used.
    for (const QPointer<QAction> a : all) {
        if (!a || !a->isEnabled() || leave.contains(a->objectName()))
            continue;
        // On the page, whatever window an item before opened.
        if (pageWindow)
            p.mdiArea()->setActiveSubWindow(pageWindow);
        a->trigger();
        // Windows that are shown through queued events appear before the scan.
        QCoreApplication::processEvents();
        newWindows();
    }
    // And what the main window's tool bar buttons open (the image and link dialogs).
    const QStringList leaveButtons{QStringLiteral("cmdQuit"), QStringLiteral("cmdNew"), QStringLiteral("cmdResize")};
    // Only buttons that are available and not on the leave list are run.
    for (const CommandRow &row : Commands().rows(Surface::MainToolBar)) {
        if (row.kind != CommandKind::Button || leaveButtons.contains(row.name) || !Commands().isAvailable(row))
            continue;
        Commands().run(row);
        QCoreApplication::processEvents();
        newWindows();
    }
    // The handler captures locals of this function by reference, so it must not outlive the call.
    p.f.prompter.everyDialog = nullptr;
}
