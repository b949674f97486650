// Searching files on disk: name patterns, the walk over a real folder tree,
// and finding a text in a file read in blocks.

#include "ScriptedPrompter.h" // brings the test base
#include "FileIO.h"
#include "modDiskSearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the parent folders, then writes the given bytes (one "x" by default). If the open fails,
// QVERIFY returns from this helper and marks the test failed.
void put(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file or folder whose name is the given bytes, UTF-8 or not.
void putRaw(const QString &folder, const QByteArray &name, bool isFolder = false)
{
    // The raw name goes through pathFromNative so it can be joined to the folder as a QString,
    // then back to native bytes for the system calls.
    const QByteArray path = FileIO::nativePath(folder + u'/' + FileIO::pathFromNative(name));
    if (isFolder) {
        QCOMPARE(::mkdir(path.constData(), 0700), 0);
    } else {
        // O_EXCL makes the call fail if the entry already exists, so each name is created fresh;
        // every such file holds "needle".
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "needle", 6), 6);
        ::close(fd);
    }
}

// Making paths relative to root keeps the expected lists independent of where the temporary folder
// lives.
QStringList relative(const QString &root, const QStringList &paths)
{
    QStringList out;
    for (const QString &p : paths)
        out << QDir(root).relativeFilePath(p);
    return out;
}

} // namespace

// Tests for name patterns, the folder walk and ContentMatcher. Each test makes its own
// QTemporaryDir, which is removed when it goes out of scope.
class TestDiskSearch : public QObject {
    Q_OBJECT
private slots:
    void namePattern_data();
    void namePattern();
    void walkIsDepthFirstFilesFirst();
    void walkKeepsCaseOnlyNames();
    void walkSkipsLinkedFoldersAndLoops();
    void walkStops();
    void namesNotUtf8AreNamed();
    void unreadableEntriesAreCounted();
    void matcherBlocks_data();
    void matcherBlocks();
    void matcherReadsOnlyRegularFiles();
    void matcherStopsWithinAFile_data();
    void matcherStopsWithinAFile();
};

