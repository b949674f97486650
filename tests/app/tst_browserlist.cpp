// The browser list, the test program and the desktop's browser for web pages.

#include "AppFixture.h"
#include "IniFile.h"
#include "modIniRegistry.h"
#include "modSettings.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Lets the fake registry answer the ".htm" association with `command`.
void registerHtmlCommand(FakeRegistry &registry, const QString &command)
{
    // An empty command leaves the fake registry without any ".htm" association, so the code under
    // test detects no browser in that case.
    if (command.isEmpty())
        return;
    // The keys join a registry key and a value name with "|", the same form as the CLSID entry in
    // browserEntries. The first key maps ".htm" to a class name, and the second gives that class's
    // open command.
    registry.values.insert("|.htm", "htmlfile");
    registry.values.insert("htmlfile\\shell\\open|command", command);
}

// Builds a [Browsers] INI section with CR LF line ends, numbering entries from 1. For example,
// {"A,/a"} gives "[Browsers]\r\nNumber=1\r\nBrowser1=A,/a\r\n".
QByteArray browsersSection(const QStringList &entries)
{
    QByteArray out = "[Browsers]\r\nNumber=" + QByteArray::number(entries.size()) + "\r\n";
    for (int i = 0; i < entries.size(); ++i)
        out += "Browser" + QByteArray::number(i + 1) + "=" + entries.at(i).toUtf8() + "\r\n";
    return out;
}

// Renders each loaded entry as "Name,Path", the stored syntax, so the expected lists in the data
// tables read like INI values.
QStringList listed(const Settings &s)
{
    QStringList out;
    for (const BrowserEntry &e : s.Browsers)
        out << e.Name + ',' + e.Path;
    return out;
}

} // namespace

// Each check is a QtTest data-driven pair: a _data slot fills rows and its partner fetches them.
// Every test builds its own AppFixture, so settings and the fake registry start fresh.
class TestBrowserList : public QObject {
    Q_OBJECT
private slots:
    void programFromOpenCommand_data();
    void programFromOpenCommand();
    void testProgram_data();
    void testProgram();
    void browserEntries_data();
    void browserEntries();
    void emptiedListStaysEmpty();
    void namelessEntriesGetNumberedNames();
    void desktopExecCommand_data();
    void desktopExecCommand();
    void desktopDefaultBrowser_data();
    void desktopDefaultBrowser();
    void desktopRegistryClassIds();
};

// A quoted program runs to its closing quote and keeps its blanks. An unquoted one stops at the
// first blank. An unclosed quote takes the rest of the command.
void TestBrowserList::programFromOpenCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("program");

    QTest::newRow("quoted with options") << "\"/opt/My Browser/run\" -nohome \"%1\"" << "/opt/My Browser/run";
    QTest::newRow("unquoted with %1") << "/usr/bin/x %1" << "/usr/bin/x";
    QTest::newRow("no blanks") << "/usr/bin/lynx" << "/usr/bin/lynx";
    QTest::newRow("unclosed quote") << "\"/opt/a b" << "/opt/a b";
}

void TestBrowserList::programFromOpenCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, program);
    QCOMPARE(ProgramFromOpenCommand(command), program);
}

// "Internal Viewer" in any case, alone or after the comma, turns on the internal viewer. Name and
// path are trimmed around the comma, and the service name is the path's file name in upper case
// ("/opt/nav/nav" gives "NAV"). Without a comma the name stays empty and the detected command
// supplies the path. The first row shows that the detected path is still kept while the viewer is
// on.
void TestBrowserList::testProgram_data()
{
    QTest::addColumn<QString>("testProgram");
    QTest::addColumn<QString>("detected");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("internal");
    QTest::addColumn<QString>("service");

    QTest::newRow("viewer, any case") << "internal VIEWER" << "/usr/bin/firefox %1"
                                      << "Internal Viewer" << "/usr/bin/firefox" << true << "";
    QTest::newRow("viewer as path") << "Viewer, Internal Viewer" << ""
                                    << "Viewer" << "Internal Viewer" << true << "";
    QTest::newRow("name and path") << " Navigator , /opt/nav/nav" << "/usr/bin/firefox %1"
                                   << "Navigator" << "/opt/nav/nav" << false << "NAV";
    QTest::newRow("no comma: detection supplies one") << "Navigator" << "\"/usr/bin/firefox\" %1"
                                                      << "" << "/usr/bin/firefox" << false << "FIREFOX";
    QTest::newRow("nothing at all") << "" << "" << "" << "" << true << "";
}

