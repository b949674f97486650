/*
 * Keeps a table of named text filters in the app state and runs them on an editor's text.
 * RunFilters widens the selection to whole lines, passes the text through each named filter in
 * turn under one progress window, and puts the result back only when every filter finished and the
 * text changed. FilterWholeText does the same for the whole text with a single filter. The shared
 * flag app().UserAbort is cleared before each run and again after an interruption is reported.
 * RegisterFilters wires the Filters menu to both paths.
 */
#include "modFilters.h"

#include "AppContext.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "frmFilterProgress.h"
#include "modLineEnds.h"
#include "modTagColors.h"
#include "modUtilities.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QPointer>

#include <exception>
#include <new>

namespace {

// The filters by name in capitals. The pipeline's own are there from the start.
struct FilterTable {
    // Seeds the table with the pipeline's own filters; filterTable() hands out the one instance
    // held by the app state.
    FilterTable();
    QHash<QString, TextFilter> filters;
};

// Runs `second` on a non-empty result of `first`.
FilterOutput then(FilterOutput first, FilterProgress *progress,
                  FilterOutput (*second)(const QString &, FilterProgress *))
{
    // An interrupted result (nothing) or an empty text is passed on untouched, so a stop stays a
    // stop and later steps are skipped.
    if (!first || first->isEmpty())
        return first;
    return second(*first, progress);
}

FilterTable::FilterTable()
{
    // Keys are stored in capitals because every lookup upper-cases the name, so "DOSToUNIX" from a
    // menu finds this entry.
    filters.insert(QStringLiteral("DOSTOUNIX"), DosToUnix);
    filters.insert(QStringLiteral("UNIXTODOS"), UnixToDos);
    filters.insert(QStringLiteral("STRIPHTML"), [](const QString &text, FilterProgress *progress) {
        // StripHtml, then ConvertSymbols, then RemoveExtraNewlines, each only on a non-empty
        // result of the one before.
        return then(then(StripHtml(text, progress), progress, ConvertSymbols), progress, RemoveExtraNewlines);
    });
    filters.insert(QStringLiteral("REFORMATPARAGRAPHS"), [](const QString &text, FilterProgress *progress) {
        // Unlike then(), RemoveExtraSpaces still runs on an empty result; only a stop skips it.
        FilterOutput out = ReformatParagraphs(text, progress);
        if (!out)
            return out;
        return RemoveExtraSpaces(*out, progress);
    });
    filters.insert(QStringLiteral("REMOVEALLNEWLINES"), RemoveAllNewlines);
    filters.insert(QStringLiteral("REMOVEEXTRANEWLINES"), RemoveExtraNewlines);
    filters.insert(QStringLiteral("REMOVEEXTRASPACES"), RemoveExtraSpaces);
}

FilterTable &filterTable() { return app().state<FilterTable>(); }

// The progress window, and Esc polled while a filter works. Events are let
// run at most every few milliseconds, so a fast filter stays fast.
class WindowProgress final : public FilterProgress {
public:
    // Closing in the destructor means the window goes away when the progress object leaves scope,
    // on an early break or an exception too.
    ~WindowProgress() override { end(); }

    void begin(const QString &caption) override
    {
        // A chain calls begin once per filter; closing the previous window first keeps a single
        // window open at a time.
        end();
        m_window = new frmFilterProgress(app().mainWindow);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->lblFilter->setText(caption);
        // Reset so the first step, even at 0, is drawn.
        m_shown = -1;
        m_window->show();
        m_window->repaint();
    }

    bool step(int percent) override
    {
        // Repeated percentages are not redrawn, and 100 is left for end().
        if (m_window && percent != m_shown && percent < 100) {
            m_shown = percent;
            m_window->ShowPercent(percent);
        }
        // Events run only when the timer is unset or PollMs have passed; between polls the answer
        // comes from app().UserAbort without touching the event loop.
        if (!m_polled.isValid() || m_polled.elapsed() >= PollMs) {
            m_polled.start();
            return !PollUserAbort();
        }
        return !app().UserAbort;
    }

