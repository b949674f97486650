/*
 * Tests the platform layer's file reading and writing: whole replacement, in-place overwrite,
 * full-disk and killed-writer outcomes, modes, owners, links, special files and byte-exact names.
 * The helpers build fixtures and check results. A `pwrite` defined in this binary lets a test
 * watch one file's writes through the shared `g_cut`: it can run a step before the first write or
 * kill the process part way through. Tests that limit file size open a scope for the limit and
 * read the results back only after it closes. Tests that change user or folder modes restore them
 * before asserting.
 */
#include "AppFixture.h"
#include "FileIO.h"
#include "FileSizeLimit.h"
#include "IniFile.h"
#include "RtfConverter.h"
#include "TextCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <utility>

namespace {

// Uses lstat, so a symbolic link is described itself rather than its target. On failure the zeroed
// struct is returned, so mode, inode and owners read as 0.
struct stat statOf(const QString &path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

mode_t modeOf(const QString &path)
{
    // Keeps the permission bits plus set-user-id, set-group-id and sticky, dropping the file-type
    // bits, so 0100640 becomes 0640.
    return statOf(path).st_mode & 07777;
}

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

QStringList filesIn(const QString &folder)
{
    // Lists only non-folder entries, hidden ones included, sorted by name. A folder standing where
    // a file was expected therefore drops out of the list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// For its lifetime the process acts as `uid` (group `gid`) when it runs as the
// superuser, who may write anywhere; otherwise it stays the user it is.
class ActingUser {
public:
    ActingUser(uid_t uid, gid_t gid)
    {
        // Only the superuser can switch identity. For anyone else m_active stays false and the
        // destructor does nothing.
        if (::geteuid() == 0)
            m_active = ::setegid(gid) == 0 && ::seteuid(uid) == 0;
    }
    ~ActingUser()
    {
        // Reverses the order of the constructor: the user must be root again before setegid(0) is
        // allowed.
        if (m_active) {
            (void)::seteuid(0);
            (void)::setegid(0);
        }
    }
    ActingUser(const ActingUser &) = delete;
    ActingUser &operator=(const ActingUser &) = delete;

private:
    // True only when both switches succeeded, so a half-done switch is never undone.
    bool m_active = false;
};

bool chownTo(const QString &path, uid_t uid, gid_t gid)
{
    // lchown changes a link itself, not the file it points to.
    return ::lchown(QFile::encodeName(path).constData(), uid, gid) == 0;
}

// One file's writes, watched: before the first write to it a step may run,
// and past a given byte the writer dies (as a kill or a crash would cut it).
// Every other write goes through untouched.
struct WriteCut {
    // Device and inode identify the file together; an inode number alone may repeat on another
    // file system.
    dev_t device = 0;
    ino_t inode = 0;            // 0: nothing is watched
    qint64 killPast = -1;       // -1: no kill
    // Taken out with std::exchange on its first use, so it runs at most once per watch.
    std::function<void()> beforeFirst;
};
WriteCut g_cut;

// Records the file's identity now. Later writes are matched by fstat on the descriptor, whatever
// path or name the code under test used to open it.
void watchWrites(const QString &path, qint64 killPast, std::function<void()> beforeFirst = {})
{
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    g_cut = WriteCut{st.st_dev, st.st_ino, killPast, std::move(beforeFirst)};
}

QByteArray pattern(qsizetype size)
{
    // The letters cycle a to z, so pattern(28) is "abcdefghijklmnopqrstuvwxyzab" and neighbouring
    // regions of a large text differ.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

} // namespace

// The writes of the code under test pass through here.
extern "C" ssize_t pwrite(int fd, const void *data, size_t size, off_t offset)
{
    // Calls to pwrite from the code under test resolve to this definition. It reaches the kernel
    // through syscall directly so that it does not call itself.
    struct stat st {};
    // Every write to another file, and every write at all while inode is 0, goes straight to the
    // final syscall.
    if (g_cut.inode != 0 && ::fstat(fd, &st) == 0 && st.st_ino == g_cut.inode && st.st_dev == g_cut.device) {
        if (auto step = std::exchange(g_cut.beforeFirst, {}))
            step();
        // Only a write that would reach past killPast is cut. One that ends exactly at killPast
        // goes through whole.
        if (g_cut.killPast >= 0 && offset + qint64(size) > g_cut.killPast) {
            // Example: killPast 150000 with a 65536-byte write at offset 131072 writes 18928 bytes
            // and then dies. With killPast 0 nothing is written before the kill.
            const qint64 part = std::max<qint64>(0, g_cut.killPast - offset);
            if (part > 0)
                (void)::syscall(SYS_pwrite64, fd, data, size_t(part), offset);
            ::kill(::getpid(), SIGKILL);
        }
    }
    return ::syscall(SYS_pwrite64, fd, data, size, offset);
}

class TstFileIO : public QObject {
    Q_OBJECT

private slots:
    void writeReplacesWhole();
    void writeFailures();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void fullDiskThroughCallers_data();
    void fullDiskThroughCallers();
    void keepsModeAndOwner_data();
    void keepsModeAndOwner();
    void writesThroughLink();
    void nonRegularFiles_data();
    void nonRegularFiles();
    void readOnlyFolder();
    void inPlace_data();
    void inPlace();
    void inPlaceFullDiskRestores();
    void inPlaceCutShortLeavesAWholeText_data();
    void inPlaceCutShortLeavesAWholeText();
    void inPlaceCopyReasons_data();
    void inPlaceCopyReasons();
    void longNamesFitAndDiffer();
    void inPlaceCopyLeftBehindIsTold();
    void folderThatForbidsNewFiles_data();
    void folderThatForbidsNewFiles();
    void ownerGroupAndModeKept_data();
    void ownerGroupAndModeKept();
    void namesKeepTheirBytes_data();
    void namesKeepTheirBytes();
};

// An existing file is replaced by a longer, then a shorter, then an empty text, and each read back
// must match exactly.
void TstFileIO::writeReplacesWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"new.txt"_qs);
    QString error;
    QVERIFY2(FileIO::writeAll(path, "one", &error), qPrintable(error));
    QCOMPARE(readBytes(path), QByteArray("one"));
    QVERIFY2(FileIO::writeAll(path, "two\r\n", &error), qPrintable(error));
    QCOMPARE(readBytes(path), QByteArray("two\r\n"));
    QVERIFY2(FileIO::writeAll(path, QByteArray(), &error), qPrintable(error));
    QCOMPARE(readBytes(path), QByteArray());
    // No temp file is left behind.
    QCOMPARE(filesIn(dir.path()), QStringList{u"new.txt"_qs});
}

void TstFileIO::writeFailures()
{
    QTemporaryDir dir;
    QString error;

    // The parent folder does not exist, so the write must fail with a reason.
    QVERIFY(!FileIO::writeAll(dir.filePath(u"missing/x.txt"_qs), "x", &error));
    QVERIFY(!error.isEmpty());

    const QString file = dir.filePath(u"plain"_qs);
    writeBytes(file, "keep");
    error.clear();
    // A regular file used as a folder in the path must also fail.
    QVERIFY(!FileIO::writeAll(file + u"/x.txt"_qs, "x", &error));
    QVERIFY(!error.isEmpty());

    // A read-only file is not replaced, even by a user whose rights ignore the mode.
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    error.clear();
    QVERIFY(!FileIO::writeAll(file, "changed", &error));
    QVERIFY(!error.isEmpty());
    // The content and the mode must both survive the refused write.
    QCOMPARE(readBytes(file), QByteArray("keep"));
    QCOMPARE(modeOf(file), mode_t(0444));
}

void TstFileIO::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("now");
    QTest::addColumn<int>("room");

