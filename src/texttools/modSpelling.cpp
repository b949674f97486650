/*
 * Checks the spelling of a document's selected lines. SpellCheckDocument takes the lines, cuts
 * them into chunks with SpellChunks and runs one SpellSession over them. The session finds the
 * words with SpellWords and asks a DialogUi about each word the engine rejects, building a
 * corrected text that replaces the selection only when it differs from the lines taken. The engine
 * and the personal word list are shared state, opened lazily by SpellingEngine on first use. Words
 * added during a run are merged into the list, and the whole list is rewritten to its file
 * afterwards.
 */
#include "modSpelling.h"

#include "AppContext.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "DocumentRegistry.h"
#include "Document.h"
#include "EditorControl.h"
#include "FileIO.h"
#include "SpellEngine.h"
#include "TextCodec.h"
#include "frmSpellCheck.h"
#include "modFileOps.h"
#include "modFilters.h"
#include "modTagColors.h"
#include "modUtilities.h"

#include <QFileInfo>

#include <memory>

namespace {

// State shared by the functions here: the engine, whether opening it was already tried, and the
// personal words loaded into it.
struct SpellState {
    std::unique_ptr<SpellEngine> engine;
    bool opened = false;
    QStringList personal;
};

SpellState &spellState() { return app().state<SpellState>(); }

// Marks count as word characters, so a letter followed by a combining accent stays in one word.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark(); }
// Both the ASCII apostrophe and U+2019 can join letters, so "don't" typed either way is one word.
bool isApostrophe(QChar c) { return c == u'\'' || c == u'\u2019'; }

// Where an entity that starts at `at` ends (after its ';'), or `at` when it is
// a lone '&'.
qsizetype entityEnd(QStringView text, qsizetype at)
{
    // The name scan stops once it is more than kMaxEntity characters past the '&'; a longer run
    // then fails the ';' test and counts as a lone '&'.
    constexpr qsizetype kMaxEntity = 32;
    qsizetype i = at + 1;
    if (i < text.size() && text.at(i) == u'#')
        ++i;
    const qsizetype nameStart = i;
    while (i < text.size() && i - at <= kMaxEntity && text.at(i).isLetterOrNumber())
        ++i;
    // At least one name character and a closing ';' are needed: "&amp;" at 0 ends at 5 and
    // "&#8217;" at 7, while "& b", "&;" and "&#;" give `at` back.
    if (i > nameStart && i < text.size() && text.at(i) == u';')
        return i + 1;
    return at;
}

// The line around `at`: from after the last line end before it to the next.
QString lineAround(QStringView text, qsizetype at, qsizetype *startInLine)
{
    qsizetype from = at;
    while (from > 0 && text.at(from - 1) != u'\n' && text.at(from - 1) != u'\r')
        --from;
    qsizetype to = at;
    while (to < text.size() && text.at(to) != u'\n' && text.at(to) != u'\r')
        ++to;
    *startInLine = at - from;
    return text.mid(from, to - from).toString();
}

// The line around `at` of the text as it reads now: `done` (the text before
// `rest`, with the changes made so far) followed by `rest`.
QString lineAsChanged(const QString &done, QStringView rest, qsizetype at, qsizetype *startInLine)
{
    QString line = lineAround(rest, at, startInLine);
    // Equality means the scan reached the start of `rest`, so the line may begin in `done`, whose
    // part after its last line end is prepended. Example: done "ab\ncd", rest "ef gh", at 3 gives
    // "ef gh" with start 3; prepending "cd" gives "cdef gh" with the word at 5.
    if (*startInLine == at) { // the line starts before `rest`
        qsizetype from = done.size();
        while (from > 0 && done.at(from - 1) != u'\n' && done.at(from - 1) != u'\r')
            --from;
        line.prepend(QStringView(done).mid(from));
        *startInLine += done.size() - from;
    }
    return line;
}

bool savePersonalList(const QStringList &words)
{
    QString error;
    // One word a line with a closing newline; the whole list is rewritten each time.
    const QString text = words.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (FileIO::writeAll(PersonalWordListPath(), text.toUtf8(), &error)) {
        ReloadRewrittenFile(PersonalWordListPath());
        return true;
    }
    // On failure the words stay in the in-memory list and in the engine for the rest of the
    // program's run.
    ShowMessage(MsgIcon::Exclamation, MsgButtons::OK,
                QStringLiteral("The word could not be added to the word list ") + PersonalWordListPath() + QStringLiteral(": ")
                    + error);
    return false;
}

// The dialog asks through the prompter, so tests answer it.
class DialogUi final : public SpellUi {
public:
    explicit DialogUi(const QString &caption) : m_caption(caption) {}
    SpellAnswer ask(const SpellQuestion &question) override
    {
        frmSpellCheck dialog(app().mainWindow);
        dialog.setWindowTitle(QStringLiteral("Spell Check: ") + m_caption);
        dialog.setQuestion(question);
        // Without a prompter the dialog is not run, and whatever answer() then holds is returned.
        if (Prompter *p = app().services.prompter)
            p->execDialog(dialog, QStringLiteral("frmSpellCheck"));
        return dialog.answer();
    }

private:
    QString m_caption;
};

} // namespace

