/*
 * Builds, splits and applies user tool texts: a start text, optionally followed by ToolMarker and
 * an end text. ComposeToolText and ComposeEditedTool join the window boxes into one tool.
 * ApplyUserToolBoxes puts it into the active document with VerbatimInsert set around the
 * insertion, bracketing the selection through SplitUserTool when the marker is present and
 * inserting it plainly otherwise. PickTagFromSelection works the other way, taking two tags out of
 * selected text.
 */
#include "UserToolText.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "modTagInsert.h"
#include "modUtilities.h"

ToolParts SplitToolText(const QString &tool)
{
    const qsizetype at = tool.indexOf(ToolMarker);
    if (at < 0)
        return {tool, QString()};
    return {tool.left(at), tool.mid(at + ToolMarker.size())};
}

QString ExpandToolNewlines(const QString &tool)
{
    QString out = tool;
    return out.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
}

bool IsBlankText(const QString &text)
{
    return text.trimmed().isEmpty();
}

QString ComposeToolText(const QString &start, const QString &end)
{
    // A blank end drops the marker: ("<b>", " ") gives "<b>".
    return IsBlankText(end) ? start : start + ToolMarker + end;
}

QString ComposeEditedTool(const QString &start, const QString &end, bool autoset)
{
    QString s = start;
    // Example with autoset: ("b", "b") gives "<b>''</b>"; with a blank start and end "b", the
    // start stays as typed and the result is "''</b>".
    if (autoset && !IsBlankText(start))
        s = QLatin1Char('<') + start + QLatin1Char('>');
    if (IsBlankText(end))
        return s;
    const QString e = autoset ? QStringLiteral("</") + end + QLatin1Char('>') : end;
    return s + ToolMarker + e;
}

void SplitUserTool(const QString &text, EditorControl *editor)
{
    const ToolParts parts = SplitToolText(text);
    BracketSelection(parts.start, parts.end, editor);
}

bool PickTagFromSelection(const QString &text, QString &start, QString &end)
{
    start.clear();
    end.clear();
    // Seven characters is the length of the shortest pair of one-letter tags, such as "<b></b>".
    if (text.size() < 7)
        return false;
    const qsizetype open1 = text.indexOf(QLatin1Char('<'));
    if (open1 < 0)
        return false;
    const qsizetype close1 = text.indexOf(QLatin1Char('>'), open1 + 1);
    if (close1 < 0)
        return false;
    // The second tag is looked for only after the first '>'. Example: "x<b>text</b>y" gives "<b>"
    // and "</b>", and anything after the second tag is ignored.
    const qsizetype open2 = text.indexOf(QLatin1Char('<'), close1 + 1);
    if (open2 < 0)
        return false;
    const qsizetype close2 = text.indexOf(QLatin1Char('>'), open2 + 1);
    if (close2 < 0)
        return false;
    start = text.mid(open1, close1 - open1 + 1);
    end = text.mid(open2, close2 - open2 + 1);
    return true;
}

bool PickTagsFromActiveSelection(QString &start, QString &end)
{
    Document *document = ActiveDocument();
    EditorControl *editor = document ? document->Editor() : nullptr;
    if (!editor) {
        start.clear();
        end.clear();
        return false;
    }
    return PickTagFromSelection(editor->SelText(), start, end);
}

void ApplyUserToolBoxes(const QString &start, const QString &end)
{
    Document *document = ActiveDocument();
    EditorControl *editor = document ? document->Editor() : nullptr;
    if (!editor) {
        // Without an editor, only EnsureEditWindow is called and the boxes are not inserted.
        EnsureEditWindow();
        return;
    }
    const QString text = ComposeToolText(start, end);
    // The check is on the composed text, so a blank start with a non-blank end still carries the
    // marker and is applied; only two blank boxes show the message.
    if (IsBlankText(text)) {
        const QString crlf2 = QStringLiteral("\r\n\r\n");
        ShowMessage(MsgIcon::Information, MsgButtons::OK,
                    QStringLiteral("There is no User Tool text to apply.") + crlf2 +
                        QStringLiteral("If text is entered into the box labelled \"Start Text\",  it will be inserted "
                                       "at the cursor position.") +
                        crlf2 +
                        QStringLiteral("If text is also entered into the \"End Text\" box, the text in the boxes will "
                                       "bracket or surround any selected text.") +
                        crlf2 +
                        QStringLiteral("To enter text, you may either type it or select a list item with the mouse. "
                                       "Selecting a list item will also cause the text to be placed into the active "
                                       "edit window."));
        return;
    }
    // The flag is set only for this insertion and is cleared on the way out of both branches.
    tagInsert().VerbatimInsert = true;
    if (text.contains(ToolMarker))
        SplitUserTool(text, editor);
    else
        InsertTagText(text, editor);
    tagInsert().VerbatimInsert = false;
}

UserToolsState &userToolsState()
{
    return app().state<UserToolsState>();
}