    // Small writes wait in a buffer until the file is closed: the failure comes late.
    QTest::newRow("small file, no room") << QByteArray("<P>old page</P>") << QByteArray("<P>new page</P>") << 0;
    QTest::newRow("small file, part fits") << QByteArray("<P>old page</P>") << QByteArray("<P>new page</P>") << 4;
    QTest::newRow("empty old file") << QByteArray() << QByteArray("x") << 0;
    QTest::newRow("larger than a buffer") << pattern(1000) << pattern(200000) << 100000;
    // 70000 bytes against 69999 of room: everything but the last byte fits, so the failure comes
    // on the final byte.
    QTest::newRow("room for exactly all but one byte") << pattern(10) << pattern(70000) << 69999;
}

void TstFileIO::fullDiskKeepsOldFile()
{
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, now);
    QFETCH(int, room);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"page.html"_qs);
    writeBytes(path, old);
    QString error;
    bool written = true;
    {
        // The braces end the limit before the file is read back, so the checks are not limited
        // themselves.
        FileSizeLimit full{rlim_t(room)};
        QVERIFY(full.active());
        written = FileIO::writeAll(path, now, &error);
    }
    QVERIFY(!written);
    // The system's own reason, not a generic one.
    QCOMPARE(error, qt_error_string(EFBIG));
    // The old bytes must be untouched and no partial or temporary file left beside them.
    QCOMPARE(readBytes(path), old);
    QCOMPARE(filesIn(dir.path()), QStringList{u"page.html"_qs});
}

