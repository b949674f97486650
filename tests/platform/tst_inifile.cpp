/*
 * Checks IniFile's static read and write, and its Batch, against exact file bytes. Each slot
 * writes a starting file into its own QTemporaryDir, calls IniFile, then compares either the value
 * read or the raw bytes left on disk. Rows from the _data slots list the cases: matching,
 * trimming, quotes, duplicates, line ends and text encodings. Each write row is then read back and
 * written again, to show the same write changes nothing. The failure slots check that the old
 * bytes survive and that no extra file is left beside them. The batch slot compares one file built
 * by a Batch with one built by single writes.
 */
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that can't be opened gives a marker text instead of an empty array, so a missing file
// never compares equal to an empty one.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Truncates first and counts a short write as failure, so QVERIFY stops the row before IniFile
// sees a partial file.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// An empty QByteArray is its own row (an empty file), so a separate marker is needed to mean that
// no file should be created at all.
const QByteArray kAbsent = "<absent>"; // marks "no file before the write"

} // namespace

class TstIniFile : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void readMissingFile();
    void write_data();
    void write();
    void writeFailureKeepsFile_data();
    void writeFailureKeepsFile();
    void writeIntoReadOnlyFolder();
    void batchWritesOnceAsSingleWritesWould_data();
    void batchWritesOnceAsSingleWritesWould();
    void batchOfUnreadableFileWritesNothing();
};

// Columns: the file's bytes, the section and key to look up, whether a value is expected, and that
// value.
void TstIniFile::read_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");

    // CRLF lines holding a comment, empty and blank-only values, a key and value padded with
    // blanks and tabs, a value containing '=', a commented key, a line with no '=', and a second
    // section.
    const QByteArray main = "; comment\r\n[Main]\r\nWebRoot=C:\\web\r\nEmpty=\r\nBlank=   \r\n"
                            "  Padded \t=\t two  words \t\r\nEq=a=b==c\r\n;Hidden=1\r\nNoEquals\r\n"
                            "[Other]\r\nOnlyHere=1\r\n";
    QTest::newRow("exact") << main << "Main" << "WebRoot" << true << "C:\\web";
    QTest::newRow("key case") << main << "Main" << "WEBROOT" << true << "C:\\web";
    QTest::newRow("section case") << main << "mAIN" << "webroot" << true << "C:\\web";
    QTest::newRow("present empty") << main << "Main" << "Empty" << true << "";
    QTest::newRow("blanks only") << main << "Main" << "Blank" << true << "";
    // Only the ends are trimmed: "\t two  words \t" keeps its inner double blank.
    QTest::newRow("blanks and tabs trimmed") << main << "Main" << "Padded" << true << "two  words";
    // The line splits at its first '=' only, so the value is "a=b==c".
    QTest::newRow("value holds =") << main << "Main" << "Eq" << true << "a=b==c";
    QTest::newRow("commented key") << main << "Main" << "Hidden" << false << "";
    QTest::newRow("line without =") << main << "Main" << "NoEquals" << false << "";
    QTest::newRow("missing key") << main << "Main" << "Nope" << false << "";
    // The search ends at the next header, so [Other]'s key is not seen from [Main].
    QTest::newRow("key of another section") << main << "Main" << "OnlyHere" << false << "";
    QTest::newRow("missing section") << main << "Absent" << "WebRoot" << false << "";
    // A ';' line is a comment, never a header, so its text can't be matched as a section name.
    QTest::newRow("comment is not a section") << main << "; comment" << "WebRoot" << false << "";

    QTest::newRow("header with blanks") << QByteArray(" \t[ Main ]  \nk=1\n") << "main" << "k" << true << "1";
    // A key above the first header belongs to no section.
    QTest::newRow("key before any section") << QByteArray("k=0\n[Main]\nx=1\n") << "Main" << "k" << false << "";
    QTest::newRow("duplicate key: first wins") << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << "a" << "k" << true << "1";
    QTest::newRow("duplicate section: first wins")
        << QByteArray("[A]\r\nk=1\r\n[B]\r\nk=3\r\n[a]\r\nk=2\r\n") << "A" << "k" << true << "1";
    // Only the first section of a name is searched (writes go there too).
    QTest::newRow("duplicate section: later one unseen")
        << QByteArray("[A]\r\nx=1\r\n[A]\r\nk=2\r\n") << "A" << "k" << false << "";

    // After trimming, one matching outer pair of the same quote kind is removed: `" a b "` becomes
    // ` a b `, keeping the inner blanks.
    QTest::newRow("double quotes dropped") << QByteArray("[A]\nk= \" a b \" \n") << "A" << "k" << true << " a b ";
    QTest::newRow("single quotes dropped") << QByteArray("[A]\nk='x'\n") << "A" << "k" << true << "x";
    QTest::newRow("empty quotes") << QByteArray("[A]\nk=\"\"\n") << "A" << "k" << true << "";
    // Only one pair goes: `""x""` becomes `"x"`.
    QTest::newRow("one pair only") << QByteArray("[A]\nk=\"\"x\"\"\n") << "A" << "k" << true << "\"x\"";
    QTest::newRow("unmatched quotes kept") << QByteArray("[A]\nk=\"x'\n") << "A" << "k" << true << "\"x'";
    QTest::newRow("lone quote kept") << QByteArray("[A]\nk=\"\n") << "A" << "k" << true << "\"";
    QTest::newRow("inner quotes kept") << QByteArray("[A]\nk=a \"b\"\n") << "A" << "k" << true << "a \"b\"";

    QTest::newRow("no final line end") << QByteArray("[A]\r\nk=last") << "A" << "k" << true << "last";
    QTest::newRow("utf-8 section case") << QByteArray("[Grüße]\nName=café 中\n") << "GRÜßE" << "name" << true
                                        << "café 中";
    // The UTF-8 byte order mark is skipped, so "[A]" is still seen as the first header.
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n") << "A" << "k" << true << "1";
    // Bytes that are not valid UTF-8 are read as Windows-1252: 0xE9 is é and 0x80 is €.
    QTest::newRow("windows-1252") << QByteArray("[A]\r\nk=caf\xE9 \x80\r\n") << "A" << "k" << true
                                  << "café €";
    QTest::newRow("600 characters") << ("[A]\r\nk=" + QByteArray(600, 'x') + "\r\n") << "A" << "k" << true
                                    << QString(600, u'x');
}

