#include "frmPopUpMenus.h"

#include "AppContext.h"
#include "DocumentMenus.h"
#include "EditorControl.h"
#include "MainCommands.h"
#include "frmBabyEditor.h"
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

const char *const kHelpProperty = "HelpContextID";
const char *const kAttached = "RightButtonPopupAttached";

struct StyleDef {
    const char *name;
    const char *caption; // with the shortcut text after a tab; nullptr = separator
    const char *tag;     // "" = comment
};
const StyleDef kStyles[] = {
    {"mnuBold", "&Bold\tCtrl+B", "B"},
    {"mnuItalic", "&Italic\tCtrl+I", "I"},
    {"mnuUnderline", "&Underline\tCtrl+U", "U"},
    {"mnuStylesep1", nullptr, nullptr},
    {"mnuCenter", "&Center", "CENTER"},
    {"mnuStylesep2", nullptr, nullptr},
    {"mnuAddress", "&Address", "ADDRESS"},
    {"mnuCite", "Cit&e", "cite"},
    {"mnuCode", "Co&de", "code"},
    {"mnuDirectory", "Di&rectory", "DIR"},
    {"mnuFixed", "&Fixed", "tt"},
    {"mnuKeyboard", "&Keyboard", "kbd"},
    {"mnuPreformattedText", "&Preformatted text", "PRE"},
    {"mnuQuote", "&Quote", "blockquote"},
    // Like its siblings it offers a new document when none is open.
    {"mnuSample", "&Sample", "samp"},
    {"mnuStrong", "S&trong", "strong"},
    {"mnuVariable", "&Variable", "var"},
    {"mnuStylesep3", nullptr, nullptr},
    {"mnuSubscript", "Subsc&ript", "sub"},
    {"mnuSuperscript", "Supers&cript", "sup"},
    {"mnuStylesep4", nullptr, nullptr},
    {"mnuComment", "Co&mment", ""},
};
const char *const kRmbCaptions[9] = {"<P>", "</P>", "<BR>", "<HR>", "<LI>", "<UL>", "</UL>", "<OL>", "</OL>"};

// Watches for document windows being shown, and right presses on their strips.
class RightButtonWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *w = qobject_cast<frmBabyEditor *>(watched))
                AttachRightButtonPopup(w);
        } else if (event->type() == QEvent::MouseButtonPress) {
            auto *me = static_cast<QMouseEvent *>(event);
            auto *strip = qobject_cast<QWidget *>(watched);
            if (me->button() == Qt::RightButton && strip && strip->objectName() == QLatin1String("picButtons")
                && qobject_cast<frmBabyEditor *>(strip->parentWidget())
                && strip->parentWidget()->property(kAttached).toBool()
                // A press a button let through is the button's, not the strip's.
                && !strip->childAt(me->position().toPoint()))
                ShowRightMouseButtonMenu(me->globalPosition().toPoint());
        }
        return false;
    }
};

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
    if (!frmBabyEditor::Active() && !EnsureEditWindow())
        return nullptr;
    frmBabyEditor *w = frmBabyEditor::Active();
    return w ? w->Text1 : nullptr;
}

EditorControl *activeEditor()
{
    frmBabyEditor *w = frmBabyEditor::Active();
    return w ? w->Text1 : nullptr;
}

QAction *addItem(QMenu *menu, QHash<QString, QAction *> &items, const QString &name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    items.insert(name, a);
    return a;
}

QAction *addSeparator(QMenu *menu, QHash<QString, QAction *> &items, const QString &name)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(name);
    items.insert(name, a);
    return a;
}

} // namespace

