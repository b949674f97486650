/*
 * Tests the spell-check feature from its parts up: splitting text into chunks, finding words
 * outside markup, choosing dictionary language names, the dictionary engine, a session that asks a
 * scripted user about each unknown word, the dialog's widgets, and whole-document checks through
 * the editor. smallEngine writes a tiny dictionary into a temporary directory, so most results do
 * not depend on what is installed; only realDictionary uses a system dictionary, and it skips when
 * that is absent. The document tests install an engine with SetSpellingEngine first. They then
 * queue on the fixture's prompter, in order, every dialog and message the check must show, and
 * check at the end that nothing else appeared.
 */
#include "EditorProgram.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "Document.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "SpellEngine.h"
#include "frmSpellCheck.h"
#include "modSpelling.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Succeeds only if the file opened and every byte was written, so a short write makes smallEngine
// return null. Truncate matters because engine() rewrites the same two files in one directory for
// a second encoding.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A dictionary of a few words, in the given encoding.
std::unique_ptr<SpellEngine> smallEngine(const QTemporaryDir &dir, const QByteArray &encoding = "UTF-8")
{
    const QString aff = dir.filePath(u"xx_TEST.aff"_qs);
    const QString dic = dir.filePath(u"xx_TEST.dic"_qs);
    // In the .dic format the first line is the word count, 8 here, and the eight words follow;
    // "café" gives one non-ASCII word for the encoding checks.
    QString words = u"8\nthe\ncat\nsat\non\nmat\nhello\nworld\ncaf\u00e9\n"_qs;
    // For ISO8859-1 the words are written as Latin-1, so é takes one byte, matching the SET line
    // of the .aff file.
    const QByteArray bytes = encoding == "UTF-8" ? words.toUtf8() : words.toLatin1();
    // SET declares the dictionary's encoding. TRY lists the letters tried when building
    // suggestions, and é is among them so "cafe" can lead to "café".
    if (!writeFile(aff, "SET " + encoding + "\nTRY esianrtolcdugmfphbyvkwé\n") || !writeFile(dic, bytes))
        return nullptr;
    return std::make_unique<SpellEngine>(aff, dic);
}

// Answers from a list, recording what it was asked.
class ScriptedUi final : public SpellUi {
public:
    // Consumed front to back, one per question.
    QList<SpellAnswer> answers;
    // Every question in the order it came, so tests can compare the words and the lines shown.
    QList<SpellQuestion> asked;
    SpellAnswer ask(const SpellQuestion &question) override
    {
        asked << question;
        // Once the script runs out the answer is Cancel, so an unexpected extra question ends the
        // session rather than getting an invented answer.
        return answers.isEmpty() ? SpellAnswer{SpellAction::Cancel, {}} : answers.takeFirst();
    }
};

// Clicks a button of the spelling dialog, after typing `changeTo` when given.
std::function<int(QDialog &)> click(const char *button, const QString &changeTo = QString(),
                                    QStringList *words = nullptr)
{
    // Captures by value, so the button name, the replacement and the list pointer outlive this
    // call; the list itself must outlive the dialog.
    return [=](QDialog &d) {
        // Anything other than the spelling dialog gives -1 as its result.
        auto *dialog = qobject_cast<frmSpellCheck *>(&d);
        if (!dialog)
            return -1;
        // Records the word as the dialog shows it, before any typing.
        if (words)
            *words << dialog->lblWord->text();
        // A null string leaves the field as the dialog filled it, with the first suggestion;
        // realDictionary relies on this to accept "receive" unchanged.
        if (!changeTo.isNull())
            dialog->txtChangeTo->setText(changeTo);
        dialog->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        // The dialog's result after the click is what the prompter gets back as the outcome of
        // showing it.
        return dialog->result();
    };
}

} // namespace

class TstSpelling : public QObject {
    Q_OBJECT

private slots:
    void chunks_data();
    void chunks();
    void words_data();
    void words();
    void languages_data();
    void languages();
    void engine();
    void session_data();
    void session();
    void sessionAcrossChunks();
    void dialog();
    void documentCorrected();
    void documentUnchanged();
    void documentCancelled();
    void addRemembered();
    void realDictionary();
};

