#pragma once
// Markup of the font, base font, rule and marquee dialogs, built from their
// kept settings without any window. `lower` is the preferred lower case.

#include <QString>
#include <QStringList>
#include <optional>

class QColor;

// --- numbers typed into boxes ------------------------------------------------

// The number a text begins with (blanks skipped, a sign and a fraction
// allowed), 0 when it begins with none.
double LeadingValue(const QString &text);
// The same as a whole number (fraction dropped), held within [low, high].
int LeadingWhole(const QString &text, int low, int high);
// The shortest decimal form of a value: 12, 2.5, 0.
QString GeneralNumber(double value);

// Spin boxes never go past this, whatever was typed.
inline constexpr int kSpinMax = 99999;

// One step of a spin button over the number at the start of `text`: the new
// value, or nothing (a beep) when the step would leave [low, high]. A value
// typed outside the range is brought back into it.
std::optional<int> SpinStep(const QString &text, int step, int low, int high);

// --- FONT, BASEFONT, HR --------------------------------------------------------

struct FontSettings {
    QString face;
    QString color = QStringLiteral("\"000000\""); // quotes included
    QString size = QStringLiteral("3");           // "-2", "+1", "3"
    bool includeFace = false;
    bool includeColor = false;
    bool includeSize = false;
};
// The names the FACE list offers for installed font families: the foundry
// tag that tells apart families of one name ("C059 [urw]") is dropped, as no
// browser knows it, and each name comes once (case aside), first come first.
QStringList FontFaceNames(const QStringList &families);
// One family name without its foundry tag.
QString FontFaceName(const QString &family);
// "<FONT FACE="..." COLOR="RRGGBB" SIZE=n>", attributes in that order.
QString BuildFontStartTag(const FontSettings &s, bool lower);
QString FontEndTag(bool lower);
// The kept size from the size number and the sign boxes.
QString FontSizeText(int number, bool plus, bool minus);

// [CR LF when the caret is past column 1] "<BASEFONT SIZE=n>" CR LF.
QString BuildBaseFontTag(const QString &size, int caretColumn, bool lower);

struct RuleSettings {
    QString size = QStringLiteral("1");
    QString width = QStringLiteral("100%");
    int alignment = 0; // 0 Center, 1 Left, 2 Right
    bool noShade = false;
};
// [CR LF when the caret is past column 1] "<HR ...>" CR LF; the default
// size and width are left out. Values stay as typed.
QString BuildRuleTag(const RuleSettings &s, int caretColumn, bool lower);

// --- MARQUEE ---------------------------------------------------------------

struct MarqueeSettings {
    QString behavior = QStringLiteral("Scroll");
    QString loop = QStringLiteral("INFINITE");
    QString scrollAmount = QStringLiteral("5");
    QString scrollDelay = QStringLiteral("5");
    QString direction = QStringLiteral("LEFT");
    QString height = QStringLiteral("10");
    QString width = QStringLiteral("100");
    QString vspace = QStringLiteral("5");
    QString color = QStringLiteral("\"C0C0C0\"");
    QString alignment = QStringLiteral("Top");
    // behaviour, loop, scroll amount, scroll delay, direction, height, width,
    // vspace, background colour, alignment
    bool include[10] = {};
};
enum MarqueeAttribute {
    UseBehavior, UseLoop, UseScrollAmount, UseScrollDelay, UseDirection,
    UseHeight, UseWidth, UseVspace, UseBGColor, UseAlign
};
// "<MARQUEE ...>" with the included attributes in their fixed order.
QString BuildMarqueeStartTag(const MarqueeSettings &s, bool lower);
QString MarqueeEndTag(bool lower);
// A height typed into the box, as it stands once the box is left: 1..100, whole.
QString ClampMarqueeHeight(const QString &text);

// --- colours ------------------------------------------------------------------

// "RRGGBB" in upper-case hex digits.
QString ColorHex(const QColor &color);
// The colour of up to six hex digits (quotes and a leading "#" ignored,
// shorter texts left-padded with "0"); black when unreadable.
QColor ColorFromHexText(const QString &text);
