/*
 * Keeps the URL pick list and the last URL file path in the app context. LoadUrlPickList decodes a
 * file and replaces the list with ParseUrlFile's result, and SaveUrlPickList writes the list back
 * one address per line.
 */
#include "UrlPickList.h"

#include "AppContext.h"
#include "FileIO.h"
#include "TextCodec.h"
#include "modFileOps.h"
#include "modUtilities.h"

#include <QFileInfo>

QStringList &UrlPickList() { return app().state<UrlPickListState>().Urls; }

int UrlPickListCount() { return int(UrlPickList().size()); }

QString &CurrentUrlFile() { return app().state<UrlPickListState>().CurrentUrlFile; }

void AddToUrlPickList(const QString &url) { UrlPickList().append(url); }

QStringList ParseUrlFile(const QString &text)
{
    QStringList urls;
    // Lines end in CR LF, LF or a lone CR; the comment after a comma is dropped.
    QString normalised = text;
    // CR LF must be folded before lone CRs are. Example: "a, home\r\n\rb" gives "a" and "b", and
    // the blank line left by the lone CR is skipped.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalised.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        QString line = raw.trimmed();
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        if (comma >= 0)
            line = line.left(comma).trimmed();
        if (!line.isEmpty())
            urls.append(line);
    }
    return urls;
}

bool LoadUrlPickList(const QString &path)
{
    QString error;
    std::optional<DecodedText> decoded;
    {
        WaitCursor wait;
        decoded = TextCodec::readFile(path, &error);
    }
    if (!decoded) {
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, error.isEmpty() ? path : error, ProductTitle);
        return false;
    }
    // An empty file leaves the list as it was.
    if (decoded->text.isEmpty())
        return true;
    // The whole list is replaced, not appended to; a non-empty file holding only comments or blank
    // lines leaves the list empty.
    UrlPickList() = ParseUrlFile(decoded->text);
    return true;
}

bool SaveUrlPickList(const QString &path)
{
    const QStringList &urls = UrlPickList();
    // No file is written for an empty list, so an existing file at this path keeps its old
    // contents.
    if (urls.isEmpty())
        return true;
    QString text;
    for (const QString &url : urls)
        text += url + QStringLiteral("\r\n");
    QString error;
    bool ok = false;
    {
        WaitCursor wait;
        ok = FileIO::writeAll(path, text.toUtf8(), &error);
    }
    if (!ok) {
        // A silent failure would look like a saved list.
        ShowErrorMessage(error.isEmpty() ? QStringLiteral("Unable to write ") + path : error);
        return false;
    }
    ReloadRewrittenFile(path);
    return true;
}
