// The URL Manager: loading in clear and append mode, the row rule, editing,
// saving and the questions on closing.

#include "AppFixture.h"

#include "UrlPickList.h"
#include "UrlToolsState.h"
#include "WideListView.h"
#include "frmURLData.h"
#include "modUrlFiles.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QtTest>

namespace {

// Pads the text with NUL bytes up to CelloFieldSize, making one fixed-width bookmark field. In the
// records built below, each row is a comment field followed by a URL field.
QByteArray field(const QByteArray &text) { return text + QByteArray(CelloFieldSize - int(text.size()), '\0'); }

// Members are built in declaration order, so the fixture and its scripted prompter exist before
// the window is constructed, and they outlive it on destruction.
struct Manager {
    AppFixture f;
    frmURLData w;
    QString path(const QString &name) const { return f.tempPath(name); }
    // Writes the bytes and returns the same temp path, so one call both creates a file and names
    // it for the next step.
    QString file(const QString &name, const QByteArray &bytes)
    {
        writeBytes(path(name), bytes);
        return path(name);
    }
    // The answer for the open dialog has to be queued before openUrlFile asks for a file name,
    // because the prompter only replays answers it was given beforehand.
    void openUrl(const QString &p)
    {
        f.prompter.expectOpenFile(p);
        w.openUrlFile();
    }
    // Fails if any prompt came unscripted (the joined list is printed) or if a scripted answer was
    // never used, so each test proves it saw exactly the questions it expected.
    void verifyScriptDone()
    {
        QVERIFY2(f.prompter.unexpected().isEmpty(), qPrintable(f.prompter.unexpected().join('\n')));
        QCOMPARE(f.prompter.pending(), 0);
    }
};

} // namespace

class TestUrlManager : public QObject {
    Q_OBJECT
private slots:
    void clearThenAppend();
    void rowRule();
    void bookmarkAndIniLists();
    void htmlLinksAreNeverTheSaveTarget();
    void openingForgetsTheLinkDialogsFile();
    void editing();
    void deletingTheLastRow();
    void saveConfirmsAndWritesBytes();
    void writesBackInTheEncodingRead_data();
    void writesBackInTheEncodingRead();
    void emptyListSaveQuestion();
    void bookmarkSave();
    void closeQuestions_data();
    void closeQuestions();
    void failedWriteKeepsTheWindow();
    void pageCreatorHandOver_data();
    void pageCreatorHandOver();
    void noUrlsFound();
};

// A fresh window has no file, so its caption reads [New File] and it starts in new mode. Opening a
// file in clear mode names the caption and the current file, leaves the list unchanged, and
// selects row 0 in edit mode. The trailing empty line in a.url adds no row.
void TestUrlManager::clearThenAppend()
{
    Manager m;
    QCOMPARE(m.w.windowTitle(), QStringLiteral("URL Manager - [New File]"));
    QVERIFY(!m.w.isEditMode());
    const QString a = m.file("a.url", "http://a/,Page A\r\nhttp://b/,Page B\r\n\r\n");
    m.openUrl(a);
    QCOMPARE(m.w.windowTitle(), QStringLiteral("URL Manager - [") + a + "]");
    QCOMPARE(CurrentUrlFile(), a);
    QVERIFY(!m.w.changed());
    QVERIFY(m.w.isEditMode());
    QCOMPARE(m.w.selectedRow(), 0);
    QCOMPARE(m.w.txtURL->text(), QStringLiteral("http://a/"));
    QCOMPARE(m.w.txtComment->text(), QStringLiteral("Page A"));

    // Append mode adds c.url's row after a.url's two rows and marks the list changed. The current
    // file and caption stay a.url, so a later save targets the first file.
    m.w.optAppend->setChecked(true);
    m.openUrl(m.file("c.url", "http://c/,Page C\r\n"));
    QCOMPARE(m.w.urls(), (QStringList{"http://a/", "http://b/", "http://c/"}));
    QCOMPARE(m.w.comments(), (QStringList{"Page A", "Page B", "Page C"}));
    QVERIFY(m.w.changed());
    QCOMPARE(CurrentUrlFile(), a);
    QCOMPARE(m.w.windowTitle(), QStringLiteral("URL Manager - [") + a + "]");

    // Clear mode replaces the rows.
    m.w.optClearLists->setChecked(true);
    // Switching back to clear mode drops the appended rows and clears the changed flag again.
    m.openUrl(m.file("d.url", "http://d/\r\n"));
    QCOMPARE(m.w.urls(), QStringList{"http://d/"});
    QVERIFY(!m.w.changed());
    m.verifyScriptDone();
}

