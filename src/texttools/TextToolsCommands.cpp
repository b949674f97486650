/*
 * Declares the text tools' command rows for Subsystem::TextTools on each surface that shows them:
 * the main File menu, the document File, Edit, Filters and ISO menus, the document button strip
 * and the right-button popup. Each DeclareRows call names a surface, a place on it and a list of
 * rows built with item, sep, check and button. Rows on document surfaces that reuse another
 * command keep an object name of their own and pass that command's id as their last argument.
 */
#include "TextToolsCommands.h"

#include "CommandIds.h"
#include "CommandPlaces.h"
#include "CommandTable.h"

using namespace CommandRows;

void DeclareTextToolsRows()
{
    const auto owner = Subsystem::TextTools;
    // Turns a key combination into the QKeySequence that item takes as its shortcut.
    const auto keys = [](QKeyCombination k) { return QKeySequence(k); };

    const QString file = QStringLiteral("mnuFile");
    // Its routine asks for the file ("Extract links from file") and extracts the links.
    CommandRow extract = item(Cmd::Main::mnfextractlinks, file, QStringLiteral("Copy && display &link URLs from file..."), 18);
    // Still declared, so the command exists, but the row is not shown.
    extract.hidden = true;
    // Three visible items, a separator and the hidden extract row go on the main File menu.
    DeclareRows(owner, Surface::MainMenu, Place::mainFileTextTools,
                {item(Cmd::Main::mnuMultiplefilereplace, file, QStringLiteral("M&ultiple file replace...")),
                 item(Cmd::Main::mnuFileUseTextSearch, file, QStringLiteral("&Text search..."), 49),
                 item(Cmd::Main::mnufileusefilesearch, file, QStringLiteral("&File search..."), 50),
                 sep(QStringLiteral("mnuFileSep3"), file), extract});

    // Same captions under the document's File menu, each with its own object name but the
    // Cmd::Main command, so both menus run the same routine; no separator and no extract row here.
    DeclareRows(owner, Surface::DocumentMenu, Place::docFileTextTools,
                {item(QStringLiteral("mnuFileMultipleFileReplace"), file, QStringLiteral("M&ultiple file replace..."), 0,
                      {}, Cmd::Main::mnuMultiplefilereplace),
                 item(QStringLiteral("mnufileUseTextSearch"), file, QStringLiteral("&Text search..."), 49, {},
                      Cmd::Main::mnuFileUseTextSearch),
                 item(QStringLiteral("mnuFileUseFileSearch"), file, QStringLiteral("File sea&rch..."), 50, {},
                      Cmd::Main::mnufileusefilesearch)});
    const QString edit = QStringLiteral("mnuEdit");
    // Shortcuts are Ctrl+F for Find, Ctrl+H for Replace and Ctrl+Shift+F11 for the spell checker.
    DeclareRows(owner, Surface::DocumentMenu, Place::docEditTextTools,
                {item(Cmd::Doc::mnuFind, edit, QStringLiteral("&Find..."), 0, keys(Qt::CTRL | Qt::Key_F)),
                 item(Cmd::Doc::mnuReplace, edit, QStringLiteral("&Replace..."), 0, keys(Qt::CTRL | Qt::Key_H)),
                 sep(QStringLiteral("mnuEsep3"), edit),
                 item(Cmd::Doc::mnuEditSpellChecker, edit, QStringLiteral("&Spell checker"), 0,
                      keys(Qt::CTRL | Qt::SHIFT | Qt::Key_F11))});
    const QString filters = QStringLiteral("mnuFilterS");
    // In these captions a single & marks the mnemonic letter and && shows a literal ampersand.
    QList<CommandRow> filterRows = {
        item(Cmd::Doc::mnuFiltersConvertUnixToDos, filters, QStringLiteral("Convert &UNIX text to DOS text"), 67),
        item(Cmd::Doc::MnuFIltersConvertDosToUnix, filters, QStringLiteral("Con&vert DOS text to UNIX text"), 55),
        sep(QStringLiteral("mnuFilsep0"), filters),
        item(Cmd::Doc::mnuFilConvertIso, filters, QStringLiteral("Convert &ISO ASCII codes to HTML"), 68),
        sep(QStringLiteral("mnuFilsep1"), filters),
        item(Cmd::Doc::mnucmdStripSelectedHTML, filters, QStringLiteral("Str&ip HTML"), 69),
        sep(QStringLiteral("mnuFilsep2"), filters),
        item(Cmd::Doc::mnuFilterRefSelParagraphs, filters, QStringLiteral("Reformat para&graphs"), 70),
        item(Cmd::Doc::mnuFilterStripExtraNewlines, filters, QStringLiteral("Strip e&xtra newlines"), 71),
        sep(QStringLiteral("mnuFilsep3"), filters),
        item(Cmd::Doc::mnuURLExtractLinks, filters, QStringLiteral("Extract && display link &URLs"), 72)};
    // In the menu but never shown: they filter the whole text.
    for (const auto &[name, caption] :
         {std::pair{Cmd::Doc::mnuFiltersStripControlChars, "Strip &all control characters"},
          {Cmd::Doc::mnuFilterstripCRLF, "Strip all &CR && LF characters"},
          {Cmd::Doc::mnufilterStripNonCRLF, "Strip nonCR/LF control characters"},
          {Cmd::Doc::mnuFilterReformatParagraphs, "Reformat all &paragraphs"},
          {Cmd::Doc::mnucmdStripHTML, "Stri&p all HTML"}}) {
        // The names and captions in the pair list are plain character literals, so both are
        // converted from Latin-1.
        CommandRow hidden = item(QString::fromLatin1(name), filters, QString::fromLatin1(caption));
        hidden.hidden = true;
        // Hidden rows are appended after the last visible one.
        filterRows << hidden;
    }
    DeclareRows(owner, Surface::DocumentMenu, Place::docFiltersTextTools, filterRows);
    // A checkable row that carries the command's id, placed in the mnuLiteralChars menu.
    DeclareRows(owner, Surface::DocumentMenu, Place::docIsoTextTools,
                {check(Cmd::Doc::mnuOptShowIsoList, QStringLiteral("mnuLiteralChars"),
                       QStringLiteral("Show ISO Characters l&ist"), 62)});

    CommandRow spell = button(QStringLiteral("cmdSpellCheck"), QStringLiteral("picButtons"), {}, QStringLiteral("spell"),
                              QStringLiteral("Spell check"), QStringLiteral("Run the spell checker"), ButtonGate::Click);
    // Set after the button is built, so clicking the strip button runs the Edit menu's spell
    // checker command.
    spell.command = Cmd::Doc::mnuEditSpellChecker;
    DeclareRows(owner, Surface::DocumentStrip, Place::stripTextTools, {spell});

    // The popup's Spell Check row runs the same spell checker command.
    DeclareRows(owner, Surface::Popup, Place::popupTextTools,
                {item(QStringLiteral("mnuSpellCheck"), QStringLiteral("mnuRightMouseButton"), QStringLiteral("Spell Check"),
                      0, {}, Cmd::Doc::mnuEditSpellChecker)});
}
