/*
 * Runs the main window's close in two steps: the close request stores tool-window places, saves
 * settings and unloads the tool windows; the unload, refused while a document is open, marks the
 * run user-closed, quits help, removes preview files, releases the single-copy lock and quits.
 */
#include "modShutdown.h"

#include "AppContext.h"
#include "DocumentService.h"
#include "HelpService.h"
#include "SingleInstance.h"
#include "StartupServices.h"
#include "modSettings.h"
#include "modToolWindows.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>

QString PreviewTestFile() { return app().IniDir + QStringLiteral("~htmltst.html"); }

bool MainFormQueryUnload()
{
    // Places are stored while the tool windows still exist, because UnloadAllForms deletes them
    // afterwards.
    StoreToolWindowPlaces();
    SaveSettings();
    UnloadAllForms();
    QGuiApplication::restoreOverrideCursor();
    return true;
}

bool MainFormUnload()
{
    AppContext &ctx = app();
    if (auto *documents = ctx.service<DocumentService>(); documents && documents->anyOpen())
        return false;
    // Only now, every question answered, is the run closed by the user: a
    // close cancelled before leaves the run marked open, so a later crash is
    // still reported.
    SaveCloseMode(true);
    if (ctx.services.help)
        ctx.services.help->quit(ctx.AppPath + QStringLiteral("Quire97.hlp"));
    if (!ctx.IniDir.isEmpty() && QFileInfo::exists(PreviewTestFile()))
        QFile::remove(PreviewTestFile());
    if (auto *preview = ctx.service<PreviewFiles>())
        preview->deleteTempCopy();
    ReportIniWriteFailure();
    ctx.state<RunInstanceState>().instance.reset();
    QCoreApplication::quit();
    return true;
}

CloseOutcome CloseMainWindowNow()
{
    QWidget *main = app().mainWindow;
    if (!main)
        return CloseOutcome::Closed;
    ShutdownState &state = app().state<ShutdownState>();
    // Cleared before close() so only a hold set during this close counts; a failed close with the
    // flag still false means the user cancelled.
    state.heldForWork = false;
    if (main->close())
        return CloseOutcome::Closed;
    return state.heldForWork ? CloseOutcome::HeldForWork : CloseOutcome::Cancelled;
}

void CloseMainWindowSoon()
{
    // Queued, so the close runs only after the event being handled has finished.
    if (QWidget *main = app().mainWindow)
        QMetaObject::invokeMethod(main, [main] { main->close(); }, Qt::QueuedConnection);
}
