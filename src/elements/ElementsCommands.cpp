/*
 * Declares where the element dialogs' commands appear: the Font and Background buttons of the main
 * toolbar, the document menu items with their shortcuts, the rule button of the tag palette and
 * two items of the right-button popup. Each DeclareRows call passes the owning subsystem, a
 * surface, a place on that surface and the rows to put there. The rows only describe the commands;
 * no handler is set here.
 */
#include "ElementsCommands.h"

#include "CommandIds.h"
#include "CommandPlaces.h"
#include "CommandTable.h"

using namespace CommandRows;

void DeclareElementsRows()
{
    const auto owner = Subsystem::Elements;
    // Wraps a key combination in the QKeySequence that item rows take.
    const auto keys = [](QKeyCombination k) { return QKeySequence(k); };

    // The Font and Background buttons are declared with the same parent name.
    const QString lower = indexed(QStringLiteral("p3dTB2"), 1);
    DeclareRows(owner, Surface::MainToolBar, Place::barFont,
                {button(Cmd::Main::cmdTB2[1], lower, QStringLiteral("Font"), {},
                        QStringLiteral("Apply font tags (Right button: set font attributes)"), {}, ButtonGate::Release,
                        true)});
    // The Background row is built apart so that anyButton can be set on it before it is declared.
    CommandRow background = button(Cmd::Main::cmdTB2[3], lower, QStringLiteral("Background"), {},
                                   QStringLiteral("Display Background Aidlet"), {}, ButtonGate::Release, true);
    background.anyButton = true;
    DeclareRows(owner, Surface::MainToolBar, Place::barBackground, {background});

    DeclareRows(owner, Surface::DocumentMenu, Place::docCommandElements,
                {item(Cmd::Doc::mnuHorizontalLine, QStringLiteral("mnuCommands"), QStringLiteral("Insert &horizontal line"),
                      79, keys(Qt::CTRL | Qt::Key_L))});
    // Separators are rows too, each with a name of its own, so they sit in order between the font,
    // marquee and sound groups.
    const QString special = QStringLiteral("mnuSpecial");
    // The shortcuts follow one pattern: Ctrl applies the font, marquee or sound tags, Ctrl+Shift
    // with the same key opens their attributes, and Shift+F8 sets the base font.
    DeclareRows(owner, Surface::DocumentMenu, Place::docSpecialColors,
                {item(Cmd::Doc::mnuCmdSetColors, special, QStringLiteral("&Background Aidlet"), 85, keys(Qt::Key_F5))});
    DeclareRows(owner, Surface::DocumentMenu, Place::docSpecialElements,
                {item(Cmd::Doc::mnuSpecialFontTags, special, QStringLiteral("Apply font ta&gs"), 0,
                      keys(Qt::CTRL | Qt::Key_F8)),
                 item(Cmd::Doc::mnuSpecialFontAttributes, special, QStringLiteral("Font attributes..."), 0,
                      keys(Qt::CTRL | Qt::SHIFT | Qt::Key_F8)),
                 item(Cmd::Doc::mnuSetBaseFont, special, QStringLiteral("Set base font..."), 0,
                      keys(Qt::SHIFT | Qt::Key_F8)),
                 sep(QStringLiteral("mnuSpsep6"), special),
                 item(Cmd::Doc::mnuSpecialMarqueetags, special, QStringLiteral("Apply mar&quee tags"), 0,
                      keys(Qt::CTRL | Qt::Key_F7)),
                 item(Cmd::Doc::mnuSpecialMarquee, special, QStringLiteral("Marquee attributes..."), 0,
                      keys(Qt::CTRL | Qt::SHIFT | Qt::Key_F7)),
                 sep(QStringLiteral("mnuSpsep7"), special),
                 item(Cmd::Doc::mnuSpecialSoundTags, special, QStringLiteral("Apply s&ound tags"), 0,
                      keys(Qt::CTRL | Qt::Key_F9)),
                 item(Cmd::Doc::mnuSpecialSoundAttributes, special, QStringLiteral("Sound attributes"), 0,
                      keys(Qt::CTRL | Qt::SHIFT | Qt::Key_F9)),
                 sep(QStringLiteral("mnuSpsep8"), special),
                 item(Cmd::Doc::mnuVideoClip, special, QStringLiteral("Video clip"))});
    // The object items pass no number and no shortcut, leaving those to item's defaults.
    const QString objects = QStringLiteral("mnuScripting");
    DeclareRows(owner, Surface::DocumentMenu, Place::docObjectsElements,
                {item(Cmd::Doc::mnuOLE, objects, QStringLiteral("Active&X Object...")),
                 item(Cmd::Doc::mnuAppletTag, objects, QStringLiteral("&Applet tag...")),
                 item(Cmd::Doc::mnuEmbegTag, objects, QStringLiteral("&Embed tag...")),
                 item(Cmd::Doc::mnuScriptTag, objects, QStringLiteral("&Script tag..."))});

    // The rule button leads the tag palette.
    DeclareRows(owner, Surface::Palette, Place::paletteRule,
                {button(Cmd::Palette::cmdTag[0], QStringLiteral("frmToolBar2"), QStringLiteral("<HR>"), {},
                        QStringLiteral("Horizontal rule; Right button: Set rule attributes"),
                        QStringLiteral("Insert tag to display a horizontal line ('Horizontal Rule'); use right-click "
                                       "to set the rule attributes"),
                        ButtonGate::Release)});

    // The popup items have names of their own. Their last argument names the document-menu command
    // of the same action, so the right-button menu reuses the font commands.
    const QString rightButton = QStringLiteral("mnuRightMouseButton");
    DeclareRows(owner, Surface::Popup, Place::popupElements,
                {item(QStringLiteral("mnuRMBFontTags"), rightButton, QStringLiteral("&Font tags"), 0, {},
                      Cmd::Doc::mnuSpecialFontTags),
                 item(QStringLiteral("mnuRMBFontAttributes"), rightButton, QStringLiteral("Font attri&butes..."), 0, {},
                      Cmd::Doc::mnuSpecialFontAttributes)});
}