void TstSpelling::chunks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("sizes");

    // 58 x's plus CR LF make 60 characters a line. The loop stops at 667 lines, 40020 characters.
    // Since 273 lines are only 16380, each chunk takes 274 lines, 16440 characters, which leaves
    // 40020 - 32880 = 7140 for the third chunk.
    QString lines;
    while (lines.size() < 40000)
        lines += QString(58, u'x') + u"\r\n"_qs;
    // 60 characters a line: the chunk ends at the first line reaching 16384.
    QTest::newRow("40000 in lines of 60") << lines << QList<int>{16440, 16440, int(lines.size()) - 2 * 16440};
    // A line is never split: the 20002 characters up to and including CR LF form one oversized
    // chunk, and "b" is left alone.
    QTest::newRow("one long line") << QString(20000, u'a') + u"\r\nb"_qs << QList<int>{20002, 1};
    // 16382 characters plus CR LF reach 16384 exactly, so the chunk ends there and "b\n" (2
    // characters) follows.
    QTest::newRow("exactly the size") << QString(16382, u'a') + u"\r\nb\n"_qs << QList<int>{16384, 2};
    // Five characters stay well below the size and make one chunk, whatever their line ends.
    QTest::newRow("lone CR and LF end lines") << u"a\rb\nc"_qs << QList<int>{5};
    // Empty text gives no chunk at all, not one empty chunk.
    QTest::newRow("empty") << QString() << QList<int>{};
}

void TstSpelling::chunks()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, sizes);
    const QStringList chunks = SpellChunks(text);
    QList<int> got;
    for (const QString &c : chunks)
        got << int(c.size());
    QCOMPARE(got, sizes);
    // Joined back, the chunks must equal the text, so nothing is lost or doubled at a boundary.
    QCOMPARE(chunks.join(QString()), text);
}

void TstSpelling::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");

    // Tag names and attribute values, such as "intro", are never words.
    QTest::newRow("tags skipped") << u"<P CLASS=\"intro\">Helo <b>wrld</b></P>"_qs << QStringList{u"Helo"_qs, u"wrld"_qs};
    QTest::newRow("comments skipped") << u"a <!-- no <b> words --> b"_qs << QStringList{u"a"_qs, u"b"_qs};
    // An entity is skipped whole, so "caf&eacute;" yields only "caf", and "&#233;" likewise leaves
    // "t".
    QTest::newRow("entities skipped") << u"caf&eacute; &amp; t&#233;"_qs << QStringList{u"caf"_qs, u"t"_qs};
    // With no ';' before the blank, "&T" is no entity: '&' only separates "AT" from "T".
    QTest::newRow("a lone & is not an entity") << u"AT&T rocks"_qs << QStringList{u"AT"_qs, u"T"_qs, u"rocks"_qs};
    // An apostrophe between letters, straight or U+2019, stays in the word; quotes around a word
    // do not.
    QTest::newRow("apostrophes inside words") << u"don't 'quoted' it\u2019s"_qs
                                              << QStringList{u"don't"_qs, u"quoted"_qs, u"it\u2019s"_qs};
    // Any digit drops the whole token, so h2o, 3rd and 1997 give no word.
    QTest::newRow("digits leave a word out") << u"h2o 3rd 1997 ok"_qs << QStringList{u"ok"_qs};
    QTest::newRow("accents and other scripts") << u"na\u00efve \u0416\u0443\u043a"_qs
                                               << QStringList{u"na\u00efve"_qs, u"\u0416\u0443\u043a"_qs};
    // SCRIPT and STYLE contents are skipped in any case; <scripts> is another tag, so "d" still
    // counts.
    QTest::newRow("scripts and styles skipped")
        << u"a<SCRIPT type=x>var teh;</SCRIPT>b<style>p{colr:red}</STYLE>c<scripts>d</scripts>"_qs
        << QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    // A '<' with no closing '>' hides everything after it, so "c" is not a word.
    QTest::newRow("an open tag hides the rest") << u"a <b c"_qs << QStringList{u"a"_qs};
}

