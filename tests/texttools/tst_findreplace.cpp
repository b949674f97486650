// Find and replace in a document: over the widget-free editor and the real
// one, with and without confirmation, the counts and messages, the dialogs.

#include "EditorProgram.h"
#include "EditorControl.h"
#include "QsciEditorControl.h"
#include "TextBuffer.h"
#include "frmAskReplace.h"
#include "frmFind.h"
#include "frmReplace.h"
#include "modFindReplace.h"
#include "modToolWindows.h"
#include "DocumentRegistry.h"
#include "CommandTable.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Builds one of the two editors behind EditorControl, the widget one or the widget-free
// TextBuffer, and fills it with the text, so a data row can run the same search over both and
// expect identical offsets.
std::unique_ptr<EditorControl> makeEditor(bool widget, const QString &text)
{
    std::unique_ptr<EditorControl> e;
    if (widget)
        e = std::make_unique<QsciEditorControl>();
    else
        e = std::make_unique<TextBuffer>();
    e->setTextAll(text);
    return e;
}

// Answers each frmAskReplace with the button of the given answer (6, 7, 2).
void scriptAnswers(ScriptedPrompter &p, const QList<int> &answers, QStringList *labels = nullptr)
{
    // Each answer queues one expected frmAskReplace with the prompter, in list order, so the code
    // under test must open exactly that many dialogs in that order for pending() to reach zero.
    for (const int answer : answers) {
        p.expectDialog(QStringLiteral("frmAskReplace"), [answer, labels](QDialog &d) {
            auto &ask = static_cast<frmAskReplace &>(d);
            // The question is read before the click, so a caller can check the wording shown for
            // each match.
            if (labels)
                *labels << ask.Label1->text();
            // 6 clicks cmdResponse[0], 7 clicks cmdResponse[1], and anything else (2 in these
            // tests) clicks cmdResponse[2]; the row names call them Yes, No and Cancel, so {6, 7,
            // 6} clicks buttons 0, 1, 0.
            ask.cmdResponse[answer == 6 ? 0 : answer == 7 ? 1 : 2]->click();
            // The dialog result is always Accepted; which choice was made travels through the
            // clicked button.
            return int(QDialog::Accepted);
        });
    }
}

// Start of every completion message, trailing blank included; tests append the count sentence,
// such as "2 replacements made.".
const QString Done = QStringLiteral("Search and replace is complete. ");

} // namespace

class TestFindReplace : public QObject {
    Q_OBJECT

private slots:
    void find_data();
    void find();
    void findUp();
    void countMatchesPutsSelectionBack();
    void replace_data();
    void replace();
    void replaceIsOneUndoStep_data();
    void replaceIsOneUndoStep();
    void askShowsReplacementInQuotes();
    void replaceAllForOtherTools();
    void findFirstOnActivation();
    void findDialog();
    void findDialogSeedsFirstLine();
    void replaceDialog();
    void replaceDialogVerifies();
};

