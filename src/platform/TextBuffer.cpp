/*
 * Keeps an editor's text in memory with colour runs, a line index rebuilt on demand, a selection
 * and an undo history. Every text change ends in applyEdit (or replaceRanges' own pass), which
 * shifts the colour runs and the anchor and caret, swaps the text, marks the line index stale and
 * emits changed(). replaceRange and replaceRanges record each edit before applying it, so undo and
 * redo can replay it. Edits between beginUndoGroup and endUndoGroup join one step. Dirtiness
 * compares the steps applied with the count saved at the last clean mark.
 */
#include "TextBuffer.h"

#include <algorithm>
#include <vector>

TextBuffer::TextBuffer(QObject *parent) : EditorControl(parent) {}

void TextBuffer::setTopY(int line)
{
    // lineCount is at least 1, because the line index always holds the start 0.
    m_topY = std::clamp(line, 1, lineCount());
}

bool TextBuffer::IsDirty() const
{
    // A save point of -1 never equals m_done, so the buffer stays dirty until it is marked clean
    // again.
    return m_forcedDirty || m_done != m_savePoint;
}

void TextBuffer::setIsDirty(bool dirty)
{
    m_forcedDirty = dirty;
    if (!dirty)
        m_savePoint = m_done;
}

void TextBuffer::beginUndoGroup()
{
    // Only the outermost begin resets the flag, so the group's first edit opens a step and nested
    // groups add to that step.
    if (m_groupDepth++ == 0)
        m_groupStarted = false;
}

void TextBuffer::endUndoGroup()
{
    if (m_groupDepth > 0)
        --m_groupDepth;
}

QString TextBuffer::textRange(int from, int to) const
{
    from = std::clamp(from, 0, int(m_text.size()));
    // Clamping `to` to at least `from` turns a reversed range into an empty one.
    to = std::clamp(to, from, int(m_text.size()));
    return m_text.mid(from, to - from);
}

void TextBuffer::ensureLines() const
{
    if (m_linesValid)
        return;
    m_lineStarts.clear();
    m_lineStarts.append(0);
    const int n = int(m_text.size());
    const QChar *p = m_text.constData();
    for (int i = 0; i < n; ++i) {
        // A CR LF is one line break: the LF is skipped, so "a\r\nb" gives line starts {0, 3}.
        if (p[i] == u'\r') {
            if (i + 1 < n && p[i + 1] == u'\n')
                ++i;
            m_lineStarts.append(i + 1);
        } else if (p[i] == u'\n') {
            m_lineStarts.append(i + 1);
        }
    }
    m_linesValid = true;
}

int TextBuffer::lineCount() const
{
    ensureLines();
    return int(m_lineStarts.size());
}

int TextBuffer::lineStart(int line) const
{
    ensureLines();
    line = std::clamp(line, 1, int(m_lineStarts.size()));
    return m_lineStarts.at(line - 1);
}

int TextBuffer::lineEnd(int line) const
{
    ensureLines();
    line = std::clamp(line, 1, int(m_lineStarts.size()));
    // The last line has no terminator, so it ends at the text's end.
    if (line == m_lineStarts.size())
        return int(m_text.size());
    const int next = m_lineStarts.at(line);
    if (next >= 2 && m_text.at(next - 1) == u'\n' && m_text.at(next - 2) == u'\r')
        return next - 2;
    return next - 1;
}

int TextBuffer::lineFromOffset(int offset) const
{
    ensureLines();
    // The index of the first start past the offset is the 1-based line: in "a\r\nb", offset 2 (the
    // LF) gives 1, offset 3 gives 2; max covers negative offsets.
    const auto it = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), offset);
    return std::max(1, int(it - m_lineStarts.cbegin()));
}

void TextBuffer::setSelectionOffsets(int anchor, int caret)
{
    m_anchor = clampOffset(anchor);
    m_caret = clampOffset(caret);
}

void TextBuffer::recordEdit(Edit edit)
{
    // A step opens for each edit outside a group, or for a group's first edit.
    if (m_groupDepth == 0 || !m_groupStarted) {
        // A new edit drops the steps that could have been redone.
        m_steps.resize(m_done);
        // When the save point was among the dropped steps, no undo or redo can return to it.
        if (m_savePoint > m_done)
            m_savePoint = -1;
        m_steps.append(Step());
        ++m_done;
        m_groupStarted = m_groupDepth > 0;
    }
    m_steps.last().append(std::move(edit));
}

