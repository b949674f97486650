/*
 * Hooks each element menu and toolbar command to a handler that either shows the element's dialog
 * or applies its tags. Row declarations come first, then each command ID is registered with a
 * lambda. The toolbar buttons cmdTB2[1] and cmdTag[0] are given a second handler besides the
 * first. The set-colours menu item and toolbar button cmdTB2[3] both open the same colour window.
 */
#include "modElements.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "ElementsCommands.h"
#include "frmBaseFont.h"
#include "frmColorSelect.h"
#include "frmFonts.h"
#include "frmHrule.h"
#include "frmMarquee.h"
#include "frmEmbed.h"
#include "frmObjects.h"
#include "frmSound.h"
#include "frmVideo.h"

void RegisterElements()
{
    DeclareElementsRows();
    RegisterCommand(Cmd::Doc::mnuSpecialFontTags, [] { ApplyFontTags(); });
    RegisterCommand(Cmd::Doc::mnuSpecialFontAttributes, [] { frmFonts::ShowWindow(); });
    RegisterCommand(Cmd::Main::cmdTB2[1], [] { ApplyFontTags(); }, [] { frmFonts::ShowWindow(); });
    RegisterCommand(Cmd::Doc::mnuSetBaseFont, [] { ShowBaseFontDialog(); });
    RegisterCommand(Cmd::Doc::mnuHorizontalLine, [] { ShowRuleDialog(); });
    RegisterCommand(Cmd::Palette::cmdTag[0], [] { ApplyRuleTag(); }, [] { ShowRuleWindow(); });
    RegisterCommand(Cmd::Doc::mnuSpecialMarqueetags, [] { ApplyMarqueeTags(); });
    RegisterCommand(Cmd::Doc::mnuSpecialMarquee, [] { ShowMarqueeDialog(); });
    RegisterCommand(Cmd::Doc::mnuCmdSetColors, [] { frmColorSelect::ShowWindow(); });
    RegisterCommand(Cmd::Main::cmdTB2[3], [] { frmColorSelect::ShowWindow(); });
    RegisterCommand(Cmd::Doc::mnuSpecialSoundTags, [] { ApplySoundTags(); });
    RegisterCommand(Cmd::Doc::mnuSpecialSoundAttributes, [] { ShowSoundDialog(); });
    RegisterCommand(Cmd::Doc::mnuVideoClip, [] { frmVideo::ShowWindow(); });
    RegisterCommand(Cmd::Doc::mnuOLE, [] { ShowObjectDialog(); });
    RegisterCommand(Cmd::Doc::mnuEmbegTag, [] { ShowEmbedDialog(); });
    RegisterCommand(Cmd::Doc::mnuAppletTag, [] { frmAppletTag::ShowWindow(); });
    RegisterCommand(Cmd::Doc::mnuScriptTag, [] { ShowScriptDialog(); });
}
