// Loading and saving the options of Quire97.ini: the program's own keys and the editor's.
// uses: program

#include "AppFixture.h"
#include "UserButtonStore.h"
#include "modEditor.h"
#include "modIniRegistry.h"
#include "modSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {

// The settings tables of the whole program: its own and the editor's.
struct SettingsFixture : AppFixture {
    // Registering the editor's settings on top of AppFixture's tables makes LoadSettings and
    // SaveSettings in these tests cover both sets of keys.
    SettingsFixture() { RegisterEditorSettings(); }
};

// Every key that an exit writes, in the order it writes them.
const QStringList SaveOrder = {
    "Tester/DDEFlag", "Tester/StartupUseURL", "Tester/DDEUseURL", "Tester/AutoSaveFlag",
    "Auto File Save/SaveOnClose", "Auto File Save/SaveEveryFive",
    "HTML Style/LowerCaseFlag", "HTML Style/UseColoredTags", "HTML Style/BracketParagraphs",
    "HTML Style/BracketParagraphsStyle",
    "Default Font/FontName", "Default Font/FontSize", "Default Font/FontBold", "Default Font/FontItalic",
    "Paragraph Button/LineBreaks", "Unix Options/ConvertUnixFlag",
    "Display/LowerToolBarVisible",
    "Display/BasicToolsTop", "Display/BasicToolsLeft", "Display/BasicToolsVisible", "Display/LowerToolBarVisible",
    "Display/UserToolsTop", "Display/UserToolsLeft", "Display/UserToolsVisible", "Display/UserToolsSize",
    "Display/UserToolsWidth", "Display/UserToolsHeight",
    "User Tools/UserToolsPath",
    "Publish Options/WebRoot", "Publish Options/ShowAllFiles",
    "Display/ToolTips",
    "Display/WindowState", "Display/WindowTop", "Display/WindowLeft", "Display/WindowWidth", "Display/WindowHeight",
    "Display/FormToolsTop", "Display/FormToolsLeft", "Display/FormToolsVisible",
    "Display/TableAidletTop", "Display/TableAidletLeft", "Display/TableAidletVisible",
    "Directories/SaveDirectory", "Directories/OpenDirectory", "Directories/ImageDirectory",
    "Directories/BackupDirectory",
    "Tester/TestProgram",
    "Browsers/Number",
};

// The "section/key" pairs of an INI file as they stand in it.
QStringList fileLayout(const QString &path)
{
    // Each key is paired with the section header that last came before it. A key that comes before
    // any header gets an empty section, so "a=1" there gives "/a".
    QStringList out;
    QString section;
    // Splitting on an optional carriage return reads CRLF and LF files alike. The empty piece
    // after a final newline has no '=' and adds nothing.
    const QStringList lines = QString::fromUtf8(readBytes(path)).split(QRegularExpression("\r?\n"));
    // Lines that are neither a bracketed header nor contain '=' (blanks, stray text) are skipped.
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        // The key is the text before the first '=', trimmed, so "  Key = v" gives "Key". A
        // header's inner text is kept as it stands.
        if (line.startsWith('[') && line.endsWith(']'))
            section = line.mid(1, line.size() - 2);
        else if (line.contains('='))
            out << section + '/' + line.left(line.indexOf('=')).trimmed();
    }
    // Repeated keys are kept in file order, so a key stored twice would fail the comparison
    // against layoutOfWrites.
    return out;
}

