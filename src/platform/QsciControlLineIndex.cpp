#include "QsciEditorControl.h"

#include "QsciControlParts.h"

#include <algorithm>
#include <utility>

using namespace QsciParts;

long QsciEditorControl::toBytes(int offset) const
{
    const long line = sci(Sci::SCI_LINEFROMINDEXPOSITION, std::max(offset, 0), Sci::SC_LINECHARACTERINDEX_UTF16);
    const long lineBytes = sci(Sci::SCI_POSITIONFROMLINE, line);
    const int rest = offset - int(sci(Sci::SCI_INDEXPOSITIONFROMLINE, line, Sci::SC_LINECHARACTERINDEX_UTF16));
    if (rest <= 0)
        return lineBytes;
    // Walk the line's UTF-8 ourselves: SCI_POSITIONRELATIVECODEUNITS takes
    // time in proportion to the position in the document. A UTF-16 unit
    // takes at most 3 bytes.
    const long lineEndBytes = line + 1 < sci(Sci::SCI_GETLINECOUNT) ? sci(Sci::SCI_POSITIONFROMLINE, line + 1)
                                                                    : sci(Sci::SCI_GETLENGTH);
    const long n = std::min(lineEndBytes, lineBytes + 3L * rest) - lineBytes;
    QByteArray bytes(n + 1, Qt::Uninitialized);
    m_sci->SendScintilla(Sci::SCI_GETTEXTRANGE, lineBytes, lineBytes + n, bytes.data());
    long b = 0;
    int units = 0;
    while (units < rest && b < n) {
        const auto c = uchar(bytes.at(b));
        const int length = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const int width = length == 4 ? 2 : 1;
        if (units + width > rest || b + length > n)
            break;
        units += width;
        b += length;
    }
    return lineBytes + b;
}

int QsciEditorControl::fromBytes(long position) const
{
    const long line = sci(Sci::SCI_LINEFROMPOSITION, position);
    return int(sci(Sci::SCI_INDEXPOSITIONFROMLINE, line, Sci::SC_LINECHARACTERINDEX_UTF16))
        + int(sci(Sci::SCI_COUNTCODEUNITS, sci(Sci::SCI_POSITIONFROMLINE, line), position));
}

bool QsciEditorControl::joinedLineEnd(long position) const
{
    return position > 0 && sci(Sci::SCI_GETCHARAT, position) == '\n' && sci(Sci::SCI_GETCHARAT, position - 1) == '\r';
}

void QsciEditorControl::repairIndex()
{
    if (m_editAfterCr >= 0 && joinedLineEnd(std::exchange(m_editAfterCr, -1)))
        m_indexStale = true;
    if (!std::exchange(m_indexStale, false))
        return;
    sci(Sci::SCI_RELEASELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    sci(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
}
