// The document window's twelve menus: items, routines, check marks, "Paste as HTML"
// and the shortcuts.

#include "EditorProgram.h"
#include "CommandTable.h"
#include "DocumentMenus.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "HelpService.h"
#include "MainCommands.h"
#include "modEditor.h"
#include "modTagInsert.h"
#include "modToolWindows.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QLabel>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QShortcut>
#include <QSet>
#include <QAbstractButton>
#include <QToolButton>
#include <QtTest>
#include <QMainWindow>

namespace {

using Program = EditorProgram;

// Looks up a document item by its object name, such as "mnuFind" or "mnulitspecial(4)", through
// documentMenuItem.
QAction *action(Document *w, const QString &name) { return documentMenuItem(w, name); }

// Is false both for an unchecked item and for a name that finds no action, so a test expecting
// false also passes when the name is wrong.
bool checked(Document *w, const QString &name)
{
    QAction *a = action(w, name);
    return a && a->isChecked();
}

// Emitting aboutToShow runs the refresh the menu does before it opens, which sets its check marks
// from the current settings without showing the menu. The option tests change a setting and then
// call this before reading a check.
void openMenu(Document *w, const QString &name)
{
    QMenu *m = documentMenu(w, name);
    QVERIFY2(m, qPrintable(name));
    emit m->aboutToShow();
}

// Sets the selection from and to character offsets. Equal offsets, as in select(e, 3, 3), leave a
// caret with nothing selected.
void select(EditorControl *e, int from, int to)
{
    e->setSelStartOffset(from);
    e->setSelEndOffset(to);
}

// The clipboard takes ownership of the new QMimeData, so it is not deleted here. A single format
// is set so that only that MIME type is offered.
void setClipboard(const QString &mime, const QByteArray &data)
{
    auto *m = new QMimeData;
    m->setData(mime, data);
    QGuiApplication::clipboard()->setMimeData(m);
}

// Wraps a key combination such as Qt::CTRL | Qt::Key_W into the QKeySequence form that the data
// columns and shortcut comparisons use.
QKeySequence key(QKeyCombination k) { return QKeySequence(k); }

// Presses each key a window binds for itself (its actions, menu titles and
// buttons) in each widget of it that takes the focus, with a document open
// behind it: the key must reach that window's binding once, not the focused
// widget's own use of it (Ctrl+A in a text box) nor the main window's menus.
// The bindings only count here; their commands do not run. Returns the misses.
QStringList missedWindowKeys(QWidget *window)
{
    // Pairs a key with a name for the failure message and with a test that tells whether that
    // key's binding fired.
    struct Binding {
        QString name;
        QKeySequence key;
        std::function<bool()> ran; // since the last press
    };
    QList<Binding> bindings;
    // Builds the check for one signal. It first cuts every existing connection of that signal on
    // the sender, so a press no longer runs the bound command, and then connects a counter in its
    // place. The counter lives on the heap and is freed when the window is destroyed. The returned
    // function reads the count, resets it to zero and is true only for exactly one emission: none
    // means the key was missed, two means it was handled twice.
    auto counter = [window](auto *sender, auto signal) {
        auto *count = new int(0);
        QObject::disconnect(sender, signal, nullptr, nullptr);
        QObject::connect(sender, signal, window, [count] { ++*count; });
        QObject::connect(window, &QObject::destroyed, [count] { delete count; });
        return [count] { return std::exchange(*count, 0) == 1; };
    };
    // The window's own actions and the actions of its children are merged into a set, so an action
    // found both ways gets one binding and not two.
    const QList<QAction *> own = window->actions();
    QSet<QAction *> actions(own.cbegin(), own.cend());
    for (QAction *a : window->findChildren<QAction *>())
        actions.insert(a);
    // Each shortcut of an enabled action becomes its own binding. A disabled action is left out
    // because its key is meant to do nothing.
    for (QAction *a : std::as_const(actions))
        for (const QKeySequence &k : a->shortcuts())
            if (a->isEnabled())
                bindings.append({a->objectName() + a->text(), k, counter(a, &QAction::triggered)});
    // The menu titles of a menu bar are bound by their mnemonic, such as Alt+F for "&File". Such a
    // key counts as reached when it leaves the title's menu open.
    for (QMenuBar *bar : window->findChildren<QMenuBar *>())
        for (QAction *a : bar->actions())
            if (QMenu *m = a->menu(); m && !QKeySequence::mnemonic(a->text()).isEmpty())
                bindings.append({a->text(), QKeySequence::mnemonic(a->text()), [m] {
                                     // The menu is hidden again after it is read, so the next
                                     // press starts with every menu closed.
                                     const bool open = m->isVisible();
                                     m->hide();
                                     return open;
                                 }});
    // Counts how many visible, enabled buttons, and labels with an enabled buddy, claim each key.
    // Only a key claimed exactly once clicks a button.
    QHash<QKeySequence, int> uses;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && !b->shortcut().isEmpty())
            ++uses[b->shortcut()];
    for (QLabel *l : window->findChildren<QLabel *>())
        if (l->isVisible() && l->buddy() && l->buddy()->isEnabled() && !QKeySequence::mnemonic(l->text()).isEmpty())
            ++uses[QKeySequence::mnemonic(l->text())];
    // A button with no shortcut looks up the empty sequence, which is never counted, so value()
    // gives 0 and the button is skipped. For example, two buttons that share Alt+O both count
    // toward 2 and neither is bound.
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        // A mnemonic two controls share (buttons, a label's box) only moves the focus between them.
        if (b->isVisible() && b->isEnabled() && uses.value(b->shortcut()) == 1)
            bindings.append({b->objectName() + b->text(), b->shortcut(), counter(b, &QAbstractButton::clicked)});

    QStringList missed;
    // Only visible, enabled widgets that take Tab focus and lie in this window are tried. Widgets
    // of a child dialog have a different window() and are skipped.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->window() != window)
            continue;
        // Every binding is pressed in every focusable widget, so the number of presses is widgets
        // times bindings.
        for (const Binding &b : std::as_const(bindings)) {
            // The focus is set again before each press, because the previous key may have moved
            // it, for instance through a button's mnemonic or an opened menu.
            w->setFocus();
            // Only the first combination of the sequence is pressed. The bindings gathered here
            // are single-combination keys.
            const QKeyCombination k = b.key[0];
            QTest::keyClick(w, k.key(), k.keyboardModifiers());
            // ran() also resets the counter, so each press is judged on its own.
            if (!b.ran())
                missed << b.key.toString() + " (" + b.name + ") in " + w->metaObject()->className() + " "
                              + w->objectName();
        }
    }
    // A window that yields no bindings at all is reported, so the test cannot pass with nothing
    // checked.
    if (bindings.isEmpty())
        missed << QStringLiteral("no keys found");
    return missed;
}

} // namespace

// Each private slot is a test that builds its own Program, and most open a fresh document in it.
// Slots ending in _data supply the rows for the slot of the same name without that suffix.
class TestDocumentMenus : public QObject {
    Q_OBJECT
private slots:
    void topLevelMenus();
    void items_data();
    void items();
    void everyRowIsBuiltUnderItsMenu();
    void enabledFollowsTheRoutines();
    void everyBuiltRowHasItsRoutine();
    void shortcutsAreUnique();
    void keysReachTheDocumentMenusOnly();
    void noKeyIsBoundTwiceInADocument();
    void toolWindowKeysReachTheirCommands_data();
    void toolWindowKeysReachTheirCommands();
    void ctrlWInsertsTheWebRoot();
    void keysOfDisabledItemsLeaveTheText();
    void routines_data();
    void routines();
    void repeatAndConversions();
    void isoEntityFromCaption_data();
    void isoEntityFromCaption();
    void optionChecksFollowSettings();
    void paletteCheckFollowsThePalette();
    void toggles_data();
    void toggles();
    void paragraphItems();
    void wordWrap();
    void pasteAsHtmlNeedsRtf_data();
    void pasteAsHtmlNeedsRtf();
};