void TstSpelling::words()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QStringList got;
    for (const SpellWord &w : SpellWords(text))
        got << text.mid(w.start, w.length);
    QCOMPARE(got, words);
}

void TstSpelling::languages_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("candidates");

    // The encoding suffix is dropped, then the language alone is tried, and en_US is added last as
    // the fallback.
    QTest::newRow("from LANG") << QString() << u"de_DE.UTF-8"_qs << QStringList{u"de_DE"_qs, u"de"_qs, u"en_US"_qs};
    // LC_ALL overrides LANG, and the "@x" modifier is dropped with the rest.
    QTest::newRow("LC_ALL wins") << u"fr_CA@x"_qs << u"de_DE"_qs << QStringList{u"fr_CA"_qs, u"fr"_qs, u"en_US"_qs};
    // The C locale gives no language of its own, only the fallback.
    QTest::newRow("C locale") << QString() << u"C.UTF-8"_qs << QStringList{u"en_US"_qs};
    QTest::newRow("nothing set") << QString() << QString() << QStringList{u"en_US"_qs};
    // en_US is not listed a second time as the fallback.
    QTest::newRow("en_US itself") << QString() << u"en_US.UTF-8"_qs << QStringList{u"en_US"_qs, u"en"_qs};
}

void TstSpelling::languages()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lang);
    QFETCH(QStringList, candidates);
    QCOMPARE(SpellEngine::languageCandidates(lcAll, QString(), lang), candidates);
}

void TstSpelling::engine()
{
    QTemporaryDir dir;
    // Both passes rewrite the same two files, so each engine reads the dictionary in its own
    // encoding.
    for (const QByteArray &encoding : {QByteArray("UTF-8"), QByteArray("ISO8859-1")}) {
        auto engine = smallEngine(dir, encoding);
        QVERIFY(engine && engine->isValid());
        QVERIFY(engine->spell(u"cat"_qs));
        QVERIFY(engine->spell(u"caf\u00e9"_qs));
        QVERIFY(!engine->spell(u"caf"_qs));
        // A word the dictionary's encoding can't hold is simply unknown.
        QVERIFY(!engine->spell(u"\u0416"_qs));
        // Suggestions come from one wrong letter in "cst" and from the missing accent in "cafe".
        QVERIFY(engine->suggest(u"cst"_qs).contains(u"cat"_qs));
        QVERIFY(engine->suggest(u"cafe"_qs).contains(u"caf\u00e9"_qs));
        // ignoreAll lasts only until reset(), while add() survives it.
        engine->ignoreAll(u"zork"_qs);
        QVERIFY(engine->spell(u"zork"_qs));
        engine->reset();
        QVERIFY(!engine->spell(u"zork"_qs));
        engine->add(u"zork"_qs);
        QVERIFY(engine->spell(u"zork"_qs));
        engine->reset();
        QVERIFY(engine->spell(u"zork"_qs));
    }
    // Missing files give an invalid engine, and so do directories given in place of files.
    QVERIFY(!SpellEngine(dir.filePath(u"none.aff"_qs), dir.filePath(u"none.dic"_qs)).isValid());
    QVERIFY(!SpellEngine(dir.path(), dir.path()).isValid());
}

