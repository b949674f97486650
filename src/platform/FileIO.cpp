#include "FileIO.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

void setErrno(QString *error, int code)
{
    setError(error, qt_error_string(code));
}

QString notRegular()
{
    return QStringLiteral("Not a regular file");
}

// Opens without waiting for a FIFO's writer and checks the file's kind on the
// open descriptor itself, so a name swapped after a check can't slip through.
int openRegular(const QString &path, int flags, QString *error, struct stat *st)
{
    const int fd = ::open(FileIO::nativePath(path).constData(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setErrno(error, errno);
        return -1;
    }
    if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
        setError(error, S_ISDIR(st->st_mode) ? qt_error_string(EISDIR) : notRegular());
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool writeFully(int fd, const char *data, qint64 size, int *code)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size_t(size - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *code = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

bool readFully(int fd, QByteArray &out, qint64 size)
{
    out.resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, size_t(size - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += n;
    }
    out.truncate(done);
    return true;
}

// Gives the open file the owner and mode bits of `from`. The owner is kept where
// the system lets us (the superuser, or a group we belong to); the mode always.
void takeAttributes(int fd, const struct stat &from)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return;
    if (now.st_uid != from.st_uid || now.st_gid != from.st_gid) {
        if (::fchown(fd, from.st_uid, from.st_gid) != 0)
            (void)::fchown(fd, uid_t(-1), from.st_gid);
    }
    // After the owner: a change of owner clears the set-id bits.
    (void)::fchmod(fd, from.st_mode & 07777);
}

bool folderForbidsNewFiles(const QFileInfo &file)
{
    // As the writes will be made: with the effective user's rights.
    return ::faccessat(AT_FDCWD, QFile::encodeName(file.absolutePath()).constData(), W_OK | X_OK, AT_EACCESS) != 0
           && (errno == EACCES || errno == EPERM);
}

// A new file would be ours: replacing a file of another user's by a rename would
// take it from them (only the superuser may give it back).
bool renameTakesOwner(const struct stat &old)
{
    return ::geteuid() != 0 && old.st_uid != ::geteuid();
}

// The file a path leads to, through any symbolic links; a missing or dangling
// one stays as it is.
QString followLinks(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? path : target;
}

// A whole, synced copy of `bytes` in `folder` (the temp folder when empty),
// named after the file (shortened to fit the system's limit), owner-only.
// "" with `code` set when none could be made.
QString keepCopy(const QString &path, const QByteArray &bytes, const QString &folder, int *code)
{
    static constexpr char suffix[] = ".old";
    const QString dir = folder.isEmpty() ? QDir::tempPath() : folder;
    QByteArray name = FileIO::nativePath(
        QDir(dir).filePath(FileIO::nameWithin(QString(), QFileInfo(path).fileName(), QStringLiteral(".XXXXXX.old"))));
    const int fd = ::mkostemps(name.data(), int(sizeof suffix) - 1, O_CLOEXEC);
    if (fd < 0) {
        *code = errno;
        return QString();
    }
    bool whole = writeFully(fd, bytes.constData(), bytes.size(), code);
    if (whole && ::fsync(fd) != 0 && errno != EINVAL) {
        *code = errno;
        whole = false;
    }
    if (::close(fd) != 0 && whole) {
        *code = errno;
        whole = false;
    }
    if (!whole) {
        (void)::unlink(name.constData());
        return QString();
    }
    return FileIO::pathFromNative(name);
}

// Removes the copy an in-place write kept; "" when it went, else a sentence
// that names it and says why it stays.
QString dropCopy(const QString &kept)
{
    if (::unlink(FileIO::nativePath(kept).constData()) == 0 || errno == ENOENT)
        return QString();
    return QStringLiteral("The copy of the old text, ") + kept + QStringLiteral(", could not be removed (") +
           qt_error_string(errno) + QStringLiteral(").");
}

} // namespace

namespace FileIO {

QString pathFromNative(QByteArrayView bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    // At most one UTF-16 unit per byte; written in place, without a string per character.
    QString out(n, Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < n;) {
        const unsigned lead = b[i];
        if (lead < 0x80) {
            *to++ = char16_t(lead);
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0, least = 0;
        if (lead >= 0xC2 && lead < 0xE0)
            length = 2, code = lead & 0x1F, least = 0x80;
        else if (lead >= 0xE0 && lead < 0xF0)
            length = 3, code = lead & 0x0F, least = 0x800;
        else if (lead >= 0xF0 && lead < 0xF5)
            length = 4, code = lead & 0x07, least = 0x10000;
        bool valid = length > 0 && i + length <= n;
        for (int k = 1; valid && k < length; ++k) {
            valid = (b[i + k] & 0xC0) == 0x80;
            code = (code << 6) | (b[i + k] & 0x3F);
        }
        valid = valid && code >= least && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            *to++ = char16_t(0xDC00 + lead);
            ++i;
        } else if (code < 0x10000) {
            *to++ = char16_t(code);
            i += length;
        } else {
            *to++ = QChar::highSurrogate(code);
            *to++ = QChar::lowSurrogate(code);
            i += length;
        }
    }
    out.truncate(to - reinterpret_cast<const char16_t *>(out.constData()));
    return out;
}

QByteArray nativePath(const QString &path)
{
    QByteArray out;
    out.reserve(path.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        const bool raw = i < path.size() && path[i].unicode() >= 0xDC80 && path[i].unicode() <= 0xDCFF
                         && (i == 0 || !path[i - 1].isHighSurrogate());
        if (i < path.size() && !raw)
            continue;
        out += QStringView(path).mid(from, i - from).toUtf8();
        if (raw)
            out += char(path[i].unicode() - 0xDC00);
        from = i + 1;
    }
    return out;
}

bool openForReading(QFile &file, QString *error)
{
    struct stat st {};
    const int fd = openRegular(file.fileName(), O_RDONLY, error, &st);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        setError(error, file.errorString());
        ::close(fd);
        return false;
    }
    return true;
}

std::optional<QByteArray> readAll(const QString &path, QString *error)
{
    QFile file(path);
    if (!openForReading(file, error))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

bool canReplace(const QString &path, QString *error)
{
    const QFileInfo existing(path);
    if (!existing.exists()) {
        if (folderForbidsNewFiles(existing)) {
            setErrno(error, EACCES);
            return false;
        }
        return true;
    }
    if (!existing.isFile()) {
        setError(error, existing.isDir() ? qt_error_string(EISDIR) : notRegular());
        return false;
    }
    // A rename would replace a read-only file without asking; refuse as a direct
    // write would (also when running with rights that ignore the mode bits).
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!existing.isWritable() || !(existing.permissions() & writeBits)) {
        setErrno(error, EACCES);
        return false;
    }
    return true;
}

bool writeAll(const QString &path, const QByteArray &bytes, QString *error, const QString &attributesFrom,
              const QString &keepOldIn)
{
    // Through a link the file it leads to is written, as when opened by its own
    // name: its folder decides, and the link stays a link.
    const QString target = followLinks(path);
    const QFileInfo existing(target);
    if (existing.exists() && !canReplace(target, error))
        return false;

    struct stat attributes {};
    const QString attributesPath = attributesFrom.isEmpty() ? target : attributesFrom;
    const bool haveAttributes = ::stat(QFile::encodeName(attributesPath).constData(), &attributes) == 0
                                && S_ISREG(attributes.st_mode);
    if (existing.exists() && attributesFrom.isEmpty() && haveAttributes && renameTakesOwner(attributes))
        return writeInPlace(target, bytes, error, keepOldIn);

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        if (existing.exists() && folderForbidsNewFiles(existing))
            return writeInPlace(target, bytes, error, keepOldIn);
        setError(error, file.errorString());
        return false;
    }
    if (haveAttributes)
        takeAttributes(file.handle(), attributes);
    // Straight to the descriptor: nothing waits in a buffer for the close, and
    // a short write still tells its reason (a full disk, a size limit).
    int code = 0;
    if (!writeFully(file.handle(), bytes.constData(), bytes.size(), &code)) {
        setErrno(error, code);
        file.cancelWriting();
        return false;
    }
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        setErrno(error, errno);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

unsigned newFileMode()
{
    // Read where the kernel shows it: setting the umask to learn it would race other threads.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const unsigned mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return 0666u & ~mask;
            }
        }
    }
    return 0644u;
}

