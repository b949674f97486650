#pragma once
// The editor control of a document window, over a QsciScintilla widget.
// The widget keeps UTF-8 bytes; offsets are turned into UTF-16 units here and
// nowhere else, through the widget's UTF-16 line index.
// The change signal comes from this class, not from the widget's textChanged:
// the widget's handling of its after-change notification counts the document
// from its start on every edit (some 100 ms a keystroke in a 10 MB document),
// so only the cheap before-change notification is asked for, and changed()
// goes out once the edit or the event that made it is done. For the same
// reason the widget's own accessible (which counts from the start at every
// caret move) is replaced by EditorAccessible, which works from the line index.

#include "EditorControl.h"

#include <QHash>
#include <Qsci/qsciscintilla.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QAccessibleEvent;
class QAccessibleInterface;
class QWidget;

class QsciEditorControl : public EditorControl
{
    Q_OBJECT
public:
    // The control and its widget go together: deleting either deletes both,
    // so the widget can be owned by the window it is placed in.
    explicit QsciEditorControl(QWidget *parentWidget = nullptr);
    ~QsciEditorControl() override;

    QsciScintilla *widget() const;

    QString TextAll() const override;
    std::optional<QByteArrayView> TextUtf8() const override;

    int TopY() const override;
    void setTopY(int line) override;
    int LinesPerWindow() const override;
    int FullLinesPerWindow() const override;

    bool Redraw() const override { return m_redraw; }
    void setRedraw(bool on) override;
    bool IsDirty() const override;
    void setIsDirty(bool dirty) override;

    void beginUndoGroup() override;
    void endUndoGroup() override;
    void endUndoStep() override;

    bool WrapAutomatically() const override;
    void setWrapAutomatically(bool on) override;
    int ScrollBars() const override;
    void setScrollBars(int bars) override;
    QFont Font() const override { return m_font; }
    void setFont(const QFont &font) override;

    // Events for a screen reader go to Qt while one is active; with a
    // listener set, to it alone (tests: Qt tells nothing without a reader).
    using ReaderListener = std::function<void(QAccessibleEvent *)>;
    void setReaderListener(ReaderListener listener) { m_readerListener = std::move(listener); }

    // One styling call for the whole range.
    void applyColourRuns(int base, QStringView text, const quint8 *classes,
                         std::span<const quint32> table) override;

protected:
    int textLength() const override;
    QString textRange(int from, int to) const override;
    int lineCount() const override;
    int lineStart(int line) const override;
    int lineEnd(int line) const override;
    int lineFromOffset(int offset) const override;
    bool splitsPair(int offset) const override;
    int anchorOffset() const override;
    int caretOffset() const override;
    void setSelectionOffsets(int anchor, int caret) override;
    void replaceRange(int from, int to, const QString &text) override;
    void replaceRangeUtf8(int from, int to, QByteArrayView bytes) override;
    void replaceRanges(const QList<int> &starts, int length, const QString &text) override;
    int replaceDown(int from, const QString &target, const QString &replacement, bool caseSensitive,
                    bool wholeWords, int *caret) override;
    void loadText(const QString &text) override;
    std::optional<TextFormat> loadFile(const QString &path, QString *error) override;
    void colourRange(int from, int to, quint32 colour) override;
    quint32 colourAt(int offset) const override;
    void undo() override;
    void redo() override;
    void refresh() override;
    void showSelection() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class EditorAccessible;
    class Widget;

    // --- QsciEditorControl.cpp: the widget and the change signal ----------
    long sci(unsigned int msg, unsigned long wParam = 0, long lParam = 0) const;
    void flushChange();
    void replaceTarget(long from, long to, QByteArrayView bytes); // bytes [from, to) by `bytes`, no more
    QByteArrayView heldText() const;
    QString bytesText(long from, long to) const; // bytes [from, to) as UTF-16, a BOM there kept

