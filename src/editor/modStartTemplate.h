#pragma once
// The start template around a document's text.

#include <functional>

class EditorControl;

struct StartTemplateState {
    // Puts every tag of the whole text into the preferred case, recolouring
    // when `recolour`; set by the tag-case module. Lengths must stay the same.
    std::function<void(EditorControl *editor, bool recolour)> ConvertTagCase;
};
StartTemplateState &startTemplate();

// Replaces the editor's text by TemplateHead + text + TemplateTail in one undo
// step and puts the caret where "~~" stood in the head (the marker is removed),
// else at the start of the old text when there is a tail, else at 0.
void InsertStartTemplate(EditorControl *editor);
