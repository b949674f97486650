/*
 * Loads the program's options from the INI file into app().settings and writes them back. Simple
 * keys are listed in AppSettingsTable, while composite values (window geometry, test program,
 * browser list, user buttons) have their own load and save routines. LoadSettings must run before
 * the options are used, and its order matters because later steps fill only what earlier ones left
 * empty. Recent files, the close mode and the web-root query are read and written key by key as
 * they change. Module state, the recent-file menu sink and the one-time failure report flag, lives
 * in app().state.
 */
#include "modSettings.h"

#include "AppContext.h"
#include "DocumentService.h"
#include "UserButtonStore.h"
#include "Paths.h"
#include "Prompter.h"
#include "SettingKeys.h"
#include "modIniRegistry.h"
#include "modUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Stored in unused recent-file slots; RefreshRecentFileMenus skips any value starting with these
// eight letters in any case.
const QString NotUsed = QStringLiteral("Not Used");
const QString InternalViewer = QStringLiteral("Internal Viewer");

struct SettingsStoreState {
    RecentFileMenuSink recentFileSink;
    bool iniFailureReported = false;
};

Settings &opts() { return app().settings; }

// Each reader gives the key's default when the stored text does not convert,
// so one bad value never costs the options that follow it.
bool readBool(const QString &section, const QString &key, bool def)
{
    return IniToBool(ReadIni(section, key, def)).value_or(def);
}

int readInt(const QString &section, const QString &key, int def)
{
    return IniToInt(ReadIni(section, key, def)).value_or(def);
}

QString readText(const QString &section, const QString &key, const QString &def = QString())
{
    return ReadIni(section, key, def);
}

QString withSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// "NETSCAPE" and "netscape" both become "Netscape".
QString capitalised(const QString &text)
{
    QString t = text.toLower();
    if (!t.isEmpty())
        t[0] = t.at(0).toUpper();
    return t;
}

QString recentKey(int k) { return QStringLiteral("RecentFile%1").arg(k); }

QString userButtonFolder() { return withSeparator(opts().UserToolsPath); }

void loadUserButtons()
{
    UserButtonStore *store = app().service<UserButtonStore>();
    if (!store)
        return;
    const QString folder = userButtonFolder();
    // A failed load is reported but does not stop LoadSettings.
    if (!store->load(folder + QLatin1String("default.udb")))
        ShowErrorText(QLatin1String("Trouble loading user defined buttons file ") + folder + QLatin1String("default.udb"));
}

void saveUserButtons()
{
    UserButtonStore *store = app().service<UserButtonStore>();
    if (!store)
        return;
    const QString folder = userButtonFolder();
    if (!store->save(folder + QLatin1String("default.udb")))
        ShowErrorText(QLatin1String("Trouble saving user defined buttons in ") + folder + QLatin1String("default.udb"));
}

void loadBackupDirectory()
{
    Settings &s = opts();
    s.BackupDirectory = readText(QStringLiteral("Directories"), QStringLiteral("BackupDirectory"),
                                 app().AppPath + QLatin1String("QuireBack/"));
    // An empty stored value, or a folder that is not an existing directory, falls back to one
    // under IniDir, which is then created. The fallback is not written to the INI file here.
    if (!s.BackupDirectory.isEmpty() && QFileInfo(s.BackupDirectory).isDir())
        return;
    s.BackupDirectory = app().IniDir + QLatin1String("QuireBack/");
    if (auto *documents = app().service<DocumentService>())
        documents->makeDirectoryPath(s.BackupDirectory);
    else
        QDir().mkpath(s.BackupDirectory);
}

} // namespace

QString ProgramFromOpenCommand(const QString &command)
{
    // A quoted command gives the text inside the first pair of quotes, and an unquoted one the
    // text up to the first space. So "C:\Apps\View.exe" -n gives C:\Apps\View.exe, view.exe %1
    // gives view.exe, and an unclosed quote gives everything after it.
    if (command.startsWith(QLatin1Char('"'))) {
        const qsizetype close = command.indexOf(QLatin1Char('"'), 1);
        return close < 0 ? command.mid(1) : command.mid(1, close - 1);
    }
    const qsizetype blank = command.indexOf(QLatin1Char(' '));
    return blank < 0 ? command : command.left(blank);
}

