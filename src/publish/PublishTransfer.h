#pragma once
// Sending one local file to the site, shared by both publishing windows.

#include "FtpSession.h"
#include "TransferType.h"

#include <QString>

#include <functional>

struct SendRequest {
    QString localPath;
    QString remotePath;
    TransferMode mode = TransferMode::Auto;
    bool stripWebRoot = false;
    // Quick Publish rewrites only files whose extension is sent as text in Auto mode.
    bool rewriteListedOnly = true;
    QString webRoot;
};

// The type to send in, and whether the links of the file are rewritten.
FtpSession::Type SendTypeFor(const SendRequest &request);
bool RewritesLinks(const SendRequest &request);

// Sends the file (its links rewritten into a temp copy when that applies; a
// file that can't be read for rewriting goes unchanged). The temp copy is
// removed after every outcome; the local file is never changed.
int SendFile(FtpSession &session, const SendRequest &request);
// The same through any sender of a local file to `request.remotePath`.
using FileSender = std::function<int(const QString &localPath, FtpSession::Type type)>;
int SendFile(const SendRequest &request, const FileSender &send);