void TestFindReplace::find_data()
{
    QTest::addColumn<bool>("widget");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QList<int>>("found");
    // Every row is added twice, named "buffer: ..." and "widget: ...", so both editors must agree
    // on each offset.
    for (const bool widget : {false, true}) {
        const char *kind = widget ? "widget" : "buffer";
        // Without MatchCase the accented capitals match too: each word is 5 characters plus a
        // blank, giving 0, 6 and 12.
        QTest::addRow("%s: any case, accented", kind) << widget << QString::fromUtf8("Ärger ärger ÄRGER")
                                                      << QString::fromUtf8("ärger") << false << false
                                                      << QList<int>{0, 6, 12};
        // With MatchCase only the all-lower-case word at 6 is left.
        QTest::addRow("%s: match case", kind) << widget << QString::fromUtf8("Ärger ärger ÄRGER")
                                              << QString::fromUtf8("ärger") << true << false << QList<int>{6};
        QTest::addRow("%s: Greek", kind) << widget << QString::fromUtf8("Σοφία σοφία") << QString::fromUtf8("σοφία")
                                         << false << false << QList<int>{0, 6};
        // Raw matches of "cat" sit at 0, 7, 11 and 16; 7 fails because "n" precedes it, 11 because
        // "_" follows it, while the "." after 16 ends the word.
        QTest::addRow("%s: whole word", kind) << widget << "cat concat cat_ cat." << "cat" << false << true
                                              << QList<int>{0, 16};
        // "été" also occurs at 4 inside "étés", where the following "s" rules it out; accented
        // letters count as word characters.
        QTest::addRow("%s: whole word, accented letters", kind) << widget << QString::fromUtf8("été étés été")
                                                                << QString::fromUtf8("été") << false << true
                                                                << QList<int>{0, 9};
        // The "cat" at 1 is rejected because "é" before it is a letter, leaving only 5.
        QTest::addRow("%s: whole word after a letter", kind) << widget << QString::fromUtf8("écat cat") << "cat"
                                                             << false << true << QList<int>{5};
        QTest::addRow("%s: not there", kind) << widget << "abc" << "x" << false << false << QList<int>{};
        // Each emoji is a surrogate pair, two UTF-16 units, so matches fall at 0, 2 and 4 and each
        // selection is two units long.
        QTest::addRow("%s: a run of pairs", kind) << widget << QStringLiteral("\U0001F600\U0001F600\U0001F600 end")
                                              << QStringLiteral("\U0001F600") << false << false << QList<int>{0, 2, 4};
        // U+FFFF is searched like any other character: offsets 0, 1 and 3, skipping the "a" at 2.
        QTest::addRow("%s: noncharacters", kind) << widget << QStringLiteral("\uFFFF\uFFFFa\uFFFF")
                                                 << QStringLiteral("\uFFFF") << false << false << QList<int>{0, 1, 3};
        // U+FEFF inside the text is neither skipped nor stripped; it is found at 0 and 2.
        QTest::addRow("%s: byte order marks", kind) << widget << QStringLiteral("\uFEFFa\uFEFF")
                                                    << QStringLiteral("\uFEFF") << false << false << QList<int>{0, 2};
    }
}

void TestFindReplace::find()
{
    AppFixture f;
    QFETCH(bool, widget);
    QFETCH(QString, text);
    QFETCH(QString, target);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QList<int>, found);
    auto e = makeEditor(widget, text);
    SearchOptions o;
    o.Target = target;
    o.MatchCase = matchCase;
    o.WholeWord = wholeWord;
    // Each find moves on past the match it selected before.
    for (const int at : found) {
        QVERIFY(FindInEditor(e.get(), o));
        // The smaller end is taken because the start and end offsets need not be ordered.
        QCOMPARE(std::min(e->SelStartOffset(), e->SelEndOffset()), at);
        // The selection covers exactly the target, measured in UTF-16 units.
        QCOMPARE(e->SelText().size(), target.size());
    }
    // Once the last match is passed, a further find fails instead of wrapping round to the top.
    QVERIFY(!FindInEditor(e.get(), o));
    // The lambda copies the options and sets Origin to 1, leaving o untouched; the count must
    // equal the number of offsets the row listed.
    QCOMPARE(CountMatches(e.get(), [&] {
                 SearchOptions top = o;
                 top.Origin = 1;
                 return top;
             }()),
             int(found.size()));
}

void TestFindReplace::findUp()
{
    AppFixture f;
    auto e = makeEditor(false, QStringLiteral("a a a"));
    // The caret starts at offset 5, the end of "a a a".
    e->setCaretOffset(5);
    SearchOptions o;
    o.Target = QStringLiteral("a");
    // Direction 0 searches backwards: from 5 it selects 4, then 2, then 0, and the fourth search
    // fails.
    o.Direction = 0;
    for (const int at : {4, 2, 0}) {
        QVERIFY(FindInEditor(e.get(), o));
        QCOMPARE(e->SelStartOffset(), at);
    }
    QVERIFY(!FindInEditor(e.get(), o));
}