void TestUrlManager::rowRule()
{
    Manager m;
    // No comment: the URL stands in; empty URL: no row; blank comment: the URL untrimmed.
    m.openUrl(m.file("r.url", "plain.html\r\n,xyz\r\n  \r\nu , \r\nv,  \r\nw,c,d\r\n\r\n"));
    // Worked trace: "u , " splits at the first comma into URL "u" and a blank comment, so the
    // comment column gets the untrimmed "u ". In "w,c,d" only the first comma splits, which leaves
    // "c,d" as the comment. The whitespace-only line "  " and ",xyz" give no row.
    QCOMPARE(m.w.urls(), (QStringList{"plain.html", "u", "v", "w"}));
    QCOMPARE(m.w.comments(), (QStringList{"plain.html", "u ", "v", "c,d"}));
    m.verifyScriptDone();
}

void TestUrlManager::bookmarkAndIniLists()
{
    Manager m;
    const QString bmk = m.file("b.bmk", field("Home") + field("http://h/") + field("") + field("http://e/")
                                            + field("No address") + field(""));
    m.f.prompter.expectOpenFile(bmk);
    m.w.openCelloFile();
    // Unlike .url rows, a bookmark record with an empty URL still makes a row. An empty comment is
    // filled with the URL.
    QCOMPARE(m.w.urls(), (QStringList{"http://h/", "http://e/", ""}));
    QCOMPARE(m.w.comments(), (QStringList{"Home", "http://e/", "No address"}));
    // A bookmark load names no current file and leaves the caption at [New File], yet it marks the
    // list changed, so saving must ask for a name.
    QCOMPARE(m.w.windowTitle(), QStringLiteral("URL Manager - [New File]"));
    QVERIFY(CurrentUrlFile().isEmpty());
    QVERIFY(m.w.changed());
    QVERIFY(m.w.isEditMode());

    m.w.optAppend->setChecked(true);
    // ITEM lines give a comment and a quoted URL, and the quotes are stripped. URL lines give only
    // a URL, which also serves as the comment. Append mode places these after the three bookmark
    // rows, hence mid(3).
    m.f.prompter.expectOpenFile(m.file("Mosaic.ini", "[Hotlist]\r\nITEM1=Home,\"page.html\"\r\nURL2=x.html\r\n"));
    m.w.openMosaicFile();
    QCOMPARE(m.w.urls().mid(3), (QStringList{"page.html", "x.html"}));
    QCOMPARE(m.w.comments().mid(3), (QStringList{"Home", "x.html"}));
    m.verifyScriptDone();
}

void TestUrlManager::htmlLinksAreNeverTheSaveTarget()
{
    Manager m;
    // Anchors are found in upper and lower case alike, and each anchor's text becomes its comment.
    const QString html = m.file("p.html", "<P><A HREF=\"one.html\">One</A> <a href=\"two.html\">Two</a></P>");
    m.f.prompter.expectOpenFile(html);
    m.w.openHtmlFile();
    QCOMPARE(m.w.urls(), (QStringList{"one.html", "two.html"}));
    QCOMPARE(m.w.comments(), (QStringList{"One", "Two"}));
    // Loading links from a page sets no current file, so save below opens the save dialog instead
    // of writing over p.html.
    QVERIFY(CurrentUrlFile().isEmpty());

    const QString target = m.path("links.url");
    m.f.prompter.expectSaveFile(target);
    m.w.save();
    // The written format is one "URL,comment" line per row, each ending in CRLF, followed by an
    // empty CRLF line.
    QCOMPARE(readBytes(target), QByteArray("one.html,One\r\ntwo.html,Two\r\n\r\n"));
    QVERIFY(readBytes(html).startsWith("<P>"));

    // A file without links changes nothing and says nothing.
    m.f.prompter.expectOpenFile(m.file("none.html", "<P>no links</P>"));
    m.w.openHtmlFile();
    // The two rows from p.html remain. verifyScriptDone would fail if any message box had been
    // shown.
    QCOMPARE(m.w.urls().size(), 2);
    m.verifyScriptDone();
}