void TestDiskSearch::namePattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    // The rows show these rules: letter case is ignored, and an extension of n characters also
    // takes n+1 when the extra character is a letter (htm→html, tif→tiff). A digit, tilde,
    // underscore or two extra characters are refused, and only the last extension counts.
    QTest::newRow("htm") << "*.htm" << "page.htm" << true;
    QTest::newRow("htm ignores case") << "*.htm" << "PAGE.HTM" << true;
    QTest::newRow("htm finds html") << "*.htm" << "page.html" << true;
    QTest::newRow("htm finds HTML") << "*.htm" << "PAGE.HTML" << true;
    QTest::newRow("htm finds one more letter") << "*.htm" << "page.htmx" << true;
    QTest::newRow("tif finds tiff") << "*.tif" << "scan.TIFF" << true;
    QTest::newRow("htm skips a tilde backup") << "*.htm" << "g.htm~" << false;
    QTest::newRow("htm skips an old copy") << "*.htm" << "k.htm-old" << false;
    QTest::newRow("htm skips a numbered copy") << "*.htm" << "index.htm_1" << false;
    QTest::newRow("htm skips a digit") << "*.htm" << "page.htm2" << false;
    QTest::newRow("htm skips two more letters") << "*.htm" << "page.htmlx" << false;
    QTest::newRow("htm skips html with a tilde") << "*.htm" << "page.html~" << false;
    QTest::newRow("list skips the backup") << "*.htm;*.html" << "page.html~" << false;
    QTest::newRow("name skips its backup") << "index.htm" << "index.htm_1" << false;
    QTest::newRow("htm is no inner extension") << "*.htm" << "page.htm.bak" << false;
    QTest::newRow("htm is not htm in the stem") << "*.htm" << "page.htmlx.txt" << false;
    QTest::newRow("htm is not ht") << "*.htm" << "page.ht" << false;
    QTest::newRow("html is not htm") << "*.html" << "page.htm" << false;
    QTest::newRow("html is not htmlx") << "*.html" << "page.htmlx" << false;
    // "t?x" takes "tex", and the final "t" is the one extra letter allowed, so "*.t?x" matches
    // "notes.text".
    QTest::newRow("question marks count as characters") << "*.t?x" << "notes.text" << true;
    QTest::newRow("name without star") << "index.htm" << "index.html" << true;
    QTest::newRow("two letters take no longer one") << "*.js" << "app.json" << false;
    // Characters are counted as code points, so the emoji's surrogate pair is one character and
    // "c" is the single extra letter.
    QTest::newRow("emoji counts as one character") << u"*.a\U0001F600b"_qs << u"x.a\U0001F600bc"_qs << true;
    QTest::newRow("cut never parts a pair") << u"*.ab\U0001F600"_qs << u"x.ab\U0001F600c"_qs << true;
    // U+1D400 is a letter outside the first plane, so it counts as the extra letter; the emoji in
    // the next row is not a letter.
    QTest::newRow("a letter beyond the first plane") << "*.abc" << u"x.abc\U0001D400"_qs << true;
    QTest::newRow("an emoji is no letter") << "*.abc" << u"x.abc\U0001F600"_qs << false;
    // "*.*" takes names with no dot as well.
    QTest::newRow("all with dot") << "*.*" << "a.txt" << true;
    QTest::newRow("all without dot") << "*.*" << "README" << true;
    QTest::newRow("question mark") << "p?ge.htm" << "page.htm" << true;
    QTest::newRow("question mark needs one") << "p?ge.htm" << "pge.htm" << false;
    QTest::newRow("list") << "*.htm;*.html" << "a.html" << true;
    QTest::newRow("list with blanks") << " *.txt ; *.url " << "a.url" << true;
    // A pattern containing a slash matches nothing. Braces and tildes are plain characters, and an
    // empty pattern matches nothing.
    QTest::newRow("path is no pattern") << "../*.htm" << "a.htm" << false;
    QTest::newRow("absolute path is no pattern") << "/etc/*" << "passwd" << false;
    QTest::newRow("brace is literal") << "{a,b}.htm" << "a.htm" << false;
    QTest::newRow("brace literal matches itself") << "{a,b}.htm" << "{a,b}.htm" << true;
    QTest::newRow("tilde is literal") << "~*" << "x" << false;
    QTest::newRow("empty") << "" << "a.htm" << false;
    // Two stars: one way through is for the first star to take "x", then "a", and the second star
    // to take "xxa" before "b.txt".
    QTest::newRow("star backtracks") << "*a*b.txt" << "xaxxab.txt" << true;
}

void TestDiskSearch::namePattern()
{
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(NamePattern(pattern).matches(name), matches);
}

void TestDiskSearch::walkIsDepthFirstFilesFirst()
{
    QTemporaryDir dir;
    const QString r = dir.path();
    put(r + "/b.htm");
    put(r + "/A.htm");
    put(r + "/skip.txt");
    put(r + "/one/x.htm");
    put(r + "/one/deep/y.htm");
    put(r + "/one/z.htm");
    put(r + "/Two/w.htm");
    QStringList found;
    const auto collect = [&](const QString &p) { found << p; };
    // collect receives full paths; relative() trims them for comparison.
    const WalkReport report = WalkFiles(r, NamePattern("*.htm"), collect);
    // A folder's files come before its subfolders, and both are sorted ignoring case. "one"
    // precedes "Two" although 'T' sorts before 'o' by byte, and one/deep/y.htm comes after
    // one/z.htm. skip.txt fails the pattern.
    const QStringList expected{"A.htm", "b.htm", "one/x.htm", "one/z.htm", "one/deep/y.htm", "Two/w.htm"};
    QCOMPARE(relative(r, found), expected);
    QCOMPARE(report.unreadable, 0);
    // Not stopped, because no stop function was passed.
    QVERIFY(!report.stopped);
    // A second walk from the same folder lists the same files again.
    found.clear();
    WalkFiles(r, NamePattern("*.htm"), collect);
    QCOMPARE(relative(r, found), expected);
    // One folder alone.
    QCOMPARE(relative(r, MatchingFiles(r, NamePattern("*.htm"))), (QStringList{"A.htm", "b.htm"}));
}

