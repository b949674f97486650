// The filter pipeline over an editor control: which lines it takes, what it
// puts back, its messages, stopping it, and the Filters menu.

#include "EditorProgram.h"
#include "EditorControl.h"
#include "TextBuffer.h"
#include "modFilters.h"
#include "Document.h"
#include "CommandTable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QtTest>

namespace {

// Message texts the prompter is told to expect and that the tests compare with what was shown.
const QString Complete = QStringLiteral("Filter operation complete.");
const QString NoText = QStringLiteral("No text filtered.");
const QString FilterError = QStringLiteral("Filter Error.");
const QString PartLine = QStringLiteral("Less than one line has been selected.");

// Collects the text of each message the prompter was asked, in the order they were shown.
QStringList messageTexts(const ScriptedPrompter &p)
{
    QStringList out;
    for (const auto &a : p.asked())
        out << a.text;
    return out;
}

} // namespace

// Most tests run RunFilter on a bare TextBuffer under an AppFixture; those that need a document
// window or the command table build an EditorProgram.
class TestFilterPipeline : public QObject {
    Q_OBJECT

private slots:
    void selectedLines_data();
    void selectedLines();
    void unknownFilterChangesNothing();
    void emptyLineIsNotFiltered();
    void oneUndoStep();
    void unchangedTextIsLeftAlone();
    void recolouring();
    void stoppedFilterKeepsTextAndSelection();
    void escInTheDocumentWindowStops();
    void menuChecks_data();
    void menuChecks();
    void reformatUnixTextConvertsTheSameLines();
    void menuItemsAreEnabled();
    void hiddenItemsFilterTheWholeText_data();
    void hiddenItemsFilterTheWholeText();
};

void TestFilterPipeline::selectedLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Answer>("answer"); // to the part-line question; Abort: not asked
    QTest::addColumn<QString>("expected");
    // result is RunFilter's return: in these rows it is the number of lines the filter took, and 0
    // when the part-line question is cancelled.
    QTest::addColumn<int>("result");

    const QString three = QStringLiteral("<b>one</b>\r\n<i>two</i>\r\n<u>three</u>\r\n<s>four</s>");
    // With nothing selected (anchor = caret = 2), all three lines are converted.
    QTest::newRow("nothing selected: every line") << "x\ny\nz" << 2 << 2 << "UNIXToDOS" << Answer::Abort
                                                  << "x\r\ny\r\nz" << 3;
    QTest::newRow("part of a line, OK") << three << 13 << 16 << "stripHTML" << Answer::OK
                                        << "<b>one</b>\r\ntwo\r\n<u>three</u>\r\n<s>four</s>" << 1;
    QTest::newRow("part of a line, Cancel") << three << 13 << 16 << "stripHTML" << Answer::Cancel << three << 0;
    QTest::newRow("part of a line, backwards") << three << 16 << 13 << "stripHTML" << Answer::OK
                                               << "<b>one</b>\r\ntwo\r\n<u>three</u>\r\n<s>four</s>" << 1;
    // 12 to 22 is exactly "<i>two</i>" without its CRLF, which counts as the whole line.
    QTest::newRow("whole line without its end asks nothing") << three << 12 << 22 << "stripHTML" << Answer::Abort
                                                             << "<b>one</b>\r\ntwo\r\n<u>three</u>\r\n<s>four</s>" << 1;
    // From inside line 2 to the start of line 4: lines 2 to 4, whole, nothing doubled.
    QTest::newRow("lines 2 to 4 from mid-line") << three << 16 << 38 << "stripHTML" << Answer::Abort
                                                << "<b>one</b>\r\ntwo\r\nthree\r\nfour\r\n" << 3;
    QTest::newRow("lines 2 to 4 backwards") << three << 38 << 16 << "stripHTML" << Answer::Abort
                                            << "<b>one</b>\r\ntwo\r\nthree\r\nfour\r\n" << 3;
    QTest::newRow("lines 1 and 2, ending mid-line") << three << 3 << 17 << "stripHTML" << Answer::Abort
                                                    << "one\r\ntwo\r\n<u>three</u>\r\n<s>four</s>" << 2;
    // "<br>" covers 3 to 7; stripping it leaves an empty line, which stays.
    QTest::newRow("markup-only line becomes empty") << "a\r\n<br>\r\nb" << 3 << 7 << "stripHTML"
                                                    << Answer::Abort << "a\r\n\r\nb" << 1;
    // "a\r\nb\r\n" reports 3 lines, counting the empty one after the last CRLF.
    QTest::newRow("DOS to UNIX twice gains nothing") << "a\r\nb\r\n" << 0 << 0 << "DOSToUNIX" << Answer::Abort
                                                     << "a\nb\n" << 3;
    // 3 to 9 covers the three empty lines and "b", four lines; the three empty lines become one.
    QTest::newRow("strip extra newlines in the middle") << "a\r\n\r\n\r\n\r\nb\r\nc" << 3 << 9
                                                        << "RemoveExtraNewlines" << Answer::Abort
                                                        << "a\r\n\r\nb\r\nc" << 4;
}

