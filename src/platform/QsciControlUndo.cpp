#include "QsciEditorControl.h"

#include "QsciControlParts.h"

using namespace QsciParts;

void QsciEditorControl::countUndoStep()
{
    if (++m_undoSteps <= m_cleanStep)
        m_cleanStep = -1; // the clean state was undone and can't be redone now
    // The steps that could have been redone are gone.
    m_unindexedSteps.removeIf([this](int s) { return s >= m_undoSteps; });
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
    // One step may hold thousands of edits (a Replace All): a notice of each
    // would cost the widget a walk of the document. The step is counted here.
    sci(Sci::SCI_SETMODEVENTMASK, 0);
    // A step that went in without the UTF-16 line index (a whole new text, a
    // large insertion) goes back and forth the same way, built once afterwards.
    const bool whole = m_unindexedSteps.contains(step < 0 ? m_undoSteps : m_undoSteps + 1);
    if (whole)
        sci(Sci::SCI_RELEASELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    sci(message);
    if (whole)
        sci(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    sci(Sci::SCI_SETMODEVENTMASK, kModEvents);
    // Unseen, the step may have put a CR and an LF together.
    if (!whole)
        m_indexStale = true;
    m_undoSteps += step;
    closeUndoStep();
    m_changePending = true;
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
