/*
 * Builds the editor's popup menus (Styles, Right Mouse Button and Browsers) from command-table
 * rows and wires them to the editor. PopupMenuRows describes the menus once in the table.
 * frmPopUpMenus, created lazily by PopUpMenus() and kept in the application state, builds its
 * actions from those rows, keeps the right-button tag items in the preferred case and rebuilds the
 * browser items from the settings. RegisterPopupMenus installs an application-wide event filter,
 * attaches the right-button menu to each document view and registers the commands the items run,
 * most of them through StyleItem.
 */
#include "frmPopUpMenus.h"

#include "CommandPlaces.h"
#include "HelpService.h"
#include "BrowserMenuItems.h"

#include "AppContext.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "MainCommands.h"
#include "DocumentRegistry.h"
#include "modTagInsert.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <memory>

namespace {

// Property set on a document view once its editor's right button opens the menu. It prevents a
// second connection and tells the watcher that the view is wired.
const char *const kAttached = "RightButtonPopupAttached";

// One table drives both the Styles rows and the commands registered for them, so a new style needs
// a name, a caption and a tag here only.
struct StyleDef {
    const char *name;
    const char *caption; // with the shortcut text after a tab; nullptr = separator
    const char *tag;     // "" = comment
};
const StyleDef kStyles[] = {
    {Cmd::Popup::mnuBold, "&Bold\tCtrl+B", "B"},
    {Cmd::Popup::mnuItalic, "&Italic\tCtrl+I", "I"},
    {Cmd::Popup::mnuUnderline, "&Underline\tCtrl+U", "U"},
    {"mnuStylesep1", nullptr, nullptr},
    {Cmd::Popup::mnuCenter, "&Center", "CENTER"},
    {"mnuStylesep2", nullptr, nullptr},
    {Cmd::Popup::mnuAddress, "&Address", "ADDRESS"},
    {Cmd::Popup::mnuCite, "Cit&e", "cite"},
    {Cmd::Popup::mnuCode, "Co&de", "code"},
    {Cmd::Popup::mnuDirectory, "Di&rectory", "DIR"},
    {Cmd::Popup::mnuFixed, "&Fixed", "tt"},
    {Cmd::Popup::mnuKeyboard, "&Keyboard", "kbd"},
    {Cmd::Popup::mnuPreformattedText, "&Preformatted text", "PRE"},
    {Cmd::Popup::mnuQuote, "&Quote", "blockquote"},
    // Like its siblings it offers a new document when none is open.
    {Cmd::Popup::mnuSample, "&Sample", "samp"},
    {Cmd::Popup::mnuStrong, "S&trong", "strong"},
    {Cmd::Popup::mnuVariable, "&Variable", "var"},
    {"mnuStylesep3", nullptr, nullptr},
    {Cmd::Popup::mnuSubscript, "Subsc&ript", "sub"},
    {Cmd::Popup::mnuSuperscript, "Supers&cript", "sup"},
    {"mnuStylesep4", nullptr, nullptr},
    {Cmd::Popup::mnuComment, "Co&mment", ""},
};
// Captions of the nine tag items, in the order of Cmd::Popup::rmb. Their commands insert the
// caption as it currently reads.
const char *const kRmbCaptions[9] = {"<P>", "</P>", "<BR>", "<HR>", "<LI>", "<UL>", "</UL>", "<OL>", "</OL>"};

// Watches for document windows being shown, and right presses on their strips.
class RightButtonWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed on the application, this filter sees every object's events. A Show event attaches
    // the popup to a document view the first time it appears. A right press on a view's
    // "picButtons" strip opens the menu, but only when the view is already wired and the press hit
    // no child button. The filter always returns false, so every event still reaches its target.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *view = qobject_cast<QWidget *>(watched))
                if (Document *d = DocumentOfView(view))
                    AttachRightButtonPopup(d);
        } else if (event->type() == QEvent::MouseButtonPress) {
            auto *me = static_cast<QMouseEvent *>(event);
            auto *strip = qobject_cast<QWidget *>(watched);
            if (me->button() == Qt::RightButton && strip && strip->objectName() == QLatin1String("picButtons")
                && DocumentOfView(strip->parentWidget())
                && strip->parentWidget()->property(kAttached).toBool()
                // A press a button let through is the button's, not the strip's.
                && !strip->childAt(me->position().toPoint()))
                ShowRightMouseButtonMenu(me->globalPosition().toPoint());
        }
        return false;
    }
};