// Checks the document window's top-level menus, in bar order, and the help context each one
// carries in its "HelpContextID" property.
void TestDocumentMenus::topLevelMenus()
{
    Program p;
    Document *w = p.open();
    QStringList titles;
    QList<int> helps;
    for (QMenu *m : documentMenus(w)) {
        titles << m->title();
        helps << m->property("HelpContextID").toInt();
    }
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&Options", "F&ilters", "&ISO", "&Command", "&Special", "&URL",
                                  "O&bjects", "&Publish", "&Window", "&Help"}));
    // The help ids line up with the titles by position: File 48 and so on through URL 89. Objects,
    // Publish, Window and Help carry 0.
    QCOMPARE(helps, QList<int>({48, 53, 54, 66, 73, 74, 84, 89, 0, 0, 0, 0}));
    // The submenus and their help contexts.
    const QList<QPair<QString, int>> subs = {{"mnuAutofileSave", 0}, {"mnuDDEAdvanced", 0},
                                             {"mnuConfigureParagraph", 58}, {"mnuTable", 121},
                                             {"mnuSpecialFormComponents", 0}, {"mnuURLAutoconvert", 91},
                                             {"mnuPublishSetup", 0}, {"mnuTest", 79}};
    // Each submenu must exist under its object name and carry the listed help id. A missing
    // property reads as 0 through toInt.
    for (const auto &[name, help] : subs) {
        QMenu *m = documentMenu(w, name);
        QVERIFY2(m, qPrintable(name));
        QCOMPARE(m->property("HelpContextID").toInt(), help);
    }
    QCOMPARE(documentMenu(w, "mnuConfigureParagraph")->title(), QStringLiteral("&Configure paragraph button"));
    QCOMPARE(documentMenu(w, "mnuURLAutoconvert")->title(), QStringLiteral("&Autoconvert file to HTML"));
}

