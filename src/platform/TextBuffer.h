#pragma once
// The editor control without a window: the hidden buffers and the tests.
// Colours are kept as a list of runs so they can be read back.

#include "EditorControl.h"

#include <QList>

#include <map>

class TextBuffer : public EditorControl
{
    Q_OBJECT
public:
    explicit TextBuffer(QObject *parent = nullptr);

    QString TextAll() const override { return m_text; }

    int TopY() const override { return m_topY; }
    void setTopY(int line) override;
    // A hidden buffer has no window; it answers as if it had one this tall.
    int LinesPerWindow() const override { return m_windowLines; }
    int FullLinesPerWindow() const override { return m_windowLines; }
    void setWindowLines(int lines) { m_windowLines = lines; }

    bool Redraw() const override { return m_redraw; }
    void setRedraw(bool on) override { m_redraw = on; }
    bool IsDirty() const override;
    void setIsDirty(bool dirty) override;

    void beginUndoGroup() override;
    void endUndoGroup() override;
    // Nothing is typed into a buffer: each edit outside a group is a step already.
    void endUndoStep() override {}

    bool WrapAutomatically() const override { return m_wrap; }
    void setWrapAutomatically(bool on) override { m_wrap = on; }
    int ScrollBars() const override { return m_scrollBars; }
    void setScrollBars(int bars) override { m_scrollBars = bars; }
    QFont Font() const override { return m_font; }
    void setFont(const QFont &font) override { m_font = font; }

    // Colour runs: each run starts at `start` and reaches the next run.
    struct ColourRun {
        int start;
        quint32 colour;
        bool operator==(const ColourRun &) const = default;
    };
    QList<ColourRun> colourRuns() const;

protected:
    int textLength() const override { return int(m_text.size()); }
    QString textRange(int from, int to) const override;
    int lineCount() const override;
    int lineStart(int line) const override;
    int lineEnd(int line) const override;
    int lineFromOffset(int offset) const override;
    int anchorOffset() const override { return m_anchor; }
    int caretOffset() const override { return m_caret; }
    void setSelectionOffsets(int anchor, int caret) override;
    void replaceRange(int from, int to, const QString &text) override;
    void replaceRanges(const QList<int> &starts, int length, const QString &text) override;
    void loadText(const QString &text) override;
    void colourRange(int from, int to, quint32 colour) override;
    quint32 colourAt(int offset) const override;
    void undo() override;
    void redo() override;

private:
    struct Edit {
        int pos;
        QString removed;
        QString inserted;
    };
    using Step = QList<Edit>;

    void applyEdit(int pos, int removeLength, const QString &insert);
    void recordEdit(Edit edit);
    void moveRuns(int pos, int removeLength, int insertLength, int newLength);
    void movePositions(int pos, int removeLength, int insertLength);
    void mergeRunAt(int start);
    void ensureLines() const;

    QString m_text;
    mutable QList<int> m_lineStarts;
    mutable bool m_linesValid = false;
    std::map<int, quint32> m_runs{{0, 0}}; // run start -> colour; 0 always present

    QList<Step> m_steps;
    int m_done = 0;        // steps applied
    int m_savePoint = 0;   // m_done when last marked clean; -1 when unreachable
    bool m_forcedDirty = false;
    int m_groupDepth = 0;
    bool m_groupStarted = false;

    int m_anchor = 0;
    int m_caret = 0;
    int m_topY = 1;
    int m_windowLines = 25;
    bool m_redraw = true;
    bool m_wrap = false;
    int m_scrollBars = 3;
    QFont m_font;
};
