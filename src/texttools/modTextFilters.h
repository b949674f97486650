#pragma once
// The text filters: each takes a text and gives the new text, without
// windows. A filter that can be stopped returns nothing when its progress
// says stop, so that the caller keeps the text it had.
//
// A blank is the space character only; to trim is to drop leading and
// trailing blanks. "Line reading" (RemoveExtraNewlines, RemoveAllNewlines,
// ReformatParagraphs) takes the lines of the text: a line ends at CR LF, at a
// lone CR or at a lone LF. A line keeps its own line end; where a filter adds
// one (after a last line without one, between paragraphs), it takes the one
// the text uses, CR LF in a text without line ends.

#include <QString>
#include <QStringView>

#include <optional>

// The text without its leading and trailing blanks (spaces only).
QStringView TrimBlanks(QStringView text);

// What a long filter tells the user and asks of them.
class FilterProgress {
public:
    virtual ~FilterProgress() = default;
    virtual void begin(const QString &caption) { Q_UNUSED(caption); }
    // Whole percent done; false when the user asked to stop.
    virtual bool step(int percent)
    {
        Q_UNUSED(percent);
        return true;
    }
    virtual void end() {}
};

using FilterOutput = std::optional<QString>;

// Every CR LF and lone CR becomes LF; an LF alone stays.
FilterOutput DosToUnix(const QString &text, FilterProgress *progress = nullptr);
// Every LF without a CR before it becomes CR LF.
FilterOutput UnixToDos(const QString &text, FilterProgress *progress = nullptr);
// Drops everything from "<" to the next ">"; a ">" outside markup stays.
FilterOutput StripHtml(const QString &text, FilterProgress *progress = nullptr);
// Decodes &lt; &gt; &quot; &nbsp; (a blank) and the numeric entities of codes
// 128 to 255 (read as Windows-1252); every other "&" stays as it is.
FilterOutput ConvertSymbols(const QString &text, FilterProgress *progress = nullptr);
// A run of blank lines shrinks to its first; every line ends with a line end.
FilterOutput RemoveExtraNewlines(const QString &text, FilterProgress *progress = nullptr);
// Trims the text and makes every run of blanks one blank.
FilterOutput RemoveExtraSpaces(const QString &text, FilterProgress *progress = nullptr);
// Every line followed by one blank, line ends dropped.
FilterOutput RemoveAllNewlines(const QString &text, FilterProgress *progress = nullptr);
// A paragraph (a run of non-blank lines) becomes one line; paragraphs are
// separated by one empty line.
FilterOutput ReformatParagraphs(const QString &text, FilterProgress *progress = nullptr);
// Trims the text and drops each character whose code lies from `lowest` to `highest`.
QString RemoveCharRange(const QString &text, int lowest, int highest);