QStringList SpellChunks(const QString &text)
{
    QStringList chunks;
    QString chunk;
    qsizetype i = 0;
    while (i < text.size()) {
        // One line with its end: CR LF, a lone CR or a lone LF.
        qsizetype end = i;
        while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        if (end < text.size()) {
            // CR LF is taken as one line end, so a chunk never ends between the two.
            if (text.at(end) == u'\r' && end + 1 < text.size() && text.at(end + 1) == u'\n')
                ++end;
            ++end;
        }
        chunk += QStringView(text).mid(i, end - i);
        i = end;
        // A chunk is closed only after a whole line, so it can exceed SpellChunkSize, and one long
        // line is one chunk. Example: with lines of 10000 characters, the first leaves 10000,
        // below 16384; the second brings it to 20000 and closes it. Joined, the chunks give back
        // the text exactly.
        if (chunk.size() >= SpellChunkSize) {
            chunks << chunk;
            chunk.clear();
        }
    }
    // An empty text gives no chunks.
    if (!chunk.isEmpty())
        chunks << chunk;
    return chunks;
}

QList<SpellWord> SpellWords(QStringView text)
{
    QList<SpellWord> words;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'<') {
            // A comment runs to "-->", a tag to the next '>'; an open one to the end.
            qsizetype end;
            if (text.mid(i, 4) == u"<!--") {
                end = text.indexOf(u"-->", i + 4);
                end = end < 0 ? n : end + 3;
            } else {
                end = text.indexOf(u'>', i + 1);
                end = end < 0 ? n : end + 1;
                // Scripts and style sheets are code, not words.
                for (const QStringView element : {QStringView(u"script"), QStringView(u"style")}) {
                    const QStringView name = text.mid(i + 1, element.size());
                    const qsizetype after = i + 1 + element.size();
                    if (name.compare(element, Qt::CaseInsensitive) == 0
                        && (after >= n || text.at(after) == u'>' || text.at(after).isSpace())) {
                        const QString close = u"</"_qs + element.toString();
                        const qsizetype closing = text.indexOf(close, end, Qt::CaseInsensitive);
                        end = closing < 0 ? n : closing;
                    }
                }
            }
            i = end;
            continue;
        }
        if (c == u'&') {
            const qsizetype end = entityEnd(text, i);
            // A lone '&' is passed over by one character.
            i = end > i ? end : i + 1;
            continue;
        }
        if (!isWordChar(c)) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        bool digit = false;
        while (i < n) {
            const QChar w = text.at(i);
            if (isWordChar(w)) {
                digit = digit || w.isDigit();
                ++i;
            } else if (isApostrophe(w) && i + 1 < n && text.at(i + 1).isLetter() && i > start) {
                ++i;
            } else {
                break;
            }
        }
        // Runs holding a decimal digit, such as "mp3" or "2nd", are not checked.
        if (!digit)
            words << SpellWord{start, i - start};
    }
    return words;
}

QString SpellSession::check(const QString &chunk)
{
    // After Cancel, every later chunk of the session is returned as it is.
    if (m_cancelled)
        return chunk;
    QString out;
    out.reserve(chunk.size());
    qsizetype copied = 0;
    // Word positions are in `chunk`; `out` holds the chunk up to `copied` with the corrections
    // applied, and only a changed word moves `copied`.
    for (const SpellWord &w : SpellWords(chunk)) {
        const QString word = chunk.mid(w.start, w.length);
        QString replacement;
        bool replace = false;
        // Change All entries are looked up before the engine, by exact word, so they apply to each
        // later occurrence in the session, across chunks, without asking.
        const auto all = m_changeAll.constFind(word);
        if (all != m_changeAll.constEnd()) {
            replacement = *all;
            replace = true;
        } else if (!m_engine.spell(word)) {
            SpellQuestion question;
            question.word = word;
            // The context is built from `out` and the rest of the chunk, so the line shown holds
            // corrections already made before the word.
            question.context = lineAsChanged(out, QStringView(chunk).mid(copied), w.start - copied, &question.wordStart);
            if (m_ui.wantsSuggestions())
                question.suggestions = m_engine.suggest(word);
            const SpellAnswer answer = m_ui.ask(question);
            switch (answer.action) {
            case SpellAction::Change:
                replacement = answer.replacement;
                replace = true;
                break;
            case SpellAction::ChangeAll:
                replacement = answer.replacement;
                replace = true;
                m_changeAll.insert(word, replacement);
                break;
            case SpellAction::Ignore:
                break;
            case SpellAction::IgnoreAll:
                m_engine.ignoreAll(word);
                break;
            case SpellAction::Add:
                m_engine.add(word);
                // Added words are also kept in m_added, for SpellCheckDocument to write to the
                // personal list.
                m_added << word;
                break;
            case SpellAction::Cancel:
                m_cancelled = true;
                break;
            }
        }
        // On Cancel the current word is not replaced; the loop ends and the rest of the chunk from
        // `copied` is appended unchanged.
        if (m_cancelled)
            break;
        // A replacement equal to the word copies nothing and leaves `copied` where it was.
        if (replace && replacement != word) {
            out += QStringView(chunk).mid(copied, w.start - copied);
            out += replacement;
            copied = w.start + w.length;
        }
    }
    out += QStringView(chunk).mid(copied);
    return out;
}