void TestUrlManager::openingForgetsTheLinkDialogsFile()
{
    AppFixture f;
    // The current file is set before the window exists. The constructor clears it, so the window
    // starts without a file.
    CurrentUrlFile() = QStringLiteral("/somewhere/picks.url");
    frmURLData w;
    QVERIFY(CurrentUrlFile().isEmpty());
    QCOMPARE(w.windowTitle(), QStringLiteral("URL Manager - [New File]"));
    // Saving asks for a name rather than writing the link dialog's file.
    w.txtURL->setText(QStringLiteral("u"));
    w.acceptNewUrl();
    // An empty answer from the save dialog stands for a cancelled dialog. Only the kind of the
    // last question matters here.
    f.prompter.expectSaveFile(QString());
    w.save();
    QCOMPARE(f.prompter.asked().last().kind, ScriptedPrompter::Kind::SaveFile);
}

void TestUrlManager::editing()
{
    Manager m;
    // New mode: the accept button is the default, "Go To Edit Mode" needs rows.
    QVERIFY(!m.w.cmdOK->isHidden());
    QVERIFY(m.w.cmdOK->isDefault());
    // Cancel and Delete stay disabled while the list has no rows.
    QVERIFY(!m.w.cmdCancel->isEnabled());
    QVERIFY(!m.w.cmdDelete->isEnabled());

    // A URL made only of spaces adds no row and does not set the changed flag.
    m.w.txtURL->setText(QStringLiteral("   "));
    m.w.acceptNewUrl();
    QCOMPARE(m.w.urls().size(), 0);
    QVERIFY(!m.w.changed());

    // The URL is stored exactly as typed, including its spaces. After the accept, the box is
    // cleared and the window stays in new mode.
    m.w.txtURL->setText(QStringLiteral(" http://x/ "));
    m.w.txtComment->setText(QStringLiteral("X"));
    m.w.acceptNewUrl();
    QCOMPARE(m.w.urls(), QStringList{" http://x/ "});
    QCOMPARE(m.w.comments(), QStringList{"X"});
    QVERIFY(m.w.changed());
    QVERIFY(m.w.txtURL->text().isEmpty());
    QVERIFY(!m.w.isEditMode());
    QVERIFY(m.w.cmdCancel->isEnabled());
    m.w.txtURL->setText(QStringLiteral("http://y/"));
    m.w.acceptNewUrl();

    // Esc goes to edit mode (there it is the Close button).
    QTest::keyClick(&m.w, Qt::Key_Escape);
    QVERIFY(m.w.isEditMode());
    QVERIFY(!m.w.cmdModify->isHidden());
    QVERIFY(m.w.cmdOK->isHidden());

    // Clicking a comment row selects the same URL row and fills both boxes.
    m.w.lstComments->setCurrentIndex(m.w.lstComments->model()->index(1, 0));
    QCOMPARE(m.w.selectedRow(), 1);
    QCOMPARE(m.w.txtURL->text(), QStringLiteral("http://y/"));

    // Accepting an edit with an empty URL leaves row 1 as it was.
    m.w.txtURL->setText(QStringLiteral(""));
    m.w.acceptEditedText();
    QCOMPARE(m.w.urls().at(1), QStringLiteral("http://y/"));
    m.w.txtURL->setText(QStringLiteral("http://z/"));
    m.w.txtComment->setText(QStringLiteral("Z"));
    // With both boxes filled, the edit replaces the URL and the comment of the selected row 1.
    m.w.acceptEditedText();
    QCOMPARE(m.w.urls(), (QStringList{" http://x/ ", "http://z/"}));
    QCOMPARE(m.w.comments(), (QStringList{"X", "Z"}));

    // New asks first with rows; Cancel keeps them.
    m.f.prompter.expectMessage(QStringLiteral("This will clear all text"), Answer::Cancel);
    m.w.mnuFileNew();
    QCOMPARE(m.w.urls().size(), 2);
    m.f.prompter.expectMessage(QStringLiteral("This will clear all text"), Answer::OK);
    m.w.mnuFileNew();
    QCOMPARE(m.w.urls().size(), 0);
    QVERIFY(!m.w.changed());
    m.verifyScriptDone();
}