// The items of the eight menus between Edit and Window (File, Edit, Window and Help
// are checked with the document window).
void TestDocumentMenus::items_data()
{
    // One row per item: its object name, the object name of the menu that directly holds it, the
    // exact caption, the key, the help id and whether it is checkable.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<int>("help");
    QTest::addColumn<bool>("checkable");
    // The row name doubles as the data tag, so a failure names the item. Captions go through
    // fromUtf8 so that non-ASCII captions such as "©" compare as characters.
    const auto row = [](const char *name, const char *menu, const char *caption, QKeySequence keys = {}, int help = 0,
                        bool checkable = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(menu) << QString::fromUtf8(caption)
                            << keys << help << checkable;
    };
    // box marks an item as checkable. Its help id comes before the keys, which is the reverse of
    // row, so box(..., 60, key(Qt::Key_F12)) gives help 60 and the key F12.
    const auto box = [&row](const char *name, const char *menu, const char *caption, int help = 0,
                            QKeySequence keys = {}) { row(name, menu, caption, keys, help, true); };
    // Edit: the items the document window's test leaves out.
    row("mnuEditPasteAsHTML", "mnuEdit", "Paste as HTML");
    row("mnuEditDelete", "mnuEdit", "&Delete");
    row("mnuFind", "mnuEdit", "&Find...", key(Qt::CTRL | Qt::Key_F));
    row("mnuReplace", "mnuEdit", "&Replace...", key(Qt::CTRL | Qt::Key_H));
    row("mnuEditSpellChecker", "mnuEdit", "&Spell checker", key(Qt::CTRL | Qt::SHIFT | Qt::Key_F11));
    // Options
    box("mnuInsertStartTemplateonOpen", "mnuOptions", "Insert start te&mplate in new document");
    box("mnuAutosave", "mnuOptions", "&Autosave file before test", 57);
    box("mnuSaveOnClose", "mnuAutofileSave", "Automatically save when closing");
    box("mnuSaveEveryFive", "mnuAutofileSave", "Automatically save every five minutes");
    box("mnuPassNameAtStartup", "mnuDDEAdvanced", "Pass file NAME to browser at startup");
    box("mnuPassURLAtStartup", "mnuDDEAdvanced", "Pass file URL to browser at startup");
    box("mnuPassNameForDDE", "mnuDDEAdvanced", "Pass file NAME to browser for DDE");
    box("mnuPassURLForDDE", "mnuDDEAdvanced", "Pass file URL to browser for DDE");
    // Captions are compared exactly, including the double space before "<P>".
    box("mnuLineBreaks(0)", "mnuConfigureParagraph", "&No newline");
    box("mnuLineBreaks(1)", "mnuConfigureParagraph", "Newline be&fore  <P>");
    box("mnuLineBreaks(2)", "mnuConfigureParagraph", "Ne&wline after  <P>");
    box("mnuLineBreaks(3)", "mnuConfigureParagraph", "Newline b&oth before and after <P>");
    box("mnuPTagOnly", "mnuConfigureParagraph", "&Insert <P> tag only");
    box("mnuBracketParagraphs(0)", "mnuConfigureParagraph", "&Bracket with <P></P>");
    box("mnuBracketParagraphs(1)", "mnuConfigureParagraph", "Bracket with <P ALIGN=&LEFT></P>");
    box("mnuBracketParagraphs(2)", "mnuConfigureParagraph", "Bracket with <P ALIGN=&CENTER></P>");
    box("mnuBracketParagraphs(3)", "mnuConfigureParagraph", "Bracket with <P ALIGN=&RIGHT></P>");
    box("mnuOptAutoconvert", "mnuOptions", "Autoco&nvert UNIX files to DOS", 59);
    box("mnuoptUseLowerCase", "mnuOptions", "Use &lower case tags", 60, key(Qt::Key_F12));
    row("mnuConvertHTMLCase", "mnuOptions", "Convert tags to preferred case", key(Qt::CTRL | Qt::Key_F12));
    box("mnuUseColoredTags", "mnuOptions", "Use colored tags as default");
    row("mnuRefreshColors", "mnuOptions", "Refresh Colors", key(Qt::Key_F6));
    row("mnuoptEditUserTools", "mnuOptions", "Edit User &Tools...", {}, 63);
    row("mnuOptselectUTDir", "mnuOptions", "Select default User Tools &directory...", {}, 64);
    box("mnuoptHideLowerToolBar", "mnuOptions", "&Hide tag tools palette", 65);
    box("mnuWordWrap", "mnuOptions", "&Word wrap on");
    box("mnuOptToolTips", "mnuOptions", "Display 'Tool Ti&ps'");
    row("mnuFont", "mnuOptions", "Default &font...", {}, 61);
    // Filters
    row("mnuFiltersConvertUnixToDos", "mnuFilterS", "Convert &UNIX text to DOS text", {}, 67);
    row("MnuFIltersConvertDosToUnix", "mnuFilterS", "Con&vert DOS text to UNIX text", {}, 55);
    row("mnuFilConvertIso", "mnuFilterS", "Convert &ISO ASCII codes to HTML", {}, 68);
    row("mnucmdStripSelectedHTML", "mnuFilterS", "Str&ip HTML", {}, 69);
    row("mnuFilterRefSelParagraphs", "mnuFilterS", "Reformat para&graphs", {}, 70);
    row("mnuFilterStripExtraNewlines", "mnuFilterS", "Strip e&xtra newlines", {}, 71);
    row("mnuURLExtractLinks", "mnuFilterS", "Extract && display link &URLs", {}, 72);
    // ISO
    box("mnuOptShowIsoList", "mnuLiteralChars", "Show ISO Characters l&ist", 62);
    // In a menu caption "&&" shows as a single "&", so "<  (&&lt;)" displays as "<  (&lt;)".
    row("mnulitspecial(0)", "mnuLiteralChars", "<  (&&lt;)");
    row("mnulitspecial(2)", "mnuLiteralChars", "&&  (&&amp;)");
    row("mnulitspecial(3)", "mnuLiteralChars", "\"  (&&quot;)");
    row("mnulitspecial(4)", "mnuLiteralChars", "Nonbreaking space  (&&nbsp;)");
    row("mnulitspecial(5)", "mnuLiteralChars", "© (&&copy;)");
    row("mnulitspecial(8)", "mnuLiteralChars", "à (&&agrave;)");
    row("mnulitspecial(17)", "mnuLiteralChars", "å (&&aring;)");
    // Command
    row("mnuCmdRepeatLastCommand", "mnuCommands", "Repeat last command", key(Qt::CTRL | Qt::Key_R));
    row("mnuCmdInsertParagraphMarkings", "mnuCommands", "Autoinsert &paragraph markings", {}, 76);
    row("mnuCmdInsertLineBreaks", "mnuCommands", "Autoinsert &line breaks", {}, 77);
    row("mnuCmdCreateFormattedLink", "mnuCommands", "Create formatted lin&k", key(Qt::CTRL | Qt::Key_K), 78);
    row("mnuHorizontalLine", "mnuCommands", "Insert &horizontal line", key(Qt::CTRL | Qt::Key_L), 79);
    row("mnuCmdStandardWrapper", "mnuCommands", "Display &standard document template", {}, 80);
    row("mnuTitle", "mnuCommands", "Mark selected text as &TITLE", {}, 12);
    row("mnuCmdBody", "mnuCommands", "Mark selected text as &BODY", {}, 81);
    row("mnucmdHEAD", "mnuCommands", "Mark selected text as &HEAD", {}, 82);
    row("mnucmdHTML", "mnuCommands", "Mark selected text as HT&ML", {}, 83);
    // Special
    row("mnuCmdSetColors", "mnuSpecial", "&Background Aidlet", key(Qt::Key_F5), 85);
    row("mnuURLOpenURLAidlet", "mnuSpecial", "&URL Aidlet", key(Qt::Key_F2), 114);
    row("mnuTableAidlet", "mnuSpecial", "&Table tool bar", key(Qt::Key_F11));
    row("mnuTableAttributes", "mnuTable", "Table...");
    row("mnuRowAttributes", "mnuTable", "Row...");
    row("mnuHeaderattributes", "mnuTable", "Header...");
    row("mnuTableData", "mnuTable", "Data...");
    // Ctrl+F5 is also bound by the main window's item of the same name, which
    // keysReachTheDocumentMenusOnly relies on.
    row("mnuQuickFrames", "mnuSpecial", "&QuickFrames...", key(Qt::CTRL | Qt::Key_F5));
    row("mnuQuickMap", "mnuSpecial", "Image &Map...", key(Qt::SHIFT | Qt::Key_F6));
    row("mnuCmdFormsAidlet", "mnuSpecial", "Form tool &bar", key(Qt::Key_F8), 126);
    row("mnuSpecialFormattributes", "mnuSpecialFormComponents", "Form...");
    row("mnuSpecialTextBox", "mnuSpecialFormComponents", "Text box...");
    row("mnuSpecialradiobutton", "mnuSpecialFormComponents", "Radio button...");
    row("mnuSpecialCheckbox", "mnuSpecialFormComponents", "Check box...");
    row("mnuSpecialSelectionList", "mnuSpecialFormComponents", "Selection list...");
    row("mnuSpecialSubmitButton", "mnuSpecialFormComponents", "Submit button...");
    row("mnuSpecialResetButton", "mnuSpecialFormComponents", "Reset button...");
    row("mnuSpecialFontTags", "mnuSpecial", "Apply font ta&gs", key(Qt::CTRL | Qt::Key_F8));
    row("mnuSpecialFontAttributes", "mnuSpecial", "Font attributes...", key(Qt::CTRL | Qt::SHIFT | Qt::Key_F8));
    row("mnuSetBaseFont", "mnuSpecial", "Set base font...", key(Qt::SHIFT | Qt::Key_F8));
    row("mnuSpecialMarqueetags", "mnuSpecial", "Apply mar&quee tags", key(Qt::CTRL | Qt::Key_F7));
    row("mnuSpecialMarquee", "mnuSpecial", "Marquee attributes...", key(Qt::CTRL | Qt::SHIFT | Qt::Key_F7));
    row("mnuSpecialSoundTags", "mnuSpecial", "Apply s&ound tags", key(Qt::CTRL | Qt::Key_F9));
    row("mnuSpecialSoundAttributes", "mnuSpecial", "Sound attributes", key(Qt::CTRL | Qt::SHIFT | Qt::Key_F9));
    row("mnuVideoClip", "mnuSpecial", "Video clip");
    // URL
    row("mnuCmdCreateLocal", "mnuURL", "Create local &file reference...", {}, 90);
    row("mnuCmdConvertCelloBookmarkFile", "mnuURLAutoconvert", "Cello &Bookmark file...", {}, 139);
    row("mnuCmdConvertMarkwellFile", "mnuURLAutoconvert", "&Markwell URL file...", {}, 140);
    row("mnucmdConvertMosaicIniFile", "mnuURLAutoconvert", "URLs in &Mosaic.ini file...", {}, 141);
    row("mnuURLEditBuildURLFiles", "mnuURL", "&Edit/Build Markwell URL files...", {}, 134);
    row("mnuUrlAutoCreateBrowserPage", "mnuURL", "Automatically create a browser &page...", {}, 142);
    // Objects
    row("mnuOLE", "mnuScripting", "Active&X Object...");
    row("mnuAppletTag", "mnuScripting", "&Applet tag...");
    row("mnuEmbegTag", "mnuScripting", "&Embed tag...");
    row("mnuScriptTag", "mnuScripting", "&Script tag...");
    // Publish
    row("mnuQuickPublish", "mnuPublish", "Quick &Publish...", key(Qt::Key_F4));
    row("mnuSiteAidlet", "mnuPublish", "Site &Aidlet...", key(Qt::CTRL | Qt::Key_F4));
    row("mnuSetLocalWebRoot", "mnuPublishSetup", "Set local &web root...");
    row("mnuSiteDef", "mnuPublishSetup", "Define &remote sites...");
    row("mnuInsertWebroot", "mnuPublish", "Insert &web root", key(Qt::CTRL | Qt::Key_W));
    row("mnuInsertFernhollowLink", "mnuPublish", "Insert link to &Fernhollow");
}

// The item must be a direct action of the named menu; being reachable somewhere deeper does not
// pass.
void TestDocumentMenus::items()
{
    QFETCH(QString, name);
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(int, help);
    QFETCH(bool, checkable);
    Program p;
    Document *w = p.open();
    QAction *a = action(w, name);
    QVERIFY(a);
    QVERIFY(documentMenu(w, menu)->actions().contains(a));
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->shortcut(), shortcut);
    QCOMPARE(a->property("HelpContextID").toInt(), help);
    QCOMPARE(a->isCheckable(), checkable);
}

