/*
 * Builds browser pages from the page creator's settings and puts each result in a new document.
 * The page state keeps the page last built (PageText) and the page from before the last append
 * (PageBeforeAppend). A new page sets both to itself, an append moves the old text into
 * PageBeforeAppend, and UndoLastAppend shows that text again. Link lists come from the URL file
 * named in the settings, through BuildUrlListHtml.
 */
#include "modPageCreator.h"

#include "AppContext.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "PageCreator.h"
#include "Prompter.h"
#include "UrlListLogic.h"
#include "UrlToolsState.h"
#include "frmAutoPageCreate.h"
#include "DocumentRegistry.h"
#include "modFileOps.h"
#include "modImages.h"
#include "modTagInsert.h"
#include "modUrlFiles.h"
#include "modUtilities.h"

namespace {

// A new document without the start template (the page is whole already);
// the option gets its value back however the build ends.
EditorControl *newPageDocument()
{
    Settings &settings = app().settings;
    const bool withTemplate = settings.InsertTemplateOnNew;
    // NewDocument reads this option, so it is switched off only around that call.
    settings.InsertTemplateOnNew = false;
    Document *document = NewDocument();
    settings.InsertTemplateOnNew = withTemplate;
    return document ? document->Editor() : nullptr;
}

void insertPage(EditorControl *editor, const QString &page)
{
    RedrawPause pause(editor);
    InsertTextColored(editor, page);
}

// A blank URL file name gives no list and no message.
QString listOf(const PageCreatorSettings &s)
{
    return s.UrlFile.trimmed().isEmpty() ? QString() : BuildUrlListHtml(s.UrlFile);
}

} // namespace

QString BuildUrlListHtml(const QString &path)
{
    QStringList items;
    if (const auto entries = ReadUrlFile(path))
        items = UrlEntriesToItems(*entries);
    // A file that can't be read and a file with no items both end here.
    if (items.isEmpty()) {
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, path + QStringLiteral(" could not be converted to HTML."),
                    QStringLiteral("MARKWELL"));
        return QString();
    }
    return PageLinkLines(items, pageCreator().Settings.DoubleSpace);
}

void CreateBrowserPage()
{
    PageCreatorState &st = pageCreator();
    // An append asked for while a page is already built adds to that page instead of starting a
    // new one.
    if (st.AppendRequested && !st.PageText.trimmed().isEmpty()) {
        AppendBrowserPage();
        return;
    }
    WaitCursor wait;
    // A new page has nothing to undo; PageBeforeAppend is set to the page itself below.
    st.UndoAvailable = false;
    st.PageText.clear();
    const QString list = listOf(st.Settings);
    EditorControl *editor = newPageDocument();
    if (!editor)
        return;
    const QString page = NewPageText(st.Settings, imageState().ImageAltText, list, app().ProductWebAddress);
    insertPage(editor, page);
    st.PageText = page;
    st.PageBeforeAppend = page;
}

void AppendBrowserPage()
{
    PageCreatorState &st = pageCreator();
    WaitCursor wait;
    const QString list = listOf(st.Settings);
    EditorControl *editor = newPageDocument();
    if (!editor)
        return;
    // An alignment never chosen in the image dialog is left out, not written empty.
    const ImageRunState &image = imageState();
    const QString section = PageSection(
        st.Settings, PageImageLine(st.Settings.ImageFile, image.ImageAltText, image.ImageAlignWord), list);
    // The old page loses its closing lines so that the new section lands inside it;
    // PageWithoutClosingLines decides what those lines are.
    const QString page = PageWithoutClosingLines(st.PageText) + section;
    insertPage(editor, page);
    // Only one level: a second append overwrites the page that an undo would have restored.
    st.PageBeforeAppend = st.PageText;
    st.PageText = page;
    st.UndoAvailable = true;
}

void UndoLastAppend()
{
    PageCreatorState &st = pageCreator();
    urlTools().PageCreatorWaiting = false;
    st.PageText = st.PageBeforeAppend;
    if (EditorControl *editor = newPageDocument())
        insertPage(editor, st.PageText);
    st.UndoAvailable = false;
}

void ShowPageCreator()
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    {
        // The dialog is scoped so that it is gone before the page is built.
        frmAutoPageCreate dialog(prompter->parentWidget());
        prompter->execDialog(dialog, QStringLiteral("frmAutoPageCreate"));
    }
    PageCreatorState &st = pageCreator();
    if (!st.CreateRequested)
        return;
    // Reset first, so that a later visit left without Create doesn't build again.
    st.CreateRequested = false;
    CreateBrowserPage();
}

void RegisterPageCreator()
{
    RegisterCommand(Cmd::Main::mnuUrlAutoCreateBrowserPage, [] { ShowPageCreator(); });
    RegisterCommand(Cmd::Doc::mnuCmdCreateFormattedLink, [] {
        EditorControl *editor = ActiveEditor();
        if (!editor)
            return;
        // Inserts the link tag made from the selected text, with the same coloring as a page.
        insertPage(editor, UrlLineToLinkTag(editor->SelText()));
    });
}