// The value is compared only when one is expected, since nullopt has nothing to compare.
void TstIniFile::read()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, found);
    QFETCH(QString, value);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"test.ini"_qs);
    QVERIFY(writeBytes(path, file));
    const std::optional<QString> got = IniFile::read(path, section, key);
    QCOMPARE(got.has_value(), found);
    if (found)
        QCOMPARE(*got, value);
}

// A missing file reads as no value, and reading it must not create it.
void TstIniFile::readMissingFile()
{
    QTemporaryDir dir;
    QVERIFY(!IniFile::read(dir.filePath(u"none.ini"_qs), u"A"_qs, u"k"_qs));
    QVERIFY(!QFile::exists(dir.filePath(u"none.ini"_qs)));
}

// Columns: the starting bytes (or kAbsent), the section, key and value to write, and the exact
// bytes expected afterwards.
void TstIniFile::write_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const QByteArray mixed = "; top\r\n[Main]\r\nwebRoot=old\r\n; note\r\nNetwork=True\r\n\r\n"
                             "[Browsers]\r\nBrowser9=stale\r\n";
    QTest::newRow("replace in place")
        << mixed << "MAIN" << "WebRoot" << "new"
        << QByteArray("; top\r\n[Main]\r\nwebRoot=new\r\n; note\r\nNetwork=True\r\n\r\n"
                      "[Browsers]\r\nBrowser9=stale\r\n");
    // A new key goes after the section's last key line, so it lands before the blank line and the
    // next header.
    QTest::newRow("new key ends its section")
        << mixed << "Main" << "SaveOnClose" << "False"
        << QByteArray("; top\r\n[Main]\r\nwebRoot=old\r\n; note\r\nNetwork=True\r\nSaveOnClose=False\r\n\r\n"
                      "[Browsers]\r\nBrowser9=stale\r\n");
    QTest::newRow("new section at end")
        << mixed << "Recent" << "File1" << "Not Used"
        << (mixed + "[Recent]\r\nFile1=Not Used\r\n");
    // A replaced line is rewritten whole as key=value. The file's spelling of the key ("Key") is
    // kept, but the blanks around it are dropped.
    QTest::newRow("replace indented key")
        << QByteArray("[A]\r\n  Key \t= old \r\nz=1\r\n") << "a" << "KEY" << "v"
        << QByteArray("[A]\r\nKey=v\r\nz=1\r\n");
    QTest::newRow("replace with empty")
        << QByteArray("[A]\r\nk=1\r\n") << "A" << "k" << ""
        << QByteArray("[A]\r\nk=\r\n");
    QTest::newRow("duplicate key: first replaced")
        << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << "A" << "k" << "9"
        << QByteArray("[A]\r\nk=9\r\nK=2\r\n");
    QTest::newRow("duplicate section: first gets the key")
        << QByteArray("[A]\r\nx=1\r\n[A]\r\nk=2\r\n") << "a" << "k" << "9"
        << QByteArray("[A]\r\nx=1\r\nk=9\r\n[A]\r\nk=2\r\n");
    QTest::newRow("empty section")
        << QByteArray("[A]\r\n[B]\r\nb=1\r\n") << "A" << "k" << "v"
        << QByteArray("[A]\r\nk=v\r\n[B]\r\nb=1\r\n");
    // A commented key is not a match; the new key follows the header because the section has no
    // real key line.
    QTest::newRow("commented key stays")
        << QByteArray("[A]\r\n;k=1\r\n") << "A" << "k" << "2"
        << QByteArray("[A]\r\nk=2\r\n;k=1\r\n");
    // A line end is added before the new key, but none after it; a new section, as the next row
    // shows, does end with one.
    QTest::newRow("new key, no final line end")
        << QByteArray("[A]\r\na=1") << "A" << "k" << "v"
        << QByteArray("[A]\r\na=1\r\nk=v");
    QTest::newRow("new section, no final line end")
        << QByteArray("[A]\r\na=1") << "B" << "k" << "v"
        << QByteArray("[A]\r\na=1\r\n[B]\r\nk=v\r\n");
    // Added lines use the file's own line end, here LF.
    QTest::newRow("LF file: new key and section keep LF")
        << QByteArray("[A]\na=1\n") << "B" << "k" << "v"
        << QByteArray("[A]\na=1\n[B]\nk=v\n");
    QTest::newRow("LF file: new key before blank line")
        << QByteArray("[A]\na=1\n\n[B]\n") << "A" << "b" << "2"
        << QByteArray("[A]\na=1\nb=2\n\n[B]\n");
    // A replaced line keeps its own line end, even in a file that mixes them.
    QTest::newRow("mixed line ends kept per line")
        << QByteArray("[A]\na=1\r\nb=2\n") << "A" << "a" << "3"
        << QByteArray("[A]\na=3\r\nb=2\n");
    // An empty file and a missing one both get the new section with CRLF lines.
    QTest::newRow("empty file") << QByteArray() << "Main" << "k" << "v" << QByteArray("[Main]\r\nk=v\r\n");
    QTest::newRow("new file") << kAbsent << "Main" << "k" << "v" << QByteArray("[Main]\r\nk=v\r\n");
    // The byte order mark stays, and the value is written as UTF-8: 中 is E4 B8 AD.
    QTest::newRow("utf-8 bom kept")
        << QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n") << "A" << "k" << "中"
        << QByteArray("\xEF\xBB\xBF[A]\r\nk=\xE4\xB8\xAD\r\n");
    // Windows-1252 is kept when the value fits it: € is written as 0x80 and é as 0xE9.
    QTest::newRow("windows-1252 kept")
        << QByteArray("[A]\r\nname=caf\xE9\r\n") << "A" << "x" << "€é"
        << QByteArray("[A]\r\nname=caf\xE9\r\nx=\x80\xE9\r\n");
    // 中 has no Windows-1252 byte, so the whole file is rewritten as UTF-8 and the old é (0xE9)
    // becomes C3 A9.
    QTest::newRow("windows-1252 becomes utf-8 for CJK")
        << QByteArray("[A]\r\nname=caf\xE9\r\n") << "A" << "x" << "中"
        << QByteArray("[A]\r\nname=caf\xC3\xA9\r\nx=\xE4\xB8\xAD\r\n");
    // Written as Windows-1252 this would be valid UTF-8 and read back differently.
    QTest::newRow("windows-1252 that would look like utf-8")
        << QByteArray("[A]\r\nk=\xE9\r\n") << "A" << "k" << "Ã©"
        << QByteArray("[A]\r\nk=\xC3\x83\xC2\xA9\r\n");
    // Read back trimmed, so written untrimmed they would add a section at every write.
    QTest::newRow("section with blanks at its ends")
        << QByteArray("[Recent]\r\nFile1=a\r\n") << " Recent \t" << "File1" << "b"
        << QByteArray("[Recent]\r\nFile1=b\r\n");
    // The section name is trimmed before a new header is written.
    QTest::newRow("new section with blanks at its ends")
        << QByteArray("[A]\r\n") << "  Recent " << "File1" << "b"
        << QByteArray("[A]\r\n[Recent]\r\nFile1=b\r\n");
    // The key is trimmed before matching, so " k  " replaces k.
    QTest::newRow("key with blanks at its ends")
        << QByteArray("[A]\r\nk=1\r\n") << "A" << " k  " << "2"
        << QByteArray("[A]\r\nk=2\r\n");
    QTest::newRow("600 characters")
        << QByteArray("[A]\r\n") << "A" << "k" << QString(600, u'y')
        << ("[A]\r\nk=" + QByteArray(600, 'y') + "\r\n");
}