    // Closes the window (it deletes itself); the next filter of a chain opens its own.
    void end() override
    {
        if (m_window) {
            int full = 100;
            m_window->ShowPercent(full);
            m_window = nullptr;
        }
    }

private:
    static constexpr int PollMs = 20;
    QPointer<frmFilterProgress> m_window;
    QElapsedTimer m_polled;
    int m_shown = -1;
};

// Done when the filter returned a value, Interrupted when it returned nothing, Failed for an
// unknown name or a thrown exception.
enum class Outcome { Done, Interrupted, Failed };

void showInterrupted()
{
    // Cleared here so the next filter does not stop at its first step.
    app().UserAbort = false;
    NormalCursor normal;
    ShowMessage(MsgIcon::None, MsgButtons::OK,
                QStringLiteral("Operation has been interrupted by the user. The result is not predictable and may be in error."));
}

Outcome applyFilter(const QString &name, const QString &text, FilterProgress *progress, FilterOutput &out)
{
    WaitCursor wait;
    app().UserAbort = false;
    // Names are upper-cased to match the table; an unknown name fails without a message here, and
    // RunFilters shows "Filter Error.".
    const auto found = filterTable().filters.constFind(name.toUpper());
    if (found == filterTable().filters.constEnd())
        return Outcome::Failed;
    try {
        // On an exception `out` keeps whatever it held before; the caller goes by the outcome, not
        // by `out`.
        out = (*found)(text, progress);
    } catch (const std::bad_alloc &) {
        ShowErrorText(QStringLiteral("Out of memory"));
        return Outcome::Failed;
    } catch (const std::exception &e) {
        ShowErrorText(QString::fromLocal8Bit(e.what()));
        return Outcome::Failed;
    }
    // An empty string is a value, so it counts as Done.
    if (out)
        return Outcome::Done;
    showInterrupted();
    return Outcome::Interrupted;
}

// The offset where line `line` starts; past the last line, the end of the text.
int lineStartOffset(EditorControl *editor, int line)
{
    // Lines count from 1; asking for the line after the last gives the text's length, so the last
    // line is taken to its end.
    if (line > editor->count())
        return editor->length();
    // Moves the caret as a side effect; callers set the selection themselves afterwards.
    editor->setCaretY(line);
    editor->setCaretX(1);
    return editor->CaretOffset();
}

int lineLength(EditorControl *editor, int line)
{
    // The length of line `line` without its line end, used to tell whether a one-line selection
    // covers it.
    editor->setTextIndex(line);
    return int(editor->Text().size());
}

void runFromMenu(const QString &name)
{
    Document *doc = ActiveDocument();
    if (!doc || !doc->Editor())
        return;
    RunFilter(name, doc->Editor(), doc->ColoredTags());
}

bool isBlankText(const QString &text) { return text.trimmed().isEmpty(); }

// The question before a line-end conversion that looks needless; true to go on.
bool confirmConversion(bool unixText, const QString &question)
{
    Document *doc = ActiveDocument();
    if (!doc || !doc->Editor())
        return false;
    const QString text = doc->Editor()->TextAll();
    // It asks only when the text already looks like the target form; a blank text or one of the
    // other form goes straight on.
    if (isBlankText(text) || IsUnixText(text) != unixText)
        return true;
    return ShowMessage(MsgIcon::Information, MsgButtons::OKCancel, question) == Answer::OK;
}

} // namespace

void RegisterTextFilter(const QString &name, TextFilter filter)
{
    // QHash::insert replaces an entry already under the same name, so a later registration wins.
    filterTable().filters.insert(name.toUpper(), std::move(filter));
}

bool HasTextFilter(const QString &name) { return filterTable().filters.contains(name.toUpper()); }

FilterOutput ApplyFilter(const QString &name, const QString &text, FilterProgress *progress)
{
    FilterOutput out;
    // The outcome is dropped; the interruption or error box has already been shown by applyFilter.
    applyFilter(name, text, progress, out);
    return out;
}