void TestUrlManager::deletingTheLastRow()
{
    Manager m;
    m.openUrl(m.file("one.url", "a,A\r\nb,B\r\n"));
    // Deleting the last row moves the selection up to the new last row, row 0.
    m.w.selectRow(1);
    m.w.deleteUrl();
    QCOMPARE(m.w.urls(), QStringList{"a"});
    QCOMPARE(m.w.comments(), QStringList{"A"});
    QCOMPARE(m.w.selectedRow(), 0);
    // Removing the only row empties both lists and returns the window to new mode with an empty
    // box and Cancel disabled. The changed flag stays set because the list no longer matches the
    // file.
    m.w.deleteUrl();
    QVERIFY(m.w.urls().isEmpty());
    QVERIFY(m.w.comments().isEmpty());
    QVERIFY(!m.w.isEditMode());
    QVERIFY(m.w.txtURL->text().isEmpty());
    QVERIFY(!m.w.cmdCancel->isEnabled());
    QVERIFY(m.w.changed());
    m.verifyScriptDone();
}

void TestUrlManager::saveConfirmsAndWritesBytes()
{
    Manager m;
    // A file in the code page is written back in it, byte for byte.
    const QByteArray bytes("http://a/\xe9,caf\xe9\r\nhttp://b/,x,y\r\n\r\n");
    const QString p = m.file("s.url", bytes);
    m.openUrl(p);
    // The comment is set to the same "x,y" that was read, so the bytes written should equal the
    // file's bytes while the edit still sets the changed flag.
    m.w.selectRow(1);
    m.w.txtComment->setText(QStringLiteral("x,y"));
    m.w.acceptEditedText();
    QVERIFY(m.w.changed());
    // Cancel at the confirmation writes nothing and keeps the changed flag.
    m.f.prompter.expectMessage(QStringLiteral("Please confirm save of Markwell URL file as ") + p + "?", Answer::Cancel);
    m.w.save();
    QVERIFY(m.w.changed());
    m.f.prompter.expectMessage(QStringLiteral("Please confirm save of Markwell URL file as "), Answer::OK);
    // The file is overwritten first, so matching bytes afterwards prove that save rewrote it.
    writeBytes(p, "overwritten");
    m.w.save();
    QCOMPARE(readBytes(p), bytes);
    QVERIFY(!m.w.changed());
    // The confirmation box uses an information icon and a title of "MARKWELL - " plus the path.
    const ScriptedPrompter::Asked &asked = m.f.prompter.asked().last();
    QCOMPARE(asked.title, QStringLiteral("MARKWELL - ") + p);
    QCOMPARE(asked.icon, MsgIcon::Information);
    m.verifyScriptDone();
}

void TestUrlManager::writesBackInTheEncodingRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row is saved with Save As and must come back byte for byte, including the byte-order
    // mark when there is one.
    QTest::newRow("UTF-8 that fits the code page") << QByteArray("http://a/,caf\xc3\xa9\r\n\r\n");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbfhttp://a/,caf\xc3\xa9\r\n\r\n");
    QTest::newRow("code page") << QByteArray("http://a/,caf\xe9\r\n\r\n");
}

