#pragma once
// The editor control: the text of a document window (QsciEditorControl) or of
// a hidden buffer (TextBuffer), behind one interface.
//
// Naming: members keep the names the program's callers use. A readable member
// is a function of that name (`TextAll()`, `SelStartY()`), a writable one adds
// `set` + the name (`setTextAll()`, `setSelStartY()`); the events are signals.
//
// Text is kept exactly as given: CR LF is two characters and a bare LF or CR
// stays as it is. Offsets and columns count UTF-16 units (QString indices),
// line ends included; offsets from 0, lines and columns from 1 (column
// length + 1 follows a line's last character). Lines are hard lines: a line
// ends at CR LF, a lone LF or a lone CR, and the line after the last line end
// is a line of its own (so "a\r\n" has 2 lines and "" has 1).
// An offset that falls between the two halves of a surrogate pair is moved
// back to the pair's start.
//
// The selection has an anchor (`SelStart*`) and a caret (`SelEnd*`); the start
// lies after the end when the user selected backwards.

#include "TextCodec.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringView>

class TextMatcher;

#include <span>

class EditorControl : public QObject
{
    Q_OBJECT
public:
    enum class SaveResult {
        Ok,
        Failed,    // the write failed; the error text says why, the file is as before
        NeedsUtf8, // the text holds characters the file's encoding can't hold; nothing written
    };

    // Answers of SearchReplaceConfirm.
    enum ConfirmAnswer { ConfirmStop = 0, ConfirmReplace = 1, ConfirmSkip = 2, ConfirmReplaceRest = 4 };

    explicit EditorControl(QObject *parent = nullptr);
    ~EditorControl() override;

    // --- text -------------------------------------------------------------
    virtual QString TextAll() const = 0;
    // The whole text as the widget's own UTF-8 bytes, where it keeps them:
    // valid until the text next changes.
    virtual std::optional<QByteArrayView> TextUtf8() const { return std::nullopt; }
    // Replaces the whole text as one undo step; caret to 0, view to the top.
    void setTextAll(const QString &text);
    // The same from UTF-8: a large text made as bytes goes in without a
    // UTF-16 copy of it.
    void setTextAllUtf8(QByteArrayView utf8);

    int count() const { return lineCount(); }
    // Characters in the text, and in its longest line (line end included).
    int length() const { return textLength(); }
    int longestLineLength() const;
    int TextIndex() const { return m_textIndex; }
    void setTextIndex(int line) { m_textIndex = line; }
    QString Text() const;            // line TextIndex without its line end
    bool IsEndOfParagraph() const;   // line TextIndex ends with a line break

    // --- selection by line and column -------------------------------------
    int SelStartY() const;
    int SelStartX() const;
    int SelEndY() const;
    int SelEndX() const;
    void setSelStartY(int line);
    void setSelStartX(int column);
    void setSelEndY(int line);
    void setSelEndX(int column);

    // --- selection by offset ----------------------------------------------
    int SelStartOffset() const { return anchorOffset(); }
    int SelEndOffset() const { return caretOffset(); }
    void setSelStartOffset(int offset);
    void setSelEndOffset(int offset);
    int SelMark() const { return m_selMark; }
    void setSelMark(int mark) { m_selMark = mark; }

    QString SelText() const;
    void setSelText(const QString &text); // replaces the selection; caret after it
    QString SelTextAll() const { return SelText(); }
    void setSelTextAll(const QString &text) { setSelText(text); }

    // --- caret and view ---------------------------------------------------
    int CaretOffset() const { return caretOffset(); }
    int CaretX() const;
    int CaretY() const;
    void setCaretOffset(int offset); // these three collapse the selection at the caret
    void setCaretX(int column);
    void setCaretY(int line);
    virtual int TopY() const = 0;
    virtual void setTopY(int line) = 0;
    virtual int LinesPerWindow() const = 0;
    virtual int FullLinesPerWindow() const = 0;

