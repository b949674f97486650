/*
 * Declares the string ids of the commands as compile-time constants, grouped by the surface that
 * first shows them. Each string spells its identifier letter for letter, and each array entry is
 * the array's name with its index in parentheses. Because the constants are inline constexpr,
 * every file that includes this header shares one definition of each. The string is the id, so
 * renaming an identifier keeps the id, while editing a string changes it.
 */
#pragma once
// The ids of the commands in the command table, shared by every surface that
// shows them. A subsystem registers its routines under these ids; a row array
// such as cmdHeader is indexed like its buttons.

namespace Cmd {

// Commands first placed in the main window.
namespace Main {
// mnuFnew here and Doc's mnuFNew differ only in letter case. As strings they are two separate ids.
inline constexpr char mnuFnew[] = "mnuFnew";
inline constexpr char mnuFopen[] = "mnuFopen";
inline constexpr char mnuFileImportRTF[] = "mnuFileImportRTF";
inline constexpr char mnuImportTextFile[] = "mnuImportTextFile";
inline constexpr char mnuFileDelete[] = "mnuFileDelete";
inline constexpr char mnuclearBackupDirectory[] = "mnuclearBackupDirectory";
inline constexpr char mnuMultiplefilereplace[] = "mnuMultiplefilereplace";
inline constexpr char mnuFileUseTextSearch[] = "mnuFileUseTextSearch";
inline constexpr char mnufileusefilesearch[] = "mnufileusefilesearch";
inline constexpr char mnfextractlinks[] = "mnfextractlinks";
inline constexpr char mnuEnterTestProgramName[] = "mnuEnterTestProgramName";
// mnuFExit and cmdQuit below are separate ids.
inline constexpr char mnuFExit[] = "mnuFExit";
inline constexpr char mnuInsertStartTemplateonOpen[] = "mnuInsertStartTemplateonOpen";
inline constexpr char mnuAutosave[] = "mnuAutosave";
inline constexpr char mnuSaveOnClose[] = "mnuSaveOnClose";
inline constexpr char mnuSaveEveryFive[] = "mnuSaveEveryFive";
inline constexpr char mnuPTagOnly[] = "mnuPTagOnly";
inline constexpr char mnuOptAutoConvert[] = "mnuOptAutoConvert";
inline constexpr char mnuOptUseLowerCase[] = "mnuOptUseLowerCase";
// This is one of three separate ids with similar names, beside Doc's mnuUseColoredTags and
// cmdUseColoredTags.
inline constexpr char mnuOptUseColoredTags[] = "mnuOptUseColoredTags";
inline constexpr char mnuoptEditUserTools[] = "mnuoptEditUserTools";
inline constexpr char mnuoptDefToolsDirectory[] = "mnuoptDefToolsDirectory";
// The capital M is part of the id. It is not the same string as a spelling that starts with "mnu".
inline constexpr char MnuOptHideToolBar[] = "MnuOptHideToolBar";
inline constexpr char mnuOptHideLowerToolBar[] = "mnuOptHideLowerToolBar";
inline constexpr char mnuOptToolTips[] = "mnuOptToolTips";
inline constexpr char mnuDefaultfont[] = "mnuDefaultfont";
inline constexpr char mnuQuickFrames[] = "mnuQuickFrames";
inline constexpr char mnucmdConvertBookmarkfile[] = "mnucmdConvertBookmarkfile";
inline constexpr char mnucmdConverttHTML[] = "mnucmdConverttHTML";
inline constexpr char mnucmdConvertMosaicIniFile[] = "mnucmdConvertMosaicIniFile";
// This id and Doc's mnuURLEditBuildURLFiles differ in prefix, so they are separate ids.
inline constexpr char cmdURLEditBuildURLFiles[] = "cmdURLEditBuildURLFiles";
inline constexpr char mnuUrlAutoCreateBrowserPage[] = "mnuUrlAutoCreateBrowserPage";
inline constexpr char mnuQuickPublish[] = "mnuQuickPublish";
inline constexpr char mnuSiteAidlet[] = "mnuSiteAidlet";
inline constexpr char mnuSetWebRoot[] = "mnuSetWebRoot";
inline constexpr char mnuDefineRemoteSites[] = "mnuDefineRemoteSites";
// This id has no prefix. Doc's mnuHTMLHelp is a separate id.
inline constexpr char HTMLHelp[] = "HTMLHelp";
inline constexpr char mnuAboutMarkwell[] = "mnuAboutMarkwell";
// These ids and Popup's mnuBold, mnuItalic and mnuUnderline are separate strings.
inline constexpr char cmdBold[] = "cmdBold";
inline constexpr char cmdItalic[] = "cmdItalic";
inline constexpr char cmdUnderline[] = "cmdUnderline";
inline constexpr char cmdStyles[] = "cmdStyles";
inline constexpr char cmdNumberedList[] = "cmdNumberedList";
inline constexpr char cmdUnnumberedList[] = "cmdUnnumberedList";
inline constexpr char cmdLink[] = "cmdLink";
inline constexpr char cmdAnchor[] = "cmdAnchor";
inline constexpr char cmdImage[] = "cmdImage";
inline constexpr char cmdParagraph[] = "cmdParagraph";
inline constexpr char cmdForms[] = "cmdForms";
inline constexpr char cmdTables[] = "cmdTables";
inline constexpr char cmdUserTools[] = "cmdUserTools";
inline constexpr char cmdQuit[] = "cmdQuit";
// The 2 is part of the id's text. It is not an index, unlike the arrays further down.
inline constexpr char cmdToggleToolBar2[] = "cmdToggleToolBar2";
inline constexpr char cmdResize[] = "cmdResize";
// The valid indices are 1 to 4. Slot 0 holds an empty string rather than an id, so
// mnuRecentFile[n] is the id that ends in "(n)".
inline constexpr const char *mnuRecentFile[5] = {"", "mnuRecentFile(1)", "mnuRecentFile(2)", "mnuRecentFile(3)", "mnuRecentFile(4)"};
// Four entries, indices 0 to 3, each number equal to its index.
inline constexpr const char *mnulinebreaks[4] = {"mnulinebreaks(0)", "mnulinebreaks(1)", "mnulinebreaks(2)", "mnulinebreaks(3)"};
// Four entries, indices 0 to 3, set out like mnulinebreaks.
inline constexpr const char *mnuBracketParagraphs[4] = {"mnuBracketParagraphs(0)", "mnuBracketParagraphs(1)", "mnuBracketParagraphs(2)", "mnuBracketParagraphs(3)"};
// Six entries, indices 0 to 5. A caller must keep the index inside these bounds, since nothing
// here checks it.
inline constexpr const char *cmdHeader[6] = {"cmdHeader(0)", "cmdHeader(1)", "cmdHeader(2)", "cmdHeader(3)", "cmdHeader(4)", "cmdHeader(5)"};
// Five entries, indices 0 to 4.
inline constexpr const char *cmdUser[5] = {"cmdUser(0)", "cmdUser(1)", "cmdUser(2)", "cmdUser(3)", "cmdUser(4)"};
// Buttons 0 and 4 run mnuQuickPublish and mnuQuickFrames.
inline constexpr const char *cmdTB2[6] = {"", "cmdTB2(1)", "cmdTB2(2)", "cmdTB2(3)", "", "cmdTB2(5)"};
} // namespace Main

// Commands of the document window.
namespace Doc {
// This id is in the Doc namespace, so Cmd::Doc::mnuFNew and Cmd::Main::mnuFnew differ both in the
// qualified name and in the string.
inline constexpr char mnuFNew[] = "mnuFNew";
inline constexpr char mnuFOpen[] = "mnuFOpen";
inline constexpr char mnuFileInsertFile[] = "mnuFileInsertFile";
inline constexpr char mnuFClose[] = "mnuFClose";
inline constexpr char mnuFSave[] = "mnuFSave";
inline constexpr char mnuFSaveAs[] = "mnuFSaveAs";
// The browser list's template item: the browsers are listed after it, each
// with its own routine; itself it stays hidden.
inline constexpr char mnuBrowser0[] = "mnuBrowser(0)";
// Unlike mnuBrowser0, this id carries no index.
inline constexpr char mnuInternalBrowser[] = "mnuInternalBrowser";
inline constexpr char mnuPrintSetup[] = "mnuPrintSetup";
inline constexpr char mnuFilePrint[] = "mnuFilePrint";
inline constexpr char mnuEditUndo[] = "mnuEditUndo";
inline constexpr char mnuEditRedo[] = "mnuEditRedo";
inline constexpr char mnuEditCut[] = "mnuEditCut";
inline constexpr char mnuEditCopy[] = "mnuEditCopy";
inline constexpr char mnuEditPaste[] = "mnuEditPaste";
inline constexpr char mnuEditPasteAsHTML[] = "mnuEditPasteAsHTML";
inline constexpr char mnuEditDelete[] = "mnuEditDelete";
inline constexpr char mnuSelectAll[] = "mnuSelectAll";
inline constexpr char mnuFind[] = "mnuFind";
inline constexpr char mnuReplace[] = "mnuReplace";
inline constexpr char mnuEditSpellChecker[] = "mnuEditSpellChecker";
// These four ids are separate strings, one for each pairing of Name or URL with Startup or DDE.
inline constexpr char mnuPassNameAtStartup[] = "mnuPassNameAtStartup";
inline constexpr char mnuPassURLAtStartup[] = "mnuPassURLAtStartup";
inline constexpr char mnuPassNameForDDE[] = "mnuPassNameForDDE";
inline constexpr char mnuPassURLForDDE[] = "mnuPassURLForDDE";
// The lower-case "opt" sets this apart from Main's mnuOptUseLowerCase, and the two strings differ
// only in case.
inline constexpr char mnuoptUseLowerCase[] = "mnuoptUseLowerCase";
inline constexpr char mnuConvertHTMLCase[] = "mnuConvertHTMLCase";
// This is separate from cmdUseColoredTags below, which is in this namespace as well.
inline constexpr char mnuUseColoredTags[] = "mnuUseColoredTags";
inline constexpr char mnuRefreshColors[] = "mnuRefreshColors";
inline constexpr char mnuWordWrap[] = "mnuWordWrap";
inline constexpr char mnuFont[] = "mnuFont";
inline constexpr char mnuFiltersConvertUnixToDos[] = "mnuFiltersConvertUnixToDos";
// The capitals "MnuFIlters" are part of the id exactly as written.
inline constexpr char MnuFIltersConvertDosToUnix[] = "MnuFIltersConvertDosToUnix";
inline constexpr char mnuFilConvertIso[] = "mnuFilConvertIso";
// This id and mnucmdStripHTML further down are separate.
inline constexpr char mnucmdStripSelectedHTML[] = "mnucmdStripSelectedHTML";
inline constexpr char mnuFilterRefSelParagraphs[] = "mnuFilterRefSelParagraphs";
inline constexpr char mnuFilterStripExtraNewlines[] = "mnuFilterStripExtraNewlines";
inline constexpr char mnuURLExtractLinks[] = "mnuURLExtractLinks";
inline constexpr char mnuFiltersStripControlChars[] = "mnuFiltersStripControlChars";
inline constexpr char mnuFilterstripCRLF[] = "mnuFilterstripCRLF";
inline constexpr char mnufilterStripNonCRLF[] = "mnufilterStripNonCRLF";
inline constexpr char mnuFilterReformatParagraphs[] = "mnuFilterReformatParagraphs";
inline constexpr char mnucmdStripHTML[] = "mnucmdStripHTML";
inline constexpr char mnuOptShowIsoList[] = "mnuOptShowIsoList";
inline constexpr char mnuCmdRepeatLastCommand[] = "mnuCmdRepeatLastCommand";
inline constexpr char mnuCmdInsertParagraphMarkings[] = "mnuCmdInsertParagraphMarkings";
inline constexpr char mnuCmdInsertLineBreaks[] = "mnuCmdInsertLineBreaks";
inline constexpr char mnuCmdCreateFormattedLink[] = "mnuCmdCreateFormattedLink";
inline constexpr char mnuHorizontalLine[] = "mnuHorizontalLine";
inline constexpr char mnuCmdStandardWrapper[] = "mnuCmdStandardWrapper";
inline constexpr char mnuTitle[] = "mnuTitle";
inline constexpr char mnuCmdBody[] = "mnuCmdBody";
// Like every id, this one takes its case from its identifier: "mnucmdHEAD" and "mnucmdHTML" are
// not "mnuCmdHEAD" and "mnuCmdHTML".
inline constexpr char mnucmdHEAD[] = "mnucmdHEAD";
inline constexpr char mnucmdHTML[] = "mnucmdHTML";
inline constexpr char mnuCmdSetColors[] = "mnuCmdSetColors";
inline constexpr char mnuURLOpenURLAidlet[] = "mnuURLOpenURLAidlet";
inline constexpr char mnuTableAidlet[] = "mnuTableAidlet";
inline constexpr char mnuTableAttributes[] = "mnuTableAttributes";
inline constexpr char mnuRowAttributes[] = "mnuRowAttributes";
inline constexpr char mnuHeaderattributes[] = "mnuHeaderattributes";
inline constexpr char mnuTableData[] = "mnuTableData";
inline constexpr char mnuQuickMap[] = "mnuQuickMap";
inline constexpr char mnuCmdFormsAidlet[] = "mnuCmdFormsAidlet";
inline constexpr char mnuSpecialFormattributes[] = "mnuSpecialFormattributes";
inline constexpr char mnuSpecialTextBox[] = "mnuSpecialTextBox";
inline constexpr char mnuSpecialradiobutton[] = "mnuSpecialradiobutton";
inline constexpr char mnuSpecialCheckbox[] = "mnuSpecialCheckbox";
inline constexpr char mnuSpecialSelectionList[] = "mnuSpecialSelectionList";
inline constexpr char mnuSpecialSubmitButton[] = "mnuSpecialSubmitButton";
inline constexpr char mnuSpecialResetButton[] = "mnuSpecialResetButton";
inline constexpr char mnuSpecialFontTags[] = "mnuSpecialFontTags";
inline constexpr char mnuSpecialFontAttributes[] = "mnuSpecialFontAttributes";
inline constexpr char mnuSetBaseFont[] = "mnuSetBaseFont";
// mnuSpecialMarqueetags and mnuSpecialMarquee are separate ids, although one name is the start of
// the other.
inline constexpr char mnuSpecialMarqueetags[] = "mnuSpecialMarqueetags";
inline constexpr char mnuSpecialMarquee[] = "mnuSpecialMarquee";
inline constexpr char mnuSpecialSoundTags[] = "mnuSpecialSoundTags";
inline constexpr char mnuSpecialSoundAttributes[] = "mnuSpecialSoundAttributes";
inline constexpr char mnuVideoClip[] = "mnuVideoClip";
inline constexpr char mnuCmdCreateLocal[] = "mnuCmdCreateLocal";
// This is separate from Main's cmdURLEditBuildURLFiles.
inline constexpr char mnuURLEditBuildURLFiles[] = "mnuURLEditBuildURLFiles";
inline constexpr char mnuOLE[] = "mnuOLE";
inline constexpr char mnuAppletTag[] = "mnuAppletTag";
inline constexpr char mnuEmbegTag[] = "mnuEmbegTag";
inline constexpr char mnuScriptTag[] = "mnuScriptTag";
inline constexpr char mnuInsertWebroot[] = "mnuInsertWebroot";
inline constexpr char mnuInsertFernhollowLink[] = "mnuInsertFernhollowLink";
inline constexpr char mnuWcascade[] = "mnuWcascade";
inline constexpr char mnuWtile[] = "mnuWtile";
inline constexpr char mnuWArrange[] = "mnuWArrange";
// This is separate from Main's HTMLHelp.
inline constexpr char mnuHTMLHelp[] = "mnuHTMLHelp";
// Eighteen slots, indices 0 to 17. Slot 7 holds an empty string instead of an id, so every other
// id stays at its own index. An entry added past the bound won't compile until the bound is
// raised.
inline constexpr const char *mnulitspecial[18] = {"mnulitspecial(0)", "mnulitspecial(1)", "mnulitspecial(2)", "mnulitspecial(3)", "mnulitspecial(4)", "mnulitspecial(5)", "mnulitspecial(6)", "", "mnulitspecial(8)", "mnulitspecial(9)", "mnulitspecial(10)", "mnulitspecial(11)", "mnulitspecial(12)", "mnulitspecial(13)", "mnulitspecial(14)", "mnulitspecial(15)", "mnulitspecial(16)", "mnulitspecial(17)"};
// The tool strip's own commands.
inline constexpr char cmdUseColoredTags[] = "cmdUseColoredTags";
inline constexpr char cmdTest[] = "cmdTest";
} // namespace Doc

// Commands of the popup menus.
namespace Popup {
// These are separate from Main's cmdBold, cmdItalic and cmdUnderline.
inline constexpr char mnuBold[] = "mnuBold";
inline constexpr char mnuItalic[] = "mnuItalic";
inline constexpr char mnuUnderline[] = "mnuUnderline";
inline constexpr char mnuCenter[] = "mnuCenter";
inline constexpr char mnuAddress[] = "mnuAddress";
inline constexpr char mnuCite[] = "mnuCite";
inline constexpr char mnuCode[] = "mnuCode";
inline constexpr char mnuDirectory[] = "mnuDirectory";
inline constexpr char mnuFixed[] = "mnuFixed";
inline constexpr char mnuKeyboard[] = "mnuKeyboard";
inline constexpr char mnuPreformattedText[] = "mnuPreformattedText";
inline constexpr char mnuQuote[] = "mnuQuote";
inline constexpr char mnuSample[] = "mnuSample";
inline constexpr char mnuStrong[] = "mnuStrong";
inline constexpr char mnuVariable[] = "mnuVariable";
inline constexpr char mnuSubscript[] = "mnuSubscript";
inline constexpr char mnuSuperscript[] = "mnuSuperscript";
inline constexpr char mnuComment[] = "mnuComment";
// These three are separate from Doc's mnuEditCut, mnuEditCopy and mnuEditPaste.
inline constexpr char rmbCut[] = "rmbCut";
inline constexpr char rmbCopy[] = "rmbCopy";
inline constexpr char rmbPaste[] = "rmbPaste";
// Nine indexed ids, indices 0 to 8, apart from the three named rmb ids above. rmb(0) is a separate
// id from rmbCut.
inline constexpr const char *rmb[9] = {"rmb(0)", "rmb(1)", "rmb(2)", "rmb(3)", "rmb(4)", "rmb(5)", "rmb(6)", "rmb(7)", "rmb(8)"};
} // namespace Popup

// The tag buttons of the palette, by index.
namespace Palette {
// Thirteen entries, indices 0 to 12. The bound is written out, so if it is raised without new
// strings, the added slots hold null pointers rather than ids.
inline constexpr const char *cmdTag[13] = {"cmdTag(0)", "cmdTag(1)", "cmdTag(2)",  "cmdTag(3)",  "cmdTag(4)",
                                           "cmdTag(5)", "cmdTag(6)", "cmdTag(7)",  "cmdTag(8)",  "cmdTag(9)",
                                           "cmdTag(10)", "cmdTag(11)", "cmdTag(12)"};
} // namespace Palette

} // namespace Cmd