void TestDiskSearch::walkKeepsCaseOnlyNames()
{
    QTemporaryDir dir;
    put(dir.path() + "/Page.htm");
    put(dir.path() + "/page.htm");
    // The capital pattern finds both names, which differ only in case, and each returned path must
    // exist, so names come back as they are on disk.
    const QStringList found = MatchingFiles(dir.path(), NamePattern("*.HTM"));
    QCOMPARE(relative(dir.path(), found), (QStringList{"Page.htm", "page.htm"}));
    for (const QString &p : found)
        QVERIFY2(QFileInfo::exists(p), qPrintable(p));
}

void TestDiskSearch::walkSkipsLinkedFoldersAndLoops()
{
    QTemporaryDir dir, outside;
    const QString r = dir.path();
    put(r + "/sub/a.htm");
    put(outside.path() + "/secret.htm");
    // Three links: a loop back to the root, a folder outside it, and a file outside it. The walk
    // enters or lists none of them, so even "*.*" finds only sub/a.htm.
    QVERIFY(QFile::link(r, r + "/sub/loop"));
    QVERIFY(QFile::link(outside.path(), r + "/out"));
    QVERIFY(QFile::link(outside.path() + "/secret.htm", r + "/linked.htm"));
    QStringList found;
    WalkFiles(r, NamePattern("*.*"), [&](const QString &p) { found << p; });
    QCOMPARE(relative(r, found), QStringList{"sub/a.htm"});
}

void TestDiskSearch::walkStops()
{
    QTemporaryDir dir;
    for (const char *sub : {"a", "b", "c"})
        put(dir.path() + "/" + sub + "/f.htm");
    QStringList found;
    const WalkReport report = WalkFiles(
        dir.path(), NamePattern("*.htm"), [&](const QString &p) { found << p; }, [&] { return !found.isEmpty(); });
    QVERIFY(report.stopped);
    QCOMPARE(relative(dir.path(), found), QStringList{"a/f.htm"});
}

// Names that are not UTF-8 are passed over, and named with those bytes as Latin-1.
void TestDiskSearch::namesNotUtf8AreNamed()
{
    QTemporaryDir dir;
    const QString r = dir.path();
    put(r + "/good.htm");
    // A name starting with a dot is neither listed nor reported as left out.
    put(r + "/.hidden.htm");
    putRaw(r, "bad\xFF.htm");
    putRaw(r, "caf\xC3\xA9.htm");       // UTF-8: found
    putRaw(r, "other\xFF.txt");          // no match: not named
    // A folder with such a name is not entered. It is reported with a trailing slash, so the x.htm
    // inside it is never seen.
    putRaw(r, "sub\xFE", true);
    putRaw(r + u'/' + FileIO::pathFromNative("sub\xFE"), "x.htm"); // not reached
    put(r + "/z/deep.htm");
    // Left out even though "*.html" fits "*.htm"; the other\xFF.txt file above fails the pattern,
    // so it is not named at all.
    putRaw(r + "/z", "\xE9t\xE9.html");
    QStringList found;
    const WalkReport report = WalkFiles(r, NamePattern("*.htm"), [&](const QString &p) { found << p; });
    QCOMPARE(relative(r, found), (QStringList{u"caf\u00E9.htm"_qs, "good.htm", "z/deep.htm"}));
    // leftOut holds full paths, in walk order.
    QCOMPARE(report.leftOut, (QStringList{r + u"/bad\u00FF.htm"_qs, r + u"/sub\u00FE/"_qs,
                                          r + u"/z/\u00E9t\u00E9.html"_qs}));
    QCOMPARE(report.unreadable, 0);
    WalkReport one;
    // MatchingFiles reads the top folder only, so its report names only the top-level entry.
    QCOMPARE(relative(r, MatchingFiles(r, NamePattern("*.htm"), &one)), (QStringList{u"caf\u00E9.htm"_qs, "good.htm"}));
    QCOMPARE(one.leftOut, QStringList{r + u"/bad\u00FF.htm"_qs});
    // LeftOutNotes puts one heading line before the paths and returns nothing for an empty list.
    QCOMPARE(LeftOutNotes(one.leftOut), (QStringList{"Left out (names not UTF-8):", r + u"/bad\u00FF.htm"_qs}));
    QCOMPARE(LeftOutNotes({}), QStringList());
}

