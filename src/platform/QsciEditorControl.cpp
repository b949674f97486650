#include "QsciEditorControl.h"

#include "QsciControlParts.h"

#include <QAccessible>

#include <algorithm>
#include <utility>

// The control's other jobs each have a file of their own:
//   QsciControlLineIndex.cpp      UTF-16 offsets and widget bytes; the line index repair
//   QsciControlUndo.cpp           undo steps, groups and the clean mark
//   QsciControlLoading.cpp        loading a text or file, and large insertions
//   QsciControlReplaceAll.cpp     Replace All: the ranges and the two ways to edit them
//   QsciControlColours.cpp        colour styles, colour runs and plain-text styling
//   QsciControlAccessibility.cpp  what a screen reader is told
//   QsciControlKeys.cpp           the key map, key and mouse events

using namespace QsciParts;

QsciEditorControl::Widget::~Widget()
{
    if (QsciEditorControl *control = std::exchange(m_control, nullptr)) {
        control->m_sci = nullptr;
        delete control;
    }
}

bool QsciEditorControl::Widget::event(QEvent *e)
{
    const bool done = QsciScintilla::event(e);
    if (m_control)
        m_control->flushChange();
    return done;
}

bool QsciEditorControl::Widget::viewportEvent(QEvent *e)
{
    const bool done = QsciScintilla::viewportEvent(e);
    if (m_control)
        m_control->flushChange();
    return done;
}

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
                settleInsertForIndex(); // the edit before this one is done
                m_changePending = true;
                noteEditForMarks(type, position, length);
                announceInsert();
                if (type & Sci::SC_PERFORMED_USER) {
                    beforeEdit(type, position, length);
                    noteEdit(type, position, length);
                }
                if (readerListens() && !m_knownEdit)
                    announceEdit(type, position, length);
                // Last: the index is read above as the edits before left it.
                noteEditEnds(type, position, length);
            });
    connect(m_sci, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        if (readerListens())
            announceCaret();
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

void QsciEditorControl::flushChange()
{
    repairIndex();
    keepCaretOnCharacters();
    markStyled();
    if (m_widgetGroup) {
        m_widgetGroup = false;
        closeUndoStep();
    }
    announceInsert();
    if (std::exchange(m_changePending, false))
        emit changed();
}

QsciScintilla *QsciEditorControl::widget() const
{
    return m_sci;
}

long QsciEditorControl::sci(unsigned int msg, unsigned long wParam, long lParam) const
{
    return m_sci->SendScintilla(msg, wParam, lParam);
}

QString QsciEditorControl::TextAll() const
{
    const QByteArrayView held = heldText();
    return held.data() ? TextCodec::decodeAs(held, TextEncoding::Utf8) : QString();
}

std::optional<QByteArrayView> QsciEditorControl::TextUtf8() const
{
    return heldText();
}

int QsciEditorControl::textLength() const
{
    return fromBytes(sci(Sci::SCI_GETLENGTH));
}

QString QsciEditorControl::textRange(int from, int to) const
{
    if (to <= from)
        return QString();
    // Exactly the units asked for: a pair split at either end gives its half.
    bool fromSplits = false, toSplits = false;
    const long b1 = toBytes(from, &fromSplits);
    const long b2 = toBytes(to, &toSplits) + (toSplits ? 4 : 0);
    QString text = bytesText(b1, b2);
    if (fromSplits)
        text.remove(0, 1);
    if (toSplits)
        text.chop(1);
    return text;
}

bool QsciEditorControl::splitsPair(int offset) const
{
    bool splits = false;
    toBytes(offset, &splits);
    return splits;
}

int QsciEditorControl::lineCount() const
{
    return int(sci(Sci::SCI_GETLINECOUNT));
}

int QsciEditorControl::lineStart(int line) const
{
    line = std::clamp(line, 1, lineCount());
    return int(indexLineStart(line - 1));
}

int QsciEditorControl::lineEnd(int line) const
{
    line = std::clamp(line, 1, lineCount());
    return fromBytes(sci(Sci::SCI_GETLINEENDPOSITION, line - 1));
}

int QsciEditorControl::lineFromOffset(int offset) const
{
    return int(indexLineOf(offset)) + 1;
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

void QsciEditorControl::replaceTarget(long from, long to, QByteArrayView bytes)
{
    sci(Sci::SCI_SETTARGETRANGE, from, to);
    // The widget wants a pointer even for nothing; an empty view may hold none.
    m_sci->SendScintilla(Sci::SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.isEmpty() ? "" : bytes.constData());
}

QByteArrayView QsciEditorControl::heldText() const
{
    // The widget's own bytes, valid until its next edit.
    const long length = sci(Sci::SCI_GETLENGTH);
    const char *p = static_cast<const char *>(m_sci->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return p ? QByteArrayView(p, length) : QByteArrayView();
}

QString QsciEditorControl::bytesText(long from, long to) const
{
    if (to <= from)
        return QString();
    // QString::fromUtf8 would drop a U+FEFF at the start of the range.
    return TextCodec::decodeAs(rawBytes(from, to), TextEncoding::Utf8);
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
