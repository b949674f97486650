/*
 * Turns the form dialogs' choices into markup and puts it at the caret of the active editor. Each
 * Insert routine takes the keyword table for the current lower-case option, has a builder make the
 * text, and inserts it with redraw paused. The app's run state keeps the selection list's items
 * and the button kind between dialogs.
 */
#include "modFormTags.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "DocumentService.h"
#include "EditorControl.h"
#include "modTagInsert.h"

FormTagsState &formTags() { return app().state<FormTagsState>(); }

bool ListItemStore::modify(int line, const QString &text, bool selected)
{
    // Line -1, or a line equal to count(), is rejected and the store is left unchanged.
    if (line < 0 || line >= count())
        return false;
    m_items[line] = {text, selected};
    return true;
}

bool ListItemStore::remove(int line)
{
    // Same bounds as modify; the items after it move up, so line i+1 becomes line i.
    if (line < 0 || line >= count())
        return false;
    m_items.removeAt(line);
    return true;
}

QString ListItemStore::LineText(const ListOption &item)
{
    // For example {"Red", true} gives "Red  [selected]", with two spaces before the mark.
    return item.selected ? item.text + QStringLiteral("  [selected]") : item.text;
}

FormKeywords CurrentFormKeywords()
{
    // Read at each call, so a change of the lower-case option shows at the next insert.
    return InitFormKeywords(app().settings.LowerCaseFlag);
}

namespace {

void focusEditor()
{
    if (auto *documents = app().service<DocumentService>())
        documents->focusEditor();
}

// The text in place of the selection, the caret stepping back before its end-of-line mark.
void insertInput(const BuiltInput &built)
{
    EditorControl *editor = ActiveEditor();
    if (!editor)
        return;
    {
        // The pause object ends at the closing brace, before the caret moves and the focus goes
        // back.
        RedrawPause pause(editor);
        InsertTextColored(editor, built.text);
    }
    // Measured from where the insert left the caret: at offset 120 with caretBack 4 the caret ends
    // at 116.
    editor->setCaretOffset(editor->CaretOffset() - built.caretBack);
    focusEditor();
}

void insertText(const QString &text)
{
    EditorControl *editor = ActiveEditor();
    if (!editor)
        return;
    {
        RedrawPause pause(editor);
        InsertTextColored(editor, text);
    }
    focusEditor();
}

} // namespace

void InsertFormTags(const QString &method, const QString &action)
{
    EditorControl *editor = ActiveEditor();
    if (!editor)
        return;
    // Equal start and end offsets mean no selection; the builder is told which case it has.
    const bool hasSelection = editor->SelStartOffset() != editor->SelEndOffset();
    const FormTagPair pair = BuildFormTags(method, action, hasSelection, app().settings.LowerCaseFlag);
    BracketSelection(pair.prefix, pair.suffix, editor);
}

void InsertTextInputTags(const TextInputArgs &args)
{
    insertInput(BuildTextInput(args, CurrentFormKeywords()));
}

void InsertSelectionListTags(const QString &name, const QString &caption, int itemCount, int size, bool multiple)
{
    const QList<ListOption> &all = formTags().ListItems.items();
    // qBound keeps the count within the store: asking for 10 of 3 items takes all 3, and a
    // negative count takes none.
    const QList<ListOption> items = all.mid(0, qBound(0, itemCount, int(all.size())));
    insertText(BuildSelectionList(name, caption, items, size, multiple, CurrentFormKeywords()));
}

void InsertCheckBoxTags(const QString &value, const QString &name, const QString &caption, int captionPosition,
                        bool checked, int endOfLine)
{
    insertInput(BuildChoice(ChoiceKind::CheckBox, value, name, caption, captionPosition, checked, endOfLine,
                            CurrentFormKeywords()));
}

void InsertRadioButtonTags(const QString &value, const QString &name, const QString &caption, int captionPosition,
                           bool checked, int endOfLine)
{
    insertInput(BuildChoice(ChoiceKind::Radio, value, name, caption, captionPosition, checked, endOfLine,
                            CurrentFormKeywords()));
}

void InsertButtonTags(const QString &kind, const QString &caption, const QString &endOfLineText)
{
    insertText(BuildButton(kind, caption, endOfLineText, CurrentFormKeywords()));
}

void InsertFormTemplate(const SampleFormChoices &choices)
{
    EditorControl *editor = ActiveEditor();
    if (!editor)
        return;
    // Unlike the other routines, the pause lasts to the end of the function and the focus is not
    // handed back to the editor.
    const QString text = SampleFormText(choices, CurrentFormKeywords());
    RedrawPause pause(editor);
    InsertTextColored(editor, text);
}