void TestDocumentMenus::everyRowIsBuiltUnderItsMenu()
{
    Program p;
    Document *w = p.open();
    // Every declared document-menu row must have a built action placed under its parent menu.
    for (const CommandRow &row : Commands().rows(Surface::DocumentMenu)) {
        QAction *a = action(w, row.name);
        QVERIFY2(a, qPrintable(row.name));
        // parent is null for a top-level row. It is only dereferenced in the else branch, where
        // the row names a parent.
        QMenu *parent = documentMenu(w, row.parent);
        // A top-level row's action is the title action of one of the bar's menus, so its menu()
        // must be one of them.
        if (row.parent.isEmpty())
            QVERIFY(documentMenus(w).contains(a->menu()));
        else
            QVERIFY2(parent && parent->actions().contains(a), qPrintable(row.name));
    }
    // The ISO items: 17 entities around one separator.
    QMenu *iso = documentMenu(w, "mnuLiteralChars");
    // Indices 0 to 17 give 18 lettered actions, and index 7 is the separator, which leaves 17
    // entities. The 2 are the menu's other actions, among them the ISO list check item.
    QCOMPARE(iso->actions().size(), 2 + 18);
    QVERIFY(action(w, "mnulitspecial(7)")->isSeparator());
}

// An item is enabled exactly while its routine (its own or the main window's) is there.
void TestDocumentMenus::enabledFollowsTheRoutines()
{
    Program p;
    Document *w = p.open();
    const CommandTable &table = Commands();
    QStringList disabled;
    // The built action's enabled state must equal the table's availability for every shown item,
    // except the two exclusions below.
    for (const CommandRow &row : table.rows(Surface::DocumentMenu)) {
        // A hidden item reads as disabled; "Paste as HTML" also needs the clipboard.
        if (row.kind != CommandKind::Item || row.hidden || row.name == QLatin1String("mnuEditPasteAsHTML"))
            continue;
        QVERIFY2(action(w, row.name)->isEnabled() == table.isAvailable(row), qPrintable(row.name));
        if (!action(w, row.name)->isEnabled())
            disabled << row.name;
    }
    // What is disabled belongs to a later subsystem whose routine is not there yet.
    for (const QString &name : std::as_const(disabled)) {
        // find cannot return null here, because the name came from the same table's rows.
        const Subsystem owner = table.owner(table.find(Surface::DocumentMenu, name)->command);
        QVERIFY2(owner != Subsystem::App && owner != Subsystem::Editor, qPrintable(name));
    }
    // A forwarded item (one the main window's menus show too) follows the main
    // window's command, while one is still unbuilt.
    for (const CommandRow &row : table.rows(Surface::DocumentMenu)) {
        // Only the items found disabled above are tried; each must also be visible.
        if (row.kind != CommandKind::Item || row.hidden || !disabled.contains(row.name))
            continue;
        bool forwarded = false;
        for (const CommandRow &main : table.rows(Surface::MainMenu))
            forwarded = forwarded || (main.kind == CommandKind::Item && main.command == row.command);
        if (!forwarded)
            continue;
        // Registering a routine that does nothing is enough for the item to become enabled. The
        // loop stops after the first such item, so a single example covers the rule.
        QVERIFY(RegisterCommand(row.command, [] {}));
        QVERIFY2(action(w, row.name)->isEnabled(), qPrintable(row.name));
        break;
    }
}

// Once the program is started, every row a user can reach runs a routine,
// whichever subsystem declared it; the rows that run nothing are named here.
void TestDocumentMenus::everyBuiltRowHasItsRoutine()
{
    Program p;
    Document *w = p.open();
    const CommandTable &table = Commands();
    // Hidden rows that run nothing themselves: the browser list's template item
    // (each browser gets an item of its own) and the never-shown whole-text strip.
    const QStringList hiddenWithoutRoutine = {Cmd::Doc::mnuBrowser0, Cmd::Doc::mnucmdStripHTML};
    QSet<Surface> surfaces;
    QSet<Subsystem> owners;
    QStringList withoutRoutine;
    // Rows with an empty command, such as menus and separators, run nothing and are skipped.
    for (const CommandRow &row : table.rows()) {
        if (row.command.isEmpty())
            continue;
        surfaces.insert(row.surface);
        QVERIFY2(table.hasCommand(row.command), qPrintable(row.name));
        // The owner stored on each row must match the table's owner for its command, so every row
        // of one id has one owner.
        QVERIFY2(row.owner == table.owner(row.command), qPrintable(row.name)); // every row of an id, one owner
        owners.insert(table.owner(row.command));
        // Rows with a Release gate are left out of this equality; for the rest, availability means
        // having a routine.
        if (row.gate != ButtonGate::Release)
            QCOMPARE(table.isAvailable(row), table.hasRoutine(row.command));
        if (table.isAvailable(row))
            continue;
        // Any row that cannot run must be hidden, and the message names the row and its command.
        QVERIFY2(row.hidden, qPrintable(row.name + " runs " + row.command + ", which has no routine"));
        if (!withoutRoutine.contains(row.command))
            withoutRoutine << row.command;
    }
    QCOMPARE(withoutRoutine, hiddenWithoutRoutine);
    // Each of the six surfaces must contribute at least one row that runs a command.
    for (Surface surface : {Surface::MainMenu, Surface::MainToolBar, Surface::DocumentMenu, Surface::DocumentStrip,
                            Surface::Palette, Surface::Popup})
        QVERIFY2(surfaces.contains(surface), qPrintable(QString::number(int(surface))));
    for (Subsystem s : {Subsystem::TextTools, Subsystem::Elements, Subsystem::Builders, Subsystem::FramesMaps,
                        Subsystem::Preview, Subsystem::UrlManager, Subsystem::Publishing})
        QVERIFY2(owners.contains(s), qPrintable(QString::number(int(s))));
    // What the built window shows agrees with the table.
    QVERIFY(action(w, "mnuFSave")->isEnabled());
    // Find and the spell checker are compared with the table, not fixed to true, so the check
    // holds whether or not their routine is registered.
    QCOMPARE(action(w, "mnuFind")->isEnabled(), table.isAvailable(Cmd::Doc::mnuFind));
    QVERIFY(p.toolButton("cmdBold")->isEnabled());
    QVERIFY(documentButton(w, QStringLiteral("cmdSave"))->isEnabled());
    QCOMPARE(documentButton(w, QStringLiteral("cmdSpellCheck"))->isEnabled(), table.isAvailable(Cmd::Doc::mnuEditSpellChecker));
    // A later subsystem's registration enables every surface that shows the command:
    // a menu item and the tool-strip button of one id, while one is still unbuilt.
    const QList<CommandRow> menuRows = table.rows(Surface::DocumentMenu); // `item` points into it
    for (const CommandRow &strip : table.rows(Surface::DocumentStrip)) {
        const CommandRow *item = nullptr;
        // If several items run the strip button's command, the last one found is used.
        for (const CommandRow &row : menuRows)
            if (row.kind == CommandKind::Item && row.command == strip.command)
                item = &row;
        // Skips strips that have no matching menu item, that run nothing, or whose command already
        // has a routine. The first strip left must start with both its button and its item
        // disabled.
        if (!item || strip.command.isEmpty() || table.hasRoutine(strip.command))
            continue;
        QAbstractButton *button = documentButton(w, strip.name);
        QVERIFY2(button && !button->isEnabled() && !action(w, item->name)->isEnabled(), qPrintable(strip.name));
        // A single registration must enable both surfaces at once, the strip button and the menu
        // item.
        QVERIFY(RegisterCommand(strip.command, [] {}));
        QVERIFY(button->isEnabled());
        QVERIFY(action(w, item->name)->isEnabled());
        break;
    }
}

