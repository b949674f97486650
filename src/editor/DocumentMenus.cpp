#include "DocumentMenus.h"

#include "AppContext.h"
#include "EditorControl.h"
#include "MDIfrmMainForm.h"
#include "frmBabyEditor.h"
#include "modFileOps.h"
#include "modPrint.h"
#include "modSettings.h"
#include "modUtilities.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <exception>

namespace {

const char *const kHelpProperty = "HelpContextID";
const char *const kPathProperty = "recentPath";

// The window whose menu item is running.
struct CommandWindowState {
    QPointer<frmBabyEditor> current;
};

MainCommand menu(const QString &name, const QString &parent, const QString &caption, int help = 0)
{
    MainCommand c;
    c.kind = CommandKind::Menu;
    c.name = name;
    c.parent = parent;
    c.caption = caption;
    c.helpId = help;
    return c;
}

MainCommand item(const QString &name, const QString &parent, const QString &caption, int help = 0,
                 const QKeySequence &shortcut = {}, const QString &uses = {})
{
    MainCommand c;
    c.name = name;
    c.parent = parent;
    c.caption = caption;
    c.helpId = help;
    c.shortcut = shortcut;
    c.uses = uses;
    return c;
}

MainCommand sep(const QString &name, const QString &parent, bool hidden = false)
{
    MainCommand c;
    c.kind = CommandKind::Separator;
    c.name = name;
    c.parent = parent;
    c.hidden = hidden;
    return c;
}

QString indexed(const QString &name, int i) { return name + QLatin1Char('(') + QString::number(i) + QLatin1Char(')'); }

QKeySequence keys(QKeyCombination k) { return QKeySequence(k); }

// F1 on an item of a document menu opens help at the item's context (else the menu's).
class MenuHelpFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        auto *m = qobject_cast<QMenu *>(watched);
        if (!m || key->key() != Qt::Key_F1)
            return false;
        int context = m->property(kHelpProperty).toInt();
        if (QAction *a = m->activeAction(); a && a->property(kHelpProperty).toInt() > 0)
            context = a->property(kHelpProperty).toInt();
        if (context <= 0)
            return false;
        m->close();
        ShowHelp(context);
        return true;
    }
};

} // namespace