void TestDiskSearch::unreadableEntriesAreCounted()
{
    // The super-user ignores permission bits, so the locked entries would not block it.
    if (::geteuid() == 0)
        QSKIP("permissions do not bind the super-user");
    QTemporaryDir dir;
    const QString r = dir.path();
    put(r + "/locked/a.htm");
    put(r + "/open/b.htm", "needle");
    put(r + "/open/c.htm", "needle");
    // Clears every permission bit on a folder and on a file.
    QFile::setPermissions(r + "/locked", QFile::Permissions());
    QFile::setPermissions(r + "/open/c.htm", QFile::Permissions());
    QStringList found;
    const WalkReport report = WalkFiles(r, NamePattern("*.htm"), [&](const QString &p) { found << p; });
    // Rights are restored right after the walk, before any check can end the test, so
    // QTemporaryDir can still delete the folder.
    QFile::setPermissions(r + "/locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The locked folder counts as one unreadable entry, and its a.htm is not found. The locked
    // file c.htm is still listed, because listing reads only its folder; reading its contents is
    // what fails.
    QCOMPARE(report.unreadable, 1);
    QCOMPARE(relative(r, found), (QStringList{"open/b.htm", "open/c.htm"}));
    const ContentMatcher m("needle", true);
    QCOMPARE(m.fileContains(r + "/open/b.htm"), ContentMatcher::Match);
    QCOMPARE(m.fileContains(r + "/open/c.htm"), ContentMatcher::Unreadable);
}

void TestDiskSearch::matcherBlocks_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("found");
    // "small" reads 4096-byte blocks, and "needle" at bytes 4094–4099 straddles the first seam at
    // 4096.
    QByteArray seam(10000, '.');
    seam.replace(4094, 6, "needle");
    QTest::newRow("across the seam") << seam << "needle" << true << true;
    // Ends exactly at the end of the second 4096-byte block.
    QByteArray end(8192, '.');
    end.replace(8186, 6, "needle");
    QTest::newRow("at the very end") << end << "needle" << true << true;
    // A 12293-byte file with "NEED" at bytes 12286–12289, across the third seam at 12288.
    QByteArray late(4096 * 3 + 5, '.');
    late.replace(4096 * 3 - 2, 4, "NEED");
    QTest::newRow("caps across the third seam, case ignored") << late << "need" << false << true;
    QTest::newRow("caps, case kept") << late << "need" << true << false;
    QTest::newRow("lower finds capitals") << QByteArray("xx ABC yy") << "abc" << false << true;
    QTest::newRow("case option refuses capitals") << QByteArray("xx ABC yy") << "abc" << true << false;
    QTest::newRow("longer than file") << QByteArray("abc") << "abcd" << false << false;
    QTest::newRow("empty file") << QByteArray() << "a" << false << false;
    // Not valid UTF-8, so the file is read as Windows-1252 and matched against "CAFÉ" with case
    // ignored.
    QTest::newRow("latin-1 text") << QByteArray("caf\xE9 au lait") << QString::fromUtf8("CAFÉ") << false << true;
    QTest::newRow("utf-8 text") << QByteArray("caf\xC3\xA9") << QString::fromUtf8("café") << true << true;
    QTest::newRow("crlf target") << QByteArray("a\r\nb") << "a\r\nb" << true << true;
    QTest::newRow("crlf target, lf file") << QByteArray("a\nb") << "a\r\nb" << true << false;
    // Texts beyond ASCII are decoded block by block.
    const QByteArray split = QByteArray(4095, '.') + "\xC3\xA9tude" + QByteArray(5000, '.');
    // The letter's two bytes sit at 4095 and 4096, one on each side of the seam.
    QTest::newRow("utf-8 letter cut by the seam") << split << QString::fromUtf8("ÉTUDE") << false << true;
    // "déjà" starts at byte 4093 and runs across 4096.
    const QByteArray across = QByteArray(4093, '.') + "d\xC3\xA9j\xC3\xA0" + QByteArray(5000, '.');
    QTest::newRow("utf-8 text across the seam") << across << QString::fromUtf8("déjà") << true << true;
    QByteArray third(4096 * 3, '.');
    // The four bytes at 8190–8193 cross the seam at 8192.
    third.replace(4096 * 2 - 2, 4, "\xC9t\xC9s");
    QTest::newRow("windows-1252 across the second seam") << third << QString::fromUtf8("étés") << false << true;
    // The file begins as valid UTF-8, but a lone byte after 9005 bytes, past the first blocks,
    // makes the whole file read as Windows-1252. So "café" is not found, while its Windows-1252
    // reading in the next row is.
    const QByteArray lateBad = "caf\xC3\xA9" + QByteArray(9000, '.') + "\xE9";
    QTest::newRow("utf-8 look, invalid later: windows-1252")
        << lateBad << QString::fromUtf8("café") << true << false;
    QTest::newRow("utf-8 look, invalid later: its windows-1252 letters")
        << lateBad << QString::fromUtf8("cafÃ©") << true << true;
    // A file that ends partway through a multi-byte letter is also read as Windows-1252.
    const QByteArray cutAtEnd = QByteArray(5000, '.') + "\xC3\xA9" + "\xC3";
    QTest::newRow("ends inside a utf-8 letter: windows-1252") << cutAtEnd << QString::fromUtf8("Ã©") << true << true;
    // A leading byte order mark is skipped, so the text after it is found, while a search starting
    // with U+FEFF is not.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9") << QString::fromUtf8("été")
                                     << true << true;
    QTest::newRow("byte order mark is not text") << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9")
                                                 << QChar(0xFEFF) + QString::fromUtf8("été") << true << false;
}