QString PersonalWordListPath() { return app().IniDir + QStringLiteral("Quire97.dic"); }

SpellEngine *SpellingEngine()
{
    SpellState &st = spellState();
    // The flag is set before the attempt, so a missing dictionary is looked for once; later calls
    // return nullptr until SetSpellingEngine clears the flag.
    if (!st.opened) {
        st.opened = true;
        // An engine put in place by SetSpellingEngine is kept, not replaced by the default one.
        if (!st.engine)
            st.engine = SpellEngine::openDefault();
        const QString path = PersonalWordListPath();
        if (QFileInfo(path).isFile()) {
            if (const std::optional<DecodedText> list = TextCodec::readFile(path)) {
                // Lines are split at LF and trimmed, so a CR LF file reads the same; empty lines
                // and words already listed are dropped.
                for (const QString &line : list->text.split(QLatin1Char('\n'))) {
                    const QString word = line.trimmed();
                    if (!word.isEmpty() && !st.personal.contains(word))
                        st.personal << word;
                }
            }
        }
        if (st.engine) {
            for (const QString &word : std::as_const(st.personal))
                st.engine->add(word);
        }
    }
    return st.engine.get();
}

void SetSpellingEngine(std::unique_ptr<SpellEngine> engine)
{
    SpellState &st = spellState();
    st.engine = std::move(engine);
    // Clearing `opened` and the list makes the next SpellingEngine call read the personal file
    // again into the new engine.
    st.opened = false;
    st.personal.clear();
}

bool SpellCheckDocument(EditorControl *editor, bool colourTags)
{
    if (!editor)
        return false;
    SpellEngine *engine = SpellingEngine();
    if (!engine) {
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK,
                    QStringLiteral("No spelling dictionary was found. Install a Hunspell dictionary, such as the "
                                   "package hunspell-en-us."));
        return false;
    }
    Document *doc = DocumentOfEditor(editor);
    // The changed flag, the selection and the scroll position are recorded so they can be put back
    // after the text is replaced.
    const bool wasChanged = doc && doc->Changed();
    const int anchor = editor->SelStartOffset();
    const int caret = editor->SelEndOffset();
    const int top = editor->TopY();

    QString after;
    bool cancelled = false;
    bool replaced = false;
    {
        RedrawPause pause(editor);
        const SelectedLines lines = WriteSelectedLines(editor);
        // With nothing to check, the selection and scroll position are put back and false is
        // returned without a message.
        if (lines.count <= 0 || lines.text.isEmpty()) {
            editor->setSelStartOffset(anchor);
            editor->setSelEndOffset(caret);
            editor->setTopY(top);
            return false;
        }
        DialogUi ui(doc ? doc->Caption() : QString());
        SpellSession session(*engine, ui);
        // One session spans all chunks, so Change All and Cancel carry over; since the chunks join
        // back exactly, `after` equals lines.text when nothing was corrected.
        for (const QString &chunk : SpellChunks(lines.text))
            after += session.check(chunk);
        cancelled = session.cancelled();
        // Called after every run, cancelled or not.
        engine->reset();

        // Added words are merged without duplicates, and the list is saved once per run.
        if (!session.added().isEmpty()) {
            QStringList &personal = spellState().personal;
            for (const QString &word : session.added()) {
                if (!personal.contains(word))
                    personal << word;
            }
            savePersonalList(personal);
        }

        // Only a text that changed is put back: a check that changed nothing
        // leaves the document as it was, flag included.
        if (after != lines.text) {
            editor->setSelText(after);
            replaced = true;
            if (colourTags)
                ColorAllTags(editor);
        }
        // Offsets are clamped because corrections can shorten the text: a caret at 100 in a text
        // cut to 95 characters goes to 95.
        const int length = editor->length();
        editor->setSelStartOffset(std::min(anchor, length));
        editor->setSelEndOffset(std::min(caret, length));
        editor->setTopY(top);
    }
    // The flag is true when text was put back; otherwise it returns to its value before the check.
    if (doc)
        doc->setChanged(replaced || wasChanged);
    // Returns true even after Cancel, since the corrections made before it are kept.
    ShowMessage(MsgIcon::Exclamation, MsgButtons::OK,
                cancelled ? QStringLiteral("Spell check cancelled. The corrections made so far are kept.")
                          : QStringLiteral("Spell check complete."));
    return true;
}

void RegisterSpelling()
{
    // Checks the active document's editor, recolouring its tags when the document shows coloured
    // tags.
    RegisterCommand(Cmd::Doc::mnuEditSpellChecker, [] {
        Document *doc = ActiveDocument();
        if (doc && doc->Editor())
            SpellCheckDocument(doc->Editor(), doc->ColoredTags());
    });
}
