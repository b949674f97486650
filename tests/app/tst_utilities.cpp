/*
 * Tests the utility functions against a new AppContext for each test, whose ini, program and work
 * folders all point at one temporary folder. A ScriptedPrompter stands in for the message boxes,
 * file choosers and font chooser the utilities raise. Each test first scripts the prompts it
 * expects (expectMessage, expectOpenFile, expectSaveFile, expectFont), then calls a utility and
 * checks the returned value, the files on disk, the settings and the prompter's asked() record.
 * cleanup tears down in an order that lets the prompter fail the test over unused or unscripted
 * prompts, and also checks that no override cursor was left behind.
 */
#include "AppContext.h"
#include "AttributeText.h"
#include "FakeDocuments.h"
#include "HelpService.h"
#include "HostileValues.h"
#include "ScriptedPrompter.h"
#include "TextCodec.h"
#include "modUtilities.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// A missing file and an empty file both come back as an empty array, so tests that must tell them
// apart check QFileInfo::exists as well.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// On failure QVERIFY returns only from this helper, not from the calling test; QtTest still
// records the failure, but the caller carries on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Keeps the file and context of the last showContext call so showHelp can compare them; isOpen is
// true once a nonzero context has been shown.
class FakeHelp : public HelpService {
public:
    void showContext(const QString &helpFile, int context) override
    {
        file = helpFile;
        shown = context;
    }
    void quit(const QString &) override {}
    bool isOpen() const override { return shown != 0; }
    QString file;
    // Zero means no help has been shown yet.
    int shown = 0;
};

} // namespace

class TestUtilities : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void splitPath_data();
    void splitPath();
    void fileNameFromPath();
    void tagCase();
    void escapeAttributeValue_data();
    void escapeAttributeValue();
    void errorBoxes();

    void makeTempFileNameSkipsTakenNumbers();
    void makeTempFileNameReportsBadFolder();
    void getTempNameStaysInFolder_data();
    void getTempNameStaysInFolder();

    void readTextFileMissing();
    void readTextFileDecodes_data();
    void readTextFileDecodes();
    void writeTextFile();
    void writeTextFileFailureIsReported();
    void loadTextFileIntoBox();

    void loadListFromFile();
    void saveListToFile();
    void insertAndRemoveDuplicates();

    void openDialogCancel();
    void choosersRememberFolder();
    void appletChooserTitle();
    void confirmDeleteFile();
    void defaultFontCancelChangesNothing();
    void defaultFontOkStoresAndApplies();
    void showHelp();

private:
    std::unique_ptr<AppContext> m_app;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    // Owns the temporary folder; resetting it deletes the folder and everything written into it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Every file a test writes or expects is built through this, so it lands inside the folder
    // that cleanup removes.
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

// Runs before each test function, so no test sees another's settings, scripted answers or files.
// showHelp expects AppPath plus a bare file name, which relies on the trailing '/' added here.
void TestUtilities::init()
{
    m_app = std::make_unique<AppContext>();
    m_prompter = std::make_unique<ScriptedPrompter>();
    // The context gets a plain pointer; m_prompter keeps ownership.
    m_app->services.prompter = m_prompter.get();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_app->IniDir = m_dir->path() + QLatin1Char('/');
    m_app->AppPath = m_dir->path() + QLatin1Char('/');
    m_app->WorkDir = m_dir->path() + QLatin1Char('/');
}

void TestUtilities::cleanup()
{
    // The context is reset before the prompter, so it never holds a pointer to a destroyed
    // prompter while it still exists.
    m_dir.reset();
    m_app.reset();
    m_prompter.reset(); // fails the test on an unused answer or an unscripted prompt
    // Catches a WaitCursor or other override that was set during the test and never restored.
    QVERIFY(!QGuiApplication::overrideCursor());
}

