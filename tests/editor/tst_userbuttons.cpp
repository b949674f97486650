// The five user-defined buttons: the buttons file, captions, applying a
// button and its editor.

#include "EditorProgram.h"
#include "CommandTable.h"
#include "UserButtonStore.h"
#include "FileSizeLimit.h"
#include "ShownText.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "MainCommands.h"
#include "frmEditUserDefinedButtons.h"
#include "frmUserTools.h"
#include "modEditor.h"
#include "modTagInsert.h"
#include "modUserButtons.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>
#include <QMainWindow>

namespace {

// Turns hex written as spaced byte pairs, such as "03 00 53", into raw bytes, so the test data can
// be laid out field by field.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Always builds five records, one for each button; a list that is shorter than five, or empty,
// leaves the missing captions, tips and texts as empty strings through QStringList::value.
QList<UserButtonRecord> records(const QStringList &captions, const QStringList &tips = {},
                                const QStringList &texts = {})
{
    QList<UserButtonRecord> out;
    for (int i = 0; i < 5; ++i)
        out.append({captions.value(i), tips.value(i), texts.value(i)});
    return out;
}

struct Program : EditorProgram {
    using EditorProgram::EditorProgram;
    // Finds a user button on the main window by its object name; the index is zero-based, so
    // button(1) is the one captionsAndTips expects to show User 2.
    QAbstractButton *button(int i) const
    {
        return main->findChild<QAbstractButton *>(QStringLiteral("cmdUser(%1)").arg(i));
    }
};

} // namespace

class TestUserButtons : public QObject {
    Q_OBJECT

private slots:
    void fileLayout_data();
    void fileLayout();
    void shortFilesLeaveFieldsEmpty_data();
    void shortFilesLeaveFieldsEmpty();
    void codePageFileRoundTrips();
    void unchangedFileStaysByteIdentical_data();
    void unchangedFileStaysByteIdentical();
    void editKeepsOtherFieldsBytes();
    void fifoIsNotRead();
    void unreadableFileIsNotEmptied();
    void fullDiskKeepsOldFile();
    void missingFileGivesEmptyButtons();
    void savingReplacesLongerFile();
    void tooLongFieldIsRefused();
    void captionsAndTips();
    void applyInsertsAsWritten_data();
    void applyInsertsAsWritten();
    void applyBlankOrWithoutDocument();
    void editorOk_data();
    void editorOk();
    void editorRefusesOverlongText();
    void droppedToolOpensEditor();
    void dropOnButton();
    void savedButtonsAfterRestart();
};

// Each field is a two-byte count, low byte first, followed by that many bytes, in the order
// caption, tip, text for each of the five buttons, fifteen fields in all; an empty field is just
// 00 00. A lone caption A gives 01 00 41 plus fourteen empty fields: 3 + 28 = 31 bytes.
void TestUserButtons::fileLayout_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("tips");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QByteArray>("bytes");
    QByteArray pairs14 = QByteArray(28, '\0');
    QTest::newRow("caption A") << QStringList{QStringLiteral("A")} << QStringList() << QStringList()
                               << hex("01 00 41") + pairs14;
    // Sig fills caption 0 with count 03, the empty tip is 00 00, and <HR> is the text with count
    // 04; the other twelve fields make the 24 zero bytes.
    QTest::newRow("Sig and <HR>") << QStringList{QStringLiteral("Sig")} << QStringList()
                                  << QStringList{QStringLiteral("<HR>")}
                                  << hex("03 00 53 69 67 00 00 04 00 3C 48 52 3E") + QByteArray(24, '\0');
    // Button 0 is three empty fields (six zeros); button 1 has caption B and a five-byte text
    // whose CR LF is stored as is; nine empty fields follow.
    QTest::newRow("line break kept") << QStringList{QString(), QStringLiteral("B")} << QStringList()
                                     << QStringList{QString(), QStringLiteral("<P>\r\n")}
                                     << hex("00 00 00 00 00 00 01 00 42 00 00 05 00 3C 50 3E 0D 0A") +
                                            QByteArray(18, '\0');
}