// Holds the lazily made window and the watcher for the run. Its destructor unhooks the watcher
// only while an application object still exists.
struct PopupMenusState {
    std::unique_ptr<frmPopUpMenus> window;
    std::unique_ptr<RightButtonWatcher> watcher;
    ~PopupMenusState()
    {
        if (watcher && qApp)
            qApp->removeEventFilter(watcher.get());
    }
};

// The active document's editor, offering a new document first when none is open.
EditorControl *requireEditor()
{
    // Returns null when no document is open and EnsureEditWindow does not provide one; callers
    // then do nothing.
    if (!ActiveDocument() && !EnsureEditWindow())
        return nullptr;
    return ActiveEditor();
}

// The popups' rows in the table (once); the document window adds them with its own.
void addPopupRows()
{
    CommandTable &t = Commands();
    // The hasSurface check lets both the constructor and RegisterPopupMenus call this without
    // adding the rows twice.
    if (!t.hasSurface(Surface::Popup))
        t.addRows(Surface::Popup, PopupMenuRows());
}

} // namespace

QList<CommandRow> PopupMenuRows()
{
    using namespace CommandRows;
    QList<CommandRow> t;
    RowScope scope(Surface::Popup, Subsystem::Editor);
    const QString styles = QStringLiteral("mnuStyles");
    t << menu(styles, {}, QStringLiteral("&Styles"));
    // An entry with a null caption becomes a separator row; every other entry becomes an item
    // under Styles.
    for (const StyleDef &d : kStyles) {
        const QString name = QString::fromLatin1(d.name);
        t << (d.caption ? item(name, styles, QString::fromLatin1(d.caption)) : sep(name, styles));
    }
    // Only the Bold row gets a help id.
    for (CommandRow &r : t)
        if (r.name == QLatin1String("mnuBold"))
            r.helpId = 27;

    // The right-button menu: its style items run the Styles menu's commands.
    const QString m = QStringLiteral("mnuRightMouseButton");
    // Cut, Copy and Paste are named after the edit items but carry the rmb command names as their
    // last argument.
    t << menu(m, {}, QStringLiteral("Right Mouse Button"))
      << item(QStringLiteral("mnuEditCut"), m, QStringLiteral("Cut"), 0, {}, QString::fromLatin1(Cmd::Popup::rmbCut))
      << item(QStringLiteral("mnuEditCopy"), m, QStringLiteral("Copy"), 0, {}, QString::fromLatin1(Cmd::Popup::rmbCopy))
      << item(QStringLiteral("mnuEditPaste"), m, QStringLiteral("Paste"), 0, {}, QString::fromLatin1(Cmd::Popup::rmbPaste))
      << sep(QStringLiteral("mnuRMBsep1"), m)
      << place(Place::popupTextTools)
      << sep(QStringLiteral("mnuRMBsep2"), m);
    // The nine tag items take their names from Cmd::Popup::rmb, the same names RegisterPopupMenus
    // registers commands under.
    for (int i = 0; i < 9; ++i)
        t << item(QString::fromLatin1(Cmd::Popup::rmb[i]), m, QString::fromLatin1(kRmbCaptions[i]));
    t << sep(QStringLiteral("mnuRMBsep3"), m)
      << place(Place::popupElements)
      << sep(QStringLiteral("mnuRMBsep4"), m)
      << item(QStringLiteral("mnuRMBPreformatted"), m, QStringLiteral("&Preformatted text"), 0, {},
              QString::fromLatin1(Cmd::Popup::mnuPreformattedText))
      << item(QStringLiteral("mnuRMBStrong"), m, QStringLiteral("&Strong"), 0, {}, QString::fromLatin1(Cmd::Popup::mnuStrong))
      << item(QStringLiteral("mnuRMBAddress"), m, QStringLiteral("&Address"), 0, {},
              QString::fromLatin1(Cmd::Popup::mnuAddress))
      << sep(QStringLiteral("mnuRMBsep5"), m)
      << item(QStringLiteral("mnuRMBCenter"), m, QStringLiteral("&Center"), 0, {}, QString::fromLatin1(Cmd::Popup::mnuCenter))
      << sep(QStringLiteral("mnuRMBsep6"), m)
      << item(QStringLiteral("mnuRMBComment"), m, QStringLiteral("Comm&ent"), 0, {},
              QString::fromLatin1(Cmd::Popup::mnuComment))
      << sep(QStringLiteral("mnuRMBsep7"), m)
      << item(QStringLiteral("mnuRMBNumList"), m, QStringLiteral("&Numbered list"), 0, {},
              QString::fromLatin1(Cmd::Main::cmdNumberedList))
      << item(QStringLiteral("mnuRMBUnnumlist"), m, QStringLiteral("&Bulleted list"), 0, {},
              QString::fromLatin1(Cmd::Main::cmdUnnumberedList));

    // The browsers: the preview's items, and one for each browser when it is there.
    t << menu(QStringLiteral("mnuBrowsers"), {}, QStringLiteral("Browsers")) << place(Place::popupPreview);
    return t;
}