void TestBrowserList::testProgram()
{
    QFETCH(QString, testProgram);
    QFETCH(QString, detected);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(bool, internal);
    QFETCH(QString, service);

    AppFixture f;
    f.usePlainFolders();
    registerHtmlCommand(f.registry, detected);
    // The association and the INI value are both in place before either loader runs, and
    // LoadTesterOptions comes before LoadBrowserList.
    WriteIni("Tester", "TestProgram", testProgram);

    LoadTesterOptions();
    LoadBrowserList();
    const Settings &s = f.ctx.settings;
    QCOMPARE(s.BrowserName, name);
    QCOMPARE(s.BrowserPath, path);
    QCOMPARE(s.UseInternalViewer, internal);
    QCOMPARE(s.BrowserServiceName, service);

    // Written back the same way.
    SaveTestProgram();
    // A viewer setting is saved as "Internal Viewer" alone, anything else as name,path. The "no
    // comma" row therefore saves ",/usr/bin/firefox".
    QCOMPARE(ReadIni("Tester", "TestProgram"), internal ? QStringLiteral("Internal Viewer") : name + ',' + path);
}

// A stored line without a comma is dropped. A braced class id is replaced by its registered server
// path, or dropped if unknown. An empty name becomes the file name without extension, with its
// first letter upper case and the rest lower ("LYNX.bin" gives "Lynx"). A detected program whose
// file name matches a listed one, ignoring case, is not added. An unmatched one is appended, and
// BrowserPath then follows the detected program rather than entry 1.
void TestBrowserList::browserEntries_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("detected");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");

    QTest::newRow("no comma is dropped")
        << QStringList{"Navigator /opt/nav/nav", "Opera,/usr/bin/opera"} << ""
        << QStringList{"Opera,/usr/bin/opera"} << "/usr/bin/opera" << "";
    QTest::newRow("unregistered class id is dropped")
        << QStringList{"Old,{0000-DEAD}", "Reg,{1234-AB}"} << ""
        << QStringList{"Reg,/opt/reg/server"} << "/opt/reg/server" << "";
    QTest::newRow("empty name becomes the file name")
        << QStringList{",/usr/bin/LYNX.bin"} << ""
        << QStringList{"Lynx,/usr/bin/LYNX.bin"} << "/usr/bin/LYNX.bin" << "";
    QTest::newRow("detected program already listed in another case")
        << QStringList{"My Fox,/opt/ff/FireFox"} << "\"/usr/bin/firefox\" -url %1"
        << QStringList{"My Fox,/opt/ff/FireFox"} << "/usr/bin/firefox" << "Firefox";
    QTest::newRow("detected program joins the list")
        << QStringList{"Opera,/usr/bin/opera"} << "/usr/bin/chromium %1"
        << QStringList{"Opera,/usr/bin/opera", "Chromium,/usr/bin/chromium"} << "/usr/bin/chromium" << "";
    QTest::newRow("empty list: detected program is entry 1")
        << QStringList{} << "/usr/lib/FIREFOX-esr %1"
        << QStringList{"Firefox-esr,/usr/lib/FIREFOX-esr"} << "/usr/lib/FIREFOX-esr" << "";
}

void TestBrowserList::browserEntries()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, detected);
    QFETCH(QStringList, entries);
    QFETCH(QString, path);
    QFETCH(QString, name);

    AppFixture f;
    f.usePlainFolders();
    // This class id is registered for every row, so only "{0000-DEAD}" in the second row is
    // unknown.
    f.registry.values.insert("CLSID|{1234-AB}\\LocalServer32", "/opt/reg/server");
    registerHtmlCommand(f.registry, detected);
    writeBytes(f.ctx.IniPath, browsersSection(stored));

    LoadBrowserList();
    const Settings &s = f.ctx.settings;
    QCOMPARE(listed(s), entries);
    QCOMPARE(s.BrowserPath, path);
    QCOMPARE(s.BrowserName, name);
    // With at least one browser known in every row, the internal viewer stays off.
    QVERIFY(!s.UseInternalViewer);
}

