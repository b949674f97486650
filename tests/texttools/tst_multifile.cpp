// Replace across many files on real folders: bytes kept outside the replaced
// text, only changed files written, backups that never collide, links, stops.

#include "AppFixture.h"
#include "FileSizeLimit.h"
#include "modMultiFile.h"

#include <QDateTime>

#include <cerrno>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

MultiReplaceOptions opts(const QString &find, const QString &replace, bool backups = false)
{
    MultiReplaceOptions o;
    o.find = find;
    o.replace = replace;
    o.backups = backups;
    return o;
}

} // namespace

class TestMultiFile : public QObject {
    Q_OBJECT
private slots:
    void replaceInText_data();
    void replaceInText();
    void bytesKeptOutsideReplacement_data();
    void bytesKeptOutsideReplacement();
    void unchangedFileUntouched();
    void permissionsKept();
    void backupsNeverCollide();
    void secondRunOverwritesBackup();
    void failedBackupLeavesFileAlone();
    void readOnlyFileGetsNoBackup();
    void linkedEntryIsNotWrittenThrough();
    void runCountsAndSummary();
    void backupEntryQuestion();
    void stopReportsFilesDone();
    void busyFileIsSkipped();
    void question_data();
    void question();
};

void TestMultiFile::replaceInText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");
    QTest::newRow("case ignored") << "Cat cat CAT" << "cat" << "dog" << false << false << "dog dog dog" << 3;
    QTest::newRow("match case") << "Cat cat CAT" << "cat" << "dog" << true << false << "Cat dog CAT" << 1;
    QTest::newRow("whole word") << "cat concat cats cat" << "cat" << "dog" << false << true << "dog concat cats dog" << 2;
    QTest::newRow("empty replacement deletes") << "a-b-c" << "-" << "" << false << false << "abc" << 2;
    QTest::newRow("replacement holds target") << "aa" << "a" << "aa" << false << false << "aaaa" << 2;
    QTest::newRow("none") << "abc" << "x" << "y" << false << false << "abc" << 0;
}

void TestMultiFile::replaceInText()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWords);
    QFETCH(QString, expected);
    QFETCH(int, count);
    MultiReplaceOptions o = opts(find, replace);
    o.matchCase = matchCase;
    o.wholeWords = wholeWords;
    QCOMPARE(ReplaceAllInText(text, o), count);
    QCOMPARE(text, expected);
}

void TestMultiFile::bytesKeptOutsideReplacement_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QByteArray>("after");
    // Only the matched span changes. The line ends, the bytes around the match and the file's
    // single-byte encoding stay as they were, and the after bytes show the replacement written in
    // that same single-byte form rather than as UTF-8.
    QTest::newRow("latin-1 crlf") << QByteArray("caf\xE9\r\nold\r\n\xA0" "end\n") << "old" << QString::fromUtf8("né")
                                  << QByteArray("caf\xE9\r\nn\xE9\r\n\xA0" "end\n");
    // The upper-case find still matches "old", so opts leaves case ignored. The byte-order mark
    // and the trailing UTF-8 bytes are written back unchanged.
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBFold\r\n\xC3\xA9") << "OLD" << "new"
                                    << QByteArray("\xEF\xBB\xBFnew\r\n\xC3\xA9");
    QTest::newRow("mixed line ends") << QByteArray("a\rold\nb\r\n") << "old" << "x" << QByteArray("a\rx\nb\r\n");
    // A line end can itself be the target, so "\r\n" reaches the matcher as it is in the file
    // rather than being normalised first.
    QTest::newRow("replace a line end") << QByteArray("a\r\nb") << "\r\n" << "\n" << QByteArray("a\nb");
}

void TestMultiFile::bytesKeptOutsideReplacement()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.path() + "/page.htm";
    writeBytes(path, before);
    BackupBook book;
    const FileOutcome out = ReplaceInFileOnDisk(path, opts(find, replace), book);
    QCOMPARE(out.status, FileOutcome::Modified);
    QCOMPARE(readBytes(path), after);
}

void TestMultiFile::unchangedFileUntouched()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/page.htm";
    writeBytes(path, "nothing to see\r\n");
    // The modification time is set three days back, so any rewrite by the replace call would show
    // even at one-second resolution.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Captured after setFileTime, so any later write, rename or permission change made by the
    // replace call would give a different metadata change time.
    const auto inode = QFileInfo(path).fileTime(QFileDevice::FileMetadataChangeTime);
    BackupBook book;
    // Backups are on here, so the directory listing at the end also proves that an unchanged file
    // gets no backup.
    const FileOutcome out = ReplaceInFileOnDisk(path, opts("absent", "x", true), book);
    QCOMPARE(out.status, FileOutcome::Unchanged);
    QCOMPARE(readBytes(path), QByteArray("nothing to see\r\n"));
    // Compared in whole seconds, since the file system may keep a coarser time than QDateTime.
    QCOMPARE(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    QCOMPARE(QFileInfo(path).fileTime(QFileDevice::FileMetadataChangeTime), inode);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"page.htm"}); // no backup either
}