void TextBuffer::replaceRange(int from, int to, const QString &text)
{
    from = std::clamp(from, 0, int(m_text.size()));
    to = std::clamp(to, from, int(m_text.size()));
    // An empty range replaced by nothing records no step.
    if (from == to && text.isEmpty())
        return;
    recordEdit({from, m_text.mid(from, to - from), text});
    applyEdit(from, to - from, text);
}

void TextBuffer::replaceRanges(const QList<int> &starts, int length, const QString &text)
{
    // One pass over the text: a replace-all over a large buffer must not copy
    // the whole text once per match.
    if (starts.isEmpty() || (length == 0 && text.isEmpty()))
        return;
    // The loop expects ascending, non-overlapping starts, because it cuts m_text between them.
    const int grow = int(text.size()) - length;
    QString result;
    result.reserve(m_text.size() + qsizetype(grow) * starts.size());
    beginUndoGroup();
    int done = 0;
    for (int start : starts) {
        result.append(QStringView(m_text).mid(done, start - done));
        result.append(text);
        // Undo takes the edits back from the last, each where it stands then.
        recordEdit({int(result.size()) - int(text.size()), m_text.mid(start, length), text});
        done = start + length;
    }
    result.append(QStringView(m_text).mid(done));
    endUndoGroup();

    // The colour runs in one pass too: runs inside a replaced range go, the
    // new text gets colour 0 and the text after it keeps its own.
    const int replacementLength = int(text.size());
    const int newLength = int(result.size());
    std::vector<std::pair<int, quint32>> runs;
    auto old = m_runs.cbegin();
    for (int i = 0; i < starts.size(); ++i) {
        // Runs before match i lie after i earlier replacements, each growing the text by `grow`.
        const int start = starts.at(i), shift = i * grow;
        for (; old != m_runs.cend() && old->first < start; ++old)
            runs.emplace_back(old->first + shift, old->second);
        // Runs that start inside the replaced range or at its end are dropped; the colour after
        // the match comes back just after the new text.
        while (old != m_runs.cend() && old->first <= start + length)
            ++old;
        if (replacementLength > 0)
            runs.emplace_back(start + shift, 0);
        runs.emplace_back(start + shift + replacementLength, colourAt(start + length));
    }
    for (; old != m_runs.cend(); ++old)
        runs.emplace_back(old->first + int(starts.size()) * grow, old->second);
    std::vector<std::pair<int, quint32>> merged;
    for (const auto &run : runs) {
        // Runs at or past the new end colour nothing, but the one at 0 stays.
        if (run.first != 0 && run.first >= newLength)
            continue;
        // When two runs share a start, the later one wins.
        if (!merged.empty() && merged.back().first == run.first)
            merged.pop_back(); // the later one stands
        // A run with the colour of the run before it adds nothing.
        if (!merged.empty() && merged.back().second == run.second)
            continue;
        merged.push_back(run);
    }
    if (merged.empty() || merged.front().first != 0)
        merged.insert(merged.begin(), {0, 0});
    m_runs = std::map<int, quint32>(merged.begin(), merged.end());

    // Going from the last match back leaves the earlier starts valid in old-text offsets.
    for (auto it = starts.crbegin(); it != starts.crend(); ++it)
        movePositions(*it, length, replacementLength);
    m_text = result;
    m_linesValid = false;
    emit changed();
}

void TextBuffer::loadText(const QString &text)
{
    m_steps.clear();
    m_done = 0;
    m_savePoint = 0;
    m_forcedDirty = false;
    m_groupStarted = false;
    // applyEdit records nothing, so the loaded text cannot be undone; the runs are reset right
    // after.
    applyEdit(0, int(m_text.size()), text);
    m_runs = {{0, 0}};
    m_anchor = m_caret = 0;
    m_topY = 1;
}

