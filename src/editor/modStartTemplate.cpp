/*
 * Wraps the editor's whole text in the configured template head and tail as one undo group, then
 * re-cases its tags through the hook or ConvertTagCase. It then places the caret, scrolls it into
 * view, restores the redraw state and clears the repeat record.
 */
#include "modStartTemplate.h"

#include "AppContext.h"
#include "EditorControl.h"
#include "QsciEditorControl.h"
#include "DocumentRegistry.h"
#include "modTagColors.h"
#include "modTagInsert.h"

StartTemplateState &startTemplate() { return app().state<StartTemplateState>(); }


void InsertStartTemplate(EditorControl *editor)
{
    if (!editor)
        return;
    const Settings &s = app().settings;
    QString head = s.TemplateHead;
    // Only the first "~~" is removed, and its offset becomes the caret position: a head of
    // "<HTML>~~" puts the caret at 6.
    const qsizetype marker = head.indexOf(QLatin1String("~~"));
    if (marker >= 0)
        head.remove(marker, 2);
    const QString &tail = s.TemplateTail;

    const bool redraw = editor->Redraw();
    editor->setRedraw(false);
    // The text is replaced, never emptied first: one Undo brings it back,
    // tag case included.
    editor->beginUndoGroup();
    editor->setTextAll(head + editor->TextAll() + tail);
    const bool recolour = ColoredTagsOf(editor);
    if (const auto &hook = startTemplate().ConvertTagCase)
        hook(editor, recolour);
    else
        ConvertTagCase(editor, recolour);
    editor->endUndoGroup();

    editor->setTopY(1);
    if (marker >= 0)
        editor->setCaretOffset(int(marker));
    else if (!tail.isEmpty())
        editor->setCaretOffset(int(head.size()));
    else
        editor->setCaretOffset(0);
    // Scrolls down one line at a time until the caret line is in view, and stops when TopY no
    // longer moves.
    while (editor->CaretY() > editor->TopY() + editor->FullLinesPerWindow()) {
        const int top = editor->TopY();
        editor->setTopY(top + 1);
        if (editor->TopY() == top)
            break;
    }
    editor->setRedraw(redraw);
    if (auto *qsci = qobject_cast<QsciEditorControl *>(editor))
        qsci->widget()->setFocus();
    // Kind 0 makes RepeatLastCommand do nothing.
    tagInsert().LastCommandKind = 0;
}