void TestFilterPipeline::selectedLines()
{
    AppFixture f;
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, name);
    QFETCH(Answer, answer);
    QFETCH(QString, expected);
    QFETCH(int, result);
    TextBuffer b;
    b.setTextAll(text);
    b.setSelStartOffset(anchor);
    b.setSelEndOffset(caret);
    if (answer != Answer::Abort)
        f.prompter.expectMessage(PartLine, answer);
    f.prompter.expectMessage(result > 0 ? Complete : NoText);
    // The third argument false asks for no recolouring.
    QCOMPARE(RunFilter(name, &b, false), result);
    QCOMPARE(b.TextAll(), expected);
    QVERIFY(f.prompter.unexpected().isEmpty());
    QCOMPARE(f.prompter.pending(), 0);
    // The part-line question carries the Information icon.
    if (answer != Answer::Abort)
        QCOMPARE(f.prompter.asked().first().icon, MsgIcon::Information);
    // When nothing was filtered, the selection is left as set, direction included, so 16→13 stays
    // 16→13.
    if (result == 0) {
        QCOMPARE(b.SelStartOffset(), anchor);
        QCOMPARE(b.SelEndOffset(), caret);
    }
    // Run again with no selection over "a\nb\n": there is no CR to remove, and no line is gained.
    if (name == QLatin1String("DOSToUNIX")) {
        // Run again on its own result: still no line gained.
        b.setCaretOffset(0);
        f.prompter.expectMessage(Complete);
        RunFilter(name, &b, false);
        QCOMPARE(b.TextAll(), expected);
    }
}

void TestFilterPipeline::unknownFilterChangesNothing()
{
    AppFixture f;
    TextBuffer b;
    b.setTextAll(QStringLiteral("keep\r\nthis"));
    f.prompter.expectMessage(FilterError);
    // An unknown name gives -1 and one Filter Error message with the Exclamation icon, and leaves
    // text and selection untouched at 0.
    QCOMPARE(RunFilter(QStringLiteral("NoSuchFilter"), &b, false), -1);
    QCOMPARE(b.TextAll(), QStringLiteral("keep\r\nthis"));
    QCOMPARE(b.SelStartOffset(), 0);
    QCOMPARE(b.SelEndOffset(), 0);
    QCOMPARE(messageTexts(f.prompter), QStringList{FilterError});
    QCOMPARE(f.prompter.asked().first().icon, MsgIcon::Exclamation);
}

void TestFilterPipeline::emptyLineIsNotFiltered()
{
    AppFixture f;
    TextBuffer b;
    b.setTextAll(QString());
    // Two messages in this order; the first one's full text, as messageTexts shows, adds "Nothing
    // to convert.".
    f.prompter.expectMessage(QStringLiteral("File is empty.")).expectMessage(FilterError);
    QCOMPARE(RunFilter(QStringLiteral("stripHTML"), &b, false), -1);
    QCOMPARE(messageTexts(f.prompter),
             (QStringList{QStringLiteral("File is empty. Nothing to convert."), FilterError}));
    // The refused run leaves the buffer clean.
    QVERIFY(!b.IsDirty());
}

