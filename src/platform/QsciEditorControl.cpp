#include "QsciEditorControl.h"

#include "EditorAccessible.h"
#include "FileIO.h"
#include "Utf8Matcher.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QAccessible>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

using Sci = QsciScintillaBase;

// Only the notices before a change: the widget turns each notice after a
// change into a count of the characters from the start of the document.
constexpr unsigned long kModEvents = Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE;

// Each blink of the caret redraws its line, and the widget walks the whole
// line to do it: in a line of millions of characters a blinking caret costs
// tenths of a second, twice a second. Such a text gets a steady caret.
constexpr qsizetype kSteadyCaretLine = 1000000;

// An insertion of this many bytes or more goes in the way a file is loaded.
constexpr qsizetype kLargeInsertion = 256 * 1024;

// Text of colour 0 is kept in two styles that look the same, taking turns
// word by word. The widget measures a line in pieces of one style, keeps the
// widths of short pieces and measures a long one in time that grows with the
// square of its length: one style over a line of millions of characters made
// each key typed in it cost seconds, each caret key a tenth of one.
constexpr int kPlainTwin = 1;
constexpr int kPlainPiece = 24; // bytes, below the widget's limit for kept widths
constexpr long kPlainLine = 1000; // bytes without a line break that need it

// Styles of colour-0 text, given a part at a time: a new piece at each word
// (a blank after a non-blank) and after kPlainPiece bytes (at a character's start).
class PlainStyles
{
public:
    void operator()(const char *bytes, long n, char *styles)
    {
        for (long i = 0; i < n; ++i) {
            const auto c = uchar(bytes[i]);
            if ((c == ' ' && m_previous != ' ' && m_previous >= 0) || (m_run >= kPlainPiece && (c & 0xC0) != 0x80)) {
                m_style = m_style ? 0 : char(kPlainTwin);
                m_run = 0;
            }
            styles[i] = m_style;
            ++m_run;
            m_previous = c;
        }
    }

private:
    char m_style = 0;
    int m_run = 0;
    int m_previous = -1; // the byte before, none at the start
};

// The start of the first line at or after `start` (a line's start) with more
// than `limit` bytes before its line feed, or -1. Lines are not read through:
// the last line feed within the next limit + 1 bytes is sought from their end.
qsizetype nextLongLine(const char *bytes, qsizetype start, qsizetype length, qsizetype limit)
{
    while (length - start > limit) {
        qsizetype k = limit;
        while (k >= 0 && bytes[start + k] != '\n')
            --k;
        if (k < 0)
            return start;
        start += k + 1;
    }
    return -1;
}

// Whether a line has more than `limit` bytes, its line end not counted.
bool hasLineLongerThan(QByteArrayView bytes, qsizetype limit)
{
    const char *p = bytes.data();
    const qsizetype n = bytes.size();
    for (qsizetype start = nextLongLine(p, 0, n, limit); start >= 0;) {
        const auto *lf = static_cast<const char *>(std::memchr(p + start, '\n', size_t(n - start)));
        const qsizetype end = lf ? lf - p : n;
        if (end - start - (end > start && p[end - 1] == '\r' ? 1 : 0) > limit)
            return true;
        if (!lf)
            return false;
        start = nextLongLine(p, end + 1, n, limit);
    }
    return false;
}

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

int buttonOf(Qt::MouseButtons b)
{
    return (b.testFlag(Qt::LeftButton) ? 1 : 0) | (b.testFlag(Qt::RightButton) ? 2 : 0)
        | (b.testFlag(Qt::MiddleButton) ? 4 : 0);
}

} // namespace

class QsciEditorControl::Widget : public QsciScintilla
{
public:
    Widget(QsciEditorControl *control, QWidget *parent) : QsciScintilla(parent), m_control(control) {}
    ~Widget() override
    {
        if (QsciEditorControl *control = std::exchange(m_control, nullptr)) {
            control->m_sci = nullptr;
            delete control;
        }
    }
    void release() { m_control = nullptr; }
    QsciEditorControl *control() const { return m_control; }

protected:
    // Every edit by the user comes through an event: report it once handled.
    bool event(QEvent *e) override
    {
        const bool done = QsciScintilla::event(e);
        if (m_control)
            m_control->flushChange();
        return done;
    }
    bool viewportEvent(QEvent *e) override
    {
        const bool done = QsciScintilla::viewportEvent(e);
        if (m_control)
            m_control->flushChange();
        return done;
    }

private:
    QsciEditorControl *m_control;
};

QsciEditorControl::QsciEditorControl(QWidget *parentWidget)
    : m_sci(new Widget(this, parentWidget))
{
    // Ours is asked before the widget's own (which matches a base class).
    QAccessible::installFactory(&QsciEditorControl::accessibleFor);
    m_sci->setUtf8(true);
    m_sci->setAutoIndent(false);
    m_sci->setBraceMatching(QsciScintilla::NoBraceMatch);
    m_sci->setContextMenuPolicy(Qt::NoContextMenu);
    m_sci->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
    for (int margin = 0; margin < 5; ++margin)
        sci(Sci::SCI_SETMARGINWIDTHN, margin, 0);
    // Styles belong to the colouring code alone.
    sci(Sci::SCI_SETLEXER, Sci::SCLEX_CONTAINER);
    sci(Sci::SCI_SETEOLMODE, Sci::SC_EOL_CRLF);
    sci(Sci::SCI_SETPASTECONVERTENDINGS, 1);
    sci(Sci::SCI_SETMULTIPLESELECTION, 0);
    sci(Sci::SCI_SETMODEVENTMASK, kModEvents);
    sci(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    m_caretPeriod = sci(Sci::SCI_GETCARETPERIOD);
    setUpKeys();

    sci(Sci::SCI_STYLESETFORE, Sci::STYLE_DEFAULT, 0x000000);
    sci(Sci::SCI_STYLESETBACK, Sci::STYLE_DEFAULT, 0xFFFFFF);
    sci(Sci::SCI_STYLECLEARALL);
    m_colourStyle.insert(0, 0);
    m_styleColour[kPlainTwin] = 0;
    setFont(m_sci->font());

    connect(m_sci, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int, int) {
                if (!(type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)))
                    return;
                m_changePending = true;
                repairIndex(); // the edit before this one is done
                if (position > 0 && sci(Sci::SCI_GETCHARAT, position - 1) == '\r')
                    m_editAfterCr = position;
                announceInsert();
                if (type & Sci::SC_PERFORMED_USER)
                    beforeEdit(type, position, length);
                if (QAccessible::isActive())
                    announceEdit(type, position, length);
            });
    connect(m_sci, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        if (!QAccessible::isActive())
            return;
        const int caret = caretOffset();
        if (std::exchange(m_announcedCaret, caret) != caret) {
            QAccessibleTextCursorEvent event(m_sci, caret);
            QAccessible::updateAccessibility(&event);
        }
    });
    m_sci->installEventFilter(this);
    m_sci->viewport()->installEventFilter(this);
}

