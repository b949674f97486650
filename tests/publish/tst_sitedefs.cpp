// The site list file, the site window, the address test and the web root's first use.
#include "AppFixture.h"
#include "FileSizeLimit.h"
#include "frmSelectWebRoot.h"
#include "frmSiteDef.h"
#include "modFtpAddress.h"
#include "modSiteDefs.h"
#include "modWebRoot.h"

#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Qt Test runs each private slot as one test; each `_data` slot fills rows that the slot of the
// same name reads with QFETCH, and init and cleanup wrap every test and every row.
class TestSiteDefs : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Every test and every data row gets a new AppFixture, and cleanup destroys it, so what
        // the fixture holds does not carry from one test to the next.
        f = std::make_unique<AppFixture>();
        f->usePlainFolders();
    }
    void cleanup() { f.reset(); }

    void missingFileIsCreatedWithOneUnnamedSite();
    void recordBytesAreExact();
    void passwordIsKeptOnlyWhenAskedTo();
    void scrambleNeverWritesABlankAndRoundTrips_data();
    void scrambleNeverWritesABlankAndRoundTrips();
    void wholeRecordsOnly_data();
    void wholeRecordsOnly();
    void failedWriteKeepsTheOldFile();
    void onlyARegularFileIsReadOrReplaced_data();
    void onlyARegularFileIsReadOrReplaced();
    void dottedAddresses_data();
    void dottedAddresses();
    void siteWindowEditsAndSaves();
    void deletingTheOnlySiteLeavesOneUnnamed();
    void arrowKeysDoNotChangeTheEditedSite();
    void firstUseAsksForTheWebRootOnlyWhileDefault_data();
    void firstUseAsksForTheWebRootOnlyWhileDefault();
    void newDirectoryIsMadeInsideTheShownFolder();

private:
    std::unique_ptr<AppFixture> f;
    // Builds a record with a fixed address, user and web root, so tests vary only the name, the
    // password and SavePassword; the tests use -1 to keep the password in the file and 0 to drop
    // it.
    static SiteRecord site(const QString &name, const QString &password, qint16 save)
    {
        SiteRecord s;
        s.SiteName = name;
        s.Address = QStringLiteral("ftp.example.org");
        s.UserName = QStringLiteral("ann");
        s.Password = password;
        s.SavePassword = save;
        s.WebRoot = QStringLiteral("www");
        return s;
    }
};

void TestSiteDefs::missingFileIsCreatedWithOneUnnamedSite()
{
    // The test expects this load to write the file and report one site.
    LoadSiteDefs();
    const QByteArray bytes = readBytes(SiteDefs::filePath());
    // Record layout as these tests read it: name 0–29, address 30–69, user 70–89, scrambled
    // password 90–109, a two-byte save flag at 110, web root 112–151. That gives 30+40+20+20+2+40
    // = 152, and text fields are padded with blanks.
    QCOMPARE(bytes.size(), 152);
    QCOMPARE(bytes.left(30), QByteArray("<Unnamed>").leftJustified(30, ' '));
    // The new site's save flag is -1, stored as two 0xFF bytes; a flag of 0 is stored as two zero
    // bytes, as the password test checks.
    QCOMPARE(bytes.mid(110, 2), QByteArray("\xFF\xFF"));
    QCOMPARE(siteDefs().SiteCount, 1);
    // None of the group or other read and write bits may be set on the created file, so only the
    // owner can read or write it.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    QVERIFY(!(QFile::permissions(SiteDefs::filePath()) & others));
}