frmPopUpMenus::frmPopUpMenus(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPopUpMenus"));
    buildStyles();
    buildRightMouseButton();

    mnuBrowsers = new QMenu(QStringLiteral("Browsers"), this);
    mnuBrowsers->setObjectName(QStringLiteral("mnuBrowsers"));
    addItem(mnuBrowsers, items, QStringLiteral("mnuBrowser(0)"), QStringLiteral("Browser"))->setVisible(false);
    addSeparator(mnuBrowsers, items, QStringLiteral("mnubrsep1"))->setVisible(false);
    // The preview plugs its routines into these items.
    addItem(mnuBrowsers, items, QStringLiteral("mnuInternalBrowser"), QStringLiteral("Internal viewer"))
        ->setEnabled(false);
    SetBrowserMenu();
}

void frmPopUpMenus::buildStyles()
{
    mnuStyles = new QMenu(QStringLiteral("&Styles"), this);
    mnuStyles->setObjectName(QStringLiteral("mnuStyles"));
    for (const StyleDef &d : kStyles) {
        const QString name = QString::fromLatin1(d.name);
        if (!d.caption) {
            addSeparator(mnuStyles, items, name);
            continue;
        }
        QAction *a = addItem(mnuStyles, items, name, QString::fromLatin1(d.caption));
        const QString tag = QString::fromLatin1(d.tag);
        connect(a, &QAction::triggered, this, [tag] { StyleItem(tag); });
    }
    items.value(QStringLiteral("mnuBold"))->setProperty(kHelpProperty, 27);
}

void frmPopUpMenus::buildRightMouseButton()
{
    mnuRightMouseButton = new QMenu(QStringLiteral("Right Mouse Button"), this);
    QMenu *m = mnuRightMouseButton;
    m->setObjectName(QStringLiteral("mnuRightMouseButton"));
    connect(m, &QMenu::aboutToShow, this, &frmPopUpMenus::rightMouseButtonOpening);

    connect(addItem(m, items, QStringLiteral("mnuEditCut"), QStringLiteral("Cut")), &QAction::triggered, this, [] {
        if (EditorControl *ed = activeEditor())
            ed->action(EditorControl::Cut);
    });
    connect(addItem(m, items, QStringLiteral("mnuEditCopy"), QStringLiteral("Copy")), &QAction::triggered, this, [] {
        if (EditorControl *ed = activeEditor())
            ed->action(EditorControl::Copy);
    });
    // The window's paste: the clipboard's text through the primitive, errors to the error box.
    connect(addItem(m, items, QStringLiteral("mnuEditPaste"), QStringLiteral("Paste")), &QAction::triggered, this, [] {
        if (frmBabyEditor *w = frmBabyEditor::Active())
            w->Paste();
    });
    addSeparator(m, items, QStringLiteral("mnuRMBsep1"));
    // The spelling checker plugs in here.
    addItem(m, items, QStringLiteral("mnuSpellCheck"), QStringLiteral("Spell Check"))->setEnabled(false);
    addSeparator(m, items, QStringLiteral("mnuRMBsep2"));
    for (int i = 0; i < 9; ++i) {
        rmb[i] = addItem(m, items, QStringLiteral("rmb(%1)").arg(i), QString::fromLatin1(kRmbCaptions[i]));
        QAction *a = rmb[i];
        connect(a, &QAction::triggered, this, [a] {
            if (EditorControl *ed = requireEditor())
                InsertTagText(a->text(), ed);
        });
    }
    addSeparator(m, items, QStringLiteral("mnuRMBsep3"));
    const auto documentItem = [this, m](const char *name, const char *caption, const char *command) {
        const QString cmd = QString::fromLatin1(command);
        connect(addItem(m, items, QString::fromLatin1(name), QString::fromLatin1(caption)), &QAction::triggered, this,
                [cmd] {
                    if (frmBabyEditor *w = frmBabyEditor::Active())
                        RunDocumentCommand(cmd, w);
                });
    };
    documentItem("mnuRMBFontTags", "&Font tags", "mnuSpecialFontTags");
    documentItem("mnuRMBFontAttributes", "Font attri&butes...", "mnuSpecialFontAttributes");
    const auto styleItem = [this, m](const char *name, const char *caption, const char *tag) {
        const QString t = QString::fromLatin1(tag);
        connect(addItem(m, items, QString::fromLatin1(name), QString::fromLatin1(caption)), &QAction::triggered, this,
                [t] { StyleItem(t); });
    };
    addSeparator(m, items, QStringLiteral("mnuRMBsep4"));
    styleItem("mnuRMBPreformatted", "&Preformatted text", "PRE");
    styleItem("mnuRMBStrong", "&Strong", "strong");
    styleItem("mnuRMBAddress", "&Address", "ADDRESS");
    addSeparator(m, items, QStringLiteral("mnuRMBsep5"));
    styleItem("mnuRMBCenter", "&Center", "CENTER");
    addSeparator(m, items, QStringLiteral("mnuRMBsep6"));
    styleItem("mnuRMBComment", "Comm&ent", "");
    addSeparator(m, items, QStringLiteral("mnuRMBsep7"));
    connect(addItem(m, items, QStringLiteral("mnuRMBNumList"), QStringLiteral("&Numbered list")), &QAction::triggered,
            this, [] { CreateList(QStringLiteral("OL"), activeEditor()); });
    connect(addItem(m, items, QStringLiteral("mnuRMBUnnumlist"), QStringLiteral("&Bulleted list")),
            &QAction::triggered, this, [] { CreateList(QStringLiteral("UL"), activeEditor()); });
    rightMouseButtonOpening();
}