void TestDiskSearch::matcherBlocks()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, found);
    QTemporaryDir dir;
    put(dir.path() + "/f.htm", content);
    // The same content is checked three ways: the file with 4096-byte blocks, the bytes in memory
    // through bytesContain, and the file with the default block size. All three must agree.
    const ContentMatcher small(text, caseSensitive, 4096);
    QCOMPARE(small.fileContains(dir.path() + "/f.htm") == ContentMatcher::Match, found);
    QCOMPARE(small.bytesContain(content), found);
    const ContentMatcher big(text, caseSensitive);
    QCOMPARE(big.fileContains(dir.path() + "/f.htm") == ContentMatcher::Match, found);
}

void TestDiskSearch::matcherStopsWithinAFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << "absent";
    QTest::newRow("beyond ascii") << QString::fromUtf8("absént");
}

void TestDiskSearch::matcherStopsWithinAFile()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    // 16384 bytes in 4096-byte blocks; the callback is asked once per block, so four times when it
    // never asks to stop.
    put(dir.path() + "/f.htm", QByteArray(4096 * 4, 'x'));
    const ContentMatcher m(text, false, 4096);
    int blocks = 0;
    QCOMPARE(m.fileContains(dir.path() + "/f.htm",
                            [&blocks] {
                                ++blocks;
                                return false;
                            }),
             ContentMatcher::NoMatch);
    QCOMPARE(blocks, 4);
    blocks = 0;
    // Returning true on the second call ends the read with Stopped after two blocks, for ASCII and
    // non-ASCII text alike.
    QCOMPARE(m.fileContains(dir.path() + "/f.htm",
                            [&blocks] {
                                ++blocks;
                                return blocks == 2;
                            }),
             ContentMatcher::Stopped);
    QCOMPARE(blocks, 2);
}

void TestDiskSearch::matcherReadsOnlyRegularFiles()
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.path() + "/pipe.htm");
    // A FIFO and a folder both give Unreadable, and the walk below lists neither, although
    // pipe.htm fits "*.*".
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    const ContentMatcher m("x", false);
    QCOMPARE(m.fileContains(dir.path() + "/pipe.htm"), ContentMatcher::Unreadable);
    QCOMPARE(m.fileContains(dir.path()), ContentMatcher::Unreadable);
    // Nor does a walk list them.
    QVERIFY(MatchingFiles(dir.path(), NamePattern("*.*")).isEmpty());
}

// A main with no GUI application, since these tests open no windows.
QTEST_GUILESS_MAIN(TestDiskSearch)
#include "tst_disksearch.moc"