void TestMultiFile::permissionsKept()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/page.htm";
    writeBytes(path, "old");
    // The mode is owner read and write plus group read, with nothing for others. The backup made
    // below must carry it too.
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, mode));
    BackupBook book;
    QCOMPARE(ReplaceInFileOnDisk(path, opts("old", "new", true), book).status, FileOutcome::Modified);
    QCOMPARE(readBytes(path), QByteArray("new"));
    // The mask 0x7077 keeps the Owner, Group and Other bits of QFile::Permissions and drops the
    // User bits (0x0700), which depend on who runs the test.
    QCOMPARE(QFile::permissions(path) & 0x7077, mode & 0x7077);
    QCOMPARE(QFile::permissions(dir.path() + "/page.BAK") & 0x7077, mode & 0x7077);
}

void TestMultiFile::backupsNeverCollide()
{
    AppFixture fx;
    QTemporaryDir dir;
    const QString d = dir.path();
    writeBytes(d + "/page.htm", "old htm");
    writeBytes(d + "/page.html", "old html");
    writeBytes(d + "/page.txt", "old txt");
    // Empty progress and stop callbacks are passed. The expectations show how backup names are
    // chosen: page.htm takes page.BAK, so page.html and page.txt, which would also map to
    // page.BAK, get their full name plus ".BAK", and no prompt is raised.
    const MultiReplaceResult r = MultiFileReplace({d + "/page.htm", d + "/page.html", d + "/page.txt"},
                                                  opts("old", "new", true), {}, {});
    QCOMPARE(r.modified, 3);
    QCOMPARE(readBytes(d + "/page.BAK"), QByteArray("old htm"));
    QCOMPARE(readBytes(d + "/page.html.BAK"), QByteArray("old html"));
    QCOMPARE(readBytes(d + "/page.txt.BAK"), QByteArray("old txt"));
    QCOMPARE(readBytes(d + "/page.html"), QByteArray("new html"));
    QVERIFY(fx.prompter.asked().isEmpty());
}

void TestMultiFile::secondRunOverwritesBackup()
{
    QTemporaryDir dir;
    const QString d = dir.path();
    writeBytes(d + "/page.htm", "one");
    {
        BackupBook book;
        // The first run, with its own book, leaves page.BAK holding "one".
        ReplaceInFileOnDisk(d + "/page.htm", opts("one", "two", true), book);
    }
    BackupBook book;
    // A new book on a later run reuses page.BAK and overwrites it with the current text "two"
    // instead of choosing another name.
    const FileOutcome out = ReplaceInFileOnDisk(d + "/page.htm", opts("two", "three", true), book);
    QCOMPARE(out.backup, d + "/page.BAK");
    QCOMPARE(readBytes(d + "/page.BAK"), QByteArray("two"));
    QCOMPARE(readBytes(d + "/page.htm"), QByteArray("three"));
    // A link planted at the backup's name is not written through.
    QTemporaryDir other;
    writeBytes(other.path() + "/victim", "keep");
    QVERIFY(QFile::remove(d + "/page.BAK"));
    // With page.BAK now a link to a file in another folder, the next run must choose page.htm.BAK,
    // and the link's target must still read "keep".
    QVERIFY(QFile::link(other.path() + "/victim", d + "/page.BAK"));
    BackupBook again;
    QCOMPARE(ReplaceInFileOnDisk(d + "/page.htm", opts("three", "four", true), again).backup, d + "/page.htm.BAK");
    QCOMPARE(readBytes(other.path() + "/victim"), QByteArray("keep"));
}

void TestMultiFile::failedBackupLeavesFileAlone()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/page.htm";
    const QByteArray big(4096, 'o');
    writeBytes(path, big);
    FileOutcome out;
    {
        // The limit lives only inside this block, so the reads after it run without it. The run
        // under the limit must be skipped with a reason naming the backup, leave the original 4096
        // bytes and leave no partial page.BAK.
        FileSizeLimit limit(1024);
        QVERIFY(limit.active());
        BackupBook book;
        out = ReplaceInFileOnDisk(path, opts("o", "0", true), book);
    }
    QCOMPARE(out.status, FileOutcome::Skipped);
    QVERIFY(out.reason.contains("backup"));
    QCOMPARE(readBytes(path), big);
    QVERIFY(!QFileInfo::exists(dir.path() + "/page.BAK"));
}