void TestUserButtons::fileLayout()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, tips);
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, bytes);
    AppFixture f;
    f.ctx.settings.UserButtons = records(captions, tips, texts);
    const QString path = f.tempPath(QStringLiteral("default.udb"));
    // The save must produce exactly the expected bytes, and loading them after the list is cleared
    // must restore every field of all five records.
    QVERIFY(SaveUserButtonTexts(path));
    QCOMPARE(readBytes(path), bytes);

    // Clearing first makes sure the comparisons below see what the load produced, not what was set
    // before the save.
    f.ctx.settings.UserButtons.clear();
    QVERIFY(LoadUserButtonTexts(path));
    const QList<UserButtonRecord> back = f.ctx.settings.UserButtons;
    QCOMPARE(back.size(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(back[i].Caption, captions.value(i));
        QCOMPARE(back[i].Tip, tips.value(i));
        QCOMPARE(back[i].Text, texts.value(i));
    }
}

void TestUserButtons::shortFilesLeaveFieldsEmpty_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("caption0");
    QTest::addColumn<QString>("tip0");
    QTest::newRow("empty") << QByteArray() << QString() << QString();
    // The decoder fills fields in order and stops at the first one it cannot finish, so everything
    // after that stays empty.
    QTest::newRow("one field") << hex("03 00 53 69 67") << QStringLiteral("Sig") << QString();
    // A lone byte 02 cannot form a two-byte count, so the tip stays empty.
    QTest::newRow("half a count") << hex("03 00 53 69 67 02") << QStringLiteral("Sig") << QString();
    // The count 09 asks for nine bytes but only two follow, so the tip is not filled with the
    // partial 41 42.
    QTest::newRow("count past the end") << hex("03 00 53 69 67 09 00 41 42") << QStringLiteral("Sig") << QString();
}

void TestUserButtons::shortFilesLeaveFieldsEmpty()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, caption0);
    QFETCH(QString, tip0);
    // DecodeUserButtons returns five records even for empty input.
    const QList<UserButtonRecord> r = DecodeUserButtons(bytes);
    QCOMPARE(r.size(), 5);
    QCOMPARE(r[0].Caption, caption0);
    QCOMPARE(r[0].Tip, tip0);
    for (int i = 1; i < 5; ++i)
        QVERIFY(r[i].Caption.isEmpty() && r[i].Tip.isEmpty() && r[i].Text.isEmpty());
}

void TestUserButtons::codePageFileRoundTrips()
{
    AppFixture f;
    // "Café" and "©" in the single-byte code page.
    const QByteArray bytes = hex("04 00 43 61 66 E9 00 00 01 00 A9") + QByteArray(24, '\0');
    const QString path = f.tempPath(QStringLiteral("default.udb"));
    writeBytes(path, bytes);
    QVERIFY(LoadUserButtonTexts(path));
    QCOMPARE(f.ctx.settings.UserButtons[0].Caption, QStringLiteral("Caf\u00e9"));
    QCOMPARE(f.ctx.settings.UserButtons[0].Text, QStringLiteral("\u00a9"));
    // The save writes the fields back in the code page they were read in, not in UTF-8, so the
    // bytes match.
    QVERIFY(SaveUserButtonTexts(path));
    QCOMPARE(readBytes(path), bytes);
}

void TestUserButtons::unchangedFileStaysByteIdentical_data()
{
    // Each row is a file that a load followed by a save with no edits must reproduce byte for
    // byte. The rows include bytes that are not valid text on their own, data after the fifteenth
    // field, and files too short to hold fifteen fields.
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray empties = QByteArray(28, '\0'); // fourteen empty fields
    QTest::newRow("utf-8 text") << hex("02 00 C3 A9") + empties;
    QTest::newRow("field starting with a BOM") << hex("05 00 EF BB BF 41 42") + empties;
    // 41 C3 and A9 42 are each invalid UTF-8 alone; only keeping the raw bytes reproduces them.
    QTest::newRow("character split across two fields")
        << hex("02 00 41 C3 02 00 A9 42") + QByteArray(26, '\0');
    QTest::newRow("NUL inside a field") << hex("03 00 41 00 42") + empties;
    // Thirty zero bytes are fifteen empty fields; the text after them belongs to no field.
    QTest::newRow("bytes after the five records") << QByteArray(30, '\0') + "trailing junk";
    QTest::newRow("short file") << hex("03 00 53 69 67");
    QTest::newRow("count past the end") << hex("03 00 53 69 67 09 00 41 42");
    // An empty file must stay empty rather than being padded to thirty zero bytes.
    QTest::newRow("empty file") << QByteArray();
}

