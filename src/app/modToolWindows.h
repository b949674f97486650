#pragma once
// The floating palettes, tool windows and modeless dialogs: each is an owned
// window of the main window, hidden while the main window is minimised and
// shown again as it was when it is restored; the open ones are unloaded at
// the start of shutdown.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

#include "WindowRules.h"

class QWidget;

struct ToolWindowEntry {
    QString name;
    QPointer<QWidget> window;    // set while the window is open (its open flag)
    bool rememberedVisible = true;
    bool hideWithMain = true;    // hidden and restored with the main window
    bool unloadAtExit = true;    // unloaded by UnloadAllForms
};

struct ToolWindowRegistry {
    ToolWindowRegistry();

    QPointer<QWidget> MainHwnd;      // the main window, set when it loads
    bool ToolWindowsHidden = false;  // hidden because the main window is minimised
    QList<ToolWindowEntry> entries;  // in their order
    // Palettes the program placed before the window manager framed them or the main
    // window, each with the place it was pulled in to from past an edge (none: beside
    // the main window).
    struct Unframed {
        QPointer<QWidget> window;
        std::optional<QPoint> pulledIn;
        bool framed = false; // its own frame known; placed once the main window's is
    };
    QList<Unframed> unframed;

    ToolWindowEntry *find(const QString &name);
};

// The registry of this run.
ToolWindowRegistry &ToolWindows();
// The registry's windows in their order (the 18 that hide with the main window first).
QStringList ToolWindowNames();

// A window's load handler registers it (open flag set); its unload handler passes nullptr.
// Returns false for a name the registry does not know.
bool SetToolWindowOpen(const QString &name, QWidget *window);
bool IsToolWindowOpen(const QString &name);
QWidget *ToolWindow(const QString &name);

// Makes the window an owned window of the main window (a tool window that stays in front of
// it, its own keys first), keeping its place, size and visibility. Errors are ignored.
// Every palette, tool window and modeless dialog of ours is made so when it loads.
void MakeOwnedWindow(QWidget *window);
// Makes a palette of picture buttons an owned window (as MakeOwnedWindow) that
// never takes the keyboard: the window manager never activates it and none of
// its buttons takes the focus, so a click acts and the keys stay where the user
// types (the menus and their keys reach the same commands).
void MakeOwnedPalette(QWidget *window);
// A palette with no place of its own: beside the main window (right, else left),
// below the other tool windows there, never over the main window where it can help it
// and never over its title bar or menus. Placed before the window manager framed it or
// the main window, it is looked at again once both real frames are known, and placed
// again unless it then lies whole on the screen, clear of the other tool windows and
// of those menus, and off the main window where it need not be on it.
void PlaceBesideMainWindow(QWidget *window);
// A palette's place read from the settings, in twips (0: that side not kept; less:
// past the screen's edge; a value no place can have: none), as KeptPlace reads it,
// placed as below.
void PlacePalette(QWidget *palette, double storedLeft, double storedTop);
// A palette's place (`stored`: the settings hold one): kept when it is whole on a
// screen; partly past an edge, pulled in onto that screen unless it would lie
// there on another tool window or on the main window's title bar or menus; with
// none, or one on no screen (saved with another monitor), the palette goes beside
// the main window as PlaceBesideMainWindow puts it.
void PlacePalette(QWidget *palette, const QPoint &saved, bool stored);
// The place kept in the settings, in twips, as a window's position: a side not
// kept (0) stays at `current`, one less than 0 is past the screen's edge; none when
// neither side is kept or a value is one no window could have.
std::optional<QPoint> KeptPlace(double storedLeft, double storedTop, const QPoint &current);
// Where a frame of `frame` size goes beside `owner` on `area`, clear of `taken`,
// and never over `menus` (the owner's title bar and menu bar).
QPoint BesidePosition(const QRect &area, const QRect &owner, const QSize &frame, const QList<QRect> &taken,
                      const QRect &menus = QRect());
// The open tool windows that keep a place (a storePlace() method) store where they are now.
void StoreToolWindowPlaces();
void HideToolWindows();
void ShowToolWindows();
// 1 = minimised: hides the open windows; any other state shows them again.
void SyncToolWindows(int windowState);
// Unloads every open window that is unloaded at exit, in order.
void UnloadAllForms();
// The tool-tip switches of the table and form palettes follow the option.
void ApplyToolTipsSetting(bool toolTips);
// Sets MainHwnd, and has the palettes the program placed checked by their real frames.
void RegisterToolWindowHooks(QWidget *mainWindow);

// A window's tool-tip control: while off, no widget of that window shows a tool tip.
// A palette makes one as its child named "Tip"; ApplyToolTipsSetting finds it there.
class ToolTipSwitch : public QObject {
    Q_OBJECT
public:
    explicit ToolTipSwitch(QWidget *window);
    ~ToolTipSwitch() override;
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    bool m_enabled = true;
};