void TestUrlManager::writesBackInTheEncodingRead()
{
    QFETCH(QByteArray, bytes);
    Manager m;
    m.openUrl(m.file("s.url", bytes));
    const QString out = m.path(QStringLiteral("out.url"));
    m.f.prompter.expectSaveFile(out);
    m.w.saveAs();
    QCOMPARE(readBytes(out), bytes);
    // A new list is written in the code page again.
    m.f.prompter.expectMessage(QStringLiteral("This will clear all text from the list boxes."), Answer::OK);
    m.w.mnuFileNew();
    m.w.newMode();
    m.w.txtURL->setText(QStringLiteral("http://b/"));
    // The é typed here is written as the single byte \xe9, not as UTF-8.
    m.w.txtComment->setText(QStringLiteral("caf\u00e9"));
    m.w.acceptNewUrl();
    m.f.prompter.expectSaveFile(out);
    m.w.saveAs();
    QCOMPARE(readBytes(out), QByteArray("http://b/,caf\xe9\r\n\r\n"));
    m.verifyScriptDone();
}

void TestUrlManager::emptyListSaveQuestion()
{
    AppFixture f;
    const QString p = f.tempPath(QStringLiteral("empty.url"));
    f.prompter.expectMessage(QStringLiteral("There are no URLs to save.  Save the empty file?"), Answer::Cancel);
    // With no rows, Cancel returns Cancelled and creates no file.
    QCOMPARE(WriteUrlFile(p, {}, {}), UrlWriteResult::Cancelled);
    QVERIFY(!QFile::exists(p));
    f.prompter.expectMessage(QStringLiteral("There are no URLs to save."), Answer::OK);
    // OK writes a file holding only the closing CRLF line.
    QCOMPARE(WriteUrlFile(p, {}, {}), UrlWriteResult::Written);
    QCOMPARE(readBytes(p), QByteArray("\r\n"));
    QCOMPARE(f.prompter.asked().last().title, QStringLiteral("MARKWELL - ") + p);
}

void TestUrlManager::bookmarkSave()
{
    Manager m;
    m.openUrl(m.file("three.url", "a,A\r\nb\r\nc,C\r\n"));
    const QString bmk = m.path("three.bmk");
    m.f.prompter.expectSaveFile(bmk);
    m.w.saveAsCelloFile();
    const QByteArray bytes = readBytes(bmk);
    // Three rows of two fields fill 6144 bytes, so each record takes 2048 bytes.
    QCOMPARE(bytes.size(), 6144);
    QCOMPARE(bytes.left(2048), field("A") + field("a"));
    // Row "b" had no comment, so its URL is written in both fields.
    QCOMPARE(bytes.mid(2048, 2048), field("b") + field("b"));
    // The list's file, caption and changed flag stay.
    QCOMPARE(CurrentUrlFile(), m.path("three.url"));
    QVERIFY(!m.w.changed());

    // Lists of different length are refused with a message.
    m.f.prompter.expectMessage(QStringLiteral("Unable to connect URLs and descriptions."));
    // Five URLs against four comments cannot be paired. The build returns false after an error box
    // titled "Markwell Error".
    QVERIFY(!BuildCelloRecordsChecked({"1", "2", "3", "4", "5"}, {"a", "b", "c", "d"}));
    QCOMPARE(m.f.prompter.asked().last().title, QStringLiteral("Markwell Error"));
    m.verifyScriptDone();
}

void TestUrlManager::closeQuestions_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");     // to "Data has changed", -1: not asked
    QTest::addColumn<QString>("saveAs"); // name given to the save dialog (null: not asked)
    QTest::addColumn<int>("confirm");    // to the save confirmation, -1: not asked
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("escapes"); // Esc presses instead of Close (the first one of two goes to edit mode)
    const int Y = int(Answer::Yes), N = int(Answer::No), C = int(Answer::Cancel), OK = int(Answer::OK);
    // Worked trace for escapes: a file opened unchanged is in edit mode, so one Esc closes it.
    // Adding a row (the changed cases) leaves new mode, where the first Esc switches to edit mode
    // and the second closes.
    QTest::newRow("unchanged asks nothing") << true << false << -1 << QString() << -1 << true << false << 0;
    QTest::newRow("No closes unsaved") << true << true << N << QString() << -1 << true << false << 0;
    QTest::newRow("Cancel keeps the window") << true << true << C << QString() << -1 << false << false << 0;
    QTest::newRow("Yes, confirmed") << true << true << Y << QString() << OK << true << true << 0;
    QTest::newRow("Yes, confirmation cancelled") << true << true << Y << QString() << C << false << false << 0;
    QTest::newRow("Yes without file, named") << false << true << Y << "new.url" << -1 << true << true << 0;
    QTest::newRow("Yes without file, name cancelled") << false << true << Y << "" << -1 << false << false << 0;
    QTest::newRow("Esc, unchanged") << true << false << -1 << QString() << -1 << true << false << 1;
    QTest::newRow("Esc, Cancel keeps the window") << true << true << C << QString() << -1 << false << false << 2;
    QTest::newRow("Esc, Yes, confirmed") << true << true << Y << QString() << OK << true << true << 2;
    QTest::newRow("Esc, Yes without file, named") << false << true << Y << "new.url" << -1 << true << true << 2;
}