// Saving an empty list writes Number=0, and a later load keeps the list empty. With no association
// registered here, nothing is detected either, and the internal viewer comes on.
void TestBrowserList::emptiedListStaysEmpty()
{
    AppFixture f;
    f.usePlainFolders();
    writeBytes(f.ctx.IniPath, browsersSection({"Opera,/usr/bin/opera", "Lynx,/usr/bin/lynx"}));
    LoadBrowserList();
    QCOMPARE(f.ctx.settings.BrowserCount(), 2);

    f.ctx.settings.Browsers.clear(); // every browser removed in the list window
    SaveBrowserList();
    QCOMPARE(ReadIni("Browsers", "Number"), QStringLiteral("0"));

    // The settings object outlives the save, so the remembered path is cleared to load as a fresh
    // start would.
    f.ctx.settings.BrowserPath.clear(); // as at the next start
    LoadBrowserList();
    QCOMPARE(f.ctx.settings.BrowserCount(), 0);
    QVERIFY(f.ctx.settings.UseInternalViewer);
}

// BrowserEntry's first field is the path and its second the name, as the expected INI values show.
// On save, an unnamed entry is named "Browser N" after its position, both in memory and in the
// file.
void TestBrowserList::namelessEntriesGetNumberedNames()
{
    AppFixture f;
    f.usePlainFolders();
    writeBytes(f.ctx.IniPath, browsersSection({"A,/a", "B,/b", "C,/c"}));
    f.ctx.settings.Browsers = {{"/usr/bin/opera", ""}, {"/usr/bin/lynx", "Lynx"}};

    SaveBrowserList();
    QCOMPARE(f.ctx.settings.Browsers.first().Name, QStringLiteral("Browser 1"));
    QCOMPARE(ReadIni("Browsers", "Number"), QStringLiteral("2"));
    QCOMPARE(ReadIni("Browsers", "Browser1"), QStringLiteral("Browser 1,/usr/bin/opera"));
    QCOMPARE(ReadIni("Browsers", "Browser2"), QStringLiteral("Lynx,/usr/bin/lynx"));
    // Keys beyond the count stay but are not loaded.
    QCOMPARE(ReadIni("Browsers", "Browser3"), QStringLiteral("C,/c"));
    // Loading reads only Number=2, so the stale Browser3 key is ignored.
    LoadBrowserList();
    QCOMPARE(f.ctx.settings.BrowserCount(), 2);
}

// The program part is always quoted. Field codes (%u, %U, %i, %c, %F) are dropped and %% becomes
// %. An argument containing a blank is quoted again. No %1 is added here, although the full
// registry answer tested below ends in %1.
void TestBrowserList::desktopExecCommand_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("command");

    QTest::newRow("file code dropped") << "/usr/lib/ff/firefox %u" << "\"/usr/lib/ff/firefox\"";
    QTest::newRow("quoted program, options kept") << "\"/opt/My Browser/run\" --new-window %U"
                                                   << "\"/opt/My Browser/run\" --new-window";
    QTest::newRow("percent sign and codes") << "/opt/b --profile %% %i %c %F" << "\"/opt/b\" --profile %";
    // "\s" is undone before the quoting rule, so it separates arguments.
    QTest::newRow("escaped blank") << "/opt/with\\sblank/run --x" << "\"/opt/with\" blank/run --x";
    QTest::newRow("argument with blank") << "/opt/b \"--name=a b\" %u" << "\"/opt/b\" \"--name=a b\"";
    QTest::newRow("empty") << "" << "";
}

void TestBrowserList::desktopExecCommand()
{
    QFETCH(QString, exec);
    QFETCH(QString, command);
    QCOMPARE(DesktopRegistry::commandFromDesktopExec(exec), command);
}

// The text/html default may list several desktop ids separated by ";", and the first one installed
// wins. "vendor-web.desktop" is found as vendor/web.desktop. Other MIME types, a missing file and
// a value that is not a desktop id all yield no command. Only the main Exec line is used, never
// the action's.
void TestBrowserList::desktopDefaultBrowser_data()
{
    QTest::addColumn<QByteArray>("associations"); // the user's mimeapps.list
    QTest::addColumn<QString>("desktopFile");     // under the applications folder
    QTest::addColumn<QString>("command");

    QTest::newRow("plain id") << QByteArray("[Default Applications]\ntext/html=testweb.desktop;\n")
                              << "testweb.desktop" << "\"/opt/testweb/bin/testweb\" --new %1";
    QTest::newRow("vendor folder") << QByteArray("[Default Applications]\ntext/html=vendor-web.desktop\n")
                                   << "vendor/web.desktop" << "\"/opt/testweb/bin/testweb\" --new %1";
    QTest::newRow("first installed of a list")
        << QByteArray("[Default Applications]\ntext/html=gone.desktop;testweb.desktop\n") << "testweb.desktop"
        << "\"/opt/testweb/bin/testweb\" --new %1";
    QTest::newRow("other types only") << QByteArray("[Default Applications]\ntext/plain=testweb.desktop\n")
                                      << "testweb.desktop" << "";
    QTest::newRow("no file") << QByteArray() << "testweb.desktop" << "";
    QTest::newRow("not a desktop id") << QByteArray("[Default Applications]\ntext/html=../../etc/passwd\n")
                                      << "testweb.desktop" << "";
}