DocumentCommandTable::DocumentCommandTable()
{
    QList<MainCommand> &t = m_rows;
    const QString file = QStringLiteral("mnuFile");
    const QString test = QStringLiteral("mnuTest");
    const QString edit = QStringLiteral("mnuEdit");
    const QString window = QStringLiteral("mnuWindow");
    const QString help = QStringLiteral("mnuHelp");

    // File
    t << menu(file, {}, QStringLiteral("&File"), 48)
      << item(QStringLiteral("mnuFNew"), file, QStringLiteral("&New"), 0, keys(Qt::CTRL | Qt::Key_N))
      << item(QStringLiteral("mnuFOpen"), file, QStringLiteral("&Open..."), 0, keys(Qt::CTRL | Qt::Key_O))
      << sep(QStringLiteral("mnuFsep0"), file)
      << item(QStringLiteral("mnuFileImportRTF"), file, QStringLiteral("Import a word &processor (.rtf) file..."), 0,
              {}, QStringLiteral("mnuFileImportRTF"))
      << item(QStringLiteral("mnuImportTextFile"), file, QStringLiteral("Import a text file..."), 0, {},
              QStringLiteral("mnuImportTextFile"))
      << item(QStringLiteral("mnuFileInsertFile"), file, QStringLiteral("&Insert file at cursor..."), 51,
              keys(Qt::CTRL | Qt::Key_F2))
      << sep(QStringLiteral("mnuFsep1"), file)
      << item(QStringLiteral("mnuFClose"), file, QStringLiteral("&Close"))
      << item(QStringLiteral("mnuFSave"), file, QStringLiteral("&Save"), 0, keys(Qt::CTRL | Qt::Key_S))
      << item(QStringLiteral("mnuFSaveAs"), file, QStringLiteral("Save &as..."))
      << sep(QStringLiteral("mnuFsep2"), file)
      << item(QStringLiteral("mnuFileDelete"), file, QStringLiteral("&Delete file..."), 0, {},
              QStringLiteral("mnuFileDelete"))
      << item(QStringLiteral("mnuClearBackupDirectory"), file, QStringLiteral("Clear backup directory..."), 0, {},
              QStringLiteral("mnuclearBackupDirectory"))
      << sep(QStringLiteral("mnuFsep3"), file)
      << item(QStringLiteral("mnuFileMultipleFileReplace"), file, QStringLiteral("M&ultiple file replace..."), 0, {},
              QStringLiteral("mnuMultiplefilereplace"))
      << item(QStringLiteral("mnufileUseTextSearch"), file, QStringLiteral("&Text search..."), 49, {},
              QStringLiteral("mnuFileUseTextSearch"))
      << item(QStringLiteral("mnuFileUseFileSearch"), file, QStringLiteral("File sea&rch..."), 50, {},
              QStringLiteral("mnufileusefilesearch"))
      << sep(QStringLiteral("mnuFsep4"), file)
      << item(QStringLiteral("mnuEnterTestProgramName"), file, QStringLiteral("S&elect test browser(s)..."), 52, {},
              QStringLiteral("mnuEnterTestProgramName"))
      << menu(test, file, QStringLiteral("&Test"), 79);
    MainCommand browser0 = item(indexed(QStringLiteral("mnuBrowser"), 0), test, QStringLiteral("Browser0"));
    browser0.hidden = true;
    t << browser0 << sep(QStringLiteral("mnubrsep1"), test, true)
      << item(QStringLiteral("mnuInternalBrowser"), test, QStringLiteral("Internal viewer"))
      << sep(QStringLiteral("mnuFsep5"), file)
      << item(QStringLiteral("mnuPrintSetup"), file, QStringLiteral("Print Setup..."))
      << item(QStringLiteral("mnuFilePrint"), file, QStringLiteral("&Print..."), 67, keys(Qt::CTRL | Qt::Key_P))
      << sep(QStringLiteral("mnuFsep6"), file)
      << item(QStringLiteral("mnuFexit"), file, QStringLiteral("E&xit"), 0, keys(Qt::CTRL | Qt::Key_Q),
              QStringLiteral("mnuFExit"))
      << sep(indexed(QStringLiteral("mnuRecentFile"), 0), file, true);
    for (int k = 1; k <= 4; ++k) {
        MainCommand r = item(indexed(QStringLiteral("mnuRecentFile"), k), file,
                             QStringLiteral("RecentFile") + QString::number(k));
        r.hidden = true;
        t << r;
    }

    // Edit
    t << menu(edit, {}, QStringLiteral("&Edit"), 53)
      << item(QStringLiteral("mnuEditUndo"), edit, QStringLiteral("&Undo"), 0, keys(Qt::CTRL | Qt::Key_Z))
      << item(QStringLiteral("mnuEditRedo"), edit, QStringLiteral("&Redo"), 0, keys(Qt::CTRL | Qt::Key_Y))
      << sep(QStringLiteral("mnuEsep0"), edit)
      << item(QStringLiteral("mnuEditCut"), edit, QStringLiteral("Cu&t"), 0, keys(Qt::CTRL | Qt::Key_X))
      << item(QStringLiteral("mnuEditCopy"), edit, QStringLiteral("&Copy"), 0, keys(Qt::CTRL | Qt::Key_C))
      << item(QStringLiteral("mnuEditPaste"), edit, QStringLiteral("&Paste"), 0, keys(Qt::CTRL | Qt::Key_V))
      << item(QStringLiteral("mnuEditPasteAsHTML"), edit, QStringLiteral("Paste as HTML"))
      << item(QStringLiteral("mnuEditDelete"), edit, QStringLiteral("&Delete"))
      << sep(QStringLiteral("mnuEsep1"), edit)
      << item(QStringLiteral("mnuSelectAll"), edit, QStringLiteral("Select &all"), 0, keys(Qt::CTRL | Qt::Key_A))
      << sep(QStringLiteral("mnuEsep2"), edit)
      << item(QStringLiteral("mnuFind"), edit, QStringLiteral("&Find..."), 0, keys(Qt::CTRL | Qt::Key_F))
      << item(QStringLiteral("mnuReplace"), edit, QStringLiteral("&Replace..."), 0, keys(Qt::CTRL | Qt::Key_H))
      << sep(QStringLiteral("mnuEsep3"), edit)
      << item(QStringLiteral("mnuEditSpellChecker"), edit, QStringLiteral("&Spell checker"), 0,
              keys(Qt::CTRL | Qt::SHIFT | Qt::Key_F11));

    // Window (the open document windows are listed below these items when it opens)
    t << menu(window, {}, QStringLiteral("&Window"))
      << item(QStringLiteral("mnuWcascade"), window, QStringLiteral("&Cascade"))
      << item(QStringLiteral("mnuWtile"), window, QStringLiteral("&Tile"))
      << item(QStringLiteral("mnuWArrange"), window, QStringLiteral("&Arrange icons"));

    // Help, at the right end of the bar
    t << menu(help, {}, QStringLiteral("&Help"))
      << item(QStringLiteral("mnuHTMLHelp"), help, QStringLiteral("&Help"))
      << sep(QStringLiteral("mnuHsep0"), help)
      << item(QStringLiteral("mnuAboutMarkwell"), help, QStringLiteral("&About Markwell Quire 97"), 0, {},
              QStringLiteral("mnuAboutMarkwell"));
}