// Keys written one by one into a new file: sections in order of first
// write, each key once, at the end of its section.
QStringList layoutOfWrites(const QStringList &writes)
{
    // QMap sorts by section name, so the order of first appearance is kept in the separate list.
    QStringList sections;
    QMap<QString, QStringList> keys;
    for (const QString &w : writes) {
        // The section is the text before the first '/', e.g. "HTML Style" from "HTML
        // Style/LowerCaseFlag".
        const QString s = w.section('/', 0, 0);
        // A section returning later in the writes is not opened again. "Tester/TestProgram" joins
        // the first Tester section, and "Display/ToolTips" joins Display, which sits right after
        // Unix Options, where Display's first write comes.
        if (!sections.contains(s))
            sections << s;
        // A second write of the same key keeps its first place. SaveOrder writes
        // "Display/LowerToolBarVisible" twice, but it appears once, as Display's first key.
        if (!keys[s].contains(w))
            keys[s] << w;
    }
    QStringList out;
    // The entries keep their "section/" prefix, which matches fileLayout's form, so the two lists
    // compare directly.
    for (const QString &s : sections)
        out << keys[s];
    return out;
}

// Reading goes through the program's own ReadIni. The "<missing>" default tells an absent key
// apart from one stored empty.
QString value(const QString &section, const QString &key)
{
    return ReadIni(section, key, QStringLiteral("<missing>"));
}

} // namespace

// Every test builds its own SettingsFixture and calls usePlainFolders before touching the INI
// file, so no test sees another's file or settings.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void conversions_data();
    void conversions();
    void firstRunDefaultsAndSaveOrder();
    void badValueTakesItsDefaultAndLoadingGoesOn();
    void saveThenLoadKeepsEveryOption();
    void readIniValueForms();
    void windowGeometryOnExit_data();
    void windowGeometryOnExit();
    void recentFiles();
    void startTemplateFile_data();
    void startTemplateFile();
    void builtInTemplateFollowsTagCaseOnlyInMarkup();
    void unreadableTemplateIsReportedAndEmpty();
    void abnormalCloseMessage();
    void userButtonFileFailures();
    void unwritableIniIsReportedOnce();
};

// For each text, the expected results of IniToBool and IniToInt. The boolean accepts True/False in
// any case or any number, nonzero meaning true. The integer accepts only whole numbers from -32768
// to 32767, plus the words.
void TestSettings::conversions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("boolean");  // -1 none, 0 false, 1 true
    QTest::addColumn<QString>("integer"); // "none" when it does not convert

    // The word True converts to the integer -1, not 1.
    QTest::newRow("True") << "True" << 1 << "-1";
    QTest::newRow("TRUE") << "TRUE" << 1 << "-1";
    QTest::newRow("false") << "false" << 0 << "0";
    QTest::newRow("-1") << "-1" << 1 << "-1";
    QTest::newRow("2") << "2" << 1 << "2";
    QTest::newRow("0") << "0" << 0 << "0";
    QTest::newRow("yes") << "yes" << -1 << "none";
    QTest::newRow("empty") << "" << -1 << "none";
    // A decimal still reads as a true boolean but is no integer.
    QTest::newRow("decimal") << "2.5" << 1 << "none";
    QTest::newRow("32767") << "32767" << 1 << "32767";
    // One past the 16-bit range fails as an integer yet stays true as a boolean, like -32769
    // below.
    QTest::newRow("32768") << "32768" << 1 << "none";
    QTest::newRow("-32769") << "-32769" << 1 << "none";
    // A group separator makes the text fail both conversions.
    QTest::newRow("grouped") << "1,000" << -1 << "none";
}

// An absent result becomes -1 or "none", so one table column covers both the present and the
// absent case.
void TestSettings::conversions()
{
    QFETCH(QString, text);
    QFETCH(int, boolean);
    QFETCH(QString, integer);

    const std::optional<bool> b = IniToBool(text);
    QCOMPARE(b.has_value() ? int(*b) : -1, boolean);
    const std::optional<int> i = IniToInt(text);
    QCOMPARE(i.has_value() ? QString::number(*i) : QStringLiteral("none"), integer);
}

