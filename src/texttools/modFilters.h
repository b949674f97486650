#pragma once
// The filter pipeline: runs a named text filter over the selected whole lines
// of an editor control (all lines when nothing is selected) and puts the
// result in their place as one undo step.

#include "modTextFilters.h"

#include <QString>
#include <QStringList>

#include <functional>

class EditorControl;

// A filter of the chain: the text in, the new text out, or nothing when the
// user stopped it (the caller then keeps its text).
using TextFilter = std::function<FilterOutput(const QString &text, FilterProgress *progress)>;

// Makes `filter` the one that runs for `name`, compared without regard to
// case. To add a filter, call this from your subsystem's Register function,
// e.g. RegisterTextFilter("CONVERTTOISO", ConvertToIsoEntities); the menu
// items that pass that name to RunFilter then run it.
void RegisterTextFilter(const QString &name, TextFilter filter);
bool HasTextFilter(const QString &name);

// Runs the filter registered for `name`. Nothing when the name is unknown, when
// the user stopped the filter (after the interruption message) or when it
// failed (after the error box); UserAbort is cleared first.
FilterOutput ApplyFilter(const QString &name, const QString &text, FilterProgress *progress = nullptr);

// The selected whole lines: the selection is widened in the editor to whole
// lines (the whole text when nothing is selected) and their text, line ends
// included, is returned with their count. A selection within one line asks
// first; declining gives a count of 0 and leaves the selection alone.
struct SelectedLines {
    int count = 0;
    QString text;
};
SelectedLines WriteSelectedLines(EditorControl *editor);

// Runs the filter over the selected lines. Returns the number of lines filtered,
// 0 when the user declined, -1 when the filter did not run to its end or
// failed (the text is then as it was).
int RunFilter(const QString &name, EditorControl *editor, bool colourTags);
// The same with several filters, one after the other, over the same lines.
int RunFilters(const QStringList &names, EditorControl *editor, bool colourTags);

// Runs `filter` over the whole text and sets its result as the whole text (one
// undo step); a stopped filter leaves the text as it was.
void FilterWholeText(EditorControl *editor, const std::function<FilterOutput(const QString &, FilterProgress *)> &filter);

// Plugs the Filters menu into the program and registers the filters above.
void RegisterFilters();
