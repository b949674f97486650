#include "WindowRules.h"

#include "ShownWindow.h"
#include "modUtilities.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QShortcutEvent>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// ---------------------------------------------------------------- a window's own keys

bool isPushButton(QWidget *w)
{
    return qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w);
}

// Alt and a letter or digit, as a control's caption shows it: the key the
// layout puts there, of any script (a letter's key is its upper case code).
bool isMnemonicKey(const QKeyEvent *press)
{
    const Qt::KeyboardModifiers mods = press->modifiers() & ~Qt::KeypadModifier;
    const int key = press->key();
    return (mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier)) && key > 0
        && key < Qt::Key_Escape && QChar::isLetterOrNumber(char32_t(key));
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
        const auto *press = static_cast<QKeyEvent *>(event);
        const QKeySequence key(press->keyCombination());
        std::function<void()> run = binding(key);
        // A letter the window doesn't show does nothing here: it neither opens a
        // menu of the main window behind it nor types itself into a box.
        if (!run && isMnemonicKey(press))
            run = [] {};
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
        // The controls the letter names: buttons (by their key, or the letter their
        // caption shows when another key is theirs: "&Close" closed by Esc), and the
        // boxes of labels showing it.
        QList<QWidget *> named;
        QAbstractButton *button = nullptr;
        for (QAbstractButton *b : m_window->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->isEnabled() && (b->shortcut() == key || QKeySequence::mnemonic(b->text()) == key)) {
                named << b;
                button = b;
            }
        for (QLabel *l : m_window->findChildren<QLabel *>()) {
            QWidget *buddy = l->buddy();
            if (buddy && l->isVisible() && buddy->isEnabled() && QKeySequence::mnemonic(l->text()) == key
                && !named.contains(buddy))
                named << buddy;
        }
        if (named.size() > 1)
            return [this, named] { focusNextNamed(named); };
        if (button)
            return [button] {
                if (button->focusPolicy() & Qt::TabFocus)
                    button->setFocus(Qt::ShortcutFocusReason);
                button->click();
            };
        if (!named.isEmpty())
            return [buddy = named.first()] { buddy->setFocus(Qt::ShortcutFocusReason); };
        return {};
    }

    // A letter shown on several controls presses none: each press moves the
    // focus to the next of them in tab order, and Space or Enter then presses it.
    // A control Tab passes by (an option not chosen) is reached all the same.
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
            if (w->focusPolicy() != Qt::NoFocus)
                stops << w;
        if (stops.isEmpty())
            return;
        std::sort(stops.begin(), stops.end(), [&](QWidget *a, QWidget *b) { return place(a) < place(b); });
        // The focus inside a control (the line of a combo box) is at that control.
        QWidget *focus = QApplication::focusWidget();
        for (QWidget *w : std::as_const(stops))
            if (focus && w->isAncestorOf(focus))
                focus = w;
        const int from = place(focus);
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

// ---------------------------------------------------------------- the first box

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

// ---------------------------------------------------------------- the program's windows

