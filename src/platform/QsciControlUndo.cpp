#include "QsciEditorControl.h"

#include "QsciControlParts.h"

#include <algorithm>
#include <utility>

using namespace QsciParts;

void QsciEditorControl::countUndoStep()
{
    if (++m_undoSteps <= m_cleanStep)
        m_cleanStep = -1; // the clean state was undone and can't be redone now
    // The steps that could have been redone are gone.
    m_unindexedSteps.removeIf([this](int s) { return s >= m_undoSteps; });
    m_crLfSteps.removeIf([this](int s) { return s >= m_undoSteps; });
    m_stepSpans.resize(std::max(0, m_undoSteps - 1));
    m_stepSpans.append(StepSpan{});
}

void QsciEditorControl::noteEdit(int type, long position, long length)
{
    if (m_knownEdit) {
        if (!std::exchange(m_knownEdit->noted, true))
            widenStep(m_knownEdit->position, m_knownEdit->removed, m_knownEdit->inserted);
        return;
    }
    const bool insert = type & Sci::SC_MOD_BEFOREINSERT;
    widenStep(position, insert ? 0 : length, insert ? length : 0);
}

void QsciEditorControl::widenStep(long position, long removed, long inserted)
{
    if (m_undoSteps <= 0 || m_stepSpans.size() < m_undoSteps)
        return;
    m_stepSpans[m_undoSteps - 1].widen(position, removed, inserted);
}

void QsciEditorControl::StepSpan::widen(long position, long removed, long inserted)
{
    if (from < 0) {
        *this = {position, position + removed, position + inserted};
        return;
    }
    // The span so far, in the text as it is now, reaches endAfter; the edit
    // reaches position + removed; past both the text moves by what the edit adds.
    const long grown = endAfter - endBefore;
    const long end = std::max(endAfter, position + removed);
    from = std::min(from, position);
    endBefore = end - grown;
    endAfter = end + inserted - removed;
}

void QsciEditorControl::markUnindexedStep()
{
    if (!m_unindexedSteps.contains(m_undoSteps))
        m_unindexedSteps.append(m_undoSteps);
}

void QsciEditorControl::closeUndoStep()
{
    m_lastEdit = LastEdit::None;
}

void QsciEditorControl::beforeEdit(int type, long position, long length)
{
    // Our own edits are bracketed: a group is one step, from its first edit.
    if (m_groupDepth > 0) {
        if (!std::exchange(m_groupCounted, true))
            countUndoStep();
        return;
    }
    // The widget's own, from a key: it replaces a selection as a group of its
    // own, and joins a character typed or deleted right beside the last one
    // to that one's step.
    if (m_widgetGroup)
        return;
    const bool insert = type & Sci::SC_MOD_BEFOREINSERT;
    bool joins = false;
    if (!sci(Sci::SCI_GETSELECTIONEMPTY))
        m_widgetGroup = true;
    else if (insert)
        joins = m_lastEdit == LastEdit::Insert && position == m_lastPosition + m_lastLength;
    else
        joins = m_lastEdit == LastEdit::Delete && (length == 1 || length == 2)
            && (position + length == m_lastPosition || position == m_lastPosition);
    if (!joins)
        countUndoStep();
    m_lastEdit = m_widgetGroup ? LastEdit::None : insert ? LastEdit::Insert : LastEdit::Delete;
    m_lastPosition = position;
    m_lastLength = length;
}

void QsciEditorControl::undo()
{
    undoRedo(Sci::SCI_CANUNDO, Sci::SCI_UNDO, -1);
}

void QsciEditorControl::redo()
{
    undoRedo(Sci::SCI_CANREDO, Sci::SCI_REDO, 1);
}

void QsciEditorControl::undoRedo(unsigned int can, unsigned int message, int step)
{
    if (!sci(can))
        return;
    const qsizetype index = step < 0 ? m_undoSteps - 1 : m_undoSteps;
    const StepSpan span = index >= 0 && index < m_stepSpans.size() ? m_stepSpans.at(index) : StepSpan{};
    const bool known = span.from >= 0;
    const bool tell = known && readerListens();
    const QString before = tell ? bytesText(span.from, step < 0 ? span.endAfter : span.endBefore) : QString();
    // One step may hold thousands of edits (a Replace All): a notice of each
    // would cost the widget a walk of the document. The step is counted here.
    settleInsertForIndex();
    sci(Sci::SCI_SETMODEVENTMASK, 0);
    // A step that went in without the UTF-16 line index (a whole new text, a
    // large insertion) goes back and forth the same way, built once afterwards.
    const int stepNumber = step < 0 ? m_undoSteps : m_undoSteps + 1;
    const bool whole = m_unindexedSteps.contains(stepNumber);
    if (whole)
        dropIndex();
    sci(message);
    if (whole)
        buildIndex();
    sci(Sci::SCI_SETMODEVENTMASK, kModEvents);
    forgetLongLines();
    // Each edit taken back or made again stands between the bytes it stood
    // between when it was made: a CR and an LF meet at its ends now if they
    // met then (a step not counted: as if they did).
    if (!whole && (stepNumber <= 0 || m_crLfSteps.contains(stepNumber)))
        m_indexStale = true;
    m_undoSteps += step;
    closeUndoStep();
    m_changePending = true;
    const long end = step < 0 ? span.endBefore : span.endAfter;
    if (known)
        restylePutBack(span.from, end);
    if (tell)
        announceUpdate(span.from, before, end);
    flushChange();
}

bool QsciEditorControl::IsDirty() const
{
    return m_forcedDirty || m_undoSteps != m_cleanStep;
}

void QsciEditorControl::setIsDirty(bool dirty)
{
    m_forcedDirty = dirty;
    if (!dirty)
        m_cleanStep = m_undoSteps;
}

void QsciEditorControl::beginUndoGroup()
{
    if (m_groupDepth++ == 0)
        m_groupCounted = false;
    sci(Sci::SCI_BEGINUNDOACTION);
}

void QsciEditorControl::endUndoGroup()
{
    sci(Sci::SCI_ENDUNDOACTION);
    if (m_groupDepth > 0 && --m_groupDepth == 0)
        closeUndoStep(); // the widget joins nothing to a closed group
}

void QsciEditorControl::endUndoStep()
{
    if (m_groupDepth > 0)
        return;
    // An empty undo action: the widget joins nothing typed after it to the
    // step before (its save point would do that too, but see m_undoSteps).
    sci(Sci::SCI_BEGINUNDOACTION);
    sci(Sci::SCI_ENDUNDOACTION);
    closeUndoStep();
}
