#include "LinkRewriter.h"

#include <QStringList>

namespace {
bool endsReference(QChar c)
{
    return c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('>')
           || c == QLatin1Char('<') || c == QLatin1Char(')');
}
// A reference starts at the start of the text or after one of these: never
// inside another URL or path.
bool startsReference(const QString &text, qsizetype at)
{
    if (at == 0)
        return true;
    const QChar c = text[at - 1];
    return endsReference(c) || c == QLatin1Char('=') || c == QLatin1Char('(') || c == QLatin1Char(',');
}
} // namespace

QString RewriteWebRootLinks(const QString &text, const QString &webRoot)
{
    if (webRoot.isEmpty())
        return text;
    QStringList forms = {QStringLiteral("file://localhost") + webRoot, QStringLiteral("file://") + webRoot};
    // A root of "/" alone would match every absolute reference, which is already from the root.
    if (webRoot != QLatin1String("/"))
        forms << webRoot;
    QString out;
    out.reserve(text.size());
    const QChar first = webRoot.front();
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const bool mayMatch = startsReference(text, i) && (c == QLatin1Char('f') || c == QLatin1Char('F') || c.toCaseFolded() == first.toCaseFolded());
        qsizetype matched = 0;
        if (mayMatch) {
            for (const QString &form : forms) {
                if (QStringView(text).mid(i, form.size()).compare(form, Qt::CaseInsensitive) == 0) {
                    matched = form.size();
                    break;
                }
            }
        }
        if (!matched) {
            out += c;
            ++i;
            continue;
        }
        out += QLatin1Char('/');
        i += matched;
        for (; i < text.size() && !endsReference(text[i]); ++i)
            out += text[i] == QLatin1Char('\\') ? QLatin1Char('/') : text[i];
    }
    return out;
}