// The writers of the platform layer report the full disk too.
void TstFileIO::fullDiskThroughCallers_data()
{
    QTest::addColumn<QString>("caller");
    QTest::newRow("INI key") << u"ini"_qs;
    QTest::newRow("RTF output") << u"rtf"_qs;
}

void TstFileIO::fullDiskThroughCallers()
{
    QFETCH(QString, caller);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"out"_qs);
    // The same old content is used for both callers, so the check below works whichever one ran.
    const QByteArray old = "[Main]\r\nKey=old\r\n";
    writeBytes(path, old);
    const QString rtf = dir.filePath(u"in.rtf"_qs);
    // The RTF input is written before the limit starts; only the output is meant to meet it.
    writeBytes(rtf, "{\\rtf1 Hello}");
    bool ok = true;
    {
        // A limit of 0 leaves no room for any new byte.
        FileSizeLimit full(0);
        if (caller == u"ini")
            ok = IniFile::write(path, u"Main"_qs, u"Key"_qs, u"new"_qs);
        else
            ok = RtfConverter::RtfHtm(rtf, path, 0, 0, 0, QString()) == RtfConverter::NoError;
    }
    QVERIFY(!ok);
    QCOMPARE(readBytes(path), old);
}

void TstFileIO::keepsModeAndOwner_data()
{
    QTest::addColumn<mode_t>("mode");
    QTest::addColumn<bool>("fromOther");

    // The fromOther rows write a new page.BAK that must take the mode and owner of the page passed
    // as the source.
    QTest::newRow("private file") << mode_t(0600) << false;
    QTest::newRow("group-readable file") << mode_t(0640) << false;
    QTest::newRow("set-group-id file") << mode_t(02664) << false;
    QTest::newRow("new copy of a private file") << mode_t(0600) << true;
    QTest::newRow("new copy of a shared file") << mode_t(0664) << true;
}

void TstFileIO::keepsModeAndOwner()
{
    QFETCH(mode_t, mode);
    QFETCH(bool, fromOther);

    QTemporaryDir dir;
    const QString page = dir.filePath(u"page.html"_qs);
    writeBytes(page, "old");
    QCOMPARE(::chmod(QFile::encodeName(page).constData(), mode), 0);
    // Another owner can only be given and kept by the superuser.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot)
        QCOMPARE(::chown(QFile::encodeName(page).constData(), 4321, 4322), 0);
    const mode_t expected = modeOf(page); // what the system left of the bits

    const QString target = fromOther ? dir.filePath(u"page.BAK"_qs) : page;
    QString error;
    // The fourth argument names the file whose mode and owner the target takes; it is empty when
    // the target keeps its own.
    QVERIFY2(FileIO::writeAll(target, "new", &error, fromOther ? page : QString()), qPrintable(error));
    QCOMPARE(readBytes(target), QByteArray("new"));
    QCOMPARE(modeOf(target), expected);
    if (asRoot) {
        QCOMPARE(statOf(target).st_uid, uid_t(4321));
        QCOMPARE(statOf(target).st_gid, gid_t(4322));
    }
}