// The rows pin down the split rules. ext keeps its dot. A name without a dot gives ext "." with
// hasExt still true, and only a trailing separator gives hasExt false. A leading-dot name goes
// wholly into ext. With "\\" as the separator, forward slashes come out as backslashes in dir
// ("C:/web/page.html" gives "C:\\web\\"). With "/", a backslash is an ordinary name character.
void TestUtilities::splitPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("hasExt");

    const QString slash = QStringLiteral("/");
    const QString back = QStringLiteral("\\");
    QTest::newRow("last dot") << "/web/a.b.htm" << slash << "/web/" << "a.b" << ".htm" << true;
    QTest::newRow("no dot") << "/web/readme" << slash << "/web/" << "readme" << "." << true;
    QTest::newRow("dot file") << ".profile" << slash << "" << "" << ".profile" << true;
    QTest::newRow("dotted folder") << "/home/u/a.b/readme" << slash << "/home/u/a.b/" << "readme" << "." << true;
    QTest::newRow("trailing separator") << "/web/" << slash << "/web/" << "" << "" << false;
    QTest::newRow("no folder") << "page.html" << slash << "" << "page" << ".html" << true;
    QTest::newRow("backslash is a name character") << "/web/a\\b.htm" << slash << "/web/" << "a\\b" << ".htm" << true;
    QTest::newRow("old separator") << "C:/web/page.html" << back << "C:\\web\\" << "page" << ".html" << true;
    QTest::newRow("old separator, mixed") << "C:\\web/sub\\x.gif" << back << "C:\\web\\sub\\" << "x" << ".gif" << true;
}

// QTEST compares each field against the column of the same name in the current row.
void TestUtilities::splitPath()
{
    QFETCH(QString, path);
    QFETCH(QString, separator);
    const SplitPathResult r = SplitPath(path, separator);
    QTEST(r.dir, "dir");
    QTEST(r.name, "name");
    QTEST(r.ext, "ext");
    QTEST(r.hasExt, "hasExt");
}

void TestUtilities::fileNameFromPath()
{
    QCOMPARE(FileNameFromPath(QStringLiteral("/web/sub/page.htm")), QStringLiteral("page.htm"));
    // Either kind of slash ends the folder part, as the mixed path shows.
    QCOMPARE(FileNameFromPath(QStringLiteral("C:\\web/sub\\page.htm")), QStringLiteral("page.htm"));
    QCOMPARE(FileNameFromPath(QStringLiteral("page.htm")), QStringLiteral("page.htm"));
    QCOMPARE(BackslashToSlash(QStringLiteral("a\\b\\c")), QStringLiteral("a/b/c"));
    QCOMPARE(SlashToBackslash(QStringLiteral("a/b/c")), QStringLiteral("a\\b\\c"));
}

// The tag is returned unchanged until LowerCaseFlag is set; after that the whole tag is lowered,
// quoted value included ("X.HTM" becomes "x.htm").
void TestUtilities::tagCase()
{
    const QString tag = QStringLiteral("<A HREF=\"X.HTM\">");
    QCOMPARE(TagCase(tag), tag);
    m_app->settings.LowerCaseFlag = true;
    QCOMPARE(TagCase(tag), QStringLiteral("<a href=\"x.htm\">"));
}

void TestUtilities::escapeAttributeValue_data()
{
    addHostileValueRows();
}

void TestUtilities::escapeAttributeValue()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    QCOMPARE(EscapeAttributeValue(value), written);
    // A value passed through twice is written the same: nothing doubles.
    QCOMPARE(EscapeAttributeValue(written), written);
}

