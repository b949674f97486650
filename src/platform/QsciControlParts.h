#pragma once
// What the files of QsciEditorControl share: the widget's message names and
// the limits its speed depends on. For those files only.

#include <Qsci/qsciscintillabase.h>

#include <QByteArrayView>

namespace QsciParts {

using Sci = QsciScintillaBase;

// Only the notices before a change: the widget turns each notice after a
// change into a count of the characters from the start of the document.
constexpr unsigned long kModEvents = Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE;

// Each blink of the caret redraws its line, and the widget walks the whole
// line to do it: in a line of millions of characters a blinking caret costs
// tenths of a second, twice a second. Such a text gets a steady caret.
constexpr qsizetype kSteadyCaretLine = 1000000;

// An insertion of this many bytes or more goes in the way a file is loaded.
constexpr qsizetype kLargeInsertion = 256 * 1024;

// Text of colour 0 is kept in two styles that look the same, taking turns
// word by word. The widget measures a line in pieces of one style, keeps the
// widths of short pieces and measures a long one in time that grows with the
// square of its length: one style over a line of millions of characters made
// each key typed in it cost seconds, each caret key a tenth of one.
constexpr int kPlainTwin = 1;
constexpr int kPlainPiece = 24; // bytes, below the widget's limit for kept widths
constexpr long kPlainLine = 1000; // bytes without a line break that need it

// The start of the first line at or after `start` (a line's start) with more
// than `limit` bytes before its line feed, or -1 (QsciControlColours.cpp).
qsizetype nextLongLine(const char *bytes, qsizetype start, qsizetype length, qsizetype limit);
// Whether a line has more than `limit` bytes, its line end not counted (QsciControlLoading.cpp).
bool hasLineLongerThan(QByteArrayView bytes, qsizetype limit);

} // namespace QsciParts