// Builds every action from the popup rows; a triggered action runs its row through the command
// table.
frmPopUpMenus::frmPopUpMenus(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPopUpMenus"));
    addPopupRows();
    m_set = BuildMenus(Surface::Popup, this, [](const CommandRow &row) { Commands().run(row); });
    items = m_set.actions;
    mnuStyles = m_set.byName.value(QStringLiteral("mnuStyles"));
    mnuRightMouseButton = m_set.byName.value(QStringLiteral("mnuRightMouseButton"));
    mnuBrowsers = m_set.byName.value(QStringLiteral("mnuBrowsers"));
    // The tag items are looked up by name once, so their captions can be recased each time the
    // menu opens.
    for (int i = 0; i < 9; ++i)
        rmb[i] = items.value(QString::fromLatin1(Cmd::Popup::rmb[i]));
    connect(mnuRightMouseButton, &QMenu::aboutToShow, this, &frmPopUpMenus::rightMouseButtonOpening);
    connect(mnuStyles, &QMenu::aboutToShow, this, [this] { UpdateMenuStates(m_set); });
    // Called once here so the captions are in the right case before the menu is first shown.
    rightMouseButtonOpening();
    SetBrowserMenu();
}

// With LowerCaseFlag set, "<BR>" reads "<br>"; otherwise it reads "<BR>". Because the command
// inserts the caption, this also sets the case of the inserted tag. Menu states are refreshed only
// when an application exists.
void frmPopUpMenus::rightMouseButtonOpening()
{
    const bool lower = hasApp() && app().settings.LowerCaseFlag;
    for (QAction *a : rmb) {
        // Tag captions are ASCII, so the length stays.
        a->setText(lower ? a->text().toLower() : a->text().toUpper());
    }
    if (hasApp())
        UpdateMenuStates(m_set);
}

// An empty tag inserts a comment, and any other tag is passed to BracketWithTag with the editor.
// Any exception is swallowed here.
void frmPopUpMenus::StyleItem(const QString &tag)
{
    try {
        EditorControl *ed = requireEditor();
        if (!ed)
            return;
        if (tag.isEmpty())
            InsertComment(ed);
        else
            BracketWithTag(tag, ed);
    } catch (...) {
        // Errors are ignored: the document stays as it was.
    }
}

void frmPopUpMenus::mnuAddress_Click() { StyleItem(QStringLiteral("ADDRESS")); }
void frmPopUpMenus::mnuCite_Click() { StyleItem(QStringLiteral("cite")); }
void frmPopUpMenus::mnuCode_Click() { StyleItem(QStringLiteral("code")); }
void frmPopUpMenus::mnuComment_Click() { StyleItem(QString()); }
void frmPopUpMenus::mnuDirectory_Click() { StyleItem(QStringLiteral("DIR")); }
void frmPopUpMenus::mnuFixed_Click() { StyleItem(QStringLiteral("tt")); }

// Rebuilds the browser items from the settings. It hides the fixed first browser item, removes and
// deletes the items made by the last call (BrowserItemCount of them), and inserts one item per
// configured browser before the preview's separator. With two browsers the items are
// "mnuBrowser(1)" and "mnuBrowser(2)" and the count becomes 2, so the next call removes exactly
// those two.
void frmPopUpMenus::SetBrowserMenu()
{
    if (QAction *first = items.value(Cmd::Doc::mnuBrowser0))
        first->setVisible(false);
    QAction *sep = items.value(QStringLiteral("mnubrsep1")); // the preview's; without it the items go last
    // The separator stays hidden while there are no browser items and is shown again at the end
    // only when some were added.
    if (sep)
        sep->setVisible(false);
    for (int i = 1; i <= BrowserItemCount; ++i) {
        QAction *a = items.take(QStringLiteral("mnuBrowser(%1)").arg(i));
        if (a) {
            mnuBrowsers->removeAction(a);
            delete a;
        }
    }
    BrowserItemCount = 0;
    const QList<BrowserEntry> browsers = hasApp() ? app().settings.Browsers : QList<BrowserEntry>();
    if (browsers.isEmpty())
        return;
    for (int i = 1; i <= browsers.size(); ++i) {
        auto *a = new QAction(browsers[i - 1].Name, mnuBrowsers);
        a->setObjectName(QStringLiteral("mnuBrowser(%1)").arg(i));
        // The item is enabled only if the browser handler exists at build time. A click looks the
        // handler up again and does nothing if it is gone.
        a->setEnabled(app().service<BrowserMenuItems>() != nullptr);
        connect(a, &QAction::triggered, this, [i] {
            if (auto *handler = app().service<BrowserMenuItems>())
                handler->popupItem(i);
        });
        mnuBrowsers->insertAction(sep, a);
        items.insert(a->objectName(), a);
    }
    if (sep)
        sep->setVisible(true);
    BrowserItemCount = int(browsers.size());
}

