/*
 * Puts tags and text into an editor, each command as one undo step, coloured when tag colouring is
 * on. The wrappers build tag text, pass it to InsertTextColored, and record in TagInsertState the
 * command kind and its texts, which RepeatLastCommand uses to run the command again. Later record
 * calls overwrite earlier ones, so the last call in a command decides what Repeat does. The
 * text-to-HTML commands write the selected lines to a temp file, convert them into a second temp
 * file and read that back over the selection. RTF on the clipboard can be turned into HTML, and
 * RegisterTagInsert binds the main window's buttons to the active document's editor.
 */
#include "modTagInsert.h"

#include "AppContext.h"
#include "CommandTable.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "FileIO.h"
#include "MainCommands.h"
#include "QsciEditorControl.h"
#include "RtfConverter.h"
#include "TextCodec.h"
#include "modLineEnds.h"
#include "modTagColors.h"
#include "modUtilities.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <functional>
#include <optional>
#include <utility>

TagInsertState &tagInsert() { return app().state<TagInsertState>(); }

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// One command, one undo step.
class UndoStep {
public:
    // The group opens on construction and closes on every return path through the destructor.
    explicit UndoStep(EditorControl *e) : m_editor(e) { e->beginUndoGroup(); }
    ~UndoStep() { m_editor->endUndoGroup(); }
    UndoStep(const UndoStep &) = delete;
    UndoStep &operator=(const UndoStep &) = delete;

private:
    EditorControl *m_editor;
};

// Deletes the temp files it holds when it goes.
class TempFileSet {
public:
    // Runs on every exit, early ones included; empty names are skipped.
    ~TempFileSet()
    {
        for (const QString &path : std::as_const(m_paths))
            if (!path.isEmpty())
                QFile::remove(path);
    }
    void add(const QString &path) { m_paths << path; }

private:
    QStringList m_paths;
};

// A document's own FocusEditor is preferred. An editor outside any document gets widget focus only
// if it is a QsciEditorControl; any other editor gets none.
void giveFocus(EditorControl *editor)
{
    if (!editor)
        return;
    if (Document *d = DocumentOfEditor(editor))
        d->FocusEditor();
    else if (auto *qsci = qobject_cast<QsciEditorControl *>(editor))
        qsci->widget()->setFocus();
}

QString preferredCase(const QString &text) { return AsciiCase(text, app().settings.LowerCaseFlag); }

// All four fields are overwritten, and those not passed become empty.
void record(int kind, const QString &text = QString(), const QString &prefix = QString(),
            const QString &suffix = QString())
{
    TagInsertState &st = tagInsert();
    st.LastCommandKind = kind;
    st.LastCommandText = text;
    st.LastCommandPrefix = prefix;
    st.LastCommandSuffix = suffix;
}

// The offsets where each hard line starts (lines end at CR LF, LF or CR).
QList<int> lineStarts(const QString &text)
{
    // "a\r\nb\nc" gives {0, 3, 5}; "ab\n" gives {0, 3}, where 3 equals the length.
    QList<int> starts{0};
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // The LF of a CR LF pair is skipped so the pair counts as one line end.
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            starts << i + 1;
    }
    return starts;
}

// The lines of a text as a line reader sees them: a final line end adds no empty line.
QStringList readLines(const QString &text)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    const QList<int> starts = lineStarts(text);
    for (qsizetype k = 0; k < starts.size(); ++k) {
        const int from = starts.at(k);
        // A start equal to the length is the empty line after a final line end and is not
        // returned.
        if (from == text.size())
            break;
        int to = k + 1 < starts.size() ? starts.at(k + 1) : int(text.size());
        // Trailing CR and LF are dropped, so "a\r\nb\n" gives ["a", "b"].
        while (to > from && (text.at(to - 1) == QLatin1Char('\n') || text.at(to - 1) == QLatin1Char('\r')))
            --to;
        lines << text.mid(from, to - from);
    }
    return lines;
}

std::optional<QString> readTextOf(const QString &path)
{
    QString error;
    auto decoded = TextCodec::readFile(path, &error);
    if (!decoded) {
        ShowErrorMessage(error);
        return std::nullopt;
    }
    return decoded->text;
}

bool writeTextTo(const QString &path, const QString &text)
{
    QString error;
    // The file is always written as UTF-8.
    if (!FileIO::writeAll(path, text.toUtf8(), &error)) {
        ShowErrorMessage(error);
        return false;
    }
    return true;
}