    // --- colour -----------------------------------------------------------
    // Colours are 0x00BBGGRR values. Colouring adds no undo step and leaves
    // IsDirty as it was; new text gets colour 0.
    int SelColorType() const { return m_selColorType; }
    void setSelColorType(int type) { m_selColorType = type; }
    quint32 CharacterForeColor() const; // colour of the first selected character
    void setCharacterForeColor(quint32 colour);
    // Gives unit i of `text`, which starts at offset `base`, the colour
    // table[classes[i]] (0 for a class past the table), run by run: the same
    // as selecting each run of one class and setting its CharacterForeColor,
    // without moving the selection. For bulk colouring.
    virtual void applyColourRuns(int base, QStringView text, const quint8 *classes,
                                 std::span<const quint32> table);

    virtual bool Redraw() const = 0;
    virtual void setRedraw(bool on) = 0;
    virtual bool IsDirty() const = 0;
    virtual void setIsDirty(bool dirty) = 0;

    // --- files ------------------------------------------------------------
    // Loads the file as the text (no undo history, not dirty, caret at 0) and
    // remembers its encoding for FileSave; "" empties the text. On failure the
    // text is as it was, or empty when reading failed part way.
    bool FileOpen(const QString &path, QString *error = nullptr);
    // `keepOldIn`: where a write in place keeps the old text meanwhile (FileIO::writeAll).
    SaveResult FileSave(const QString &path, QString *error = nullptr, const QString &keepOldIn = QString());
    // Replaces the selection with the file's text, caret after it.
    bool FileInsert(const QString &path, QString *error = nullptr);
    TextFormat fileFormat() const { return m_fileFormat; }
    void setFileFormat(const TextFormat &format) { m_fileFormat = format; }

    // --- actions ----------------------------------------------------------
    enum Action { Copy = 1, Cut = 3, DeleteSelection = 4, Undo = 6, Redo = 7, Refresh = 8, Find = 9, ReplaceAll = 10 };
    void action(int code);

    // Each program command is one undo step: bracket its edits with these.
    virtual void beginUndoGroup() = 0;
    virtual void endUndoGroup() = 0;
    // Ends the current undo step: what is typed next is a step of its own, so
    // an undo stops here. A save calls it, so that an undo lands on the saved
    // text. Inside an open group it does nothing (the group is one step).
    virtual void endUndoStep() = 0;

    // --- search -----------------------------------------------------------
    // Plain text. A whole word has no word character (letter, digit, mark,
    // underscore) right before or after it. SearchOrigin 1 searches the
    // whole text (from its start downwards, from its end upwards); 0 starts
    // after the selection (down) or ends before it (up).
    QString SearchTarget() const { return m_searchTarget; }
    void setSearchTarget(const QString &t) { m_searchTarget = t; }
    QString SearchReplacement() const { return m_searchReplacement; }
    void setSearchReplacement(const QString &t) { m_searchReplacement = t; }
    bool SearchCaseSensitive() const { return m_searchCaseSensitive; }
    void setSearchCaseSensitive(bool on) { m_searchCaseSensitive = on; }
    bool SearchWholeWordsOnly() const { return m_searchWholeWordsOnly; }
    void setSearchWholeWordsOnly(bool on) { m_searchWholeWordsOnly = on; }
    int SearchOrigin() const { return m_searchOrigin; }
    void setSearchOrigin(int origin) { m_searchOrigin = origin; }
    int SearchTo() const { return m_searchTo; }
    void setSearchTo(int to) { m_searchTo = to; }
    // After Find: 1 and the match selected, or 0 with the selection as it was.
    // After ReplaceAll: the number of replacements.
    int SearchResult() const { return m_searchResult; }

    // --- view settings ----------------------------------------------------
    virtual bool WrapAutomatically() const = 0;
    virtual void setWrapAutomatically(bool on) = 0;
    virtual int ScrollBars() const = 0;       // 2 vertical, 3 both
    virtual void setScrollBars(int bars) = 0;
    virtual QFont Font() const = 0;
    virtual void setFont(const QFont &font) = 0; // family, size, bold, italic

