/*
 * Turns the kept table, row and cell settings into tag text. Every keyword comes from
 * TableKeywords, so the output follows its case. Attributes go in a fixed order, ending with the
 * colours and the background. The apply-text functions add the line breaks and end tags that
 * BracketSelection puts around the selection. The reset functions keep the user's caption and
 * contents.
 */
#include "TableMarkup.h"

#include "AttributeText.h"
#include "modColorTools.h"

namespace {

const QChar kQuote = QLatin1Char('"');

QString attribute(const QString &keyword, const QString &value)
{
    // The value goes in as given and unquoted: attribute(WIDTH, "50%") gives " WIDTH=50%". Only
    // the background image is quoted and escaped.
    return QLatin1Char(' ') + keyword + QLatin1Char('=') + value;
}

// The four colours and the background, in this order.
QString colourAttributes(const TableColours &s, const TableKeywords &kw)
{
    QString out;
    const auto colour = [&](bool use, const QString &keyword, const QString &digits) {
        if (use)
            out += attribute(keyword, QLatin1Char('#') + digits);
    };
    colour(s.UseBKColor, kw.BGCOLOR, s.BKColor);
    colour(s.UseBorderColor, kw.BORDERCOLOR, s.BorderColor);
    colour(s.UseBorderColorLight, kw.BORDERCOLORLIGHT, s.BorderColorLight);
    colour(s.UseBorderColorDark, kw.BORDERCOLORDARK, s.BorderColorDark);
    if (s.UseBgImage)
        out += attribute(kw.BACKGROUND, kQuote + EscapeAttributeValue(s.BgImage) + kQuote);
    return out;
}

// An alignment word of a row or cell, in the keywords' case.
QString alignWord(const QString &word, const TableKeywords &kw)
{
    // Stored alignment words are upper case, e.g. "CENTER"; they become "center" when the keywords
    // are lower case.
    return kw.lowerCase ? word.toLower() : word;
}

QString alignAttributes(bool defaultH, const QString &h, bool defaultV, const QString &v, const TableKeywords &kw)
{
    QString out;
    // Nothing is written when Default is ticked or the word is empty.
    if (!defaultH && !h.isEmpty())
        out += attribute(kw.ALIGN, alignWord(h, kw));
    if (!defaultV && !v.isEmpty())
        out += attribute(kw.VALIGN, alignWord(v, kw));
    return out;
}

const QString &cellKeyword(CellKind kind, const TableKeywords &kw)
{
    return kind == CellKind::Header ? kw.TH : kw.TD;
}

QString endTag(const QString &keyword)
{
    return QStringLiteral("</") + keyword + QLatin1Char('>');
}

} // namespace

void ResetTableSettings(TableSettings &s)
{
    const QString caption = s.TableCaption;
    s = TableSettings();
    s.TableCaption = caption;
}

void ResetRowSettings(RowSettings &s)
{
    s = RowSettings();
}

void ResetCellSettings(CellSettings &s, CellKind kind)
{
    const QString contents = s.Contents;
    s = CellSettings();
    s.Contents = contents;
    // Example: a header resets to CENTER and MIDDLE, a data cell to LEFT and TOP.
    s.HAlign = kind == CellKind::Header ? QStringLiteral("CENTER") : QStringLiteral("LEFT");
    s.VAlign = kind == CellKind::Header ? QStringLiteral("MIDDLE") : QStringLiteral("TOP");
}