void TstFileIO::writesThroughLink()
{
    QTemporaryDir dir;
    const QString real = dir.filePath(u"real.html"_qs);
    const QString link = dir.filePath(u"link.html"_qs);
    writeBytes(real, "old");
    QVERIFY(QFile::link(real, link));
    QVERIFY(FileIO::writeAll(link, "new"));
    // The link must stay a link: the real file is written, not replaced by a plain file at the
    // link's name.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readBytes(real), QByteArray("new"));
}

void TstFileIO::nonRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << u"fifo"_qs;
    QTest::newRow("link to a FIFO") << u"link"_qs;
    QTest::newRow("folder") << u"folder"_qs;
    QTest::newRow("endless device") << u"device"_qs;
}

// None of these may block, never end, or be replaced by a plain file.
void TstFileIO::nonRegularFiles()
{
    QFETCH(QString, kind);

    QTemporaryDir dir;
    QString path = dir.filePath(u"thing"_qs);
    if (kind == u"fifo") {
        QVERIFY(makeFifo(path));
    } else if (kind == u"link") {
        QVERIFY(makeFifo(dir.filePath(u"fifo"_qs)));
        QVERIFY(QFile::link(dir.filePath(u"fifo"_qs), path));
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else {
        // /dev/zero is a character device that reads endlessly.
        path = u"/dev/zero"_qs;
    }
    // The file type is taken beforehand so the writes below can be shown not to replace it with
    // another kind.
    const mode_t type = statOf(path).st_mode & S_IFMT;

    QString error;
    QVERIFY(!FileIO::readAll(path, &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!TextCodec::readFile(path, &error));
    QVERIFY(!error.isEmpty());
    QFile file(path);
    // openForReading must refuse too, not only the whole-file readers.
    QVERIFY(!FileIO::openForReading(file));
    QVERIFY(!IniFile::read(path, u"A"_qs, u"k"_qs));

    // Writes are tried only on objects made inside the temporary folder, never on the shared
    // system device.
    if (kind != u"device") {
        error.clear();
        QVERIFY(!FileIO::writeAll(path, "x", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!IniFile::write(path, u"A"_qs, u"k"_qs, u"v"_qs));
        QCOMPARE(statOf(path).st_mode & S_IFMT, type);
    }
}

void TstFileIO::readOnlyFolder()
{
    // The superuser would pass the folder's write check, so the expected refusals could not
    // happen.
    if (::geteuid() == 0)
        QSKIP("the superuser can create files in any folder");
    QTemporaryDir dir;
    const QString sub = dir.filePath(u"ro"_qs);
    QVERIFY(QDir().mkdir(sub));
    const QString path = sub + u"/page.html"_qs;
    writeBytes(path, "old contents");
    const QString readOnly = sub + u"/locked.html"_qs;
    writeBytes(readOnly, "locked");
    QCOMPARE(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    // With the folder at 0555 no entry can be added or renamed inside it. The existing writable
    // file must still be written, the read-only one refused, and a new name not created.
    QCOMPARE(::chmod(QFile::encodeName(sub).constData(), 0555), 0);
    QString error;
    const bool written = FileIO::writeAll(path, "new", &error);
    const bool lockedWritten = FileIO::writeAll(readOnly, "new");
    const bool created = FileIO::writeAll(sub + u"/other.html"_qs, "new");
    ::chmod(QFile::encodeName(sub).constData(), 0755);

    QVERIFY2(written, qPrintable(error));
    QCOMPARE(readBytes(path), QByteArray("new"));
    QVERIFY(!lockedWritten);
    QCOMPARE(readBytes(readOnly), QByteArray("locked"));
    QVERIFY(!created);
    // Only the two original files may remain: no temporary or backup file was made.
    QCOMPARE(filesIn(sub), (QStringList{u"locked.html"_qs, u"page.html"_qs}));
}

void TstFileIO::inPlace_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("now");

    // The rows cover shrinking, growing, equal length, emptying, and a text large enough to take
    // many writes.
    QTest::newRow("shorter") << QByteArray("a much longer old text") << QByteArray("short");
    QTest::newRow("longer") << QByteArray("short") << QByteArray("a much longer new text");
    QTest::newRow("same length") << QByteArray("abc") << QByteArray("xyz");
    QTest::newRow("emptied") << QByteArray("abc") << QByteArray();
    QTest::newRow("large") << pattern(10) << pattern(300000);
}

void TstFileIO::inPlace()
{
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, now);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"page.html"_qs);
    writeBytes(path, old);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const ino_t inode = statOf(path).st_ino;
    QString error;
    QVERIFY2(FileIO::writeInPlace(path, now, &error), qPrintable(error));
    QCOMPARE(readBytes(path), now);
    // An unchanged inode shows the same file was overwritten, not swapped for a new one.
    QCOMPARE(statOf(path).st_ino, inode);
    QCOMPARE(modeOf(path), mode_t(0640));
    QCOMPARE(filesIn(dir.path()), QStringList{u"page.html"_qs});
}

void TstFileIO::inPlaceFullDiskRestores()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"page.html"_qs);
    const QByteArray old = pattern(1000);
    writeBytes(path, old);
    QString error;
    bool written = true;
    {
        FileSizeLimit full(5000);
        // 20000 bytes cannot fit under a 5000-byte limit, so the overwrite stops part way. The old
        // 1000 bytes must then be restored.
        written = FileIO::writeInPlace(path, QByteArray(20000, 'n'), &error);
    }
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readBytes(path), old);
}

