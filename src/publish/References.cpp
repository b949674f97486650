#include "References.h"

#include "TagScanner.h"
#include "TextCodec.h"
#include "TransferType.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace {
// The value is cut at the first "#" or "?", whichever comes first. "pic.gif?v=2#top" becomes
// "pic.gif", and a bare "#name" becomes "", which is later refused.
QString stripQueryAndFragment(QString value)
{
    const qsizetype cut = value.indexOf(QRegularExpression(QStringLiteral("[#?]")));
    if (cut >= 0)
        value.truncate(cut);
    return value;
}

// cleanPath folds "." and ".." segments: "/site/img/../a.gif" becomes "/site/a.gif", so the same
// file reached two ways counts once.
std::optional<QString> localFile(const QString &path)
{
    // A reference to a folder ("/", "docs/") names no file to send.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return std::nullopt;
    return QDir::cleanPath(path);
}

// A value quoted at both ends with the same mark loses both marks. Otherwise a lone leading or
// trailing double quote is dropped, so a value like "a.gif with one mark still resolves. A lone
// single quote is kept.
QString unquoted(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    if (value.startsWith(QLatin1Char('"')))
        value.remove(0, 1);
    if (value.endsWith(QLatin1Char('"')))
        value.chop(1);
    return value;
}
} // namespace

std::optional<QString> LinkToLocalPath(const QString &documentPath, const QString &rawValue, const QString &webRoot)
{
    // docFolder keeps everything up to and including the last "/". For a path with no "/",
    // lastIndexOf gives -1, so docFolder is "" and relative references stay as written.
    const QString doc = documentPath.trimmed();
    const QString docFolder = doc.left(doc.lastIndexOf(QLatin1Char('/')) + 1);
    const QString value = QString(rawValue).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // No colon means a plain path. A colon at index 1 is taken as a drive letter. Any other colon
    // is read as ending a scheme.
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        // Query and fragment are cut before the percent-decoding, so an encoded "%23" inside a
        // name stays part of that name. Example: "img/a%20b.gif?x=1" becomes "img/a b.gif", which
        // is then read from the page's folder.
        const QString path = QUrl::fromPercentEncoding(stripQueryAndFragment(value).toUtf8());
        if (path.isEmpty())
            return std::nullopt;
        // A path into the local web root is that file (the form rewriting turns into "/...");
        // any other "/..." is read from the web root, as the server will.
        if (!webRoot.isEmpty() && path.startsWith(webRoot))
            return localFile(path);
        if (path.startsWith(QLatin1Char('/')))
            return localFile(webRoot + path.mid(1));
        return localFile(docFolder + path);
    }
    // A drive letter ("C:/...") names nothing on this system.
    if (colon == 1)
        return std::nullopt;
    // Only file: and http: are considered; https:, mailto: and every other scheme name nothing
    // local.
    const QString scheme = value.left(colon + 1).trimmed().toLower();
    if (scheme != QLatin1String("file:") && scheme != QLatin1String("http:"))
        return std::nullopt;
    // Both accepted schemes are five characters long, so mid(5) leaves the part after the colon.
    QString rest = stripQueryAndFragment(value.mid(5));
    const bool file = scheme == QLatin1String("file:");
    QString path;
    // The slice keeps one leading "/": "///home/u/x.gif" gives "/home/u/x.gif", and
    // "//localhost/x.gif" (11 characters before "/x.gif") gives "/x.gif". A host other than
    // localhost names another machine and is refused.
    if (rest.startsWith(QLatin1String("///")))
        path = rest.mid(2);
    else if (rest.startsWith(QLatin1String("//localhost/"), Qt::CaseInsensitive))
        path = rest.mid(11);
    else
        return std::nullopt;
    path = QUrl::fromPercentEncoding(path.toUtf8());
    // file:///home/u/x.gif is that file; http://localhost/x.gif is served from the web root.
    return localFile(file ? path : webRoot + path.mid(1));
}

// TagScanner::classify gives one class byte per character of the text. The scan runs over those
// classes, not over the characters themselves.
QStringList FindReferences(const QString &text, const QString &documentPath, const QString &webRoot)
{
    QStringList found;
    const qsizetype n = text.size();
    const QByteArray classes = TagScanner::classify(text, 0);
    const auto cls = [&](qsizetype k) { return quint8(classes[k]); };
    qsizetype i = 0;
    while (i < n) {
        if (cls(i) != TagScanner::AttrName) {
            ++i;
            continue;
        }
        qsizetype end = i;
        // An attribute name ends at "=" or where its class ends. It is trimmed and lower-cased, so
        // "HREF" and "href" both match.
        while (end < n && cls(end) == TagScanner::AttrName && text[end] != QLatin1Char('='))
            ++end;
        const QString name = text.mid(i, end - i).trimmed().toLower();
        // The scan resumes after the name, so a name that is not one of the four is simply passed
        // over.
        i = end;
        if (name != QLatin1String("src") && name != QLatin1String("dynsrc") && name != QLatin1String("href")
            && name != QLatin1String("background"))
            continue;
        // Past "=" and the blanks around it, to the value.
        while (i < n && cls(i) == TagScanner::Tag && text[i] != QLatin1Char('>'))
            ++i;
        const qsizetype start = i;
        // The value is the run of value-class characters, cased or kept. An attribute with no
        // value, such as a bare "href>", ends the loop here with nothing added.
        while (i < n && (cls(i) == TagScanner::AttrValueCased || cls(i) == TagScanner::AttrValueKept))
            ++i;
        if (i == start)
            continue;
        // The check with contains keeps the first place a file is found and drops later repeats.
        const auto local = LinkToLocalPath(documentPath, unquoted(text.mid(start, i - start)), webRoot);
        if (local && !found.contains(*local))
            found << *local;
    }
    return found;
}

QStringList FindReferencedFiles(const QString &documentPath, const QString &webRoot)
{
    // The extension check and the file read both use the trimmed path. FindReferences still
    // receives the untrimmed path, because LinkToLocalPath trims it itself.
    if (!ReferencedFileExtensions().contains(FileExtension(documentPath.trimmed()).toUpper()))
        return {};
    const auto decoded = TextCodec::readFile(documentPath.trimmed());
    if (!decoded)
        return {};
    return FindReferences(decoded->text, documentPath, webRoot);
}