// Read at start-up and written at exit: a file nobody edited comes back unchanged.
void TestUserButtons::unchangedFileStaysByteIdentical()
{
    QFETCH(QByteArray, bytes);
    AppFixture f;
    const QString path = f.tempPath(QStringLiteral("default.udb"));
    writeBytes(path, bytes);
    QVERIFY(LoadUserButtonTexts(path));
    QVERIFY(SaveUserButtonTexts(path));
    // Comparing the hex forms prints readable byte lists when a row fails.
    QCOMPARE(readBytes(path).toHex(' '), bytes.toHex(' '));
}

void TestUserButtons::editKeepsOtherFieldsBytes()
{
    AppFixture f;
    const QString path = f.tempPath(QStringLiteral("default.udb"));
    // Caption and tip of button 1 each hold half of one UTF-8 character.
    writeBytes(path, hex("02 00 41 C3 02 00 A9 42") + QByteArray(26, '\0'));
    QVERIFY(LoadUserButtonTexts(path));
    // Only button 4's caption changes; the first two fields keep their half-characters, and the
    // empty fields in between are left as they were.
    f.ctx.settings.UserButtons[4].Caption = QStringLiteral("New");
    QVERIFY(SaveUserButtonTexts(path));
    // Expected: the eight original bytes, ten empty fields (20 zeros), the new caption 03 00
    // followed by New, then the empty tip and text of button 4.
    QCOMPARE(readBytes(path).toHex(' '),
             (hex("02 00 41 C3 02 00 A9 42") + QByteArray(20, '\0') + hex("03 00 4E 65 77 00 00 00 00")).toHex(' '));
}

void TestUserButtons::fifoIsNotRead()
{
    AppFixture f;
    const QString path = f.tempPath(QStringLiteral("default.udb"));
    // The path becomes a named pipe; opening it for reading would block until a writer appears.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Would wait for a writer for ever.
    QVERIFY(!LoadUserButtonTexts(path));
    // A failed load still leaves five records, so the buttons stay usable.
    QCOMPARE(f.ctx.settings.UserButtons.size(), 5);
    f.ctx.settings.UserButtons[0].Caption = QStringLiteral("Sig");
    // With a change pending, the save refuses to write into the pipe and does not replace it with
    // a regular file.
    QVERIFY(!SaveUserButtonTexts(path));
    QVERIFY(!QFileInfo(path).isFile());
}

void TestUserButtons::unreadableFileIsNotEmptied()
{
    // The superuser ignores permission bits, so the load would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0)
        QSKIP("the superuser reads any file");
    AppFixture f;
    const QString path = f.tempPath(QStringLiteral("default.udb"));
    const QByteArray old = hex("03 00 53 69 67") + QByteArray(28, '\0');
    writeBytes(path, old);
    // Mode 0200 lets the owner write the file but not read it.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    QVERIFY(!LoadUserButtonTexts(path));
    // Saved at exit with nothing changed: the buttons the program never saw stay.
    QVERIFY(SaveUserButtonTexts(path));
    // Read access is given back only so that the test can check the contents.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    QCOMPARE(readBytes(path), old);
}

void TestUserButtons::fullDiskKeepsOldFile()
{
    AppFixture f;
    const QString path = f.tempPath(QStringLiteral("default.udb"));
    const QByteArray old = hex("03 00 53 69 67") + QByteArray(28, '\0');
    writeBytes(path, old);
    QVERIFY(LoadUserButtonTexts(path));
    f.ctx.settings.UserButtons[0].Caption = QStringLiteral("Signature");
    bool saved = true;
    {
        // The zero FileSizeLimit lives only inside this block, so the save runs under it and the
        // read below does not.
        FileSizeLimit full{0};
        saved = SaveUserButtonTexts(path);
    }
    QVERIFY(!saved);
    // The old bytes survive, so the failed save neither truncated nor replaced the file.
    QCOMPARE(readBytes(path), old);
}

