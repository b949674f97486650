#include "TableApply.h"

#include "EditorControl.h"
#include "modTableTags.h"
#include "modTagInsert.h"

namespace {

// With `caretBeforeEnd`, a wrapped selection leaves the caret before the end text.
void wrap(const BracketTexts &t, EditorControl *editor, bool caretBeforeEnd)
{
    const bool wrapping = editor->SelStartOffset() != editor->SelEndOffset();
    BracketSelection(t.start, t.end, editor);
    // The insertion ends where the caret now stands, and the end text is its
    // last part: both counted in the editor's own offsets.
    if (wrapping && caretBeforeEnd)
        editor->setCaretOffset(editor->CaretOffset() - int(t.end.size()));
}

} // namespace

void ApplyTableTags(const TableSettings &s, EditorControl *editor)
{
    if (!editor)
        return;
    const bool wrapping = editor->SelStartOffset() != editor->SelEndOffset();
    wrap(TableApplyTexts(s, InitTableKeywords(), wrapping), editor, true);
}

void ApplyRowTags(const RowSettings &s, EditorControl *editor)
{
    if (!editor)
        return;
    wrap(RowApplyTexts(s, InitTableKeywords()), editor, true);
}

void ApplyCellTags(const CellSettings &s, CellKind kind, EditorControl *editor)
{
    if (!editor)
        return;
    wrap(CellApplyTexts(s, kind, InitTableKeywords()), editor, false);
}
