#include "modSiteDefs.h"

#include "AppContext.h"
#include "FileIO.h"
#include "TextCodec.h"
#include "modUtilities.h"

#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SiteDefsState &siteDefs()
{
    return app().state<SiteDefsState>();
}

namespace SiteDefs {
namespace {
// Each byte b at position i becomes b * factor[i] + 0x20 (mod 256): a
// bijection (the factors are odd) that gives a blank only for NUL, which no
// field holds.
constexpr quint8 kFactors[PasswordSize] = {167, 29, 91, 213, 55, 133, 245, 17, 77, 181,
                                           39, 223, 101, 9, 147, 63, 199, 115, 231, 3};

quint8 inverse(quint8 odd)
{
    quint8 x = 1;
    while (quint8(x * odd) != 1)
        x += 2;
    return x;
}

QByteArray field(const QString &text, int size)
{
    QByteArray out;
    out.reserve(size);
    for (QChar c : text.left(size)) {
        const auto byte = TextCodec::encode(QString(c), {TextEncoding::Windows1252, false});
        out += (byte && byte->size() == 1 && byte->at(0) != '\0') ? *byte : QByteArray("?");
    }
    return out.leftJustified(size, ' ', true);
}

QString text(const QByteArray &bytes)
{
    return TextCodec::decodeAs(bytes, TextEncoding::Windows1252).trimmed();
}
} // namespace

SiteRecord unnamedSite()
{
    SiteRecord s;
    s.SiteName = Unnamed;
    return s;
}

QByteArray scramble(const QByteArray &in)
{
    QByteArray out(in.size(), '\0');
    for (int i = 0; i < in.size(); ++i)
        out[i] = char(quint8(quint8(in[i]) * kFactors[i % PasswordSize] + 0x20));
    return out;
}

QByteArray unscramble(const QByteArray &in)
{
    QByteArray out(in.size(), '\0');
    for (int i = 0; i < in.size(); ++i)
        out[i] = char(quint8((quint8(in[i]) - 0x20) * inverse(kFactors[i % PasswordSize])));
    return out;
}

QByteArray encode(const SiteRecord &site)
{
    QByteArray r;
    r.reserve(RecordSize);
    r += field(site.SiteName, NameSize);
    r += field(site.Address, AddressSize);
    r += field(site.UserName, UserSize);
    // An unticked "Save password" keeps the password out of the file.
    r += scramble(field(site.SavePassword ? site.Password : QString(), PasswordSize));
    char flag[2];
    qToLittleEndian<qint16>(site.SavePassword ? -1 : 0, flag);
    r += QByteArray(flag, 2);
    r += field(site.WebRoot, WebRootSize);
    return r;
}

SiteRecord decode(const QByteArray &r)
{
    SiteRecord s;
    s.SiteName = text(r.mid(0, NameSize));
    s.Address = text(r.mid(30, AddressSize));
    s.UserName = text(r.mid(70, UserSize));
    s.Password = text(unscramble(r.mid(90, PasswordSize)));
    s.SavePassword = qFromLittleEndian<qint16>(r.constData() + 110);
    s.WebRoot = text(r.mid(112, WebRootSize));
    return s;
}

bool fitsField(const QString &value, int size)
{
    return value.size() <= size && value == value.trimmed() && text(field(value, size)) == value;
}

QString filePath()
{
    return app().IniDir + QStringLiteral("sites.def");
}
} // namespace SiteDefs

namespace {
// "" when `path` is a regular file (not a link) or missing, else why it can't be used.
QString unusableReason(const QString &path, bool *missing)
{
    struct stat st {};
    *missing = false;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        *missing = errno == ENOENT;
        return *missing ? QString() : qt_error_string(errno);
    }
    if (S_ISREG(st.st_mode))
        return QString();
    return S_ISDIR(st.st_mode) ? qt_error_string(EISDIR) : QStringLiteral("Not a regular file");
}

void reportSiteFile(const QString &path, const QString &reason)
{
    ShowErrorText(QStringLiteral("Can't use the site list ") + path + QStringLiteral("\r\n") + reason);
}
} // namespace

void LoadSiteDefs()
{
    SiteDefsState &st = siteDefs();
    const QString path = SiteDefs::filePath();
    bool missing = false;
    QString error = unusableReason(path, &missing);
    if (missing) {
        st.Sites = {SiteDefs::unnamedSite()};
        st.SiteCount = 1;
        if (!SaveSiteDefs(&error))
            reportSiteFile(path, error);
        return;
    }
    const std::optional<QByteArray> bytes = error.isEmpty() ? FileIO::readAll(path, &error) : std::nullopt;
    QList<SiteRecord> sites;
    if (bytes) {
        for (qsizetype at = 0; at + SiteDefs::RecordSize <= bytes->size(); at += SiteDefs::RecordSize)
            sites.append(SiteDefs::decode(bytes->mid(at, SiteDefs::RecordSize)));
    } else {
        // Whatever is at that name is left as it is.
        reportSiteFile(path, error);
    }
    st.SiteCount = int(sites.size());
    if (sites.isEmpty())
        sites.append(SiteRecord{});
    st.Sites = sites;
}

bool SaveSiteDefs(QString *error)
{
    const SiteDefsState &st = siteDefs();
    const QString path = SiteDefs::filePath();
    const QByteArray name = QFile::encodeName(path);
    // The file holds passwords: owner-only before any byte goes in, and the
    // replacement takes the old file's mode. Only a regular file of that name
    // is touched, checked on the open descriptor (a link is not followed).
    int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int code = errno;
        if (error)
            *error = code == ELOOP || code == EEXIST ? QStringLiteral("Not a regular file") : qt_error_string(code);
        return false;
    }
    struct stat now {};
    const bool regular = ::fstat(fd, &now) == 0 && S_ISREG(now.st_mode);
    if (regular)
        (void)::fchmod(fd, 0600);
    ::close(fd);
    if (!regular) {
        if (error)
            *error = S_ISDIR(now.st_mode) ? qt_error_string(EISDIR) : QStringLiteral("Not a regular file");
        return false;
    }
    QByteArray bytes;
    for (int k = 0; k < st.SiteCount && k < st.Sites.size(); ++k)
        bytes += SiteDefs::encode(st.Sites[k]);
    return FileIO::writeAll(path, bytes, error);
}