void TstFileIO::inPlaceCutShortLeavesAWholeText_data()
{
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newSize");
    QTest::addColumn<int>("cutAt"); // the byte of the overwrite at which the writer dies
    // For example, 100000 old bytes overwritten by 300000 and cut at 50000 leaves neither text in
    // the file on its own.
    QTest::newRow("same size, half way") << 300000 << 300000 << 150000;
    QTest::newRow("before the first byte") << 300000 << 300000 << 0;
    QTest::newRow("longer, past the old end") << 300000 << 400000 << 350000;
    QTest::newRow("longer, within the old text") << 100000 << 300000 << 50000;
    QTest::newRow("shorter") << 300000 << 200000 << 100000;
    QTest::newRow("one byte short of the end") << 300000 << 300000 << 299999;
}

// A write in place killed part way through the overwrite itself, after the
// copy of the old text was made: the file holds the old or the new text
// whole, or a whole copy of the old text is kept beside the program's backups.
void TstFileIO::inPlaceCutShortLeavesAWholeText()
{
    QFETCH(int, oldSize);
    QFETCH(int, newSize);
    QFETCH(int, cutAt);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"page.html"_qs);
    const QString keep = dir.filePath(u"keep"_qs);
    QVERIFY(QDir().mkdir(keep));
    const QByteArray old = pattern(oldSize);
    const QByteArray now(newSize, 'N');
    writeBytes(path, old);

    // The kill falls on the child alone, and the parent inspects what the child left behind.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The watch is set only in the child, so the parent's own writes pass through untouched.
        watchWrites(path, cutAt);
        ::_exit(FileIO::writeInPlace(path, now, nullptr, keep) ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // A child that exited normally never reached the cut point, which would make the test prove
    // nothing.
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the overwrite was not cut");

    const QByteArray left = readBytes(path);
    bool whole = left == old || left == now;
    // A whole old copy in the keep folder also counts as a text left whole.
    for (const QString &name : filesIn(keep))
        whole = whole || readBytes(keep + u'/' + name) == old;
    QVERIFY2(whole, "neither text is left whole anywhere");
}

