#pragma once
// Tag colouring and the conversion of tags to the preferred case.
// The colour a character shows is the only record of its scanner class:
// recolouring part of the text reads the class of the character before it
// back from its colour and resumes the scan there.

#include <QtGlobal>

#include <array>

class EditorControl;

// Colour (0x00BBGGRR) of each scanner class. Classes 3/4 and 5/6 look alike
// on screen but must differ, since a class is read back from its colour.
inline constexpr std::array<quint32, 7> TagColorTable{
    0x000000, // text
    0xFF0000, // tag (blue)
    0x0000FF, // attribute name (red)
    0x000080, // attribute value, re-cased
    0x000081, // attribute value, case kept
    0x8000FF, // comment or declaration
    0x8000FE, // entity; never a class to resume from
};

// Every routine does nothing without an editor, leaves the selection, the
// first visible line and the document's changed state as they were, and
// holds ColoringBusy while it works.
void ColorAllTags(EditorControl *ed);
// After `length` units were inserted at `start`: from the line before the
// insertion to the end of the line the insertion ends on.
void ColorInsertedRange(EditorControl *ed, int start, int length);
void ColorCaretLine(EditorControl *ed);
void ColorVisibleLines(EditorControl *ed);
void ClearTagColors(EditorControl *ed);
// Puts tags, attribute names and keyword values into LowerCaseFlag's case
// as one undo step; lengths stay the same. Colours the whole text after it
// when `recolour`.
void ConvertTagCase(EditorControl *ed, bool recolour);