void TstSpelling::session_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<SpellAnswer>>("answers");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("asked");
    // The line each question shows, with the changes made before it (none listed: not checked).
    QTest::addColumn<QStringList>("contexts");

    using A = SpellAction;
    // Only the word itself is replaced; the tags and the final CR LF stay as they were.
    QTest::newRow("change in place")
        << u"<B>teh</B> cat\r\n"_qs << QList<SpellAnswer>{{A::Change, u"the"_qs}} << u"<B>the</B> cat\r\n"_qs
        << QStringList{u"teh"_qs} << QStringList{};
    // No answers are scripted, so any question would be cancelled and fail the asked list.
    QTest::newRow("words in tags never asked")
        << u"<IMG SRC=\"teh.gif\" ALT=\"xyzzy\"> cat"_qs << QList<SpellAnswer>{} << u"<IMG SRC=\"teh.gif\" ALT=\"xyzzy\"> cat"_qs
        << QStringList{} << QStringList{};
    QTest::newRow("change all")
        << u"teh cat, teh mat, teh"_qs << QList<SpellAnswer>{{A::ChangeAll, u"the"_qs}} << u"the cat, the mat, the"_qs
        << QStringList{u"teh"_qs} << QStringList{};
    // Ignore passes over one occurrence, so the second zork is asked again; IgnoreAll on the first
    // blah keeps the second from being asked.
    QTest::newRow("ignore asks again, ignore all does not")
        << u"zork zork blah blah"_qs
        << QList<SpellAnswer>{{A::Ignore, {}}, {A::Ignore, {}}, {A::IgnoreAll, {}}} << u"zork zork blah blah"_qs
        << QStringList{u"zork"_qs, u"zork"_qs, u"blah"_qs} << QStringList{};
    // After Add the second zork is known, so one answer is enough.
    QTest::newRow("add")
        << u"zork zork"_qs << QList<SpellAnswer>{{A::Add, {}}} << u"zork zork"_qs << QStringList{u"zork"_qs} << QStringList{};
    // "the other" is longer than "teh", so later words sit at shifted offsets; the contexts show
    // the line updated after each change. The single letters a, b and c are asked too, and
    // session() scripts Ignore for them.
    QTest::newRow("longer and shorter replacements")
        << u"a teh b hellooo c"_qs << QList<SpellAnswer>{{A::Change, u"the other"_qs}, {A::Change, u"hello"_qs}}
        << u"a the other b hello c"_qs << QStringList{u"a"_qs, u"teh"_qs, u"b"_qs, u"hellooo"_qs, u"c"_qs}
        << QStringList{u"a teh b hellooo c"_qs, u"a teh b hellooo c"_qs, u"a the other b hellooo c"_qs,
                       u"a the other b hellooo c"_qs, u"a the other b hello c"_qs};
    // Contexts are one line without its end: the second question shows line two unchanged, the
    // third shows it after "then", and the last shows line three alone.
    QTest::newRow("changes on this line and an earlier one")
        << u"teh\r\nteh zork\r\nteh"_qs
        << QList<SpellAnswer>{{A::Change, u"the"_qs}, {A::Change, u"then"_qs}, {A::Ignore, {}}, {A::Change, u"ten"_qs}}
        << u"the\r\nthen zork\r\nten"_qs << QStringList{u"teh"_qs, u"teh"_qs, u"zork"_qs, u"teh"_qs}
        << QStringList{u"teh"_qs, u"teh zork"_qs, u"then zork"_qs, u"teh"_qs};
    // Cancel stops the check but keeps the change already made, and cancelled() reports it.
    QTest::newRow("cancel keeps what was changed")
        << u"teh cat teh hellooo"_qs << QList<SpellAnswer>{{A::Change, u"the"_qs}, {A::Cancel, {}}}
        << u"the cat teh hellooo"_qs << QStringList{u"teh"_qs, u"teh"_qs}
        << QStringList{u"teh cat teh hellooo"_qs, u"the cat teh hellooo"_qs};
}