void SetRecentFileMenuSink(RecentFileMenuSink sink)
{
    app().state<SettingsStoreState>().recentFileSink = std::move(sink);
}

void LoadTesterOptions()
{
    Settings &s = opts();
    const QString tester = QStringLiteral("Tester");
    s.StartupUseUrl = readBool(tester, QStringLiteral("StartupUseURL"), false);
    s.DdeUseUrl = readBool(tester, QStringLiteral("DDEUseURL"), true);

    const QString t = readText(tester, QStringLiteral("TestProgram"));
    s.BrowserName.clear();
    s.BrowserPath.clear();
    // TestProgram is "name,path", split at the first comma; a value without a comma only counts
    // when it is the internal viewer's name.
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        s.BrowserName = t.left(comma).trimmed();
        s.BrowserPath = t.mid(comma + 1).trimmed();
    } else if (t.compare(InternalViewer, Qt::CaseInsensitive) == 0) {
        s.BrowserName = InternalViewer;
        s.UseInternalViewer = true;
    }

    // These checks only ever turn UseInternalViewer on; BrowserServiceName is taken from the
    // path's display name as it is.
    if (s.BrowserPath.compare(InternalViewer, Qt::CaseInsensitive) == 0)
        s.UseInternalViewer = true;
    else if (!s.BrowserPath.trimmed().isEmpty())
        s.BrowserServiceName = Paths::displayName(s.BrowserPath);
}

SettingsTable AppSettingsTable()
{
    using T = SettingType;
    const QString tester = QStringLiteral("Tester");
    const QString display = QStringLiteral("Display");
    const QString dirs = QStringLiteral("Directories");
    const QString publish = QStringLiteral("Publish Options");
    SettingsTable t;
    // The window geometry defaults are 640 x 460 pixels, stored in twips.
    t.keys = {
        {1, tester, QStringLiteral("DDEFlag"), T::Bool, &Settings::DDEFlag, false},
        {2, tester, QStringLiteral("StartupUseURL"), T::Bool, &Settings::StartupUseUrl, false},
        {3, tester, QStringLiteral("DDEUseURL"), T::Bool, &Settings::DdeUseUrl, true},
        {4, tester, QStringLiteral("AutoSaveFlag"), T::Bool, &Settings::AutoSaveFlag, false},
        {6, QStringLiteral("Auto File Save"), QStringLiteral("SaveEveryFive"), T::Bool, &Settings::SaveEveryFive, false},
        {0, display, QStringLiteral("WindowState"), T::Int, &Settings::MainWindowState, 0},
        {0, display, QStringLiteral("WindowTop"), T::WideInt, &Settings::MainWindowTop, 0},
        {0, display, QStringLiteral("WindowLeft"), T::WideInt, &Settings::MainWindowLeft, 0},
        {0, display, QStringLiteral("WindowWidth"), T::WideInt, &Settings::MainWindowWidth, 640 * TwipsPerPixel()},
        {0, display, QStringLiteral("WindowHeight"), T::WideInt, &Settings::MainWindowHeight, 460 * TwipsPerPixel()},
        {17, display, QStringLiteral("LowerToolBarVisible"), T::Bool, &Settings::LowerToolBarVisible, false},
        {29, QStringLiteral("User Tools"), QStringLiteral("UserToolsPath"), T::Text, &Settings::UserToolsPath, QString(), false},
        {30, publish, QStringLiteral("WebRoot"), T::Text, &Settings::WebRoot, QString(), false},
        {31, publish, QStringLiteral("ShowAllFiles"), T::Bool, &Settings::ShowAllFiles, false},
        {32, display, QStringLiteral("ToolTips"), T::Bool, &Settings::ToolTips, true},
        {34, display, QStringLiteral("FormToolsTop"), T::Number, &Settings::FormToolsTop, 0.0},
        {35, display, QStringLiteral("FormToolsLeft"), T::Number, &Settings::FormToolsLeft, 0.0},
        {36, display, QStringLiteral("FormToolsVisible"), T::Bool, &Settings::FormToolsVisible, false},
        {37, display, QStringLiteral("TableAidletTop"), T::Number, &Settings::TableAidletTop, 0.0},
        {38, display, QStringLiteral("TableAidletLeft"), T::Number, &Settings::TableAidletLeft, 0.0},
        {39, display, QStringLiteral("TableAidletVisible"), T::Bool, &Settings::TableAidletVisible, false},
        {43, dirs, QStringLiteral("BackupDirectory"), T::Text, &Settings::BackupDirectory, QString(), false},
    };
    // Values spread over several keys, or kept in other stores, are saved by these step functions
    // instead of by a key row.
    t.steps = {
        {28, saveUserButtons},
        {33, SaveWindowGeometry},
        {44, SaveTestProgram},
        {45, SaveBrowserList},
    };
    return t;
}