// Both scripted messages must come out as Critical, OK-only boxes with "Error: " put before the
// given text. The first is raised inside a WaitCursor scope, and the check after it shows the wait
// cursor is still set once the box returns; leaving the scope clears it, which cleanup verifies.
void TestUtilities::errorBoxes()
{
    m_prompter->expectMessage(QStringLiteral("Error: disk full")).expectMessage(QStringLiteral("Error: No such file"));
    {
        WaitCursor wait;
        ShowErrorText(QStringLiteral("disk full"));
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    ShowErrorMessage(QStringLiteral("No such file"));
    const auto &asked = m_prompter->asked();
    QCOMPARE(asked.size(), 2);
    for (const auto &a : asked) {
        QCOMPARE(a.title, QStringLiteral("Markwell Quire 97"));
        QCOMPARE(a.icon, MsgIcon::Critical);
        QCOMPARE(a.buttons, MsgButtons::OK);
    }
    QCOMPARE(asked[0].text, QStringLiteral("Error: disk full"));
}

// With ~html1 and ~html2 already there, the next free number is 3. The file is actually created,
// with no group or other read or write rights, and the existing files are left untouched.
void TestUtilities::makeTempFileNameSkipsTakenNumbers()
{
    writeBytes(path(QStringLiteral("~html1.tmp")), "taken");
    writeBytes(path(QStringLiteral("~html2.tmp")), "taken");

    const QString first = MakeTempFileName();
    QCOMPARE(first, path(QStringLiteral("~html3.tmp")));
    QVERIFY(QFileInfo::exists(first));
    QCOMPARE(QFileInfo(first).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    QCOMPARE(readBytes(path(QStringLiteral("~html1.tmp"))), QByteArray("taken"));

    // After ~html3 is removed the next name is still 4, not 3: TempNameCounter only moves forward.
    QFile::remove(first);
    QCOMPARE(MakeTempFileName(m_dir->path()), path(QStringLiteral("~html4.tmp")));
    QCOMPARE(m_app->TempNameCounter, 4);
}

// A folder that doesn't exist yields an empty name and exactly one error box.
void TestUtilities::makeTempFileNameReportsBadFolder()
{
    m_prompter->expectMessage(QStringLiteral("Error: "));
    QCOMPARE(MakeTempFileName(path(QStringLiteral("missing"))), QString());
    QCOMPARE(m_prompter->messages().size(), 1);
}

// The expected prefix is the part before the dot, cut to at most seven characters: "autosavefile"
// gives "autosav" and "abcdefghi.x" gives "abcdefg".
void TestUtilities::getTempNameStaysInFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("short") << "auto" << "auto";
    QTest::newRow("long") << "autosavefile" << "autosav";
    QTest::newRow("dot early") << "ab.cd" << "ab";
    QTest::newRow("dot late") << "abcdefghi.x" << "abcdefg";
}

// Two calls must give two different files that both exist in the folder asked for. The file count
// in the temporary folder's top level shows nothing was created outside it.
void TestUtilities::getTempNameStaysInFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, prefix);
    const QString backups = path(QStringLiteral("backup"));
    QVERIFY(QDir().mkpath(backups));
    const QString a = GetTempName(backups, name);
    const QString b = GetTempName(backups, name);
    QVERIFY(!a.isEmpty());
    QVERIFY(a != b);
    for (const QString &p : {a, b}) {
        const QFileInfo info(p);
        QCOMPARE(info.absolutePath(), backups);
        QVERIFY(info.fileName().startsWith(prefix));
        QVERIFY(info.exists());
    }
    // Nothing else was left behind.
    QCOMPARE(QDir(backups).entryList(QDir::Files).size(), 2);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 0);
}

// The message must be longer than its fixed parts plus the path, so some reason text has to follow
// the "; ".
void TestUtilities::readTextFileMissing()
{
    const QString p = path(QStringLiteral("none.htm"));
    m_prompter->expectMessage(QStringLiteral("Error: Unable to open file ") + p + QStringLiteral("; "));
    QCOMPARE(ReadTextFile(p, QStringLiteral("prefix")), QString());
    QCOMPARE(m_prompter->asked().size(), 1);
    QVERIFY(m_prompter->asked()[0].text.size() > QStringLiteral("Error: Unable to open file ; ").size() + p.size());
}

// One function must read both a windows-1252 file and a UTF-8 file, keeping line breaks as they
// are. The empty row checks that an empty file is not an error.
void TestUtilities::readTextFileDecodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("windows-1252") << QByteArray("caf\xe9 \x93q\x94\r\n") << QStringLiteral("café “q”\r\n");
    QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9\nx") << QStringLiteral("café\nx");
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestUtilities::readTextFileDecodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QString p = path(QStringLiteral("in.htm"));
    writeBytes(p, bytes);
    // The second argument is put before the decoded text, even when the file is empty.
    QCOMPARE(ReadTextFile(p, QStringLiteral(">")), QStringLiteral(">") + text);
}

