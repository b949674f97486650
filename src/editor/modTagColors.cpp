#include "modTagColors.h"

#include "AppContext.h"
#include "EditorControl.h"
#include "TagScanner.h"
#include "Document.h"
#include "modUtilities.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <algorithm>

namespace {

// Look-ahead given to the scanner past the coloured range: a tag or comment
// that goes on after the caret line is then still seen as open.
constexpr int kLookAhead = 4096;

int classOfColour(quint32 colour)
{
    const auto it = std::find(TagColorTable.begin(), TagColorTable.end(), colour);
    return it == TagColorTable.end() ? 0 : int(it - TagColorTable.begin());
}

// Holds ColoringBusy, so the change handler leaves the text alone meanwhile.
class ColoringBusyScope {
public:
    ColoringBusyScope() : m_was(ColoringFlags().ColoringBusy) { ColoringFlags().ColoringBusy = true; }
    ~ColoringBusyScope() { ColoringFlags().ColoringBusy = m_was; }
    ColoringBusyScope(const ColoringBusyScope &) = delete;
    ColoringBusyScope &operator=(const ColoringBusyScope &) = delete;

private:
    bool m_was;
};

// Puts the selection, the first visible line and TextIndex back when it goes,
// whatever happened in between.
class KeepView {
public:
    explicit KeepView(EditorControl *ed)
        : m_ed(ed), m_anchor(ed->SelStartOffset()), m_caret(ed->SelEndOffset()), m_top(ed->TopY()),
          m_textIndex(ed->TextIndex())
    {
    }
    ~KeepView()
    {
        if (m_ed->SelStartOffset() != m_anchor || m_ed->SelEndOffset() != m_caret) {
            m_ed->setSelStartOffset(m_anchor);
            m_ed->setSelEndOffset(m_caret);
        }
        if (m_ed->TopY() != m_top)
            m_ed->setTopY(m_top);
        m_ed->setTextIndex(m_textIndex);
    }
    KeepView(const KeepView &) = delete;
    KeepView &operator=(const KeepView &) = delete;

private:
    EditorControl *m_ed;
    int m_anchor, m_caret, m_top, m_textIndex;
};

void select(EditorControl *ed, int from, int to)
{
    ed->setSelStartOffset(from);
    ed->setSelEndOffset(to);
}

int lineStartOffset(EditorControl *ed, int line)
{
    ed->setCaretY(line);
    ed->setCaretX(1);
    return ed->CaretOffset();
}

// Where a recolouring of lines from `firstLine` on starts, and in which
// class: the scan resumes right after the last character of the line
// before, with that character's class as read back from its colour, so the
// line break is scanned too (after an unquoted value it is what ends it).
// An entity's class is no state to resume from: the next character's is
// taken then. An empty line before gives class 0.
struct Resume {
    int offset;
    int state;
};

Resume resumePoint(EditorControl *ed, int firstLine)
{
    if (firstLine <= 1)
        return {0, 0};
    const int previous = firstLine - 1;
    ed->setTextIndex(previous);
    const int length = int(ed->Text().size());
    const int lineEnd = lineStartOffset(ed, previous) + length;
    if (length == 0)
        return {lineEnd, 0};
    int read = lineEnd - 1;
    ed->setCaretOffset(read);
    quint32 colour = ed->CharacterForeColor();
    if (colour == TagColorTable[6]) {
        ++read;
        ed->setCaretOffset(read);
        colour = ed->CharacterForeColor();
    }
    return {read + 1, classOfColour(colour)};
}

// Scans from `from` to the end of `lastLine` in class `state` and colours it.
void colourLines(EditorControl *ed, Resume from, int lastLine)
{
    const int lastStart = lineStartOffset(ed, lastLine);
    ed->setTextIndex(lastLine);
    QString text;
    if (from.offset < lastStart) {
        select(ed, from.offset, lastStart);
        text = ed->SelText();
    }
    text += ed->Text();
    const int n = int(text.size());
    if (n == 0)
        return;
    const int end = from.offset + n;
    select(ed, end, end + kLookAhead);
    const QString ahead = ed->SelText();
    text += ahead;
    QByteArray classes(text.size(), Qt::Uninitialized);
    auto *k = reinterpret_cast<quint8 *>(classes.data());
    TagScanner::classify(text, k, from.state);
    ed->applyColourRuns(from.offset, QStringView(text).first(n), k, TagColorTable);
}

void colourLineRange(EditorControl *ed, int firstLine, int lastLine)
{
    ColoringBusyScope busy;
    KeepView keep(ed);
    colourLines(ed, resumePoint(ed, firstLine), lastLine);
}

} // namespace