// Each row is written once, checked byte for byte and read back, then written again to show a
// repeat changes nothing.
void TstIniFile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"test.ini"_qs);
    // kAbsent rows leave no file, so write must create it.
    if (before != kAbsent)
        QVERIFY(writeBytes(path, before));
    QVERIFY(IniFile::write(path, section, key, value));
    QCOMPARE(readBytes(path), after);
    QCOMPARE(IniFile::read(path, section, key), std::optional<QString>(value));
    // Writing the same again changes nothing.
    QVERIFY(IniFile::write(path, section, key, value));
    QCOMPARE(readBytes(path), after);
}

// Each row names a value to write and whether the file is made read-only first.
void TstIniFile::writeFailureKeepsFile_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("read-only file") << "new" << true;
    // A line break would smuggle extra lines (keys, sections) into the file.
    QTest::newRow("LF in value") << "a\n[Other]" << false;
    // A lone CR is refused just as LF is.
    QTest::newRow("CR in value") << "a\rb" << false;
}

void TstIniFile::writeFailureKeepsFile()
{
    QFETCH(QString, value);
    QFETCH(bool, readOnly);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"test.ini"_qs);
    const QByteArray old = "[A]\r\nk=old\r\n";
    QVERIFY(writeBytes(path, old));
    // Mode 0444 gives no write permission to anyone, so the write must fail.
    if (readOnly)
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    QVERIFY(!IniFile::write(path, u"A"_qs, u"k"_qs, value));
    QCOMPARE(readBytes(path), old);
    // Listing hidden files as well shows that the failed write left no temporary or backup file
    // beside test.ini.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"test.ini"_qs});

    // A folder that doesn't exist, or a file where the folder should be.
    QVERIFY(!IniFile::write(dir.filePath(u"missing/test.ini"_qs), u"A"_qs, u"k"_qs, u"v"_qs));
    // test.ini is a file, so a path under it has no folder to open and the write must fail.
    QVERIFY(!IniFile::write(path + u"/test.ini"_qs, u"A"_qs, u"k"_qs, u"v"_qs));
}