void TestUserButtons::missingFileGivesEmptyButtons()
{
    AppFixture f;
    // Records set beforehand must be cleared by the load.
    f.ctx.settings.UserButtons = records({QStringLiteral("old")});
    const QString path = f.tempPath(QStringLiteral("nothere/default.udb"));
    // A missing file is not an error: the load succeeds with five empty records and creates no
    // file.
    QVERIFY(LoadUserButtonTexts(path));
    QCOMPARE(f.ctx.settings.UserButtons.size(), 5);
    QVERIFY(f.ctx.settings.UserButtons[0].Caption.isEmpty());
    QVERIFY(!QFile::exists(path));
    // Saving where the folder is missing fails and says so.
    QVERIFY(!SaveUserButtonTexts(path));
}

void TestUserButtons::savingReplacesLongerFile()
{
    AppFixture f;
    const QString path = f.tempPath(QStringLiteral("default.udb"));
    // The first save writes a file much longer than the second one will.
    f.ctx.settings.UserButtons = records({QStringLiteral("Longer"), QStringLiteral("Two")}, {},
                                         {QStringLiteral("<BLOCKQUOTE>''</BLOCKQUOTE>")});
    QVERIFY(SaveUserButtonTexts(path));
    f.ctx.settings.UserButtons = records({QStringLiteral("A")});
    QVERIFY(SaveUserButtonTexts(path));
    // 31 bytes is caption A (01 00 41) plus fourteen empty fields; anything longer would mean the
    // old tail was left behind.
    QCOMPARE(readBytes(path).size(), 31);
}

void TestUserButtons::tooLongFieldIsRefused()
{
    // MaxUserButtonFieldBytes ASCII characters are exactly that many bytes in UTF-8 and still fit;
    // one more character does not.
    const QString fits(MaxUserButtonFieldBytes, QLatin1Char('x'));
    QVERIFY(FitsUserButtonField(fits));
    QVERIFY(!FitsUserButtonField(fits + QLatin1Char('x')));
    // Two bytes a character in UTF-8: half as many characters fit.
    QVERIFY(!FitsUserButtonField(QString(MaxUserButtonFieldBytes / 2 + 1, QChar(0x00e9))));
    // EncodeUserButtons returns no value when any field is too long, rather than cutting the field
    // short.
    QVERIFY(!EncodeUserButtons(records({}, {}, {fits + QLatin1Char('x')}), TextEncoding::Utf8));
    const auto ok = EncodeUserButtons(records({}, {}, {fits}), TextEncoding::Utf8);
    QVERIFY(ok);
    // Bytes 4 and 5 are the count for button 0's text, after the empty caption and tip counts; a
    // field at the limit writes FF FF, the largest two-byte count.
    QCOMPARE(ok->mid(4, 2), hex("FF FF"));
}

void TestUserButtons::captionsAndTips()
{
    Program p;
    p.f.ctx.settings.UserButtons = records({QStringLiteral("Sig"), QString(), QStringLiteral("Rule")},
                                           {QStringLiteral("my tip")});
    // applyToButtons copies captions and tips onto the buttons; a blank caption falls back to User
    // followed by the one-based number, and a blank tip falls back to DefaultUserButtonTip.
    app().service<UserButtonStore>()->applyToButtons(p.main);
    QCOMPARE(p.button(0)->text(), QStringLiteral("Sig"));
    QCOMPARE(p.button(0)->toolTip(), QStringLiteral("my tip"));
    QCOMPARE(p.button(1)->text(), QStringLiteral("User 2"));
    QCOMPARE(p.button(1)->toolTip(), DefaultUserButtonTip);
    QCOMPARE(p.button(4)->text(), QStringLiteral("User 5"));
    // The buttons take drops, which dropOnButton relies on.
    QVERIFY(p.button(2)->acceptDrops());
}

