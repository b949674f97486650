/*
 * Turns one surface's menu rows from the command table into Qt menus and actions, then keeps those
 * actions current. Availability in the table sets whether an item is enabled, checks registered by
 * RegisterSettingChecks set the marks, and the stored list fills the recent-file items. BuildMenus
 * has to run first, because every other function looks up actions by row name in the MenuSet it
 * returns. A per-app flag, raised by SettingChecksGuard while RefreshChecks sets marks, lets a
 * handler tell a programmatic mark from a user's click.
 */
#include "MenuBuilder.h"
#include "HelpService.h"

#include "AppContext.h"
#include "CommandIds.h"
#include "modSettings.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

// Holds the full path behind a recent-file item. It is kept apart from the item's text because
// that text has each & doubled.
const char *const kPathProperty = "recentPath";

// Lives in the app context and is reached through app().state<CheckState>(), so each app has one
// flag.
struct CheckState {
    bool setting = false;
};

} // namespace

// A parent is looked up by name among the menus built so far. A row listed before its parent menu
// is therefore dropped if it is an item or separator, and becomes a top-level menu if it is a
// menu.
MenuSet BuildMenus(Surface surface, QWidget *owner, std::function<void(const CommandRow &row)> run)
{
    MenuSet set;
    set.surface = surface;
    for (const CommandRow &row : Commands().rows()) {
        if (row.surface != surface || row.kind == CommandKind::Button || row.kind == CommandKind::Place)
            continue;
        QMenu *parentMenu = set.byName.value(row.parent);
        QAction *action = nullptr;
        switch (row.kind) {
        case CommandKind::Menu: {
            // A top-level menu is parented to owner and goes with that window. A submenu from
            // addMenu is owned by its parent menu.
            QMenu *m = parentMenu ? parentMenu->addMenu(row.caption) : new QMenu(row.caption, owner);
            m->setObjectName(row.name);
            m->setProperty(kHelpProperty, row.helpId);
            set.byName.insert(row.name, m);
            if (!parentMenu)
                set.menus << m;
            // The menu's own action also goes into actions, so a submenu can be hidden or found by
            // name like an item.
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
            // What the command asks belongs to the window whose menu it is, whichever
            // window has the keyboard (a click on a menu moves it under no window manager).
            QObject::connect(action, &QAction::triggered, owner, [run, row, owner] {
                AskingWindow asking(owner->window());
                run(row);
            });
            break;
        }
        case CommandKind::Button:
        case CommandKind::Place:
            break;
        }
        action->setObjectName(row.name);
        action->setProperty(kHelpProperty, row.helpId);
        action->setVisible(!row.hidden);
        set.actions.insert(row.name, action);
    }
    return set;
}

// Only Item rows are touched. Menus and separators keep whatever enabled state they have.
void UpdateMenuStates(const MenuSet &set)
{
    const CommandTable &table = Commands();
    for (const CommandRow &row : table.rows())
        if (row.surface == set.surface && row.kind == CommandKind::Item)
            if (QAction *a = set.actions.value(row.name))
                a->setEnabled(table.isAvailable(row));
}

bool SettingChecks() { return hasApp() && app().state<CheckState>().setting; }

// Saves the earlier value, so a guard inside another one leaves the flag raised until the outer
// guard ends.
SettingChecksGuard::SettingChecksGuard() : was(app().state<CheckState>().setting)
{
    app().state<CheckState>().setting = true;
}

SettingChecksGuard::~SettingChecksGuard()
{
    // Checks hasApp because the app context may be gone by the time the guard ends.
    if (hasApp())
        app().state<CheckState>().setting = was;
}

void RefreshChecks(const MenuSet &set)
{
    if (!hasApp())
        return;
    const CommandTable &table = Commands();
    SettingChecksGuard guard;
    for (const CommandRow &row : table.rows()) {
        if (row.surface != set.surface || !row.checkable)
            continue;
        // A command with no registered check yields an empty function, so its action keeps
        // whatever mark it has.
        const std::function<bool()> state = table.check(row.command);
        if (!state)
            continue;
        if (QAction *a = set.actions.value(row.name))
            a->setChecked(state());
    }
}