void TestFindReplace::countMatchesPutsSelectionBack()
{
    AppFixture f;
    auto e = makeEditor(true, QStringLiteral("x y x y x"));
    // Start 3 and end 1 form a reversed selection, which CountMatches must restore exactly as it
    // was, without reordering the ends.
    e->setSelStartOffset(3);
    e->setSelEndOffset(1);
    SearchOptions o;
    o.Target = QStringLiteral("x");
    QCOMPARE(CountMatches(e.get(), o), 2); // after the selection: offsets 4 and 8
    QCOMPARE(e->SelStartOffset(), 3);
    QCOMPARE(e->SelEndOffset(), 1);
}

void TestFindReplace::replace_data()
{
    QTest::addColumn<bool>("widget");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QList<int>>("answers"); // empty: Replace All without asking
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");
    for (const bool widget : {false, true}) {
        const char *kind = widget ? "widget" : "buffer";
        // MatchCase is off, so "A" is replaced as well: three replacements from caret 0.
        QTest::addRow("%s: three after the caret", kind) << widget << "x a A a" << 0 << "a" << "b" << false
                                                         << QList<int>{} << "x b b b" << "3 replacements made.";
        // With the caret at 2 the "a" at 0 lies before it and is left alone; only the two after it
        // change.
        QTest::addRow("%s: from the caret on", kind) << widget << "a x a a" << 2 << "a" << "b" << false
                                                     << QList<int>{} << "a x b b" << "2 replacements made.";
        // Inserted text is not searched again, so replacing "a" with "aa" ends after two
        // replacements instead of growing.
        QTest::addRow("%s: replacement holds the target", kind) << widget << "a a" << 0 << "a" << "aa" << false
                                                                << QList<int>{} << "aa aa" << "2 replacements made.";
        QTest::addRow("%s: one", kind) << widget << "a" << 0 << "a" << "b" << false << QList<int>{} << "b"
                                       << "One replacement made.";
        QTest::addRow("%s: none", kind) << widget << "a" << 0 << "z" << "b" << false << QList<int>{} << "a"
                                        << "No replacements made.";
        // An empty replacement deletes each match: "a-b-c" becomes "abc".
        QTest::addRow("%s: empty replacement", kind) << widget << "a-b-c" << 0 << "-" << "" << false << QList<int>{}
                                                     << "abc" << "2 replacements made.";
        QTest::addRow("%s: whole words", kind) << widget << "cat concat cat" << 0 << "cat" << "dog" << true
                                               << QList<int>{} << "dog concat dog" << "2 replacements made.";
        // With answers the run asks at each match: Yes, No, Yes replaces the first and third "a"
        // only.
        QTest::addRow("%s: Yes, No, Yes", kind) << widget << "a a a" << 0 << "a" << "b" << false
                                                << QList<int>{6, 7, 6} << "b a b" << "2 replacements made.";
        // Cancel at the first question stops the run with nothing replaced and no further
        // questions.
        QTest::addRow("%s: Cancel first", kind) << widget << "a a a" << 0 << "a" << "b" << false << QList<int>{2}
                                                << "a a a" << "No replacements made.";
        // After one Yes, Cancel stops the run, so the third "a" is never asked about and the count
        // is one.
        QTest::addRow("%s: Yes, Cancel", kind) << widget << "a a a" << 0 << "a" << "b" << false << QList<int>{6, 2}
                                               << "b a a" << "One replacement made.";
        // With asking, the inserted "aa" is still skipped: exactly two questions for two matches.
        QTest::addRow("%s: Yes holding the target", kind) << widget << "a a" << 0 << "a" << "aa" << false
                                                          << QList<int>{6, 6} << "aa aa" << "2 replacements made.";
    }
}

