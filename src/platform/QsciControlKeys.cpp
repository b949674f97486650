#include "QsciEditorControl.h"

#include "QsciControlParts.h"

#include <Qsci/qscicommandset.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

using namespace QsciParts;

namespace {

// Key code of a key as the program's key handlers know it (letters and digits
// as their upper-case ASCII, the rest by the usual virtual-key numbers).
int keyCodeOf(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

int shiftStateOf(Qt::KeyboardModifiers m)
{
    return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0)
        | (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

// Character code of a key press: Ctrl+letter 1-26, Backspace 8, Tab 9,
// Enter 13, Esc 27, a typed character its own code; 0 for other keys.
int characterCodeOf(const QKeyEvent *e)
{
    const int key = e->key();
    const Qt::KeyboardModifiers m = e->modifiers();
    if (m.testFlag(Qt::ControlModifier) && !m.testFlag(Qt::AltModifier)) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return key - Qt::Key_A + 1;
        return 0;
    }
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    const QString text = e->text();
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F)
        return 0;
    return int(text.at(0).isHighSurrogate() && text.size() > 1 ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                                                                : text.at(0).unicode());
}

// Whether a key's text is whole characters the widget would drop: it types a
// key's text only when the text's first unit is printable, which neither half
// of a surrogate pair (a character outside the BMP: emoji, historic scripts)
// nor a format character (ZWJ, ZWNJ, which Persian and Indic layouts put on a
// key), a private use character or one newer than Qt's tables is.
bool widgetDropsText(const QString &text)
{
    if (text.isEmpty() || text.at(0).isPrint())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate() || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

int buttonOf(Qt::MouseButtons b)
{
    return (b.testFlag(Qt::LeftButton) ? 1 : 0) | (b.testFlag(Qt::RightButton) ? 2 : 0)
        | (b.testFlag(Qt::MiddleButton) ? 4 : 0);
}

} // namespace

bool QsciEditorControl::isBoundKey(int key)
{
    switch (key) {
    case Qt::Key_Down: case Qt::Key_Up: case Qt::Key_Left: case Qt::Key_Right:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Delete: case Qt::Key_Backspace: case Qt::Key_Return: case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

void QsciEditorControl::setUpKeys()
{
    // Only plain editing and moving keys: every other key, Ctrl+C/X/V/Z/Y
    // among them, belongs to the program's menus and key handlers. The
    // widget's command set is emptied too, or it would claim those keys
    // before the menus' shortcuts see them.
    m_sci->standardCommands()->clearKeys();
    m_sci->standardCommands()->clearAlternateKeys();
    sci(Sci::SCI_CLEARALLCMDKEYS);
    const int S = Sci::SCMOD_SHIFT, C = Sci::SCMOD_CTRL;
    struct Binding {
        int key;
        int mods;
        int command;
    };
    const Binding bindings[] = {
        {Sci::SCK_DOWN, 0, Sci::SCI_LINEDOWN},
        {Sci::SCK_DOWN, S, Sci::SCI_LINEDOWNEXTEND},
        {Sci::SCK_DOWN, C, Sci::SCI_LINESCROLLDOWN},
        {Sci::SCK_UP, 0, Sci::SCI_LINEUP},
        {Sci::SCK_UP, S, Sci::SCI_LINEUPEXTEND},
        {Sci::SCK_UP, C, Sci::SCI_LINESCROLLUP},
        {Sci::SCK_LEFT, 0, Sci::SCI_CHARLEFT},
        {Sci::SCK_LEFT, S, Sci::SCI_CHARLEFTEXTEND},
        {Sci::SCK_LEFT, C, Sci::SCI_WORDLEFT},
        {Sci::SCK_LEFT, S | C, Sci::SCI_WORDLEFTEXTEND},
        {Sci::SCK_RIGHT, 0, Sci::SCI_CHARRIGHT},
        {Sci::SCK_RIGHT, S, Sci::SCI_CHARRIGHTEXTEND},
        {Sci::SCK_RIGHT, C, Sci::SCI_WORDRIGHT},
        {Sci::SCK_RIGHT, S | C, Sci::SCI_WORDRIGHTEXTEND},
        {Sci::SCK_HOME, 0, Sci::SCI_HOME},
        {Sci::SCK_HOME, S, Sci::SCI_HOMEEXTEND},
        {Sci::SCK_HOME, C, Sci::SCI_DOCUMENTSTART},
        {Sci::SCK_HOME, S | C, Sci::SCI_DOCUMENTSTARTEXTEND},
        {Sci::SCK_END, 0, Sci::SCI_LINEEND},
        {Sci::SCK_END, S, Sci::SCI_LINEENDEXTEND},
        {Sci::SCK_END, C, Sci::SCI_DOCUMENTEND},
        {Sci::SCK_END, S | C, Sci::SCI_DOCUMENTENDEXTEND},
        {Sci::SCK_PRIOR, 0, Sci::SCI_PAGEUP},
        {Sci::SCK_PRIOR, S, Sci::SCI_PAGEUPEXTEND},
        {Sci::SCK_NEXT, 0, Sci::SCI_PAGEDOWN},
        {Sci::SCK_NEXT, S, Sci::SCI_PAGEDOWNEXTEND},
        {Sci::SCK_DELETE, 0, Sci::SCI_CLEAR},
        {Sci::SCK_BACK, 0, Sci::SCI_DELETEBACK},
        {Sci::SCK_BACK, S, Sci::SCI_DELETEBACK},
        {Sci::SCK_RETURN, 0, Sci::SCI_NEWLINE},
        {Sci::SCK_RETURN, S, Sci::SCI_NEWLINE},
    };
    for (const Binding &b : bindings)
        sci(Sci::SCI_ASSIGNCMDKEY, (unsigned long)(b.key | (b.mods << 16)), b.command);
}

bool QsciEditorControl::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == m_sci) {
            auto *e = static_cast<QKeyEvent *>(event);
            emit keyDown(keyCodeOf(e->key()), shiftStateOf(e->modifiers()));
            if (int code = characterCodeOf(e)) {
                emit keyPress(code);
                if (code == 0)
                    return true;
            }
            // An unbound Ctrl key must not type its letter.
            const Qt::KeyboardModifiers m = e->modifiers();
            if ((m & (Qt::ControlModifier | Qt::MetaModifier)) && !(m & Qt::AltModifier) && !isBoundKey(e->key())) {
                e->ignore();
                return true;
            }
            m_caretBeforeKey = sci(Sci::SCI_GETCURRENTPOS);
            if (e->key() == Qt::Key_Backspace && sci(Sci::SCI_GETSELECTIONEMPTY))
                selectNoncharacterBefore();
            if (widgetDropsText(e->text())) {
                // Typed the way an input method's text is: character by
                // character, as each key's character goes in.
                QInputMethodEvent typed;
                typed.setCommitString(e->text());
                QCoreApplication::sendEvent(m_sci, &typed);
                e->accept();
                return true;
            }
        }
        break;
    case QEvent::FocusOut:
        if (watched == m_sci)
            emit statusClear();
        break;
    case QEvent::MouseButtonPress:
        if (watched == m_sci->viewport()) {
            auto *e = static_cast<QMouseEvent *>(event);
            emit mouseDown(buttonOf(e->button()), shiftStateOf(e->modifiers()), e->position().toPoint());
        }
        break;
    case QEvent::MouseMove:
        if (watched == m_sci->viewport()) {
            auto *e = static_cast<QMouseEvent *>(event);
            emit mouseMove(buttonOf(e->buttons()), shiftStateOf(e->modifiers()), e->position().toPoint());
        }
        break;
    default:
        break;
    }
    return EditorControl::eventFilter(watched, event);
}

