/*
 * Implements editor operations on top of a small set of primitives: text ranges, the line index,
 * selection offsets and range colouring. Line and column properties map to UTF-16 offsets through
 * clampOffset, which never leaves a surrogate pair split. The m_search fields drive find and
 * replaceAll. These search a snapshot of the text and replace matches from the back inside one
 * undo group. Loading and saving go through TextCodec and FileIO, and the format read is kept for
 * the next save.
 */
#include "EditorControl.h"

#include "FileIO.h"
#include "TextMatcher.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaMethod>

#include <algorithm>
#include <utility>

EditorControl::EditorControl(QObject *parent) : QObject(parent) {}

EditorControl::~EditorControl() = default;

int EditorControl::clampOffset(int offset) const
{
    const int length = textLength();
    offset = std::clamp(offset, 0, length);
    // Never split a surrogate pair.
    if (offset > 0 && offset < length && splitsPair(offset))
        --offset;
    return offset;
}

bool EditorControl::splitsPair(int offset) const
{
    // True only when the offset sits between a high and a low surrogate.
    const QString pair = textRange(offset - 1, offset + 1);
    return pair.size() == 2 && pair.at(0).isHighSurrogate() && pair.at(1).isLowSurrogate();
}

int EditorControl::offsetFromLineColumn(int line, int column) const
{
    // Lines and columns are 1-based. The column is held within its line, so column 0 or 500 on a
    // short line gives the line's start or end.
    line = std::clamp(line, 1, lineCount());
    const int start = lineStart(line);
    const int end = lineEnd(line);
    return clampOffset(std::clamp(start + column - 1, start, end));
}

void EditorControl::replaceRanges(const QList<int> &starts, int length, const QString &text)
{
    // From the back, so the offsets still to do stay valid.
    for (auto it = starts.crbegin(); it != starts.crend(); ++it)
        replaceRange(*it, *it + length, text);
}

