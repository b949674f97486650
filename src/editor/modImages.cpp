/*
 * Builds an HTML image tag from the image dialog and inserts it at the active document's caret.
 * runImageDialog first marks the shared image state as cancelled, so only the dialog can mark a
 * run as accepted. ComposeImageTag then turns the dialog's attributes and the word list into the
 * tag text.
 */
#include "modImages.h"

#include "AppContext.h"
#include "AttributeText.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "MainCommands.h"
#include "Prompter.h"
#include "DocumentRegistry.h"
#include "frmImageEntry.h"
#include "modTagInsert.h"
#include "modUtilities.h"

namespace {

const QString kQuote = QStringLiteral("\"");

// The enumerator order is the index used with w.at, so it must match the order of the word list.
enum Word { IMG, ALT, SRC, ALIGN, BORDER, VSPACE, HSPACE, WIDTH, HEIGHT, ISMAP };

// Shows the image dialog; afterwards ImageCancelled and ImageUrl tell how it ended.
void runImageDialog()
{
    ImageRunState &st = imageState();
    // Any way out but OK counts as Cancel.
    st.ImageCancelled = true;
    st.ImageUrl = QStringLiteral("TEXT CANCELLED");
    frmImageEntry dialog(app().mainWindow);
    if (Prompter *p = app().services.prompter)
        p->execDialog(dialog, QStringLiteral("frmImageEntry"));
}

} // namespace

QString ComposeImageTag(const ImageAttributesRecord &r, const QStringList &w)
{
    auto attribute = [&](Word word, const QString &value) { return QLatin1Char(' ') + w.at(word) + QLatin1Char('=') + value; };
    QString attrs;
    if (!r.Alt.isEmpty())
        attrs += attribute(ALT, kQuote + EscapeAttributeValue(r.Alt) + kQuote);
    // BOTTOM is left out whatever its case ("bottom" writes nothing); any other value, even an
    // empty one, is written.
    if (r.Align.toUpper() != QLatin1String("BOTTOM"))
        attrs += attribute(ALIGN, kQuote + EscapeAttributeValue(r.Align) + kQuote);
    // Only positive numbers are written: Width 0 with Height 40 gives just HEIGHT=40.
    const std::pair<Word, int> numbers[] = {{WIDTH, r.Width}, {HEIGHT, r.Height}, {HSPACE, r.HSpace}, {VSPACE, r.VSpace}};
    for (const auto &[word, n] : numbers)
        if (n > 0)
            attrs += attribute(word, QString::number(n));
    // A positive Border takes precedence over NoBorder; NoBorder alone writes BORDER=0.
    if (r.Border > 0)
        attrs += attribute(BORDER, QString::number(r.Border));
    else if (r.NoBorder)
        attrs += attribute(BORDER, QStringLiteral("0"));
    if (!r.UseMap.isEmpty()) {
        attrs += TagCase(QStringLiteral(" USEMAP=\""));
        // "nav" becomes USEMAP="#nav"; a name with "#" anywhere in it is kept as it is.
        if (!r.UseMap.contains(QLatin1Char('#')))
            attrs += QLatin1Char('#');
        attrs += EscapeAttributeValue(r.UseMap) + kQuote;
    }
    if (r.IsMap)
        attrs += QLatin1Char(' ') + w.at(ISMAP);
    // SRC is always written, even when empty.
    return QLatin1Char('<') + w.at(IMG) + QLatin1Char(' ') + w.at(SRC) + QLatin1Char('=') + kQuote + EscapeAttributeValue(r.Src) + kQuote +
           attrs + QStringLiteral(">\r\n");
}

QString BuildImageTag()
{
    InitImageTagWords();
    runImageDialog();
    const ImageRunState &st = imageState();
    if (st.ImageCancelled)
        return QString();
    return ComposeImageTag(st.ImageAttributes, st.ImageTagWords);
}

void InsertImageTag()
{
    Document *document = ActiveDocument();
    if (!document || !document->Editor())
        return;
    EditorControl *editor = document->Editor();
    const QString tag = BuildImageTag();
    // A cancelled dialog gives "", so nothing is inserted and focus goes back to the editor.
    if (tag.isEmpty()) {
        document->FocusEditor();
        return;
    }
    {
        RedrawPause pause(editor);
        InsertTextColored(editor, tag);
    }
    TagInsertState &ti = tagInsert();
    ti.LastCommandKind = 4;
    ti.LastCommandText = tag;
    document->FocusEditor();
}

QString AskImageTag()
{
    // Gives the ImageUrl left in the state, which stays "TEXT CANCELLED" unless the dialog
    // replaced it.
    runImageDialog();
    return imageState().ImageUrl;
}

void RegisterImages()
{
    RegisterCommand(Cmd::Main::cmdImage, [] { InsertImageTag(); });
}