    // --- QsciControlLineIndex.cpp -----------------------------------------
    // The widget's index gives the UTF-16 offset of each line's start; within
    // a line the units are counted here, from the line's start or, in a long
    // line, from the nearest of the marks kept for it, so that a conversion
    // costs the distance asked, not the line's length.
    // The byte of an offset; one between the halves of a surrogate pair gives
    // the pair's first byte, and `splitsPair` says so.
    long toBytes(int offset, bool *splitsPair = nullptr) const;
    int fromBytes(long position) const;
    QByteArray rawBytes(long from, long to) const; // a copy of bytes [from, to)
    int unitsBetween(long from, long to) const;    // UTF-16 units of bytes [from, to)
    std::pair<long, long> lineBytes(long line) const; // start and end (after its line end), from line 0
    // A long line's marks: the bytes and UTF-16 units from the line's start
    // to a character's start, every few kilobytes.
    struct UnitMark {
        long byte;
        int units;
    };
    struct LongLine {
        std::vector<UnitMark> marks;
        long bytes = 0; // the line's, line end included
    };
    static LongLine marksOf(const char *bytes, long n);
    // The marks of line `line` (bytes [start, end)), made now if needed, or
    // none for a line too short to need them.
    const LongLine *longLine(long line, long start, long end) const;
    // Marks for the long lines of `bytes`, just put in at byte `at` (a load
    // pays for them, not the reader's first question).
    void markLongLines(QByteArrayView bytes, long at) const;
    // The last mark of the line at or before `byte` (if >= 0) or `unit`: its
    // byte position and units from the line's start; the line's start if none.
    std::pair<long, int> markBefore(long line, long start, long end, long byte, int unit) const;
    // An edit about to be made (a change notice): marks after it move with it.
    void noteEditForMarks(int type, long position, long length);
    // An edit noted that needs to be made before its marks move.
    struct EditForMarks {
        long position, length;
        bool inserted;
        long line, lastLine, lineCount; // as they were before it
    };
    void settleMarks() const;
    void moveMarks(long line, long position, const QByteArray &bytes, bool inserted) const;
    // After edits made with the change notices off.
    void forgetLongLines();
    // The widget's UTF-16 line index counts wrongly where an edit makes or
    // parts a line end of a CR and an LF: such an edit has it built anew
    // before it is next read, and so do its undo and redo (its undo step,
    // from 1, is `step`). An edit of bytes `removed` to `inserted` between
    // the bytes `before` and `after` (0 at the text's ends), about to be
    // made or just made; or one the widget tells of, about to be made (an
    // insertion is looked at once in, see m_insertForIndex).
    void noteEditEnds(char before, QByteArrayView removed, QByteArrayView inserted, char after, int step) const;
    void noteEditEnds(int type, long position, long length);
    void settleInsertForIndex() const;
    void repairIndex() const;
    // Edits made without the index (a whole new text, a large insertion) go
    // between these two; nothing reads or rebuilds the index in between, and
    // what a screen reader is told of them waits for buildIndex (see
    // m_withoutIndex).
    void dropIndex();
    void buildIndex();
    // The index's answers, repaired first: a line's first UTF-16 unit, and
    // the line (from 0) of an offset.
    long indexLineStart(long line) const;
    long indexLineOf(int offset) const;

    // --- QsciControlUndo.cpp ----------------------------------------------
    // What the widget would do with a user edit it is about to make: join it
    // to the open undo step or start a new one (the after-change notice that
    // tells this is not asked for, see above).
    enum class LastEdit { None, Insert, Delete };
    void beforeEdit(int type, long position, long length);
    void markUnindexedStep(); // the current step, see m_unindexedSteps
    void closeUndoStep();
    void countUndoStep();
    void undoRedo(unsigned int can, unsigned int message, int step);
    // The bytes an undo step changed: from `from` up to `endBefore` in the
    // text before it, up to `endAfter` after it. Undo and redo restyle them
    // and tell a screen reader of them, as the widget's change notices are
    // off while it takes a step back or forth.
    struct StepSpan {
        long from = -1, endBefore = -1, endAfter = -1;
        // Takes in an edit about to be made: `removed` bytes at `position`
        // of the text as it is now, `inserted` put in their place.
        void widen(long position, long removed, long inserted);
    };
    // An edit about to be made: its step's span takes it in (an edit of
    // `removed` bytes at `position`, `inserted` put in their place).
    void noteEdit(int type, long position, long length);
    void widenStep(long position, long removed, long inserted);

    // --- QsciControlLoading.cpp -------------------------------------------
    // A load: wrapping off while it fills (the mode it had returned); the old
    // text and its undo history dropped, room for `bytes` made; finished, the
    // text is styled, clean and shown from its start, wrapped as before.
    long unwrapForLoad();
    void beginLoad(qsizetype bytes);
    void finishLoad(long wrap);
    // Around a large insertion, which goes in as loading does it: wrapping
    // off (the mode is returned for finishLargeInsertion), one undo step, the
    // UTF-16 line index built once at the end; finished, the inserted bytes
    // are styled and the window told.
    long beginLargeInsertion();
    void finishLargeInsertion(long at, QByteArrayView inserted, long wrap);

    // --- QsciControlReplaceAll.cpp ----------------------------------------
    // Bytes [from, to) of the widget's text.
    struct ByteRange {
        qsizetype from, to;
    };
    // Replaces each range (ascending, apart) with `with` as one undo step,
    // the cheaper of two ways for the widget: the ranges each or the whole text.
    void replaceByteRanges(const std::vector<ByteRange> &ranges, const QByteArray &with);
    void replaceEach(const std::vector<ByteRange> &ranges, const QByteArray &with);
    void replaceWhole(const std::vector<ByteRange> &ranges, const QByteArray &with, qsizetype newSize);

