#include "TextBuffer.h"

#include <algorithm>

TextBuffer::TextBuffer(QObject *parent) : EditorControl(parent) {}

void TextBuffer::setTopY(int line)
{
    m_topY = std::clamp(line, 1, lineCount());
}

bool TextBuffer::IsDirty() const
{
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
    const auto it = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), offset);
    return std::max(1, int(it - m_lineStarts.cbegin()));
}

void TextBuffer::setSelectionOffsets(int anchor, int caret)
{
    m_anchor = clampOffset(anchor);
    m_caret = clampOffset(caret);
}

void TextBuffer::replaceRange(int from, int to, const QString &text)
{
    from = std::clamp(from, 0, int(m_text.size()));
    to = std::clamp(to, from, int(m_text.size()));
    if (from == to && text.isEmpty())
        return;
    Edit edit{from, m_text.mid(from, to - from), text};
    if (m_groupDepth == 0 || !m_groupStarted) {
        m_steps.resize(m_done);
        if (m_savePoint > m_done)
            m_savePoint = -1;
        m_steps.append(Step());
        ++m_done;
        m_groupStarted = m_groupDepth > 0;
    }
    m_steps.last().append(edit);
    applyEdit(from, to - from, text);
}

void TextBuffer::loadText(const QString &text)
{
    m_steps.clear();
    m_done = 0;
    m_savePoint = 0;
    m_forcedDirty = false;
    m_groupStarted = false;
    applyEdit(0, int(m_text.size()), text);
    m_runs = {{0, 0}};
    m_anchor = m_caret = 0;
    m_topY = 1;
}

void TextBuffer::applyEdit(int pos, int removeLength, const QString &insert)
{
    const int insertLength = int(insert.size());
    const quint32 after = colourAt(pos + removeLength);
    QList<ColourRun> runs;
    for (const ColourRun &r : std::as_const(m_runs)) {
        if (r.start < pos)
            runs.append(r);
    }
    // New text gets colour 0; the text after it keeps its own.
    if (insertLength > 0)
        runs.append({pos, 0});
    runs.append({pos + insertLength, after});
    for (const ColourRun &r : std::as_const(m_runs)) {
        if (r.start > pos + removeLength)
            runs.append({r.start + insertLength - removeLength, r.colour});
    }
    m_text.replace(pos, removeLength, insert);
    m_runs = runs;
    normaliseRuns();
    m_linesValid = false;

    // Positions move with the text, as they do in a widget.
    const auto shift = [&](int p) {
        if (p >= pos + removeLength)
            return p + insertLength - removeLength;
        return std::min(p, pos);
    };
    m_anchor = shift(m_anchor);
    m_caret = shift(m_caret);
    emit changed();
}

void TextBuffer::normaliseRuns()
{
    const int length = int(m_text.size());
    QList<ColourRun> out;
    for (const ColourRun &r : std::as_const(m_runs)) {
        if (r.start != 0 && r.start >= length)
            continue;
        if (!out.isEmpty() && out.last().start == r.start)
            out.removeLast();
        if (!out.isEmpty() && out.last().colour == r.colour)
            continue;
        out.append(r);
    }
    if (out.isEmpty() || out.first().start != 0)
        out.prepend({0, 0});
    m_runs = out;
}

void TextBuffer::colourRange(int from, int to, quint32 colour)
{
    from = std::clamp(from, 0, int(m_text.size()));
    to = std::clamp(to, from, int(m_text.size()));
    if (from == to)
        return;
    const quint32 after = colourAt(to);
    QList<ColourRun> runs;
    for (const ColourRun &r : std::as_const(m_runs)) {
        if (r.start < from)
            runs.append(r);
    }
    runs.append({from, colour});
    runs.append({to, after});
    for (const ColourRun &r : std::as_const(m_runs)) {
        if (r.start > to)
            runs.append(r);
    }
    m_runs = runs;
    normaliseRuns();
}

quint32 TextBuffer::colourAt(int offset) const
{
    const auto it = std::upper_bound(m_runs.cbegin(), m_runs.cend(), offset,
                                     [](int o, const ColourRun &r) { return o < r.start; });
    return it == m_runs.cbegin() ? 0 : std::prev(it)->colour;
}

void TextBuffer::undo()
{
    if (m_done == 0)
        return;
    const Step step = m_steps.at(m_done - 1);
    --m_done;
    int caret = 0;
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
    for (const Edit &e : step) {
        applyEdit(e.pos, int(e.removed.size()), e.inserted);
        caret = e.pos + int(e.inserted.size());
    }
    m_anchor = m_caret = caret;
}