namespace {

// The widget takes each byte of a noncharacter (U+FDD0 to U+FDEF, U+FFFE,
// U+FFFF, and the last two of every other plane, U+1FFFE to U+10FFFF) for a
// character of its own: its keys would step into one and Backspace would
// leave its other bytes behind. The length of the one ending at `end`, or 0.
int noncharacterBefore(const uchar *end, long available)
{
    if (available >= 3) {
        const uchar b0 = end[-3], b1 = end[-2], b2 = end[-1];
        if (b0 == 0xEF && ((b1 == 0xBF && (b2 == 0xBE || b2 == 0xBF)) || (b1 == 0xB7 && b2 >= 0x90 && b2 <= 0xAF)))
            return 3;
    }
    if (available >= 4) {
        const uchar b0 = end[-4], b1 = end[-3], b2 = end[-2], b3 = end[-1];
        const int plane = ((b0 & 0x07) << 2) | ((b1 >> 4) & 0x03);
        if ((b0 & 0xF8) == 0xF0 && (b1 & 0xCF) == 0x8F && plane >= 1 && plane <= 16 && b2 == 0xBF
            && (b3 == 0xBE || b3 == 0xBF))
            return 4;
    }
    return 0;
}

bool isTrail(long byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

void QsciEditorControl::selectNoncharacterBefore()
{
    const long caret = sci(Sci::SCI_GETCURRENTPOS);
    const long available = std::min(caret, 4L);
    uchar bytes[4];
    for (long i = 0; i < available; ++i)
        bytes[i] = uchar(sci(Sci::SCI_GETCHARAT, caret - available + i));
    if (const int length = noncharacterBefore(bytes + available, available))
        sci(Sci::SCI_SETSELECTION, caret - length, caret);
}

void QsciEditorControl::keepCaretOnCharacters()
{
    const long caret = sci(Sci::SCI_GETCURRENTPOS), anchor = sci(Sci::SCI_GETANCHOR);
    const bool forward = caret > std::exchange(m_caretBeforeKey, -1);
    const long length = sci(Sci::SCI_GETLENGTH);
    const auto outside = [&](long p) {
        while (p > 0 && p < length && isTrail(sci(Sci::SCI_GETCHARAT, p)))
            p += forward ? 1 : -1;
        return p;
    };
    const long c = outside(caret), a = anchor == caret ? c : outside(anchor);
    if (c != caret || a != anchor)
        sci(Sci::SCI_SETSELECTION, c, a);
}