// With no INI file, loading must give every default, and the first save must write every key in
// SaveOrder's layout.
void TestSettings::firstRunDefaultsAndSaveOrder()
{
    SettingsFixture f;
    f.usePlainFolders();
    QVERIFY(!QFile::exists(f.ctx.IniPath));

    LoadSettings();
    // With no ClosedByUser key stored, the check raises nothing; the empty prompter log below
    // shows it.
    CheckAbnormalClose();
    const Settings &s = f.ctx.settings;
    QVERIFY(s.DdeUseUrl);
    QVERIFY(s.ToolTips);
    QVERIFY(!s.LowerCaseFlag);
    QCOMPARE(s.DefaultFontName, QStringLiteral("FixedSys"));
    QCOMPARE(s.DefaultFontSize, QStringLiteral("9"));
    QCOMPARE(s.DefaultFontBold, QStringLiteral("0"));
    // Window sizes are kept in twips: 640x460 pixels times TwipsPerPixel().
    QCOMPARE(s.MainWindowWidth, 640 * TwipsPerPixel());
    QCOMPARE(s.MainWindowHeight, 460 * TwipsPerPixel());
    QCOMPARE(s.UserToolsPath, f.ctx.IniDir);
    // The default button file is default.ut in the INI folder.
    QCOMPARE(s.UserToolsFile, f.ctx.IniDir + "default.ut");
    // The default backup folder doesn't exist yet: the INI folder's one is made.
    QCOMPARE(s.BackupDirectory, f.ctx.IniDir + "QuireBack/");
    // Loading creates the backup folder, not just names it.
    QVERIFY(QFileInfo(s.BackupDirectory).isDir());
    QCOMPARE(s.WebRoot, QDir::homePath() + "/WebRoot/");
    // With the default web root, the question about it stays pending.
    QVERIFY(s.WebRootQueryPending);
    QVERIFY(s.UseInternalViewer); // no browser anywhere
    QVERIFY(s.TemplateHead.startsWith("<HTML>\r\n"));
    QVERIFY(f.prompter.asked().isEmpty());

    SaveSettings();
    // An exact comparison: any key added, dropped or moved in SaveSettings must be matched in
    // SaveOrder.
    QCOMPARE(fileLayout(f.ctx.IniPath), layoutOfWrites(SaveOrder));
    QCOMPARE(value("Display", "WindowWidth"), QString::number(640 * TwipsPerPixel()));
    // Booleans are written as the words True and False.
    QCOMPARE(value("Display", "ToolTips"), QStringLiteral("True"));
    QCOMPARE(value("Display", "BasicToolsTop"), QStringLiteral("0"));
    QCOMPARE(value("Browsers", "Number"), QStringLiteral("0"));
    // Saved before the questions a close asks: the run is not closed yet.
    QCOMPARE(value("Close Mode", "ClosedByUser"), QStringLiteral("<missing>"));
    QVERIFY(!f.ctx.IniWriteFailed);
}

