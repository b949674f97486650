/*
 * Builds the markup of the font, base font, rule and marquee dialogs from their settings, and
 * reads the numbers and colours typed into their boxes. When lower case is wanted, the font and
 * marquee tags pass through AsciiCase whole, values included. The base font and rule tags lower
 * only their fixed text and keep values as typed. Numbers are read from the start of a text, so
 * "50%" reads as 50 and "abc" as 0.
 */
#include "ElementMarkup.h"

#include "AttributeText.h"
#include "modUtilities.h"

#include <QColor>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString cased(const QString &text, bool lower)
{
    return lower ? AsciiCase(text, true) : text;
}

QString lineStart(int caretColumn)
{
    // Column 1 is a line start, so a block tag there needs no leading line break.
    return caretColumn > 1 ? kCrLf : QString();
}

} // namespace

double LeadingValue(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    // Only spaces and tabs are skipped, and only ASCII digits count, so any other digit ends the
    // number.
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const int start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool digits = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    // A lone sign or "." reads as 0, "-.5" reads as -0.5 and "3." reads as 3.
    if (!digits)
        return 0;
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    // Exponents are not scanned, so "1e5" reads as 1. A run of digits too long for a double gives
    // 0 rather than infinity.
    return ok && std::isfinite(v) ? v : 0;
}

int LeadingWhole(const QString &text, int low, int high)
{
    // The value is truncated toward zero before it is clamped, so "-2.7" gives -2. The comparison
    // is made in double, so a huge value is clamped without overflowing int.
    const double v = std::trunc(LeadingValue(text));
    if (v < low)
        return low;
    if (v > high)
        return high;
    return int(v);
}

QString GeneralNumber(double value)
{
    // Zero is handled apart so that -0.0 also prints as "0".
    if (value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits drop the noise of binary fractions: 0.1 + 0.2 prints as 0.3.
    return QString::number(value, 'g', 15);
}

std::optional<int> SpinStep(const QString &text, int step, int low, int high)
{
    // Reading within half the int range keeps value + step from overflowing for any small step.
    const int value = LeadingWhole(text, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2);
    // A step at or past the end of the range in its own direction is refused. Any other step is
    // clamped: 150 with high 100 and step -1 comes back as 100. A step of 0 is never refused.
    if ((step < 0 && value <= low) || (step > 0 && value >= high))
        return std::nullopt;
    return std::clamp(value + step, low, high);
}

QString FontFaceName(const QString &family)
{
    const QString name = family.trimmed();
    // A name loses its tag only when it ends in "]" and has " [" after its first character: "C059
    // [urw]" gives "C059", while "[urw]" stays whole.
    if (!name.endsWith(u']'))
        return name;
    const qsizetype open = name.lastIndexOf(QLatin1String(" ["));
    return open > 0 ? name.left(open).trimmed() : name;
}

QStringList FontFaceNames(const QStringList &families)
{
    QStringList names;
    QSet<QString> seen;
    for (const QString &family : families) {
        const QString name = FontFaceName(family);
        // Duplicates are found case-folded, but the spelling met first is the one kept.
        if (!name.isEmpty() && !seen.contains(name.toCaseFolded())) {
            seen.insert(name.toCaseFolded());
            names << name;
        }
    }
    return names;
}

QString BuildFontStartTag(const FontSettings &s, bool lower)
{
    QString attributes;
    // Only the face is escaped and quoted here. Colour and size go in as kept, and the colour
    // carries its own quotes.
    if (s.includeFace)
        attributes += QStringLiteral(" FACE=\"") + EscapeAttributeValue(s.face) + u'"';
    if (s.includeColor)
        attributes += QStringLiteral(" COLOR=") + s.color;
    if (s.includeSize)
        attributes += QStringLiteral(" SIZE=") + s.size;
    return cased(QStringLiteral("<FONT") + attributes + u'>', lower);
}

QString FontEndTag(bool lower)
{
    return cased(QStringLiteral("</FONT>"), lower);
}

QString FontSizeText(int number, bool plus, bool minus)
{
    const QString digits = QString::number(number);
    if (minus)
        return u'-' + digits;
    if (plus)
        return u'+' + digits;
    return digits;
}

QString BuildBaseFontTag(const QString &size, int caretColumn, bool lower)
{
    return lineStart(caretColumn) + cased(QStringLiteral("<BASEFONT SIZE="), lower) + size + u'>' + kCrLf;
}

QString BuildRuleTag(const RuleSettings &s, int caretColumn, bool lower)
{
    QString t = lineStart(caretColumn) + cased(QStringLiteral("<HR"), lower);
    const QString size = s.size.trimmed();
    const QString width = s.width.trimmed();
    // The defaults "1" and "100%" are compared after trimming, so " 1 " is left out too, while
    // "01" is written.
    if (!size.isEmpty() && size != QLatin1String("1"))
        t += cased(QStringLiteral(" SIZE="), lower) + size;
    if (!width.isEmpty() && width != QLatin1String("100%"))
        t += cased(QStringLiteral(" WIDTH="), lower) + width;
    // Alignment 0 writes no ALIGN, and so does any value other than 1 or 2.
    if (s.alignment == 1)
        t += cased(QStringLiteral(" ALIGN=LEFT"), lower);
    else if (s.alignment == 2)
        t += cased(QStringLiteral(" ALIGN=RIGHT"), lower);
    if (s.noShade)
        t += cased(QStringLiteral(" NOSHADE"), lower);
    return t + u'>' + kCrLf;
}

QString BuildMarqueeStartTag(const MarqueeSettings &s, bool lower)
{
    // The order of this array matches the MarqueeAttribute values that index s.include, so the two
    // must change together. Height and width always get a '%' appended.
    const QString parts[10] = {
        QStringLiteral("BEHAVIOR=") + s.behavior,
        QStringLiteral("LOOP=") + s.loop,
        QStringLiteral("SCROLLAMOUNT=") + s.scrollAmount,
        QStringLiteral("SCROLLDELAY=") + s.scrollDelay,
        QStringLiteral("DIRECTION=") + s.direction,
        QStringLiteral("HEIGHT=") + s.height + u'%',
        QStringLiteral("WIDTH=") + s.width + u'%',
        QStringLiteral("VSPACE=") + s.vspace,
        QStringLiteral("BGCOLOR=") + s.color,
        QStringLiteral("ALIGN=") + s.alignment,
    };
    QString t = QStringLiteral("<MARQUEE");
    for (int i = 0; i < 10; ++i)
        if (s.include[i])
            t += u' ' + parts[i];
    return cased(t + u'>', lower);
}

QString MarqueeEndTag(bool lower)
{
    return cased(QStringLiteral("</MARQUEE>"), lower);
}

QString ClampMarqueeHeight(const QString &text)
{
    // Text with no leading number reads as 0 and comes back as "1"; "250" comes back as "100".
    return QString::number(LeadingWhole(text, 1, 100));
}

QString ColorHex(const QColor &color)
{
    return QStringLiteral("%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QColor ColorFromHexText(const QString &text)
{
    QString digits = text;
    digits.remove(u'"');
    digits = digits.trimmed();
    if (digits.startsWith(u'#'))
        digits.remove(0, 1);
    // Digits past the sixth are dropped and shorter texts are padded on the left, so "F00" becomes
    // "000F00", a dark green, not red.
    digits = digits.left(6).rightJustified(6, u'0');
    bool ok = false;
    const uint rgb = digits.toUInt(&ok, 16);
    // Any non-hex character among the six digits makes the conversion fail, which gives black.
    return ok ? QColor::fromRgb(QRgb(rgb)) : QColor(Qt::black);
}