void TstIniFile::writeIntoReadOnlyFolder()
{
    // Folder permissions don't stop the superuser, so the read-only folder would prove nothing.
    if (::geteuid() == 0)
        QSKIP("the superuser can write into any folder");
    QTemporaryDir dir;
    const QString sub = dir.filePath(u"ro"_qs);
    QVERIFY(QDir().mkdir(sub));
    const QString path = sub + u"/test.ini"_qs;
    const QByteArray old = "[A]\r\nk=old\r\n";
    QVERIFY(writeBytes(path, old));
    // Mode 0555 stops new entries in the folder, but the file keeps its own write permission.
    QCOMPARE(::chmod(QFile::encodeName(sub).constData(), 0555), 0);
    const bool written = IniFile::write(path, u"A"_qs, u"k"_qs, u"new"_qs);
    ::chmod(QFile::encodeName(sub).constData(), 0755);
    // No temp file can be made there: the writable file is written in place.
    QVERIFY(written);
    QCOMPARE(readBytes(path), QByteArray("[A]\r\nk=new\r\n"));
    // Nothing else may be left in the folder after the write in place.
    QCOMPARE(QDir(sub).entryList(QDir::Files | QDir::Hidden), QStringList{u"test.ini"_qs});
}

void TstIniFile::batchWritesOnceAsSingleWritesWould_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("no file") << kAbsent;
    QTest::newRow("CR LF file") << QByteArray("; kept\r\n[Display]\r\nToolTips=True\r\n[Other]\r\nx=1\r\n");
    // LF lines, a lowercase section, an uppercase key with blanks around '=', and no final line
    // end.
    QTest::newRow("LF file, no last end") << QByteArray("[display]\nTOOLTIPS = 0\n[Other]\nx=1");
    QTest::newRow("Windows-1252 file") << QByteArray("[Directories]\r\nSaveDirectory=/home/caf\xe9\r\n");
}