// Each unusable value falls back to its own default while the keys after it still load.
void TestSettings::badValueTakesItsDefaultAndLoadingGoesOn()
{
    SettingsFixture f;
    f.usePlainFolders();
    const QString backup = f.tempPath("backup/");
    QDir().mkpath(backup);
    writeBytes(f.ctx.IniPath,
               "[Tester]\r\nDDEUseURL=maybe\r\n"
               "[Display]\r\nWindowWidth=60000\r\nWindowLeft=-40000\r\nWindowTop=abc\r\n"
               "BasicToolsTop=1440\r\nToolTips=False\r\n"
               "[HTML Style]\r\nLowerCaseFlag=yes\r\nUseColoredTags=True\r\nBracketParagraphsStyle=99999\r\n"
               "[User Tools]\r\nUserToolsPath=/srv/tools\r\n"
               "[Directories]\r\nBackupDirectory=" + backup.toUtf8() + "\r\n"
               "[Publish Options]\r\nWebRoot=/srv/www\r\nWebRootQuery=Done\r\nShowAllFiles=1\r\n"
               "[Browsers]\r\nNumber=1\r\nBrowser1=Opera,/usr/bin/opera\r\n");

    LoadSettings();
    const Settings &s = f.ctx.settings;
    // 60000 and -40000 load unchanged, so window geometry is not held to the 16-bit limit that
    // turns BracketParagraphsStyle=99999 into 0.
    QCOMPARE(s.MainWindowWidth, 60000);
    QCOMPARE(s.MainWindowLeft, -40000);
    QCOMPARE(s.MainWindowTop, 0);                // "abc": its default
    QVERIFY(!s.LowerCaseFlag);                   // "yes": its default
    QVERIFY(s.DdeUseUrl);                        // "maybe": its default, True
    QCOMPARE(s.BracketParagraphsStyle, 0);       // beyond 16 bits: its default
    QVERIFY(s.UseColoredTags);
    // Palette places are doubles: 1440 reads as 1440.0.
    QCOMPARE(s.BasicToolsTop, 1440.0);
    QVERIFY(!s.ToolTips);
    // A path read without a trailing slash gets one: /srv/tools gives /srv/tools/.
    QCOMPARE(s.UserToolsPath, QStringLiteral("/srv/tools/"));
    QCOMPARE(s.BackupDirectory, backup);
    QCOMPARE(s.WebRoot, QStringLiteral("/srv/www/"));
    // WebRootQuery=Done clears the pending question.
    QVERIFY(!s.WebRootQueryPending);
    QVERIFY(s.ShowAllFiles);
    // Browser1 is split at the comma into name and path: Opera and /usr/bin/opera.
    QCOMPARE(s.BrowserCount(), 1);
    QCOMPARE(s.BrowserPath, QStringLiteral("/usr/bin/opera"));
    QVERIFY(!s.TemplateHead.isEmpty());
}

