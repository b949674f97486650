#pragma once
// A text replaced by another, for the places kept in it (a caret, the first
// line shown): what the two share at the start stays where it was, what they
// share at the end moves with the end, and a place in the part between keeps
// its distance from that part's start, up to the new part's end. A place
// never lands inside a surrogate pair or a CR LF of the new text.

#include <QStringView>

class TextChange
{
public:
    // Both texts must outlive the change.
    TextChange(QStringView before, QStringView after);

    // Where an offset of the old text is in the new one.
    int offset(int before) const;
    // Where a hard line (from 1) of the old text is in the new one: the line
    // its start went to.
    int line(int before) const;

private:
    QStringView m_before, m_after;
    qsizetype m_start = 0;   // units shared at the start
    qsizetype m_oldEnd = 0;  // where the shared end starts in the old text
    qsizetype m_newEnd = 0;  // and in the new one
};
