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

class QAbstractButton;
class QKeyEvent;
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
void MakeOwnedWindow(QWidget *window);
// A palette with no place of its own: beside the main window (right, else left),
// below the other tool windows there, never over the main window where it can help it.
void PlaceBesideMainWindow(QWidget *window);
// Where a frame of `frame` size goes beside `owner` on `area`, clear of `taken`.
QPoint BesidePosition(const QRect &area, const QRect &owner, const QSize &frame, const QList<QRect> &taken);
void HideToolWindows();
void ShowToolWindows();
// 1 = minimised: hides the open windows; any other state shows them again.
void SyncToolWindows(int windowState);
// Unloads every open window that is unloaded at exit, in order.
void UnloadAllForms();
// The tool-tip switches of the table and form palettes follow the option.
void ApplyToolTipsSetting(bool toolTips);
// Sets MainHwnd.
void RegisterToolWindowHooks(QWidget *mainWindow);

// The window's own keys (its actions, menu titles, buttons and labels) win over
// the keys the focused widget takes for itself (Ctrl+A in a text box) and over
// the main window's menus, which Qt also binds while one of its tool windows is
// active. Owned windows get it from MakeOwnedWindow.
void KeepWindowKeys(QWidget *window);

// A dialog opens with the keyboard in its first text box or list, its whole
// text selected; without one, on its first control that is no push button
// (else on the window itself), so that what the user types at once neither
// presses a button nor reaches the page.
void FocusFirstBox(QWidget *window);

// Enter and Esc in a dialog's own window: Enter presses the focused push
// button, and from any other control the Enter button; Esc presses the Esc
// button. True when the key was one of them and was taken.
bool DialogKey(QKeyEvent *event, QAbstractButton *enterButton, QAbstractButton *escapeButton);

// A small window that a dialog opens (an item window, a template, a picker,
// a file window) belongs to the window that asked, as a message box does:
// while this lives `owner()` is that window, and when it goes that window has
// the keyboard again (at `focus`, else where it was), not the main window or
// the page. `release()` leaves the keyboard where the small window's work put it.
class KeyboardBack {
public:
    // `dialog` null: the window that asks now (the modal one, else the active one).
    explicit KeyboardBack(QWidget *dialog = nullptr, QWidget *focus = nullptr);
    ~KeyboardBack();
    KeyboardBack(const KeyboardBack &) = delete;
    KeyboardBack &operator=(const KeyboardBack &) = delete;
    QWidget *owner() const;
    void release() { m_released = true; }

private:
    QPointer<QWidget> m_dialog;
    QPointer<QWidget> m_focus;
    bool m_released = false;
};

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
