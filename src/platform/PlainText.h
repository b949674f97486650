#pragma once
// Texts the program shows are plain text: "(<P>)", "<BR>" or a file named
// "keep<b>me.txt" appear as written, never read as markup.

#include <QString>

class QLabel;
class QWidget;

// A label that shows its text as plain text.
QLabel *PlainLabel(const QString &text, QWidget *parent);
// Makes a label show its text as plain text.
QLabel *MakePlain(QLabel *label);
// Tool tip text that shows `text` as written (Qt reads a tip that looks like
// markup as markup; plain-looking text is returned as it is).
QString PlainToolTip(const QString &text);