void FillRecentFiles(const MenuSet &set)
{
    const QStringList stored = StoredRecentFiles();
    bool any = false;
    // Slot k shows stored entry k-1 after trimming. With stored {" b.htm ", "not used x"}, slot 1
    // shows b.htm and slots 2 to 4 are hidden.
    for (int k = 1; k <= 4; ++k) {
        QAction *a = set.actions.value(CommandRows::indexed(QStringLiteral("mnuRecentFile"), k));
        if (!a)
            continue;
        const QString path = k - 1 < stored.size() ? stored.at(k - 1).trimmed() : QString();
        // An entry counts as unused if it is empty or its first eight characters match "NOT USED"
        // in any case.
        const bool used = !path.isEmpty() && path.left(8).compare(QLatin1String("NOT USED"), Qt::CaseInsensitive) != 0;
        if (used) {
            // A file name may hold "&": it is shown, not taken as a mnemonic.
            QString shown = path;
            a->setText(shown.replace(QLatin1Char('&'), QLatin1String("&&")));
            a->setProperty(kPathProperty, path);
            any = true;
        }
        a->setVisible(used);
    }
    // The separator is shown only when at least one slot is.
    if (QAction *sep = set.actions.value(CommandRows::indexed(QStringLiteral("mnuRecentFile"), 0)))
        sep->setVisible(any);
}

QString RecentFilePath(const QAction *item) { return item ? item->property(kPathProperty).toString() : QString(); }

void RegisterSettingChecks()
{
    CommandTable &t = Commands();
    // Binds a Settings member pointer. The lambda reads the setting each time the check runs, so a
    // mark always follows the current value.
    const auto flag = [&t](const char *id, bool Settings::*member) {
        t.setCheck(QString::fromLatin1(id), [member] { return app().settings.*member; });
    };
    flag(Cmd::Main::mnuInsertStartTemplateonOpen, &Settings::InsertTemplateOnNew);
    flag(Cmd::Main::mnuAutosave, &Settings::AutoSaveFlag);
    flag(Cmd::Main::mnuSaveOnClose, &Settings::SaveOnClose);
    flag(Cmd::Main::mnuSaveEveryFive, &Settings::SaveEveryFive);
    flag(Cmd::Main::mnuOptAutoConvert, &Settings::ConvertUnixFlag);
    flag(Cmd::Main::mnuOptUseLowerCase, &Settings::LowerCaseFlag);
    flag(Cmd::Main::mnuOptUseColoredTags, &Settings::UseColoredTags);
    flag(Cmd::Main::mnuOptToolTips, &Settings::ToolTips);
    const auto shown = [](const char *window) {
        QWidget *w = ToolWindow(QString::fromLatin1(window));
        return w && w->isVisible();
    };
    // Marked when the frmToolBar2 window does not exist or is hidden.
    t.setCheck(QString::fromLatin1(Cmd::Main::mnuOptHideLowerToolBar), [shown] { return !shown("frmToolBar2"); });
    // The paragraph button: one newline style; the bracket style in use, or "tag only".
    for (int i = 0; i < 4; ++i) {
        // Newline row i is marked when LineBreaks equals i. Bracket row i is marked only while
        // bracketing is on and its style is i. For example, BracketParagraphs on with style 2
        // marks mnuBracketParagraphs[2], and with bracketing off only mnuPTagOnly is marked among
        // the bracket choices.
        t.setCheck(QString::fromLatin1(Cmd::Main::mnulinebreaks[i]), [i] { return app().settings.LineBreaks == i; });
        t.setCheck(QString::fromLatin1(Cmd::Main::mnuBracketParagraphs[i]), [i] {
            const Settings &s = app().settings;
            return s.BracketParagraphs && s.BracketParagraphsStyle == i;
        });
    }
    t.setCheck(QString::fromLatin1(Cmd::Main::mnuPTagOnly), [] { return !app().settings.BracketParagraphs; });
}