void TestFindReplace::replace()
{
    AppFixture f;
    QFETCH(bool, widget);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, target);
    QFETCH(QString, replacement);
    QFETCH(bool, wholeWord);
    QFETCH(QList<int>, answers);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    auto e = makeEditor(widget, text);
    e->setCaretOffset(caret);
    SearchOptions o;
    o.Target = target;
    o.Replacement = replacement;
    o.WholeWord = wholeWord;
    // Asking is switched on only for rows that script answers; an empty list means Replace All.
    o.Verify = !answers.isEmpty();
    scriptAnswers(f.prompter, answers);
    // The completion message is queued after the dialog answers, matching the order in which the
    // prompts must appear.
    f.prompter.expectMessage(Done + message);
    ReplaceInEditor(e.get(), o);
    QCOMPARE(e->TextAll(), expected);
    // Zero pending means every scripted question and the message were used up; unused answers
    // would fail here.
    QCOMPARE(f.prompter.pending(), 0);
    QVERIFY(f.prompter.unexpected().isEmpty());
    // The last prompt shown must be the completion message, with the information icon and the
    // program title.
    const auto &shown = f.prompter.asked().last();
    QCOMPARE(shown.text, Done + message);
    QCOMPARE(shown.icon, MsgIcon::Information);
    QCOMPARE(shown.title, QStringLiteral("Markwell Quire 97"));
    // The expected count is read back from the message: "No" gives 0, "One" gives 1, otherwise the
    // leading digit, so "3 replacements made." gives 3.
    QCOMPARE(findReplace().ReplaceCount, message.startsWith(QLatin1String("No")) ? 0
                                         : message.startsWith(QLatin1String("One")) ? 1
                                                                                    : message.left(1).toInt());
    // No handler is left behind: a later replace-all asks nothing.
    QCOMPARE(ReplaceAllInEditor(e.get(), QStringLiteral("zzz"), QString()), 0);
}

void TestFindReplace::replaceIsOneUndoStep_data()
{
    QTest::addColumn<bool>("widget");
    QTest::addColumn<bool>("verify");
    QTest::addColumn<int>("made");
    // 1000 lines of "one two one" hold 2000 matches, all replaced without asking.
    QTest::newRow("buffer") << false << false << 2000;
    QTest::newRow("widget") << true << false << 2000;
    // Three lines hold six matches; the six answers include four Yes, so four replacements.
    QTest::newRow("widget, verified") << true << true << 4;
}

void TestFindReplace::replaceIsOneUndoStep()
{
    AppFixture f;
    QFETCH(bool, widget);
    QFETCH(bool, verify);
    QFETCH(int, made);
    // Lines end in CRLF; undo must bring those line ends back exactly as well.
    const QString text = QStringLiteral("one two one\r\n").repeated(verify ? 3 : 1000);
    auto e = makeEditor(widget, text);
    // The dirty flag is cleared first, so after the undo it must read false again.
    e->setIsDirty(false);
    SearchOptions o;
    o.Target = QStringLiteral("one");
    o.Replacement = QStringLiteral("three");
    o.Verify = verify;
    if (verify)
        scriptAnswers(f.prompter, {6, 7, 6, 6, 7, 6});
    f.prompter.expectMessage(Done + QString::number(made) + QStringLiteral(" replacements made."));
    ReplaceInEditor(e.get(), o);
    QVERIFY(e->TextAll() != text);
    // A single Undo has to restore the whole original text, so every replacement of the run, asked
    // or not, forms one undo step.
    e->action(EditorControl::Undo);
    QCOMPARE(e->TextAll(), text);
    QVERIFY(!e->IsDirty());
}

void TestFindReplace::askShowsReplacementInQuotes()
{
    AppFixture f;
    auto e = makeEditor(false, QStringLiteral("xa"));
    QStringList labels;
    SearchOptions o;
    o.Target = QStringLiteral("a");
    o.Verify = true;
    // The first run answers No, and the question is recorded even though nothing changes.
    scriptAnswers(f.prompter, {7}, &labels);
    f.prompter.expectMessage(Done + QStringLiteral("No replacements made."));
    // A null replacement must still be shown as an empty quoted pair.
    o.Replacement = QString();
    ReplaceInEditor(e.get(), o);
    scriptAnswers(f.prompter, {2}, &labels);
    f.prompter.expectMessage(Done + QStringLiteral("No replacements made."));
    // The caret goes back to 0 so the second run meets the same "a" again.
    e->setCaretOffset(0);
    o.Replacement = QStringLiteral("<i>x</i>");
    ReplaceInEditor(e.get(), o);
    // Both questions show the replacement verbatim between double quotes, markup included.
    QCOMPARE(labels, (QStringList{QStringLiteral("Replace selected text with \"\"?"),
                                  QStringLiteral("Replace selected text with \"<i>x</i>\"?")}));
    frmAskReplace ask;
    // Plain text format keeps a replacement such as "<i>x</i>" from being rendered as markup.
    QCOMPARE(ask.Label1->textFormat(), Qt::PlainText);
    QCOMPARE(ask.windowTitle(), QStringLiteral("Markwell Quire 97"));
}