void TestSiteDefs::recordBytesAreExact()
{
    // The name has 39 characters, so it checks that long text is cut to its field and does not
    // spill into the address.
    SiteRecord s = site(QStringLiteral("A name that is longer than thirty chars"), QStringLiteral("pw"), -1);
    const QByteArray r = SiteDefs::encode(s);
    QCOMPARE(r.size(), 152);
    // Cut to exactly 30 characters, with no padding left over.
    QCOMPARE(r.left(30), QByteArray("A name that is longer than thi"));
    QCOMPARE(r.mid(30, 40), QByteArray("ftp.example.org").leftJustified(40, ' '));
    QCOMPARE(r.mid(70, 20), QByteArray("ann").leftJustified(20, ' '));
    // This checks only that the plain "pw" is absent; the round-trip test checks that decode
    // restores it.
    QVERIFY(!r.mid(90, 20).contains("pw"));
    QCOMPARE(r.mid(112, 40), QByteArray("www").leftJustified(40, ' '));
    // Windows-1252 in the file, one byte per character.
    s.SiteName = QStringLiteral("Café €");
    // é and € take one byte each, so every field keeps a fixed byte width whatever the characters.
    QCOMPARE(SiteDefs::encode(s).left(6), QByteArray("Caf\xE9 \x80"));
    QCOMPARE(SiteDefs::decode(SiteDefs::encode(s)).SiteName, s.SiteName);
}

void TestSiteDefs::passwordIsKeptOnlyWhenAskedTo()
{
    SiteDefsState &st = siteDefs();
    // Two sites that differ only in whether their password is kept.
    st.Sites = {site(QStringLiteral("kept"), QStringLiteral("s3cret"), -1), site(QStringLiteral("asked"), QStringLiteral("other"), 0)};
    st.SiteCount = 2;
    QVERIFY(SaveSiteDefs());
    // The list in memory keeps the plain passwords for an open tool.
    QCOMPARE(st.Sites[1].Password, QStringLiteral("other"));
    const QByteArray bytes = readBytes(SiteDefs::filePath());
    // Two records, 2 × 152 bytes, with nothing before or between them.
    QCOMPARE(bytes.size(), 304);
    QVERIFY(!bytes.contains("s3cret"));
    // The second record's flag of 0 sits at offset 152 + 110 as two zero bytes.
    QCOMPARE(bytes.mid(152 + 110, 2), QByteArray("\0\0", 2));
    // Reloading replaces the list in memory: the kept password comes back unscrambled, and the
    // dropped one comes back empty.
    LoadSiteDefs();
    QCOMPARE(st.SiteCount, 2);
    QCOMPARE(st.Sites[0].Password, QStringLiteral("s3cret"));
    QCOMPARE(st.Sites[0].SavePassword, qint16(-1));
    QCOMPARE(st.Sites[1].Password, QString());
    QCOMPARE(st.Sites[1].SavePassword, qint16(0));
}

void TestSiteDefs::scrambleNeverWritesABlankAndRoundTrips_data()
{
    QTest::addColumn<QString>("password");
    // An empty password, inner blanks, a full 20-character field and characters beyond ASCII must
    // each survive encode and decode unchanged.
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks inside") << QStringLiteral("a b  c");
    QTest::newRow("twenty") << QStringLiteral("12345678901234567890");
    QTest::newRow("high bytes") << QStringLiteral("ÿþ€\u0081~!");
}

void TestSiteDefs::scrambleNeverWritesABlankAndRoundTrips()
{
    QFETCH(QString, password);
    const QByteArray r = SiteDefs::encode(site(QStringLiteral("s"), password, -1));
    // Even in the empty row none of the 20 password bytes is a blank, so the padding after a short
    // password is scrambled too.
    QVERIFY(!r.mid(90, 20).contains(' '));
    QCOMPARE(SiteDefs::decode(r).Password, password);
}

void TestSiteDefs::wholeRecordsOnly_data()
{
    QTest::addColumn<int>("extra");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("count");
    // Columns: bytes of junk after the whole records, the number of records written, and the count
    // Load must report. Only whole 152-byte records count, so 2 × 152 + 100 = 404 bytes gives 2,
    // and 151 bytes gives 0.
    QTest::newRow("empty file") << 0 << 0 << 0;
    QTest::newRow("two and a part") << 100 << 2 << 2;
    QTest::newRow("one byte short of one") << 151 << 0 << 0;
}

void TestSiteDefs::wholeRecordsOnly()
{
    QFETCH(int, extra);
    QFETCH(int, records);
    QFETCH(int, count);
    QByteArray bytes;
    for (int k = 0; k < records; ++k)
        bytes += SiteDefs::encode(site(QStringLiteral("site %1").arg(k), QStringLiteral("p"), -1));
    bytes += QByteArray(extra, 'x');
    writeBytes(SiteDefs::filePath(), bytes);
    LoadSiteDefs();
    QCOMPARE(siteDefs().SiteCount, count);
    // Even when the count is 0, the list holds at least one entry.
    QVERIFY(siteDefs().Sites.size() >= 1);
    // The file is left as it was: only a missing file is created.
    QCOMPARE(readBytes(SiteDefs::filePath()), bytes);
}

