#include "QsciEditorControl.h"

#include "QsciControlParts.h"

#include "FileIO.h"

#include <QFile>

#include <algorithm>
#include <cstring>

using namespace QsciParts;

// Whether a line has more than `limit` bytes, its line end not counted.
bool QsciParts::hasLineLongerThan(QByteArrayView bytes, qsizetype limit)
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
    const QByteArrayView bytes = heldText();
    stylePlain(0, bytes.data(), long(bytes.size()));
    markLongLines(bytes, 0);
    sci(Sci::SCI_SETWRAPMODE, wrap);
    sci(Sci::SCI_SETCARETPERIOD, hasLineLongerThan(bytes, kSteadyCaretLine) ? 0 : m_caretPeriod);
    sci(Sci::SCI_SETUNDOCOLLECTION, 1);
    sci(Sci::SCI_EMPTYUNDOBUFFER);
    sci(Sci::SCI_SETSAVEPOINT);
    m_forcedDirty = false;
    m_undoSteps = m_cleanStep = 0;
    m_unindexedSteps.clear();
    m_crLfSteps.clear();
    m_stepSpans.clear();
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
    dropIndex();
    return wrap;
}

void QsciEditorControl::finishLargeInsertion(long at, QByteArrayView inserted, long wrap)
{
    buildIndex();
    markUnindexedStep();
    endUndoGroup();
    stylePlain(at, inserted.constData(), long(inserted.size()));
    markLongLines(inserted, at);
    if (wrap != Sci::SC_WRAP_NONE)
        sci(Sci::SCI_SETWRAPMODE, wrap);
    if (hasLineLongerThan(inserted, kSteadyCaretLine))
        sci(Sci::SCI_SETCARETPERIOD, 0);
    emit largeInsertion();
    flushChange();
}