void TestUrlManager::closeQuestions()
{
    QFETCH(bool, withFile);
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(int, confirm);
    Manager m;
    const QString p = m.file("list.url", "a,A\r\n");
    if (withFile) {
        m.openUrl(p);
    } else {
        // Without a file, the single row added in new mode already sets the changed flag, so every
        // row without a file is a changed one.
        m.w.txtURL->setText(QStringLiteral("a"));
        m.w.txtComment->setText(QStringLiteral("A"));
        m.w.acceptNewUrl();
    }
    // A second row is added only when a file is open, which makes the list differ from list.url.
    if (changed && withFile) {
        m.w.txtURL->setText(QStringLiteral("b"));
        m.w.txtComment->setText(QStringLiteral("B"));
        m.w.acceptNewUrl();
    }
    QCOMPARE(m.w.changed(), changed);
    // Captured so that the cases that write nothing can prove list.url kept its bytes.
    const QByteArray before = readBytes(p);
    if (answer >= 0)
        m.f.prompter.expectMessage(QStringLiteral("Data has changed.  Do you want to save your file?"), Answer(answer));
    // A null saveAs means no save dialog is expected. An empty one means the dialog is cancelled
    // by answering an empty name.
    if (!saveAs.isNull())
        m.f.prompter.expectSaveFile(saveAs.isEmpty() ? QString() : m.path(saveAs));
    if (confirm >= 0)
        m.f.prompter.expectMessage(QStringLiteral("Please confirm save"), Answer(confirm));
    m.w.show();
    QFETCH(int, escapes);
    // close() returns whether the window accepted closing.
    if (escapes == 0)
        QTEST(m.w.close(), "closes");
    for (int i = 0; i < escapes; ++i) {
        // The window is in edit mode only before the last Esc. The earlier presses move it there
        // from new mode.
        QCOMPARE(m.w.isEditMode(), i == escapes - 1);
        QTest::keyClick(m.w.txtURL, Qt::Key_Escape);
    }
    QTEST(m.w.isHidden(), "closes");
    // When no name was given to the dialog, a write can only have gone to list.url.
    const QString target = saveAs.isEmpty() ? p : m.path(saveAs);
    QFETCH(bool, written);
    if (written)
        QCOMPARE(readBytes(target), withFile ? QByteArray("a,A\r\nb,B\r\n\r\n") : QByteArray("a,A\r\n\r\n"));
    else
        QCOMPARE(readBytes(p), before);
    m.verifyScriptDone();
}

void TestUrlManager::failedWriteKeepsTheWindow()
{
    Manager m;
    m.w.txtURL->setText(QStringLiteral("a"));
    m.w.acceptNewUrl();
    // A folder stands where the file should go: the write fails.
    const QString blocked = m.path("blocked.url");
    // close() is refused and the window stays visible with its row and changed flag. No current
    // file is recorded, and the error box uses the critical icon.
    QDir().mkpath(blocked);
    m.f.prompter.expectMessage(QStringLiteral("Data has changed"), Answer::Yes);
    m.f.prompter.expectSaveFile(blocked);
    m.f.prompter.expectMessage(QString(), Answer::OK); // the error box
    m.w.show();
    QVERIFY(!m.w.close());
    QVERIFY(m.w.isVisible());
    QCOMPARE(m.w.urls(), QStringList{"a"});
    QVERIFY(m.w.changed());
    QVERIFY(CurrentUrlFile().isEmpty());
    QCOMPARE(m.f.prompter.asked().last().icon, MsgIcon::Critical);
    m.verifyScriptDone();
}

