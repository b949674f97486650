// Markwell Quire 97: an editor for people who write web pages by hand.

#include "AppContext.h"
#include "HelpService.h"
#include "Paths.h"
#include "PrinterService.h"
#include "ProcessLauncher.h"
#include "QtPrompter.h"
#include "Registry.h"
#include "ScriptedPrompter.h"
#include "modEditor.h"
#include "modStartup.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <QTimer>

#include <csignal>
#include <cstdio>

#include <memory>

int main(int argc, char *argv[])
{
    // A closed pipe (a finished parent, a dropped connection) must not end the editor.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quire97"));
    // Closing is driven by the main window's own shutdown sequence.
    QApplication::setQuitOnLastWindowClosed(false);

    AppContext ctx;
    // With QUIRE97_PROMPT_LOG set, prompts are written to that file and answered
    // at once (used by tests that start the program as a process).
    std::unique_ptr<Prompter> prompter;
    const QString promptLog = qEnvironmentVariable("QUIRE97_PROMPT_LOG");
    if (!promptLog.isEmpty()) {
        auto scripted = std::make_unique<ScriptedPrompter>();
        scripted->setLogFile(promptLog);
        prompter = std::move(scripted);
    } else {
        prompter = std::make_unique<QtPrompter>();
    }
    QtProcessLauncher launcher;
    HelpWindowService help;
    DesktopRegistry registry(Paths::programDir());
    QtPrinterService printer;
    ctx.services = Services{prompter.get(), &launcher, &help, &registry, &printer};

    // The subsystems plug their commands and hooks in before start-up runs.
    RegisterEditor();

    // The whole command line names one file.
    QStringList words = QApplication::arguments().mid(1);
    const QString commandLine = words.join(QLatin1Char(' '));

    if (Main(commandLine, QDir::currentPath()) != StartupOutcome::Started)
        return 0;
    // The start-up benchmark reads this line.
    if (qEnvironmentVariableIsSet("QUIRE97_REPORT_IDLE"))
        QTimer::singleShot(0, [] {
            std::printf("idle\n");
            std::fflush(stdout);
        });
    const int rc = QApplication::exec();
    delete ctx.mainWindow;
    ctx.mainWindow = nullptr;
    return rc;
}