void LoadSettings()
{
    Settings &s = opts();
    s.UseForwardSlashes = true;
    // Fixed defaults, set before any stored value is read.
    s.InsertTemplateOnNew = true;

    // Tester options come first because LoadBrowserList later fills BrowserPath and BrowserName
    // only where they are still empty, so the stored test program wins over the desktop browser.
    LoadTesterOptions();
    LoadSettingKeys();

    // UserToolsPath must be set before loadUserButtons, which builds its file name from it.
    s.UserToolsPath = readText(QStringLiteral("User Tools"), QStringLiteral("UserToolsPath"), app().IniDir);
    if (!s.UserToolsPath.isEmpty() && !s.UserToolsPath.endsWith(QLatin1Char('/')))
        s.UserToolsPath += QLatin1Char('/');
    s.UserToolsFile = s.UserToolsPath + QLatin1String("default.ut");
    loadUserButtons();
    loadBackupDirectory();

    LoadStartupTemplate();
    LoadBrowserList();

    const QString publish = QStringLiteral("Publish Options");
    s.WebRoot = Paths::withTrailingSlash(readText(publish, QStringLiteral("WebRoot"), Paths::homeDir() + QLatin1String("WebRoot")));
    // The query stays pending until MarkWebRootQueried stores "Done"; any non-empty value counts
    // as done.
    s.WebRootQueryPending = readText(publish, QStringLiteral("WebRootQuery")).isEmpty();
}

void SaveWindowGeometry()
{
    const Settings &s = opts();
    const QString display = QStringLiteral("Display");
    // A minimised window comes back normal; a maximised one keeps the last normal geometry.
    WriteIni(display, QStringLiteral("WindowState"), s.MainWindowState == 1 ? 0 : s.MainWindowState);
    if (s.MainWindowState != 0)
        return;
    WriteIni(display, QStringLiteral("WindowTop"), s.MainWindowTop);
    WriteIni(display, QStringLiteral("WindowLeft"), s.MainWindowLeft);
    WriteIni(display, QStringLiteral("WindowWidth"), s.MainWindowWidth);
    WriteIni(display, QStringLiteral("WindowHeight"), s.MainWindowHeight);
}

void SaveTestProgram()
{
    const Settings &s = opts();
    WriteIni(QStringLiteral("Tester"), QStringLiteral("TestProgram"),
             s.UseInternalViewer ? InternalViewer : s.BrowserName + QLatin1Char(',') + s.BrowserPath);
}

void SaveBrowserList()
{
    Settings &s = opts();
    const QString section = QStringLiteral("Browsers");
    // An emptied list is written too, so removed browsers stay removed.
    WriteIni(section, QStringLiteral("Number"), s.BrowserCount());
    for (int i = 0; i < s.BrowserCount(); ++i) {
        BrowserEntry &entry = s.Browsers[i];
        // Unnamed entries are named in memory as well; the second, for example, becomes "Browser
        // 2".
        if (entry.Name.isEmpty())
            entry.Name = QStringLiteral("Browser %1").arg(i + 1);
        // Keys above Number from a longer earlier list stay in the file; LoadBrowserList reads
        // only up to Number.
        WriteIni(section, QStringLiteral("Browser%1").arg(i + 1), entry.Name + QLatin1Char(',') + entry.Path);
    }
}

