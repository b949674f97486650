/*
 * Keeps the browser items of each document's Test submenu in step with the browser list in the
 * settings. The routine given to FollowDocumentsForBrowserMenus is kept in the application state
 * and read again whenever an item is chosen. Each new document, and each refresh, rebuilds the
 * items from the list.
 */
#include "modBrowserMenus.h"

#include "AppContext.h"
#include "BrowserMenuItems.h"
#include "CommandIds.h"
#include "DocumentRegistry.h"
#include "frmPopUpMenus.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

struct TestMenuItems {
    TestMenuRoutine routine = nullptr;
};

// Items are named mnuBrowser(1), mnuBrowser(2) and so on; mnuBrowser0 shares the prefix but is
// never removed here.
const QString browserItemPrefix = QStringLiteral("mnuBrowser(");

// The browser items go above the separator that stands before "Internal viewer".
void fillTestMenu(Document *document)
{
    QWidget *view = document ? document->View() : nullptr;
    QMenu *test = view ? view->findChild<QMenu *>(QStringLiteral("mnuTest")) : nullptr;
    if (!test)
        return;
    QAction *separator = nullptr;
    const QList<QAction *> actions = test->actions();
    for (QAction *a : actions) {
        const QString name = a->objectName();
        if (name == QLatin1String("mnubrsep1"))
            separator = a;
        else if (name.startsWith(browserItemPrefix) && name != QLatin1String(Cmd::Doc::mnuBrowser0))
            delete a;
    }
    // Hidden while the list is empty, so no separator stands alone; it is shown again once items
    // come before it.
    if (separator)
        separator->setVisible(false);
    const QList<BrowserEntry> &browsers = app().settings.Browsers;
    if (browsers.isEmpty())
        return;
    // A guarded pointer, so an item in the menu of a closed document calls nothing.
    const QPointer<Document> held(document);
    for (int i = 0; i < browsers.size(); ++i) {
        auto *a = new QAction(browsers.at(i).Name, test);
        a->setObjectName(browserItemPrefix + QString::number(i + 1) + QLatin1Char(')'));
        QObject::connect(a, &QAction::triggered, a, [held, n = i + 1] {
            if (TestMenuRoutine routine = app().state<TestMenuItems>().routine; held && routine)
                routine(held, n);
        });
        // With no separator found, insertAction adds the item at the end of the menu.
        test->insertAction(separator, a);
    }
    if (separator)
        separator->setVisible(true);
}

} // namespace

void FollowDocumentsForBrowserMenus(TestMenuRoutine routine)
{
    app().state<TestMenuItems>().routine = routine;
    QObject::connect(&documentEvents(), &DocumentEvents::created, &documentEvents(), fillTestMenu);
}

void RefreshBrowserMenus()
{
    PopUpMenus()->SetBrowserMenu();
    for (Document *document : OpenDocuments())
        fillTestMenu(document);
}

void RefreshPreviewTip()
{
    Document *document = ActiveDocument();
    QWidget *view = document ? document->View() : nullptr;
    if (auto *button = view ? view->findChild<QAbstractButton *>(QString::fromLatin1(Cmd::Doc::cmdTest)) : nullptr)
        ShowPreviewButtonTip(button);
}
