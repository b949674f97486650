#pragma once
// The start template around a document's text.

#include <functional>

class EditorControl;

struct StartTemplateState {
    // Puts every tag of the whole text into the preferred case, recolouring
    // when `recolour`; lengths must stay the same. When unset, the tag-case
    // conversion of the colouring module runs.
    std::function<void(EditorControl *editor, bool recolour)> ConvertTagCase;
};
StartTemplateState &startTemplate();

// Replaces the editor's text by TemplateHead + text + TemplateTail in one undo
// step and puts the caret where "~~" stood in the head (the marker is removed),
// else at the start of the old text when there is a tail, else at 0.
// Leaves nothing for Repeat to repeat.
void InsertStartTemplate(EditorControl *editor);
