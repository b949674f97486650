#pragma once
// What every window of the program does, as one rule each rather than a call
// each window remembers: where the keyboard goes when a window closes or a
// palette is clicked, where a window opens, and which keys its own controls
// take.

class QAbstractButton;
class QKeyEvent;
class QWidget;

// Puts the rules below in force for the whole program (once; later calls do
// nothing). Start-up does it before the first window opens:
// - When a window of ours closes or hides while it has the keyboard, the
//   window of ours that had it when this one opened is activated again, if it
//   is still shown (a window minimised is not closed). A window hidden by the
//   time another opens (a modal window that just closed) is no opener: the
//   last shown window that had the keyboard is.
// - A window that takes keys keeps them when it is clicked. A window that never
//   takes them (Qt::WindowDoesNotAcceptFocus: a palette of picture buttons) is
//   never activated, so a click on it acts and the keyboard stays where it was.
// - Every window opens whole inside the available area of its screen (that of
//   its place, else its owner's, else the main window's), frame included: one
//   that has no place of its own is centred, one placed partly off it (from the
//   settings, say) is moved inside, and once the window manager has framed it
//   the frame is checked again (one centred is centred on its real frame; a
//   frame not sized yet, smaller than the window, is not yet its frame). A
//   shown window the program makes larger is brought whole onto its screen
//   again; one the user resizes is left where the user has it.
// - Enter on a push button that has the keyboard presses that button, in every
//   window, dialogs and tool windows alike; the window's default button takes
//   Enter from the other controls (a box, a list).
// - An Alt letter (of any layout's letters) that reaches a box, the page's
//   text included (no control of the window took it), types nothing into it.
// - A shortcut acts only in its own window: the main window's, which Qt also
//   binds while one of its tool windows is active, do nothing there; the key
//   goes to the focused control as the key it is (Ctrl+A in a list selects its
//   entries), and does nothing when the control has no use for it.
void InstallWindowRules();

// `framed` is told of each window opened before the window manager framed it,
// once its real frame is known (and the rules above have placed it by that
// frame) or no frame came within the rules' wait. One handler; null for none.
void SetFramedHandler(void (*framed)(QWidget *window));
// Whether the rules still wait for the window's real frame (the handler above is
// not told of it yet): a place taken from that frame waits for it too.
bool AwaitingFrame(const QWidget *window);

// The window's own keys (its actions, menu titles, buttons and labels) win over
// the keys the focused widget takes for itself (Ctrl+A in a text box) and over
// the main window's menus, which Qt also binds while one of its tool windows is
// active; an Alt letter the window doesn't show does nothing there (no menu of
// the main window, no letter typed). Owned windows get it from MakeOwnedWindow.
void KeepWindowKeys(QWidget *window);

// A dialog opens with the keyboard in its first text box or list, its whole
// text selected; without one, on its first control that is no push button
// (else on the window itself), so that what the user types at once neither
// presses a button nor reaches the page.
void FocusFirstBox(QWidget *window);

// Enter and Esc in a dialog's own window that is no QDialog: Enter presses the
// Enter button (a focused push button took it already, as in every window);
// Esc presses the Esc button. True when the key was one of them and was taken.
bool DialogKey(QKeyEvent *event, QAbstractButton *enterButton, QAbstractButton *escapeButton);
