#include "modToolWindows.h"

#include "AppContext.h"
#include "DocumentService.h"
#include "MainCommands.h"
#include "modUtilities.h"
#include "QtPrompter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace {

// Hidden and restored with the main window; all but the marquee dialog unloaded at exit.
const char *const kOwnedWindows[] = {
    "frmISOList",      "frmListBox",         "frmEditUserTools",   "frmFind",
    "frmReplace",      "frmFormTools",       "frmTableAidlet",     "frmToolBar2",
    "frmAddCommandButton", "frmAddSubmitButton", "frmCheckBoxTags", "frmRadioButtonTags",
    "frmFormInput",    "frmTextInput",       "frmSelectionListInput", "frmUserTools",
    "frmFonts",        "frmMarquee",
};
// Open flags kept for their owners only.
const char *const kFlagOnly[] = {"frmAutoPageCreate", "frmMultiFile", "frmMFProgress"};

// Pending events run between the steps; a nested call while they run is skipped.
struct PumpGuard {
    bool busy = false;
};

void pumpEvents()
{
    QCoreApplication::processEvents();
}

// A window manager that iconifies an owner iconifies its transient windows too,
// and Qt keeps that state on the hidden window. Mapped again in that state, the
// window asks to start iconic, and the manager then iconifies its owner with it:
// the main window could never be restored. Our windows only ever hide.
void clearMinimised(QWidget *window)
{
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

// Takes a key bound in its window before the shortcut map and the focused
// widget do: the override is accepted (no other binding runs, the focused
// widget gets the press), and the press then runs the window's own binding.
class WindowKeyFilter : public QObject {
public:
    explicit WindowKeyFilter(QWidget *window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("windowKeys"));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !m_window || widget->window() != m_window)
            return false;
        const QKeySequence key(static_cast<QKeyEvent *>(event)->keyCombination());
        std::function<void()> run = binding(key);
        if (!run)
            return false;
        if (type == QEvent::ShortcutOverride)
            event->accept();
        else
            run();
        return true;
    }

private:
    // The window's command for the key: an action, a menu title, a button, a label's buddy.
    std::function<void()> binding(const QKeySequence &key) const
    {
        QList<QAction *> actions = m_window->actions();
        actions += m_window->findChildren<QAction *>();
        for (QAction *a : std::as_const(actions))
            if (a->isEnabled() && a->shortcuts().contains(key))
                return [a] { a->trigger(); };
        for (QMenuBar *bar : m_window->findChildren<QMenuBar *>())
            if (bar->isVisible())
                for (QAction *a : bar->actions())
                    if (a->isEnabled() && a->isVisible() && QKeySequence::mnemonic(a->text()) == key)
                        return [bar, a] { bar->setActiveAction(a); };
        QList<QWidget *> buttons;
        for (QAbstractButton *b : m_window->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->isEnabled() && b->shortcut() == key)
                buttons << b;
        if (buttons.size() > 1)
            return [this, buttons] { focusNextNamed(buttons); };
        if (!buttons.isEmpty())
            return [b = static_cast<QAbstractButton *>(buttons.first())] {
                if (b->focusPolicy() & Qt::TabFocus)
                    b->setFocus(Qt::ShortcutFocusReason);
                b->click();
            };
        for (QLabel *l : m_window->findChildren<QLabel *>()) {
            QWidget *buddy = l->buddy();
            if (buddy && l->isVisible() && buddy->isEnabled() && QKeySequence::mnemonic(l->text()) == key)
                return [buddy] { buddy->setFocus(Qt::ShortcutFocusReason); };
        }
        return {};
    }

    // A letter shown on several buttons presses none: each press moves the
    // focus to the next of them in tab order, and Space or Enter then presses it.
    void focusNextNamed(const QList<QWidget *> &named) const
    {
        QList<QWidget *> chain;
        for (QWidget *w = m_window->nextInFocusChain(); w && w != m_window; w = w->nextInFocusChain())
            chain << w;
        const auto place = [&chain](QWidget *w) {
            const int i = chain.indexOf(w);
            return i < 0 ? int(chain.size()) : i;
        };
        QList<QWidget *> stops;
        for (QWidget *w : named)
            if (w->focusPolicy() & Qt::TabFocus)
                stops << w;
        if (stops.isEmpty())
            return;
        std::sort(stops.begin(), stops.end(), [&](QWidget *a, QWidget *b) { return place(a) < place(b); });
        const int from = place(QApplication::focusWidget());
        QWidget *next = stops.first();
        for (QWidget *w : std::as_const(stops))
            if (place(w) > from) {
                next = w;
                break;
            }
        next->setFocus(Qt::ShortcutFocusReason);
    }

    QPointer<QWidget> m_window;
};