void TextBuffer::applyEdit(int pos, int removeLength, const QString &insert)
{
    moveRuns(pos, removeLength, int(insert.size()), int(m_text.size()) + int(insert.size()) - removeLength);
    movePositions(pos, removeLength, int(insert.size()));
    m_text.replace(pos, removeLength, insert);
    m_linesValid = false;
    emit changed();
}

void TextBuffer::moveRuns(int pos, int removeLength, int insertLength, int newLength)
{
    // New text gets colour 0; the text after it keeps its own.
    const auto afterIt = m_runs.upper_bound(pos + removeLength);
    // The colour in effect at the end of the removed range; a run at 0 always exists, so prev is
    // valid.
    const quint32 after = std::prev(afterIt)->second;
    std::map<int, quint32> runs(m_runs.begin(), m_runs.lower_bound(pos));
    if (insertLength > 0)
        runs[pos] = 0;
    runs[pos + insertLength] = after;
    for (auto it = afterIt; it != m_runs.end(); ++it)
        runs.emplace_hint(runs.end(), it->first + insertLength - removeLength, it->second);
    m_runs.swap(runs);
    // No run may start at or past the text's end; max keeps the run at 0 even for empty text.
    m_runs.erase(m_runs.lower_bound(std::max(1, newLength)), m_runs.end());
    m_runs.emplace(0, 0);
    // The end is merged before the start, since merging the start may make the end's run match a
    // different neighbour.
    mergeRunAt(pos + insertLength);
    mergeRunAt(pos);
}

void TextBuffer::movePositions(int pos, int removeLength, int insertLength)
{
    // Positions move with the text, as they do in a widget.
    const auto shift = [&](int p) {
        // Example: pos 2, remove 3, insert 1: offset 7 becomes 5, and offset 3 (inside) collapses
        // to 2.
        if (p >= pos + removeLength)
            return p + insertLength - removeLength;
        return std::min(p, pos);
    };
    m_anchor = shift(m_anchor);
    m_caret = shift(m_caret);
}

// Drops the run starting at `start` when it has the colour of the run before it.
void TextBuffer::mergeRunAt(int start)
{
    const auto it = m_runs.find(start);
    if (it == m_runs.end() || it == m_runs.begin())
        return;
    if (std::prev(it)->second == it->second)
        m_runs.erase(it);
}

void TextBuffer::colourRange(int from, int to, quint32 colour)
{
    from = std::clamp(from, 0, int(m_text.size()));
    to = std::clamp(to, from, int(m_text.size()));
    if (from == to)
        return;
    // Read before the erase, so the text after the range keeps its colour.
    const quint32 after = colourAt(to);
    m_runs.erase(m_runs.lower_bound(from), m_runs.upper_bound(to));
    m_runs[from] = colour;
    // A run may not start at the text's end.
    if (to < m_text.size())
        m_runs[to] = after;
    mergeRunAt(to);
    mergeRunAt(from);
}

quint32 TextBuffer::colourAt(int offset) const
{
    if (offset >= m_text.size())
        return 0;
    const auto it = m_runs.upper_bound(offset);
    return it == m_runs.begin() ? 0 : std::prev(it)->second;
}

QList<TextBuffer::ColourRun> TextBuffer::colourRuns() const
{
    QList<ColourRun> runs;
    for (const auto &[start, colour] : m_runs)
        runs.append({start, colour});
    return runs;
}

void TextBuffer::undo()
{
    if (m_done == 0)
        return;
    const Step step = m_steps.at(m_done - 1);
    --m_done;
    int caret = 0;
    // The step's edits are taken back from the last; the caret ends after the text restored by the
    // step's first edit.
    for (auto it = step.crbegin(); it != step.crend(); ++it) {
        applyEdit(it->pos, int(it->inserted.size()), it->removed);
        caret = it->pos + int(it->removed.size());
    }
    m_anchor = m_caret = caret;
}

void TextBuffer::redo()
{
    if (m_done >= m_steps.size())
        return;
    const Step step = m_steps.at(m_done);
    ++m_done;
    int caret = 0;
    // Edits are replayed in recorded order; the caret ends after the last inserted text.
    for (const Edit &e : step) {
        applyEdit(e.pos, int(e.removed.size()), e.inserted);
        caret = e.pos + int(e.inserted.size());
    }
    m_anchor = m_caret = caret;
}
