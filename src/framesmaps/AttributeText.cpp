/*
 * Escapes a double-quoted attribute value one character at a time, checking at each "&" whether a
 * named, decimal or hex reference starts exactly there.
 */
#include "AttributeText.h"

#include <QRegularExpression>

QString EscapeAttributeValue(const QString &text)
{
    // "a&b" becomes "a&amp;b", while "&amp;" and "&#x26;" stay. "&#;" does not match and becomes
    // "&amp;#;". A single quote is left as it is.
    const QRegularExpression reference(QStringLiteral("&(?:[A-Za-z][A-Za-z0-9]*|#[0-9]+|#[xX][0-9A-Fa-f]+);"));
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            out += QStringLiteral("&quot;");
        else if (c == QLatin1Char('&') &&
                 !reference.match(text, i, QRegularExpression::NormalMatch,
                                  QRegularExpression::AnchorAtOffsetMatchOption).hasMatch())
            out += QStringLiteral("&amp;");
        else
            out += c;
    }
    return out;
}
