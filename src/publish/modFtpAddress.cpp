/*
 * Tells a dotted IPv4 address from a host name: the trimmed text needs four dot-separated parts,
 * each one to three digits with no leading zero and a value of at most 255.
 */
#include "modFtpAddress.h"

#include <QStringList>

namespace {
bool isOctet(const QString &part)
{
    if (part.isEmpty() || part.size() > 3)
        return false;
    for (QChar c : part)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // "0" passes this test, but "08" fails.
    if (part.size() > 1 && part.front() == QLatin1Char('0'))
        return false;
    return part.toInt() <= 255;
}
} // namespace

bool IsDottedIPv4(const QString &address)
{
    const QString copy = address.trimmed();
    const QStringList parts = copy.split(QLatin1Char('.'));
    if (parts.size() < 4)
        return false;
    // The fourth part is everything after the third dot, so "1.2.3.4.5" fails on it.
    const QString fourth = copy.section(QLatin1Char('.'), 3);
    return isOctet(parts[0]) && isOctet(parts[1]) && isOctet(parts[2]) && isOctet(fourth);
}
