/*
 * Sends one local file through an FtpSession or any FileSender, in text or binary type as
 * TransferTypeFor decides. When web-root links are to be rewritten, the rewritten text goes into a
 * temp copy and that copy is sent instead. The copy is removed whatever the send returns.
 */
#include "PublishTransfer.h"

#include "LinkRewriter.h"
#include "TempFiles.h"
#include "TextCodec.h"

#include <QDir>
#include <QFile>

FtpSession::Type SendTypeFor(const SendRequest &request)
{
    // Text mode, or Auto mode with a listed text extension, maps to the session's Text type;
    // everything else goes as Binary.
    return TransferTypeFor(request.mode, request.localPath) == TransferType::Text ? FtpSession::Type::Text
                                                                                   : FtpSession::Type::Binary;
}

bool RewritesLinks(const SendRequest &request)
{
    // Rewriting needs the strip option and a text send. With rewriteListedOnly it also needs a
    // listed text extension, so a file forced into Text mode but lacking such an extension is
    // still sent unchanged.
    return request.stripWebRoot && SendTypeFor(request) == FtpSession::Type::Text
           && (!request.rewriteListedOnly || HasTextTransferExtension(request.localPath));
}

namespace {
// The rewritten copy in a temp file, or "" when the file can't be rewritten
// or has nothing to rewrite (it then goes as it is).
QString rewrittenCopy(const SendRequest &request)
{
    // The text is decoded and re-encoded in the file's own format, so the copy keeps the original
    // encoding. Any failure along the way yields "", and the original file is sent instead.
    const auto decoded = TextCodec::readFile(request.localPath);
    if (!decoded)
        return QString();
    const QString rewritten = RewriteWebRootLinks(decoded->text, request.webRoot);
    // A page with no web-root links makes no temp file at all.
    if (rewritten == decoded->text)
        return QString();
    const auto bytes = TextCodec::encode(rewritten, decoded->format);
    if (!bytes)
        return QString();
    const QString temp = TempFiles::createUnique(QDir::tempPath(), QStringLiteral("~html"), QStringLiteral(".tmp"));
    if (temp.isEmpty())
        return QString();
    // A throwaway copy: written and checked, not synced to the disk.
    QFile file(temp);
    // A short write or a failed flush counts as a failure. So does an error reported at close,
    // which is checked on the next line.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(*bytes) == bytes->size()
                         && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        QFile::remove(temp);
        return QString();
    }
    return temp;
}
} // namespace

int SendFile(FtpSession &session, const SendRequest &request)
{
    // The session overload only binds put() to the request's remote path; the rewriting and the
    // temp-file cleanup live in the FileSender overload.
    return SendFile(request, [&](const QString &local, FtpSession::Type type) {
        return session.put(local, request.remotePath, type);
    });
}

int SendFile(const SendRequest &request, const FileSender &send)
{
    // An empty temp path means "send the original", whether rewriting does not apply or could not
    // be done.
    const QString temp = RewritesLinks(request) ? rewrittenCopy(request) : QString();
    const int result = send(temp.isEmpty() ? request.localPath : temp, SendTypeFor(request));
    // The temp copy is removed right after the send, on success, failure or cancel alike; its
    // result is returned unchanged.
    if (!temp.isEmpty())
        QFile::remove(temp);
    return result;
}
