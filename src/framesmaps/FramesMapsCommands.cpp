/*
 * Declares where the frame set and image map commands appear. The main menu gets a QuickFrames
 * item, the main toolbar gets Frame and Map buttons, and the document menu gets QuickFrames, a
 * separator and Image Map. Both QuickFrames items share Ctrl+F5.
 */
#include "FramesMapsCommands.h"

#include "CommandIds.h"
#include "CommandPlaces.h"
#include "CommandTable.h"

using namespace CommandRows;

void DeclareFramesMapsRows()
{
    const auto owner = Subsystem::FramesMaps;
    const QString special = QStringLiteral("mnuSpecial");
    const QKeySequence quickFramesKey(Qt::CTRL | Qt::Key_F5);
    DeclareRows(owner, Surface::MainMenu, Place::mainSpecialFramesMaps,
                {item(Cmd::Main::mnuQuickFrames, special, QStringLiteral("&QuickFrames..."), 0, quickFramesKey)});

    const QString lower = indexed(QStringLiteral("p3dTB2"), 1);
    CommandRow frame = button(indexed(QStringLiteral("cmdTB2"), 4), lower, QStringLiteral("Frame"), {},
                              QStringLiteral("Create a frame set"), {}, ButtonGate::Release);
    // Both buttons set anyButton.
    frame.anyButton = true;
    // The Frame button runs the QuickFrames menu command rather than a command of its own.
    frame.command = Cmd::Main::mnuQuickFrames;
    CommandRow map = button(Cmd::Main::cmdTB2[5], lower, QStringLiteral("Map"), {}, QStringLiteral("Create an image map"),
                            {}, ButtonGate::Release, true);
    map.anyButton = true;
    DeclareRows(owner, Surface::MainToolBar, Place::barFramesMaps, {frame, map});

    DeclareRows(owner, Surface::DocumentMenu, Place::docSpecialFramesMaps,
                {item(Cmd::Main::mnuQuickFrames, special, QStringLiteral("&QuickFrames..."), 0, quickFramesKey),
                 sep(QStringLiteral("mnuSpsep3"), special),
                 item(Cmd::Doc::mnuQuickMap, special, QStringLiteral("Image &Map..."), 0,
                      QKeySequence(Qt::SHIFT | Qt::Key_F6))});
}