    // Word-character rule of the whole-word search, on code points.
    static bool isWordCharacter(char32_t c);
    // Where `target` occurs in `text`: down from `from` (a match starting at or
    // after it), or up to `from` (a match ending at or before it). -1 if none.
    static int findInText(const QString &text, const QString &target, int from, bool down,
                          bool caseSensitive, bool wholeWords);
    // The same downwards with a matcher made once for many searches.
    static int findDown(const QString &text, const TextMatcher &matcher, int from, bool wholeWords);

signals:
    void changed();                                  // every change of the text
    // A large text went in (the way a file is loaded: with wrapping off while
    // it filled the control); comes before its changed().
    void largeInsertion();
    // Both come before the widget handles the key, keyDown first. keyPress
    // gets the character code (Ctrl+letter 1-26, Backspace 8, Tab 9, Enter 13,
    // Esc 27, a typed character its own code); setting it to 0 swallows the
    // key, any other value lets the key through as it was.
    void keyPress(int &keyAscii);
    void keyDown(int keyCode, int shift);            // shift: 1 Shift, 2 Ctrl, 4 Alt
    void mouseDown(int button, int shift, QPoint pos); // button: 1 left, 2 right, 4 middle
    void mouseMove(int button, int shift, QPoint pos);
    void statusClear();                              // the editor lost the focus
    // Raised per match during ReplaceAll with the match selected; the handler
    // may change SearchReplacement. Without a handler everything is replaced.
    void SearchReplaceConfirm(int &answer);

protected:
    // --- primitives of an implementation, in UTF-16 offsets ---------------
    virtual int textLength() const = 0;
    // Exactly units [from, to): a surrogate pair split at either end gives its half.
    virtual QString textRange(int from, int to) const = 0;
    virtual int lineCount() const = 0;
    virtual int lineStart(int line) const = 0;    // offset of column 1 (lines from 1)
    virtual int lineEnd(int line) const = 0;      // offset of the line's end (before its break)
    virtual int lineFromOffset(int offset) const = 0;
    // Whether the offset (0 < offset < length) falls between the halves of a surrogate pair.
    virtual bool splitsPair(int offset) const;
    virtual int anchorOffset() const = 0;
    virtual int caretOffset() const = 0;
    virtual void setSelectionOffsets(int anchor, int caret) = 0;
    // Replaces [from, to) as one undo step (or part of the open group).
    virtual void replaceRange(int from, int to, const QString &text) = 0;
    // The same from (valid) UTF-8; a control that keeps UTF-8 takes the bytes as they are.
    virtual void replaceRangeUtf8(int from, int to, QByteArrayView utf8)
    {
        replaceRange(from, to, TextCodec::decodeAs(utf8, TextEncoding::Utf8));
    }
    // Replaces `length` units at each of `starts` (ascending, apart) with the
    // same text, as part of the open undo group.
    virtual void replaceRanges(const QList<int> &starts, int length, const QString &text);
    // Replaces every match downwards from `from` with `replacement`, as part
    // of the open undo group: the matches findDown finds one after another,
    // each search going on after the last match. Returns how many, and in
    // `caret` the offset after the last replacement.
    virtual int replaceDown(int from, const QString &target, const QString &replacement, bool caseSensitive,
                            bool wholeWords, int *caret);
    // Loads text with no undo history, not dirty, caret at 0.
    virtual void loadText(const QString &text) = 0;
    // Loads a file's text the same way: its format, or nothing with `error` set.
    virtual std::optional<TextFormat> loadFile(const QString &path, QString *error);
    virtual void colourRange(int from, int to, quint32 colour) = 0;
    virtual quint32 colourAt(int offset) const = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual void refresh() {}
    // Makes the current selection visible (after a find).
    virtual void showSelection() {}

    int clampOffset(int offset) const;
    int offsetFromLineColumn(int line, int column) const;
    int columnOf(int offset, int line) const { return offset - lineStart(line) + 1; }

private:
    void copySelection();
    void find();
    void replaceAll();

    int m_textIndex = 1;
    int m_selMark = 0;
    int m_selColorType = 0;
    TextFormat m_fileFormat;
    QString m_searchTarget;
    QString m_searchReplacement;
    bool m_searchCaseSensitive = false;
    bool m_searchWholeWordsOnly = false;
    int m_searchOrigin = 0;
    int m_searchTo = 1;
    int m_searchResult = 0;
};

// Painting of an editor stays off while it lives.
class RedrawPause {
public:
    explicit RedrawPause(EditorControl *e) : m_editor(e), m_was(e->Redraw()) { e->setRedraw(false); }
    ~RedrawPause() { m_editor->setRedraw(m_was); }
    RedrawPause(const RedrawPause &) = delete;
    RedrawPause &operator=(const RedrawPause &) = delete;

private:
    EditorControl *m_editor;
    bool m_was;
};
