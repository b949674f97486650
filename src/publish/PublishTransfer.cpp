#include "PublishTransfer.h"

#include "FileIO.h"
#include "LinkRewriter.h"
#include "TempFiles.h"
#include "TextCodec.h"

#include <QDir>
#include <QFile>

FtpSession::Type SendTypeFor(const SendRequest &request)
{
    return TransferTypeFor(request.mode, request.localPath) == TransferType::Text ? FtpSession::Type::Text
                                                                                   : FtpSession::Type::Binary;
}

bool RewritesLinks(const SendRequest &request)
{
    return request.stripWebRoot && SendTypeFor(request) == FtpSession::Type::Text
           && (!request.rewriteListedOnly || HasTextTransferExtension(request.localPath));
}

namespace {
// The rewritten copy in a temp file, or "" when the file can't be rewritten.
QString rewrittenCopy(const SendRequest &request)
{
    const auto decoded = TextCodec::readFile(request.localPath);
    if (!decoded)
        return QString();
    const auto bytes = TextCodec::encode(RewriteWebRootLinks(decoded->text, request.webRoot), decoded->format);
    if (!bytes)
        return QString();
    const QString temp = TempFiles::createUnique(QDir::tempPath(), QStringLiteral("~html"), QStringLiteral(".tmp"));
    if (temp.isEmpty())
        return QString();
    if (!FileIO::writeAll(temp, *bytes)) {
        QFile::remove(temp);
        return QString();
    }
    return temp;
}
} // namespace

int SendFile(FtpSession &session, const SendRequest &request)
{
    return SendFile(request, [&](const QString &local, FtpSession::Type type) {
        return session.put(local, request.remotePath, type);
    });
}

int SendFile(const SendRequest &request, const FileSender &send)
{
    const QString temp = RewritesLinks(request) ? rewrittenCopy(request) : QString();
    const int result = send(temp.isEmpty() ? request.localPath : temp, SendTypeFor(request));
    if (!temp.isEmpty())
        QFile::remove(temp);
    return result;
}