void TstSpelling::session()
{
    QFETCH(QString, text);
    QFETCH(QList<SpellAnswer>, answers);
    QFETCH(QString, result);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, contexts);

    QTemporaryDir dir;
    auto engine = smallEngine(dir);
    QVERIFY(engine);
    engine->add(u"mat"_qs);
    ScriptedUi ui;
    // Single letters are not in the small dictionary: ignore them.
    for (const SpellAnswer &a : answers)
        ui.answers << a;
    // Only this row asks about the single letters, so its two answers are spread over the five
    // questions, with Ignore for a, b and c.
    if (QTest::currentDataTag() == QByteArray("longer and shorter replacements"))
        ui.answers = {{SpellAction::Ignore, {}}, answers[0], {SpellAction::Ignore, {}}, answers[1], {SpellAction::Ignore, {}}};
    SpellSession session(*engine, ui);
    QCOMPARE(session.check(text), result);
    QStringList got;
    for (const SpellQuestion &q : ui.asked) {
        got << q.word;
        // wordStart must point at the word inside its context for every question.
        QCOMPARE(q.context.mid(q.wordStart, q.word.size()), q.word);
    }
    QCOMPARE(got, asked);
    // Rows with no contexts listed skip this loop.
    for (qsizetype k = 0; k < contexts.size(); ++k)
        QCOMPARE(ui.asked.at(k).context, contexts.at(k));
    // Only the cancel row ends cancelled; the others end by running out of words.
    QCOMPARE(session.cancelled(), QTest::currentDataTag() == QByteArray("cancel keeps what was changed"));
}

void TstSpelling::sessionAcrossChunks()
{
    QTemporaryDir dir;
    auto engine = smallEngine(dir);
    ScriptedUi ui;
    // ChangeAll given in the first call still applies in the second, so that call's first "teh"
    // changes without a question.
    ui.answers = {{SpellAction::ChangeAll, u"the"_qs}, {SpellAction::Cancel, {}}};
    SpellSession session(*engine, ui);
    QCOMPARE(session.check(u"teh cat\r\n"_qs), u"the cat\r\n"_qs);
    // Cancelled at "zork": the rest passes unchecked.
    QCOMPARE(session.check(u"teh zork teh\r\n"_qs), u"the zork teh\r\n"_qs);
    // After the cancel, later calls return their text untouched and ask nothing.
    QCOMPARE(session.check(u"teh blah\r\n"_qs), u"teh blah\r\n"_qs);
    QCOMPARE(ui.asked.size(), 2);
    QCOMPARE(ui.asked[1].word, u"zork"_qs);
    // The line as it reads now: the word changed before it shows its new spelling.
    QCOMPARE(ui.asked[1].context, u"the zork teh"_qs);
    // The offset is counted in the updated line: "the " takes four characters.
    QCOMPARE(ui.asked[1].wordStart, 4);
}

void TstSpelling::dialog()
{
    frmSpellCheck d;
    // The values are the word, the line, the word's offset in it (3, after "<B>") and the
    // suggestions.
    d.setQuestion({u"teh"_qs, u"<B>teh</B> cat"_qs, 3, {u"the"_qs, u"ten"_qs}});
    QCOMPARE(d.lblWord->text(), u"teh"_qs);
    // Plain text keeps a word that contains markup characters from being shown as rich text.
    QCOMPARE(d.lblWord->textFormat(), Qt::PlainText);
    QCOMPARE(d.lstSuggestions->count(), 2);
    // The first suggestion is filled in; choosing another row replaces it.
    QCOMPARE(d.txtChangeTo->text(), u"the"_qs);
    d.lstSuggestions->setCurrentRow(1);
    QCOMPARE(d.txtChangeTo->text(), u"ten"_qs);
    d.txtChangeTo->clear();
    // An empty replacement disables both change buttons.
    QVERIFY(!d.cmdChange->isEnabled());
    QVERIFY(!d.cmdChangeAll->isEnabled());
    d.txtChangeTo->setText(u"tea"_qs);
    d.cmdChangeAll->click();
    QCOMPARE(d.answer().action, SpellAction::ChangeAll);
    QCOMPARE(d.answer().replacement, u"tea"_qs);

    frmSpellCheck none;
    none.setQuestion({u"zork"_qs, u"zork"_qs, 0, {}});
    // With no suggestions the field holds the word itself, and Ignore is the default button.
    QCOMPARE(none.txtChangeTo->text(), u"zork"_qs);
    QVERIFY(none.cmdIgnore->isDefault());
    // Closed without a choice: Cancel.
    none.reject();
    QCOMPARE(none.answer().action, SpellAction::Cancel);
}