// Every option is set away from its default, saved, then cleared and loaded, so each check below
// can only pass through the file.
void TestSettings::saveThenLoadKeepsEveryOption()
{
    SettingsFixture f;
    f.usePlainFolders();
    const QString backup = f.tempPath("bk/");
    QDir().mkpath(backup);

    Settings &s = f.ctx.settings;
    s.DDEFlag = s.StartupUseUrl = s.AutoSaveFlag = s.SaveOnClose = s.SaveEveryFive = true;
    s.DdeUseUrl = false;
    s.LowerCaseFlag = s.UseColoredTags = s.BracketParagraphs = true;
    s.BracketParagraphsStyle = 3;
    s.DefaultFontName = "Courier New";
    s.DefaultFontSize = "12";
    s.DefaultFontBold = "True";
    s.DefaultFontItalic = "False";
    s.LineBreaks = 2;
    s.ConvertUnixFlag = s.LowerToolBarVisible = s.BasicToolsVisible = s.UserToolsVisible = true;
    s.FormToolsVisible = s.TableAidletVisible = s.ShowAllFiles = true;
    s.ToolTips = false;
    // A fraction and a negative number check that palette places keep full double values.
    s.BasicToolsTop = 120.5;
    s.BasicToolsLeft = -300;
    s.UserToolsTop = 45;
    s.UserToolsLeft = 46;
    // This large value is read back as text at the end to check how it is written.
    s.FormToolsTop = 1e6;
    s.FormToolsLeft = 2;
    s.TableAidletTop = 3;
    s.TableAidletLeft = 4;
    s.UserToolsSize = 1;
    s.UserToolsWidth = 2000;
    s.UserToolsHeight = 3000;
    s.UserToolsPath = "/srv/tools/";
    s.WebRoot = "/srv/www/";
    s.MainWindowTop = -15;
    // Geometry beyond 16 bits both ways, checking that nothing cuts it.
    s.MainWindowLeft = 70000;
    s.MainWindowWidth = 57600;
    s.MainWindowHeight = 32768;
    s.SaveDirectory = "/s";
    s.OpenDirectory = "/o";
    s.ImageDirectory = "/i";
    s.BackupDirectory = backup;
    s.BrowserName = "Opera";
    s.BrowserPath = "/usr/bin/opera";
    s.Browsers = {{"/usr/bin/opera", "Opera"}, {"/usr/bin/lynx", "Lynx"}};
    SaveSettings();

    // The copy is taken before the reset, so the string fields compare against what was saved.
    const Settings saved = s;
    s = Settings();
    LoadSettings();
    // LineBreaks is checked only after LoadLineBreaks has run as well.
    LoadLineBreaks();

    QCOMPARE(s.DDEFlag, true);
    QCOMPARE(s.StartupUseUrl, true);
    QCOMPARE(s.DdeUseUrl, false);
    QCOMPARE(s.AutoSaveFlag, true);
    QCOMPARE(s.SaveOnClose, true);
    QCOMPARE(s.SaveEveryFive, true);
    QCOMPARE(s.LowerCaseFlag, true);
    QCOMPARE(s.UseColoredTags, true);
    QCOMPARE(s.BracketParagraphs, true);
    QCOMPARE(s.BracketParagraphsStyle, 3);
    QCOMPARE(s.DefaultFontName, saved.DefaultFontName);
    QCOMPARE(s.DefaultFontSize, saved.DefaultFontSize);
    QCOMPARE(s.DefaultFontBold, saved.DefaultFontBold);
    QCOMPARE(s.DefaultFontItalic, saved.DefaultFontItalic);
    QCOMPARE(s.LineBreaks, 2);
    QCOMPARE(s.ConvertUnixFlag, true);
    QCOMPARE(s.LowerToolBarVisible, true);
    QCOMPARE(s.BasicToolsVisible, true);
    QCOMPARE(s.UserToolsVisible, true);
    QCOMPARE(s.FormToolsVisible, true);
    QCOMPARE(s.TableAidletVisible, true);
    QCOMPARE(s.ShowAllFiles, true);
    QCOMPARE(s.ToolTips, false);
    QCOMPARE(s.BasicToolsTop, 120.5);
    QCOMPARE(s.BasicToolsLeft, -300.0);
    QCOMPARE(s.UserToolsTop, 45.0);
    QCOMPARE(s.UserToolsLeft, 46.0);
    QCOMPARE(s.FormToolsTop, 1e6);
    QCOMPARE(s.FormToolsLeft, 2.0);
    QCOMPARE(s.TableAidletTop, 3.0);
    QCOMPARE(s.TableAidletLeft, 4.0);
    QCOMPARE(s.UserToolsSize, 1);
    QCOMPARE(s.UserToolsWidth, 2000);
    QCOMPARE(s.UserToolsHeight, 3000);
    QCOMPARE(s.UserToolsPath, saved.UserToolsPath);
    QCOMPARE(s.WebRoot, saved.WebRoot);
    QCOMPARE(s.MainWindowTop, -15);
    QCOMPARE(s.MainWindowLeft, 70000);
    QCOMPARE(s.MainWindowWidth, 57600);
    QCOMPARE(s.MainWindowHeight, 32768);
    QCOMPARE(s.SaveDirectory, saved.SaveDirectory);
    QCOMPARE(s.OpenDirectory, saved.OpenDirectory);
    QCOMPARE(s.ImageDirectory, saved.ImageDirectory);
    QCOMPARE(s.BackupDirectory, backup);
    QCOMPARE(s.BrowserName, saved.BrowserName);
    QCOMPARE(s.BrowserPath, saved.BrowserPath);
    // Both browsers come back in their saved order, names and paths paired.
    QCOMPARE(s.BrowserCount(), 2);
    QCOMPARE(s.Browsers.at(1).Path, QStringLiteral("/usr/bin/lynx"));
    QCOMPARE(s.Browsers.at(1).Name, QStringLiteral("Lynx"));
    // 1e6 is stored as plain digits, not in exponent form.
    QCOMPARE(value("Display", "FormToolsTop"), QStringLiteral("1000000"));
}