void TestUrlManager::pageCreatorHandOver_data()
{
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("answer"); // -1: not asked
    // "-" expects HandedUrlFile to hold no value. An empty string means No was answered, so an
    // empty path was handed over.
    QTest::addColumn<QString>("handed"); // "-": nothing handed, "file": the saved file
    QTest::newRow("saved, Yes") << true << true << int(Answer::Yes) << "file";
    QTest::newRow("saved, No") << true << true << int(Answer::No) << "";
    QTest::newRow("no file") << true << false << -1 << "-";
    QTest::newRow("creator not waiting") << false << true << -1 << "-";
}

void TestUrlManager::pageCreatorHandOver()
{
    QFETCH(bool, waiting);
    QFETCH(bool, saved);
    QFETCH(int, answer);
    QFETCH(QString, handed);
    Manager m;
    // Set before close, because the hand-over question is only asked when the creator is waiting.
    urlTools().PageCreatorWaiting = waiting;
    m.w.txtURL->setText(QStringLiteral("a"));
    m.w.acceptNewUrl();
    const QString p = m.path("made.url");
    // Once saved, close asks no change question. Without a save, No to that question closes with
    // no file and no hand-over question.
    if (saved) {
        m.f.prompter.expectSaveFile(p);
        m.w.saveAs();
    } else {
        m.f.prompter.expectMessage(QStringLiteral("Data has changed"), Answer::No);
    }
    if (answer >= 0)
        m.f.prompter.expectMessage(QStringLiteral("Do you want to use URLs in file \"") + p
                                       + "\" in your automatically created URL page?",
                                   Answer(answer));
    m.w.show();
    QVERIFY(m.w.close());
    if (handed == "-")
        QVERIFY(!urlTools().HandedUrlFile);
    else
        QCOMPARE(urlTools().HandedUrlFile.value_or("<none>"), handed == "file" ? p : QString(""));
    if (answer >= 0)
        QCOMPARE(m.f.prompter.asked().last().title, QStringLiteral("MARKWELL - AUTO CREATE MODULE"));
    m.verifyScriptDone();
}

void TestUrlManager::noUrlsFound()
{
    Manager m;
    m.openUrl(m.file("a.url", "a,A\r\n"));
    // An empty file, a bookmark file too short for one record, an INI without items.
    const QString empty = m.file("e.url", "");
    const QString none = QStringLiteral("No URLs found in file");
    // Each failed open only shows the message and keeps the rows and file that a.url loaded.
    m.f.prompter.expectOpenFile(empty).expectMessage(none);
    m.w.openUrlFile();
    m.f.prompter.expectOpenFile(m.file("short.bmk", QByteArray(1000, 'x'))).expectMessage(none);
    m.w.openCelloFile();
    m.f.prompter.expectOpenFile(m.file("Mosaic.ini", "[Main]\r\nHome=x\r\n")).expectMessage(none);
    m.w.openMosaicFile();
    // Each message is recorded as "title|text", and the text ends with the path of the file that
    // yielded nothing.
    QCOMPARE(m.f.prompter.messages(), (QStringList{"MARKWELL|No URLs found in file, " + empty + ".",
                                 "MARKWELL|No URLs found in file, " + m.path("short.bmk") + ".",
                                 "MARKWELL|No URLs found in file, " + m.path("Mosaic.ini") + "."}));
    QCOMPARE(m.w.urls(), QStringList{"a"});
    QCOMPARE(CurrentUrlFile(), m.path("a.url"));

    // A missing bookmark file.
    m.f.prompter.expectOpenFile(m.path("missing.bmk")).expectMessage(QStringLiteral("Can't open file"));
    m.w.openCelloFile();
    // A file that cannot be opened is reported under a different title from a file that holds no
    // URLs.
    QCOMPARE(m.f.prompter.messages().last(), "Markwell Quire 97|Can't open file: " + m.path("missing.bmk"));
}

QTEST_MAIN(TestUrlManager)
#include "tst_urlmanager.moc"
