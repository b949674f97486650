/*
 * Rewrites text so that it can sit between the double quotes of an attribute value. It walks the
 * text one character at a time and builds a new string, checking each "&" with an anchored pattern
 * to see whether a character reference starts there.
 */
#include "AttributeText.h"

#include <QRegularExpression>

QString EscapeAttributeValue(const QString &text)
{
    // Each form must end in ";". A bare "&" or "&copy" with no ";" does not match, so it is
    // escaped.
    static const QRegularExpression reference(
        QStringLiteral("&(?:[A-Za-z][A-Za-z0-9]*|#[0-9]+|#[xX][0-9A-Fa-f]+);"));
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            out += QStringLiteral("&quot;");
        } else if (c == QLatin1Char('&')) {
            // The match is anchored at offset i, so only a reference that starts at this very "&"
            // counts. For "AT&T" nothing matches and the result is "AT&amp;T". For "a&amp;b" the
            // text "&amp;" matches and stays as it is.
            const bool isReference =
                reference.match(text, i, QRegularExpression::NormalMatch,
                                QRegularExpression::AnchorAtOffsetMatchOption).hasMatch();
            // Only the "&" is written here. The rest of a reference is copied by the following
            // passes of the loop as ordinary characters.
            out += isReference ? QStringLiteral("&") : QStringLiteral("&amp;");
        } else if (c == QLatin1Char('\r')) {
            out += QLatin1Char(' ');
            // The bound check comes first, so a CR at the very end of the text is still turned
            // into one blank.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i; // CR LF is one break
        } else if (c == QLatin1Char('\n')) {
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}