void TestSettings::readIniValueForms()
{
    SettingsFixture f;
    f.usePlainFolders();
    writeBytes(f.ctx.IniPath, "[S]\r\nEmpty=\r\nPadded=   two words   \r\nLong=" + QByteArray(600, 'x') + "\r\n");

    // A key present with an empty value gives an empty string, not the default.
    QCOMPARE(ReadIni("S", "Empty", "dflt"), QString());       // present-empty is not missing
    QCOMPARE(ReadIni("S", "Missing", "dflt"), QStringLiteral("dflt"));
    // A default that is not a string is returned as the file would hold it: true as "True", 0 as
    // "0".
    QCOMPARE(ReadIni("S", "Missing", true), QStringLiteral("True"));
    QCOMPARE(ReadIni("S", "Missing", 0), QStringLiteral("0"));
    QCOMPARE(ReadIni("S", "Missing"), QString());
    // Spaces around a value are trimmed; inner spaces stay.
    QCOMPARE(ReadIni("S", "Padded"), QStringLiteral("two words"));
    // Values are cut to 511 characters: 600 x's come back as 511.
    QCOMPARE(ReadIni("S", "Long").size(), 511);
    // Only the text before the first NUL is kept.
    QCOMPARE(CutAtNull(QString("ab") + QChar(0) + "cd"), QStringLiteral("ab"));
}

// States 0, 1 and 2 are normal, minimised and maximised. A minimised window is written as 0, and
// only a normal one rewrites the four geometry keys.
void TestSettings::windowGeometryOnExit_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("writtenState");
    QTest::addColumn<bool>("geometryWritten");

    QTest::newRow("normal") << 0 << "0" << true;
    QTest::newRow("minimised") << 1 << "0" << false;
    QTest::newRow("maximised") << 2 << "2" << false;
}

void TestSettings::windowGeometryOnExit()
{
    QFETCH(int, state);
    QFETCH(QString, writtenState);
    QFETCH(bool, geometryWritten);

    SettingsFixture f;
    f.usePlainFolders();
    // Known earlier values let the test tell which geometry keys the save left alone.
    writeBytes(f.ctx.IniPath, "[Display]\r\nWindowState=0\r\nWindowTop=111\r\nWindowLeft=222\r\n"
                              "WindowWidth=3333\r\nWindowHeight=4444\r\n");
    Settings &s = f.ctx.settings;
    s.MainWindowState = state;
    s.MainWindowTop = 1;
    s.MainWindowLeft = 2;
    s.MainWindowWidth = 40000;
    s.MainWindowHeight = 50000;
    SaveWindowGeometry();

    QCOMPARE(value("Display", "WindowState"), writtenState);
    // When not normal, the file keeps the last normal place and size.
    const QStringList expected = geometryWritten ? QStringList{"1", "2", "40000", "50000"}
                                                 : QStringList{"111", "222", "3333", "4444"};
    QCOMPARE((QStringList{value("Display", "WindowTop"), value("Display", "WindowLeft"),
                          value("Display", "WindowWidth"), value("Display", "WindowHeight")}),
             expected);
}

void TestSettings::recentFiles()
{
    SettingsFixture f;
    f.usePlainFolders();
    writeBytes(f.ctx.IniPath, "[Recent Files]\r\nRecentFile1=/web/a.htm\r\nRecentFile2=Not Used\r\n");

    // The new file goes first and the older entries move down. The list is filled to four with
    // "Not Used".
    SaveRecentFiles("/web/new.htm");
    QCOMPARE(StoredRecentFiles(),
             (QStringList{"/web/new.htm", "/web/a.htm", "Not Used", "Not Used"}));
    QCOMPARE(value("Recent Files", "RecentFile4"), QStringLiteral("Not Used"));

    // Shown: trimmed entries; "not used" in any case and empty ones are skipped.
    writeBytes(f.ctx.IniPath, "[Recent Files]\r\nRecentFile1=NOT USED anymore\r\nRecentFile2=  /web/b.htm  \r\n"
                              "RecentFile3=\r\nRecentFile4=/web/d.htm\r\n");
    QStringList shown;
    // The sink gets each menu index with its caption. Index 0 with an empty caption is the
    // separator, shown when any entry is.
    SetRecentFileMenuSink([&](int index, const QString &caption) { shown << QString::number(index) + ':' + caption; });
    RefreshRecentFileMenus();
    // Entries 1 and 3 are skipped; the shown ones keep their file numbers, 2 and 4.
    QCOMPARE(shown, (QStringList{"0:", "2:/web/b.htm", "4:/web/d.htm"}));

    shown.clear();
    writeBytes(f.ctx.IniPath, "");
    RefreshRecentFileMenus();
    QVERIFY(shown.isEmpty()); // nothing stored: the separator stays hidden too
}