void TestFilterPipeline::oneUndoStep()
{
    AppFixture f;
    TextBuffer b;
    const QString text = QStringLiteral("<p>a</p>\r\n<p>b</p>\r\n");
    b.setTextAll(text);
    // Marked clean before the filter, so undo can be checked for bringing back the clean state.
    b.setIsDirty(false);
    f.prompter.expectMessage(Complete);
    RunFilter(QStringLiteral("stripHTML"), &b, false);
    QCOMPARE(b.TextAll(), QStringLiteral("a\r\nb\r\n"));
    QVERIFY(b.IsDirty());
    // A single Undo restores both the text and the clean state, so the whole filter is one undo
    // step.
    b.action(EditorControl::Undo);
    QCOMPARE(b.TextAll(), text);
    QVERIFY(!b.IsDirty());
}

void TestFilterPipeline::unchangedTextIsLeftAlone()
{
    AppFixture f;
    TextBuffer b;
    b.setTextAll(QStringLiteral("a\r\nb"));
    b.setIsDirty(false);
    f.prompter.expectMessage(Complete);
    // Every line already ends in CRLF: the filter reports 2 lines and the complete message, but
    // the buffer stays clean because nothing changed.
    QCOMPARE(RunFilter(QStringLiteral("UNIXToDOS"), &b, false), 2);
    QVERIFY(!b.IsDirty());
}

void TestFilterPipeline::recolouring()
{
    AppFixture f;
    for (const bool colour : {false, true}) {
        TextBuffer b;
        b.setTextAll(QStringLiteral("a\nb <B>c</B>"));
        f.prompter.expectMessage(Complete);
        RunFilter(QStringLiteral("UNIXToDOS"), &b, colour);
        QCOMPARE(b.TextAll(), QStringLiteral("a\r\nb <B>c</B>"));
        // With colour set, the text is coloured again after the run, giving more than one colour
        // run for the <B> tags; without it there is at most one.
        QCOMPARE(b.colourRuns().size() > 1, colour);
    }
}

void TestFilterPipeline::stoppedFilterKeepsTextAndSelection()
{
    AppFixture f;
    TextBuffer b;
    // 50000 copies of a 10-character line make 500000 characters; the selection 20 to 100015
    // covers about 10000 lines.
    const QString text = QStringLiteral("<p>a</p>\r\n").repeated(50000);
    b.setTextAll(text);
    b.setSelStartOffset(20);
    b.setSelEndOffset(100015);
    b.setIsDirty(false);
    // The abort comes while the filter runs: Esc sets the flag, the filter sees it at its next poll.
    QTimer::singleShot(0, [] { app().UserAbort = true; });
    f.prompter.expectMessage(QStringLiteral("Operation has been interrupted by the user."));
    // The stopped run returns -1 and leaves text, selection and clean state as they were, with the
    // interrupt message as the only message.
    QCOMPARE(RunFilter(QStringLiteral("stripHTML"), &b, false), -1);
    QCOMPARE(b.TextAll(), text);
    QCOMPARE(b.SelStartOffset(), 20);
    QCOMPARE(b.SelEndOffset(), 100015);
    QVERIFY(!b.IsDirty());
    QCOMPARE(f.prompter.asked().size(), 1); // no success, no other message
    // UserAbort is false again after the run, so the next command is not stopped by it.
    QVERIFY(!app().UserAbort);
}