void SaveCloseMode(bool closedByUser)
{
    opts().ClosedByUser = closedByUser;
    // Written at once, or into an open batch, not by SaveSettings.
    WriteIni(QStringLiteral("Close Mode"), QStringLiteral("ClosedByUser"), closedByUser);
}

void SaveSettings()
{
    // The file is written once, at the end.
    IniWriteBatch batch;
    SaveSettingKeys();
}

void CheckAbnormalClose()
{
    // A missing key counts as a normal close, so only a stored False (or 0) shows the warning.
    if (readBool(QStringLiteral("Close Mode"), QStringLiteral("ClosedByUser"), true))
        return;
    ShowMessage(MsgIcon::Exclamation, MsgButtons::OK,
                QLatin1String("It appears that an error occurred which caused this program to close abnormally.")
                    + QLatin1String("\r\n\r\n")
                    + QLatin1String("You can find backups and some automatically saved files in the directory ")
                    + opts().BackupDirectory + QLatin1Char('.'),
                ProductTitle);
}

void LoadLineBreaks()
{
    // Missing or non-integer values, or ones outside -32768..32767, give 0.
    opts().LineBreaks = readInt(QStringLiteral("Paragraph Button"), QStringLiteral("LineBreaks"), 0);
}

QStringList StoredRecentFiles()
{
    QStringList files;
    for (int k = 1; k <= 4; ++k) {
        const QString t = readText(QStringLiteral("Recent Files"), recentKey(k), NotUsed);
        // Always four entries; empty or missing slots read as the placeholder.
        files << (t.isEmpty() ? NotUsed : t);
    }
    return files;
}

void RefreshRecentFileMenus()
{
    const RecentFileMenuSink &sink = app().state<SettingsStoreState>().recentFileSink;
    if (!sink)
        return;
    // The sink gets (0, "") once before the first used slot, as a separator, then (k, path) with
    // the slot number. Used slots 1 and 3 give 0, 1, 3; with no used slot the sink is never
    // called.
    bool separatorShown = false;
    for (int k = 1; k <= 4; ++k) {
        const QString t = readText(QStringLiteral("Recent Files"), recentKey(k), NotUsed);
        if (t.isEmpty() || t.left(8).compare(QLatin1String("NOT USED"), Qt::CaseInsensitive) == 0)
            continue;
        if (!separatorShown) {
            sink(0, QString());
            separatorShown = true;
        }
        sink(k, t.trimmed());
    }
}

void SaveRecentFiles(const QString &path)
{
    const QString section = QStringLiteral("Recent Files");
    // Shifts from the bottom up so each slot is read before it is overwritten: A, B, C, D plus P
    // gives P, A, B, C, and D drops out. A path already listed is not removed and can then appear
    // twice.
    for (int k = 4; k >= 2; --k)
        WriteIni(section, recentKey(k), readText(section, recentKey(k - 1), NotUsed));
    WriteIni(section, recentKey(1), path);
}

void MarkWebRootQueried()
{
    WriteIni(QStringLiteral("Publish Options"), QStringLiteral("WebRootQuery"), QStringLiteral("Done"));
}