// ---------------------------------------------------------------- the run's window

frmPopUpMenus *PopUpMenus()
{
    // The window is made on first use and lives in the application state, so every caller shares
    // the same one.
    PopupMenusState &st = app().state<PopupMenusState>();
    if (!st.window)
        st.window = std::make_unique<frmPopUpMenus>();
    return st.window.get();
}

void LoadPopupMenus()
{
    // Called only to create the window and its menus ahead of first use.
    PopUpMenus();
}

void ShowStylesMenu(const QPoint &globalPos)
{
    PopUpMenus()->mnuStyles->popup(globalPos);
}

void ShowRightMouseButtonMenu(const QPoint &globalPos)
{
    PopUpMenus()->mnuRightMouseButton->popup(globalPos);
}

// Connects the editor's mouse-down to the right-button menu once per view. A view without an
// editor, or one already marked, is left alone. The view is the connection's context object, so
// the connection ends when the view is destroyed.
void AttachRightButtonPopup(Document *document)
{
    QWidget *window = document ? document->View() : nullptr;
    if (!window || !document->Editor() || window->property(kAttached).toBool())
        return;
    window->setProperty(kAttached, true);
    QObject::connect(document->Editor(), &EditorControl::mouseDown, window, [](int button, int, QPoint) {
        // A mouse-down with button value 2 opens the menu at the cursor.
        if (button == 2)
            ShowRightMouseButtonMenu(QCursor::pos());
    });
}

// Sets up the popups for the run. The watcher is installed only once, and views that are already
// open are attached here because the watcher sees only later Show events.
void RegisterPopupMenus()
{
    PopupMenusState &st = app().state<PopupMenusState>();
    if (!st.watcher) {
        st.watcher = std::make_unique<RightButtonWatcher>();
        qApp->installEventFilter(st.watcher.get());
    }
    for (Document *d : OpenDocuments())
        AttachRightButtonPopup(d);
    addPopupRows();
    RegisterCommand(Cmd::Main::cmdStyles, [] { ShowStylesMenu(QCursor::pos()); });
    // Each Styles entry with a caption gets a command that applies its tag, so the Styles menu,
    // the right-button items and any other caller run the same code.
    for (const StyleDef &d : kStyles)
        if (d.caption) {
            const QString tag = QString::fromLatin1(d.tag);
            RegisterCommand(QString::fromLatin1(d.name), [tag] { frmPopUpMenus::StyleItem(tag); });
        }
    // Cut and Copy act only on an editor that is already open; unlike the style and tag commands,
    // they never offer a new document.
    RegisterCommand(Cmd::Popup::rmbCut, [] {
        if (EditorControl *ed = ActiveEditor())
            ed->action(EditorControl::Cut);
    });
    RegisterCommand(Cmd::Popup::rmbCopy, [] {
        if (EditorControl *ed = ActiveEditor())
            ed->action(EditorControl::Copy);
    });
    // The window's paste: the clipboard's text through the primitive, errors to the error box.
    RegisterCommand(Cmd::Popup::rmbPaste, [] {
        PasteClipboardText(ActiveEditor());
    });
    // A tag as the item shows it, in the preferred case.
    for (int i = 0; i < 9; ++i)
        RegisterCommand(Cmd::Popup::rmb[i], [i] {
            // The item is fetched when the command runs, so what gets inserted is its current
            // caption, in the case rightMouseButtonOpening last set.
            QAction *a = PopUpMenus()->rmb[i];
            if (EditorControl *ed = requireEditor())
                InsertTagText(a->text(), ed);
        });
    // This toolbar command also opens the right-button menu at the cursor.
    RegisterCommand(Cmd::Main::cmdTB2[2], [] { ShowRightMouseButtonMenu(QCursor::pos()); });
}