void TestFindReplace::replaceAllForOtherTools()
{
    AppFixture f;
    for (const bool widget : {false, true}) {
        auto e = makeEditor(widget, QStringLiteral("<a href=\"A.htm\">x</a> <a href=\"data.htm\">a.htm</a>"));
        // The caret sits at the end, yet all three matches are replaced, so ReplaceAllInEditor
        // covers the whole text regardless of the caret.
        e->setCaretOffset(e->length());
        e->setIsDirty(false);
        // Matching ignores case and word bounds: "A.htm", the tail of "data.htm" and the link text
        // "a.htm" give three.
        QCOMPARE(ReplaceAllInEditor(e.get(), QStringLiteral("a.htm"), QStringLiteral("b.html")), 3);
        QCOMPARE(e->TextAll(),
                 QStringLiteral("<a href=\"b.html\">x</a> <a href=\"datb.html\">b.html</a>"));
        // ReplaceAllInEditor shows no prompt at all, not even a completion message.
        QVERIFY(f.prompter.asked().isEmpty());
        // One Undo leaves the editor clean again, since the dirty flag was cleared beforehand.
        e->action(EditorControl::Undo);
        QVERIFY(!e->IsDirty());
    }
}

void TestFindReplace::findFirstOnActivation()
{
    EditorProgram p;
    Document *first = p.open(QStringLiteral("hay hay NEEDLE needle"), 2);
    Document *second = p.open(QStringLiteral("nothing here"), 3);
    // With this text set, activating a document's window selects its first match.
    findReplace().OpenFilesSearchText = QStringLiteral("needle");
    p.mdiArea()->setActiveSubWindow(subWindowOf(first));
    // The match ignores case: "NEEDLE" at 8 to 14 is chosen before "needle".
    QCOMPARE(first->Editor()->SelStartOffset(), 8);
    QCOMPARE(first->Editor()->SelEndOffset(), 14);
    p.mdiArea()->setActiveSubWindow(subWindowOf(second));
    // A document with no match keeps its selection at 3 to 3.
    QCOMPARE(second->Editor()->SelStartOffset(), 3);
    QCOMPARE(second->Editor()->SelEndOffset(), 3);
    // Without a search text nothing moves.
    findReplace().OpenFilesSearchText.clear();
    first->Editor()->setCaretOffset(1);
    p.mdiArea()->setActiveSubWindow(subWindowOf(first));
    QCOMPARE(first->Editor()->SelEndOffset(), 1);
}

void TestFindReplace::findDialog()
{
    EditorProgram p;
    Document *w = p.open(QStringLiteral("one two one two"));
    QVERIFY(RunCommand(QStringLiteral("mnuFind")));
    auto *find = qobject_cast<frmFind *>(ToolWindow(QStringLiteral("frmFind")));
    QVERIFY(find);
    QVERIFY(find->isVisible());
    QVERIFY(find->txtFind->text().isEmpty());
    // Find stays disabled while the search box is empty and is enabled once text is typed.
    QVERIFY(!find->cmdFind->isEnabled());
    QVERIFY(!find->Frame3D1->isVisibleTo(find));
    find->txtFind->setText(QStringLiteral("two"));
    QVERIFY(find->cmdFind->isEnabled());
    // Successive clicks move on through "one two one two": first to 4, then to 12.
    find->cmdFind->click();
    QCOMPARE(w->Editor()->SelStartOffset(), 4);
    find->cmdFind->click();
    QCOMPARE(w->Editor()->SelStartOffset(), 12);
    // The third click finds nothing and shows "Search complete." as information, leaving the
    // dialog open.
    p.f.prompter.expectMessage(QStringLiteral("Search complete."));
    find->cmdFind->click();
    QCOMPARE(p.f.prompter.pending(), 0);
    QCOMPARE(p.f.prompter.asked().last().icon, MsgIcon::Information);
    QVERIFY(find->isVisible()); // stays open
    find->P3dchkCase->setChecked(true);
    // Cancel closes the tool window, but the text and the case box are kept for the next opening.
    find->cmdcancel->click();
    QVERIFY(!IsToolWindowOpen(QStringLiteral("frmFind")));
    // Opened again: the last text and boxes come back.
    w->Editor()->setCaretOffset(0);
    find = ShowFindDialog();
    QCOMPARE(find->txtFind->text(), QStringLiteral("two"));
    QVERIFY(find->P3dchkCase->isChecked());
    QVERIFY(find->cmdFind->isEnabled());
    // Opening it while it is open keeps the one window.
    QCOMPARE(ShowFindDialog(), find);
}