// The same five writes go to one file one at a time and to another through a Batch; the committed
// bytes must match.
void TstIniFile::batchWritesOnceAsSingleWritesWould()
{
    QFETCH(QByteArray, before);
    QTemporaryDir dir;
    const QString single = dir.filePath("single.ini"), batched = dir.filePath("batched.ini");
    if (before != kAbsent) {
        QVERIFY(writeBytes(single, before));
        QVERIFY(writeBytes(batched, before));
    }
    // Each entry is section, key and value. The last entry writes the first key again in another
    // case, so it must replace it, not add a line.
    const QList<QStringList> writes = {
        {"Display", "ToolTips", "False"},
        {"Directories", "SaveDirectory", "/srv/na\u00efve"},
        {"Display", "WindowTop", "1440"},
        {"New Section", "Key", "value"},
        {"display", "tooltips", "True"}, // the same key again, other case
    };
    for (const QStringList &w : writes)
        QVERIFY(IniFile::write(single, w[0], w[1], w[2]));

    IniFile::Batch batch(batched);
    for (const QStringList &w : writes)
        QVERIFY(batch.write(w[0], w[1], w[2]));
    // Nothing reaches the disk before the commit; reads see the pending text.
    QCOMPARE(readBytes(batched), before == kAbsent ? QByteArray("<unreadable>") : before);
    // Batch reads match the section's case loosely, as the file reads do.
    QCOMPARE(batch.read("DISPLAY", "WindowTop"), std::optional<QString>("1440"));
    QCOMPARE(batch.read("New Section", "Missing"), std::nullopt);
    // One commit must leave the same bytes that the five single writes left.
    QVERIFY(batch.commit());
    QCOMPARE(readBytes(batched), readBytes(single));
    // A line break in a value is refused and leaves the batch as it was.
    QVERIFY(!batch.write("Display", "ToolTips", "a\nb"));
    // After the refused write the pending text is unchanged, so a second commit gives the same
    // bytes.
    QVERIFY(batch.commit());
    QCOMPARE(readBytes(batched), readBytes(single));
}

void TstIniFile::batchOfUnreadableFileWritesNothing()
{
    // A folder where the file should be: it can't be read, so it is never replaced.
    QTemporaryDir dir;
    // The path is made a folder, so the Batch has no file it can read.
    const QString path = dir.filePath("Quire97.ini");
    QVERIFY(QDir().mkdir(path));
    IniFile::Batch batch(path);
    QVERIFY(!batch.write("Display", "ToolTips", "False"));
    // Commit fails too, and the folder is still there.
    QVERIFY(!batch.commit());
    QVERIFY(QFileInfo(path).isDir());
}

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_inifile.moc"
