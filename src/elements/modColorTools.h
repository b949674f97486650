#pragma once
// The page colours and background picture the body colours window works on,
// kept for the run, and the routines that write and read a BODY tag.

#include <QString>

class QColor;

enum BodyItem { ItemText = 0, ItemLink = 1, ItemVisitedLink = 2, ItemActiveLink = 3, ItemBackground = 4 };

// The attributes of the BODY tag read last that the window could not read
// (a colour by name, a picture it does not find), each as it was written
// ("TEXT=red"); "" where the attribute was read or missing. Writing the tag
// keeps each of them until its item is changed.
struct UnreadBodyAttributes {
    QString Colors[5];
    // The item's colour, RRGGBB, when the tag was read: a different one is
    // the user's choice.
    QString ColorsThen[5];
    QString Background;
};

struct ColorToolsState {
    // RRGGBB of each item ("" until first computed).
    QString ItemColors[5];
    // Red, green and blue, 0..255, of each item.
    int ItemComponents[5][3] = {};
    QString BackgroundFile;
    int ColorMode = 0; // 0 colour background, 1 picture background
    QString ParsedBackgroundFile;
    UnreadBodyAttributes Unread;

    // The body colours window's own choices, kept while the program runs.
    int NumberBase = 0; // 0 hex, 1 decimal
    int CurrentItem = ItemBackground;
    bool FirstUse = true;
};
ColorToolsState &colorTools();

// Hex digits (the first two only) as a number; any other character counts 0.
int HexToNumber(const QString &text);
// Upper-case hex digits, left-padded with "0" to `width`.
QString HexDigits(int value, int width = 2);
// Decimal digits, left-padded with "0" to `width`.
QString DecimalDigits(int value, int width = 3);

// The item's colour as RRGGBB from its components.
QString ItemColorFromComponents(const ColorToolsState &s, int item);
void SetItemComponents(ColorToolsState &s, int item, const QColor &color);
QColor ItemColor(const ColorToolsState &s, int item);

// The BACKGROUND reference of a picture: its name alone, or with `fullPath`
// a file URL of its whole path, both percent-encoded.
QString BackgroundReference(const QString &file, bool fullPath, bool lower);

// The BODY start tag from the item colours (an empty one counts "00"), with a
// BACKGROUND when `imageFile` is set; ends in " >" as the window shows it.
// An attribute of `unread` stands as it was written in place of an item's
// colour that is still the one it had then, and of a BACKGROUND without `imageFile`.
QString BuildBodyTag(const QString itemColors[5], const QString &imageFile, bool fullPath, bool lower,
                     const UnreadBodyAttributes &unread = {});

// Reads the colours and the background of a BODY tag (or of a bare list of
// attributes) into the state; true when anything was taken. Values are read
// as a browser reads them (character references decoded). A background
// picture is taken only when it names a regular file; a relative reference
// is found from `documentFolder` (none for a document without a file). What
// can't be read is kept as written in `s.Unread`.
bool ParseBodyTag(const QString &text, const QString &documentFolder, ColorToolsState &s);

// The BODY text as it goes into the document: " >" closes as ">".
QString BodyTagForInsert(const QString &bodyText);