void ColorAllTags(EditorControl *ed)
{
    if (!ed)
        return;
    ColoringBusyScope busy;
    WaitCursor wait;
    {
        KeepView keep(ed);
        const QString text = ed->TextAll();
        if (!text.isEmpty()) {
            const QByteArray classes = TagScanner::classify(text, 0);
            ed->applyColourRuns(0, text, reinterpret_cast<const quint8 *>(classes.constData()),
                                TagColorTable);
        }
    }
    ed->setIsDirty(false);
}

void ColorInsertedRange(EditorControl *ed, int start, int length)
{
    if (!ed)
        return;
    ColoringBusyScope busy;
    KeepView keep(ed);
    select(ed, start, start + std::max(length, 0));
    const int first = ed->SelStartY();
    const int last = ed->SelEndY();
    colourLines(ed, resumePoint(ed, first), last);
}

void ColorCaretLine(EditorControl *ed)
{
    if (!ed)
        return;
    const int line = ed->CaretY();
    colourLineRange(ed, line, line);
}

void ColorVisibleLines(EditorControl *ed)
{
    if (!ed)
        return;
    const int top = ed->TopY();
    // The window may reach past the last line.
    const int last = std::min(top + ed->LinesPerWindow(), ed->count());
    colourLineRange(ed, top, std::max(last, top));
}

void ClearTagColors(EditorControl *ed)
{
    if (!ed)
        return;
    ColoringBusyScope busy;
    WaitCursor wait;
    KeepView keep(ed);
    const int lines = ed->count();
    ed->setTextIndex(lines);
    const int end = lineStartOffset(ed, lines) + int(ed->Text().size());
    select(ed, 0, end);
    ed->setSelColorType(1);
    ed->setCharacterForeColor(0);
}

void ConvertTagCase(EditorControl *ed, bool recolour)
{
    if (!ed)
        return;
    WaitCursor wait;
    {
        ColoringBusyScope busy;
        KeepView keep(ed);
        QString text = ed->TextAll();
        const QByteArray classes = TagScanner::classify(text, 0);
        const bool lower = app().settings.LowerCaseFlag;
        const QString before = text;
        const int n = int(text.size());
        int runStart = 0;
        for (int i = 1; i <= n; ++i) {
            if (i < n && classes[i] == classes[i - 1])
                continue;
            const quint32 colour = TagColorTable[quint8(classes[i - 1]) % TagColorTable.size()];
            if (colour == 0xFF0000 || colour == 0xFF || colour == 0x80)
                text.replace(runStart, i - runStart, AsciiCase(text.mid(runStart, i - runStart), lower));
            runStart = i;
        }
        // Only the span that changed is replaced, as one undo step, so the
        // caret, the selection and the view can stay where they were.
        int first = 0;
        while (first < n && text[first] == before[first])
            ++first;
        if (first < n) {
            int last = n;
            while (last > first && text[last - 1] == before[last - 1])
                --last;
            select(ed, first, last);
            ed->beginUndoGroup();
            ed->setSelText(text.mid(first, last - first));
            ed->endUndoGroup();
        }
    }
    ed->setIsDirty(false);
    if (recolour)
        ColorAllTags(ed);
}
