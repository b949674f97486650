/*
 * The Linux channel: every request ends as NoServer, with a message when one is asked for.
 */
#include "DdeChannel.h"

DdeChannel::Result NoDdeChannel::request(const QString &, const QString &, const QString &, QString *error)
{
    if (error)
        *error = QStringLiteral("No DDE server is available.");
    return Result::NoServer;
}
