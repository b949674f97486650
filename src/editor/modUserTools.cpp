/*
 * Opens the User Tools window and the tools editor, making each one under the main window the
 * first time it is needed, and carries the list of tools between them. The editor starts from the
 * list read out of the User Tools window, which is made hidden when it does not exist yet. The
 * list the editor accepts is written back into that window's list. The menu command, the
 * tools-folder command and the User Tools button are registered here.
 */
#include "modUserTools.h"

#include "AppContext.h"
#include "CommandTable.h"
#include "MainCommands.h"
#include "frmEditUserTools.h"
#include "frmSelectUTDir.h"
#include "frmUserTools.h"
#include "modToolWindows.h"

#include <QListWidget>
#include <QPushButton>

QWidget *ShowUserTools(bool visible)
{
    auto *w = qobject_cast<frmUserTools *>(ToolWindow(QStringLiteral("frmUserTools")));
    if (!w) {
        w = new frmUserTools(app().mainWindow);
        // The Edit button is connected only when the window is made here, so a window that is
        // found again never gets a second connection.
        QObject::connect(w->cmdEdit, &QPushButton::clicked, w, [] { ShowEditUserTools(); });
    }
    // With visible false the window is only found or made, not shown. The list functions call it
    // this way to reach the list without showing the window.
    if (visible) {
        app().settings.UserToolsVisible = true;
        w->show();
        w->raise();
    }
    return w;
}

QStringList UserToolsList()
{
    QStringList tools;
    if (auto *w = qobject_cast<frmUserTools *>(ShowUserTools(false)))
        for (int i = 0; i < w->lstUserTools->count(); ++i)
            tools << w->lstUserTools->item(i)->text();
    return tools;
}

void SetUserToolsList(const QStringList &tools)
{
    if (auto *w = qobject_cast<frmUserTools *>(ShowUserTools(false))) {
        w->lstUserTools->clear();
        w->lstUserTools->addItems(tools);
    }
}

void ShowEditUserTools()
{
    QWidget *w = ToolWindow(QStringLiteral("frmEditUserTools"));
    if (!w) {
        // The editor gets a copy of the list when it is made. An editor that ToolWindow already
        // finds is shown as it stands, without a new list.
        auto *editor = new frmEditUserTools(UserToolsList(), app().mainWindow);
        QObject::connect(editor, &frmEditUserTools::toolsAccepted, editor, SetUserToolsList);
        w = editor;
    }
    w->show();
    w->raise();
    w->activateWindow();
}

void SelectUserToolsDirectory()
{
    frmSelectUTDir chooser;
    chooser.Show(app().settings.UserToolsPath);
    // An empty selection leaves the kept path as it was.
    if (!chooser.szSelectedDir.isEmpty())
        app().settings.UserToolsPath = chooser.szSelectedDir;
}

void RegisterUserTools()
{
    RegisterCommand(Cmd::Main::mnuoptEditUserTools, [] { ShowEditUserTools(); });
    RegisterCommand(Cmd::Main::mnuoptDefToolsDirectory, [] { SelectUserToolsDirectory(); });
    // The User Tools button gets two handlers: the first shows the window, the second opens the
    // tools editor.
    RegisterCommand(Cmd::Main::cmdUserTools, [] { ShowUserTools(true); }, [] { ShowEditUserTools(); });
}
