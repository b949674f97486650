/*
 * Tests TempFiles, which creates new empty files in a given folder under either numbered or unique
 * names. createNumbered takes a counter by reference. It skips every name that already exists,
 * including symlinks, and does not follow them. It leaves the counter at the number it used and
 * returns the full path. createUnique returns a different name on each call. Both calls return an
 * empty string and fill the error text when the folder is missing, is a plain file, or is not
 * given.
 */
#include "TempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Opening WriteOnly creates the file if it is absent, so a true result means an empty file now
// exists at the path.
bool touch(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}

// lstat reports a symlink's own mode instead of its target's. On failure it returns 0, which
// matches neither S_ISLNK nor 0600, so any check built on it fails.
mode_t lmodeOf(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode;
}

} // namespace

class TstTempFiles : public QObject {
    Q_OBJECT

private slots:
    void numberedSkipsTakenNames();
    void numberedNeverFollowsLinks();
    void numberedFailures_data();
    void numberedFailures();
    void unique();
};

void TstTempFiles::numberedSkipsTakenNames()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(touch(dir.filePath(u"~html1.tmp"_qs)));
    QVERIFY(touch(dir.filePath(u"~html2.tmp"_qs)));

    // Names 1 and 2 are taken, so the first call must settle on 3 and leave the counter there. The
    // second call goes on from 3 and lands on 4.
    int counter = 0;
    QString error;
    const QString first = TempFiles::createNumbered(dir.path(), u"~html"_qs, u".tmp"_qs, counter, &error);
    QCOMPARE(first, dir.filePath(u"~html3.tmp"_qs));
    QCOMPARE(counter, 3);
    const QString second = TempFiles::createNumbered(dir.path(), u"~html"_qs, u".tmp"_qs, counter, &error);
    QCOMPARE(second, dir.filePath(u"~html4.tmp"_qs));
    QCOMPARE(counter, 4);

    for (const QString &path : {first, second}) {
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(QFileInfo(path).size(), 0);
        // The 07777 mask drops the file-type bits, so only permission and special bits are
        // compared with 0600.
        QCOMPARE(lmodeOf(path) & 07777, mode_t(0600));
    }
}

void TstTempFiles::numberedNeverFollowsLinks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString victim = dir.filePath(u"victim.txt"_qs);
    QFile v(victim);
    QVERIFY(v.open(QIODevice::WriteOnly));
    v.write("precious");
    v.close();
    const QString nowhere = dir.filePath(u"nowhere.txt"_qs);
    // The link points at a file that does not exist, so an open that followed it would create
    // nowhere.txt.
    QVERIFY(QFile::link(nowhere, dir.filePath(u"~html1.tmp"_qs))); // dangling
    QVERIFY(QFile::link(victim, dir.filePath(u"~html2.tmp"_qs)));

    int counter = 0;
    QString error;
    QCOMPARE(TempFiles::createNumbered(dir.path(), u"~html"_qs, u".tmp"_qs, counter, &error),
             dir.filePath(u"~html3.tmp"_qs));
    // nowhere.txt is still absent, so the dangling link at name 1 was never opened through.
    QVERIFY(!QFileInfo::exists(nowhere));
    QVERIFY(S_ISLNK(lmodeOf(dir.filePath(u"~html1.tmp"_qs))));
    QVERIFY(S_ISLNK(lmodeOf(dir.filePath(u"~html2.tmp"_qs))));
    QFile check(victim);
    QVERIFY(check.open(QIODevice::ReadOnly));
    // The victim still holds its bytes, so the link at name 2 was not opened for writing or
    // truncated.
    QCOMPARE(check.readAll(), QByteArray("precious"));
}

void TstTempFiles::numberedFailures_data()
{
    QTest::addColumn<QString>("folder"); // relative to a temp folder; "" for none at all

    QTest::newRow("missing folder") << "missing";
    QTest::newRow("a file, not a folder") << "plain";
    QTest::newRow("no folder") << "";
}

void TstTempFiles::numberedFailures()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(touch(dir.filePath(u"plain"_qs)));
    // An empty row name gives a null path, not the temp folder itself.
    const QString path = folder.isEmpty() ? QString() : dir.filePath(folder);

    // Starting at 7, a counter of at most 8 afterwards means no more than one name was tried
    // before the call failed.
    int counter = 7;
    QString error;
    QCOMPARE(TempFiles::createNumbered(path, u"~html"_qs, u".tmp"_qs, counter, &error), QString());
    QVERIFY(!error.isEmpty());
    QVERIFY(counter <= 8); // gave up at once
    error.clear();
    QCOMPARE(TempFiles::createUnique(path, u"q"_qs, u".tmp"_qs, &error), QString());
    QVERIFY(!error.isEmpty());
}

void TstTempFiles::unique()
{
    QTemporaryDir dir;
    QString error;
    const QString a = TempFiles::createUnique(dir.path(), u"~img"_qs, u".gif"_qs, &error);
    const QString b = TempFiles::createUnique(dir.path(), u"~img"_qs, u".gif"_qs, &error);
    QVERIFY2(!a.isEmpty() && !b.isEmpty(), qPrintable(error));
    QVERIFY(a != b);
    for (const QString &path : {a, b}) {
        const QFileInfo info(path);
        QCOMPARE(info.absolutePath(), QDir(dir.path()).absolutePath());
        QVERIFY(info.fileName().startsWith(u"~img"_qs));
        QVERIFY(info.fileName().endsWith(u".gif"_qs));
        // Four characters of prefix, six in between, and four of suffix make 14 in all.
        QCOMPARE(info.fileName().size(), 4 + 6 + 4);
        QVERIFY(info.isFile());
        QCOMPARE(lmodeOf(path) & 07777, mode_t(0600));
    }
}

QTEST_GUILESS_MAIN(TstTempFiles)
#include "tst_tempfiles.moc"