// Why no copy of the old text could be made, as the system said it; a name
// of any length gets one (shortened to fit), and it goes after the write.
void TstFileIO::inPlaceCopyReasons_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("keepIn"); // under the test's folder
    // An empty reason means the write must succeed with no error text and no copy left over.
    QTest::addColumn<QString>("reason"); // "" when the write succeeds

    const QByteArray euro = "\xe2\x82\xac";
    QTest::newRow("folder missing") << QByteArray("page.html") << u"missing"_qs << u"No such file or directory"_qs;
    QTest::newRow("a file for a folder") << QByteArray("page.html") << u"plain"_qs << u"Not a directory"_qs;
    QTest::newRow("244 bytes") << QByteArray(244, 'a') << u"keep"_qs << QString();
    QTest::newRow("245 bytes") << QByteArray(245, 'a') << u"keep"_qs << QString();
    QTest::newRow("255 bytes") << QByteArray(255, 'a') << u"keep"_qs << QString();
    // 85 euro signs take 255 bytes, the largest common single-name length.
    QTest::newRow("255 bytes of three-byte characters") << euro.repeated(85) << u"keep"_qs << QString();
    // 2 + 84 × 3 + 1 = 255 bytes, so a name shortened to fit may have to cut inside a three-byte
    // character.
    QTest::newRow("a cut inside a character") << QByteArray("ab") + euro.repeated(84) + "c" << u"keep"_qs << QString();
    // 250 bytes of 0xE9 are not valid UTF-8, so the name can only survive as raw bytes.
    QTest::newRow("not UTF-8") << QByteArray(250, '\xe9') << u"keep"_qs << QString();
}

void TstFileIO::inPlaceCopyReasons()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, keepIn);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir().mkdir(dir.filePath(u"keep"_qs)));
    writeBytes(dir.filePath(u"plain"_qs), "a file");
    // The name is turned into a path from its raw bytes, and the file is made with fopen on the
    // native form, so names that are not UTF-8 still reach the file system unchanged.
    const QString path = dir.path() + u'/' + FileIO::pathFromNative(name);
    FILE *f = std::fopen(FileIO::nativePath(path).constData(), "wb");
    QVERIFY(f);
    std::fputs("old text", f);
    std::fclose(f);
    QString error;
    const bool written = FileIO::writeInPlace(path, "new text", &error, dir.filePath(keepIn));
    // Writing must fail exactly when a reason is expected.
    QCOMPARE(written, reason.isEmpty());
    if (written) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(FileIO::readAll(path).value_or("<unread>"), QByteArray("new text"));
        QCOMPARE(filesIn(dir.filePath(u"keep"_qs)), QStringList());
    } else {
        // On failure the error holds the system's wording, and the old text stays in place.
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(FileIO::readAll(path).value_or("<unread>"), QByteArray("old text"));
    }
}

// Names alike in their first bytes get copies of their own.
void TstFileIO::longNamesFitAndDiffer()
{
    // The two names share their first 300 characters, far past what fits in 255 bytes once
    // shortened.
    const QString a = QString(300, u'a') + u".html"_qs, b = QString(300, u'a') + u".htm"_qs;
    for (const QString &suffix : {u".XXXXXX.old"_qs, u".part"_qs}) {
        const QString fitA = FileIO::nameWithin(u"."_qs, a, suffix), fitB = FileIO::nameWithin(u"."_qs, b, suffix);
        // The native name is exactly 255 bytes, and it still keeps the leading dot and the whole
        // suffix.
        QCOMPARE(FileIO::nativePath(fitA).size(), 255);
        QVERIFY(fitA.startsWith(u".aaa"_qs) && fitA.endsWith(suffix));
        QVERIFY(fitA != fitB);
    }
    // A short name is not shortened: it becomes dot, name, suffix.
    QCOMPARE(FileIO::nameWithin(u"."_qs, u"page.html"_qs, u".part"_qs), u".page.html.part"_qs);
}