void TestUserButtons::applyInsertsAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selectWord");
    QTest::addColumn<QString>("result");
    // The document is "a word b"; with selectWord the last two open arguments select "word",
    // otherwise the caret sits at 2. The two apostrophes mark where the selection goes, so an
    // empty selection leaves the caret between the tags.
    QTest::newRow("bracket") << QStringLiteral("<B>''</B>") << true << QStringLiteral("a <B>word</B> b");
    QTest::newRow("bracket empty") << QStringLiteral("<B>''</B>") << false << QStringLiteral("a <B></B>word b");
    // An entity has no marker, so it replaces the selected word instead of wrapping it.
    QTest::newRow("entity as written") << QStringLiteral("&copy;") << true << QStringLiteral("a &copy; b");
    // Even with upper case preferred, the tag keeps the case it was written in.
    QTest::newRow("lower tag kept") << QStringLiteral("<br>") << false << QStringLiteral("a <br>word b");
    // Unlike a user tool, a button text keeps a literal backslash-n; it does not become a line
    // break.
    QTest::newRow("backslash n stays") << QStringLiteral("x\\ny") << false << QStringLiteral("a x\\nyword b");
}

void TestUserButtons::applyInsertsAsWritten()
{
    QFETCH(QString, text);
    QFETCH(bool, selectWord);
    QFETCH(QString, result);
    Program p;
    p.f.ctx.settings.LowerCaseFlag = false; // upper case preferred
    // Only button 1 has text; button 0 is left empty so that applying the wrong index would show.
    p.f.ctx.settings.UserButtons = records({}, {}, {QString(), text});
    Document *w = p.open(QStringLiteral("a word b"), 2, selectWord ? 6 : 2);
    QVERIFY(RunCommand(QStringLiteral("cmdUser(1)")));
    QCOMPARE(w->Editor()->TextAll(), result);
    // The verbatim flag must be off again once the insert is done.
    QVERIFY(!tagInsert().VerbatimInsert);
    if (!selectWord && text.contains(QLatin1String("''")))
        QCOMPARE(w->Editor()->SelStartOffset(), 5);
    // Applying a button also records it as the current one.
    QCOMPARE(userButtonsState().CurrentUserButton, 1);
}

void TestUserButtons::applyBlankOrWithoutDocument()
{
    Program p;
    // Button 0 has text; button 1 holds only spaces, which count as no text.
    p.f.ctx.settings.UserButtons = records({}, {}, {QStringLiteral("<HR>"), QStringLiteral("   ")});
    // No document: a new one is offered (declined) and nothing is inserted.
    p.f.prompter.expectMessage(QStringLiteral("edit window must be open"), Answer::Cancel);
    // Answering Cancel leaves no document open and nothing inserted.
    ApplyUserButtonText(0);
    QVERIFY(!ActiveDocument());

    Document *w = p.open(QStringLiteral("abc"), 1, 1);
    p.f.prompter.expectMessage(QStringLiteral("There is no user defined text to apply."));
    ApplyUserButtonText(1);
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("abc"));
    // unexpected() lists prompts the test did not ask for, so it must be empty.
    QVERIFY(p.f.prompter.unexpected().isEmpty());
    QVERIFY(p.f.prompter.messages().last().contains(
        QStringLiteral("\r\n\r\nTo add or edit user defined text, use the right mouse button to 'click' on a "
                       "'User Defined Text' button.")));
}

void TestUserButtons::editorOk_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("autoset");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("wantText");
    QTest::addColumn<QString>("wantTip");
    QTest::addColumn<QString>("wantCaption");
    // The callback fills in start, end and caption; OK trims the caption, joins start and end with
    // the two-apostrophe marker and sets the tip to that same text.
    QTest::newRow("bracket") << QStringLiteral("<B>") << QStringLiteral("</B>") << false << QStringLiteral(" Bold ")
                             << QStringLiteral("<B>''</B>") << QStringLiteral("<B>''</B>") << QStringLiteral("Bold");
    // An empty end stores the start alone, and a blank caption falls back to User 3 for index 2.
    QTest::newRow("blank caption") << QStringLiteral("&copy;") << QString() << false << QStringLiteral("  ")
                                   << QStringLiteral("&copy;") << QStringLiteral("&copy;") << QStringLiteral("User 3");
    // A blank start clears the text even though the end has text, and the tip goes back to the
    // default.
    QTest::newRow("blank start clears") << QStringLiteral("  ") << QStringLiteral("</B>") << false
                                        << QStringLiteral("X") << QString() << DefaultUserButtonTip
                                        << QStringLiteral("X");
    QTest::newRow("autoset") << QStringLiteral("I") << QString() << true << QStringLiteral("It")
                             << QStringLiteral("<I>''</I>") << QStringLiteral("<I>''</I>") << QStringLiteral("It");
}

