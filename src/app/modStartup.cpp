#include "modStartup.h"

#include "AppContext.h"
#include "DocumentService.h"
#include "StartupServices.h"
#include "MDIfrmMainForm.h"
#include "modShutdown.h"
#include "Paths.h"
#include "ProcessLauncher.h"
#include "HelpService.h"
#include "PrinterService.h"
#include "SingleInstance.h"
#include "modIniRegistry.h"
#include "modSettings.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

const QString kIniName = QStringLiteral("Quire97.ini");

// `holder`: the other copy's process number, 0 when not known.
QString alreadyRunningText(qint64 holder)
{
    return ProductTitle + QStringLiteral(" is already running. Only one copy may be open at the same time.")
        + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Note: If this message appears to be inaccurate, open your desktop's system monitor, or type "
                         "\"ps -u $USER\" in a terminal, to view your current task list")
        + (holder > 0 ? QStringLiteral(" (the other copy is process ") + QString::number(holder) + QStringLiteral(")")
                      : QString())
        + QStringLiteral(".\r\n")
        + QStringLiteral("You should see another instance of this program in that list. Terminate that process then")
        + QStringLiteral("\r\n") + QStringLiteral("launch ") + ProductTitle + QStringLiteral(" again.");
}

// A network installation whose set-up program can't run would end unseen.
QString setupMissingText(const QString &setup, const QString &reason, const QString &userIni)
{
    const bool missing = !QFileInfo::exists(setup);
    QString text = missing ? QStringLiteral("The workstation set-up program was not found:\r\n") + setup
                           : QStringLiteral("The workstation set-up program could not be started:\r\n") + setup;
    if (!missing && !reason.isEmpty())
        text += QStringLiteral("\r\n") + reason;
    return text + QStringLiteral("\r\n\r\nIn a network installation it makes each user's settings file (") + userIni
           + QStringLiteral(") at the first start. ") + ProductTitle + QStringLiteral(" cannot start without it.");
}

} // namespace

StartupOutcome Main(const QString &commandLine, const QString &startDir, bool showSplash)
{
    AppContext &ctx = app();
    ctx.StartDir = startDir;
    // A file named on the command line means the folder we were started in.
    const QString commandFile = commandLine.isEmpty() ? QString() : Paths::absoluteFrom(commandLine, startDir);

    // 1. Single copy, per user and program folder.
    const QString programDir = Paths::programDir();
    auto &state = ctx.state<RunInstanceState>();
    state.instance = std::make_unique<SingleInstance>(QDir(programDir).canonicalPath() + QLatin1Char('|') + programDir);
    if (!state.instance->tryAcquire()) {
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, alreadyRunningText(state.instance->holder()));
        state.instance.reset();
        return StartupOutcome::AlreadyRunning;
    }

    // 2-5. Program folder and INI folder.
    ctx.AppPath = programDir;
    ctx.settings.NetworkInstall =
        IniToBool(ReadIni(QStringLiteral("Network Options"), QStringLiteral("Network"), false, ctx.AppPath + kIniName))
            .value_or(false);
    if (ctx.settings.NetworkInstall) {
        ctx.IniDir = Paths::userConfigDir() + QStringLiteral("Quire97/");
        if (!QFileInfo::exists(ctx.IniDir + kIniName)) {
            // The set-up starts the editor again with the file named here.
            const QStringList arguments = commandFile.isEmpty() ? QStringList() : QStringList{commandFile};
            const QString setup = ctx.AppPath + QStringLiteral("WS-Setup");
            ProcessLauncher *launcher = ctx.services.launcher;
            // Ending without a window, the program says why.
            if (launcher && !launcher->startDetached(setup, arguments))
                ShowMessage(MsgIcon::Critical, MsgButtons::OK,
                            setupMissingText(setup, launcher->lastError(), ctx.IniDir + kIniName));
            state.instance.reset();
            return StartupOutcome::HandedToSetup;
        }
    } else {
        ctx.IniDir = ctx.AppPath;
    }
    ctx.IniPath = ctx.IniDir + kIniName;
    if (auto *preview = ctx.service<PreviewFiles>())
        preview->removeStaleCopies();

    // 6-7. Settings, then the splash window when no file is named.
    LoadSettings();
    if (showSplash && commandLine.trimmed().isEmpty())
        MDIfrmMainForm::ShowSplash();

    // 8. The folder the file dialogs open in.
    ctx.WorkDir = !ctx.settings.OpenDirectory.isEmpty() ? ctx.settings.OpenDirectory : ctx.settings.WebRoot;
    ctx.WorkDir = ctx.WorkDir.isEmpty() ? QStringLiteral("/") : Paths::withTrailingSlash(ctx.WorkDir);

    // 9-10. Popup menus, document registry.
    if (auto *popups = ctx.service<PopupMenus>())
        popups->load();
    if (auto *documents = ctx.service<DocumentService>())
        documents->initRegistry();

    // 12-13. The main window loads before any document window, then the command-line file.
    auto *main = new MDIfrmMainForm;
    ctx.mainWindow = main;
    if (ctx.services.prompter)
        ctx.services.prompter->setParentWidget(main);
    // Shown first, so a box about the command-line file sits over it.
    main->show();
    ctx.CommandLineOpen = false;
    if (!commandLine.isEmpty()) {
        ctx.CommandLineOpen = true;
        if (auto *documents = ctx.service<DocumentService>())
            documents->open(commandFile);
        ctx.CommandLineOpen = false;
    }

    // 14. Printer fonts are listed in the background. Asking the print system
    // takes a while, so it waits until the window is up.
    QPointer<MDIfrmMainForm> window(main);
    QTimer::singleShot(250, main, [window] {
        if (window && hasApp() && app().services.printer && app().services.printer->hasPrinter())
            window->StartFontLister();
    });

    // 15-16. Report an abnormal end of the previous run, mark this one open.
    CheckAbnormalClose();
    SaveCloseMode(false);
    return StartupOutcome::Started;
}
