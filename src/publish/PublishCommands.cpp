/*
 * Declares where the publishing commands appear: a Publish menu with a Setup submenu on the main
 * menu, one toolbar button, and a Publish menu on the document menu. The document menu adds the F4
 * and Ctrl+F4 shortcuts. All three surfaces are registered under the Publishing subsystem through
 * DeclareRows.
 */
#include "PublishCommands.h"

#include "CommandIds.h"
#include "CommandPlaces.h"
#include "CommandTable.h"

using namespace CommandRows;

void DeclarePublishRows()
{
    const auto owner = Subsystem::Publishing;
    const QString publish = QStringLiteral("mnuPublish");
    DeclareRows(owner, Surface::MainMenu, Place::mainPublishing,
                {item(Cmd::Main::mnuQuickPublish, publish, QStringLiteral("&Quick Publish")),
                 sep(QStringLiteral("mnuQPsep"), publish),
                 item(Cmd::Main::mnuSiteAidlet, publish, QStringLiteral("Site &Aidlet...")),
                 menu(QStringLiteral("mnuPublishOptions"), publish, QStringLiteral("&Setup")),
                 item(Cmd::Main::mnuSetWebRoot, QStringLiteral("mnuPublishOptions"), QStringLiteral("Set local &web root...")),
                 item(Cmd::Main::mnuDefineRemoteSites, QStringLiteral("mnuPublishOptions"),
                      QStringLiteral("Define &remote sites..."))});

    // The toolbar button names two commands: Quick Publish for the normal click and Site Aidlet
    // for the right button, as its tooltip tells the user.
    CommandRow quick = button(indexed(QStringLiteral("cmdTB2"), 0), indexed(QStringLiteral("p3dTB2"), 1),
                              QStringLiteral("Publish"), {}, QStringLiteral("Quick Publish (Right-button: Site Aidlet)"),
                              {}, ButtonGate::Release);
    // Both commands are set on the row after button() builds it, because the right-button command
    // is not among button()'s arguments.
    quick.command = Cmd::Main::mnuQuickPublish;
    quick.rightCommand = Cmd::Main::mnuSiteAidlet;
    DeclareRows(owner, Surface::MainToolBar, Place::barPublishing, {quick});

    const QString setup = QStringLiteral("mnuPublishSetup");
    // These rows have names of their own (mnuPublishSetup, mnuSetLocalWebRoot, mnuSiteDef), but
    // the Setup items pass the same command ids as the main menu as their last argument, so both
    // menus run the same actions.
    DeclareRows(owner, Surface::DocumentMenu, Place::docPublishing,
                {item(Cmd::Main::mnuQuickPublish, publish, QStringLiteral("Quick &Publish..."), 0,
                      QKeySequence(Qt::Key_F4)),
                 sep(QStringLiteral("mnuPubsep0"), publish),
                 item(Cmd::Main::mnuSiteAidlet, publish, QStringLiteral("Site &Aidlet..."), 0,
                      QKeySequence(Qt::CTRL | Qt::Key_F4)),
                 menu(setup, publish, QStringLiteral("&Setup")),
                 item(QStringLiteral("mnuSetLocalWebRoot"), setup, QStringLiteral("Set local &web root..."), 0, {},
                      Cmd::Main::mnuSetWebRoot),
                 item(QStringLiteral("mnuSiteDef"), setup, QStringLiteral("Define &remote sites..."), 0, {},
                      Cmd::Main::mnuDefineRemoteSites)});
}
