#include "QsciEditorControl.h"

#include "QsciControlParts.h"

#include "Utf8Matcher.h"

#include <algorithm>
#include <cstring>

using namespace QsciParts;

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
    const QString c = TextCodec::decodeAs(text.sliced(start, i - start), TextEncoding::Utf8);
    return c.isEmpty() ? 0 : c.toUcs4().value(0);
}

char32_t utf8CodePointAt(QByteArrayView text, qsizetype i)
{
    if (i >= text.size())
        return 0;
    const auto c = uchar(text.at(i));
    const qsizetype length = std::min(text.size() - i, qsizetype(c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4));
    const QString s = TextCodec::decodeAs(text.sliced(i, length), TextEncoding::Utf8);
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
    // A screen reader is told of the edits as one, from the first match to
    // the end of the last; the undo step takes in what the widget puts back
    // (all of the text, when it went in whole).
    const long from = long(ranges.front().from), endBefore = long(ranges.back().to);
    const long endAfter = endBefore + long(newSize - n);
    m_knownEdit = whole ? KnownEdit{0, long(n), long(newSize)} : KnownEdit{from, endBefore - from, endAfter - from};
    const bool tell = readerListens();
    const QString before = tell ? bytesText(from, endBefore) : QString();
    const long wrap = large ? sci(Sci::SCI_GETWRAPMODE) : long(Sci::SC_WRAP_NONE);
    if (wrap != Sci::SC_WRAP_NONE)
        sci(Sci::SCI_SETWRAPMODE, Sci::SC_WRAP_NONE);
    if (whole)
        replaceWhole(ranges, with, newSize);
    else
        replaceEach(ranges, with);
    m_knownEdit.reset();
    if (tell)
        announceUpdate(from, before, endAfter);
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
    dropIndex();
    m_sci->SendScintilla(Sci::SCI_APPENDTEXT, uintptr_t(text.size()), text.constData());
    buildIndex();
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
        // The bytes around it, and the first and last it removes, read
        // before `old` moves (see noteEditEnds).
        char before = 0, after = 0;
        char ends[2] = {};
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
    for (Edit &e : edits) {
        e.before = e.from > 0 ? old.at(e.from - 1) : '\0';
        e.after = e.to < old.size() ? old.at(e.to) : '\0';
        if (e.to > e.from) {
            e.ends[0] = old.at(e.from);
            e.ends[1] = old.at(e.to - 1);
        }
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
        // are looked at here, once made, as a notice would have.
        if (it == edits.crbegin()) {
            settleInsertForIndex(); // before the edits before it move it
            sci(Sci::SCI_SETMODEVENTMASK, 0);
            continue;
        }
        noteEditEnds(it->before, QByteArrayView(it->ends, std::min<qsizetype>(2, it->to - it->from)), it->text,
                     it->after, m_undoSteps);
    }
    sci(Sci::SCI_SETMODEVENTMASK, kModEvents);
    forgetLongLines();
    endUndoGroup();
    // Uncoloured, a long line of new text takes turns as PlainStyles says.
    qsizetype shift = 0;
    for (const Edit &e : std::as_const(edits)) {
        if (e.styles.isEmpty() && e.text.size() > kPlainPiece)
            stylePlain(long(e.from + shift), long(e.text.size()));
        shift += e.text.size() - (e.to - e.from);
    }
}