void TestUserButtons::editorOk()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, autoset);
    QFETCH(QString, caption);
    QFETCH(QString, wantText);
    QFETCH(QString, wantTip);
    QFETCH(QString, wantCaption);
    Program p;
    // Button 2 starts with <P>''</P>, which the editor should split into its two boxes.
    p.f.ctx.settings.UserButtons = records({}, {}, {QString(), QString(), QStringLiteral("<P>''</P>")});
    p.f.prompter.expectDialog(QStringLiteral("frmEditUserDefinedButtons"), [&](QDialog &d) {
        auto &e = static_cast<frmEditUserDefinedButtons &>(d);
        // If the editor does not show the split text and the default caption, the callback
        // rejects, and the comparisons below then fail.
        if (e.txtEditStart->text() != QLatin1String("<P>") || e.txtEditEnd->text() != QLatin1String("</P>") ||
            e.txtButtonCaption->text() != QLatin1String("User 3"))
            return int(QDialog::Rejected);
        e.txtEditStart->setText(start);
        if (autoset)
            e.chkAutosetHTMLTags->setChecked(true); // copies the start into the end box
        else
            e.txtEditEnd->setText(end);
        e.txtButtonCaption->setText(caption);
        // cmdOK_Click decides whether the dialog is accepted; its result becomes the dialog's exit
        // code.
        e.cmdOK_Click();
        return e.result();
    });
    // The true argument opens the editor for button 2 rather than applying its text, as the
    // expected dialog shows.
    QVERIFY(RunCommand(QStringLiteral("cmdUser(2)"), true));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
    const UserButtonRecord r = p.f.ctx.settings.UserButtons[2];
    QCOMPARE(r.Text, wantText);
    QCOMPARE(r.Tip, wantTip);
    QCOMPARE(r.Caption, wantCaption);
    QCOMPARE(p.button(2)->text(), wantCaption);
    QCOMPARE(shownToolTip(p.button(2)), wantTip);
}

void TestUserButtons::editorRefusesOverlongText()
{
    Program p;
    p.f.ctx.settings.UserButtons = records({QStringLiteral("Keep")}, {}, {QStringLiteral("old")});
    bool accepted = true;
    p.f.prompter.expectDialog(QStringLiteral("frmEditUserDefinedButtons"), [&](QDialog &d) {
        auto &e = static_cast<frmEditUserDefinedButtons &>(d);
        // The box holds at most 32767 characters; three bytes each in UTF-8.
        e.txtEditStart->setText(QString(30000, QChar(0x20ac)));
        e.cmdOK_Click();
        accepted = e.result() == QDialog::Accepted;
        return e.result();
    });
    // The editor warns with a message containing "too long" and is not accepted.
    p.f.prompter.expectMessage(QStringLiteral("too long"));
    EditUserButton(0);
    QVERIFY(!accepted);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
    // The refused edit leaves both text and caption as they were.
    QCOMPARE(p.f.ctx.settings.UserButtons[0].Text, QStringLiteral("old"));
    QCOMPARE(p.f.ctx.settings.UserButtons[0].Caption, QStringLiteral("Keep"));
}

void TestUserButtons::droppedToolOpensEditor()
{
    Program p;
    QString start, end, caption;
    p.f.prompter.expectDialog(QStringLiteral("frmEditUserDefinedButtons"), [&](QDialog &d) {
        auto &e = static_cast<frmEditUserDefinedButtons &>(d);
        start = e.txtEditStart->text();
        end = e.txtEditEnd->text();
        caption = e.txtButtonCaption->text();
        return int(QDialog::Rejected);
    });
    // The tool is split at its marker: the start keeps its leading space, the literal backslash-n
    // at the end becomes CR LF, and the caption comes from the trimmed tool.
    EditButtonFromToolDrop(1, QStringLiteral(" <FONT COLOR=red>''</FONT>\\n"));
    QCOMPARE(start, QStringLiteral(" <FONT COLOR=red>"));
    QCOMPARE(end, QStringLiteral("</FONT>\r\n"));
    // Trimmed, the tool begins "<FONT COLOR", and its first seven characters give <FONT C.
    QCOMPARE(caption, QStringLiteral("<FONT C"));
    // The drop makes button 1 the current one before the editor opens.
    QCOMPARE(userButtonsState().CurrentUserButton, 1);
    // Cancel changes nothing.
    QVERIFY(p.f.ctx.settings.UserButtons.value(1).Text.isEmpty());
}

