// Texts the program shows are shown as written: markup in a status line,
// a tool tip or a prompt is never applied.

#include "EditorProgram.h"
#include "ShownText.h"
#include "StatusLine.h"
#include "UserButtonStore.h"
#include "frmTextEntry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>
#include <QtTest>

// Checks that text given to a status line, a user button's tool tip or a text-entry prompt is
// displayed exactly as written, with tags and entities left unrendered. Each check runs once per
// row of the shared texts() table, sends the text through the program's own path, and compares
// what the widget shows with the input.
class TestPlainText : public QObject {
    Q_OBJECT

private slots:
    void statusLine_data() { texts(); }
    void statusLine();
    void userButtonTip_data() { texts(); }
    void userButtonTip();
    void textPrompt_data() { texts(); }
    void textPrompt();

private:
    // Fills the one "text" column that all three _data slots share, so each check sees the same
    // rows.
    static void texts();
};

// Texts that look like markup, and one that does not.
void TestPlainText::texts()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("paragraph tags") << QStringLiteral("Bracket selected text with paragraph (<P></P>) tags");
    QTest::newRow("break") << QStringLiteral("one<BR>two");
    QTest::newRow("tag first") << QStringLiteral("<b>bold?</b> no");
    QTest::newRow("file name") << QStringLiteral("keep<b>me.txt");
    QTest::newRow("entity") << QStringLiteral("&lt;P&gt; & &amp;");
    QTest::newRow("plain") << QStringLiteral("Open a file and display it in an edit window");
}

void TestPlainText::statusLine()
{
    QFETCH(QString, text);
    EditorProgram p;
    ShowMainStatusLine(text);
    QCOMPARE(p.statusLine(), text);
    // Checks both the status text the program holds and what the p3dStatus label actually shows.
    QCOMPARE(shownText(p.main->findChild<QLabel *>(QStringLiteral("p3dStatus"))), text);
}

void TestPlainText::userButtonTip()
{
    QFETCH(QString, text);
    EditorProgram p;
    QVERIFY(QTest::qWaitForWindowExposed(p.main));
    QList<UserButtonRecord> &buttons = p.f.ctx.settings.UserButtons;
    // Resizing makes index 1 exist; record 1 is expected on the button named cmdUser(1).
    buttons.resize(5);
    buttons[1] = {QStringLiteral("Sig"), text, QString()};
    p.f.ctx.service<UserButtonStore>()->applyToButtons(p.main);
    QAbstractButton *b = p.toolButton(QStringLiteral("cmdUser(1)"));
    QVERIFY(b);
    QCOMPARE(shownToolTip(b), text);
}

void TestPlainText::textPrompt()
{
    QFETCH(QString, text);
    AppFixture f;
    QString shown;
    f.prompter.expectDialog(QStringLiteral("frmTextEntry"), [&shown](QDialog &d) {
        shown = shownText(static_cast<frmTextEntry &>(d).p3dPrompt);
        // Rejecting right after reading the prompt makes AskText return a false value, as the next
        // check expects.
        return int(QDialog::Rejected);
    });
    QVERIFY(!AskText(text));
    QCOMPARE(shown, text);
}

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