void TestFilterPipeline::escInTheDocumentWindowStops()
{
    EditorProgram p;
    // 100000 lines keep the command busy long enough for the queued Esc to arrive while it runs.
    const QString text = QStringLiteral("<p>a</p>\r\n").repeated(100000);
    Document *w = p.open(text);
    // The zero timer fires only once the running filter lets events through; the Esc then reaches
    // the document's view as a key press.
    QTimer::singleShot(0, w, [w] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w->View(), &esc);
    });
    p.f.prompter.expectMessage(QStringLiteral("Operation has been interrupted by the user."));
    // RunCommand returns true even though the filter was stopped; the text is unchanged and the
    // interrupt message is the only message.
    QVERIFY(RunCommand(QStringLiteral("mnucmdStripSelectedHTML")));
    QCOMPARE(w->Editor()->TextAll(), text);
    QCOMPARE(p.f.prompter.asked().size(), 1);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestFilterPipeline::menuChecks_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("question"); // "" when none is asked
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("expected");
    const QString dosAlready = QStringLiteral("Text appears to be DOS text already.");
    const QString unixAlready = QStringLiteral("Text appears to be UNIX text already.");
    QTest::newRow("UNIX to DOS on UNIX text") << "mnuFiltersConvertUnixToDos" << "a\nb" << "" << Answer::OK << "a\r\nb";
    // On CRLF text the UNIX-to-DOS item asks first: Cancel stops it, while OK runs it and leaves
    // the text the same.
    QTest::newRow("UNIX to DOS on DOS text, Cancel") << "mnuFiltersConvertUnixToDos" << "a\r\nb" << dosAlready
                                                     << Answer::Cancel << "a\r\nb";
    QTest::newRow("UNIX to DOS on DOS text, OK") << "mnuFiltersConvertUnixToDos" << "a\r\nb" << dosAlready
                                                 << Answer::OK << "a\r\nb";
    QTest::newRow("DOS to UNIX on DOS text") << "MnuFIltersConvertDosToUnix" << "a\r\nb" << "" << Answer::OK << "a\nb";
    QTest::newRow("DOS to UNIX on UNIX text, Cancel") << "MnuFIltersConvertDosToUnix" << "a\nb" << unixAlready
                                                      << Answer::Cancel << "a\nb";
    // Text made only of blanks raises no question, and the run completes without changing it.
    QTest::newRow("DOS to UNIX on blank text") << "MnuFIltersConvertDosToUnix" << "  " << "" << Answer::OK << "  ";
    // Stripping the markup also ends the last line with a CRLF.
    QTest::newRow("strip HTML") << "mnucmdStripSelectedHTML" << "<b>x</b>" << "" << Answer::OK << "x\r\n";
    QTest::newRow("strip extra newlines") << "mnuFilterStripExtraNewlines" << "a\r\n\r\n\r\nb" << "" << Answer::OK
                                          << "a\r\n\r\nb\r\n";
    // Reformatting joins the lines with a space and ends the paragraph with a space and a CRLF.
    QTest::newRow("reformat DOS text") << "mnuFilterRefSelParagraphs" << "a\r\nb" << "" << Answer::OK << "a b \r\n";
    QTest::newRow("reformat UNIX text, Cancel") << "mnuFilterRefSelParagraphs" << "a\nb" << "Text appears to be UNIX text."
                                                << Answer::Cancel << "a\nb";
}

void TestFilterPipeline::menuChecks()
{
    EditorProgram p;
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(QString, question);
    QFETCH(Answer, answer);
    QFETCH(QString, expected);
    Document *w = p.open(text);
    if (!question.isEmpty())
        p.f.prompter.expectMessage(question, answer);
    // The complete message is expected unless the question is cancelled.
    if (answer != Answer::Cancel)
        p.f.prompter.expectMessage(Complete);
    QVERIFY(RunCommand(command));
    QCOMPARE(w->Editor()->TextAll(), expected);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
    QCOMPARE(p.f.prompter.pending(), 0);
    // The question comes with the Information icon, OK and Cancel buttons, and the expected window
    // title.
    if (!question.isEmpty()) {
        const auto &asked = p.f.prompter.asked().first();
        QCOMPARE(asked.icon, MsgIcon::Information);
        QCOMPARE(asked.buttons, MsgButtons::OKCancel);
        QCOMPARE(asked.title, QStringLiteral("Markwell Quire 97"));
    }
}