void TestUserButtons::dropOnButton()
{
    // Start-up alone makes the buttons take dropped tools.
    Program p;
    QString start;
    p.f.prompter.expectDialog(QStringLiteral("frmEditUserDefinedButtons"), [&](QDialog &d) {
        auto &e = static_cast<frmEditUserDefinedButtons &>(d);
        start = e.txtEditStart->text();
        e.cmdOK_Click();
        return e.result();
    });
    QMimeData data;
    // The drag carries the tool text under frmUserTools' own MIME type; the plain-text drag below
    // is refused.
    data.setData(frmUserTools::toolMimeType(), QByteArray("<TT>''</TT>"));
    QAbstractButton *b = p.button(3);
    // Events are sent straight to the button, so no real drag or mouse is needed.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(b, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(b, &drop);
    // QTRY_COMPARE waits, as the editor may open after the drop event has returned.
    QTRY_COMPARE(start, QStringLiteral("<TT>"));
    QCOMPARE(p.f.ctx.settings.UserButtons[3].Text, QStringLiteral("<TT>''</TT>"));
    QCOMPARE(b->text(), QStringLiteral("<TT>''<")); // the first 7 characters of the tool
    // Other data is not taken.
    QMimeData plain;
    plain.setText(QStringLiteral("x"));
    QDragEnterEvent other(QPoint(2, 2), Qt::CopyAction, &plain, Qt::LeftButton, Qt::NoModifier);
    // A new event starts out accepted; ignoring it first means only the button's handler could
    // accept it.
    other.ignore();
    QCoreApplication::sendEvent(b, &other);
    QVERIFY(!other.isAccepted());
}

void TestUserButtons::savedButtonsAfterRestart()
{
    // Later delays start-up so that the buttons file can be written into the home folder before
    // the program reads it.
    Program p{EditorProgram::Later};
    // EncodeUserButtons gives the same bytes a save would write.
    const std::optional<QByteArray> saved = EncodeUserButtons(
        records({QStringLiteral("Sig"), QString(), QStringLiteral("Rule")}, {QStringLiteral("my tip")},
                {QStringLiteral("-- me"), QString(), QStringLiteral("<HR>")}),
        TextEncoding::Utf8);
    QVERIFY(saved);
    writeBytes(p.f.home() + "default.udb", *saved);
    p.start();

    QCOMPARE(p.button(0)->text(), QStringLiteral("Sig"));
    QCOMPARE(p.button(0)->toolTip(), QStringLiteral("my tip"));
    QCOMPARE(p.button(1)->text(), QStringLiteral("User 2"));
    QCOMPARE(p.button(2)->text(), QStringLiteral("Rule"));

    // OK in the button editor keeps the saved caption.
    QString shown;
    p.f.prompter.expectDialog(QStringLiteral("frmEditUserDefinedButtons"), [&](QDialog &d) {
        auto &e = static_cast<frmEditUserDefinedButtons &>(d);
        shown = e.txtButtonCaption->text();
        e.cmdOK_Click();
        return e.result();
    });
    // OK with no changes must keep the caption read from the file.
    QVERIFY(RunCommand(QStringLiteral("cmdUser(2)"), true));
    QCOMPARE(shown, QStringLiteral("Rule"));
    QCOMPARE(p.f.ctx.settings.UserButtons[2].Caption, QStringLiteral("Rule"));
    QCOMPARE(p.button(2)->text(), QStringLiteral("Rule"));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

QTEST_MAIN(TestUserButtons)
#include "tst_userbuttons.moc"
