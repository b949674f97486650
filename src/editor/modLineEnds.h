#pragma once
// Telling UNIX line ends (LF alone) from DOS ones (CR LF), and turning a UNIX
// file into a DOS copy.

#include <QString>

struct LineEndsState {
    // The last open converted line ends (also set by the conversion itself).
    bool UnixConverted = false;
};
LineEndsState &lineEnds();

// True when the text holds an LF that has no CR right before it.
bool IsUnixText(const QString &text);
// The text with every line end (CR LF, CR or LF alone) made CR LF.
QString DosLineEnds(const QString &text);
// True when the first min(length, 2048) bytes of the file hold no CR.
// An empty file gives False; an unreadable one False after the error box.
bool IsUnixFile(const QString &path);

// Writes a copy of `input` to `output` with a CR put before every LF that has
// none. Works block by block in bounded memory; a CR that ends one block and
// the LF that starts the next stay one pair. False for an empty input, after a
// read or write error (error box) and when the user interrupted (the output is
// then incomplete).
bool ConvertUnixFileToDos(const QString &input, const QString &output, int blockSize = 28000);