void TestFilterPipeline::reformatUnixTextConvertsTheSameLines()
{
    EditorProgram p;
    // Lines 2 and 3 selected in a UNIX text: both runs cover those lines only.
    Document *w = p.open(QStringLiteral("head\none\ntwo\ntail"), 6, 12);
    p.f.prompter.expectMessage(QStringLiteral("Text appears to be UNIX text."), Answer::OK).expectMessage(Complete);
    QVERIFY(RunCommand(QStringLiteral("mnuFilterRefSelParagraphs")));
    // Only those lines are joined and given a CRLF; "head" and "tail" keep their LF ends.
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("head\none two \r\ntail"));
    // Even with two runs, the complete message is shown once.
    QCOMPARE(messageTexts(p.f.prompter).count(Complete), 1);
    // Undone in one step.
    w->Editor()->action(EditorControl::Undo);
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("head\none\ntwo\ntail"));
}

void TestFilterPipeline::menuItemsAreEnabled()
{
    EditorProgram p;
    // Each item has a routine behind it in the command table.
    for (const char *id : {"mnuFiltersConvertUnixToDos", "MnuFIltersConvertDosToUnix", "mnuFilConvertIso",
                           "mnucmdStripSelectedHTML", "mnuFilterRefSelParagraphs", "mnuFilterStripExtraNewlines",
                           "mnuURLExtractLinks"})
        QVERIFY2(Commands().hasRoutine(QString::fromLatin1(id)), id);
    // Without a document window the items do nothing.
    QVERIFY(RunCommand(QStringLiteral("mnucmdStripSelectedHTML")));
    // Nothing is asked or reported either.
    QVERIFY(p.f.prompter.asked().isEmpty());
}

void TestFilterPipeline::hiddenItemsFilterTheWholeText_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");
    // The literal is split after \x1f because a hex escape takes every hex digit that follows it,
    // and c would join it.
    QTest::newRow("all control characters") << "mnuFiltersStripControlChars" << "ab\x1b\x1f" "c  d";
    QTest::newRow("CR and LF") << "mnuFilterstripCRLF" << " a\tb\x1b\x1f\x0b c     d\x01  ";
    QTest::newRow("controls but CR and LF") << "mnufilterStripNonCRLF" << "ab\x1b\x1f\r\nc  \r\n\r\n\r\nd";
    QTest::newRow("all paragraphs, blanks kept") << "mnuFilterReformatParagraphs"
                                                 << " a\tb\x1b\x1f\x0b c  \r\n\r\nd\x01 \r\n";
}

void TestFilterPipeline::hiddenItemsFilterTheWholeText()
{
    EditorProgram p;
    QFETCH(QString, command);
    QFETCH(QString, expected);
    // The text mixes a tab, control bytes, CRLFs, blank lines and spaces; 3 to 5 selects b and
    // \x1b, yet each hidden item filters the whole text.
    const QString text = QStringLiteral(" a\tb\x1b\x1f\x0b\r\nc  \r\n\r\n\r\nd\x01 ");
    Document *w = p.open(text, 3, 5);
    // The item is in the document menu's table but marked hidden.
    const CommandRow *row = Commands().find(Surface::DocumentMenu, command);
    QVERIFY(row && row->hidden);
    QVERIFY(RunCommand(command));
    QCOMPARE(w->Editor()->TextAll(), expected);
    // These items run with no question and no complete message.
    QVERIFY(p.f.prompter.asked().isEmpty());
    // One Undo brings back the whole original text.
    w->Editor()->action(EditorControl::Undo);
    QCOMPARE(w->Editor()->TextAll(), text);
}

QTEST_MAIN(TestFilterPipeline)
#include "tst_filterpipeline.moc"
