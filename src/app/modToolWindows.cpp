#include "modToolWindows.h"

#include "AppContext.h"
#include "DocumentService.h"
#include "MainCommands.h"
#include "ShownWindow.h"
#include "modSettings.h"
#include "modUtilities.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>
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

void focusActiveEditor()
{
    if (auto *documents = app().service<DocumentService>())
        documents->focusEditor();
}

} // namespace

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
    if (!hasApp())
        return;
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

void MakeOwnedPalette(QWidget *window)
{
    if (!window)
        return;
    if (!window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
        // A palette made without the flag: new flags hide the window and may move it.
        const QRect geometry = window->geometry();
        const bool visible = window->isVisible();
        window->setWindowFlags(window->windowFlags() | Qt::WindowDoesNotAcceptFocus);
        window->setGeometry(geometry);
        if (visible)
            window->show();
    }
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    for (QWidget *w : window->findChildren<QWidget *>())
        w->setFocusPolicy(Qt::NoFocus);
    MakeOwnedWindow(window);
}

QPoint BesidePosition(const QRect &area, const QRect &owner, const QSize &frame, const QList<QRect> &taken,
                      const QRect &menus)
{
    const auto clear = [&](const QRect &r, bool overOwner) {
        if (!area.contains(r) || (!overOwner && r.intersects(owner)) || r.intersects(menus))
            return false;
        for (const QRect &t : taken)
            if (r.intersects(t))
                return false;
        return true;
    };
    // Top of the column first, then below the menus and below each window already there.
    const auto tops = [&](int from) {
        QList<int> ys{from};
        if (!menus.isEmpty() && menus.bottom() + 1 > from)
            ys << menus.bottom() + 1;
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
    const int belowMenus =
        std::max({area.top(), owner.top() + owner.height() / 4, menus.isEmpty() ? area.top() : menus.bottom() + 1});
    for (int y : tops(belowMenus))
        if (clear(QRect(QPoint(x, y), frame), true))
            return {x, y};
    // No room there either (a small screen): the place clear of the others nearest
    // that edge, below the menus if it can be, left of or below the windows there.
    QList<int> xs{x};
    for (const QRect &t : taken)
        if (t.left() - frame.width() >= area.left() && t.left() - frame.width() < x)
            xs << t.left() - frame.width();
    std::sort(xs.begin(), xs.end(), std::greater<int>());
    for (int from : {belowMenus, area.top()})
        for (int y : tops(from))
            for (int left : std::as_const(xs))
                if (clear(QRect(QPoint(left, y), frame), true))
                    return {left, y};
    return FramePositionOnScreen(area, frame, QPoint(x, belowMenus));
}

namespace {

// Whether the window's frame is the window manager's (or it has none).
bool frameKnown(const QWidget *w)
{
    return (w->windowFlags() & Qt::FramelessWindowHint) || FrameKnown(w);
}

// The frame a tool window shows with: the window manager's once it is framed, else
// its size with the decorations the main window has once that is framed (else those
// of another framed window), its corner where Qt has it.
QRect toolWindowFrame(QWidget *w)
{
    if (frameKnown(w))
        return WindowFrame(w);
    QWidget *owner = ToolWindows().MainHwnd;
    const QMargins m = owner && FrameKnown(owner) ? FrameMargins(owner) : FrameMargins(w);
    if (!w->isVisible() && !w->testAttribute(Qt::WA_Resized))
        w->adjustSize();
    return QRect(w->isVisible() ? FramePosition(w) : w->frameGeometry().topLeft(), w->size().grownBy(m));
}

// The frame the main window shows with: its own once framed, else its client area
// with the decorations other windows have.
QRect mainFrame(const QWidget *owner)
{
    return owner->geometry().marginsAdded(FrameMargins(owner));
}

// The main window's title bar and menu bar, which no palette the program places covers.
QRect menuBand(const QWidget *owner)
{
    const QRect frame = mainFrame(owner);
    int bottom = owner->geometry().top() - 1;
    const auto *main = qobject_cast<const QMainWindow *>(owner);
    if (const QWidget *bar = main ? main->menuWidget() : nullptr; bar && bar->isVisible())
        bottom = bar->mapToGlobal(QPoint(0, bar->height() - 1)).y();
    return bottom < frame.top() ? QRect() : QRect(frame.topLeft(), QPoint(frame.right(), bottom));
}

// The frames of the other tool windows shown; without those the program placed that
// wait for their frames (`framedOnly`: each of them makes room once its own comes).
QList<QRect> otherToolWindows(const QWidget *window, bool framedOnly = false)
{
    const ToolWindowRegistry &reg = ToolWindows();
    const auto waiting = [&reg](const QWidget *w) {
        return std::any_of(reg.unframed.begin(), reg.unframed.end(),
                           [w](const ToolWindowRegistry::Unframed &u) { return u.window == w; });
    };
    QList<QRect> taken;
    for (const ToolWindowEntry &e : reg.entries) {
        if (!e.window || e.window == window || !e.window->isVisible() || (framedOnly && waiting(e.window)))
            continue;
        const QRect frame = toolWindowFrame(e.window);
        taken << frame;
        // One the program just moved may still show at its old place, or Qt may still
        // record that place: until the two agree it takes both.
        const QPoint recorded = e.window->geometry().topLeft();
        if (const QPoint shown = ShownClientPosition(e.window).value_or(recorded); shown != recorded)
            taken << frame.translated(shown - recorded);
    }
    return taken;
}

bool clearOf(const QRect &frame, const QList<QRect> &taken)
{
    return std::none_of(taken.begin(), taken.end(), [&frame](const QRect &t) { return t.intersects(frame); });
}

// Placed before the window manager framed it, or the main window: looked at again once both are.
void watchFraming(QWidget *window, std::optional<QPoint> pulledIn)
{
    QWidget *owner = ToolWindows().MainHwnd;
    const bool ownerFramed = !owner || !owner->isVisible() || !AwaitingFrame(owner);
    if (!WindowManagerFramesWindows() || (frameKnown(window) && ownerFramed))
        return;
    QList<ToolWindowRegistry::Unframed> &unframed = ToolWindows().unframed;
    unframed.removeIf([window](const ToolWindowRegistry::Unframed &u) { return !u.window || u.window == window; });
    unframed.append({window, pulledIn, frameKnown(window) && !AwaitingFrame(window)});
}

// Its real frame known, and the main window's, a palette the program placed stays
// where it is when that is clear of the other tool windows (and a place pulled in
// clear of the main window's menus); else it goes to the place it was pulled in to,
// else beside the main window, counting the frames they show with.
void placeFramed(QWidget *window, std::optional<QPoint> pulledIn)
{
    QWidget *owner = ToolWindows().MainHwnd;
    if (!owner || !window->isVisible())
        return;
    const QRect frame = WindowFrame(window);
    const QRect ownerFrame = mainFrame(owner);
    const QRect menus = menuBand(owner);
    const QRect area = PlacementArea(window, frame);
    if (area.isEmpty())
        return;
    const QList<QRect> taken = otherToolWindows(window, true);
    const auto fits = [&](const QRect &r) { return area.contains(r) && clearOf(r, taken) && !r.intersects(menus); };
    QPoint at;
    if (pulledIn) {
        if (fits(frame))
            return;
        at = fits(QRect(*pulledIn, frame.size())) ? *pulledIn
                                                  : BesidePosition(area, ownerFrame, frame.size(), taken, menus);
    } else {
        at = BesidePosition(area, ownerFrame, frame.size(), taken, menus);
        // Where it is will do unless it covers a tool window, or the main window where it need not.
        if (fits(frame) && (!frame.intersects(ownerFrame) || QRect(at, frame.size()).intersects(ownerFrame)))
            return;
    }
    if (at != frame.topLeft())
        window->setGeometry(QRect(window->geometry().topLeft() + (at - frame.topLeft()), window->size()));
}

// Told of a window framed: a palette waiting for its frame is placed by it once the
// main window's frame is known too; the main window framed, those waiting for it are.
void paletteFramed(QWidget *window)
{
    if (!hasApp())
        return;
    ToolWindowRegistry &reg = ToolWindows();
    reg.unframed.removeIf([](const ToolWindowRegistry::Unframed &u) { return !u.window || !u.window->isVisible(); });
    for (ToolWindowRegistry::Unframed &u : reg.unframed)
        if (u.window == window)
            u.framed = true;
    QWidget *owner = reg.MainHwnd;
    if (owner && owner->isVisible() && AwaitingFrame(owner))
        return;
    // One at a time, in the order they were placed: those still waiting make room as their turn comes.
    QList<QPointer<QWidget>> ready;
    for (const ToolWindowRegistry::Unframed &u : std::as_const(reg.unframed))
        if (u.framed)
            ready << u.window;
    for (const QPointer<QWidget> &w : std::as_const(ready)) {
        std::optional<QPoint> pulledIn;
        bool waiting = false;
        reg.unframed.removeIf([&](const ToolWindowRegistry::Unframed &u) {
            if (u.window != w)
                return false;
            waiting = true;
            pulledIn = u.pulledIn;
            return true;
        });
        if (w && waiting)
            placeFramed(w, pulledIn);
    }
}

} // namespace

void PlaceBesideMainWindow(QWidget *window)
{
    QWidget *owner = ToolWindows().MainHwnd;
    if (!window || !owner)
        return;
    const QRect ownerFrame = mainFrame(owner);
    const QRect area = PlacementArea(owner, ownerFrame);
    if (area.isEmpty())
        return;
    MoveFrameTo(window, BesidePosition(area, ownerFrame, toolWindowFrame(window).size(), otherToolWindows(window),
                                       menuBand(owner)));
    watchFraming(window, std::nullopt);
}

std::optional<QPoint> KeptPlace(double storedLeft, double storedTop, const QPoint &current)
{
    // A value no window could have (edited by hand, or from a broken file) is no place.
    bool valid = true;
    const auto pixels = [&valid](double twips, int none) {
        const double p = twips / TwipsPerPixel();
        if (!(std::abs(p) <= QWIDGETSIZE_MAX)) { // NaN too
            valid = false;
            return none;
        }
        return twips != 0 ? int(p) : none;
    };
    const QPoint place(pixels(storedLeft, current.x()), pixels(storedTop, current.y()));
    if (!valid || (storedLeft == 0 && storedTop == 0))
        return std::nullopt;
    return place;
}

void PlacePalette(QWidget *palette, double storedLeft, double storedTop)
{
    if (!palette)
        return;
    const std::optional<QPoint> kept = KeptPlace(storedLeft, storedTop, palette->pos());
    PlacePalette(palette, kept.value_or(palette->pos()), kept.has_value());
}

void PlacePalette(QWidget *palette, const QPoint &saved, bool stored)
{
    if (!palette)
        return;
    const QRect frame(saved, toolWindowFrame(palette).size());
    if (stored && OnAScreen(frame)) {
        const QRect area = PlacementArea(palette, frame);
        if (area.contains(frame)) {
            palette->move(saved);
            return;
        }
        // Partly past an edge: pulled in, unless it would lie there on another tool
        // window or on the main window's menus.
        const QPoint in = FramePositionOnScreen(area, frame.size(), saved);
        QWidget *owner = ToolWindows().MainHwnd;
        const QRect menus = owner && owner->isVisible() ? menuBand(owner) : QRect();
        if (clearOf(QRect(in, frame.size()), otherToolWindows(palette)) && !QRect(in, frame.size()).intersects(menus)) {
            MoveFrameTo(palette, in);
            watchFraming(palette, in);
            return;
        }
    }
    PlaceBesideMainWindow(palette);
}

void StoreToolWindowPlaces()
{
    for (const ToolWindowEntry &e : ToolWindows().entries)
        if (e.window && e.window->isVisible()
            && e.window->metaObject()->indexOfMethod("storePlace()") >= 0)
            QMetaObject::invokeMethod(e.window, "storePlace", Qt::DirectConnection);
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
    SetFramedHandler(&paletteFramed);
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