void TestDocumentMenus::shortcutsAreUnique()
{
    Program p;
    QHash<QKeySequence, QString> seen;
    // Only item rows with a key are counted. A key that appears a second time fails with both row
    // names.
    for (const CommandRow &row : Commands().rows(Surface::DocumentMenu)) {
        if (row.kind != CommandKind::Item || row.shortcut.isEmpty())
            continue;
        QVERIFY2(!seen.contains(row.shortcut),
                 qPrintable(row.shortcut.toString() + " " + seen.value(row.shortcut) + " " + row.name));
        seen.insert(row.shortcut, row.name);
    }
    // The document menus declare exactly 37 distinct keys.
    QCOMPARE(seen.size(), 37);
    // The built window binds each of them once, with the browser and window items added.
    p.f.ctx.settings.Browsers = {{QStringLiteral("/usr/bin/a"), QStringLiteral("Alpha")}};
    Document *w = p.open();
    QVERIFY(documentMenuItem(w, QStringLiteral("mnuBrowser(1)")));
    // Opening the Window menu lets it build its items before the actions are gathered.
    openMenu(w, "mnuWindow");
    QHash<QKeySequence, QString> bound;
    // Each built action with a key is recorded, and a second action on the same key fails the
    // test.
    for (QAction *a : w->View()->findChildren<QAction *>()) {
        if (a->shortcut().isEmpty())
            continue;
        QVERIFY2(!bound.contains(a->shortcut()), qPrintable(a->shortcut().toString() + " " + a->objectName()));
        bound.insert(a->shortcut(), a->objectName());
    }
    // The counts must match, so the added browser and window items contribute no keys beyond the
    // table's.
    QCOMPARE(bound.size(), seen.size());
}

// While a document is active, a key the main window's menus also bind runs the
// document's item once (the main window's menus are out of the bar).
void TestDocumentMenus::keysReachTheDocumentMenusOnly()
{
    Program p;
    int quickFrames = 0;
    // Counts runs of the main window's QuickFrames command, which Ctrl+F5 reaches below.
    QVERIFY(RegisterCommand(Cmd::Main::mnuQuickFrames, [&quickFrames] { ++quickFrames; }));
    Document *w = p.open(QStringLiteral("x"));
    p.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.main));
    // While a document is active, the bar shows only the document's menus.
    QCOMPARE(p.shownMenus(), documentMenus(w));
    Settings &s = p.f.ctx.settings;
    s.LowerCaseFlag = false;
    s.UseColoredTags = false;
    // F12 is the document's "Use lower case tags" item. The flag turning on shows the item ran,
    // and UseColoredTags staying off shows no other toggle did.
    QTest::keyClick(p.main, Qt::Key_F12);
    QVERIFY(s.LowerCaseFlag);
    QVERIFY(!s.UseColoredTags);
    QTest::keyClick(p.main, Qt::Key_F5, Qt::ControlModifier);
    // A count of exactly one means the press ran a single binding, not both the document's item
    // and the main window's.
    QCOMPARE(quickFrames, 1);
}

// Every binding a key press can reach while a document is active: the document's
// menus, the sub-window Qt wraps it in (its system menu), the MDI area, the main
// window's shown menus and any QShortcut. None may be bound twice.
void TestDocumentMenus::noKeyIsBoundTwiceInADocument()
{
    Program p;
    p.f.ctx.settings.Browsers = {{QStringLiteral("/usr/bin/a"), QStringLiteral("Alpha")}};
    Document *w = p.open(QStringLiteral("x"));
    QVERIFY(documentMenuItem(w, QStringLiteral("mnuBrowser(1)")));
    openMenu(w, "mnuWindow");
    QMdiSubWindow *sub = subWindowOf(w);
    QVERIFY(sub);
    QList<QAction *> reachable;
    // Gathers the actions of the sub-window, the MDI area and the main window, followed by the
    // system menu, the document's actions and the shown menus.
    reachable << sub->actions() << p.mdiArea()->actions() << p.main->actions();
    if (QMenu *system = sub->systemMenu())
        reachable << system->actions();
    for (QAction *a : w->View()->findChildren<QAction *>())
        reachable << a;
    for (QMenu *m : p.shownMenus())
        for (QAction *a : m->findChildren<QAction *>())
            reachable << a;
    QHash<QKeySequence, QString> bound;
    // An action listed by more than one source is checked once, so it is not taken for its own
    // duplicate.
    QSet<QAction *> seen;
    for (QAction *a : std::as_const(reachable)) {
        if (seen.contains(a))
            continue;
        seen.insert(a);
        for (const QKeySequence &k : a->shortcuts()) {
            // The action's object name is reported, or its text when it has no name.
            const QString who = a->objectName().isEmpty() ? a->text() : a->objectName();
            QVERIFY2(!bound.contains(k), qPrintable(k.toString() + ": " + bound.value(k) + " and " + who));
            bound.insert(k, who);
        }
    }
    // QShortcut objects under the main window are checked against the same map of bound keys.
    for (QShortcut *s : p.main->findChildren<QShortcut *>())
        for (const QKeySequence &k : s->keys()) {
            QVERIFY2(!bound.contains(k), qPrintable(k.toString() + ": " + bound.value(k) + " and a shortcut"));
            bound.insert(k, s->objectName());
        }
    // The document's own keys are all there.
    QVERIFY(bound.contains(key(Qt::CTRL | Qt::Key_W)));
    QCOMPARE(bound.value(key(Qt::CTRL | Qt::Key_W)), QStringLiteral("mnuInsertWebroot"));
    QCOMPARE(bound.value(key(Qt::CTRL | Qt::Key_F4)), QStringLiteral("mnuSiteAidlet"));
}

void TestDocumentMenus::toolWindowKeysReachTheirCommands_data()
{
    // modal marks windows shown as modal dialogs. Those are reached through the prompter's dialog
    // hook while they are shown, not found afterwards among the top-level widgets.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("modal");
    QTest::newRow("URL Aidlet") << Cmd::Doc::mnuURLOpenURLAidlet << "frmListBox" << false;
    QTest::newRow("URL Manager") << Cmd::Doc::mnuURLEditBuildURLFiles << "frmURLData" << true;
    QTest::newRow("Edit User Tools") << Cmd::Main::mnuoptEditUserTools << "frmEditUserTools" << false;
    QTest::newRow("Find") << Cmd::Doc::mnuFind << "frmFind" << false;
    QTest::newRow("Replace") << Cmd::Doc::mnuReplace << "frmReplace" << false;
    QTest::newRow("Table Tags") << Cmd::Doc::mnuTableAttributes << "frmSetupTable" << false;
    QTest::newRow("Table Header Tags") << Cmd::Doc::mnuHeaderattributes << "frmSetTableHeader" << false;
    QTest::newRow("Table Row Tags") << Cmd::Doc::mnuRowAttributes << "frmSetTableRow" << false;
}

void TestDocumentMenus::toolWindowKeysReachTheirCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(bool, modal);
    // Qt warns "Ambiguous shortcut" when one key has two bindings in reach. Turning that warning
    // into a failure catches the ambiguity even when a key still seems to work.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
    Program p;
    p.open(QStringLiteral("x"));
    QStringList missed;
    // A window that cannot be made active cannot receive keys, so it is reported as a miss in
    // place of its key results.
    auto check = [&](QWidget *w) {
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            missed << QStringLiteral("not active");
        else
            missed = missedWindowKeys(w);
    };
    // The prompter hands over the modal dialog. The handler shows it, runs the key check inside it
    // and returns 0.
    if (modal)
        p.f.prompter.expectDialog(window, [&](QDialog &d) {
            d.show();
            check(&d);
            return 0;
        });
    // Running the command opens the tool window named by the row.
    QVERIFY(RunCommand(command));
    if (!modal) {
        QWidget *shown = nullptr;
        // The last visible top-level widget with the expected object name is the one checked.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == window && w->isVisible())
                shown = w;
        QVERIFY2(shown, qPrintable(window));
        check(shown);
    }
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));
    // No prompt may be unexpected, and none may be left pending, so the modal row's expectation
    // must have been used.
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
    QCOMPARE(p.f.prompter.pending(), 0);
}

