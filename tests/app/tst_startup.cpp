// Start-up and shutdown in-process: INI folder, first run, command-line file,
// network installation and the close sequence.

#include "AppFixture.h"
#include "modIniRegistry.h"
#include "modStartup.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

namespace {

// "<missing>" tells an absent key apart from any real value, such as an empty one.
QString iniValue(const QString &path, const QString &section, const QString &key)
{
    return ReadIni(section, key, QStringLiteral("<missing>"), path);
}

// A document window that refuses to close, as after Cancel at its save prompt.
class RefusingWindow : public QWidget {
protected:
    // Ignoring the close event makes the MDI area, and with it the main window, refuse to close.
    void closeEvent(QCloseEvent *e) override { e->ignore(); }
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void firstRunStartsAndCloseMarksNormalEnd();
    void abnormalEndIsReportedOnce();
    void commandLineFileIsMadeAbsolute_data();
    void commandLineFileIsMadeAbsolute();
    void networkInstallWithoutIniHandsOverToSetup();
    void networkFirstStartPassesCommandLineFile_data();
    void networkFirstStartPassesCommandLineFile();
    void networkInstallUsesUserFolder();
    void networkSetupThatCannotRunIsNamed_data();
    void networkSetupThatCannotRunIsNamed();
    void cancelledCloseMarksRunOpenAgain();
};

// A start with no INI file in the program folder, which counts as a first run.
void TestStartup::firstRunStartsAndCloseMarksNormalEnd()
{
    AppFixture f;
    QCOMPARE(Main(QString(), f.home(), false), StartupOutcome::Started);
    QCOMPARE(f.ctx.IniDir, f.home());
    QCOMPARE(f.ctx.IniPath, f.home() + QStringLiteral("Quire97.ini"));
    QVERIFY2(f.prompter.messages().isEmpty(), qPrintable(f.prompter.messages().join('\n')));
    // ClosedByUser is written False as soon as the program is running, so a crash leaves False
    // behind for the next start to find.
    QCOMPARE(iniValue(f.ctx.IniPath, "Close Mode", "ClosedByUser"), QStringLiteral("False"));
    QVERIFY(f.ctx.mainWindow && f.ctx.mainWindow->isVisible());
    QCOMPARE(f.ctx.mainWindow->windowTitle(), QStringLiteral("Markwell Quire 97"));

    // A normal close returns true and turns the flag to True.
    QVERIFY(f.ctx.mainWindow->close());
    QCOMPARE(iniValue(f.ctx.IniPath, "Close Mode", "ClosedByUser"), QStringLiteral("True"));
    QVERIFY(f.prompter.unexpected().isEmpty());
}

void TestStartup::abnormalEndIsReportedOnce()
{
    AppFixture f;
    // Leaves behind the file a run that never closed normally would have written.
    writeBytes(f.home() + "Quire97.ini", "[Close Mode]\r\nClosedByUser=False\r\n");
    f.prompter.expectMessage(QStringLiteral("It appears that an error occurred which caused this program to close abnormally."));
    QCOMPARE(Main(QString(), f.home(), false), StartupOutcome::Started);
    // Exactly one box: the abnormal-end warning, which also names the backup directory.
    QCOMPARE(f.prompter.asked().size(), 1);
    const auto &asked = f.prompter.asked().first();
    QCOMPARE(asked.icon, MsgIcon::Exclamation);
    QCOMPARE(asked.title, QStringLiteral("Markwell Quire 97"));
    QVERIFY(asked.text.endsWith(QStringLiteral("automatically saved files in the directory ") + f.ctx.settings.BackupDirectory + "."));
    QVERIFY(f.prompter.unexpected().isEmpty());
}

void TestStartup::commandLineFileIsMadeAbsolute_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("expected"); // relative to the start folder
    QTest::newRow("relative") << "page.html" << "page.html";
    QTest::newRow("with blanks") << "my page.html" << "my page.html";
    // The path is cleaned as well as made absolute, so "site/../site" becomes "site".
    QTest::newRow("sub folder") << "site/../site/index.htm" << "site/index.htm";
}

void TestStartup::commandLineFileIsMadeAbsolute()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, expected);
    AppFixture f;
    const QString startDir = f.tempPath("start");
    QStringList opened;
    bool flagWhileOpening = false;
    bool mainShownWhileOpening = false;
    f.fakeDocuments().onOpen = [&](const QString &path) {
        opened << path;
        // CommandLineOpen is read inside the open call; it must be true during the open and is
        // checked false again after Main returns.
        flagWhileOpening = f.ctx.CommandLineOpen;
        // A box about the file sits over the shown main window.
        mainShownWhileOpening = f.ctx.mainWindow && f.ctx.mainWindow->isVisible()
            && f.prompter.parentWidget() == f.ctx.mainWindow;
        return true;
    };
    QCOMPARE(Main(commandLine, startDir, false), StartupOutcome::Started);
    QCOMPARE(opened, QStringList{startDir + "/" + expected});
    QVERIFY(flagWhileOpening);
    QVERIFY(mainShownWhileOpening);
    QVERIFY(!f.ctx.CommandLineOpen);
}