void LoadStartupTemplate()
{
    Settings &s = opts();
    const QString file = readText(QStringLiteral("HTML Style"), QStringLiteral("StartupTemplate"),
                                  app().IniDir + QLatin1String("Startup.templ"));
    if (QFile::exists(file)) {
        const QString text = ReadTextFile(file);
        // The template file is split at the first ~* into head and tail; without the marker the
        // whole file is the head and the tail is empty.
        const qsizetype mark = text.indexOf(QLatin1String("~*"));
        if (mark >= 0) {
            s.TemplateHead = text.left(mark);
            s.TemplateTail = text.mid(mark + 2);
        } else {
            s.TemplateHead = text;
            s.TemplateTail.clear();
        }
        return;
    }

    // The markup follows the tag case; the product title and address never do.
    const QString crlf = QStringLiteral("\r\n");
    s.TemplateHead = TagCase(QLatin1String("<HTML>") + crlf + QLatin1String("<HEAD>") + crlf
                             + QLatin1String("<TITLE>~~</TITLE>") + crlf
                             + QLatin1String("<META NAME=\"EDITOR\" CONTENT=\""))
        + ProductTitle + QLatin1String(" - ") + app().ProductWebAddress + QLatin1String("\">") + crlf
        + TagCase(QLatin1String("</HEAD>") + crlf + QLatin1String("<BODY>") + crlf);
    s.TemplateTail = TagCase(crlf + QLatin1String("</BODY>") + crlf + QLatin1String("</HTML>") + crlf);
}

void LoadBrowserList()
{
    Settings &s = opts();
    const QString section = QStringLiteral("Browsers");
    s.Browsers.clear();
    // A missing or bad Number reads as no entries.
    const int count = IniToInt(ReadIni(section, QStringLiteral("Number"))).value_or(0);
    for (int i = 1; i <= count; ++i) {
        const QString t = ReadIni(section, QStringLiteral("Browser%1").arg(i));
        const qsizetype comma = t.indexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        QString name = t.left(comma).trimmed();
        QString path = t.mid(comma + 1).trimmed();
        // A path in braces is treated as a class id and replaced by the LocalServer32 value stored
        // for it under CLSID; an empty result drops the entry.
        if (path.startsWith(QLatin1Char('{')))
            path = RegReadValue(RegistryRoot::ClassesRoot, QStringLiteral("CLSID"), path + QLatin1String("\\LocalServer32"));
        if (path.isEmpty())
            continue;
        if (name.isEmpty())
            name = capitalised(Paths::displayName(path));
        s.Browsers.append({path, name});
    }

    // The desktop's own browser for web pages joins the list.
    QString command = RegReadValue(RegistryRoot::ClassesRoot, QString(), QStringLiteral(".htm"));
    if (!command.isEmpty())
        command = RegReadValue(RegistryRoot::ClassesRoot, command + QLatin1String("\\shell\\open"), QStringLiteral("command"));
    const QString program = command.isEmpty() ? QString() : ProgramFromOpenCommand(command);

    if (!program.isEmpty()) {
        const QString display = Paths::displayName(program).toLower();
        // The desktop program counts as listed when a listed path has the same display name,
        // ignoring case.
        bool listed = false;
        for (const BrowserEntry &entry : std::as_const(s.Browsers)) {
            if (Paths::displayName(entry.Path).toLower() == display) {
                listed = true;
                break;
            }
        }
        if (listed) {
            if (s.BrowserPath.isEmpty()) {
                s.BrowserPath = program;
                s.BrowserName = capitalised(display);
            }
        } else {
            s.Browsers.append({program, capitalised(display)});
            if (s.BrowserPath.isEmpty())
                s.BrowserPath = program;
        }
    } else if (!s.Browsers.isEmpty() && s.BrowserPath.isEmpty()) {
        // Without a desktop browser, the first listed browser is used when none was chosen.
        s.BrowserPath = s.Browsers.first().Path;
    }

    // The service name is the upper-cased display name. When no browser path is set, or the
    // internal viewer is chosen, and the list is empty, the internal viewer is used.
    if (!s.BrowserPath.trimmed().isEmpty() && !s.UseInternalViewer)
        s.BrowserServiceName = Paths::displayName(s.BrowserPath).toUpper();
    else if (s.Browsers.isEmpty())
        s.UseInternalViewer = true;
}

void ReportIniWriteFailure()
{
    SettingsStoreState &state = app().state<SettingsStoreState>();
    // Reported once per run, however many writes fail.
    if (!app().IniWriteFailed || state.iniFailureReported)
        return;
    state.iniFailureReported = true;
    ShowErrorText(QLatin1String("Unable to write settings file ") + app().IniPath);
}
