#include "modStartTemplate.h"

#include "AppContext.h"
#include "EditorControl.h"
#include "QsciEditorControl.h"
#include "frmBabyEditor.h"
#include "modFileOps.h"

StartTemplateState &startTemplate() { return app().state<StartTemplateState>(); }

namespace {

// The coloured-tags toggle of the document window that holds the editor.
bool coloredTagsOf(EditorControl *editor)
{
    for (int slot = 1; slot < DocumentSlotCount(); ++slot)
        if (frmBabyEditor *w = DocumentAt(slot); w && w->Text1 == editor)
            return w->ColoredTags();
    return false;
}

} // namespace

void InsertStartTemplate(EditorControl *editor)
{
    if (!editor)
        return;
    const Settings &s = app().settings;
    QString head = s.TemplateHead;
    const qsizetype marker = head.indexOf(QLatin1String("~~"));
    if (marker >= 0)
        head.remove(marker, 2);
    const QString &tail = s.TemplateTail;

    const bool redraw = editor->Redraw();
    editor->setRedraw(false);
    editor->setTextAll(head + editor->TextAll() + tail); // one undo step

    const auto &hook = startTemplate().ConvertTagCase;
    if (hook) hook(editor, coloredTagsOf(editor));

    editor->setTopY(1);
    if (marker >= 0)
        editor->setCaretOffset(int(marker));
    else if (!tail.isEmpty())
        editor->setCaretOffset(int(head.size()));
    else
        editor->setCaretOffset(0);
    while (editor->CaretY() > editor->TopY() + editor->FullLinesPerWindow()) {
        const int top = editor->TopY();
        editor->setTopY(top + 1);
        if (editor->TopY() == top)
            break;
    }
    editor->setRedraw(redraw);
    if (auto *qsci = qobject_cast<QsciEditorControl *>(editor))
        qsci->widget()->setFocus();
}