// Both text to HTML commands: the selected lines, whole, through `transform`.
void convertSelectedLines(EditorControl *editor, bool recolour, bool (*transform)(const QString &, const QString &),
                          const std::function<void(const QString &)> &reportTempFailure)
{
    TagInsertState &st = tagInsert();
    st.LinesNotWritten = false;
    if (!editor)
        return;
    // The set exists before any name is made, so both temp files are removed on every return; a
    // failed empty name is added but skipped.
    TempFileSet temps;
    QString input = MakeTempFileName();
    temps.add(input);
    if (input.isEmpty()) {
        reportTempFailure(QStringLiteral("Unable to create temporary file for input."));
        return;
    }
    const QString output = MakeTempFileName();
    temps.add(output);
    if (output.isEmpty()) {
        reportTempFailure(QStringLiteral("Unable to create temporary file for output."));
        return;
    }
    // This sets LinesNotWritten on failure and, on success, selects exactly the lines it wrote.
    WriteSelectedLinesForHtml(editor, input);
    if (st.LinesNotWritten)
        return;
    WaitCursor wait;
    // The transform shows its own read and write errors through readTextOf and writeTextTo.
    if (!transform(input, output))
        return;
    const std::optional<QString> converted = readTextOf(output);
    if (!converted)
        return;
    QString html = *converted;
    // The lines read are selected; a span without a final line end gets none.
    const QString read = editor->SelText();
    const bool endedWithBreak = read.endsWith(QLatin1Char('\n')) || read.endsWith(QLatin1Char('\r'));
    // A selection "a\r\nb" converted to "a<BR>\r\nb<BR>\r\n" becomes "a<BR>\r\nb<BR>", so the text
    // after it is not pushed onto a new line.
    if (!endedWithBreak && html.endsWith(kCrLf))
        html.chop(2);
    RedrawPause pause(editor);
    {
        UndoStep step(editor);
        // Delete and insert share one undo step. The HTML bypasses InsertTextColored, which is why
        // the whole text is recoloured below when asked.
        editor->action(EditorControl::DeleteSelection);
        editor->setSelText(html);
    }
    if (recolour)
        ColorAllTags(editor);
}

} // namespace

// ---------------------------------------------------------------- the case rule and the primitive

QString ApplyTagCaseRule(const QString &text)
{
    // With VerbatimInsert set, text goes in exactly as given.
    if (tagInsert().VerbatimInsert)
        return text;
    return preferredCase(text);
}

void PasteClipboardText(EditorControl *editor)
{
    // Clipboard line ends become CR LF before the empty check.
    const QString text = DosLineEnds(QGuiApplication::clipboard()->text());
    if (!editor || text.isEmpty())
        return;
    RedrawPause off(editor);
    InsertTextColored(editor, text);
}

void InsertTextColored(EditorControl *editor, const QString &text)
{
    if (!editor)
        return;
    // A backwards selection is put in order first.
    const int anchor = editor->SelStartOffset();
    const int caret = editor->SelEndOffset();
    // After this, the selection start is the lower offset, whichever way it was made.
    if (caret < anchor) {
        editor->setSelStartOffset(caret);
        editor->setSelEndOffset(anchor);
    }
    UndoStep step(editor);
    if (ColoredTagsOf(editor)) {
        // Colouring starts at the caret when nothing is selected, else at the selection start, and
        // spans the inserted length.
        const int at = editor->SelTextAll().isEmpty() ? editor->CaretOffset() : editor->SelStartOffset();
        // ColoringBusy is on while the text goes in and its range is coloured, and it is set to
        // false afterwards.
        ColoringFlags().ColoringBusy = true;
        editor->setSelTextAll(text);
        ColorInsertedRange(editor, at, int(text.size()));
        ColoringFlags().ColoringBusy = false;
    } else {
        editor->setSelTextAll(text);
    }
    // Kind 1 with the exact text; callers that record afterwards replace it.
    record(1, text);
}

// ---------------------------------------------------------------- wrappers

void BracketSelection(const QString &prefix, const QString &suffix, EditorControl *editor)
{
    if (!editor)
        return;
    RedrawPause pause(editor);
    UndoStep step(editor);
    const QString selected = editor->SelTextAll();
    // With nothing selected the caret moves back between the tags: inserting "<B></B>" at offset
    // 10 leaves the caret at 17, which becomes 13.
    if (selected.isEmpty()) {
        InsertTextColored(editor, prefix + suffix);
        editor->setCaretOffset(editor->CaretOffset() - int(suffix.size()));
    } else {
        InsertTextColored(editor, prefix + selected + suffix);
    }
    // Recorded after InsertTextColored's kind 1, so Repeat brackets the next selection with the
    // same prefix and suffix.
    record(9, QString(), prefix, suffix);
    giveFocus(editor);
}