// The file is split at the first "~*", which is dropped. Later "~*" stay in the tail, and "~~" is
// no marker. Without a marker, the whole file is the head and the tail is empty.
void TestSettings::startTemplateFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("tail");

    QTest::newRow("no marker") << QByteArray("<html>\r\n<body>\r\n") << "<html>\r\n<body>\r\n" << "";
    QTest::newRow("marker") << QByteArray("<p>~~\r\n~*</p>~*x") << "<p>~~\r\n" << "</p>~*x";
    QTest::newRow("empty file") << QByteArray() << "" << "";
}

void TestSettings::startTemplateFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, head);
    QFETCH(QString, tail);

    SettingsFixture f;
    f.usePlainFolders();
    const QString file = f.tempPath("my.templ");
    writeBytes(file, content);
    // The template file is found through HTML Style/StartupTemplate.
    WriteIni("HTML Style", "StartupTemplate", file);
    // A leftover tail checks that loading replaces it even when the file has no marker.
    f.ctx.settings.TemplateTail = "stale";

    LoadStartupTemplate();
    QCOMPARE(f.ctx.settings.TemplateHead, head);
    QCOMPARE(f.ctx.settings.TemplateTail, tail);
    QVERIFY(f.prompter.asked().isEmpty());
}

void TestSettings::builtInTemplateFollowsTagCaseOnlyInMarkup()
{
    SettingsFixture f;
    f.usePlainFolders();
    // A mixed-case address shows that it is copied as given.
    f.ctx.ProductWebAddress = "HTTP://Quire.Example/";
    Settings &s = f.ctx.settings;

    LoadStartupTemplate();
    // With LowerCaseFlag off, tags, attribute names and the EDITOR value are upper case.
    QCOMPARE(s.TemplateHead,
             QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>~~</TITLE>\r\n"
                            "<META NAME=\"EDITOR\" CONTENT=\"Markwell Quire 97 - HTTP://Quire.Example/\">\r\n"
                            "</HEAD>\r\n<BODY>\r\n"));
    QCOMPARE(s.TemplateTail, QStringLiteral("\r\n</BODY>\r\n</HTML>\r\n"));

    s.LowerCaseFlag = true;
    // Reloading after the flag changes rebuilds the template. Tags, attribute names and "editor"
    // turn lower case; the CONTENT text and the address keep theirs.
    LoadStartupTemplate();
    QCOMPARE(s.TemplateHead,
             QStringLiteral("<html>\r\n<head>\r\n<title>~~</title>\r\n"
                            "<meta name=\"editor\" content=\"Markwell Quire 97 - HTTP://Quire.Example/\">\r\n"
                            "</head>\r\n<body>\r\n"));
    QCOMPARE(s.TemplateTail, QStringLiteral("\r\n</body>\r\n</html>\r\n"));
}

void TestSettings::unreadableTemplateIsReportedAndEmpty()
{
    SettingsFixture f;
    f.usePlainFolders();
    // With no StartupTemplate key, the file tried is Startup.templ in the INI folder.
    QDir().mkpath(f.ctx.IniDir + "Startup.templ"); // exists, but is no file
    f.prompter.expectMessage("Unable to open file");

    LoadStartupTemplate();
    // On failure both parts are left empty; the built-in template is not used.
    QCOMPARE(f.ctx.settings.TemplateHead, QString());
    QCOMPARE(f.ctx.settings.TemplateTail, QString());
    // No pending expectation means the expected message was shown, and nothing else was.
    QCOMPARE(f.prompter.pending(), 0);
    QVERIFY(f.prompter.unexpected().isEmpty());
}