void TestMultiFile::readOnlyFileGetsNoBackup()
{
    QTemporaryDir dir;
    const QString d = dir.path();
    writeBytes(d + "/kept.htm", "old");
    writeBytes(d + "/kept.BAK", "an earlier backup");
    writeBytes(d + "/fresh.htm", "old");
    // Both pages are made read-only for owner and group. kept.htm already has a backup at
    // kept.BAK, while fresh.htm has none.
    for (const QString name : {"/kept.htm", "/fresh.htm"})
        QVERIFY(QFile::setPermissions(d + name, QFile::ReadOwner | QFile::ReadGroup));
    BackupBook book;
    for (const QString name : {"/kept.htm", "/fresh.htm"}) {
        // One book serves both files, as it would within a single run.
        const FileOutcome out = ReplaceInFileOnDisk(d + name, opts("old", "new", true), book);
        QCOMPARE(out.status, FileOutcome::Failed);
        // The reason is the system text for EACCES and no backup path is reported. Because
        // kept.BAK keeps its earlier content and fresh.BAK never appears, the refusal must come
        // before any backup is written or overwritten.
        QCOMPARE(out.reason, qt_error_string(EACCES));
        QVERIFY(out.backup.isEmpty());
        QCOMPARE(readBytes(d + name), QByteArray("old"));
    }
    QCOMPARE(readBytes(d + "/kept.BAK"), QByteArray("an earlier backup"));
    QVERIFY(!QFileInfo::exists(d + "/fresh.BAK"));
}

void TestMultiFile::linkedEntryIsNotWrittenThrough()
{
    QTemporaryDir dir, outside;
    writeBytes(outside.path() + "/target.htm", "old");
    QVERIFY(QFile::link(outside.path() + "/target.htm", dir.path() + "/link.htm"));
    BackupBook book;
    // The entry is a symbolic link to a file outside the folder. It must be skipped, its target
    // must keep "old", and the link must stay a link rather than be replaced by a regular file.
    const FileOutcome out = ReplaceInFileOnDisk(dir.path() + "/link.htm", opts("old", "new"), book);
    QCOMPARE(out.status, FileOutcome::Skipped);
    QCOMPARE(readBytes(outside.path() + "/target.htm"), QByteArray("old"));
    QVERIFY(QFileInfo(dir.path() + "/link.htm").isSymLink());
}

void TestMultiFile::runCountsAndSummary()
{
    AppFixture fx;
    QTemporaryDir dir;
    const QString d = dir.path();
    writeBytes(d + "/a.htm", "x");
    writeBytes(d + "/b.htm", "word");
    QStringList shown;
    // The progress callback receives every path in list order, including a.htm, which has no
    // match.
    MultiReplaceResult r = MultiFileReplace({d + "/a.htm", d + "/b.htm"}, opts("word", "w"),
                                            [&](const QString &p) { shown << p; }, {});
    QCOMPARE(shown, (QStringList{d + "/a.htm", d + "/b.htm"}));
    // A count of one is spelled "One file" and other counts as digits: 2 searched, 1 modified.
    QCOMPARE(MultiReplaceSummary(r), QString("Multiple file search and replace complete. \r\n\r\n2 files have been "
                                             "searched.\r\n\r\nOne file has been modified."));
    r = MultiFileReplace({d + "/a.htm"}, opts("word", "w"), {}, {});
    // With nothing modified, the compared text has a space before "No files", exactly as written
    // here.
    QCOMPARE(MultiReplaceSummary(r), QString("Multiple file search and replace complete. \r\n\r\nOne file has been "
                                             "searched.\r\n\r\n No files have been modified."));
    // A file that can't be read is searched, left alone and named.
    r = MultiFileReplace({d + "/gone.htm"}, opts("word", "w"), {}, {});
    QCOMPARE(r.searched, 1);
    QVERIFY(MultiReplaceSummary(r).contains(d + "/gone.htm"));
    // The sentence helpers turn 0 into "No files" and 7 into "7 files".
    QCOMPARE(SearchedSentence(0), QString("No files have been searched."));
    QCOMPARE(ModifiedSentence(7), QString("7 files have been modified."));
}