const MainCommand *DocumentCommandTable::find(const QString &name) const
{
    for (const MainCommand &c : m_rows)
        if (c.name == name)
            return &c;
    return nullptr;
}

MainCommand *DocumentCommandTable::find(const QString &name)
{
    return const_cast<MainCommand *>(std::as_const(*this).find(name));
}

bool DocumentCommandTable::isAvailable(const QString &name) const
{
    const MainCommand *row = find(name);
    if (!row || row->kind != CommandKind::Item)
        return false;
    if (row->action)
        return true;
    return !row->uses.isEmpty() && MainCommands().isAvailable(row->uses);
}

void DocumentCommandTable::setAction(const QString &name, std::function<void()> action)
{
    if (MainCommand *row = find(name))
        row->action = std::move(action);
}

DocumentCommandTable &DocumentCommands() { return app().state<DocumentCommandTable>(); }

bool RegisterDocumentCommand(const QString &name, std::function<void()> action)
{
    DocumentCommandTable &table = DocumentCommands();
    if (!table.find(name))
        return false;
    table.setAction(name, std::move(action));
    for (frmBabyEditor *w : frmBabyEditor::All())
        w->UpdateMenuStates();
    return true;
}

bool RunDocumentCommand(const QString &name, frmBabyEditor *window)
{
    const DocumentCommandTable &table = DocumentCommands();
    const MainCommand *row = table.find(name);
    if (!row || !table.isAvailable(name))
        return false;
    if (!row->action)
        return RunMainCommand(row->uses);
    const std::function<void()> fn = row->action;
    CommandWindowState &state = app().state<CommandWindowState>();
    const QPointer<frmBabyEditor> previous = state.current;
    state.current = window;
    // No error may end the program from a menu.
    try {
        fn();
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromLocal8Bit(e.what()));
    }
    if (hasApp())
        app().state<CommandWindowState>().current = previous;
    return true;
}

frmBabyEditor *DocumentCommandWindow()
{
    if (frmBabyEditor *w = app().state<CommandWindowState>().current)
        return w;
    return frmBabyEditor::Active();
}

DocumentMenuSet BuildDocumentMenus(frmBabyEditor *window)
{
    DocumentMenuSet set;
    auto *helpFilter = new MenuHelpFilter(window);
    const QPointer<frmBabyEditor> target(window);
    for (const MainCommand &row : DocumentCommands().rows()) {
        if (row.kind == CommandKind::Button)
            continue;
        QMenu *parentMenu = set.byName.value(row.parent);
        QAction *action = nullptr;
        switch (row.kind) {
        case CommandKind::Menu: {
            QMenu *m = parentMenu ? parentMenu->addMenu(row.caption) : new QMenu(row.caption, window);
            m->setObjectName(row.name);
            m->setProperty(kHelpProperty, row.helpId);
            m->installEventFilter(helpFilter);
            set.byName.insert(row.name, m);
            if (!parentMenu)
                set.menus << m;
            action = m->menuAction();
            break;
        }
        case CommandKind::Separator:
            if (!parentMenu)
                continue;
            action = parentMenu->addSeparator();
            break;
        case CommandKind::Item: {
            if (!parentMenu)
                continue;
            action = parentMenu->addAction(row.caption);
            action->setShortcut(row.shortcut);
            action->setCheckable(row.checkable);
            const QString name = row.name;
            QObject::connect(action, &QAction::triggered, window, [target, name] {
                if (target)
                    RunDocumentCommand(name, target);
            });
            break;
        }
        case CommandKind::Button:
            break;
        }
        action->setObjectName(row.name);
        action->setProperty(kHelpProperty, row.helpId);
        action->setVisible(!row.hidden);
        set.actions.insert(row.name, action);
    }
    UpdateDocumentMenuStates(set);
    return set;
}