// Typed into the editor, as a user does: the key reaches the menu item, with no
// ambiguity for Qt to warn about.
void TestDocumentMenus::ctrlWInsertsTheWebRoot()
{
    // The key must reach one binding; any ambiguity warning fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
    Program p;
    p.f.ctx.settings.LowerCaseFlag = true;
    p.f.ctx.settings.WebRoot = QStringLiteral("/srv/web/");
    // "ab" with the caret at offset 1, so the web root is inserted between the two letters.
    Document *w = p.open(QStringLiteral("ab"), 1);
    p.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.main));
    w->FocusEditor();
    // The key is sent to the widget that actually holds the focus after FocusEditor, as a user's
    // typing would be.
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("afile:///srv/web/b"));
    // The sub-window must still be shown and still be the only one, so Ctrl+W closed nothing.
    QVERIFY(subWindowOf(w) && subWindowOf(w)->isVisible());
    QCOMPARE(p.windows(), 1);
}

// The key of a disabled item does nothing to the text: the editor control
// must not take it for a binding of its own. Every keyed item is disabled in
// turn, as items are while their subsystem or their window's state does not allow them.
void TestDocumentMenus::keysOfDisabledItemsLeaveTheText()
{
    Program p;
    // Offset 5 puts the caret inside the text, so an insertion or deletion anywhere would change
    // it.
    Document *w = p.open(QStringLiteral("one\r\ntwo\r\n"), 5);
    p.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.main));
    w->FocusEditor();
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor);
    int tried = 0;
    for (QAction *a : w->View()->findChildren<QAction *>()) {
        // Skips actions with no key or with more than one, because only the first combination is
        // pressed.
        if (a->shortcut().isEmpty() || a->shortcut().count() != 1)
            continue;
        // The state is saved and restored around the press, so each action is disabled only for
        // its own key.
        const bool enabled = a->isEnabled();
        a->setEnabled(false);
        const QKeyCombination k = a->shortcut()[0];
        QTest::keyClick(editor, k.key(), k.keyboardModifiers());
        a->setEnabled(enabled);
        // The text must come back unchanged byte for byte, including the CRLFs. The message names
        // the key that changed it.
        QVERIFY2(w->Editor()->TextAll() == QStringLiteral("one\r\ntwo\r\n"), qPrintable(a->shortcut().toString()));
        ++tried;
    }
    // At least one keyed action has to be tried, so an empty window cannot pass.
    QVERIFY(tried >= 1);
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
}

// What the enabled items do to the document.
void TestDocumentMenus::routines_data()
{
    // Each row holds the item, the starting text, the selection as offsets, the lower-case flag
    // and the expected text.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("result");
    const QString webRootLower = QStringLiteral("file:///srv/web/");
    QTest::newRow("iso lt") << "mnulitspecial(0)" << "ab" << 1 << 1 << false << "a&lt;b";
    // mnulitspecial(1) is not in items_data but is built and inserts "&gt;".
    QTest::newRow("iso gt") << "mnulitspecial(1)" << "" << 0 << 0 << false << "&gt;";
    QTest::newRow("iso amp") << "mnulitspecial(2)" << "" << 0 << 0 << false << "&amp;";
    QTest::newRow("iso quot") << "mnulitspecial(3)" << "" << 0 << 0 << true << "&quot;";
    // The selected "x" (offsets 0 to 1) is replaced by the entity, and the entity keeps its lower
    // case even though upper case is preferred.
    QTest::newRow("iso nbsp, upper case preferred") << "mnulitspecial(4)" << "x" << 0 << 1 << false << "&nbsp;";
    QTest::newRow("iso copy") << "mnulitspecial(5)" << "" << 0 << 0 << false << "&copy;";
    QTest::newRow("iso aring") << "mnulitspecial(17)" << "" << 0 << 0 << false << "&aring;";
    QTest::newRow("title") << "mnuTitle" << "abc" << 0 << 3 << false << "<TITLE>abc</TITLE>";
    QTest::newRow("title lower") << "mnuTitle" << "abc" << 0 << 3 << true << "<title>abc</title>";
    // The web root comes out the same whichever case is preferred.
    QTest::newRow("web root") << "mnuInsertWebroot" << "" << 0 << 0 << true << webRootLower;
    QTest::newRow("web root upper") << "mnuInsertWebroot" << "" << 0 << 0 << false << webRootLower;
    // The tag and attribute names follow the case setting, while the link text stays as it is.
    QTest::newRow("maker link") << "mnuInsertFernhollowLink" << "" << 0 << 0 << true
                                << "<a href=\"" + QStringLiteral(QUIRE97_PRODUCT_WEB_ADDRESS)
                                       + "\">This page was created with Markwell Quire 97</a>";
    QTest::newRow("maker link upper") << "mnuInsertFernhollowLink" << "" << 0 << 0 << false
                                      << "<A HREF=\"" + QStringLiteral(QUIRE97_PRODUCT_WEB_ADDRESS)
                                             + "\">This page was created with Markwell Quire 97</A>";
    // BODY, HEAD and HTML put the selection on its own lines with CRLF, whereas TITLE wraps it
    // inline.
    QTest::newRow("body") << "mnuCmdBody" << "abc" << 0 << 3 << false << "<BODY>\r\nabc\r\n</BODY>";
    QTest::newRow("head") << "mnucmdHEAD" << "abc" << 0 << 3 << true << "<head>\r\nabc\r\n</head>";
    QTest::newRow("html") << "mnucmdHTML" << "abc" << 0 << 3 << false << "<HTML>\r\nabc\r\n</HTML>";
    // With an empty selection at 0, the whole text is wrapped by TemplateHead and TemplateTail.
    QTest::newRow("template") << "mnuCmdStandardWrapper" << "abc" << 0 << 0 << true << "<head>abc<tail>";
}

void TestDocumentMenus::routines()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, lower);
    QFETCH(QString, result);
    Program p;
    // The web root and template parts are set before the document opens, so every row sees the
    // same settings.
    p.f.ctx.settings.LowerCaseFlag = lower;
    p.f.ctx.settings.WebRoot = QStringLiteral("/srv/web/");
    p.f.ctx.settings.TemplateHead = QStringLiteral("<head>");
    p.f.ctx.settings.TemplateTail = QStringLiteral("<tail>");
    Document *w = p.open(text);
    select(w->Editor(), from, to);
    QAction *a = action(w, item);
    // Each item under test must be enabled before it is triggered.
    QVERIFY(a && a->isEnabled());
    a->trigger();
    QCOMPARE(w->Editor()->TextAll(), result);
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
    // VerbatimInsert must be off again once the routine is done.
    QVERIFY(!tagInsert().VerbatimInsert);
}