void TestBrowserList::desktopDefaultBrowser()
{
    QFETCH(QByteArray, associations);
    QFETCH(QString, desktopFile);
    QFETCH(QString, command);

    QTemporaryDir dir;
    if (!associations.isEmpty())
        writeBytes(dir.path() + "/config/mimeapps.list", associations);
    writeBytes(dir.path() + "/data/applications/" + desktopFile,
               "[Desktop Entry]\nName=Test Web\nExec=/opt/testweb/bin/testweb --new %u\n"
               "[Desktop Action private]\nExec=/opt/testweb/bin/testweb --private %u\n");

    // The XDG variables are saved so they can be restored after the test points them at the
    // temporary folder.
    const QByteArray names[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"};
    QByteArray old[5];
    for (int i = 0; i < 5; ++i)
        old[i] = qgetenv(names[i]);
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
    // The system-wide lists point at a folder that does not exist, so installed desktop files and
    // association lists cannot change the result.
    qputenv("XDG_CONFIG_DIRS", (dir.path() + "/none").toUtf8());
    qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
    qputenv("XDG_DATA_DIRS", (dir.path() + "/none").toUtf8());
    // With no current desktop set, desktop-specific association lists are not consulted.
    qunsetenv("XDG_CURRENT_DESKTOP");

    DesktopRegistry registry(dir.path());
    // The lookup runs in two steps, like the fake registry in registerHtmlCommand: ".htm" gives a
    // class name, then that class's open command.
    const QString className = registry.readValue(RegistryRoot::ClassesRoot, QString(), ".htm");
    const QString found = className.isEmpty()
        ? QString()
        : registry.readValue(RegistryRoot::ClassesRoot, className + "\\shell\\open", "command");
    // The answer is kept for the run: a changed desktop default is not seen again.
    writeBytes(dir.path() + "/config/mimeapps.list", "[Default Applications]\ntext/html=other.desktop\n");
    const QString again = className.isEmpty()
        ? QString()
        : registry.readValue(RegistryRoot::ClassesRoot, className + "\\shell\\open", "command");

    // The environment is restored before any QCOMPARE, because a failing comparison returns from
    // the test and would otherwise leave these variables changed.
    for (int i = 0; i < 5; ++i)
        qputenv(names[i], old[i]);

    QCOMPARE(found, command);
    QCOMPARE(again, command);
    // A class name is returned exactly when a command is found.
    QCOMPARE(className.isEmpty(), command.isEmpty());
}

void TestBrowserList::desktopRegistryClassIds()
{
    QTemporaryDir dir;
    // The class-id file has one section per id, holding its LocalServer32 path.
    writeBytes(dir.path() + "/classids.ini", "[{1234-AB}]\r\nLocalServer32=/opt/reg/server\r\n");
    DesktopRegistry registry(dir.path());

    // Class ids match regardless of case. An unknown id, another value name or a key outside CLSID
    // each give an empty string.
    QCOMPARE(registry.readValue(RegistryRoot::ClassesRoot, "CLSID", "{1234-ab}\\LocalServer32"),
             QStringLiteral("/opt/reg/server"));
    QCOMPARE(registry.readValue(RegistryRoot::ClassesRoot, "CLSID", "{9999}\\LocalServer32"), QString());
    QCOMPARE(registry.readValue(RegistryRoot::ClassesRoot, "CLSID", "{1234-AB}\\InprocServer32"), QString());
    QCOMPARE(registry.readValue(RegistryRoot::ClassesRoot, "Software\\Other", "x"), QString());

    // Through the program's look-up, an entry with a registered class id loads.
    AppFixture f;
    f.usePlainFolders();
    // The program's registry service is swapped for this DesktopRegistry, so LoadBrowserList
    // resolves class ids through the file written above.
    f.ctx.services.registry = &registry;
    writeBytes(f.ctx.IniPath, browsersSection({"Reg,{1234-AB}", "Gone,{9999}"}));
    LoadBrowserList();
    QCOMPARE(listed(f.ctx.settings).first(), QStringLiteral("Reg,/opt/reg/server"));
}

// QTEST_MAIN supplies main(), and the moc include is needed because a Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TestBrowserList)
#include "tst_browserlist.moc"