void TestFindReplace::findDialogSeedsFirstLine()
{
    EditorProgram p;
    p.open(QStringLiteral("x  first line \r\nsecond"), 1, 20);
    frmFind *find = ShowFindDialog();
    // Only up to the first line end is taken, with surrounding blanks trimmed; nothing of "second"
    // is used.
    QCOMPARE(find->txtFind->text(), QStringLiteral("first line"));
    find->close();
    // With no document the button does nothing.
    QVERIFY(closeDocument(ActiveDocument()));
    // The close need not finish at once, so the check is retried until no document is active.
    QTRY_VERIFY(!ActiveDocument());
    find = ShowFindDialog();
    find->cmdFind->click();
    // Clicking Find with no document open must raise no prompt.
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestFindReplace::replaceDialog()
{
    EditorProgram p;
    Document *w = p.open(QStringLiteral("a b a b a"));
    QVERIFY(RunCommand(QStringLiteral("mnuReplace")));
    auto *replace = qobject_cast<frmReplace *>(ToolWindow(QStringLiteral("frmReplace")));
    QVERIFY(replace);
    // Find and Replace stay disabled until the search text is filled in; a replacement alone is
    // not enough.
    QVERIFY(!replace->cmdFind->isEnabled());
    QVERIFY(!replace->cmdReplace->isEnabled());
    replace->txtReplace->setText(QStringLiteral("c"));
    QVERIFY(!replace->cmdReplace->isEnabled());
    replace->text1->setText(QStringLiteral("a"));
    QVERIFY(replace->cmdFind->isEnabled());
    QVERIFY(replace->cmdReplace->isEnabled());
    p.f.prompter.expectMessage(Done + QStringLiteral("3 replacements made."));
    // With asking left off, the click runs Replace All over the three "a" and closes the dialog.
    replace->cmdReplace->click();
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("c b c b c"));
    QVERIFY(!IsToolWindowOpen(QStringLiteral("frmReplace")));
    QCOMPARE(p.f.prompter.pending(), 0);
    // Replace All is one undo step.
    w->Editor()->action(EditorControl::Undo);
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("a b a b a"));
    // Reopening brings back both the search text and the replacement.
    replace = ShowReplaceDialog();
    QCOMPARE(replace->text1->text(), QStringLiteral("a"));
    QCOMPARE(replace->txtReplace->text(), QStringLiteral("c"));
}

void TestFindReplace::replaceDialogVerifies()
{
    EditorProgram p;
    Document *w = p.open(QStringLiteral("A a a"), 0);
    frmReplace *replace = ShowReplaceDialog();
    replace->text1->setText(QStringLiteral("a"));
    replace->txtReplace->setText(QStringLiteral("b"));
    // With the case box checked, the capital "A" at 0 is skipped, leaving two questions for the
    // lower-case "a".
    replace->P3dchkCase->setChecked(true);
    scriptAnswers(p.f.prompter, {6, 6});
    p.f.prompter.expectMessage(Done + QStringLiteral("2 replacements made."));
    // In this dialog cmdFind starts the run that asks at each match, using the two scripted Yes
    // answers.
    replace->cmdFind->click();
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("A b b"));
    QCOMPARE(p.f.prompter.pending(), 0);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

QTEST_MAIN(TestFindReplace)
#include "tst_findreplace.moc"