void BracketWithTag(const QString &tag, EditorControl *editor)
{
    if (!editor)
        return;
    // The tag is put through the case rule before it is used.
    const QString name = ApplyTagCaseRule(tag);
    const QString open = QLatin1Char('<') + name + QLatin1Char('>');
    const QString close = QStringLiteral("</") + name + QLatin1Char('>');
    const QString selected = editor->SelTextAll();
    {
        RedrawPause pause(editor);
        UndoStep step(editor);
        InsertTextColored(editor, open + selected + close);
        if (selected.isEmpty())
            editor->setCaretOffset(editor->CaretOffset() - int(close.size()));
    }
    giveFocus(editor);
    // Kind 7 stores the cased name, and Repeat passes it through the case rule again.
    record(7, name);
}

void BracketBlockTag(const QString &tag, EditorControl *editor)
{
    if (!editor)
        return;
    const QString name = ApplyTagCaseRule(tag);
    // Each tag sits on its own line. This goes through BracketSelection, so the record made is
    // kind 9 with these texts.
    BracketSelection(QLatin1Char('<') + name + QLatin1Char('>') + kCrLf,
                     kCrLf + QStringLiteral("</") + name + QLatin1Char('>'), editor);
}

void InsertTagText(const QString &text, EditorControl *editor)
{
    if (!editor)
        return;
    // The cased text is what gets inserted and what Repeat inserts again.
    const QString cased = ApplyTagCaseRule(text);
    {
        RedrawPause pause(editor);
        InsertTextColored(editor, cased);
    }
    record(1, cased);
    giveFocus(editor);
}

// ---------------------------------------------------------------- document window and repeat

bool EnsureEditWindow()
{
    // An active document is enough; no question is asked.
    if (ActiveDocument())
        return true;
    const Answer answer = ShowMessage(MsgIcon::Information, MsgButtons::OKCancel,
                                      QStringLiteral("To use this tool an edit window must be open. ") + kCrLf
                                          + kCrLf + QStringLiteral("Would you like to open a new edit window?"),
                                      ProductTitle);
    if (answer != Answer::OK)
        return false;
    // File > New; opening can fail, so only a window that is there now counts.
    return RunCommand(Cmd::Main::mnuFnew) && ActiveDocument();
}

void RepeatLastCommand(int kind, EditorControl *editor)
{
    // A copy, because each routine below overwrites the shared record.
    const TagInsertState st = tagInsert(); // the routines below change the record
    switch (kind) {
    case 1:
    case 4:
        // Exactly what went in before: re-casing would change pasted text,
        // URLs and text that was inserted as written.
        if (!editor)
            return;
        {
            RedrawPause pause(editor);
            InsertTextColored(editor, st.LastCommandText);
        }
        break;
    case 2:
    case 3:
    case 9:
        // Kinds 2, 3 and 9 bracket the current selection with the stored prefix and suffix.
        BracketSelection(st.LastCommandPrefix, st.LastCommandSuffix, editor);
        break;
    case 5:
        // Lists are built anew from the current selection; no text is stored for them.
        CreateList(QStringLiteral("OL"), editor);
        break;
    case 6:
        CreateList(QStringLiteral("UL"), editor);
        break;
    case 7:
        BracketWithTag(st.LastCommandText, editor);
        break;
    case 8:
        BracketBlockTag(st.LastCommandText, editor);
        break;
    case 10:
        InsertLocalFileRef(editor);
        break;
    default:
        return;
    }
    // Kinds 1 and 4 only insert text, so focus is given here; for 2 and 3 BracketSelection has
    // already given it.
    if (kind >= 1 && kind <= 4)
        giveFocus(editor);
}

// ---------------------------------------------------------------- lists