QsciEditorControl::~QsciEditorControl()
{
    if (Widget *w = std::exchange(m_sci, nullptr)) {
        w->release();
        delete w;
    }
}

void QsciEditorControl::stylePlain(long position, long length)
{
    if (length <= 0)
        return;
    QByteArray bytes(length + 1, Qt::Uninitialized);
    m_sci->SendScintilla(Sci::SCI_GETTEXTRANGE, position, position + length, bytes.data());
    stylePlain(position, bytes.constData(), length);
}

void QsciEditorControl::stylePlain(long position, const char *bytes, long length)
{
    // Only a long stretch without a line break needs it: the widget measures
    // the short lines it shows, and styling every byte of a text of many
    // megabytes costs as much as inserting it.
    // Through a small buffer: one as long as a line of many megabytes would
    // be a copy of it beside the text, the styles and the line's layout.
    std::array<char, 1 << 16> styles;
    for (qsizetype start = nextLongLine(bytes, 0, length, kPlainLine); start >= 0;) {
        const auto *lf = static_cast<const char *>(std::memchr(bytes + start, '\n', size_t(length - start)));
        const long end = lf ? long(lf - bytes) : length;
        PlainStyles plain;
        sci(Sci::SCI_STARTSTYLING, position + long(start), 0);
        for (long from = long(start); from < end;) {
            const long n = std::min(end - from, long(styles.size()));
            plain(bytes + from, n, styles.data());
            m_sci->SendScintilla(Sci::SCI_SETSTYLINGEX, uintptr_t(n), styles.data());
            from += n;
        }
        start = end < length ? nextLongLine(bytes, end + 1, length, kPlainLine) : -1;
    }
    markStyled();
}

void QsciEditorControl::markStyled()
{
    // Without a lexer nothing styles the text to its end, so every paint
    // asks for styling and the widget, not knowing what changed, compares
    // each line it lays out with its cached layout, character by character:
    // in a line of millions of characters a caret key took a fifth of a
    // second. The colours are ours and always current, so the whole text
    // counts as styled.
    const long length = sci(Sci::SCI_GETLENGTH);
    if (sci(Sci::SCI_GETENDSTYLED) < length)
        sci(Sci::SCI_STARTSTYLING, length, 0);
}

bool QsciEditorControl::joinedLineEnd(long position) const
{
    return position > 0 && sci(Sci::SCI_GETCHARAT, position) == '\n' && sci(Sci::SCI_GETCHARAT, position - 1) == '\r';
}