SelectedLines WriteSelectedLines(EditorControl *editor)
{
    int startY = editor->SelStartY(), startX = editor->SelStartX();
    int endY = editor->SelEndY(), endX = editor->SelEndX();
    // A selection made backwards is turned round, columns with lines, so startY is never after
    // endY.
    if (endY < startY) {
        std::swap(startY, endY);
        std::swap(startX, endX);
    }
    // No selection means every line, from 1 to count().
    if (startY == endY && startX == endX) {
        startY = 1;
        endY = editor->count();
    } else if (startY == endY) {
        const int from = std::min(startX, endX), to = std::max(startX, endX);
        // On a line "abc" (length 3) columns 1 to 4 cover it whole; selecting only "b" (2 to 3)
        // leads to the question.
        if (from > 1 || to < lineLength(editor, startY) + 1) {
            const Answer answer = ShowMessage(
                MsgIcon::Information, MsgButtons::OKCancel,
                QStringLiteral("Less than one line has been selected. To complete this operation you must select at "
                               "least one full line of text. Would you like to select the entire line?"));
            // Declining returns count 0 with the selection as it was.
            if (answer != Answer::OK)
                return {};
        }
    }
    // Whole lines, each with its own line end: the filtered text takes the
    // place of exactly the text it was made from.
    const int to = lineStartOffset(editor, endY + 1);
    const int from = lineStartOffset(editor, startY);
    editor->setSelStartOffset(from);
    editor->setSelEndOffset(to);
    WaitCursor wait;
    return {endY - startY + 1, editor->SelText()};
}

int RunFilter(const QString &name, EditorControl *editor, bool colourTags)
{
    return RunFilters({name}, editor, colourTags);
}

int RunFilters(const QStringList &names, EditorControl *editor, bool colourTags)
{
    if (!editor)
        return -1;
    SelectedLines lines;
    Outcome outcome = Outcome::Failed;
    // Kept before the selection is widened, so a stopped or failed run can put the user's
    // selection back.
    const int anchor = editor->SelStartOffset(), caret = editor->SelEndOffset();
    {
        RedrawPause pause(editor);
        lines = WriteSelectedLines(editor);
        // A declined selection (count 0) or empty text skips the filters but still reaches the
        // messages below.
        if (lines.count > 0 && !lines.text.isEmpty()) {
            FilterOutput out;
            {
                // One window for the whole chain; its destructor at the end of this block closes
                // it before the text is replaced and any message appears.
                WindowProgress progress;
                out = lines.text;
                for (const QString &name : names) {
                    // Each filter takes the previous one's output; the first takes the lines' own
                    // text.
                    const QString in = *out;
                    outcome = applyFilter(name, in, &progress, out);
                    if (outcome != Outcome::Done)
                        break;
                }
            }
            if (outcome == Outcome::Done) {
                // An unchanged text is left alone: no undo step, not marked changed.
                if (*out != lines.text)
                    editor->setSelText(*out);
                if (colourTags)
                    ColorAllTags(editor);
            } else {
                // Stopped or failed: the text is as it was, and so is the selection.
                editor->setSelStartOffset(anchor);
                editor->setSelEndOffset(caret);
            }
        }
    }
    // Reached when the user declined, so this returns 0.
    if (lines.count <= 0) {
        ShowMessage(MsgIcon::Information, MsgButtons::OK, QStringLiteral("No text filtered."));
        return lines.count;
    }
    if (lines.text.isEmpty())
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, QStringLiteral("File is empty. Nothing to convert."));
    // Interrupted falls through to -1 with no further box, since showInterrupted has already
    // spoken.
    switch (outcome) {
    case Outcome::Done:
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, QStringLiteral("Filter operation complete."));
        return lines.count;
    case Outcome::Failed:
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, QStringLiteral("Filter Error."));
        return -1;
    case Outcome::Interrupted:
        break;
    }
    return -1;
}