void TstSpelling::documentCorrected()
{
    EditorProgram p;
    QTemporaryDir dir;
    // The engine is handed over as a unique_ptr; the dictionary files stay in dir until the test
    // ends.
    SetSpellingEngine(smallEngine(dir));
    // Three chunks; the words to correct lie in the first and the last.
    QString text = u"<HTML>\r\n<P>teh cat sat</P>\r\n"_qs;
    for (int i = 0; i < 1600; ++i)
        text += u"the cat sat on the mat\r\n"_qs;
    text += u"hello wrld\r\n"_qs;
    // The text has 28 + 1600 × 24 + 12 = 38440 characters. The two numbers are the selection, and
    // the test reads them back as 12 and 20, both inside the second line.
    Document *w = p.open(text, 12, 20);
    EditorControl *ed = w->Editor();

    // A selection within one line asks for whole lines first; declined, nothing happens.
    p.f.prompter.expectMessage(u"Less than one line"_qs, Answer::Cancel);
    QVERIFY(!SpellCheckDocument(ed, true));
    QCOMPARE(ed->TextAll(), text);
    QCOMPARE(ed->SelStartOffset(), 12);
    QCOMPARE(ed->SelEndOffset(), 20);

    // The caret and the scroll position are set so the test can check that both are put back after
    // the edits.
    ed->setCaretOffset(ed->length() - 5);
    ed->setTopY(700);
    const int top = ed->TopY();
    const int caret = ed->CaretOffset();
    QStringList words;
    // The dialogs must come in this order; each click records the word shown and types its
    // correction.
    p.f.prompter.expectDialog(u"frmSpellCheck"_qs, click("cmdChange", u"the"_qs, &words))
        .expectDialog(u"frmSpellCheck"_qs, click("cmdChange", u"world"_qs, &words))
        .expectMessage(u"Spell check complete."_qs);
    QVERIFY(SpellCheckDocument(ed, true));
    QCOMPARE(words, (QStringList{u"teh"_qs, u"wrld"_qs}));
    QString expected = text;
    expected.replace(u"teh cat"_qs, u"the cat"_qs).replace(u"wrld"_qs, u"world"_qs);
    QCOMPARE(ed->TextAll(), expected);
    QVERIFY(DocumentOfEditor(ed)->Changed());
    // After the check the caret is back where it was, with an empty selection at it, and the view
    // is scrolled as before.
    QCOMPARE(ed->CaretOffset(), caret);
    QCOMPARE(ed->SelStartOffset(), caret);
    QCOMPARE(ed->TopY(), top);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstSpelling::documentUnchanged()
{
    EditorProgram p;
    QTemporaryDir dir;
    SetSpellingEngine(smallEngine(dir));
    // Lone LF and CR ends and no final line end: put back, they would all change.
    const QString text = u"the cat\nsat zork\ron the mat"_qs;
    Document *w = p.open(text);
    EditorControl *ed = w->Editor();
    // zork is ignored and every other word is known, so no edit is made.
    p.f.prompter.expectDialog(u"frmSpellCheck"_qs, click("cmdIgnore"))
        .expectMessage(u"Spell check complete."_qs);
    QVERIFY(SpellCheckDocument(ed, false));
    QCOMPARE(ed->TextAll(), text);
    // Neither the document nor the editor may be marked as changed when the text came back the
    // same.
    QVERIFY(!DocumentOfEditor(ed)->Changed());
    QVERIFY(!ed->IsDirty());
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstSpelling::documentCancelled()
{
    EditorProgram p;
    QTemporaryDir dir;
    SetSpellingEngine(smallEngine(dir));
    QString text;
    // 600 lines of 24 characters; only the first "teh" is corrected before the second question is
    // cancelled.
    for (int i = 0; i < 600; ++i)
        text += u"teh cat sat on the mat\r\n"_qs;
    Document *w = p.open(text);
    EditorControl *ed = w->Editor();
    p.f.prompter.expectDialog(u"frmSpellCheck"_qs, click("cmdChange", u"the"_qs))
        .expectDialog(u"frmSpellCheck"_qs, click("cmdCancel"))
        .expectMessage(u"Spell check cancelled."_qs);
    // Runs the check as the menu command does, through the command table by its id.
    QVERIFY(Commands().run(QString::fromLatin1(Cmd::Doc::mnuEditSpellChecker)));
    QString expected = text;
    // Only the first three characters differ from the original text.
    expected.replace(0, 3, u"the"_qs);
    QCOMPARE(ed->TextAll(), expected);
    QVERIFY(DocumentOfEditor(ed)->Changed());
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstSpelling::addRemembered()
{
    EditorProgram p;
    QTemporaryDir dir;
    SetSpellingEngine(smallEngine(dir));
    Document *w = p.open(u"zork cat\r\nzork\r\n"_qs);
    // Add on the first zork means the second is not asked: only one dialog is queued.
    p.f.prompter.expectDialog(u"frmSpellCheck"_qs, click("cmdAdd")).expectMessage(u"Spell check complete."_qs);
    QVERIFY(SpellCheckDocument(w->Editor(), false));
    QVERIFY(!DocumentOfEditor(w->Editor())->Changed());
    const QString listPath = PersonalWordListPath();
    // The personal word list lies under the fixture's IniDir.
    QVERIFY(listPath.startsWith(p.f.ctx.IniDir));
    QFile list(listPath);
    QVERIFY(list.open(QIODevice::ReadOnly));
    // The added word is stored with an LF line end.
    QCOMPARE(list.readAll(), QByteArray("zork\n"));

    // A fresh engine, as in the next run, reads the list: the word is known.
    SetSpellingEngine(smallEngine(dir));
    // Only the completion message is expected: zork is known to the fresh engine.
    p.f.prompter.expectMessage(u"Spell check complete."_qs);
    QVERIFY(SpellCheckDocument(w->Editor(), false));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstSpelling::realDictionary()
{
    const QString stem = u"/usr/share/hunspell/en_US"_qs;
    // Without the system dictionary the rest cannot run, so the test is skipped.
    if (!QFile::exists(stem + u".dic"_qs))
        QSKIP("the en_US dictionary is not installed");
    SpellEngine engine(stem + u".aff"_qs, stem + u".dic"_qs);
    QVERIFY(engine.isValid());
    QVERIFY(engine.spell(u"receive"_qs));
    // A word with an apostrophe must be known as a whole.
    QVERIFY(engine.spell(u"doesn't"_qs));
    QVERIFY(!engine.spell(u"recieve"_qs));
    QVERIFY(engine.suggest(u"recieve"_qs).contains(u"receive"_qs));

    EditorProgram p;
    SetSpellingEngine(std::make_unique<SpellEngine>(stem + u".aff"_qs, stem + u".dic"_qs));
    // "recieve" inside the CLASS attribute is never asked about; only the one in the text is.
    Document *w = p.open(u"<P CLASS=\"recieve\">I recieve the <B>lettr</B> today.</P>\r\n"_qs);
    QStringList words;
    // The first click types nothing and accepts the filled-in suggestion, which must be "receive";
    // the second types "letter".
    p.f.prompter.expectDialog(u"frmSpellCheck"_qs, click("cmdChange", QString(), &words))
        .expectDialog(u"frmSpellCheck"_qs, click("cmdChange", u"letter"_qs, &words))
        .expectMessage(u"Spell check complete."_qs);
    QVERIFY(SpellCheckDocument(w->Editor(), false));
    QCOMPARE(words, (QStringList{u"recieve"_qs, u"lettr"_qs}));
    QCOMPARE(w->Editor()->TextAll(), u"<P CLASS=\"recieve\">I receive the <B>letter</B> today.</P>\r\n"_qs);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

QTEST_MAIN(TstSpelling)
#include "tst_spelling.moc"