int EditorControl::replaceDown(int from, const QString &target, const QString &replacement, bool caseSensitive,
                               bool wholeWords, int *caret)
{
    const QString text = TextAll();
    const int len = int(target.size());
    // One matcher for the whole run: the search is set up once, not per match.
    const TextMatcher matcher(target, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    QList<int> matches;
    // Each search resumes after the previous match, so matches never overlap: target 'aa' in 'aaa'
    // gives only offset 0.
    for (int m = findDown(text, matcher, from, wholeWords); m >= 0; m = findDown(text, matcher, m + len, wholeWords))
        matches.append(m);
    if (matches.isEmpty())
        return 0;
    replaceRanges(matches, len, replacement);
    const int grow = int(replacement.size()) - len;
    *caret = matches.last() + int(matches.size() - 1) * grow + int(replacement.size());
    return int(matches.size());
}

void EditorControl::setTextAll(const QString &text)
{
    // After the text is replaced, caret and anchor go to the start and the view goes to the first
    // line.
    replaceRange(0, textLength(), text);
    setSelectionOffsets(0, 0);
    setTopY(1);
}

void EditorControl::setTextAllUtf8(QByteArrayView utf8)
{
    replaceRangeUtf8(0, textLength(), utf8);
    setSelectionOffsets(0, 0);
    setTopY(1);
}

QString EditorControl::Text() const
{
    // m_textIndex picks a 1-based line; outside 1..lineCount, Text reads empty.
    if (m_textIndex < 1 || m_textIndex > lineCount())
        return QString();
    return textRange(lineStart(m_textIndex), lineEnd(m_textIndex));
}

bool EditorControl::IsEndOfParagraph() const
{
    // Every line but the last ends with a line break.
    return m_textIndex >= 1 && m_textIndex < lineCount();
}

// The anchor counts as the selection start and the caret as its end, even when the caret lies
// before the anchor.
int EditorControl::SelStartY() const
{
    return lineFromOffset(anchorOffset());
}

int EditorControl::SelStartX() const
{
    const int offset = anchorOffset();
    return columnOf(offset, lineFromOffset(offset));
}

int EditorControl::SelEndY() const
{
    return lineFromOffset(caretOffset());
}

int EditorControl::SelEndX() const
{
    const int offset = caretOffset();
    return columnOf(offset, lineFromOffset(offset));
}

void EditorControl::setSelStartY(int line)
{
    // Moving one end keeps the other as it is; the moved end keeps its column, clamped within the
    // new line.
    setSelectionOffsets(offsetFromLineColumn(line, SelStartX()), caretOffset());
}

void EditorControl::setSelStartX(int column)
{
    setSelectionOffsets(offsetFromLineColumn(SelStartY(), column), caretOffset());
}

void EditorControl::setSelEndY(int line)
{
    setSelectionOffsets(anchorOffset(), offsetFromLineColumn(line, SelEndX()));
}

void EditorControl::setSelEndX(int column)
{
    setSelectionOffsets(anchorOffset(), offsetFromLineColumn(SelEndY(), column));
}

void EditorControl::setSelStartOffset(int offset)
{
    setSelectionOffsets(clampOffset(offset), caretOffset());
}

void EditorControl::setSelEndOffset(int offset)
{
    setSelectionOffsets(anchorOffset(), clampOffset(offset));
}

QString EditorControl::SelText() const
{
    const int a = anchorOffset(), c = caretOffset();
    return textRange(std::min(a, c), std::max(a, c));
}

void EditorControl::setSelText(const QString &text)
{
    const int from = std::min(anchorOffset(), caretOffset());
    const int to = std::max(anchorOffset(), caretOffset());
    replaceRange(from, to, text);
    // The caret lands just after the inserted text, with nothing selected.
    setSelectionOffsets(from + int(text.size()), from + int(text.size()));
    showSelection();
}

int EditorControl::CaretX() const
{
    const int offset = caretOffset();
    return columnOf(offset, lineFromOffset(offset));
}

int EditorControl::CaretY() const
{
    return lineFromOffset(caretOffset());
}

void EditorControl::setCaretOffset(int offset)
{
    offset = clampOffset(offset);
    setSelectionOffsets(offset, offset);
}

void EditorControl::setCaretX(int column)
{
    const int offset = offsetFromLineColumn(CaretY(), column);
    setSelectionOffsets(offset, offset);
}

void EditorControl::setCaretY(int line)
{
    const int offset = offsetFromLineColumn(line, CaretX());
    setSelectionOffsets(offset, offset);
}

quint32 EditorControl::CharacterForeColor() const
{
    // The colour is read at the selection's lower end.
    return colourAt(std::min(anchorOffset(), caretOffset()));
}

void EditorControl::setCharacterForeColor(quint32 colour)
{
    const int a = anchorOffset(), c = caretOffset();
    // An empty selection colours nothing, and the colour's top byte is dropped.
    if (a != c)
        colourRange(std::min(a, c), std::max(a, c), colour & 0xFFFFFF);
}

void EditorControl::applyColourRuns(int base, QStringView text, const quint8 *classes,
                                    std::span<const quint32> table)
{
    const auto colourOf = [&table](quint8 k) { return k < table.size() ? table[k] & 0xFFFFFF : 0u; };
    const int n = int(text.size());
    int runStart = 0;
    // Colours each maximal run of equal classes with one call. Classes 1,1,2 with base 10 give
    // [10,12) in table[1] and [12,13) in table[2]. A class past the table colours 0, and empty
    // text colours nothing.
    for (int i = 1; i <= n; ++i) {
        if (i < n && classes[i] == classes[i - 1])
            continue;
        colourRange(base + runStart, base + i, colourOf(classes[i - 1]));
        runStart = i;
    }
}

int EditorControl::longestLineLength() const
{
    const int length = textLength();
    const int lines = lineCount();
    int longest = 0;
    int start = 0;
    for (int line = 1; line <= lines; ++line) {
        // Line lengths include the line break, since each line runs to the next line's start.
        const int next = line < lines ? lineStart(line + 1) : length;
        longest = std::max(longest, next - start);
        start = next;
    }
    return longest;
}

bool EditorControl::FileOpen(const QString &path, QString *error)
{
    // An empty path gives an empty document in the default format and always succeeds.
    if (path.isEmpty()) {
        loadText(QString());
        m_fileFormat = TextFormat();
        return true;
    }
    const std::optional<TextFormat> format = loadFile(path, error);
    if (!format)
        return false;
    // The format read is kept so FileSave writes the file back the same way.
    m_fileFormat = *format;
    return true;
}

std::optional<TextFormat> EditorControl::loadFile(const QString &path, QString *error)
{
    const auto decoded = TextCodec::readFile(path, error);
    if (!decoded)
        return std::nullopt;
    loadText(decoded->text);
    return decoded->format;
}

EditorControl::SaveResult EditorControl::FileSave(const QString &path, QString *error, const QString &keepOldIn)
{
    if (m_fileFormat.encoding == TextEncoding::Utf8) {
        // The widget keeps UTF-8: sound bytes go out as they are, from where the
        // widget holds them (nothing changes them while they are written), with
        // no copy of a large document beside them; only a BOM takes one.
        const std::optional<QByteArrayView> utf8 = TextUtf8();
        if (utf8 && TextCodec::isValidUtf8(*utf8)) {
            const QByteArray bytes = m_fileFormat.bom ? TextCodec::utf8File(utf8->toByteArray(), m_fileFormat)
                                                      : QByteArray::fromRawData(utf8->data(), utf8->size());
            return FileIO::writeAll(path, bytes, error, QString(), keepOldIn) ? SaveResult::Ok : SaveResult::Failed;
        }
    }
    // Any other format, or UTF-8 that isn't valid, is encoded from the whole text. A character the
    // format can't hold returns NeedsUtf8 before anything is written.
    const auto bytes = TextCodec::encode(TextAll(), m_fileFormat);
    if (!bytes) {
        if (error)
            *error = QStringLiteral("The text holds characters that its encoding can't hold.");
        return SaveResult::NeedsUtf8;
    }
    return FileIO::writeAll(path, *bytes, error, QString(), keepOldIn) ? SaveResult::Ok : SaveResult::Failed;
}

bool EditorControl::FileInsert(const QString &path, QString *error)
{
    const auto decoded = TextCodec::readFile(path, error);
    if (!decoded)
        return false;
    // The inserted text replaces the selection and leaves the caret after it.
    setSelText(decoded->text);
    return true;
}

void EditorControl::copySelection()
{
    // Hidden buffers may live where there is no clipboard.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setText(SelText());
}

void EditorControl::action(int code)
{
    switch (code) {
    case Copy:
        copySelection();
        break;
    case Cut:
        copySelection();
        setSelText(QString());
        break;
    case DeleteSelection:
        setSelText(QString());
        break;
    case Undo:
        undo();
        break;
    case Redo:
        redo();
        break;
    case Refresh:
        refresh();
        break;
    case Find:
        find();
        break;
    case ReplaceAll:
        replaceAll();
        break;
    default:
        break;
    }
}

bool EditorControl::isWordCharacter(char32_t c)
{
    // Whole-word matching treats any code point outside letters, digits, combining marks and
    // underscore as a boundary.
    return c == U'_' || QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

namespace {

char32_t codePointBefore(const QString &text, int i)
{
    // Offset 0, like the text end in codePointAt, gives 0, a non-word character, so the edges of
    // the text count as word boundaries.
    if (i <= 0)
        return 0;
    const QChar low = text.at(i - 1);
    // A lone low surrogate is returned as itself.
    if (low.isLowSurrogate() && i >= 2 && text.at(i - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(i - 2), low);
    return low.unicode();
}

char32_t codePointAt(const QString &text, int i)
{
    if (i >= text.size())
        return 0;
    const QChar high = text.at(i);
    if (high.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(high, text.at(i + 1));
    return high.unicode();
}

} // namespace

int EditorControl::findDown(const QString &text, const TextMatcher &matcher, int from, bool wholeWords)
{
    const int len = int(matcher.patternSize());
    if (len == 0)
        return -1;
    // A rejected match retries one unit later, so overlapping candidates are still tried.
    // Whole-word 'ab' in 'xab ab' rejects offset 1 and finds 4.
    for (int at = int(matcher.indexIn(text, std::max(from, 0))); at >= 0; at = int(matcher.indexIn(text, at + 1))) {
        if (!wholeWords
            || (!isWordCharacter(codePointBefore(text, at)) && !isWordCharacter(codePointAt(text, at + len))))
            return at;
    }
    return -1;
}

int EditorControl::findInText(const QString &text, const QString &target, int from, bool down,
                              bool caseSensitive, bool wholeWords)
{
    const int len = int(target.size());
    if (len == 0 || len > text.size())
        return -1;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const auto whole = [&](int at) {
        return !wholeWords
            || (!isWordCharacter(codePointBefore(text, at)) && !isWordCharacter(codePointAt(text, at + len)));
    };
    if (down)
        return findDown(text, TextMatcher(target, cs), from, wholeWords);
    // lastIndexOf takes the last allowed start; a negative one would count from the end.
    int last = std::min(from, int(text.size())) - len;
    // Going up, a match must end at or before from. With from 10 and a 3-unit target, the last
    // start is 7; each rejected match retries from one before it.
    while (last >= 0) {
        const int at = int(text.lastIndexOf(target, last, cs));
        if (at < 0)
            return -1;
        if (whole(at))
            return at;
        last = at - 1;
    }
    return -1;
}

void EditorControl::find()
{
    const QString text = TextAll();
    // m_searchTo 0 searches up and anything else down. m_searchOrigin 1 starts from the edge of
    // the text; anything else starts from the selection, at its end going down and its start going
    // up, so the selected match is not found again.
    const bool down = m_searchTo != 0;
    const int a = anchorOffset(), c = caretOffset();
    int from;
    if (m_searchOrigin == 1)
        from = down ? 0 : int(text.size());
    else
        from = down ? std::max(a, c) : std::min(a, c);
    const int at = findInText(text, m_searchTarget, from, down, m_searchCaseSensitive, m_searchWholeWordsOnly);
    if (at < 0) {
        // m_searchResult is 1 after a match and 0 after none; replaceAll stores its count there.
        m_searchResult = 0;
        return;
    }
    setSelectionOffsets(at, at + int(m_searchTarget.size()));
    showSelection();
    m_searchResult = 1;
}

void EditorControl::replaceAll()
{
    m_searchResult = 0;
    const QString target = m_searchTarget;
    const int len = int(target.size());
    if (len == 0)
        return;
    const bool down = m_searchTo != 0;
    const int oldAnchor = anchorOffset(), oldCaret = caretOffset();
    // Confirmation is asked only while something is connected to SearchReplaceConfirm.
    bool ask = isSignalConnected(QMetaMethod::fromSignal(&EditorControl::SearchReplaceConfirm));
    int from;
    if (m_searchOrigin == 1)
        from = down ? 0 : textLength();
    else
        from = down ? std::max(oldAnchor, oldCaret) : std::min(oldAnchor, oldCaret);

    int replaced = 0;
    int caretAfter = -1;
    // One undo group, so the whole run undoes as one step.
    beginUndoGroup();
    if (!ask && down) {
        // Nothing to ask: one pass, which needs no copy of the text.
        replaced = replaceDown(from, target, m_searchReplacement, m_searchCaseSensitive, m_searchWholeWordsOnly,
                               &caretAfter);
    } else {
        QString text = TextAll(); // kept equal to the control's text as we go
        for (;;) {
            const int at = findInText(text, target, from, down, m_searchCaseSensitive, m_searchWholeWordsOnly);
            if (at < 0)
                break;
            if (ask) {
                setSelectionOffsets(at, at + len);
                showSelection();
                int answer = ConfirmReplace;
                // The receiver sets answer; if left alone, it means replace.
                emit SearchReplaceConfirm(answer);
                if (answer == ConfirmStop)
                    break;
                if (answer == ConfirmSkip) {
                    // Skipping while going up retries from the match's own start, since a match
                    // going up must end at or before from.
                    from = down ? at + len : at;
                    continue;
                }
                if (answer == ConfirmReplaceRest)
                    ask = false;
            }
            if (ask) {
                const QString replacement = m_searchReplacement;
                replaceRange(at, at + len, replacement);
                text.replace(at, len, replacement);
                ++replaced;
                caretAfter = at + int(replacement.size());
                // Go on after the replacement, so a replacement holding the target
                // is not met again.
                from = down ? caretAfter : at;
                continue;
            }
            // The rest unasked.
            if (down) {
                int caret = -1;
                if (const int rest = replaceDown(at, target, m_searchReplacement, m_searchCaseSensitive,
                                                 m_searchWholeWordsOnly, &caret)) {
                    replaced += rest;
                    caretAfter = caret;
                }
                break;
            }
            // Upwards: find every match first, then replace from the back so
            // the offsets found stay valid.
            QList<int> matches;
            // Each later search starts at the previous match, so the next match upward ends at or
            // before that start and never overlaps it.
            for (int m = at; m >= 0; m = findInText(text, target, m, down, m_searchCaseSensitive, m_searchWholeWordsOnly))
                matches.append(m);
            std::reverse(matches.begin(), matches.end());
            const QString replacement = m_searchReplacement;
            replaceRanges(matches, len, replacement);
            replaced += int(matches.size());
            // The caret goes after the last replacement in the search direction.
            caretAfter = matches.first() + int(replacement.size());
            break;
        }
    }
    endUndoGroup();
    if (replaced > 0) {
        setSelectionOffsets(caretAfter, caretAfter);
        showSelection();
    } else {
        // With nothing replaced, the selection from before the run comes back, replacing any
        // highlight left by the confirmation step.
        setSelectionOffsets(oldAnchor, oldCaret);
    }
    m_searchResult = replaced;
}