QString CreateStartingTableTags(const TableSettings &s, const TableKeywords &kw)
{
    QString tag = QLatin1Char('<') + kw.TABLE;
    if (s.UseDefaultBorder)
        tag += QLatin1Char(' ') + kw.BORDER;
    else if (s.BorderWidth > 0)
        tag += attribute(kw.BORDER, QString::number(s.BorderWidth));
    if (!s.UseDefaultSpacing)
        tag += attribute(kw.CELLSPACING, QString::number(s.CellSpacing));
    if (!s.UseDefaultPadding)
        tag += attribute(kw.CELLPADDING, QString::number(s.CellPadding));
    if (!s.UseDefaultWidth)
        tag += attribute(kw.WIDTH, s.TableWidth);
    // Centring is the CENTER wrapper's job, not an attribute.
    if (!s.UseDefaultHAlignment) {
        // Only 0 (left) and 2 (right) write ALIGN; any other value writes none.
        if (s.Halignment == 0)
            tag += attribute(kw.ALIGN, kw.LEFT);
        else if (s.Halignment == 2)
            tag += attribute(kw.ALIGN, kw.RIGHT);
    }
    if (!s.UseDefaultValignment)
        tag += attribute(kw.VALIGN, s.Valignment == 1 ? kw.BOTTOM : kw.TOP);
    tag += colourAttributes(s, kw);
    tag += QLatin1Char('>');
    // A caption of blanks only writes no CAPTION. Example: "Totals" placed "bottom" gives
    // "<CAPTION ALIGN=BOTTOM>Totals</CAPTION>" on the line after the tag.
    if (!s.TableCaption.trimmed().isEmpty()) {
        tag += kw.CrLf + QLatin1Char('<') + kw.CAPTION;
        if (s.CaptionPosition.toUpper() == QLatin1String("BOTTOM"))
            tag += attribute(kw.ALIGN, kw.BOTTOM);
        tag += QLatin1Char('>') + s.TableCaption + endTag(kw.CAPTION);
    }
    return tag;
}

QString CreatestartingRowTag(const RowSettings &s, const TableKeywords &kw)
{
    return QLatin1Char('<') + kw.TR + alignAttributes(s.UseDefaultHAlign, s.HAlign, s.UseDefaultVAlign, s.VAlign, kw)
        + colourAttributes(s, kw) + QLatin1Char('>');
}

QString CreateStartingCellTag(const CellSettings &s, CellKind kind, const TableKeywords &kw)
{
    QString tag = QLatin1Char('<') + cellKeyword(kind, kw);
    if (!s.UseDefaultWidth)
        tag += attribute(kw.WIDTH, s.CellWidth);
    tag += alignAttributes(s.UseDefaultHAlign, s.HAlign, s.UseDefaultVAlign, s.VAlign, kw);
    if (s.NoWrap)
        tag += QLatin1Char(' ') + kw.NOWRAP;
    // Spans of 1 or less are left out.
    if (s.ColSpan > 1)
        tag += attribute(kw.COLSPAN, QString::number(s.ColSpan));
    if (s.RowSpan > 1)
        tag += attribute(kw.ROWSPAN, QString::number(s.RowSpan));
    return tag + colourAttributes(s, kw) + QLatin1Char('>');
}

QString CreateCellElement(const CellSettings &s, CellKind kind, const QString &contents, const TableKeywords &kw)
{
    return CreateStartingCellTag(s, kind, kw) + contents + endTag(cellKeyword(kind, kw));
}

BracketTexts TableApplyTexts(const TableSettings &s, const TableKeywords &kw, bool hasSelection)
{
    const QString crlf = QStringLiteral("\r\n");
    BracketTexts t;
    t.start = CreateStartingTableTags(s, kw) + crlf;
    // With a selection the end tag follows it directly. Without one, the start's trailing break
    // and the end's leading break leave an empty line between the tags.
    t.end = hasSelection ? endTag(kw.TABLE) + kw.CrLf : crlf + endTag(kw.TABLE) + crlf;
    // CENTER goes outside the whole table, caption included.
    if (s.iCentered) {
        t.start = QLatin1Char('<') + kw.CENTER + QLatin1Char('>') + kw.CrLf + t.start;
        t.end += endTag(kw.CENTER) + kw.CrLf;
    }
    return t;
}

BracketTexts RowApplyTexts(const RowSettings &s, const TableKeywords &kw)
{
    const QString crlf = QStringLiteral("\r\n");
    return {CreatestartingRowTag(s, kw) + crlf, crlf + endTag(kw.TR) + crlf};
}

BracketTexts CellApplyTexts(const CellSettings &s, CellKind kind, const TableKeywords &kw)
{
    BracketTexts t;
    t.start = CreateStartingCellTag(s, kind, kw);
    // Blank contents leave the cell empty rather than inserting the blanks.
    if (!s.Contents.trimmed().isEmpty())
        t.start += s.Contents;
    t.end = endTag(cellKeyword(kind, kw)) + QStringLiteral("\r\n");
    return t;
}

QString ColourDigits(int red, int green, int blue)
{
    // Each channel is masked to its low byte first, so 256 counts as 0.
    return HexDigits(red & 0xFF) + HexDigits(green & 0xFF) + HexDigits(blue & 0xFF);
}
