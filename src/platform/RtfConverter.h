#pragma once
// Our own RTF-to-HTML converter, used for RTF import and for pasting rich
// text as HTML.
//
// Output is body content only (the program puts its own start template around
// it), with CR LF line ends:
//   - every paragraph (\par, \page, \sect, a table row) becomes "<P>text</P>";
//     a paragraph with no text at all becomes "<BR>", so blank lines stay;
//   - \line becomes "<BR>" followed by a line end, \tab a tab character,
//     table cells are separated by tabs;
//   - bold, italic and underline become <B>, <I>, <U>, properly nested and
//     closed at every paragraph end;
//   - a HYPERLINK field becomes <A HREF="address">its result</A> (a \l
//     anchor follows the address after '#'); other fields show their result;
//   - & < > and the no-break space are written as entities, other characters
//     as themselves.
// Tag names are upper case, or lower case on request.
//
// \'hh escapes and 8-bit bytes are read in the code page in force: the
// font's \cpg or \fcharset, else the document's \ansicpg, else 1252; in the
// double-byte pages a lead byte and the byte after it make one character.
// The reader never recurses, caps group depth and \bin lengths, and always
// returns what it could read.

#include <QByteArray>
#include <QString>

class RtfConverter {
public:
    // Results of the file form; the string form reports the same numbers.
    enum Error : int {
        NoError = 0,
        CannotReadInput = 1,
        NotRtf = 2,        // the data does not start with "{\rtf"
        Malformed = 3,     // truncated, unbalanced or nested too deep; output has what was read
        CannotWriteOutput = 4,
    };

    // Deepest group nesting read; deeper input ends the reading with `Malformed`.
    static constexpr int MaxGroupDepth = 256;

    // The HTML of an RTF text. `error` (when given) gets 0 or an `Error`.
    static QString toHtml(const QByteArray &rtf, bool lowerCase, int *error = nullptr);

    // Converts the file `rtfFile` into `htmlFile` (written atomically as UTF-8,
    // no byte order mark). `lower` is 1 for lower-case tags, 0 for upper case;
    // the last three arguments are unused. Returns 0, or an `Error` above 0.
    // The output is written also after `NotRtf` and `Malformed`, never after
    // a failed read; a failed write leaves no file behind.
    static int RtfHtm(const QString &rtfFile, const QString &htmlFile, int lower, int, int,
                      const QString &);
};