void UpdateDocumentMenuStates(const DocumentMenuSet &set)
{
    const DocumentCommandTable &table = DocumentCommands();
    for (const MainCommand &row : table.rows())
        if (row.kind == CommandKind::Item)
            if (QAction *a = set.actions.value(row.name))
                a->setEnabled(table.isAvailable(row.name));
}

namespace {

// The routine runs on the window of the menu, when there is one.
std::function<void()> onWindow(std::function<void(frmBabyEditor &)> fn)
{
    return [fn] {
        if (frmBabyEditor *w = DocumentCommandWindow())
            fn(*w);
    };
}

QMdiArea *mainArea()
{
    auto *main = qobject_cast<MDIfrmMainForm *>(app().mainWindow);
    return main ? main->mdiArea() : nullptr;
}

// Document windows one above the other, each the full width of the area.
void tileHorizontally(QMdiArea *area)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : area->subWindowList())
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    if (windows.isEmpty())
        return;
    const QRect r = area->viewport()->rect();
    const int h = std::max(1, r.height() / int(windows.size()));
    for (int i = 0; i < windows.size(); ++i) {
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(0, i * h, r.width(), h);
    }
}

// The minimised windows in a row along the bottom of the area.
void arrangeIcons(QMdiArea *area)
{
    const QRect r = area->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow *w : area->subWindowList()) {
        if (!w->isMinimized())
            continue;
        const QSize s = w->size();
        if (x > 0 && x + s.width() > r.width())
            x = 0;
        w->move(x, r.height() - s.height());
        x += s.width();
    }
}

} // namespace

void RegisterDocumentMenuCommands()
{
    DocumentCommandTable &t = DocumentCommands();
    const auto set = [&t](const char *name, std::function<void()> fn) {
        t.setAction(QString::fromLatin1(name), std::move(fn));
    };

    // File
    set("mnuFNew", [] { NewDocument(); });
    set("mnuFOpen", [] { OpenFileCommand(); });
    set("mnuFileInsertFile", onWindow([](frmBabyEditor &w) { InsertFileCommand(&w); }));
    set("mnuFClose", onWindow([](frmBabyEditor &w) { w.CloseWindow(); }));
    set("mnuFSave", onWindow([](frmBabyEditor &w) { SaveCommand(&w); }));
    set("mnuFSaveAs", onWindow([](frmBabyEditor &w) { SaveAsCommand(&w); }));
    set("mnuPrintSetup", onWindow([](frmBabyEditor &w) { PrintSetup(&w); }));
    set("mnuFilePrint", onWindow([](frmBabyEditor &w) { PrintCommand(&w); }));
    for (int k = 1; k <= 4; ++k) {
        const QString name = indexed(QStringLiteral("mnuRecentFile"), k);
        t.setAction(name, onWindow([name](frmBabyEditor &w) {
            QAction *a = w.menus().actions.value(name);
            if (!a)
                return;
            OpenDocument(a->property(kPathProperty).toString());
            RefreshRecentFileMenus();
        }));
    }

    // Edit
    set("mnuEditUndo", onWindow([](frmBabyEditor &w) { w.Undo(); }));
    set("mnuEditRedo", onWindow([](frmBabyEditor &w) { w.Redo(); }));
    set("mnuEditCut", onWindow([](frmBabyEditor &w) { w.Cut(); }));
    set("mnuEditCopy", onWindow([](frmBabyEditor &w) { w.Copy(); }));
    set("mnuEditPaste", onWindow([](frmBabyEditor &w) { w.Paste(); }));
    set("mnuEditDelete", onWindow([](frmBabyEditor &w) { w.Delete(); }));
    set("mnuSelectAll", onWindow([](frmBabyEditor &w) { w.SelectAll(); }));

    // Window
    set("mnuWcascade", [] {
        if (QMdiArea *a = mainArea())
            a->cascadeSubWindows();
    });
    set("mnuWtile", [] {
        if (QMdiArea *a = mainArea())
            tileHorizontally(a);
    });
    set("mnuWArrange", [] {
        if (QMdiArea *a = mainArea())
            arrangeIcons(a);
    });

    // Help
    set("mnuHTMLHelp", [] { ShowHelp(); });

    for (frmBabyEditor *w : frmBabyEditor::All())
        w->UpdateMenuStates();
}
