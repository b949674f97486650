#pragma once
// The one owner of program-wide values: made in main() and fresh by each test.
// Field names are the program's own option and variable names.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

class Prompter;
class ProcessLauncher;
class HelpService;
class Registry;
class PrinterService;
class QWidget;
namespace IniFile {
class Batch;
}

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

    // Run state of the common utilities.
    bool UserAbort = false;
    QString TextEntryText;
    bool TextEntryCancelled = false;
    QString TransferText;
    int TempNameCounter = 0;
    QString LastHtmlFileDir, LastAppletFileDir, LastAnyFileDir, LastVideoFileDir;
    bool IniWriteFailed = false; // a write to the INI file failed this run
    IniFile::Batch *iniBatch = nullptr; // while set, the INI file is written once at its end (IniWriteBatch)
    QString ProductWebAddress;

    // The main window, once loaded.
    QWidget *mainWindow = nullptr;

    // State that a subsystem keeps for the run, made on first use.
    template <class T> T &state()
    {
        if (void *found = find(std::type_index(typeid(T)), m_states))
            return *static_cast<T *>(found);
        auto made = std::make_shared<T>();
        T &ref = *made;
        keep(std::type_index(typeid(T)), m_states, std::move(made));
        return ref;
    }

    // Named services: the layer that needs one declares its interface, the
    // layer that provides it registers an implementation. No implementation
    // means that subsystem is not there. A later registration replaces an
    // earlier one (tests put their fakes in this way).
    template <class S> void provide(std::unique_ptr<S> impl)
    {
        keep(std::type_index(typeid(S)), m_services, std::shared_ptr<S>(std::move(impl)));
    }
    // An implementation owned by the caller, which outlives this context's use of it.
    template <class S> void provide(S *impl)
    {
        keep(std::type_index(typeid(S)), m_services, std::shared_ptr<S>(impl, [](S *) {}));
    }
    template <class S> void withdraw() { drop(std::type_index(typeid(S)), m_services); }
    template <class S> S *service() const
    {
        return static_cast<S *>(find(std::type_index(typeid(S)), m_services));
    }

private:
    using Owned = std::vector<std::pair<std::type_index, std::shared_ptr<void>>>;
    static void *find(std::type_index type, const Owned &list);
    static void keep(std::type_index type, Owned &list, std::shared_ptr<void> object);
    static void drop(std::type_index type, Owned &list);
    static void destroyInReverse(Owned &list);

    // Both in order of creation; destroyed last first.
    Owned m_states;
    Owned m_services;
};

// The context of this run; asserts that one exists.
AppContext &app();
bool hasApp();