void TestSettings::abnormalCloseMessage()
{
    SettingsFixture f;
    f.usePlainFolders();
    f.ctx.settings.BackupDirectory = "/home/u/QuireBack/";

    // After a close marked as the user's, the check shows nothing.
    SaveCloseMode(true);
    CheckAbnormalClose();
    QVERIFY(f.prompter.asked().isEmpty());

    // The close mode is stored as the word False.
    SaveCloseMode(false);
    QCOMPARE(value("Close Mode", "ClosedByUser"), QStringLiteral("False"));
    f.prompter.expectMessage("close abnormally");
    CheckAbnormalClose();
    // Exactly one box: an exclamation with only OK, naming the backup folder and ending with a
    // period.
    QCOMPARE(f.prompter.asked().size(), 1);
    const ScriptedPrompter::Asked &a = f.prompter.asked().first();
    QCOMPARE(a.icon, MsgIcon::Exclamation);
    QCOMPARE(a.buttons, MsgButtons::OK);
    QCOMPARE(a.title, QStringLiteral("Markwell Quire 97"));
    QCOMPARE(a.text, QStringLiteral("It appears that an error occurred which caused this program to close abnormally."
                                    "\r\n\r\n"
                                    "You can find backups and some automatically saved files in the directory "
                                    "/home/u/QuireBack/."));
}

void TestSettings::userButtonFileFailures()
{
    SettingsFixture f;
    f.usePlainFolders();
    writeBytes(f.ctx.IniPath, "[User Tools]\r\nUserToolsPath=/srv/tools\r\n");
    // A store whose load and save both fail, recording the file each was given.
    struct FailingStore : UserButtonStore {
        QStringList files;
        bool load(const QString &file) override { files << file; return false; }
        bool save(const QString &file) override { files << file; return false; }
        void applyToButtons(QWidget *) override {}
    } store;
    // The store handed to the context is the one LoadSettings and SaveSettings use.
    f.ctx.provide<UserButtonStore>(&store);
    const QStringList &files = store.files;
    f.prompter.expectMessage("Trouble loading").expectMessage("Trouble saving");

    LoadSettings();
    SaveSettings();
    // Load and save both use default.udb in the UserToolsPath read from the file.
    QCOMPARE(files, (QStringList{"/srv/tools/default.udb", "/srv/tools/default.udb"}));
    // Each recorded message is "title|text".
    QCOMPARE(f.prompter.messages(),
             (QStringList{"Markwell Quire 97|Error: Trouble loading user defined buttons file /srv/tools/default.udb",
                          "Markwell Quire 97|Error: Trouble saving user defined buttons in /srv/tools/default.udb"}));
    // Both go on: the options after the button file are still loaded and saved.
    QCOMPARE(value("Browsers", "Number"), QStringLiteral("0"));
}

void TestSettings::unwritableIniIsReportedOnce()
{
    SettingsFixture f;
    f.usePlainFolders();
    QDir().mkpath(f.ctx.IniPath); // a folder in the file's place: no write can succeed

    // Before any write has failed, reporting shows nothing.
    ReportIniWriteFailure();
    QVERIFY(f.prompter.asked().isEmpty());

    LoadSettings();
    SaveSettings();
    // A failed save sets IniWriteFailed, and later writes return false.
    QVERIFY(f.ctx.IniWriteFailed);
    QVERIFY(!WriteIni("Tester", "DDEFlag", true));

    f.prompter.expectMessage("Unable to write settings file");
    // Reporting twice still shows one message.
    ReportIniWriteFailure();
    ReportIniWriteFailure();
    QCOMPARE(f.prompter.messages(),
             QStringList{"Markwell Quire 97|Error: Unable to write settings file " + f.ctx.IniPath});
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