void FilterWholeText(EditorControl *editor, const std::function<FilterOutput(const QString &, FilterProgress *)> &filter)
{
    if (!editor)
        return;
    WaitCursor wait;
    // Cleared here as applyFilter does, since this path does not go through the table.
    app().UserAbort = false;
    const QString text = editor->TextAll();
    FilterOutput out;
    {
        WindowProgress progress;
        out = filter(text, &progress);
    }
    // The progress window is already closed here; only a changed text is set, so an unchanged one
    // adds no undo step.
    if (!out)
        showInterrupted();
    else if (*out != text)
        editor->setTextAll(*out);
}

void RegisterFilters()
{
    using namespace Cmd::Doc;
    // Turns a plain function into a command that filters the whole text of the active document;
    // the capture-less lambdas below convert to that pointer type.
    const auto onActiveText = [](FilterOutput (*filter)(const QString &, FilterProgress *)) {
        return [filter] {
            if (Document *doc = ActiveDocument())
                FilterWholeText(doc->Editor(), filter);
        };
    };
    RegisterCommand(mnuFiltersStripControlChars, onActiveText([](const QString &text, FilterProgress *) -> FilterOutput {
                        return RemoveCharRange(text, 0, 26);
                    }));
    RegisterCommand(mnuFilterstripCRLF, onActiveText(RemoveAllNewlines));
    RegisterCommand(mnufilterStripNonCRLF, onActiveText([](const QString &text, FilterProgress *) -> FilterOutput {
                        return RemoveCharRange(RemoveCharRange(RemoveCharRange(text, 0, 9), 11, 12), 14, 26);
                    }));
    RegisterCommand(mnuFilterReformatParagraphs, onActiveText(ReformatParagraphs));
    RegisterCommand(mnuFiltersConvertUnixToDos, [] {
        // UnixToDos asks when the text does not look like UNIX text, DosToUnix when it does.
        if (confirmConversion(false, QStringLiteral("Text appears to be DOS text already. Do you still want to go "
                                                    "through the conversion operation?")))
            runFromMenu(QStringLiteral("UNIXToDOS"));
    });
    RegisterCommand(MnuFIltersConvertDosToUnix, [] {
        if (confirmConversion(true, QStringLiteral("Text appears to be UNIX text already. Do you still want to go "
                                                   "through the conversion operation?")))
            runFromMenu(QStringLiteral("DOSToUNIX"));
    });
    // These go through RunFilter and so act on the selected lines, unlike the onActiveText
    // commands, which take the whole text.
    RegisterCommand(mnuFilConvertIso, [] { runFromMenu(QStringLiteral("ConvertToIso")); });
    RegisterCommand(mnucmdStripSelectedHTML, [] { runFromMenu(QStringLiteral("stripHTML")); });
    RegisterCommand(mnuFilterRefSelParagraphs, [] {
        Document *doc = ActiveDocument();
        if (!doc || !doc->Editor())
            return;
        const QString text = doc->Editor()->TextAll();
        // UNIX text asks first; on OK both filters run in one RunFilters call, so the line-end
        // change and the reformatting are one replacement.
        if (!isBlankText(text) && IsUnixText(text)) {
            if (ShowMessage(MsgIcon::Information, MsgButtons::OKCancel,
                            QStringLiteral("Text appears to be UNIX text. Reformatting paragraphs will convert it to "
                                           "DOS text (You will be able to convert it back to UNIX text if you "
                                           "wish). Do you still want to reformat paragraphs?"))
                != Answer::OK)
                return;
            // Both filters run over the same lines, as one step.
            RunFilters({QStringLiteral("UNIXToDOS"), QStringLiteral("ReformatParagraphs")}, doc->Editor(),
                       doc->ColoredTags());
            return;
        }
        runFromMenu(QStringLiteral("ReformatParagraphs"));
    });
    RegisterCommand(mnuFilterStripExtraNewlines, [] { runFromMenu(QStringLiteral("RemoveExtraNewlines")); });
    // The "ExtractLinks" filter is found only when RegisterLinkExtraction has added it; otherwise
    // applyFilter fails and "Filter Error." shows.
    RegisterCommand(mnuURLExtractLinks, [] { runFromMenu(QStringLiteral("ExtractLinks")); });
}