    // --- QsciControlColours.cpp -------------------------------------------
    int styleFor(quint32 colour);
    void applyFont(int style);
    void markStyled();
    // Colour 0 for the text at `position` (its bytes given or read), see PlainStyles.
    void stylePlain(long position, long length);
    // With `keepColours`, bytes in a colour other than 0 keep it; with
    // `twinFirst`, the text's first piece takes the twin style.
    void stylePlain(long position, const char *bytes, long length, bool keepColours = false,
                    bool twinFirst = false);
    // Text the widget put back (undo, redo) comes back in colour 0 in one
    // style: colour 0 in bytes [from, to) takes turns again, other colours stay.
    void restylePutBack(long from, long to);

    // --- QsciControlAccessibility.cpp -------------------------------------
    static QAccessibleInterface *accessibleFor(const QString &className, QObject *object);
    void announceEdit(int type, long position, long length);
    void announceInsert();
    // Edits made while the index is dropped: taken in as one change, told
    // once it is whole again.
    void holdEdit(int type, long position, long length);
    void tellHeldEdit();
    bool readerListens() const;
    void tellReader(QAccessibleEvent *event);
    void announceCaret();
    // Bytes [from, to) were `before` (a step told of as one change).
    void announceUpdate(long from, const QString &before, long to);

    // --- QsciControlKeys.cpp ----------------------------------------------
    void setUpKeys();
    static bool isBoundKey(int key);
    // A caret or selection end the widget put inside a character (one byte
    // of a noncharacter at a time) goes to its edge, the way it was moving.
    void keepCaretOnCharacters();
    void selectNoncharacterBefore(); // Backspace takes the whole of one

    Widget *m_sci = nullptr;
    QFont m_font;
    bool m_redraw = true;
    bool m_forcedDirty = false;
    long m_caretPeriod = 500; // the widget's blink period, for texts without a huge line
    // Our own count of undo steps and the count marked clean: the widget's
    // save point would stop it joining typed characters into one undo step,
    // and the change handler marks the text clean after every edit.
    int m_undoSteps = 0;
    int m_cleanStep = 0;
    // Steps that went in without the UTF-16 line index, rebuilt once after
    // them (a whole new text, a large insertion): so do their undo and redo.
    QList<int> m_unindexedSteps;
    QList<StepSpan> m_stepSpans; // of steps 1, 2, ... at 0, 1, ...
    // An edit of many parts made with the notices off after its first (a
    // Replace All), taken in whole at its first notice, told of once done.
    struct KnownEdit {
        long position, removed, inserted;
        bool noted = false;
    };
    std::optional<KnownEdit> m_knownEdit;
    bool m_changePending = false;
    mutable std::map<long, LongLine> m_longLines; // by line, from 0
    mutable std::optional<EditForMarks> m_editForMarks;
    // The line index is rebuilt before its next answer; an insertion told
    // of, yet to be looked at (before its bytes are moved by another edit);
    // undo steps that need the index rebuilt (see noteEditEnds). A const
    // question settles what is pending before it reads the index.
    mutable bool m_indexStale = false;
    struct InsertForIndex {
        long position, length;
        char before, after;
        int step;
    };
    mutable std::optional<InsertForIndex> m_insertForIndex;
    mutable QList<int> m_crLfSteps;
    // There while the UTF-16 line index is dropped (dropIndex to buildIndex):
    // the span the edits made meanwhile changed, and its bytes as they were.
    // A reader's notice turns bytes into offsets through the index, so it is
    // held in here until the index is whole.
    struct HeldEdit {
        StepSpan span;
        QByteArray before;
    };
    std::optional<HeldEdit> m_withoutIndex;
    int m_groupDepth = 0;         // our own open undo groups
    bool m_groupCounted = false;  // the outermost open group has its step
    bool m_widgetGroup = false;   // the widget replaces a selection in this event
    LastEdit m_lastEdit = LastEdit::None;
    long m_lastPosition = 0;
    long m_lastLength = 0;
    std::pair<long, long> m_pendingInsert{0, 0}; // bytes inserted, told once done
    ReaderListener m_readerListener;
    long m_caretBeforeKey = -1;
    int m_announcedCaret = -1;
    std::pair<int, int> m_announcedSelection{-1, -1};
    std::array<quint32, 256> m_styleColour{};
    QHash<quint32, int> m_colourStyle;
    int m_nextStyle = 2; // 1 is the twin of 0
};

// The widget of a QsciEditorControl: it tells the control once each event
// that may have edited the text is handled (QsciEditorControl.cpp).
class QsciEditorControl::Widget : public QsciScintilla
{
public:
    Widget(QsciEditorControl *control, QWidget *parent) : QsciScintilla(parent), m_control(control) {}
    ~Widget() override;
    void release() { m_control = nullptr; }
    QsciEditorControl *control() const { return m_control; }

protected:
    bool event(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;

private:
    QsciEditorControl *m_control;
};