// A window the rules are for: not a menu, a tool tip, the splash screen or the desktop.
bool isRuledWindow(const QWidget *w)
{
    if (!w || !w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// A window that never takes the keyboard (a palette of picture buttons) is nobody's
// opener and never gets the keyboard back.
bool neverTakesKeys(const QWidget *window)
{
    return window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

// The window's frame as it will show: its top and left from the frame's place,
// its right and bottom edges as wide as the left one.
QRect expectedFrame(QWidget *w)
{
    if (!w->isVisible() && !w->testAttribute(Qt::WA_Resized))
        w->adjustSize();
    const QPoint corner = FramePosition(w);
    const QRect client = w->geometry();
    const int edge = client.left() - corner.x();
    return QRect(corner, QPoint(client.right() + edge, client.bottom() + edge));
}

bool canTakeKeys(const QWidget *w)
{
    return w && w->isVisible() && !w->isMinimized() && !neverTakesKeys(w);
}

// How long a window opened before the window manager framed it is watched for its frame,
// and when it is looked at besides its own moves and exposures (Qt tells of no frame
// that comes later), in milliseconds after it opened.
constexpr qint64 kFramingMs = 10000;
constexpr int kFrameChecksMs[] = {50, 150, 400, 1000, 2000, 4000, 7000, 10000};
// How long a frame must stay where it is seen before it is judged.
constexpr int kFrameSettleMs = 100;

void (*framedHandler)(QWidget *) = nullptr;

class WindowRulesFilter : public QObject {
public:
    explicit WindowRulesFilter(QObject *parent) : QObject(parent)
    {
        setObjectName(QStringLiteral("windowRules"));
        m_clock.start();
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // The key handed on below goes to its control, not to the shortcuts again.
            if (m_handing) {
                event->accept();
                return true;
            }
            m_lastKey.reset(static_cast<QKeyEvent *>(event->clone()));
            break;
        case QEvent::Shortcut:
            return foreignShortcut(watched, static_cast<QShortcutEvent *>(event));
        case QEvent::KeyPress:
            return enterOnButton(watched, static_cast<QKeyEvent *>(event))
                || unusedLetter(watched, static_cast<QKeyEvent *>(event));
        case QEvent::Show:
            if (auto *w = ruled(watched); w && !event->spontaneous()) {
                opened(w);
                placeOnScreen(w);
            }
            break;
        case QEvent::Hide:
            if (auto *w = ruled(watched); w && !event->spontaneous())
                closed(w);
            break;
        case QEvent::WindowActivate:
            if (auto *w = ruled(watched); w && w == QApplication::activeWindow())
                activated(w);
            break;
        case QEvent::ZOrderChange:
            if (auto *w = ruled(watched); w && w->isVisible())
                broughtForward(w);
            break;
        case QEvent::Move:
            if (auto *w = ruled(watched))
                checkFrame(w);
            break;
        case QEvent::Resize:
            // The program's own growth (a resize it made: not spontaneous); a user's
            // drag of a border comes from the window system and is the user's to keep.
            if (auto *w = ruled(watched); w && w->isVisible() && !event->spontaneous())
                grown(w, static_cast<QResizeEvent *>(event)->oldSize(), static_cast<QResizeEvent *>(event)->size());
            break;
        case QEvent::Expose:
            if (watched->isWindowType())
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->windowHandle() == watched)
                        checkFrame(w);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Enter on a push button with the keyboard presses that button, in every
    // window: not the dialog's default button (which Qt presses for a button
    // that is no "auto default" one), and not nothing (a tool window has no
    // default button). From any other control Enter goes on as before: to the
    // control, then the window's default button.
    static bool enterOnButton(QObject *watched, QKeyEvent *press)
    {
        if (press->key() != Qt::Key_Return && press->key() != Qt::Key_Enter)
            return false;
        if (press->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !isPushButton(button) || button->isCheckable() || !button->hasFocus() || !button->isEnabled())
            return false;
        // A key held down presses the button once.
        if (!press->isAutoRepeat())
            button->click();
        return true;
    }

    // An Alt letter that reaches a box (the page's text included) was no key of
    // its window (those are taken before): it types nothing. A window that keeps
    // its own keys rules its letters itself.
    static bool unusedLetter(QObject *watched, QKeyEvent *press)
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || !isMnemonicKey(press) || !(typedInto(w) || w->testAttribute(Qt::WA_InputMethodEnabled)))
            return false;
        return !w->window()->findChild<WindowKeyFilter *>(QStringLiteral("windowKeys"), Qt::FindDirectChildrenOnly);
    }

    // A shortcut acts only in its own window. Qt also binds a window's shortcuts
    // while one of its tool windows is active (the main window's menus, Ctrl and
    // F keys): there the key goes to the focused control as the key it is (Ctrl+A
    // in a list selects every entry), and does nothing when that control has no
    // use for it.
    bool foreignShortcut(QObject *owner, QShortcutEvent *shortcut)
    {
        QWidget *active = QApplication::activeWindow();
        if (!active || QApplication::activePopupWidget() || shortcut->key().isEmpty())
            return false;
        QWidget *home = shortcutHome(owner, active);
        if (!home || home == active)
            return false;
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != active)
            focus = active;
        const QKeyCombination key = shortcut->key()[shortcut->key().count() - 1];
        // The key as the window system gave it (its text, its repeat), when that was this key.
        const bool known = m_lastKey && m_lastKey->keyCombination() == key;
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(),
                        known ? m_lastKey->nativeScanCode() : 0, known ? m_lastKey->nativeVirtualKey() : 0,
                        known ? m_lastKey->nativeModifiers() : 0, known ? m_lastKey->text() : QString(),
                        known && m_lastKey->isAutoRepeat());
        const QScopedValueRollback handing(m_handing, true);
        QApplication::sendEvent(focus, &press);
        return true;
    }

    // The window a shortcut belongs to: that of the widget that took it, or of the
    // widgets showing the action (a menu's, that of the window the menu opens
    // from); none for one of the whole program or of no window.
    static QWidget *shortcutHome(QObject *owner, QWidget *active)
    {
        const auto homeOf = [](QWidget *w) -> QWidget * {
            QWidget *window = w->window();
            while (window->windowType() == Qt::Popup && window->parentWidget())
                window = window->parentWidget()->window();
            return window->windowType() == Qt::Popup ? nullptr : window;
        };
        if (auto *w = qobject_cast<QWidget *>(owner))
            return homeOf(w);
        if (auto *a = qobject_cast<QAction *>(owner)) {
            if (a->shortcutContext() == Qt::ApplicationShortcut)
                return nullptr;
            QWidget *home = nullptr;
            for (QObject *o : a->associatedObjects())
                if (auto *w = qobject_cast<QWidget *>(o))
                    if (QWidget *h = homeOf(w)) {
                        if (h == active)
                            return h;
                        home = home ? home : h;
                    }
            if (auto *parent = qobject_cast<QWidget *>(a->parent()); !home && parent)
                home = homeOf(parent);
            return home;
        }
        if (auto *s = qobject_cast<QShortcut *>(owner)) {
            auto *parent = qobject_cast<QWidget *>(s->parent());
            return s->context() == Qt::ApplicationShortcut || !parent ? nullptr : homeOf(parent);
        }
        return nullptr;
    }

    static QWidget *ruled(QObject *watched)
    {
        if (!watched->isWidgetType())
            return nullptr;
        auto *w = static_cast<QWidget *>(watched);
        return isRuledWindow(w) ? w : nullptr;
    }

    // The window that has the keyboard as this one opens is the one it gives it
    // back to. A window that is hidden by now (a modal window just closed, whose
    // activation the window manager may still be telling) is none: the last
    // window shown that had the keyboard is.
    void opened(QWidget *w)
    {
        QWidget *opener = QApplication::activeWindow();
        if (!canTakeKeys(opener))
            opener = m_lastKeys;
        if (canTakeKeys(opener) && opener != w) {
            if (!m_openers.contains(w))
                connect(w, &QObject::destroyed, this, [this, w] {
                    m_openers.remove(w);
                    m_framing.remove(w);
                });
            m_openers.insert(w, opener);
        }
        broughtForward(w);
    }

    void closed(QWidget *w)
    {
        m_framing.remove(w);
        const QPointer<QWidget> opener = m_openers.value(w);
        if (m_lastKeys == w)
            m_lastKeys = opener;
        // Only a window that has the keyboard hands it on (hiding may have taken it already).
        QWidget *active = QApplication::activeWindow();
        if (active ? active != w : m_active != w)
            return;
        if (!opener || opener == w || !canTakeKeys(opener))
            return;
        // Once the closing is done (a modal window's loop ended, the window gone),
        // unless its work brought a window forward meanwhile.
        m_handBack = opener;
        m_handBackFrom = w;
        QTimer::singleShot(0, this, [this] {
            QPointer<QWidget> opener = m_handBack;
            m_handBack = nullptr;
            if (!opener || !canTakeKeys(opener))
                return;
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != opener)
                return;
            opener->raise();
            opener->activateWindow();
        });
    }

    void broughtForward(QWidget *w)
    {
        if (m_handBack && w != m_handBackFrom)
            m_handBack = nullptr;
    }

    void activated(QWidget *w)
    {
        m_active = w;
        if (!neverTakesKeys(w))
            m_lastKeys = w;
    }

    // ------------------------------------------------------------ placement

    void placeOnScreen(QWidget *w)
    {
        if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
            return;
        // A place of its own on a screen keeps the window there; without one it goes
        // on its owner's screen, or the main window's.
        const bool placed = w->testAttribute(Qt::WA_Moved);
        const QRect area = PlacementArea(w, placed ? expectedFrame(w) : QRect());
        if (area.isEmpty())
            return;
        fitSize(w, expectedFrame(w), area);
        // A window with no place of its own: a dialog is placed by Qt over its owner, any other centred.
        const bool centred = !placed && !qobject_cast<QDialog *>(w);
        if (centred)
            CenterForm(w);
        else if (placed && !area.contains(expectedFrame(w)))
            MoveFrameTo(w, FramePosition(w));
        // Before the window manager frames it, its frame is a guess: checked again once known.
        if (!(w->windowFlags() & Qt::FramelessWindowHint) && !FrameKnown(w)) {
            m_framing.insert(w, Framing{m_clock.elapsed(), {}, 0, centred});
            for (const int delay : kFrameChecksMs)
                checkFrameLater(w, delay);
        }
    }

    // Larger than the area: as large as it allows, down to the window's smallest size.
    static void fitSize(QWidget *w, const QRect &frame, const QRect &area)
    {
        if (frame.width() <= area.width() && frame.height() <= area.height())
            return;
        const QSize decorations = frame.size() - w->size();
        w->resize((area.size() - decorations).boundedTo(w->size()).expandedTo(w->minimumSize()));
    }

    // A shown window that grew (a dialog showing more options, a longer text) is
    // brought whole onto its screen again, once its new size is settled.
    void grown(QWidget *w, const QSize &from, const QSize &to)
    {
        if (to.width() <= from.width() && to.height() <= from.height())
            return;
        QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(w)] {
            if (!window || !window->isVisible() || m_framing.contains(window)
                || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
                return;
            const QRect frame = WindowFrame(window);
            const QRect area = PlacementArea(window, frame);
            if (area.isEmpty() || area.contains(frame))
                return;
            fitSize(window, frame, area);
            MoveFrameTo(window, frame.topLeft());
        });
    }

    void checkFrameLater(QWidget *w, int delay)
    {
        QTimer::singleShot(delay, this, [this, window = QPointer<QWidget>(w)] {
            if (window)
                checkFrame(window);
        });
    }

    // While the window manager frames a window, Qt may keep a place it was told
    // in passing: the frame is judged where the window system has it, once it
    // has stayed there a moment, and Qt's record is put right where it lags.
    void checkFrame(QWidget *w)
    {
        const auto framing = m_framing.find(w);
        if (framing == m_framing.end() || !w->isVisible())
            return;
        // A frame not made yet, or one the window manager has not sized yet, is no frame.
        QRect frame = WindowFrame(w);
        if (!FrameKnown(w)) {
            if (m_clock.elapsed() - framing->since >= kFramingMs) {
                m_framing.erase(framing);
                tellFramed(w);
            }
            return;
        }
        const QPoint recorded = w->geometry().topLeft();
        const QPoint shown = ShownClientPosition(w).value_or(recorded);
        frame.translate(shown - recorded);
        const qint64 now = m_clock.elapsed();
        if (frame != framing->seen) {
            framing->seen = frame;
            framing->seenAt = now;
        }
        if (now - framing->seenAt < kFrameSettleMs) {
            checkFrameLater(w, kFrameSettleMs);
            return;
        }
        const bool centred = framing->centred;
        m_framing.erase(framing);
        // Told once the window is placed by its real frame, whatever the place.
        const auto tell = qScopeGuard([w = QPointer<QWidget>(w)] {
            if (w)
                tellFramed(w);
        });
        if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
            return;
        const QRect area = PlacementArea(w, frame);
        if (area.isEmpty())
            return;
        // The frame the window manager added may make it larger than the area.
        const QSize before = w->size();
        fitSize(w, frame, area);
        frame.setSize(frame.size() - before + w->size());
        // Centred on a guessed frame: centred again on the real one.
        const QPoint wanted = centred ? CenteredFramePosition(area, frame.size()) : frame.topLeft();
        if (wanted != frame.topLeft() || !area.contains(frame))
            MoveFrameTo(w, wanted);
        else if (shown != recorded)
            // Asked to stay where it is, the window manager tells the place again.
            w->setGeometry(QRect(shown, w->size()));
    }