// The write stands when its copy can't be removed after it, and the copy
// left behind is named with the reason.
void TstFileIO::inPlaceCopyLeftBehindIsTold()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"page.html"_qs), keep = dir.filePath(u"keep"_qs);
    QVERIFY(QDir().mkdir(keep));
    writeBytes(path, "old text");
    // Once the copy is written, its name is made a folder, which no file removal takes.
    QString copy;
    // The step runs just before the first write to the page. At that moment the keep folder must
    // hold exactly the one copy.
    watchWrites(path, -1, [&] {
        const QStringList made = filesIn(keep);
        if (made.size() != 1)
            return;
        copy = keep + u'/' + made.first();
        QVERIFY(QFile::rename(copy, copy + u".moved"_qs));
        // A folder now stands at the copy's name, so removing it as a file fails and filesIn no
        // longer lists it.
        QVERIFY(QDir().mkdir(copy));
    });
    QString error;
    const bool written = FileIO::writeInPlace(path, "new text", &error, keep);
    // The watch is cleared so no later test has its writes to this inode intercepted.
    g_cut = {};
    QVERIFY(written);
    QVERIFY(!copy.isEmpty());
    QCOMPARE(readBytes(path), QByteArray("new text"));
    QCOMPARE(readBytes(copy + u".moved"_qs), QByteArray("old text"));
    // The error names the copy's path and the system's reason, yet the write still counts as a
    // success.
    QCOMPARE(error, u"The copy of the old text, "_qs + copy + u", could not be removed (Is a directory)."_qs);
}

void TstFileIO::folderThatForbidsNewFiles_data()
{
    QTest::addColumn<bool>("viaLink");
    QTest::newRow("by its own path") << false;
    QTest::newRow("by a symbolic link from a writable folder") << true;
}

// A writable page in a folder that takes no new files is written in place,
// by whichever name it is reached; a link stays a link, and the copy kept
// meanwhile goes once the page is written.
void TstFileIO::folderThatForbidsNewFiles()
{
    QFETCH(bool, viaLink);
    // As the superuser the test acts as the arbitrary id 4243; otherwise it acts as the current
    // user and group.
    const uid_t user = ::geteuid() == 0 ? 4243 : ::geteuid();
    const gid_t group = ::geteuid() == 0 ? 4243 : ::getegid();
    QTemporaryDir dir;
    // Opening the temporary folder lets the acting user, if different, reach the paths inside it.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString real = dir.filePath(u"real"_qs), links = dir.filePath(u"links"_qs), keep = dir.filePath(u"keep"_qs);
    QVERIFY(QDir().mkdir(real) && QDir().mkdir(links) && QDir().mkdir(keep));
    const QString page = real + u"/page.html"_qs, link = links + u"/page.html"_qs;
    writeBytes(page, "old contents");
    QVERIFY(QFile::link(page, link));
    // The acting user owns the page, the link, the folder holding the link, and the keep folder,
    // but not the real folder that is about to be locked.
    QVERIFY(chownTo(page, user, group) && chownTo(links, user, group) && chownTo(link, user, group) &&
            chownTo(keep, user, group));
    QCOMPARE(::chmod(QFile::encodeName(real).constData(), 0555), 0);
    QString error;
    bool written = false;
    {
        ActingUser acting(user, group);
        // faccessat with AT_EACCESS checks the effective ids that ActingUser set. If the locked
        // folder is still writable the scenario cannot happen, so the mode is restored and the
        // test skipped.
        if (::faccessat(AT_FDCWD, QFile::encodeName(real).constData(), W_OK, AT_EACCESS) == 0) {
            ::chmod(QFile::encodeName(real).constData(), 0755);
            QSKIP("this user may create files in any folder");
        }
        // The fourth argument is empty and the fifth names the folder for the copy kept during an
        // in-place write.
        written = FileIO::writeAll(viaLink ? link : page, "new", &error, QString(), keep);
    }
    ::chmod(QFile::encodeName(real).constData(), 0755);

    QVERIFY2(written, qPrintable(error));
    QCOMPARE(readBytes(page), QByteArray("new"));
    QVERIFY(QFileInfo(link).isSymLink());
    // Only the page may remain in the locked folder, and the keep folder must be empty once the
    // write is done.
    QCOMPARE(filesIn(real), QStringList{u"page.html"_qs});
    QCOMPARE(filesIn(keep), QStringList());
}