void CreateList(const QString &kind, EditorControl *editor)
{
    if (!editor)
        return;
    // Upper-cased first so the "UL" test below holds whatever case the caller used.
    const QString upper = AsciiCase(kind, false);
    WaitCursor wait;
    QString start = QLatin1Char('<') + upper + QLatin1Char('>') + kCrLf;
    QString end = kCrLf + QStringLiteral("</") + upper + QLatin1Char('>');
    QString item = QStringLiteral("<LI>");
    if (app().settings.LowerCaseFlag) {
        start = AsciiCase(start, true);
        end = AsciiCase(end, true);
        item = AsciiCase(item, true);
    }
    {
        RedrawPause pause(editor);
        UndoStep step(editor);
        const QString selected = editor->SelTextAll();
        int y1 = editor->SelStartY(), x1 = editor->SelStartX();
        int y2 = editor->SelEndY(), x2 = editor->SelEndX();
        // With no selection, an empty list with one item is inserted, followed by a line end.
        if (selected.isEmpty()) {
            InsertTextColored(editor, start + item + end + kCrLf);
        } else if (y1 == y2) {
            InsertTextColored(editor, start + item + selected + end);
        } else {
            // A selection made upwards is put in top-to-bottom order.
            if (y2 < y1) {
                std::swap(y1, y2);
                std::swap(x1, x2);
            }
            // Bottom up, so the lines still to be handled keep their numbers.
            InsertAtPosition(editor, end + kCrLf, x2, y2);
            for (int line = y2 - 1; line >= y1; --line) {
                editor->setTextIndex(line);
                if (editor->IsEndOfParagraph())
                    InsertAtPosition(editor, item, 1, line + 1);
            }
            InsertAtPosition(editor, start + item, 1, y1);
        }
    }
    // Any kind other than UL is recorded as an ordered list.
    record(upper == QLatin1String("UL") ? 6 : 5);
    giveFocus(editor);
}

void InsertAtPosition(EditorControl *editor, const QString &text, int column, int line)
{
    if (!editor)
        return;
    RedrawPause pause(editor);
    // The line is set before the column, and the text goes in through InsertTextColored.
    editor->setCaretY(line);
    editor->setCaretX(column);
    InsertTextColored(editor, text);
}

QString PrefixListItems(const QString &text)
{
    // "a\nb" gives "<LI>a\n<LI>b\r\n". An LF keeps its form, and CR LF is appended only when the
    // text does not already end in LF.
    const QString item = app().settings.LowerCaseFlag ? QStringLiteral("<li>") : QStringLiteral("<LI>");
    QString out;
    out.reserve(text.size() + item.size() * 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        out += text.at(i);
        // No item is added after a final LF.
        if (text.at(i) == QLatin1Char('\n') && i + 1 < n)
            out += item;
    }
    out.prepend(item);
    if (!text.endsWith(QLatin1Char('\n')))
        out += kCrLf;
    return out;
}

namespace {

// Only spaces are trimmed; tabs and line breaks stay.
QString trimBlanks(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

QString makeList(const QString &text, const QString &tag, int kind)
{
    const QString name = AsciiCase(tag, app().settings.LowerCaseFlag);
    // " x\ny " gives "<OL>\r\n<LI>x\n<LI>y\r\n</OL>\r\n" in upper case.
    const QString list = QLatin1Char('<') + name + QLatin1Char('>') + kCrLf + PrefixListItems(trimBlanks(text))
                         + QStringLiteral("</") + name + QLatin1Char('>') + kCrLf;
    // Only the kind is recorded, so Repeat runs CreateList on the current selection.
    record(kind);
    return list;
}

} // namespace

QString MakeOrderedList(const QString &text) { return makeList(text, QStringLiteral("OL"), 5); }

QString MakeUnorderedList(const QString &text) { return makeList(text, QStringLiteral("UL"), 6); }

// ---------------------------------------------------------------- paragraphs, comments, file references

void BuildParagraphTags()
{
    const Settings &s = app().settings;
    TagInsertState &st = tagInsert();
    const auto kw = [&s](const char *word) {
        const QString w = QString::fromLatin1(word);
        return s.LowerCaseFlag ? w.toLower() : w;
    };
    QString attribute;
    // Styles 1 to 3 add ALIGN, for example " ALIGN=CENTER" for 2 in upper case; 0 and any other
    // value add nothing.
    const char *const align[] = {"", "LEFT", "CENTER", "RIGHT"};
    if (s.BracketParagraphsStyle >= 1 && s.BracketParagraphsStyle <= 3)
        attribute = QLatin1Char(' ') + kw("ALIGN") + QLatin1Char('=') + kw(align[s.BracketParagraphsStyle]);
    st.ParagraphOpenTag = QLatin1Char('<') + kw("P") + attribute + QLatin1Char('>');
    st.ParagraphCloseTag = QStringLiteral("</") + kw("P") + QLatin1Char('>');
    // TextFileToParagraphs sets the suppress flag, since it ends every line with CR LF itself.
    if (!st.SuppressParagraphBreaks) {
        // LineBreaks 1 puts CR LF before the start tag, 2 after the end tag, and 3 does both.
        if (s.LineBreaks == 1 || s.LineBreaks == 3)
            st.ParagraphOpenTag.prepend(kCrLf);
        if (s.LineBreaks == 2 || s.LineBreaks == 3)
            st.ParagraphCloseTag.append(kCrLf);
    }
}

void InsertParagraphMark(EditorControl *editor)
{
    if (!editor)
        return;
    const Settings &s = app().settings;
    // Without bracketing, a single <P> with the same line breaks goes in through InsertTagText, so
    // it is cased and recorded as kind 1.
    if (!s.BracketParagraphs) {
        QString text = QStringLiteral("<P>");
        if (s.LineBreaks == 1 || s.LineBreaks == 3)
            text.prepend(kCrLf);
        if (s.LineBreaks == 2 || s.LineBreaks == 3)
            text.append(kCrLf);
        InsertTagText(text, editor);
        return;
    }
    BuildParagraphTags();
    // BracketSelection records these tags as kind 9 for Repeat.
    BracketSelection(tagInsert().ParagraphOpenTag, tagInsert().ParagraphCloseTag, editor);
}

void InsertComment(EditorControl *editor)
{
    if (!editor)
        return;
    BracketSelection(QStringLiteral("<!--"), QStringLiteral("-->"), editor);
    giveFocus(editor);
}

void InsertLocalFileRef(EditorControl *editor)
{
    // Recorded first, so even after a cancelled chooser, Repeat opens the file chooser again.
    record(10);
    if (!editor)
        return;
    const QString path = ShowOpenDialog(
        QStringLiteral("Select Name of Local File"),
        QStringLiteral("HTML Files (*.html;*.htm)|*.html;*.htm|GIF Files (*.gif)|*.gif|All Files (*.*)|*.*"));
    if (path.isEmpty())
        return;
    // File names are case-sensitive here: the reference names the file as it is.
    const QString url = QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded());
    UndoStep step(editor);
    // Replaced directly in one undo step, without colouring.
    editor->setSelText(url);
}