void TestDocumentMenus::repeatAndConversions()
{
    Program p;
    Document *w = p.open(QStringLiteral("abc"));
    EditorControl *e = w->Editor();
    // Repeat does the last markup command again, here an entity.
    select(e, 3, 3);
    action(w, "mnulitspecial(4)")->trigger();
    action(w, "mnuCmdRepeatLastCommand")->trigger();
    // The entity is inserted once by its item and once more by Repeat, giving two "&nbsp;".
    QCOMPARE(e->TextAll(), QStringLiteral("abc&nbsp;&nbsp;"));

    // The selected lines become HTML lines.
    e->setTextAll(QStringLiteral("one\r\ntwo"));
    action(w, "mnuCmdInsertLineBreaks")->trigger();
    // Only the "<BR>" after the first line is checked, not the exact text.
    QVERIFY2(e->TextAll().contains(QLatin1String("one<BR>")), qPrintable(e->TextAll()));
    e->setTextAll(QStringLiteral("one\r\n\r\ntwo"));
    action(w, "mnuCmdInsertParagraphMarkings")->trigger();
    QVERIFY2(e->TextAll().contains(QLatin1String("<P>")), qPrintable(e->TextAll()));

    // A local file reference from the chosen file.
    const QString file = p.f.tempPath(QStringLiteral("page.html"));
    // The file is written first, so the file picked through the prompter exists.
    writeBytes(file, "x");
    e->setTextAll(QString());
    // The prompter answers the next open-file dialog with this path.
    p.f.prompter.expectOpenFile(file);
    action(w, "mnuCmdCreateLocal")->trigger();
    // The inserted reference must name the chosen file.
    QVERIFY2(e->TextAll().contains(QLatin1String("page.html")), qPrintable(e->TextAll()));
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
}

void TestDocumentMenus::isoEntityFromCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("entity");
    QTest::newRow("lt") << "<  (&&lt;)" << "&lt;";
    QTest::newRow("amp before the parenthesis") << "&&  (&&amp;)" << "&amp;";
    // The entity name is lowered: "AUML" gives "auml".
    QTest::newRow("upper case") << "x (&&AUML;)" << "&auml;";
    // A single "&" does not yield an ampersand, so "x (&copy;)" gives "copy;". Only "&&" produces
    // the leading "&".
    QTest::newRow("single ampersand") << "x (&copy;)" << "copy;";
    // A caption with no parentheses gives an empty entity.
    QTest::newRow("no parentheses") << "plain" << "";
}

void TestDocumentMenus::isoEntityFromCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, entity);
    QCOMPARE(IsoEntityFromCaption(caption), entity);
}

void TestDocumentMenus::optionChecksFollowSettings()
{
    Program p;
    Document *w = p.open();
    Settings &s = p.f.ctx.settings;
    // Two rounds, all on and then all off, show that the checks follow the settings both ways.
    for (bool on : {true, false}) {
        s.AutoSaveFlag = on;
        s.LowerCaseFlag = on;
        s.UseColoredTags = on;
        s.ConvertUnixFlag = on;
        s.ToolTips = on;
        s.StartupUseUrl = on;
        // DdeUseUrl is set opposite to the rest, so the DDE name and URL items swap their expected
        // checks.
        s.DdeUseUrl = !on;
        s.SaveEveryFive = on;
        s.SaveOnClose = on;
        s.InsertTemplateOnNew = on;
        // LineBreaks 2 must check mnuLineBreaks(2), and 0 must check mnuLineBreaks(0).
        s.LineBreaks = on ? 2 : 0;
        // Opening Options refreshes the checks of its submenus too, such as Autosave and DDE.
        openMenu(w, "mnuOptions");
        QCOMPARE(checked(w, "mnuAutosave"), on);
        QCOMPARE(checked(w, "mnuoptUseLowerCase"), on);
        QCOMPARE(checked(w, "mnuUseColoredTags"), on);
        QCOMPARE(checked(w, "mnuOptAutoconvert"), on);
        QCOMPARE(checked(w, "mnuOptToolTips"), on);
        QCOMPARE(checked(w, "mnuPassURLAtStartup"), on);
        QCOMPARE(checked(w, "mnuPassNameAtStartup"), !on);
        QCOMPARE(checked(w, "mnuPassURLForDDE"), !on);
        QCOMPARE(checked(w, "mnuPassNameForDDE"), on);
        QCOMPARE(checked(w, "mnuSaveEveryFive"), on);
        QCOMPARE(checked(w, "mnuSaveOnClose"), on);
        QCOMPARE(checked(w, "mnuInsertStartTemplateonOpen"), on);
        QCOMPARE(checked(w, "mnuLineBreaks(2)"), on);
        QCOMPARE(checked(w, "mnuLineBreaks(0)"), !on);
    }
    // The ISO list's item shows whether the list window is open and visible.
    QWidget list;
    // Registers the widget as the open ISO list window, so the menu can see whether it is visible.
    QVERIFY(SetToolWindowOpen(QStringLiteral("frmISOList"), &list));
    list.show();
    openMenu(w, "mnuLiteralChars");
    QVERIFY(checked(w, "mnuOptShowIsoList"));
    list.hide();
    // Opening the Options menu also clears the ISO list check that sits in the ISO menu.
    openMenu(w, "mnuOptions");
    QVERIFY(!checked(w, "mnuOptShowIsoList"));
    // Unregisters the window before the local widget is destroyed at the end of the scope.
    SetToolWindowOpen(QStringLiteral("frmISOList"), nullptr);
}

void TestDocumentMenus::paletteCheckFollowsThePalette()
{
    Program p;
    Document *w = p.open();
    QWidget palette;
    // Registers the palette as the open frmToolBar2, whose visibility the "Hide tag tools palette"
    // item reflects inversely.
    QVERIFY(SetToolWindowOpen(QStringLiteral("frmToolBar2"), &palette));
    palette.show();
    openMenu(w, "mnuOptions");
    // The palette is shown, so the Hide item is unchecked.
    QVERIFY(!checked(w, "mnuoptHideLowerToolBar"));
    // Closed elsewhere: the item shows it hidden.
    palette.hide();
    openMenu(w, "mnuOptions");
    QVERIFY(checked(w, "mnuoptHideLowerToolBar"));
    // The item shows and hides it.
    action(w, "mnuoptHideLowerToolBar")->trigger();
    QVERIFY(palette.isVisible());
    QVERIFY(!checked(w, "mnuoptHideLowerToolBar"));
    action(w, "mnuoptHideLowerToolBar")->trigger();
    QVERIFY(!palette.isVisible());
    QVERIFY(checked(w, "mnuoptHideLowerToolBar"));
    SetToolWindowOpen(QStringLiteral("frmToolBar2"), nullptr);
}

// Items that flip a setting; the check shows the setting afterwards.
void TestDocumentMenus::toggles_data()
{
    // partner is the item whose check must be the opposite of the item's own check.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("partner"); // the item that must show the opposite ("" for none)
    QTest::newRow("lower case") << "mnuoptUseLowerCase" << "";
    QTest::newRow("colored tags") << "mnuUseColoredTags" << "";
    QTest::newRow("name at startup") << "mnuPassNameAtStartup" << "mnuPassURLAtStartup";
    QTest::newRow("url at startup") << "mnuPassURLAtStartup" << "mnuPassNameAtStartup";
    QTest::newRow("name for dde") << "mnuPassNameForDDE" << "mnuPassURLForDDE";
    QTest::newRow("url for dde") << "mnuPassURLForDDE" << "mnuPassNameForDDE";
}