public:
    bool awaitingFrame(const QWidget *w) const { return m_framing.contains(w); }

private:
    static void tellFramed(QWidget *w)
    {
        if (framedHandler && w->isVisible())
            framedHandler(w);
    }

    struct Framing {
        qint64 since;      // when the window opened
        QRect seen;        // its frame when last looked at
        qint64 seenAt = 0; // since when it has been there
        bool centred = false; // placed in the middle of its screen, having no place of its own
    };

    QElapsedTimer m_clock;
    QHash<const QWidget *, QPointer<QWidget>> m_openers; // a window and the one it gives the keyboard back to
    QHash<const QWidget *, Framing> m_framing;           // windows not framed yet
    QPointer<QWidget> m_active;                          // the last window active
    QPointer<QWidget> m_handBack;                        // gets the keyboard back once a closing is done
    const QWidget *m_handBackFrom = nullptr;             // the window closing
    QPointer<QWidget> m_lastKeys;                        // the last window active that takes keys
    std::unique_ptr<QKeyEvent> m_lastKey;                // the last key offered to the shortcuts
    bool m_handing = false;                              // a shortcut's key goes to the focused control
};

} // namespace

void InstallWindowRules()
{
    if (!qApp || qApp->findChild<WindowRulesFilter *>(QStringLiteral("windowRules"), Qt::FindDirectChildrenOnly))
        return;
    new WindowRulesFilter(qApp);
}

void SetFramedHandler(void (*framed)(QWidget *window))
{
    framedHandler = framed;
}

bool AwaitingFrame(const QWidget *window)
{
    const auto *rules =
        qApp ? qApp->findChild<WindowRulesFilter *>(QStringLiteral("windowRules"), Qt::FindDirectChildrenOnly) : nullptr;
    return rules && window && rules->awaitingFrame(window);
}

void KeepWindowKeys(QWidget *window)
{
    if (window && !window->findChild<WindowKeyFilter *>(QStringLiteral("windowKeys"), Qt::FindDirectChildrenOnly))
        qApp->installEventFilter(new WindowKeyFilter(window));
}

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
    if (!enterButton || !enterButton->isEnabled() || !enterButton->isVisible())
        return false;
    enterButton->click();
    return true;
}