// ---------------------------------------------------------------- plain text to HTML

void InsertTextWithBreaks(EditorControl *editor, bool recolour)
{
    convertSelectedLines(editor, recolour, &TextFileToBreaks, [](const QString &text) { ShowErrorText(text); });
}

void InsertTextWithParagraphs(EditorControl *editor, bool recolour)
{
    convertSelectedLines(editor, recolour, &TextFileToParagraphs, [](const QString &text) {
        ShowMessage(MsgIcon::None, MsgButtons::OK, text + QLatin1Char(' '));
    });
}

void WriteSelectedLinesForHtml(EditorControl *editor, QString &tempName)
{
    TagInsertState &st = tagInsert();
    if (!editor) {
        st.LinesNotWritten = true;
        return;
    }
    int first = editor->SelStartY();
    int last = editor->SelEndY();
    if (last < first)
        std::swap(first, last);
    // With no selection, every line of the document is used.
    if (editor->SelTextAll().isEmpty()) {
        first = 1;
        last = editor->count();
    }
    // A selection within one line, or a document of one line, writes nothing and marks
    // LinesNotWritten.
    if (first == last) {
        st.LinesNotWritten = true;
        return;
    }
    // `tempName` is in-out: a temp name is made only when the caller passed none.
    if (tempName.isEmpty())
        tempName = MakeTempFileName();
    if (tempName.isEmpty()) {
        ShowMessage(MsgIcon::None, MsgButtons::OK, QStringLiteral("Unable to create temporary file for input. "));
        st.LinesNotWritten = true;
        return;
    }
    WaitCursor wait;
    QString lines;
    for (int line = first; line <= last; ++line) {
        editor->setTextIndex(line);
        lines += editor->Text();
        // CR LF follows only lines for which IsEndOfParagraph holds; other lines run straight into
        // the next one.
        if (editor->IsEndOfParagraph())
            lines += kCrLf;
    }
    if (!writeTextTo(tempName, lines)) {
        st.LinesNotWritten = true;
        return;
    }
    // What was written is what gets replaced: the lines whole, with the
    // last one's line end when it has one.
    const QString text = editor->TextAll();
    const QList<int> starts = lineStarts(text);
    const int from = starts.value(first - 1, int(text.size()));
    const int to = last < starts.size() ? starts.at(last) : int(text.size());
    editor->setSelStartOffset(from);
    editor->setSelEndOffset(to);
}