void QsciEditorControl::repairIndex()
{
    if (m_editAfterCr >= 0 && joinedLineEnd(std::exchange(m_editAfterCr, -1)))
        m_indexStale = true;
    if (!std::exchange(m_indexStale, false))
        return;
    sci(Sci::SCI_RELEASELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    sci(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
}

void QsciEditorControl::flushChange()
{
    repairIndex();
    markStyled();
    if (m_widgetGroup) {
        m_widgetGroup = false;
        closeUndoStep();
    }
    announceInsert();
    if (std::exchange(m_changePending, false))
        emit changed();
}

QAccessibleInterface *QsciEditorControl::accessibleFor(const QString &className, QObject *object)
{
    if (className != QLatin1String("QsciScintilla"))
        return nullptr;
    auto *w = dynamic_cast<Widget *>(object);
    return w ? new EditorAccessible(w, w->control()) : nullptr;
}

void QsciEditorControl::countUndoStep()
{
    if (++m_undoSteps <= m_cleanStep)
        m_cleanStep = -1; // the clean state was undone and can't be redone now
    // The steps that could have been redone are gone.
    m_unindexedSteps.removeIf([this](int s) { return s >= m_undoSteps; });
}

void QsciEditorControl::markUnindexedStep()
{
    if (!m_unindexedSteps.contains(m_undoSteps))
        m_unindexedSteps.append(m_undoSteps);
}

void QsciEditorControl::closeUndoStep()
{
    m_lastEdit = LastEdit::None;
}

void QsciEditorControl::beforeEdit(int type, long position, long length)
{
    // Our own edits are bracketed: a group is one step, from its first edit.
    if (m_groupDepth > 0) {
        if (!std::exchange(m_groupCounted, true))
            countUndoStep();
        return;
    }
    // The widget's own, from a key: it replaces a selection as a group of its
    // own, and joins a character typed or deleted right beside the last one
    // to that one's step.
    if (m_widgetGroup)
        return;
    const bool insert = type & Sci::SC_MOD_BEFOREINSERT;
    bool joins = false;
    if (!sci(Sci::SCI_GETSELECTIONEMPTY))
        m_widgetGroup = true;
    else if (insert)
        joins = m_lastEdit == LastEdit::Insert && position == m_lastPosition + m_lastLength;
    else
        joins = m_lastEdit == LastEdit::Delete && (length == 1 || length == 2)
            && (position + length == m_lastPosition || position == m_lastPosition);
    if (!joins)
        countUndoStep();
    m_lastEdit = m_widgetGroup ? LastEdit::None : insert ? LastEdit::Insert : LastEdit::Delete;
    m_lastPosition = position;
    m_lastLength = length;
}

void QsciEditorControl::announceEdit(int type, long position, long length)
{
    if (type & Sci::SC_MOD_BEFOREINSERT) {
        // The text is there once the insertion is done.
        m_pendingInsert = {position, length};
        return;
    }
    QByteArray bytes(length + 1, Qt::Uninitialized);
    m_sci->SendScintilla(Sci::SCI_GETTEXTRANGE, position, position + length, bytes.data());
    QAccessibleTextRemoveEvent event(m_sci, fromBytes(position), QString::fromUtf8(bytes.constData(), length));
    QAccessible::updateAccessibility(&event);
}

void QsciEditorControl::announceInsert()
{
    if (m_pendingInsert.second <= 0)
        return;
    const auto [position, length] = std::exchange(m_pendingInsert, {0, 0});
    QByteArray bytes(length + 1, Qt::Uninitialized);
    m_sci->SendScintilla(Sci::SCI_GETTEXTRANGE, position, position + length, bytes.data());
    QAccessibleTextInsertEvent event(m_sci, fromBytes(position), QString::fromUtf8(bytes.constData(), length));
    QAccessible::updateAccessibility(&event);
}

QsciScintilla *QsciEditorControl::widget() const
{
    return m_sci;
}

long QsciEditorControl::sci(unsigned int msg, unsigned long wParam, long lParam) const
{
    return m_sci->SendScintilla(msg, wParam, lParam);
}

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

long QsciEditorControl::toBytes(int offset) const
{
    const long line = sci(Sci::SCI_LINEFROMINDEXPOSITION, std::max(offset, 0), Sci::SC_LINECHARACTERINDEX_UTF16);
    const long lineBytes = sci(Sci::SCI_POSITIONFROMLINE, line);
    const int rest = offset - int(sci(Sci::SCI_INDEXPOSITIONFROMLINE, line, Sci::SC_LINECHARACTERINDEX_UTF16));
    if (rest <= 0)
        return lineBytes;
    // Walk the line's UTF-8 ourselves: SCI_POSITIONRELATIVECODEUNITS takes
    // time in proportion to the position in the document. A UTF-16 unit
    // takes at most 3 bytes.
    const long lineEndBytes = line + 1 < sci(Sci::SCI_GETLINECOUNT) ? sci(Sci::SCI_POSITIONFROMLINE, line + 1)
                                                                    : sci(Sci::SCI_GETLENGTH);
    const long n = std::min(lineEndBytes, lineBytes + 3L * rest) - lineBytes;
    QByteArray bytes(n + 1, Qt::Uninitialized);
    m_sci->SendScintilla(Sci::SCI_GETTEXTRANGE, lineBytes, lineBytes + n, bytes.data());
    long b = 0;
    int units = 0;
    while (units < rest && b < n) {
        const auto c = uchar(bytes.at(b));
        const int length = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const int width = length == 4 ? 2 : 1;
        if (units + width > rest || b + length > n)
            break;
        units += width;
        b += length;
    }
    return lineBytes + b;
}

int QsciEditorControl::fromBytes(long position) const
{
    const long line = sci(Sci::SCI_LINEFROMPOSITION, position);
    return int(sci(Sci::SCI_INDEXPOSITIONFROMLINE, line, Sci::SC_LINECHARACTERINDEX_UTF16))
        + int(sci(Sci::SCI_COUNTCODEUNITS, sci(Sci::SCI_POSITIONFROMLINE, line), position));
}

QString QsciEditorControl::TextAll() const
{
    const long length = sci(Sci::SCI_GETLENGTH);
    const char *p = static_cast<const char *>(m_sci->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return p ? QString::fromUtf8(p, length) : QString();
}

std::optional<QByteArrayView> QsciEditorControl::TextUtf8() const
{
    const long length = sci(Sci::SCI_GETLENGTH);
    const char *p = static_cast<const char *>(m_sci->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return p ? QByteArrayView(p, length) : QByteArrayView();
}

int QsciEditorControl::textLength() const
{
    return fromBytes(sci(Sci::SCI_GETLENGTH));
}

QString QsciEditorControl::textRange(int from, int to) const
{
    const long b1 = toBytes(from), b2 = toBytes(to);
    if (b2 <= b1)
        return QString();
    // A copy, not SCI_GETRANGEPOINTER: that moves the gap of a large document.
    QByteArray bytes(b2 - b1 + 1, Qt::Uninitialized);
    m_sci->SendScintilla(Sci::SCI_GETTEXTRANGE, b1, b2, bytes.data());
    return QString::fromUtf8(bytes.constData(), b2 - b1);
}

int QsciEditorControl::lineCount() const
{
    return int(sci(Sci::SCI_GETLINECOUNT));
}

int QsciEditorControl::lineStart(int line) const
{
    line = std::clamp(line, 1, lineCount());
    return int(sci(Sci::SCI_INDEXPOSITIONFROMLINE, line - 1, Sci::SC_LINECHARACTERINDEX_UTF16));
}

int QsciEditorControl::lineEnd(int line) const
{
    line = std::clamp(line, 1, lineCount());
    return fromBytes(sci(Sci::SCI_GETLINEENDPOSITION, line - 1));
}

int QsciEditorControl::lineFromOffset(int offset) const
{
    return int(sci(Sci::SCI_LINEFROMINDEXPOSITION, std::max(offset, 0), Sci::SC_LINECHARACTERINDEX_UTF16)) + 1;
}

int QsciEditorControl::anchorOffset() const
{
    return fromBytes(sci(Sci::SCI_GETANCHOR));
}

int QsciEditorControl::caretOffset() const
{
    return fromBytes(sci(Sci::SCI_GETCURRENTPOS));
}

void QsciEditorControl::setSelectionOffsets(int anchor, int caret)
{
    // SCI_SETSELECTION does not scroll: the colouring code selects run after run.
    sci(Sci::SCI_SETSELECTION, toBytes(caret), toBytes(anchor));
}

void QsciEditorControl::replaceRange(int from, int to, const QString &text)
{
    if (text.size() < kLargeInsertion) {
        replaceRangeUtf8(from, to, text.toUtf8());
        return;
    }
    // A large text is made UTF-8 a megabyte at a time as it goes in, never
    // held whole in UTF-8 beside the widget's copy of it. The widget gets
    // room for all of it at once (UTF-8 has at least a byte for each UTF-16
    // unit): grown piece by piece, it would copy its text again and again.
    const long b1 = toBytes(from), b2 = toBytes(to);
    const long wrap = beginLargeInsertion();
    sci(Sci::SCI_ALLOCATE, sci(Sci::SCI_GETLENGTH) - (b2 - b1) + long(text.size()) + 64);
    constexpr qsizetype kPiece = 1 << 20;
    long at = b1, end = b2;
    for (qsizetype from16 = 0; from16 < text.size();) {
        qsizetype n = std::min(text.size() - from16, kPiece);
        if (from16 + n < text.size() && text.at(from16 + n - 1).isHighSurrogate())
            --n; // a pair stays together
        const QByteArray piece = QStringView(text).sliced(from16, n).toUtf8();
        replaceTarget(at, end, piece);
        at = end = at + long(piece.size());
        from16 += n;
    }
    finishLargeInsertion(b1, heldText().sliced(b1, at - b1), wrap);
}

void QsciEditorControl::replaceRangeUtf8(int from, int to, QByteArrayView bytes)
{
    const long b1 = toBytes(from), b2 = toBytes(to);
    if (b1 == b2 && bytes.isEmpty())
        return;
    if (bytes.size() >= kLargeInsertion) {
        const long wrap = beginLargeInsertion();
        replaceTarget(b1, b2, bytes);
        finishLargeInsertion(b1, bytes, wrap);
        return;
    }
    beginUndoGroup();
    replaceTarget(b1, b2, bytes);
    endUndoGroup();
    if (bytes.size() > kPlainPiece)
        stylePlain(b1, bytes.constData(), bytes.size());
    flushChange();
}

void QsciEditorControl::replaceTarget(long from, long to, QByteArrayView bytes)
{
    sci(Sci::SCI_SETTARGETRANGE, from, to);
    // The widget wants a pointer even for nothing; an empty view may hold none.
    m_sci->SendScintilla(Sci::SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.isEmpty() ? "" : bytes.constData());
}

long QsciEditorControl::beginLargeInsertion()
{
    // With wrapping on, the widget lays out every new line at once: a large
    // text goes in unwrapped, as loading does it, and is wrapped afterwards
    // as it comes into view (or not at all, if the window unwraps it).
    const long wrap = sci(Sci::SCI_GETWRAPMODE);
    if (wrap != Sci::SC_WRAP_NONE)
        sci(Sci::SCI_SETWRAPMODE, Sci::SC_WRAP_NONE);
    beginUndoGroup();
    // Kept up line by line, the UTF-16 line index costs a large text as much
    // again as its insertion: it is built once when the text is in.
    sci(Sci::SCI_RELEASELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    return wrap;
}

void QsciEditorControl::finishLargeInsertion(long at, QByteArrayView inserted, long wrap)
{
    sci(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    markUnindexedStep();
    endUndoGroup();
    stylePlain(at, inserted.constData(), long(inserted.size()));
    if (wrap != Sci::SC_WRAP_NONE)
        sci(Sci::SCI_SETWRAPMODE, wrap);
    if (hasLineLongerThan(inserted, kSteadyCaretLine))
        sci(Sci::SCI_SETCARETPERIOD, 0);
    emit largeInsertion();
    flushChange();
}

QByteArrayView QsciEditorControl::heldText() const
{
    // The widget's own bytes, valid until its next edit.
    const long length = sci(Sci::SCI_GETLENGTH);
    const char *p = static_cast<const char *>(m_sci->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return p ? QByteArrayView(p, length) : QByteArrayView();
}

void QsciEditorControl::replaceRanges(const QList<int> &starts, int length, const QString &text)
{
    if (starts.isEmpty() || (length == 0 && text.isEmpty()))
        return;
    // The UTF-16 offsets mapped to bytes in one walk from the first.
    const long first = toBytes(starts.first());
    const QByteArrayView held = heldText();
    const auto *p = reinterpret_cast<const unsigned char *>(held.data());
    const qsizetype n = held.size();
    qsizetype at = first;         // byte
    qint64 unit = starts.first(); // UTF-16 offset of `at`
    const auto byteOf = [&](qint64 target) {
        while (unit < target && at < n) {
            quint64 word;
            if (target - unit >= 8 && n - at >= 8 && (std::memcpy(&word, p + at, 8), (word & 0x8080808080808080ULL) == 0)) {
                at += 8;
                unit += 8;
                continue;
            }
            const unsigned char c = p[at];
            const int bytes = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            unit += bytes == 4 ? 2 : 1;
            at = std::min(n, at + bytes);
        }
        return at;
    };
    std::vector<ByteRange> ranges;
    ranges.reserve(size_t(starts.size()));
    for (int start : starts) {
        const qsizetype from = byteOf(start);
        ranges.push_back({from, byteOf(qint64(start) + length)});
    }
    replaceByteRanges(ranges, text.toUtf8());
}

namespace {

// The code point that ends before byte `i` of UTF-8 text, and the one that
// starts at `i`; 0 at the text's ends.
char32_t utf8CodePointBefore(QByteArrayView text, qsizetype i)
{
    if (i <= 0)
        return 0;
    qsizetype start = i - 1;
    while (start > 0 && i - start < 4 && (uchar(text.at(start)) & 0xC0) == 0x80)
        --start;
    const QString c = QString::fromUtf8(text.sliced(start, i - start));
    return c.isEmpty() ? 0 : c.toUcs4().value(0);
}

char32_t utf8CodePointAt(QByteArrayView text, qsizetype i)
{
    if (i >= text.size())
        return 0;
    const auto c = uchar(text.at(i));
    const qsizetype length = std::min(text.size() - i, qsizetype(c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4));
    const QString s = QString::fromUtf8(text.sliced(i, length));
    return s.isEmpty() ? 0 : s.toUcs4().value(0);
}

} // namespace

int QsciEditorControl::replaceDown(int from, const QString &target, const QString &replacement,
                                   bool caseSensitive, bool wholeWords, int *caret)
{
    const Utf8Matcher matcher(target, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    const long start = toBytes(from);
    // Searched in place: the widget's bytes, not a UTF-16 copy of them.
    const QByteArrayView text = heldText();
    if (!matcher.searches(text))
        return EditorControl::replaceDown(from, target, replacement, caseSensitive, wholeWords, caret);
    const qsizetype m = matcher.patternSize();
    const auto whole = [&](qsizetype at) {
        return !wholeWords
            || (!isWordCharacter(utf8CodePointBefore(text, at)) && !isWordCharacter(utf8CodePointAt(text, at + m)));
    };
    std::vector<ByteRange> ranges;
    for (qsizetype at = matcher.indexIn(text, start); at >= 0;) {
        if (whole(at)) {
            ranges.push_back({at, at + m});
            at = matcher.indexIn(text, at + m);
        } else {
            at = matcher.indexIn(text, at + 1);
        }
    }
    if (ranges.empty())
        return 0;
    const QByteArray with = replacement.toUtf8();
    const qsizetype caretByte = ranges.back().from + qsizetype(ranges.size() - 1) * (with.size() - m) + with.size();
    replaceByteRanges(ranges, with);
    *caret = fromBytes(long(caretByte));
    return int(ranges.size());
}

namespace {

// What the widget spends on an edit, in instructions as measured: each edit
// (its notices, line lookups and undo record); each byte deleted and inserted
// with the UTF-16 line index kept up; each byte of the whole text taken out
// and put in with that index built afresh afterwards; styles read back
// (SCI_GETSTYLEDTEXT goes byte by byte) and set.
constexpr double kEditCost = 11000;
constexpr double kDeletedByte = 17;
constexpr double kInsertedByte = 41;
constexpr double kWholeByte = 37;
constexpr double kStyleReadByte = 36;
constexpr double kStyleSetByte = 10;

// Matches closer than this share one edit: the widget handles a few hundred
// bytes faster than one more edit.
constexpr qsizetype kJoinGap = 256;

} // namespace

void QsciEditorControl::replaceByteRanges(const std::vector<ByteRange> &ranges, const QByteArray &with)
{
    if (ranges.empty())
        return;
    const qsizetype n = sci(Sci::SCI_GETLENGTH);
    const bool coloured = m_colourStyle.size() > 1;

    // The two ways, costed before anything is built: edits for the matches
    // (those close together joined), or the whole text out and the new one
    // in, which spares the widget its byte-by-byte deletion and keeping up
    // the UTF-16 index (built once afterwards).
    qsizetype newSize = n;
    qsizetype edits = 0, deleted = 0, inserted = 0, kept = 0;
    for (qsizetype i = 0, done = -1; i < qsizetype(ranges.size()); ++i) {
        const ByteRange &r = ranges[size_t(i)];
        newSize += with.size() - (r.to - r.from);
        if (done < 0 || r.from - done >= kJoinGap) {
            ++edits;
        } else {
            kept += r.from - done;
            inserted += r.from - done;
            deleted += r.from - done;
        }
        deleted += r.to - r.from;
        inserted += with.size();
        done = r.to;
    }
    const double editsCost = double(edits) * kEditCost + double(deleted) * kDeletedByte
        + double(inserted) * kInsertedByte + (coloured ? double(kept) * (kStyleReadByte + kStyleSetByte) : 0);
    const double wholeCost = double(newSize) * kWholeByte
        + (coloured ? double(n) * kStyleReadByte + double(newSize) * kStyleSetByte : 0);
    const bool whole = wholeCost < editsCost;

    // A large edit goes in the way a file is loaded: unwrapped, wrapped
    // again as the lines come into view.
    const bool large = (whole ? newSize : inserted) >= kLargeInsertion;
    const long wrap = large ? sci(Sci::SCI_GETWRAPMODE) : long(Sci::SC_WRAP_NONE);
    if (wrap != Sci::SC_WRAP_NONE)
        sci(Sci::SCI_SETWRAPMODE, Sci::SC_WRAP_NONE);
    if (whole)
        replaceWhole(ranges, with, newSize);
    else
        replaceEach(ranges, with);
    if (wrap != Sci::SC_WRAP_NONE)
        sci(Sci::SCI_SETWRAPMODE, wrap);
    if (large) {
        if (hasLineLongerThan(heldText(), kSteadyCaretLine))
            sci(Sci::SCI_SETCARETPERIOD, 0);
        emit largeInsertion();
    }
    flushChange();
}

void QsciEditorControl::replaceWhole(const std::vector<ByteRange> &ranges, const QByteArray &with,
                                     qsizetype newSize)
{
    const QByteArrayView old = heldText();
    const qsizetype n = old.size();
    QByteArray text(newSize, Qt::Uninitialized);
    char *out = text.data();
    qsizetype done = 0;
    for (const ByteRange &r : ranges) {
        std::memcpy(out, old.data() + done, size_t(r.from - done));
        out += r.from - done;
        std::memcpy(out, with.constData(), size_t(with.size()));
        out += with.size();
        done = r.to;
    }
    std::memcpy(out, old.data() + done, size_t(n - done));

    // The text not replaced keeps its colours, the replacements get colour 0.
    QByteArray styles;
    if (m_colourStyle.size() > 1) {
        QByteArray styled(2 * n + 2, Qt::Uninitialized);
        m_sci->SendScintilla(Sci::SCI_GETSTYLEDTEXT, 0L, long(n), styled.data());
        styles = QByteArray(newSize, '\0');
        char *to = styles.data();
        done = 0;
        const auto keep = [&](qsizetype from, qsizetype end) {
            for (qsizetype i = from; i < end; ++i)
                *to++ = styled.at(2 * i + 1);
        };
        for (const ByteRange &r : ranges) {
            keep(done, r.from);
            to += with.size();
            done = r.to;
        }
        keep(done, n);
    }

    const long top = sci(Sci::SCI_GETFIRSTVISIBLELINE);
    const long xOffset = sci(Sci::SCI_GETXOFFSET);
    beginUndoGroup();
    // The deletion of the whole text costs the widget next to nothing, and
    // it tells of the change and its undo step; the insertion goes in without
    // the UTF-16 line index, built once when it is in.
    sci(Sci::SCI_DELETERANGE, 0, long(n));
    sci(Sci::SCI_RELEASELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    m_sci->SendScintilla(Sci::SCI_APPENDTEXT, uintptr_t(text.size()), text.constData());
    sci(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    markUnindexedStep();
    endUndoGroup();
    if (!styles.isEmpty()) {
        sci(Sci::SCI_STARTSTYLING, 0, 0);
        m_sci->SendScintilla(Sci::SCI_SETSTYLINGEX, uintptr_t(styles.size()), styles.constData());
    } else {
        stylePlain(0, text.constData(), long(text.size()));
    }
    sci(Sci::SCI_SETFIRSTVISIBLELINE, top);
    sci(Sci::SCI_SETXOFFSET, xOffset);
}

void QsciEditorControl::replaceEach(const std::vector<ByteRange> &ranges, const QByteArray &with)
{
    const QByteArrayView old = heldText();
    struct Run {
        qsizetype from, to, placed; // bytes [from, to) of `old` land at `placed` in the edit's text
    };
    struct Edit {
        qsizetype from, to; // bytes of `old`
        QByteArray text;
        QList<Run> kept;
        QByteArray styles; // of `text`, where it keeps old text and the old text is coloured
    };
    // Each edit costs the widget its line and character indexes, its undo
    // record and its gap: matches close together go in as one stretch.
    QList<Edit> edits;
    qsizetype done = -1; // end of the last match
    for (const ByteRange &r : ranges) {
        if (done < 0 || r.from - done >= kJoinGap) {
            edits.append({r.from, r.to, with, {}, {}});
        } else {
            Edit &e = edits.last();
            e.kept.append({done, r.from, e.text.size()});
            e.text.append(old.sliced(done, r.from - done));
            e.text.append(with);
            e.to = r.to;
        }
        done = r.to;
    }
    // The text between the matches of an edit keeps its colours; the
    // replacements get colour 0.
    if (m_colourStyle.size() > 1) {
        for (Edit &e : edits) {
            if (e.kept.isEmpty())
                continue;
            QByteArray styled(2 * (e.to - e.from) + 2, Qt::Uninitialized);
            m_sci->SendScintilla(Sci::SCI_GETSTYLEDTEXT, long(e.from), long(e.to), styled.data());
            e.styles = QByteArray(e.text.size(), '\0');
            for (const Run &run : std::as_const(e.kept))
                for (qsizetype i = run.from; i < run.to; ++i)
                    e.styles[run.placed + i - run.from] = styled.at(2 * (i - e.from) + 1);
        }
    }

    beginUndoGroup();
    // From the last edit back, so the positions of those before stay as they are.
    for (auto it = edits.crbegin(); it != edits.crend(); ++it) {
        replaceTarget(long(it->from), long(it->to), it->text);
        if (!it->styles.isEmpty()) {
            sci(Sci::SCI_STARTSTYLING, long(it->from), 0);
            m_sci->SendScintilla(Sci::SCI_SETSTYLINGEX, uintptr_t(it->styles.size()), it->styles.constData());
        }
        // The first edit tells of the change and its undo step; a notice of
        // each further one costs the widget a walk of the document, so these
        // are looked at here, once made.
        if (it == edits.crbegin())
            sci(Sci::SCI_SETMODEVENTMASK, 0);
        else if (joinedLineEnd(long(it->from)))
            m_indexStale = true;
    }
    sci(Sci::SCI_SETMODEVENTMASK, kModEvents);
    endUndoGroup();
    // Uncoloured, a long line of new text takes turns as PlainStyles says.
    qsizetype shift = 0;
    for (const Edit &e : std::as_const(edits)) {
        if (e.styles.isEmpty() && e.text.size() > kPlainPiece)
            stylePlain(long(e.from + shift), long(e.text.size()));
        shift += e.text.size() - (e.to - e.from);
    }
}

namespace {

// Bytes of the text in UTF-8.
qsizetype utf8Size(QStringView text)
{
    qsizetype n = text.size();
    for (const QChar c : text)
        if (const char16_t u = c.unicode(); u >= 0x80)
            n += u < 0x800 || c.isSurrogate() ? 1 : 2;
    return n;
}

} // namespace

void QsciEditorControl::beginLoad(qsizetype bytes)
{
    sci(Sci::SCI_SETUNDOCOLLECTION, 0);
    sci(Sci::SCI_CLEARALL);
    // Room made once, then filled a piece at a time: a large text is never
    // held in UTF-8 beside itself and the widget's copy. The spare bytes keep
    // the widget from growing its buffer for the terminator it adds when the
    // loaded text is read in place.
    sci(Sci::SCI_ALLOCATE, long(bytes) + 64);
}

long QsciEditorControl::unwrapForLoad()
{
    // With wrapping on, an insertion lays out every new line at once; switched
    // back on afterwards, the lines are wrapped as they come into view and in
    // idle time.
    const long wrap = sci(Sci::SCI_GETWRAPMODE);
    sci(Sci::SCI_SETWRAPMODE, Sci::SC_WRAP_NONE);
    return wrap;
}

void QsciEditorControl::finishLoad(long wrap)
{
    const long size = sci(Sci::SCI_GETLENGTH);
    const char *held = static_cast<const char *>(m_sci->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    const QByteArrayView bytes = held ? QByteArrayView(held, size) : QByteArrayView();
    stylePlain(0, bytes.data(), long(bytes.size()));
    sci(Sci::SCI_SETWRAPMODE, wrap);
    sci(Sci::SCI_SETCARETPERIOD, hasLineLongerThan(bytes, kSteadyCaretLine) ? 0 : m_caretPeriod);
    sci(Sci::SCI_SETUNDOCOLLECTION, 1);
    sci(Sci::SCI_EMPTYUNDOBUFFER);
    sci(Sci::SCI_SETSAVEPOINT);
    m_forcedDirty = false;
    m_undoSteps = m_cleanStep = 0;
    m_unindexedSteps.clear();
    closeUndoStep();
    sci(Sci::SCI_SETSELECTION, 0, 0);
    sci(Sci::SCI_SETFIRSTVISIBLELINE, 0);
    flushChange();
}

void QsciEditorControl::loadText(const QString &text)
{
    const long wrap = unwrapForLoad();
    beginLoad(utf8Size(text));
    constexpr qsizetype kPiece = 1 << 20;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = std::min(text.size(), from + kPiece);
        // A pair stays together, and so does a CR LF: the widget's count of
        // UTF-16 units loses one where an LF goes in after a CR.
        if (to < text.size() && (text.at(to - 1).isHighSurrogate() || text.at(to - 1) == u'\r'))
            --to;
        const QByteArray piece = QStringView(text).sliced(from, to - from).toUtf8();
        m_sci->SendScintilla(Sci::SCI_APPENDTEXT, uintptr_t(piece.size()), piece.constData());
        from = to;
    }
    finishLoad(wrap);
}

std::optional<TextFormat> QsciEditorControl::loadFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!FileIO::openForReading(file, error))
        return std::nullopt;
    // The file's UTF-8 goes into the widget block by block as it is read and
    // checked: no decoded copy of the whole text is made beside it.
    struct Sink : TextCodec::Utf8Sink {
        QsciEditorControl *control;
        bool begun = false;
        explicit Sink(QsciEditorControl *c) : control(c) {}
        void begin(qsizetype size) override
        {
            control->beginLoad(size);
            begun = true;
        }
        void append(QByteArrayView utf8) override
        {
            control->m_sci->SendScintilla(Sci::SCI_APPENDTEXT, uintptr_t(utf8.size()), utf8.data());
        }
    } sink(this);
    const long wrap = unwrapForLoad();
    const std::optional<TextFormat> format = TextCodec::readInto(file, sink, error);
    if (!sink.begun) {
        sci(Sci::SCI_SETWRAPMODE, wrap); // the old text stays as it was
        return format;
    }
    if (!format)
        sci(Sci::SCI_CLEARALL); // no part of a text that could be saved over the whole
    finishLoad(wrap);
    return format;
}

int QsciEditorControl::styleFor(quint32 colour)
{
    const auto it = m_colourStyle.constFind(colour);
    if (it != m_colourStyle.cend())
        return *it;
    // Styles 32-39 are the widget's own.
    if (m_nextStyle == Sci::STYLE_DEFAULT)
        m_nextStyle = Sci::STYLE_LASTPREDEFINED + 1;
    if (m_nextStyle > 255)
        return 0; // out of styles: further colours show as colour 0
    const int style = m_nextStyle++;
    m_colourStyle.insert(colour, style);
    m_styleColour[style] = colour;
    sci(Sci::SCI_STYLESETFORE, style, long(colour));
    sci(Sci::SCI_STYLESETBACK, style, 0xFFFFFF);
    applyFont(style);
    return style;
}

void QsciEditorControl::colourRange(int from, int to, quint32 colour)
{
    const int style = styleFor(colour);
    const long b1 = toBytes(from), b2 = toBytes(to);
    if (b2 <= b1)
        return;
    sci(Sci::SCI_STARTSTYLING, b1, 0);
    sci(Sci::SCI_SETSTYLING, b2 - b1, style);
    if (style == 0 && b2 - b1 > kPlainLine)
        stylePlain(b1, b2 - b1);
    markStyled();
}

void QsciEditorControl::applyColourRuns(int base, QStringView text, const quint8 *classes,
                                        std::span<const quint32> table)
{
    const int n = int(text.size());
    if (n <= 0)
        return;
    std::array<char, 256> styleOfClass{};
    std::array<bool, 256> known{};
    const auto styleOf = [&](quint8 k) {
        if (!known[k]) {
            styleOfClass[k] = char(styleFor(k < table.size() ? table[k] & 0xFFFFFF : 0u));
            known[k] = true;
        }
        return styleOfClass[k];
    };
    // One style byte per UTF-8 byte of the text, as the widget keeps it: a
    // unit below 0x80 is one byte, below 0x800 two, a surrogate pair four
    // (two for each half), anything else three, a lone surrogate too (it is
    // stored as U+FFFD).
    const char16_t *units = reinterpret_cast<const char16_t *>(text.data());
    const auto bytesOf = [units, n](int i) {
        const char16_t c = units[i];
        if (c < 0x80)
            return 1;
        if (c < 0x800)
            return 2;
        if (QChar::isHighSurrogate(c))
            return i + 1 < n && QChar::isLowSurrogate(units[i + 1]) ? 2 : 3;
        if (QChar::isLowSurrogate(c))
            return i > 0 && QChar::isHighSurrogate(units[i - 1]) ? 2 : 3;
        return 3;
    };
    long total = 0;
    for (int i = 0; i < n; ++i)
        total += bytesOf(i);
    const long b1 = toBytes(base), b2 = toBytes(base + n);
    if (b2 - b1 != total) {
        // The text is not what the widget holds there: colour run by run.
        EditorControl::applyColourRuns(base, text, classes, table);
        return;
    }
    // In pieces through a small buffer: a buffer as large as the text costs
    // more in fresh memory than the styling itself.
    sci(Sci::SCI_STARTSTYLING, b1, 0);
    std::array<char, 1 << 16> buffer;
    int used = 0;
    char plain = 0; // the twin taking its turn in colour-0 text, as PlainStyles
    int run = 0;
    for (int i = 0; i < n; ++i) {
        if (used > int(buffer.size()) - 3) {
            m_sci->SendScintilla(Sci::SCI_SETSTYLINGEX, uintptr_t(used), buffer.data());
            used = 0;
        }
        char style = styleOf(classes[i]);
        const int bytes = bytesOf(i);
        if (style == 0) {
            const char16_t c = units[i];
            if (run > 0 && ((c == u' ' && units[i - 1] != u' ') || (run >= kPlainPiece && !QChar::isLowSurrogate(c)))) {
                plain = plain ? 0 : char(kPlainTwin);
                run = 0;
            }
            style = plain;
            run += bytes;
        } else {
            run = 0;
        }
        buffer[used] = style;
        buffer[used + 1] = style;
        buffer[used + 2] = style;
        used += bytes;
    }
    if (used > 0)
        m_sci->SendScintilla(Sci::SCI_SETSTYLINGEX, uintptr_t(used), buffer.data());
    markStyled();
}

quint32 QsciEditorControl::colourAt(int offset) const
{
    const long b = toBytes(offset);
    if (b >= sci(Sci::SCI_GETLENGTH))
        return 0;
    return m_styleColour[std::clamp(int(sci(Sci::SCI_GETSTYLEAT, b)), 0, 255)];
}

void QsciEditorControl::undo()
{
    undoRedo(Sci::SCI_CANUNDO, Sci::SCI_UNDO, -1);
}

void QsciEditorControl::redo()
{
    undoRedo(Sci::SCI_CANREDO, Sci::SCI_REDO, 1);
}

void QsciEditorControl::undoRedo(unsigned int can, unsigned int message, int step)
{
    if (!sci(can))
        return;
    // One step may hold thousands of edits (a Replace All): a notice of each
    // would cost the widget a walk of the document. The step is counted here.
    sci(Sci::SCI_SETMODEVENTMASK, 0);
    // A step that went in without the UTF-16 line index (a whole new text, a
    // large insertion) goes back and forth the same way, built once afterwards.
    const bool whole = m_unindexedSteps.contains(step < 0 ? m_undoSteps : m_undoSteps + 1);
    if (whole)
        sci(Sci::SCI_RELEASELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    sci(message);
    if (whole)
        sci(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    sci(Sci::SCI_SETMODEVENTMASK, kModEvents);
    // Unseen, the step may have put a CR and an LF together.
    if (!whole)
        m_indexStale = true;
    m_undoSteps += step;
    closeUndoStep();
    m_changePending = true;
    flushChange();
}

void QsciEditorControl::refresh()
{
    m_sci->viewport()->update();
}

void QsciEditorControl::showSelection()
{
    sci(Sci::SCI_SCROLLRANGE, sci(Sci::SCI_GETANCHOR), sci(Sci::SCI_GETCURRENTPOS));
}

int QsciEditorControl::TopY() const
{
    return int(sci(Sci::SCI_DOCLINEFROMVISIBLE, sci(Sci::SCI_GETFIRSTVISIBLELINE))) + 1;
}

void QsciEditorControl::setTopY(int line)
{
    line = std::clamp(line, 1, lineCount());
    sci(Sci::SCI_SETFIRSTVISIBLELINE, sci(Sci::SCI_VISIBLEFROMDOCLINE, line - 1));
}

int QsciEditorControl::LinesPerWindow() const
{
    const int lineHeight = std::max(1, int(sci(Sci::SCI_TEXTHEIGHT, 0)));
    return (m_sci->viewport()->height() + lineHeight - 1) / lineHeight;
}

int QsciEditorControl::FullLinesPerWindow() const
{
    return int(sci(Sci::SCI_LINESONSCREEN));
}

void QsciEditorControl::setRedraw(bool on)
{
    m_redraw = on;
    m_sci->setUpdatesEnabled(on);
    if (on)
        m_sci->viewport()->update();
}

bool QsciEditorControl::IsDirty() const
{
    return m_forcedDirty || m_undoSteps != m_cleanStep;
}

void QsciEditorControl::setIsDirty(bool dirty)
{
    m_forcedDirty = dirty;
    if (!dirty)
        m_cleanStep = m_undoSteps;
}

void QsciEditorControl::beginUndoGroup()
{
    if (m_groupDepth++ == 0)
        m_groupCounted = false;
    sci(Sci::SCI_BEGINUNDOACTION);
}

void QsciEditorControl::endUndoGroup()
{
    sci(Sci::SCI_ENDUNDOACTION);
    if (m_groupDepth > 0 && --m_groupDepth == 0)
        closeUndoStep(); // the widget joins nothing to a closed group
}

bool QsciEditorControl::WrapAutomatically() const
{
    return sci(Sci::SCI_GETWRAPMODE) != Sci::SC_WRAP_NONE;
}

void QsciEditorControl::setWrapAutomatically(bool on)
{
    sci(Sci::SCI_SETWRAPMODE, on ? Sci::SC_WRAP_WORD : Sci::SC_WRAP_NONE);
}

int QsciEditorControl::ScrollBars() const
{
    return sci(Sci::SCI_GETHSCROLLBAR) ? 3 : 2;
}

void QsciEditorControl::setScrollBars(int bars)
{
    sci(Sci::SCI_SETHSCROLLBAR, bars == 3 ? 1 : 0);
}

void QsciEditorControl::applyFont(int style)
{
    const QByteArray family = m_font.family().toUtf8();
    m_sci->SendScintilla(Sci::SCI_STYLESETFONT, uintptr_t(style), family.constData());
    const double points = m_font.pointSizeF() > 0 ? m_font.pointSizeF() : 10.0;
    sci(Sci::SCI_STYLESETSIZEFRACTIONAL, style, long(std::lround(points * 100)));
    sci(Sci::SCI_STYLESETBOLD, style, m_font.bold() ? 1 : 0);
    sci(Sci::SCI_STYLESETITALIC, style, m_font.italic() ? 1 : 0);
}

void QsciEditorControl::setFont(const QFont &font)
{
    m_font = font;
    applyFont(Sci::STYLE_DEFAULT);
    applyFont(kPlainTwin);
    for (int style : std::as_const(m_colourStyle))
        applyFont(style);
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