void TestDocumentMenus::toggles()
{
    QFETCH(QString, item);
    QFETCH(QString, partner);
    Program p;
    Document *w = p.open(QStringLiteral("<b>x</b>"));
    Settings &s = p.f.ctx.settings;
    // Maps an item to the setting its check shows. The Name items show the inverse of the matching
    // UseUrl flag.
    const auto value = [&s, &item] {
        if (item == QLatin1String("mnuoptUseLowerCase"))
            return s.LowerCaseFlag;
        if (item == QLatin1String("mnuUseColoredTags"))
            return s.UseColoredTags;
        if (item.contains(QLatin1String("Startup")))
            return item.contains(QLatin1String("URL")) ? s.StartupUseUrl : !s.StartupUseUrl;
        return item.contains(QLatin1String("URL")) ? s.DdeUseUrl : !s.DdeUseUrl;
    };
    openMenu(w, "mnuOptions");
    // Two rounds flip the setting and flip it back, so both directions are checked.
    for (int round = 0; round < 2; ++round) {
        const bool before = value();
        QCOMPARE(checked(w, item), before);
        action(w, item)->trigger();
        QCOMPARE(value(), !before);
        QCOMPARE(checked(w, item), !before);
        if (!partner.isEmpty())
            QCOMPARE(checked(w, partner), before);
    }
    // From off, turning colored tags on must also switch on coloring in this window without
    // marking the document changed.
    if (item == QLatin1String("mnuUseColoredTags")) {
        s.UseColoredTags = false;
        action(w, item)->trigger();
        QVERIFY(w->ColoredTags());
        QVERIFY(!DocStateOf(w->Slot()).Changed);
    }
    // The document's toggle button and the main window's item must agree with the flag after both
    // rounds.
    if (item == QLatin1String("mnuoptUseLowerCase")) {
        // The window's toggle and the main window's item show the case too.
        QCOMPARE(documentButton(w, QStringLiteral("cmdUseLowerCase"))->isChecked(), s.LowerCaseFlag);
        QCOMPARE(p.menuItem(QStringLiteral("mnuOptUseLowerCase"))->isChecked(), s.LowerCaseFlag);
    }
}

void TestDocumentMenus::paragraphItems()
{
    Program p;
    Document *w = p.open();
    Settings &s = p.f.ctx.settings;
    s.BracketParagraphs = false;
    s.BracketParagraphsStyle = 0;
    openMenu(w, "mnuConfigureParagraph");
    QVERIFY(checked(w, "mnuPTagOnly"));
    // Builds the marks string, one 'x' or '.' per bracket style 0 to 3, with "|tag" added while
    // "Tag only" is checked. For example, style 2 on gives "..x.".
    const auto marks = [w] {
        QString m;
        for (int i = 0; i < 4; ++i)
            m += checked(w, QStringLiteral("mnuBracketParagraphs(%1)").arg(i)) ? QLatin1Char('x') : QLatin1Char('.');
        return m + (checked(w, "mnuPTagOnly") ? QStringLiteral("|tag") : QString());
    };

    // "Tag only" again changes nothing.
    action(w, "mnuPTagOnly")->trigger();
    QVERIFY(!s.BracketParagraphs);
    QCOMPARE(marks(), QStringLiteral("....|tag"));
    // A style switches bracketing on.
    action(w, "mnuBracketParagraphs(2)")->trigger();
    QVERIFY(s.BracketParagraphs);
    QCOMPARE(s.BracketParagraphsStyle, 2);
    QCOMPARE(marks(), QStringLiteral("..x."));
    // Another style is taken.
    action(w, "mnuBracketParagraphs(1)")->trigger();
    QCOMPARE(s.BracketParagraphsStyle, 1);
    QCOMPARE(marks(), QStringLiteral(".x.."));
    // The style in use again switches bracketing off.
    action(w, "mnuBracketParagraphs(1)")->trigger();
    QVERIFY(!s.BracketParagraphs);
    QCOMPARE(marks(), QStringLiteral("....|tag"));
    // "Tag only" switches bracketing off.
    action(w, "mnuBracketParagraphs(3)")->trigger();
    action(w, "mnuPTagOnly")->trigger();
    QVERIFY(!s.BracketParagraphs);
    QCOMPARE(marks(), QStringLiteral("....|tag"));
    // Settings changed elsewhere show when the submenu opens.
    s.BracketParagraphs = true;
    s.BracketParagraphsStyle = 3;
    // Opening the submenu picks up settings changed elsewhere: bracketing on with style 3 gives
    // "...x".
    openMenu(w, "mnuConfigureParagraph");
    QCOMPARE(marks(), QStringLiteral("...x"));

    // The newline items set LineBreaks through the main window's items.
    action(w, "mnuLineBreaks(3)")->trigger();
    QCOMPARE(s.LineBreaks, 3);
    QVERIFY(p.menuItem(QStringLiteral("mnulinebreaks(3)"))->isChecked());
    QVERIFY(!p.menuItem(QStringLiteral("mnulinebreaks(0)"))->isChecked());
    QVERIFY(checked(w, "mnuLineBreaks(3)"));
    QVERIFY(!checked(w, "mnuLineBreaks(0)"));
}

void TestDocumentMenus::wordWrap()
{
    Program p;
    Document *w = p.open();
    // The second document shows that word wrap is kept per window.
    Document *other = p.open();
    // A new window starts with wrap on.
    QVERIFY(checked(w, "mnuWordWrap"));
    QVERIFY(w->Editor()->WrapAutomatically());
    action(w, "mnuWordWrap")->trigger();
    QVERIFY(!checked(w, "mnuWordWrap"));
    QVERIFY(!w->Editor()->WrapAutomatically());
    // With wrap off, ScrollBars reads 3. When wrap is turned on again below, it reads 2.
    QCOMPARE(w->Editor()->ScrollBars(), 3);
    // Per window.
    QVERIFY(other->Editor()->WrapAutomatically());
    QVERIFY(checked(other, "mnuWordWrap"));
    // Opening the menu leaves it alone.
    openMenu(w, "mnuOptions");
    QVERIFY(!checked(w, "mnuWordWrap"));
    action(w, "mnuWordWrap")->trigger();
    QVERIFY(checked(w, "mnuWordWrap"));
    QVERIFY(w->Editor()->WrapAutomatically());
    QCOMPARE(w->Editor()->ScrollBars(), 2);
}

void TestDocumentMenus::pasteAsHtmlNeedsRtf_data()
{
    // Each row places the same RTF bytes under one MIME type. Only the RTF types must enable the
    // item.
    QTest::addColumn<QString>("mime");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("text/rtf") << "text/rtf" << true;
    QTest::newRow("application/rtf") << "application/rtf" << true;
    QTest::newRow("text/richtext") << "text/richtext" << true;
    QTest::newRow("plain text") << "text/plain" << false;
    QTest::newRow("html") << "text/html" << false;
}

void TestDocumentMenus::pasteAsHtmlNeedsRtf()
{
    QFETCH(QString, mime);
    QFETCH(bool, enabled);
    Program p;
    Document *w = p.open(QStringLiteral("ab"));
    QAction *paste = action(w, "mnuEditPasteAsHTML");
    // With an empty clipboard the item is disabled.
    QGuiApplication::clipboard()->clear();
    openMenu(w, "mnuEdit");
    QVERIFY(!paste->isEnabled());
    setClipboard(mime, "{\\rtf1\\ansi Hello \\b world\\b0\\par}");
    // The item's state is read again when the menu opens, after the clipboard has changed.
    openMenu(w, "mnuEdit");
    QCOMPARE(paste->isEnabled(), enabled);
    if (!enabled)
        return;
    // The caret between "a" and "b", so the pasted HTML lands between them.
    select(w->Editor(), 1, 1);
    paste->trigger();
    const QString text = w->Editor()->TextAll();
    QVERIFY2(text.startsWith(QLatin1Char('a')) && text.endsWith(QLatin1Char('b')), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("Hello")) && text.contains(QLatin1String("world")), qPrintable(text));
    // 2 counts "a" and "b" and 11 counts "Hello world", so any longer result carries more than the
    // bare words.
    QVERIFY2(text.size() > 2 + 11, qPrintable(text));
    // Back to plain text: disabled again.
    QGuiApplication::clipboard()->setText(QStringLiteral("plain"));
    openMenu(w, "mnuEdit");
    QVERIFY(!paste->isEnabled());
}

QTEST_MAIN(TestDocumentMenus)
#include "tst_documentmenus.moc"