bool writeInPlace(const QString &path, const QByteArray &bytes, QString *error, const QString &keepOldIn)
{
    struct stat st {};
    const int fd = openRegular(path, O_RDWR, error, &st);
    if (fd < 0)
        return false;
    QString kept;
    const auto fail = [&](int code) {
        ::close(fd);
        const QString left = kept.isEmpty() ? QString() : dropCopy(kept);
        setError(error, qt_error_string(code) + (left.isEmpty() ? QString() : QStringLiteral(". ") + left));
        return false;
    };

    QByteArray old;
    if (!readFully(fd, old, st.st_size))
        return fail(errno);
    // Without a whole copy elsewhere, a write cut short would leave the only
    // copy neither old nor new.
    int keptCode = 0;
    kept = keepCopy(path, old, keepOldIn, &keptCode);
    if (kept.isEmpty()) {
        ::close(fd);
        setError(error, QStringLiteral("No copy of the old text could be kept in ") +
                            (keepOldIn.isEmpty() ? QDir::tempPath() : keepOldIn) + QStringLiteral(" (") +
                            qt_error_string(keptCode) + QStringLiteral("), so nothing was written"));
        return false;
    }
    // Reserve the room first, so a full disk is found before anything is overwritten.
    if (bytes.size() > old.size()) {
        const int rc = ::posix_fallocate(fd, 0, off_t(bytes.size()));
        if (rc != 0 && rc != EOPNOTSUPP && rc != EINVAL) {
            (void)::ftruncate(fd, off_t(old.size()));
            return fail(rc);
        }
    }
    int code = 0;
    bool ok = writeFully(fd, bytes.constData(), bytes.size(), &code);
    if (ok && ::ftruncate(fd, off_t(bytes.size())) != 0) {
        code = errno;
        ok = false;
    }
    if (ok && ::fsync(fd) != 0 && errno != EINVAL) {
        code = errno;
        ok = false;
    }
    if (!ok) {
        // The old bytes fit where they were; put them back.
        int ignored = 0;
        if (writeFully(fd, old.constData(), old.size(), &ignored) && ::ftruncate(fd, off_t(old.size())) == 0 &&
            (::fsync(fd) == 0 || errno == EINVAL))
            return fail(code);
        ::close(fd);
        setError(error, qt_error_string(code) + QStringLiteral(". The old text is kept whole in ") + kept);
        return false;
    }
    if (::close(fd) != 0) {
        // What the file holds now is not known: the copy stays, and is named.
        setError(error, qt_error_string(errno) + QStringLiteral(". The old text is kept whole in ") + kept);
        return false;
    }
    // Written: a copy that stays behind is told, though the write stands.
    const QString left = dropCopy(kept);
    if (!left.isEmpty())
        setError(error, left);
    return true;
}

QString nameWithin(const QString &prefix, const QString &name, const QString &suffix)
{
    const QByteArray bytes = nativePath(name);
    const qsizetype around = nativePath(prefix).size() + nativePath(suffix).size();
    if (around + bytes.size() <= NAME_MAX)
        return prefix + name + suffix;
    // The start of the name, cut where a UTF-8 character begins, and a short
    // hash of the whole name, so that names alike in their first bytes differ.
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(8);
    qsizetype keep = qMax<qsizetype>(0, NAME_MAX - around - 1 - hash.size());
    // A character is at most 4 bytes: bytes that are not UTF-8 stop the walk there.
    for (int back = 0; back < 3 && keep > 0 && (uchar(bytes[keep]) & 0xC0) == 0x80; ++back)
        --keep;
    return prefix + pathFromNative(bytes.first(keep)) + QLatin1Char('~') + QLatin1String(hash) + suffix;
}

} // namespace FileIO