void focusActiveEditor()
{
    if (auto *documents = app().service<DocumentService>())
        documents->focusEditor();
}

} // namespace

namespace {

// A control that takes typed text: a text box, a number box, a combo box, a list.
QWidget *typedInto(QWidget *w)
{
    // The line of a number or combo box stands for its box.
    if (QWidget *outer = w->parentWidget())
        if (qobject_cast<QAbstractSpinBox *>(outer) || qobject_cast<QComboBox *>(outer))
            return outer;
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return box->isReadOnly() ? nullptr : w;
    if (auto *box = qobject_cast<QPlainTextEdit *>(w))
        return box->isReadOnly() ? nullptr : w;
    if (auto *box = qobject_cast<QTextEdit *>(w))
        return box->isReadOnly() ? nullptr : w;
    if (qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w))
        return w;
    return nullptr;
}

bool isPushButton(QWidget *w)
{
    return qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w);
}

void selectWholeText(QWidget *w)
{
    if (auto *box = qobject_cast<QLineEdit *>(w))
        box->selectAll();
    else if (auto *box = qobject_cast<QAbstractSpinBox *>(w))
        box->selectAll();
    else if (auto *box = qobject_cast<QComboBox *>(w); box && box->lineEdit())
        box->lineEdit()->selectAll();
    else if (auto *box = qobject_cast<QPlainTextEdit *>(w))
        box->selectAll();
    else if (auto *box = qobject_cast<QTextEdit *>(w))
        box->selectAll();
}

} // namespace

void FocusFirstBox(QWidget *window)
{
    if (!window)
        return;
    QWidget *box = nullptr;
    QWidget *other = nullptr;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(window) || w->window() != window)
            continue;
        if ((box = typedInto(w)))
            break;
        // An option not chosen would be chosen by Space.
        const auto *option = qobject_cast<QRadioButton *>(w);
        if (!other && !isPushButton(w) && !(option && !option->isChecked()))
            other = w;
    }
    // Without either (a folded dialog) the window takes the keys: only Enter and Esc do anything.
    QWidget *target = box ? box : other ? other : window;
    selectWholeText(target);
    target->setFocus(Qt::TabFocusReason);
}

bool DialogKey(QKeyEvent *event, QAbstractButton *enterButton, QAbstractButton *escapeButton)
{
    const int key = event->key();
    if (key == Qt::Key_Escape && escapeButton && escapeButton->isEnabled()) {
        escapeButton->click();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    QWidget *focus = QApplication::focusWidget();
    QWidget *window = enterButton ? enterButton->window() : nullptr;
    if (focus && window && focus->window() == window && isPushButton(focus) && focus->isEnabled()) {
        static_cast<QAbstractButton *>(focus)->click();
        return true;
    }
    if (!enterButton || !enterButton->isEnabled() || !enterButton->isVisible())
        return false;
    enterButton->click();
    return true;
}

KeyboardBack::KeyboardBack(QWidget *dialog, QWidget *focus)
    : m_dialog(dialog ? dialog->window() : PromptOwner(ToolWindows().MainHwnd))
{
    QWidget *now = focus ? focus : QApplication::focusWidget();
    if (m_dialog && now && now->window() == m_dialog)
        m_focus = now;
}

KeyboardBack::~KeyboardBack()
{
    // The main window keeps to its own rules (the document's editor).
    if (m_released || !m_dialog || m_dialog == ToolWindows().MainHwnd || !m_dialog->isVisible())
        return;
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != m_dialog)
        return;
    m_dialog->raise();
    m_dialog->activateWindow();
    if (m_focus && m_focus->isEnabled() && m_focus->isVisibleTo(m_dialog))
        m_focus->setFocus(Qt::OtherFocusReason);
}

