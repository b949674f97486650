#pragma once
// The markup of the table builders: the settings each table dialog keeps for
// the run, and pure functions from those settings to TABLE, TR, TH and TD
// tags, whole cells and the texts that go around the selection.
//
// Colours are six upper-case hex digits (red, green, blue) and are written
// as held; widths as typed; the background reference in double quotes
// (EscapeAttributeValue).

#include "modTableTags.h"

#include <QString>

// The colour and background settings every table dialog has, and the options
// of its background image chooser.
struct TableColours {
    QString BKColor = QStringLiteral("000000");
    bool UseBKColor = false;
    QString BorderColor = QStringLiteral("000000");
    bool UseBorderColor = false;
    QString BorderColorDark = QStringLiteral("000000");
    bool UseBorderColorDark = false;
    QString BorderColorLight = QStringLiteral("000000");
    bool UseBorderColorLight = false;
    QString BgImage;
    bool UseBgImage = false;
    bool LowerCaseFileName = true;
    bool ForwardSlashes = true;
    bool FileNameOnly = true;
    bool PreviewImage = true;
};

// Table Tags.
struct TableSettings : TableColours {
    bool iCentered = false;
    QString TableCaption;
    bool UseDefaultHAlignment = true;
    bool UseDefaultValignment = true;
    int Valignment = 0; // 0 Top, 1 Bottom
    int Halignment = 0; // 0 Left, 1 Center, 2 Right
    int BorderWidth = 2; // 0 when No Border is ticked
    bool UseDefaultBorder = true;
    QString TableWidth = QStringLiteral("90%");
    bool UseDefaultWidth = true;
    int CellSpacing = 2;
    int CellPadding = 1;
    bool UseDefaultSpacing = true;
    bool UseDefaultPadding = true;
    QString CaptionPosition = QStringLiteral("TOP"); // or "BOTTOM"
};

// Table Row Tags.
struct RowSettings : TableColours {
    QString HAlign = QStringLiteral("LEFT");  // LEFT, CENTER, RIGHT
    QString VAlign = QStringLiteral("TOP");   // TOP, MIDDLE, BOTTOM, BASELINE
    bool UseDefaultHAlign = true;
    bool UseDefaultVAlign = true;
};

// Table Header Tags and Table Data Tags.
struct CellSettings : TableColours {
    QString Contents;
    QString HAlign;
    QString VAlign;
    int RowSpan = 1;
    int ColSpan = 1;
    bool NoWrap = false;
    QString CellWidth = QStringLiteral("20%");
    bool UseDefaultWidth = true;
    bool UseDefaultHAlign = true;
    bool UseDefaultVAlign = true;
};

enum class CellKind { Header, Data };

// The reset values; a cell's alignment is CENTER/MIDDLE for a header and
// LEFT/TOP for data. Caption and contents are left as they are.
void ResetTableSettings(TableSettings &s);
void ResetRowSettings(RowSettings &s);
void ResetCellSettings(CellSettings &s, CellKind kind);

// The TABLE start tag, then (for a caption that is not blank) CrLf and the CAPTION element.
QString CreateStartingTableTags(const TableSettings &s, const TableKeywords &kw);
// The TR start tag.
QString CreatestartingRowTag(const RowSettings &s, const TableKeywords &kw);
// The TH or TD start tag.
QString CreateStartingCellTag(const CellSettings &s, CellKind kind, const TableKeywords &kw);
// A whole cell holding `contents` as given: start tag, contents, end tag.
QString CreateCellElement(const CellSettings &s, CellKind kind, const QString &contents, const TableKeywords &kw);

// What goes before and after the selection.
struct BracketTexts {
    QString start;
    QString end;
};
// Around the selection, or with the caret on the empty line between.
BracketTexts TableApplyTexts(const TableSettings &s, const TableKeywords &kw, bool hasSelection);
BracketTexts RowApplyTexts(const RowSettings &s, const TableKeywords &kw);
// The contents (when not blank) follow the start tag.
BracketTexts CellApplyTexts(const CellSettings &s, CellKind kind, const TableKeywords &kw);

// "RRGGBB" in upper case.
QString ColourDigits(int red, int green, int blue);
