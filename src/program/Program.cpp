#include "Program.h"

#include "HelpService.h"
#include "Paths.h"
#include "PrinterService.h"
#include "ProcessLauncher.h"
#include "Prompter.h"
#include "Registry.h"
#include "SessionEnd.h"
#include "TextBoxAccessible.h"
#include "WindowRules.h"
#include "modBrowse.h"
#include "modBuilders.h"
#include "modEditor.h"
#include "modElements.h"
#include "modFramesMaps.h"
#include "modPublish.h"
#include "modTextTools.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cstdio>

namespace {

// Watches the paint events of the whole program until the main window's first.
class FirstPaintReport : public QObject {
public:
    explicit FirstPaintReport(const AppContext *ctx) : m_ctx(ctx) { qApp->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done && m_ctx->mainWindow && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_ctx->mainWindow) {
            m_done = true;
            qApp->removeEventFilter(this);
            // After the rest of this paint pass and its flush.
            QTimer::singleShot(0, [] {
                std::printf("idle\n");
                std::fflush(stdout);
            });
        }
        return false;
    }

private:
    const AppContext *m_ctx;
    bool m_done = false;
};

} // namespace

void RegisterSubsystems()
{
    RegisterEditor();
    RegisterTextTools();
    RegisterElements();
    RegisterBuilders();
    RegisterFramesMaps();
    RegisterBrowse();
    RegisterPublish();
}

StartupOutcome StartProgram(AppContext &ctx, const Services &services, const QString &commandLine,
                            const QString &startDir, bool showSplash)
{
    ctx.services = services;
    installTextBoxAccessibility();
    // Where the keyboard goes and where windows open: one rule for every window.
    InstallWindowRules();
    // The subsystems plug their commands and services in before start-up runs.
    RegisterSubsystems();
    // A logout or a shutdown closes the main window as File > Exit does.
    WatchSessionEnd();
    return Main(commandLine, startDir, showSplash);
}

int RunProgram(int argc, char *argv[], const std::function<std::unique_ptr<Prompter>()> &makePrompter)
{
    // A closed pipe (a finished parent, a dropped connection) must not end the editor.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quire97"));
    // Closing is driven by the main window's own shutdown sequence.
    QApplication::setQuitOnLastWindowClosed(false);

    AppContext ctx;
    const std::unique_ptr<Prompter> prompter = makePrompter();
    QtProcessLauncher launcher;
    HelpWindowService help;
    DesktopRegistry registry(Paths::programDir());
    QtPrinterService printer;

    // The start-up benchmark reads "idle": printed once the main window has
    // been painted and the event loop waits for input.
    std::unique_ptr<QObject> idleReport;
    if (qEnvironmentVariableIsSet("QUIRE97_REPORT_IDLE"))
        idleReport = std::make_unique<FirstPaintReport>(&ctx);

    // The whole command line names one file.
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    if (StartProgram(ctx, Services{prompter.get(), &launcher, &help, &registry, &printer}, commandLine,
                     QDir::currentPath())
        != StartupOutcome::Started)
        return 0;
    const int rc = QApplication::exec();
    delete ctx.mainWindow;
    ctx.mainWindow = nullptr;
    return rc;
}