void frmPopUpMenus::rightMouseButtonOpening()
{
    const bool lower = hasApp() && app().settings.LowerCaseFlag;
    for (QAction *a : rmb) {
        // Tag captions are ASCII, so the length stays.
        a->setText(lower ? a->text().toLower() : a->text().toUpper());
    }
    if (!hasApp())
        return;
    items.value(QStringLiteral("mnuRMBFontTags"))
        ->setEnabled(DocumentCommands().isAvailable(QStringLiteral("mnuSpecialFontTags")));
    items.value(QStringLiteral("mnuRMBFontAttributes"))
        ->setEnabled(DocumentCommands().isAvailable(QStringLiteral("mnuSpecialFontAttributes")));
}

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

void frmPopUpMenus::SetBrowserMenu()
{
    items.value(QStringLiteral("mnuBrowser(0)"))->setVisible(false);
    QAction *sep = items.value(QStringLiteral("mnubrsep1"));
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
        // The preview plugs its routine in.
        a->setEnabled(false);
        mnuBrowsers->insertAction(sep, a);
        items.insert(a->objectName(), a);
    }
    sep->setVisible(true);
    BrowserItemCount = int(browsers.size());
}

// ---------------------------------------------------------------- the run's window

frmPopUpMenus *PopUpMenus()
{
    PopupMenusState &st = app().state<PopupMenusState>();
    if (!st.window)
        st.window = std::make_unique<frmPopUpMenus>();
    return st.window.get();
}

void LoadPopupMenus()
{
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

void AttachRightButtonPopup(frmBabyEditor *window)
{
    if (!window || !window->Text1 || window->property(kAttached).toBool())
        return;
    window->setProperty(kAttached, true);
    QObject::connect(window->Text1, &EditorControl::mouseDown, window, [](int button, int, QPoint) {
        if (button == 2)
            ShowRightMouseButtonMenu(QCursor::pos());
    });
}

void RegisterPopupMenus()
{
    PopupMenusState &st = app().state<PopupMenusState>();
    if (!st.watcher) {
        st.watcher = std::make_unique<RightButtonWatcher>();
        qApp->installEventFilter(st.watcher.get());
    }
    for (frmBabyEditor *w : frmBabyEditor::All())
        AttachRightButtonPopup(w);
    RegisterMainCommand(QStringLiteral("cmdStyles"), [] { ShowStylesMenu(QCursor::pos()); });
    RegisterMainCommand(QStringLiteral("cmdTB2(2)"), [] { ShowRightMouseButtonMenu(QCursor::pos()); });
}