QWidget *KeyboardBack::owner() const
{
    if (m_dialog && m_dialog->isVisible())
        return m_dialog;
    return ToolWindows().MainHwnd;
}

ToolWindowRegistry::ToolWindowRegistry()
{
    for (const char *name : kOwnedWindows) {
        ToolWindowEntry e;
        e.name = QString::fromLatin1(name);
        e.unloadAtExit = e.name != QLatin1String("frmMarquee");
        entries << e;
    }
    for (const char *name : kFlagOnly) {
        ToolWindowEntry e;
        e.name = QString::fromLatin1(name);
        e.hideWithMain = false;
        e.unloadAtExit = false;
        entries << e;
    }
}

ToolWindowEntry *ToolWindowRegistry::find(const QString &name)
{
    for (ToolWindowEntry &e : entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

ToolWindowRegistry &ToolWindows() { return app().state<ToolWindowRegistry>(); }

QStringList ToolWindowNames()
{
    QStringList names;
    for (const ToolWindowEntry &e : ToolWindows().entries)
        names << e.name;
    return names;
}

bool SetToolWindowOpen(const QString &name, QWidget *window)
{
    ToolWindowEntry *e = ToolWindows().find(name);
    if (!e)
        return false;
    e->window = window;
    // A window opened while the others are hidden has nothing remembered: it counts as shown.
    e->rememberedVisible = true;
    return true;
}

bool IsToolWindowOpen(const QString &name)
{
    ToolWindowEntry *e = ToolWindows().find(name);
    return e && e->window;
}

QWidget *ToolWindow(const QString &name)
{
    ToolWindowEntry *e = ToolWindows().find(name);
    return e ? e->window.data() : nullptr;
}

void MakeOwnedWindow(QWidget *window)
{
    QWidget *owner = ToolWindows().MainHwnd;
    if (!window || !owner || window == owner)
        return;
    Qt::WindowFlags flags = window->windowFlags();
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Tool && type != Qt::Dialog && type != Qt::SplashScreen)
        flags = (flags & ~Qt::WindowType_Mask) | Qt::Tool;
    KeepWindowKeys(window);
    if (window->parentWidget() == owner && flags == window->windowFlags())
        return;
    // Re-parenting hides the window and may move it: put everything back.
    const QRect geometry = window->geometry();
    const bool visible = window->isVisible();
    window->setParent(owner, flags);
    window->setGeometry(geometry);
    if (visible)
        window->show();
}

void KeepWindowKeys(QWidget *window)
{
    if (window && !window->findChild<WindowKeyFilter *>(QStringLiteral("windowKeys"), Qt::FindDirectChildrenOnly))
        qApp->installEventFilter(new WindowKeyFilter(window));
}

QPoint BesidePosition(const QRect &area, const QRect &owner, const QSize &frame, const QList<QRect> &taken)
{
    const auto clear = [&](const QRect &r, bool overOwner) {
        if (!area.contains(r) || (!overOwner && r.intersects(owner)))
            return false;
        for (const QRect &t : taken)
            if (r.intersects(t))
                return false;
        return true;
    };
    // Top of the column first, then below each window already there.
    const auto tops = [&](int from) {
        QList<int> ys{from};
        for (const QRect &t : taken)
            if (t.bottom() + 1 > from)
                ys << t.bottom() + 1;
        std::sort(ys.begin(), ys.end());
        return ys;
    };
    const int columns[2] = {owner.right() + 1, owner.left() - frame.width()};
    for (int x : columns)
        for (int y : tops(std::max(area.top(), owner.top())))
            if (clear(QRect(QPoint(x, y), frame), false))
                return {x, y};
    // No room beside it: inside the area's right edge, below the main window's menus.
    const int x = area.right() + 1 - frame.width();
    for (int y : tops(std::max(area.top(), owner.top() + owner.height() / 4)))
        if (clear(QRect(QPoint(x, y), frame), true))
            return {x, y};
    return FramePositionOnScreen(area, frame, QPoint(x, owner.top() + owner.height() / 4));
}

void PlaceBesideMainWindow(QWidget *window)
{
    QWidget *owner = ToolWindows().MainHwnd;
    const QRect area = PlacementArea();
    if (!window || !owner || area.isEmpty())
        return;
    const QRect ownerFrame = owner->frameGeometry();
    const QRect ownerClient = owner->geometry();
    // Not framed yet: the palette gets the decorations the main window has.
    const QMargins m(ownerClient.left() - ownerFrame.left(), ownerClient.top() - ownerFrame.top(),
                     ownerFrame.right() - ownerClient.right(), ownerFrame.bottom() - ownerClient.bottom());
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    QList<QRect> taken;
    for (const ToolWindowEntry &e : ToolWindows().entries)
        if (e.window && e.window != window && e.window->isVisible())
            taken << e.window->frameGeometry();
    MoveFrameTo(window, BesidePosition(area, ownerFrame, window->size().grownBy(m), taken));
}

void HideToolWindows()
{
    ToolWindowRegistry &reg = ToolWindows();
    if (reg.ToolWindowsHidden)
        return;
    for (ToolWindowEntry &e : reg.entries) {
        if (!e.hideWithMain || !e.window)
            continue;
        e.rememberedVisible = e.window->isVisible();
        e.window->hide();
        clearMinimised(e.window);
    }
    reg.ToolWindowsHidden = true;
}

void ShowToolWindows()
{
    ToolWindowRegistry &reg = ToolWindows();
    if (reg.ToolWindowsHidden) {
        for (ToolWindowEntry &e : reg.entries) {
            if (!e.hideWithMain || !e.window)
                continue;
            clearMinimised(e.window);
            e.window->setVisible(e.rememberedVisible);
            MakeOwnedWindow(e.window);
        }
        focusActiveEditor();
    }
    reg.ToolWindowsHidden = false;
}

void SyncToolWindows(int windowState)
{
    PumpGuard &guard = app().state<PumpGuard>();
    if (windowState == 1) {
        HideToolWindows();
    } else {
        ShowToolWindows();
    }
    if (guard.busy)
        return;
    guard.busy = true;
    pumpEvents();
    guard.busy = false;
    if (windowState != 1)
        focusActiveEditor();
}

void UnloadAllForms()
{
    for (ToolWindowEntry &e : ToolWindows().entries) {
        if (!e.unloadAtExit || !e.window)
            continue;
        QPointer<QWidget> w = e.window;
        // A window that refuses to close is skipped.
        if (!w->close())
            continue;
        if (w)
            delete w.data();
        e.window = nullptr;
    }
}

void ApplyToolTipsSetting(bool toolTips)
{
    for (const char *name : {"frmTableAidlet", "frmFormTools"}) {
        QWidget *w = ToolWindow(QString::fromLatin1(name));
        if (!w)
            continue;
        if (auto *tip = w->findChild<ToolTipSwitch *>(QStringLiteral("Tip")))
            tip->setEnabled(toolTips);
    }
}

void RegisterToolWindowHooks(QWidget *mainWindow)
{
    ToolWindows().MainHwnd = mainWindow;
}

ToolTipSwitch::ToolTipSwitch(QWidget *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("Tip"));
    qApp->installEventFilter(this);
}

ToolTipSwitch::~ToolTipSwitch()
{
    qApp->removeEventFilter(this);
}

bool ToolTipSwitch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip || m_enabled || !m_window)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    return w && w->window() == m_window;
}