void TestSiteDefs::failedWriteKeepsTheOldFile()
{
    SiteDefsState &st = siteDefs();
    st.Sites = {site(QStringLiteral("one"), QStringLiteral("p"), -1)};
    st.SiteCount = 1;
    // A one-record file of 152 bytes to compare against after the failed save.
    QVERIFY(SaveSiteDefs());
    const QByteArray before = readBytes(SiteDefs::filePath());
    st.Sites << site(QStringLiteral("two"), {}, -1) << site(QStringLiteral("three"), {}, -1);
    st.SiteCount = 3;
    QString error;
    bool saved = true;
    {
        // Three records need 456 bytes, more than the 200 given to FileSizeLimit. The limit lives
        // only until the end of this block, so the readBytes below runs without it.
        FileSizeLimit full(200);
        QVERIFY(full.active());
        saved = SaveSiteDefs(&error);
    }
    QVERIFY(!saved);
    QVERIFY(!error.isEmpty());
    // The failed save must leave the earlier one-record file unchanged, byte for byte.
    QCOMPARE(readBytes(SiteDefs::filePath()), before);
}

void TestSiteDefs::onlyARegularFileIsReadOrReplaced_data()
{
    QTest::addColumn<QString>("kind");
    // Four kinds of entry that can sit where the site file belongs, none of them a regular file;
    // for "link", the target is a real site file that must stay as it is.
    QTest::newRow("folder") << "folder";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a file") << "link";
    QTest::newRow("link to nowhere") << "dangling";
}

void TestSiteDefs::onlyARegularFileIsReadOrReplaced()
{
    QFETCH(QString, kind);
    const QString path = SiteDefs::filePath();
    const QByteArray name = QFile::encodeName(path);
    // Both kinds of link point here; for "dangling", nothing is ever created at this path.
    const QString target = f->tempPath(QStringLiteral("elsewhere"));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(name.constData(), 0644), 0);
    else {
        if (kind == QLatin1String("link"))
            writeBytes(target, SiteDefs::encode(site(QStringLiteral("theirs"), {}, 0)));
        QCOMPARE(::symlink(QFile::encodeName(target).constData(), name.constData()), 0);
    }
    // lstat looks at the entry itself, not at what a link points to, so a link replaced by a file
    // would show a different mode; -1 means no entry exists.
    const auto modeAt = [](const QByteArray &at) {
        struct stat st {};
        return ::lstat(at.constData(), &st) == 0 ? int(st.st_mode) : -1;
    };
    const int before = modeAt(name), targetBefore = modeAt(QFile::encodeName(target));
    const QByteArray targetBytes = readBytes(target);

    // Loading reports it and keeps it; the list is empty.
    f->prompter.expectMessage(QStringLiteral("sites.def"));
    // The message naming sites.def must be shown exactly once, which is why nothing may be left
    // pending afterwards.
    LoadSiteDefs();
    QCOMPARE(siteDefs().SiteCount, 0);
    QCOMPARE(f->prompter.pending(), 0);

    // Saving refuses it and changes nothing there.
    siteDefs().Sites = {site(QStringLiteral("mine"), QStringLiteral("pw"), -1)};
    siteDefs().SiteCount = 1;
    QString error;
    // Save must fail and fill in the error text rather than write through the folder, FIFO or
    // link.
    QVERIFY(!SaveSiteDefs(&error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(modeAt(name), before);
    QCOMPARE(modeAt(QFile::encodeName(target)), targetBefore);
    QCOMPARE(readBytes(target), targetBytes);
    // No prompt other than the one expected during the load may have been shown.
    QVERIFY(f->prompter.unexpected().isEmpty());
}

void TestSiteDefs::dottedAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("dotted");
    // A dotted address needs exactly four decimal parts of 0–255, with no leading zero, sign, port
    // or letters; blanks around the whole string are allowed.
    QTest::newRow("plain") << "192.168.0.1" << true;
    QTest::newRow("blanks around") << " 10.0.0.255 " << true;
    QTest::newRow("zeros") << "0.0.0.0" << true;
    QTest::newRow("leading zero") << "01.2.3.4" << false;
    QTest::newRow("too big") << "256.1.1.1" << false;
    QTest::newRow("three parts") << "1.2.3" << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << false;
    QTest::newRow("empty part") << "1..2.3" << false;
    QTest::newRow("sign") << "-1.2.3.4" << false;
    QTest::newRow("host with number label") << "1.2.3.example" << false;
    QTest::newRow("with port") << "127.0.0.1:2121" << false;
}