void TstFileIO::ownerGroupAndModeKept_data()
{
    QTest::addColumn<bool>("asOther"); // written by a user who may write it but does not own it
    QTest::newRow("by the superuser") << false;
    QTest::newRow("by another user") << true;
}

void TstFileIO::ownerGroupAndModeKept()
{
    QFETCH(bool, asOther);
    if (::geteuid() != 0)
        QSKIP("only the superuser can give a file to another user");
    QTemporaryDir dir;
    // Mode 0777 keeps the folder from stopping the acting user.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath(u"page.html"_qs);
    writeBytes(path, "old contents");
    // The owner 4242 and group 4244 differ from both writers, so keeping them shows they were
    // copied rather than taken from the writer.
    QVERIFY(chownTo(path, 4242, 4244));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    QString error;
    bool written = false;
    {
        // ActingUser(0, 0) sets the ids the superuser already has, so the first row writes as the
        // superuser itself.
        ActingUser acting(asOther ? 4243 : 0, asOther ? 4243 : 0);
        written = FileIO::writeAll(path, "new", &error);
    }
    QVERIFY2(written, qPrintable(error));
    QCOMPARE(readBytes(path), QByteArray("new"));
    const struct stat st = statOf(path);
    QCOMPARE(st.st_uid, uid_t(4242));
    QCOMPARE(st.st_gid, gid_t(4244));
    QCOMPARE(modeOf(path), mode_t(0666));
    // No temporary or backup file may remain in the folder.
    QCOMPARE(filesIn(dir.path()), QStringList{u"page.html"_qs});
}

void TstFileIO::namesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("read"); // "" when not UTF-8
    QTest::newRow("ASCII") << QByteArray("page.htm") << "page.htm";
    QTest::newRow("UTF-8") << QByteArray("M\xc3\xa4rz \xe2\x82\xac.htm") << QStringLiteral("M\u00e4rz \u20ac.htm");
    QTest::newRow("outside the BMP") << QByteArray("\xf0\x9f\x98\x80.gif") << QString::fromUtf8("\xf0\x9f\x98\x80.gif");
    // Latin-1, overlong forms, encoded surrogates and cut sequences are not valid UTF-8. For these
    // rows only the byte round trip is checked.
    QTest::newRow("Latin-1") << QByteArray("caf\xe9 menu.html") << QString();
    QTest::newRow("overlong") << QByteArray("a\xc0\xaf" "b") << QString();
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80x") << QString();
    QTest::newRow("cut short") << QByteArray("x\xe2\x82") << QString();
}

void TstFileIO::namesKeepTheirBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, read);
    const QString name = FileIO::pathFromNative(bytes);
    if (!read.isEmpty())
        QCOMPARE(name, read);
    // Whatever the decoding, turning the name back must give the original bytes exactly.
    QCOMPARE(FileIO::nativePath(name), bytes);
    // The file is read through that name.
    QTemporaryDir dir;
    // The file is created by its raw bytes, so it is readable through the converted name only if
    // that conversion is exact.
    const QByteArray path = QFile::encodeName(dir.path()) + '/' + bytes;
    FILE *f = std::fopen(path.constData(), "wb");
    QVERIFY(f);
    std::fputs("content", f);
    std::fclose(f);
    QCOMPARE(FileIO::readAll(dir.path() + QLatin1Char('/') + name).value_or("<unread>"), QByteArray("content"));
}

QTEST_GUILESS_MAIN(TstFileIO)
#include "tst_fileio.moc"
