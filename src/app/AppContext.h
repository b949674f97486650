#pragma once
// The one owner of program-wide values: made in main() and fresh by each test.
// Field names are the program's own option and variable names.

#include <QList>
#include <QString>
#include <QStringList>
#include <any>
#include <map>
#include <memory>
#include <functional>
#include <typeindex>

class Prompter;
class ProcessLauncher;
class HelpService;
class Registry;
class PrinterService;
class QWidget;

struct BrowserEntry {
    QString Path;
    QString Name;
};

// One user-defined button: its caption, tool tip and the text it inserts.
struct UserButtonRecord {
    QString Caption;
    QString Tip;
    QString Text;
};

// The outside services; main() sets the real ones, tests their fakes.
struct Services {
    Prompter *prompter = nullptr;
    ProcessLauncher *launcher = nullptr;
    HelpService *help = nullptr;
    Registry *registry = nullptr;
    PrinterService *printer = nullptr;
};

// Calls into subsystems built on top of this one; each registers its own.
// An unset hook means that subsystem is not there and the step is skipped.
struct Hooks {
    std::function<bool(const QString &path)> OpenDocument;     // false on failure
    std::function<bool()> AnyDocumentOpen;
    std::function<void()> InitDocumentRegistry;
    std::function<void()> InitTagColors;
    std::function<void()> LoadPopupMenus;
    std::function<void(const QString &name, double size, bool bold, bool italic)> SetActiveDocumentFont;
    std::function<bool(const QString &file)> LoadUserButtonTexts;  // false on failure
    std::function<bool(const QString &file)> SaveUserButtonTexts;
    std::function<void()> DeletePreviewTempCopy;
    std::function<void()> UnloadAllForms;
    std::function<bool(const QString &folder)> MakeDirectoryPath;  // false on failure
    std::function<void(const QString &path)> AddRecentFile;
};

// Options moved between the INI file and the program (see modSettings).
struct Settings {
    bool NetworkInstall = false;
    QString WebRoot;
    bool WebRootQueryPending = false;
    bool AutoSaveFlag = false;
    bool InsertTemplateOnNew = true;
    bool UseForwardSlashes = true;
    bool ConvertUnixFlag = false;
    bool DDEFlag = false;
    bool SaveEveryFive = false;
    bool SaveOnClose = false;
    bool ClosedByUser = true;
    QString DefaultFontName;
    QString DefaultFontSize;
    QString DefaultFontBold;
    QString DefaultFontItalic;
    QString UserToolsPath;
    QString UserToolsFile;
    bool ToolTips = true;
    bool UseColoredTags = false;
    // Window geometry in twips; 32-bit so that large screens load back.
    int MainWindowState = 0;
    int MainWindowTop = 0;
    int MainWindowLeft = 0;
    int MainWindowWidth = 0;
    int MainWindowHeight = 0;
    bool LowerToolBarVisible = false;
    double BasicToolsTop = 0, BasicToolsLeft = 0;
    double FormToolsTop = 0, FormToolsLeft = 0;
    double TableAidletTop = 0, TableAidletLeft = 0;
    double UserToolsTop = 0, UserToolsLeft = 0;
    bool BasicToolsVisible = false;
    bool FormToolsVisible = false;
    bool TableAidletVisible = false;
    bool UserToolsVisible = false;
    int UserToolsSize = 0, UserToolsWidth = 0, UserToolsHeight = 0;
    QString TemplateHead;
    QString TemplateTail;

    // Held for the insertion core.
    bool LowerCaseFlag = false;
    int LineBreaks = 0;
    bool BracketParagraphs = false;
    int BracketParagraphsStyle = 0;
    // Held for the document files and the image dialog.
    QString SaveDirectory;
    QString OpenDirectory;
    QString ImageDirectory;
    QString BackupDirectory;
    // Held for the browser preview.
    bool StartupUseUrl = false;
    bool DdeUseUrl = true;
    QString BrowserPath;
    QString BrowserName;
    QString BrowserServiceName;
    bool UseInternalViewer = false;
    QList<BrowserEntry> Browsers; // BrowserCount = Browsers.size()
    // Held for publishing.
    bool ShowAllFiles = false;
    // The five user-defined buttons.
    QList<UserButtonRecord> UserButtons;

    int BrowserCount() const { return int(Browsers.size()); }
};

class AppContext {
public:
    AppContext();
    ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    // Set once by start-up (or by a test fixture).
    QString AppPath;   // program folder, ends in "/"
    QString IniDir;    // INI folder, ends in "/"
    QString IniPath;   // IniDir + "Quire97.ini"
    QString WorkDir;   // folder the file dialogs open in
    QString StartDir;  // folder the program was started in
    bool CommandLineOpen = false;

    Settings settings;
    Services services;
    Hooks hooks;

    // Run state of the common utilities.
    bool UserAbort = false;
    QString TextEntryText;
    bool TextEntryCancelled = false;
    QString TransferText;
    int TempNameCounter = 0;
    QString LastHtmlFileDir, LastAppletFileDir, LastAnyFileDir, LastVideoFileDir;
    bool IniWriteFailed = false; // a write to the INI file failed this run
    QString ProductWebAddress;

    // The main window, once loaded.
    QWidget *mainWindow = nullptr;

    // State that a later subsystem keeps for the run, made on first use.
    template <class T> T &state()
    {
        auto it = m_states.find(std::type_index(typeid(T)));
        if (it == m_states.end())
            it = m_states.emplace(std::type_index(typeid(T)), std::make_shared<T>()).first;
        return *std::any_cast<std::shared_ptr<T>>(it->second);
    }

private:
    std::map<std::type_index, std::any> m_states;
};

// The context of this run; asserts that one exists.
AppContext &app();
bool hasApp();