void TestSiteDefs::dottedAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, dotted);
    const QString before = address;
    // The next line checks that IsDottedIPv4 leaves the caller's string exactly as it was, blanks
    // included.
    QCOMPARE(IsDottedIPv4(address), dotted);
    QCOMPARE(address, before);
}

void TestSiteDefs::siteWindowEditsAndSaves()
{
    QStringList seen;
    // This lambda drives the window once ShowSiteDef opens it. `seen` records what the window
    // showed along the way, for one comparison at the end.
    f->prompter.expectDialog(QStringLiteral("frmSiteDef"), [&](QDialog &d) -> int {
        auto &w = static_cast<frmSiteDef &>(d);
        w.txtSiteName->setText(QStringLiteral("   Home page"));
        // The list shows the name as typed, with its leading blanks; the saved name is trimmed, as
        // checked below.
        seen << w.lstSites->item(0)->text();
        w.txtAddress->setText(QStringLiteral("127.0.0.1"));
        w.txtUserName->setText(QStringLiteral("ann"));
        // 34 characters, more than the 20-byte password field can hold.
        w.txtPassword->setText(QStringLiteral("a password much longer than twenty"));
        // Masked, and the user is told it won't be kept whole.
        seen << QString::number(w.txtPassword->echoMode() == QLineEdit::Password) << QString::number(!w.lblPasswordWarning->isHidden());
        w.txtPassword->setText(QStringLiteral("hunter2"));
        seen << QString::number(w.lblPasswordWarning->isHidden());
        // Unchecked for the first site only, before New moves the editing to a second site.
        w.chkSavePswd->setChecked(false);
        // New adds a second entry named "<Unnamed>" and makes it the one being edited.
        w.cmdNew->click();
        seen << QString::number(w.lstSites->count()) << w.txtSiteName->text();
        w.txtSiteName->setText(QStringLiteral("Second"));
        w.cmdOK->click();
        return d.result();
    });
    ShowSiteDef();
    QVERIFY(f->prompter.unexpected().isEmpty());
    // In order: the list text, masked echo, warning shown, warning hidden again for the
    // 7-character password, list count, and the new site's name.
    QCOMPARE(seen, QStringList({"   Home page", "1", "1", "1", "2", "<Unnamed>"}));
    LoadSiteDefs();
    const SiteDefsState &st = siteDefs();
    QCOMPARE(st.SiteCount, 2);
    QCOMPARE(st.Sites[0].SiteName, QStringLiteral("Home page"));
    // Empty because chkSavePswd was cleared for this site.
    QCOMPARE(st.Sites[0].Password, QString()); // not saved
    QCOMPARE(st.Sites[1].SiteName, QStringLiteral("Second"));
    QVERIFY(!readBytes(SiteDefs::filePath()).contains("hunter2"));
}

void TestSiteDefs::deletingTheOnlySiteLeavesOneUnnamed()
{
    QStringList seen;
    f->prompter.expectDialog(QStringLiteral("frmSiteDef"), [&](QDialog &d) -> int {
        auto &w = static_cast<frmSiteDef &>(d);
        w.txtSiteName->setText(QStringLiteral("doomed"));
        w.cmdDelete->click();
        for (int k = 0; k < w.lstSites->count(); ++k)
            seen << w.lstSites->item(k)->text();
        w.cmdOK->click();
        return d.result();
    });
    ShowSiteDef();
    // Deleting the only site puts one "<Unnamed>" entry back instead of leaving the list empty.
    QCOMPARE(seen, QStringList{"<Unnamed>"});
    // OK saves that single entry as one 152-byte record.
    QCOMPARE(readBytes(SiteDefs::filePath()).size(), 152);
    QCOMPARE(readBytes(SiteDefs::filePath()).left(9), QByteArray("<Unnamed>"));
}

