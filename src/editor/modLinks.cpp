/*
 * Builds A tags for links and named anchors and puts them around the editor's selection. For a
 * link, AskLinkUrl runs the URL dialog through the Prompter; on any close other than OK it marks
 * the shared LinkTagState as cancelled. BuildLinkOpenTag then reads LinkCancelled, LinkUrl and
 * LinkTarget from that state. Anchors ask for a name with AskText. insertAroundSelection brackets
 * the selection and then records the command kind, prefix and suffix, so RepeatLastCommand can
 * bracket again without asking.
 */
#include "modLinks.h"

#include "AppContext.h"
#include "AttributeText.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "MainCommands.h"
#include "Prompter.h"
#include "DocumentRegistry.h"
#include "frmURLEntry.h"
#include "modTagInsert.h"
#include "frmTextEntry.h"
#include "modUtilities.h"

#include <functional>

QString LinkOpenTagFor(const QString &url, const QString &target)
{
    // The value goes through EscapeAttributeValue, and TARGET is added only when it is non-empty;
    // in upper case, ("x.html", "") gives <A HREF="x.html">.
    QString tag = TagCase(QStringLiteral("<A HREF=\"")) + EscapeAttributeValue(url) + QLatin1Char('"');
    if (!target.isEmpty())
        tag += TagCase(QStringLiteral(" TARGET=\"")) + EscapeAttributeValue(target) + QLatin1Char('"');
    return tag + QLatin1Char('>');
}

QString AnchorOpenTagFor(const QString &name)
{
    return TagCase(QStringLiteral("<A NAME=\"")) + EscapeAttributeValue(name) + QStringLiteral("\">");
}

QString AskLinkUrl()
{
    LinkTagState &st = linkTags();
    Prompter *prompter = app().services.prompter;
    // Without a Prompter the result stays Rejected, so it counts as Cancel.
    int result = QDialog::Rejected;
    if (prompter) {
        frmURLEntry dialog(prompter->parentWidget());
        result = prompter->execDialog(dialog, QStringLiteral("frmURLEntry"));
    }
    // Closed any other way than OK counts as Cancel.
    if (result != QDialog::Accepted) {
        st.LinkCancelled = true;
        st.LinkUrl = LinkCancelledText;
    }
    // After OK this returns whatever LinkUrl already holds; this function itself sets it only on
    // Cancel.
    return st.LinkUrl;
}

QString BuildLinkOpenTag()
{
    AskLinkUrl();
    const LinkTagState &st = linkTags();
    // Cancel is judged by the flag, not by the URL text.
    if (st.LinkCancelled)
        return QString();
    return LinkOpenTagFor(st.LinkUrl, st.LinkTarget);
}

QString BuildLinkTag(const QString &text)
{
    const QString open = BuildLinkOpenTag();
    // An empty start tag means Cancel, and then the text is not wrapped.
    if (open.isEmpty())
        return QString();
    return open + text + TagCase(QStringLiteral("</A>"));
}

QString AskAnchorName()
{
    const std::optional<QString> name = AskText(QStringLiteral("Enter name for anchor: "));
    // Either the cancel flag or an absent answer gives "".
    if (app().TextEntryCancelled || !name)
        return QString();
    return *name;
}

QString BuildAnchorOpenTag()
{
    const QString name = AskAnchorName();
    if (app().TextEntryCancelled)
        return QString();
    return AnchorOpenTagFor(name);
}

namespace {

// Start tag from the builder, "</A>" after; nothing after Cancel.
void insertAroundSelection(const std::function<QString()> &buildStart, int kind)
{
    Document *document = ActiveDocument();
    if (!document || !document->Editor())
        return;
    EditorControl *editor = document->Editor();
    // The builder runs only after the editor check, so no dialog appears without an editor.
    const QString start = buildStart();
    if (start.isEmpty())
        return;
    const QString end = TagCase(QStringLiteral("</A>"));
    {
        RedrawPause off(editor);
        BracketSelection(start, end, editor);
    }
    TagInsertState &st = tagInsert();
    st.LastCommandKind = kind;
    // BracketSelection has just recorded kind 9. These lines replace that with kind 2 or 3, and
    // repeat for those kinds needs only the prefix and suffix.
    st.LastCommandText.clear();
    st.LastCommandPrefix = start;
    st.LastCommandSuffix = end;
    document->FocusEditor();
}

} // namespace

void InsertLinkTag() { insertAroundSelection(&BuildLinkOpenTag, 2); }

void InsertAnchorTag() { insertAroundSelection(&BuildAnchorOpenTag, 3); }

void CreateUrlLink(EditorControl *editor)
{
    if (!editor)
        return;
    // The selected text becomes the link text, and InsertTextColored replaces the selection with
    // the whole tag.
    const QString tag = BuildLinkTag(editor->SelTextAll());
    if (tag.isEmpty())
        return;
    RedrawPause off(editor);
    InsertTextColored(editor, tag);
}

void RegisterLinks()
{
    // Both commands act on the active document window.
    RegisterCommand(Cmd::Main::cmdLink, [] { InsertLinkTag(); });
    RegisterCommand(Cmd::Main::cmdAnchor, [] { InsertAnchorTag(); });
}