void TestStartup::networkInstallWithoutIniHandsOverToSetup()
{
    AppFixture f;
    // Network=True in the program folder's INI with no per-user INI marks a workstation that has
    // not been set up yet.
    writeBytes(f.home() + "Quire97.ini", "[Network Options]\r\nNetwork=True\r\n");
    // Main stops at handing over: the set-up program is launched, and no main window or message
    // box appears.
    QCOMPARE(Main(QString(), f.home(), false), StartupOutcome::HandedToSetup);
    QCOMPARE(f.launcher.starts.size(), 1);
    QCOMPARE(f.launcher.starts.first().program, f.home() + "WS-Setup");
    QVERIFY(f.prompter.asked().isEmpty());
    QVERIFY(!f.ctx.mainWindow);
    // No per-user INI is created, so the next start still hands over until the set-up has run.
    QVERIFY(!QFile::exists(f.configHome() + "Quire97/Quire97.ini"));
    // Nothing was written to the program folder's file either.
    QCOMPARE(readBytes(f.home() + "Quire97.ini"), QByteArray("[Network Options]\r\nNetwork=True\r\n"));
}

void TestStartup::networkSetupThatCannotRunIsNamed_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("said");
    QTest::newRow("missing") << false << "The workstation set-up program was not found:\r\n";
    QTest::newRow("not executable") << true << "The workstation set-up program could not be started:\r\n";
}

void TestStartup::networkSetupThatCannotRunIsNamed()
{
    QFETCH(bool, present);
    QFETCH(QString, said);
    AppFixture f;
    // The real process launcher is used, so a missing or non-runnable file actually fails to
    // start.
    QtProcessLauncher launcher;
    f.ctx.services.launcher = &launcher;
    writeBytes(f.home() + "Quire97.ini", "[Network Options]\r\nNetwork=True\r\n");
    if (present)
        writeBytes(f.home() + "WS-Setup", "not a program");
    // The message names the failure and the full set-up path; the same box must also mention the
    // per-user INI path, as checked below.
    f.prompter.expectMessage(said + f.home() + "WS-Setup", Answer::OK);
    QCOMPARE(Main(QString(), f.home(), false), StartupOutcome::HandedToSetup);
    QVERIFY2(f.prompter.unexpected().isEmpty(), qPrintable(f.prompter.unexpected().join('\n')));
    QCOMPARE(f.prompter.asked().size(), 1);
    QVERIFY(f.prompter.asked().first().text.contains(f.configHome() + "Quire97/Quire97.ini"));
    QVERIFY(!f.ctx.mainWindow);
}

void TestStartup::networkFirstStartPassesCommandLineFile_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no file") << QString() << QStringList();
    // A relative file is passed on to the set-up program as an absolute path under the start
    // folder.
    QTest::newRow("relative file") << "my page.html" << QStringList{"start/my page.html"};
}

void TestStartup::networkFirstStartPassesCommandLineFile()
{
    QFETCH(QString, commandLine);
    QFETCH(QStringList, arguments);
    AppFixture f;
    writeBytes(f.home() + "Quire97.ini", "[Network Options]\r\nNetwork=True\r\n");
    const QString startDir = f.tempPath("start");
    QCOMPARE(Main(commandLine, startDir, false), StartupOutcome::HandedToSetup);
    QCOMPARE(f.launcher.starts.size(), 1);
    QStringList expected;
    for (const QString &a : arguments)
        expected << f.tempPath(a);
    // The set-up hands the file on to the editor it starts.
    QCOMPARE(f.launcher.starts.first().arguments, expected);
}

void TestStartup::networkInstallUsesUserFolder()
{
    AppFixture f;
    writeBytes(f.home() + "Quire97.ini", "[Network Options]\r\nNetwork=True\r\n");
    const QString userIni = f.configHome() + "Quire97/Quire97.ini";
    // Once a per-user INI exists, its settings are read instead of the program folder's.
    writeBytes(userIni, "[Network Options]\r\nNetwork=True\r\n[Display]\r\nToolTips=False\r\n");
    QCOMPARE(Main(QString(), f.home(), false), StartupOutcome::Started);
    QCOMPARE(f.ctx.IniDir, f.configHome() + "Quire97/");
    QCOMPARE(f.ctx.IniPath, userIni);
    QCOMPARE(f.ctx.settings.ToolTips, false);
    QCOMPARE(iniValue(userIni, "Close Mode", "ClosedByUser"), QStringLiteral("False"));
    // Nothing is written to the shared program-folder INI on a workstation start.
    QCOMPARE(iniValue(f.home() + "Quire97.ini", "Close Mode", "ClosedByUser"), QStringLiteral("<missing>"));
}

void TestStartup::cancelledCloseMarksRunOpenAgain()
{
    AppFixture f;
    QCOMPARE(Main(QString(), f.home(), false), StartupOutcome::Started);
    QWidget *main = f.ctx.mainWindow;
    QVERIFY(main);
    auto *area = main->findChild<QMdiArea *>(QStringLiteral("mdiArea"));
    QVERIFY(area);
    // One document that will not close is enough to make the close fail.
    area->addSubWindow(new RefusingWindow)->show();
    // The close is cancelled, so the window stays and ClosedByUser is left False, as if the run
    // were still open.
    QVERIFY(!main->close());
    QVERIFY(main->isVisible());
    QCOMPARE(iniValue(f.ctx.IniPath, "Close Mode", "ClosedByUser"), QStringLiteral("False"));
    // The settings were written all the same.
    QCOMPARE(iniValue(f.ctx.IniPath, "Display", "ToolTips"), QStringLiteral("True"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