bool TextFileToBreaks(const QString &inputFile, const QString &outputFile)
{
    const std::optional<QString> input = readTextOf(inputFile);
    if (!input)
        return false;
    // Every line, the last included, gets a break tag and CR LF: "a\nb" gives
    // "a<BR>\r\nb<BR>\r\n".
    const QString br = TagCase(QStringLiteral("<BR>")) + kCrLf;
    QString out;
    for (const QString &line : readLines(*input))
        out += line + br;
    return writeTextTo(outputFile, out);
}

bool TextFileToParagraphs(const QString &inputFile, const QString &outputFile)
{
    const std::optional<QString> input = readTextOf(inputFile);
    if (!input)
        return false;
    TagInsertState &st = tagInsert();
    // The flag is set only around BuildParagraphTags, so the stored tags carry no CR LF of their
    // own.
    st.SuppressParagraphBreaks = true;
    BuildParagraphTags();
    st.SuppressParagraphBreaks = false;
    const bool bracket = app().settings.BracketParagraphs;
    const QString mark = app().settings.LowerCaseFlag ? QStringLiteral("<p>") : QStringLiteral("<P>");
    QString out;
    for (const QString &line : readLines(*input)) {
        // Empty lines stay empty with just CR LF. Unbracketed, in upper case, "a\n\nb" gives
        // "a<P>\r\n\r\nb<P>\r\n".
        if (!line.isEmpty())
            out += bracket ? st.ParagraphOpenTag + line + st.ParagraphCloseTag : line + mark;
        out += kCrLf;
    }
    return writeTextTo(outputFile, out);
}

// ---------------------------------------------------------------- rich text on the clipboard

namespace {

QByteArray clipboardRtf()
{
    // Without a GUI application the clipboard is not touched and no RTF is found.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    // The first of these MIME types with non-empty data wins, checked in this order.
    for (const char *type : {"text/rtf", "application/rtf", "text/richtext"}) {
        const QString mime = QString::fromLatin1(type);
        if (data->hasFormat(mime)) {
            const QByteArray bytes = data->data(mime);
            if (!bytes.isEmpty())
                return bytes;
        }
    }
    return {};
}

} // namespace

bool ClipboardHasRtf() { return !clipboardRtf().isEmpty(); }

bool PasteRtfAsHtml(QString &out)
{
    const QByteArray rtf = clipboardRtf();
    if (rtf.isEmpty())
        return false;
    WaitCursor wait;
    int error = 0;
    out = RtfConverter::toHtml(rtf, app().settings.LowerCaseFlag, &error);
    // A converter error is reported, but the call still returns true with whatever HTML was
    // produced.
    if (error > 0) {
        // Shows a normal cursor while the message box is up, inside the wait cursor.
        NormalCursor normal;
        ShowMessage(MsgIcon::None, MsgButtons::OK,
                    QStringLiteral("Error ") + QString::number(error)
                        + QStringLiteral(" in converting RTf file, results may be incomplete"));
    }
    return true;
}

// ---------------------------------------------------------------- registration

void RegisterTagInsert()
{
    // Each command runs only when there is an active document and gets its editor, which the
    // routines check for null.
    const auto onActive = [](std::function<void(EditorControl *)> fn) {
        return [fn = std::move(fn)] {
            if (Document *d = ActiveDocument())
                fn(d->Editor());
        };
    };
    const auto bracket = [&onActive](const QString &tag) {
        return onActive([tag](EditorControl *e) { BracketWithTag(tag, e); });
    };
    RegisterCommand(Cmd::Main::cmdBold, bracket(QStringLiteral("B")));
    RegisterCommand(Cmd::Main::cmdItalic, bracket(QStringLiteral("I")));
    RegisterCommand(Cmd::Main::cmdUnderline, bracket(QStringLiteral("U")));
    // Header commands 0 to 5 bracket with H1 to H6.
    for (int i = 0; i < 6; ++i)
        RegisterCommand(Cmd::Main::cmdHeader[i], bracket(QLatin1Char('H') + QString::number(i + 1)));
    RegisterCommand(Cmd::Main::cmdNumberedList, onActive([](EditorControl *e) { CreateList(QStringLiteral("OL"), e); }));
    RegisterCommand(Cmd::Main::cmdUnnumberedList, onActive([](EditorControl *e) { CreateList(QStringLiteral("UL"), e); }));
    RegisterCommand(Cmd::Main::cmdParagraph, onActive([](EditorControl *e) {
                            InsertParagraphMark(e);
                        }));
}