void TestMultiFile::backupEntryQuestion()
{
    AppFixture fx;
    QTemporaryDir dir;
    const QString d = dir.path();
    // old.Bak ends in the backup suffix in a different letter case. With backups on, the run asks
    // about it, and the answer No drops it, so only page.htm is searched and modified.
    writeBytes(d + "/old.Bak", "word");
    writeBytes(d + "/page.htm", "word");
    fx.prompter.expectMessage("has the same suffix, \".BAK\", as its backup file", Answer::No);
    MultiReplaceResult r = MultiFileReplace({d + "/old.Bak", d + "/page.htm"}, opts("word", "w", true), {}, {});
    QCOMPARE(r.searched, 1);
    QCOMPARE(r.modified, 1);
    QCOMPARE(readBytes(d + "/old.Bak"), QByteArray("word"));
    // Answering Yes on a second run lets old.Bak itself be replaced.
    fx.prompter.expectMessage("Do you still want to use it", Answer::Yes);
    r = MultiFileReplace({d + "/old.Bak"}, opts("word", "w", true), {}, {});
    QCOMPARE(r.modified, 1);
    QCOMPARE(readBytes(d + "/old.Bak"), QByteArray("w"));
    // The listing holds page.BAK from the first run and no separate backup beside old.Bak.
    QCOMPARE(QDir(d).entryList(QDir::Files), (QStringList{"old.Bak", "page.BAK", "page.htm"}));
    QVERIFY(fx.prompter.unexpected().isEmpty());
}

void TestMultiFile::stopReportsFilesDone()
{
    QTemporaryDir dir;
    const QString d = dir.path();
    QStringList files;
    for (int i = 0; i < 5; ++i) {
        files << d + QStringLiteral("/p%1.htm").arg(i);
        writeBytes(files.last(), "word");
    }
    int polls = 0;
    // The stop callback returns false on polls 1 and 2 and true from poll 3. The expectations
    // match one poll before each file: p0 and p1 are done, and the third poll stops the run before
    // p2.
    const MultiReplaceResult r = MultiFileReplace(files, opts("word", "w"), {}, [&] { return ++polls > 2; });
    QVERIFY(r.stopped);
    QCOMPARE(r.searched, 2);
    // modifiedFiles keeps the order in which the files were processed.
    QCOMPARE(r.modifiedFiles, files.mid(0, 2));
    QCOMPARE(readBytes(files[2]), QByteArray("word"));
    const QString summary = MultiReplaceSummary(r);
    // The summary opens with the interruption line, names files that were done (p1) and leaves out
    // p2, which was never reached.
    QVERIFY(summary.startsWith("Search interrupted by user."));
    QVERIFY(summary.contains(files[1]));
    QVERIFY(!summary.contains(files[2]));
}

void TestMultiFile::busyFileIsSkipped()
{
    QTemporaryDir dir;
    const QString d = dir.path();
    writeBytes(d + "/open.htm", "word");
    writeBytes(d + "/shut.htm", "word");
    // The fifth argument is asked for each path. An empty string lets the file through, and a
    // non-empty one is the reason it is skipped. Here open.htm stays "word" and appears in the
    // summary as "path: reason".
    const MultiReplaceResult r = MultiFileReplace({d + "/open.htm", d + "/shut.htm"}, opts("word", "w"), {}, {},
                                                  [&](const QString &p) {
                                                      return p.endsWith("open.htm") ? QString("unsaved") : QString();
                                                  });
    QCOMPARE(readBytes(d + "/open.htm"), QByteArray("word"));
    QCOMPARE(readBytes(d + "/shut.htm"), QByteArray("w"));
    QCOMPARE(r.modified, 1);
    QVERIFY(MultiReplaceSummary(r).contains(d + "/open.htm: unsaved"));
}

void TestMultiFile::question_data()
{
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("backups");
    QTest::addColumn<QString>("expected");
    // With an empty replacement, the question warns that the text will be deleted. With backups
    // off, it says no copies will be made.
    QTest::newRow("delete, no backups")
        << "" << false
        << "No replacement text has been selected.\r\n\r\nThe text, \"old\", will be replaced with nothing. That is, it "
           "will be deleted from all files in the search list.\r\n\r\nNo backup copies will be created.\r\n\r\nWould "
           "you like to continue?";
    // With backups on, the question names the ".BAK" suffix and warns of overwriting, as
    // secondRunOverwritesBackup shows happening.
    QTest::newRow("replace with backups")
        << "new" << true
        << "The text, \"old\", in all files in the search list will be replaced with \"new\".\r\n\r\nA backup copy, "
           "with the suffix, \".BAK\", will be created for each file, in its current directory. Existing backups will "
           "be overwritten.\r\n\r\nWould you like to continue?";
}

void TestMultiFile::question()
{
    QFETCH(QString, replace);
    QFETCH(bool, backups);
    QFETCH(QString, expected);
    // The question text depends only on the options, so no files are needed.
    QCOMPARE(MultiReplaceQuestion(opts("old", replace, backups)), expected);
}

QTEST_MAIN(TestMultiFile)
#include "tst_multifile.moc"
