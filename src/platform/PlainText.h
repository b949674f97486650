#pragma once
// Texts the program shows are plain text: "(<P>)", "<BR>" or a file named
// "keep<b>me.txt" appear as written, never read as markup.

#include <QString>
#include <QtGlobal>

class QLabel;
class QWidget;

// A label that shows its text as plain text.
QLabel *PlainLabel(const QString &text, QWidget *parent);
// Ties `label` to `box` (its buddy, so its access key goes there) and gives
// the box the label's text as the name a screen reader reads: Qt finds a
// buddy only beside the box, and a list or tree never reads it. An editable
// box must be editable by then.
QLabel *NameByLabel(QLabel *label, QWidget *box);
// A plain label made for `box`, as NameByLabel ties it.
QLabel *PlainLabelFor(const QString &text, QWidget *box, QWidget *parent);
// Makes a label show its text as plain text.
QLabel *MakePlain(QLabel *label);
// A plain label for one line of text that may be long (a name a server sent,
// a progress line): it never widens its window, whatever its text; what does
// not fit is elided in the middle, and its tool tip then shows the whole text.
QLabel *ElidingLabel(QWidget *parent);
// Sets the text of an ElidingLabel whose last `wholeTail` characters (a byte
// count) are never elided: what does not fit is cut from the rest.
void SetElidingText(QLabel *label, const QString &text, qsizetype wholeTail);
// The line an ElidingLabel shows in its width now (its text when it fits).
QString ElidedLineOf(const QLabel *label);
// Tool tip text that shows `text` as written (Qt reads a tip that looks like
// markup as markup; plain-looking text is returned as it is).
QString PlainToolTip(const QString &text);