void TestSiteDefs::arrowKeysDoNotChangeTheEditedSite()
{
    SiteDefsState &st = siteDefs();
    st.Sites = {site(QStringLiteral("one"), {}, -1), site(QStringLiteral("two"), {}, -1)};
    st.SiteCount = 2;
    QVERIFY(SaveSiteDefs());
    frmSiteDef w;
    // Moving the current row, as the arrow keys do, keeps editedIndex and the fields on the first
    // site.
    w.lstSites->setCurrentRow(1);
    QCOMPARE(w.editedIndex(), 0);
    QCOMPARE(w.txtSiteName->text(), QStringLiteral("one"));
    // Only an explicit click loads the other site into the fields.
    w.lstSites_Click(1);
    QCOMPARE(w.txtSiteName->text(), QStringLiteral("two"));
}

void TestSiteDefs::firstUseAsksForTheWebRootOnlyWhileDefault_data()
{
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    // Columns: whether the web root is the default, the answer to the first-time question (-1
    // where none is expected), and whether PublishFirstUseCheck returns true.
    QTest::newRow("default, cancel") << true << int(Answer::Cancel) << false;
    QTest::newRow("default, no") << true << int(Answer::No) << true;
    QTest::newRow("another root") << false << -1 << true;
}

void TestSiteDefs::firstUseAsksForTheWebRootOnlyWhileDefault()
{
    QFETCH(bool, isDefault);
    QFETCH(int, answer);
    QFETCH(bool, opens);
    Settings &s = f->ctx.settings;
    s.WebRootQueryPending = true;
    // The default is upper-cased, and the first-time question is still expected, so the default
    // still counts as the default whatever its letter case.
    s.WebRoot = isDefault ? DefaultWebRoot().toUpper() : f->tempPath(QStringLiteral("pages/"));
    if (answer >= 0)
        f->prompter.expectMessage(QStringLiteral("first time"), Answer(answer));
    if (opens)
        f->prompter.expectMessage(QStringLiteral("not yet defined any remote sites"), Answer::No);
    QCOMPARE(PublishFirstUseCheck(), opens);
    QVERIFY2(f->prompter.unexpected().isEmpty(), qPrintable(f->prompter.unexpected().join('\n')));
    // The query is marked done, both in memory and as WebRootQuery=Done in the ini file, only when
    // the check goes on.
    QCOMPARE(s.WebRootQueryPending, !opens);
    QCOMPARE(readBytes(f->ctx.IniPath).contains("WebRootQuery=Done"), opens);
}

void TestSiteDefs::newDirectoryIsMadeInsideTheShownFolder()
{
    const QString pages = f->tempPath(QStringLiteral("Pages"));
    QDir().mkpath(pages);
    frmSelectWebRoot w(pages);
    // The prompt names the shown folder with a trailing slash. The answer's blanks are trimmed, so
    // " site " creates Pages/site.
    f->prompter.expectInput(QStringLiteral("Enter the name of the directory to create in ") + pages + QLatin1Char('/'),
                            QStringLiteral(" site "));
    w.cmdNewDir->click();
    QVERIFY(QFileInfo(pages + QStringLiteral("/site")).isDir());
    // A name that climbs out with ".." is refused with a message, and nothing is created next to
    // Pages.
    f->prompter.expectInput(QString(), QStringLiteral("../escape"));
    f->prompter.expectMessage(QStringLiteral("Can't create specified directory"));
    w.cmdNewDir->click();
    QVERIFY(!QFileInfo(f->tempPath(QStringLiteral("escape"))).exists());
    QVERIFY(f->prompter.unexpected().isEmpty());
    w.cmdOK->click();
    // OK returns the shown folder with a trailing slash.
    QCOMPARE(w.szSelectedDir, pages + QLatin1Char('/'));
}

// QTEST_MAIN creates an application object, which the window tests need.
QTEST_MAIN(TestSiteDefs)
#include "tst_sitedefs.moc"