// The file is written as UTF-8 and a "\r\n" is added after the last line; an existing "\r\n"
// inside the text stays single. The second write checks that an owner-only file stays owner-only
// when it is replaced.
void TestUtilities::writeTextFile()
{
    const QString p = path(QStringLiteral("out.txt"));
    QVERIFY(WriteTextFile(p, QStringLiteral("caf\u00e9\r\nline")));
    QCOMPARE(readBytes(p), QByteArray("caf\xc3\xa9\r\nline\r\n"));
    // Replacing keeps the rights of the file it replaces.
    QVERIFY(QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(WriteTextFile(p, QStringLiteral("x")));
    QCOMPARE(readBytes(p), QByteArray("x\r\n"));
    QCOMPARE(QFileInfo(p).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

// A missing parent folder gives false and one error box.
void TestUtilities::writeTextFileFailureIsReported()
{
    m_prompter->expectMessage(QStringLiteral("Error: "));
    QVERIFY(!WriteTextFile(path(QStringLiteral("missing/out.txt")), QStringLiteral("x")));
    QCOMPARE(m_prompter->messages().size(), 1);
}

// A missing file returns false and leaves the box as it was. The loaded file mixes "\r\n" and "\n"
// endings, and the last line has no break at all.
void TestUtilities::loadTextFileIntoBox()
{
    QPlainTextEdit box;
    box.setPlainText(QStringLiteral("old"));
    QVERIFY(!LoadTextFileIntoBox(path(QStringLiteral("none.txt")), &box));
    QCOMPARE(box.toPlainText(), QStringLiteral("old"));

    const QString p = path(QStringLiteral("lines.txt"));
    writeBytes(p, "one\r\ntwo\nthree");
    QVERIFY(LoadTextFileIntoBox(p, &box));
    // Every line, the last included, ends in a line break.
    QCOMPARE(box.toPlainText().split(QRegularExpression(QStringLiteral("\r?\n"))),
             QStringList({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QString()}));
}

// A missing file and an empty file both return 0 and add nothing. A real file's lines are appended
// after the existing items, a blank line becomes an empty item, and the return is the number of
// lines read (3), not the list's new count (5). updatesEnabled being true afterwards shows any
// pause in repainting was undone.
void TestUtilities::loadListFromFile()
{
    QListWidget list;
    list.addItems({QStringLiteral("a"), QStringLiteral("b")});

    QCOMPARE(LoadListFromFile(path(QStringLiteral("none.txt")), &list), 0);
    const QString empty = path(QStringLiteral("empty.txt"));
    writeBytes(empty, QByteArray());
    QCOMPARE(LoadListFromFile(empty, &list), 0);
    QCOMPARE(list.count(), 2);

    const QString three = path(QStringLiteral("three.txt"));
    writeBytes(three, "x\r\n\r\nhttp://z/\r\n");
    QCOMPARE(LoadListFromFile(three, &list), 3);
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    QCOMPARE(texts, QStringList({"a", "b", "x", "", "http://z/"}));
    QVERIFY(list.updatesEnabled());
}

// Saving an empty list returns 0 and leaves the existing file byte for byte.
void TestUtilities::saveListToFile()
{
    const QString p = path(QStringLiteral("list.txt"));
    writeBytes(p, "caf\xe9\r\n");
    QListWidget list;
    QCOMPARE(SaveListToFile(p, &list), 0);
    QCOMPARE(readBytes(p), QByteArray("caf\xe9\r\n"));

    // The list loads and saves back byte for byte, in its own encoding.
    QCOMPARE(LoadListFromFile(p, &list), 1);
    list.addItem(QStringLiteral("na\u00efve"));
    // The return is the number of items written. The file keeps its single-byte encoding because
    // both items fit in it.
    QCOMPARE(SaveListToFile(p, &list), 2);
    QCOMPARE(readBytes(p), QByteArray("caf\xe9\r\nna\xefve\r\n"));

    // A character the old encoding can't hold is kept, as UTF-8.
    list.addItem(QStringLiteral("\u20ac\u4e2d"));
    QCOMPARE(SaveListToFile(p, &list), 3);
    // Once an item can't be held in the old encoding, the whole file is read back through
    // TextCodec to show that every line survived.
    QCOMPARE(TextCodec::readFile(p)->text, QStringLiteral("caf\u00e9\r\nna\u00efve\r\n\u20ac\u4e2d\r\n"));

    m_prompter->expectMessage(QStringLiteral("Error: "));
    // A missing folder gives -1 and an error box.
    QCOMPARE(SaveListToFile(path(QStringLiteral("missing/list.txt")), &list), -1);
}

// Each insert returns the new count. With row 0 current, "a" goes in before "b", at the current
// row. Only equal neighbours are merged: "b", "B", "b" all stay, because case counts.
void TestUtilities::insertAndRemoveDuplicates()
{
    QListWidget list;
    QCOMPARE(InsertListItem(&list, QStringLiteral("b")), 1);
    list.setCurrentRow(0);
    QCOMPARE(InsertListItem(&list, QStringLiteral("a")), 2);
    QCOMPARE(list.item(0)->text(), QStringLiteral("a"));
    QCOMPARE(list.item(1)->text(), QStringLiteral("b"));

    list.clear();
    list.addItems({"a", "a", "a", "b", "B", "b", "c", "c"});
    RemoveAdjacentDuplicates(&list);
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    QCOMPARE(texts, QStringList({"a", "b", "B", "b", "c"}));
}

// Cancelling either chooser returns an empty string and raises no message.
void TestUtilities::openDialogCancel()
{
    m_prompter->expectOpenFile(QString()).expectSaveFile(QString());
    QCOMPARE(ShowOpenDialog(QStringLiteral("Open"), QStringLiteral("All Files (*.*)|*.*")), QString());
    QCOMPARE(ShowSaveDialog(QStringLiteral("Save"), QStringLiteral("All Files (*.*)|*.*")), QString());
    QVERIFY(m_prompter->messages().isEmpty());
}

// The prompter's detail field records the folder each chooser opened in, and text records its
// filter. With nothing remembered, the HTML chooser starts in ImageDirectory. A chosen file's
// folder becomes both LastHtmlFileDir and WorkDir.
void TestUtilities::choosersRememberFolder()
{
    m_app->settings.ImageDirectory = QStringLiteral("/images");
    const QString chosen = path(QStringLiteral("site/index.htm"));
    m_prompter->expectOpenFile(chosen).expectOpenFile(QString()).expectOpenFile(QString()).expectOpenFile(QString());

    QCOMPARE(ChooseHtmlFile(), chosen);
    QCOMPARE(m_prompter->asked()[0].detail, QStringLiteral("/images"));
    QCOMPARE(m_app->LastHtmlFileDir, path(QStringLiteral("site")));
    QCOMPARE(m_app->WorkDir, path(QStringLiteral("site")));

    // Cancel remembers nothing; the next chooser opens where the last file was.
    QCOMPARE(ChooseHtmlFile(), QString());
    QCOMPARE(m_prompter->asked()[1].detail, path(QStringLiteral("site")));
    // ChooseAnyFile opens in the same remembered folder as the HTML chooser, while the video
    // chooser still starts in ImageDirectory. None of these cancels moves WorkDir.
    QCOMPARE(ChooseAnyFile(), QString());
    QCOMPARE(m_prompter->asked()[2].detail, path(QStringLiteral("site")));
    QCOMPARE(m_prompter->asked()[2].title, QStringLiteral("Select a file"));
    QCOMPARE(ChooseVideoFile(), QString());
    QCOMPARE(m_prompter->asked()[3].detail, QStringLiteral("/images"));
    QCOMPARE(m_prompter->asked()[3].text, QStringLiteral("Video Files (*.avi)|*.avi|All Files (*.*)|*.*"));
    QCOMPARE(m_app->WorkDir, path(QStringLiteral("site")));
}

// The applet chooser's title and filter are fixed, and the folder of the chosen file is kept in
// LastAppletFileDir.
void TestUtilities::appletChooserTitle()
{
    m_prompter->expectOpenFile(QStringLiteral("/java/Clock.class"));
    QCOMPARE(ChooseAppletFile(), QStringLiteral("/java/Clock.class"));
    const auto &a = m_prompter->asked()[0];
    QCOMPARE(a.title, QStringLiteral("Select an HTML file"));
    QCOMPARE(a.text, QStringLiteral("Applet Files (*.class)|*.class|All Files (*.*)|*.*"));
    QCOMPARE(m_app->LastAppletFileDir, QStringLiteral("/java"));
}

// Cancel keeps the file. OK deletes it and then shows an Information box. The question itself is
// Critical with OK and Cancel.
void TestUtilities::confirmDeleteFile()
{
    const QString p = path(QStringLiteral("doomed.htm"));
    writeBytes(p, "x");

    m_prompter->expectMessage(QStringLiteral("Are you sure"), Answer::Cancel);
    ConfirmDeleteFile(p);
    QVERIFY(QFileInfo::exists(p));

    m_prompter->expectMessage(QStringLiteral("Are you sure"), Answer::OK).expectMessage(QStringLiteral("File deleted"));
    ConfirmDeleteFile(p);
    QVERIFY(!QFileInfo::exists(p));
    const auto &asked = m_prompter->asked();
    QCOMPARE(asked[1].text, QStringLiteral("Are you sure you want to delete file ") + p + QStringLiteral("?"));
    QCOMPARE(asked[1].icon, MsgIcon::Critical);
    QCOMPARE(asked[1].buttons, MsgButtons::OKCancel);
    QCOMPARE(asked[2].text, QStringLiteral("File deleted"));
    QCOMPARE(asked[2].icon, MsgIcon::Information);

    // A file that is already gone: the system's reason, no "File deleted".
    m_prompter->expectMessage(QStringLiteral("Are you sure"), Answer::OK).expectMessage(QStringLiteral("Error: "));
    ConfirmDeleteFile(p);
}

// Preset values make it visible that a cancelled chooser (nullopt) writes none of the four
// settings and never applies a font to the documents. The chooser opens showing the current font
// name as its text.
void TestUtilities::defaultFontCancelChangesNothing()
{
    Settings &s = m_app->settings;
    s.DefaultFontName = QStringLiteral("Courier New");
    s.DefaultFontSize = QStringLiteral("10");
    s.DefaultFontBold = QStringLiteral("-1");
    s.DefaultFontItalic = QStringLiteral("0");
    bool called = false;
    FakeDocuments documents;
    documents.onSetFont = [&](const QString &, double, bool, bool) { called = true; };
    m_app->provide<DocumentService>(&documents);

    m_prompter->expectFont(std::nullopt);
    ChooseDefaultFont();
    QCOMPARE(m_prompter->asked()[0].title, QStringLiteral("Select Font"));
    QCOMPARE(m_prompter->asked()[0].text, QStringLiteral("Courier New"));
    QCOMPARE(s.DefaultFontName, QStringLiteral("Courier New"));
    QCOMPARE(s.DefaultFontSize, QStringLiteral("10"));
    QCOMPARE(s.DefaultFontBold, QStringLiteral("-1"));
    QCOMPARE(s.DefaultFontItalic, QStringLiteral("0"));
    QVERIFY(!called);
}

// The chosen font is stored as text: size "10.5", bold and italic as "False" and "True". It is
// also passed to the document service with its values unchanged.
void TestUtilities::defaultFontOkStoresAndApplies()
{
    FontChoice applied;
    FakeDocuments documents;
    documents.onSetFont = [&](const QString &name, double size, bool bold, bool italic) {
        applied = FontChoice{name, size, bold, italic};
    };
    m_app->provide<DocumentService>(&documents);
    m_prompter->expectFont(FontChoice{QStringLiteral("DejaVu Sans Mono"), 10.5, false, true});
    ChooseDefaultFont();
    const Settings &s = m_app->settings;
    QCOMPARE(s.DefaultFontName, QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(s.DefaultFontSize, QStringLiteral("10.5"));
    QCOMPARE(s.DefaultFontBold, QStringLiteral("False"));
    QCOMPARE(s.DefaultFontItalic, QStringLiteral("True"));
    QCOMPARE(applied.name, QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(applied.size, 10.5);
    QVERIFY(!applied.bold);
    QVERIFY(applied.italic);
}

// With no help service set, ShowHelp does nothing, and there are no prompts to script. With one
// set, it asks for the help file in AppPath at context 501.
void TestUtilities::showHelp()
{
    ShowHelp(); // no help service: nothing happens
    FakeHelp help;
    m_app->services.help = &help;
    ShowHelp();
    QCOMPARE(help.file, m_app->AppPath + QStringLiteral("Quire97.hlp"));
    QCOMPARE(help.shown, 501);
}

QTEST_MAIN(TestUtilities)
#include "tst_utilities.moc"
