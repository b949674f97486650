// The publishing rules without a server: transfer types, link rewriting,
// remote paths, references, remote listings and the progress line.
#include "LinkRewriter.h"
#include "ListingParser.h"
#include "PlainText.h"
#include "References.h"
#include "RemotePaths.h"
#include "TransferDisplay.h"
#include "TransferType.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Local web root shared by every test. It ends in "/", so joins such as Root + "docs/" form paths
// directly. Its exact case matters where rows compare a source path against it as written.
const QString Root = QStringLiteral("/home/ann/WebRoot/");
}

// QtTest runs each private slot as a test. Every slot ending in _data builds a table of named
// columns and rows, and the slot of the same name without _data is run once per row, reading the
// columns with QFETCH.
class TestPublishCore : public QObject {
    Q_OBJECT
private slots:
    void transferType_data();
    void transferType();
    void rewriting_data();
    void rewriting();
    void remotePath_data();
    void remotePath();
    void unsafeNameIn_data();
    void unsafeNameIn();
    void progressLineKeepsItsCountsWhole();
    void foldersToMake_data();
    void foldersToMake();
    void linkToLocalPath_data();
    void linkToLocalPath();
    void referencesInOrderEachOnce();
    void onlyPagesAreScanned();
    void listing_data();
    void listing();
    void listingStopsAfterItsEntryLimit_data();
    void listingStopsAfterItsEntryLimit();
    void progressText();
};

// In Auto mode the extension decides the type: "htm" (in any case) and "pl" give Text, while
// "gif", "gz", a missing extension and a trailing dot give Binary. Only a dot in the last path
// part counts, so "/x.htm/README" stays Binary. The Text and Binary modes override the extension.
void TestPublishCore::transferType_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("type");
    // The enums travel through the table as plain int, so neither enum type has to be registered
    // with the meta-type system to be used as a column.
    const int a = int(TransferMode::Auto), text = int(TransferType::Text), bin = int(TransferType::Binary);
    QTest::newRow("page.HTM") << a << "/x/page.HTM" << text;
    QTest::newRow("script.pl") << a << "script.pl" << text;
    QTest::newRow("logo.gif") << a << "logo.gif" << bin;
    QTest::newRow("no extension") << a << "README" << bin;
    QTest::newRow("archive.tar.gz") << a << "archive.tar.gz" << bin;
    QTest::newRow("dotted folder, bare name") << a << "/x.htm/README" << bin;
    QTest::newRow("name ending in a dot") << a << "page." << bin;
    QTest::newRow("text mode, gif") << int(TransferMode::Text) << "logo.gif" << text;
    QTest::newRow("binary mode, htm") << int(TransferMode::Binary) << "a.htm" << bin;
}

void TestPublishCore::transferType()
{
    QFETCH(int, mode);
    QFETCH(QString, file);
    QFETCH(int, type);
    // The int is turned back into TransferMode for the call, and the result is compared as an int
    // against the expected column.
    QCOMPARE(int(TransferTypeFor(TransferMode(mode), file)), type);
}

void TestPublishCore::rewriting_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("file URL") << Root << "<img src=\"file:///home/ann/WebRoot/a.gif\">" << "<img src=\"/a.gif\">";
    QTest::newRow("localhost URL") << Root << "<a href=file://localhost/home/ann/WebRoot/x.htm>" << "<a href=/x.htm>";
    QTest::newRow("plain path, case ignored") << Root << "<a href=\"/HOME/ann/webroot/Docs/p.htm\">"
                                              << "<a href=\"/Docs/p.htm\">";
    QTest::newRow("backslashes in the rest") << Root << "<img src='/home/ann/WebRoot/img\\sub\\a.gif' alt=\"a\\b\">"
                                             << "<img src='/img/sub/a.gif' alt=\"a\\b\">";
    QTest::newRow("other folders untouched") << Root << "<img src=\"/home/ann/Other/a.gif\">"
                                             << "<img src=\"/home/ann/Other/a.gif\">";
    QTest::newRow("root alone leaves absolute references") << "/" << "<a href=\"/x\\y.htm\"><img src=\"file:///a.gif\">"
                                                           << "<a href=\"/x\\y.htm\"><img src=\"/a.gif\">";
    // An empty root disables rewriting entirely, even for file URLs.
    QTest::newRow("no root") << "" << "<a href=\"file:///x\">" << "<a href=\"file:///x\">";
    // The root is recognised only where a path starts. Inside an http URL, or after "/srv",
    // "/www/" is left alone, yet a bare "/www/b.gif" after a blank, outside any tag, is rewritten.
    QTest::newRow("root inside another URL") << "/www/" << "<a href=\"http://example.com/www/index.html\">"
                                             << "<a href=\"http://example.com/www/index.html\">";
    QTest::newRow("root inside a path") << "/www/" << "<img src=\"/srv/www/a.gif\"> /www/b.gif"
                                        << "<img src=\"/srv/www/a.gif\"> /b.gif";
    // Rewriting also reaches CSS url(...) and each comma-separated candidate of a srcset, leaving
    // the "1x"/"2x" descriptors in place.
    QTest::newRow("CSS url and srcset") << "/www/" << "url(/www/bg.png) srcset=\"/www/a.png 1x,/www/b.png 2x\""
                                        << "url(/bg.png) srcset=\"/a.png 1x,/b.png 2x\"";
}

void TestPublishCore::rewriting()
{
    QFETCH(QString, root);
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(RewriteWebRootLinks(in, root), out);
}

// Worked example for the first row: the part of page below Root is "Docs/Page.HTML". Lowering
// gives "docs/page.html", and joining it to "www/" gives "www/docs/page.html". Without fullPath
// only the file name follows the remote root. A source outside Root also keeps only its name.
void TestPublishCore::remotePath_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("remoteRoot");
    QTest::addColumn<bool>("fullPath");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("dest");
    const QString page = Root + QStringLiteral("Docs/Page.HTML");
    QTest::newRow("both ticked") << page << "www/" << true << true << "www/docs/page.html";
    QTest::newRow("no full path") << page << "www/" << false << true << "www/page.html";
    QTest::newRow("outside the root") << "/tmp/Docs/Page.HTML" << "www/" << true << true << "www/page.html";
    QTest::newRow("root keeps its case") << page << "WWW/" << true << false << "WWW/Docs/Page.HTML";
    QTest::newRow("no remote root") << page << "" << true << true << "docs/page.html";
    // Unlike link rewriting, the local root is compared here with its case as written.
    // "/home/ann/webroot/" does not match Root, so the source counts as outside it and only
    // "a.htm" remains.
    QTest::newRow("root compared as written") << "/home/ann/webroot/Docs/a.htm" << "" << true << false << "a.htm";
    // Blanks around the source path are trimmed before it is compared with Root.
    QTest::newRow("blanks trimmed") << "  " + page + " " << "w/" << true << false << "w/Docs/Page.HTML";
    // A "\" is part of a local name, never a separator.
    QTest::newRow("backslash in a name") << Root + "Docs/z\\Page.HTML" << "www/" << true << false << "www/Docs/z\\Page.HTML";
    QTest::newRow("backslash in a folder") << Root + "z\\Docs/a.htm" << "www/" << true << false << "www/z\\Docs/a.htm";
}

void TestPublishCore::remotePath()
{
    QFETCH(QString, source);
    QFETCH(QString, remoteRoot);
    QFETCH(bool, fullPath);
    QFETCH(bool, lower);
    QFETCH(QString, dest);
    QCOMPARE(ComputeRemotePath(source, Root, remoteRoot, fullPath, lower), dest);
    // RemoteRootOf trims blanks and appends the missing trailing "/".
    QCOMPARE(RemoteRootOf(QStringLiteral(" www ")), QStringLiteral("www/"));
    // A site's root may be written with "\" as its separator.
    QCOMPARE(RemoteRootOf(QStringLiteral("\\pub\\www")), QStringLiteral("/pub/www/"));
}

// UnsafeNameIn returns the one path part below the remote root that could not be used, or "" when
// every part passes. A part is refused for a backslash, a ".." or a control character. It is also
// refused when longer than 255 bytes: 252 "x" plus ".htm" is 256 and refused, while 251 plus 4 is
// 255 and accepted.
void TestPublishCore::unsafeNameIn_data()
{
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("unsafe");
    QTest::newRow("every name safe") << "www/docs/page.htm" << "www/" << "";
    QTest::newRow("backslash in the name") << "www/z\\b.html" << "www/" << "z\\b.html";
    QTest::newRow("backslash in a folder") << "www/a\\b/c.htm" << "www/" << "a\\b";
    QTest::newRow("root with its own case") << "WWW/c.htm" << "www/" << "";
    // With no root, the empty part before a leading "/" is not reported as unsafe.
    QTest::newRow("no root, absolute") << "/pub/a/p.htm" << "" << "";
    QTest::newRow("a way up") << "www/../p.htm" << "www/" << "..";
    QTest::newRow("a control character") << "www/a\tb.htm" << "www/" << "a\tb.htm";
    QTest::newRow("256 bytes") << "www/" + QString(252, QLatin1Char('x')) + ".htm" << "www/" << QString(252, QLatin1Char('x')) + ".htm";
    QTest::newRow("255 bytes") << "www/" + QString(251, QLatin1Char('x')) + ".htm" << "www/" << "";
}

void TestPublishCore::unsafeNameIn()
{
    QFETCH(QString, remote);
    QFETCH(QString, root);
    QFETCH(QString, unsafe);
    QCOMPARE(UnsafeNameIn(remote, root), unsafe);
}

// ElidingLabel is given no parent, so the unique_ptr owns it and deletes it when the test ends.
// The width is the counts suffix plus 60 pixels, which leaves room for only a few characters of
// the file name.
void TestPublishCore::progressLineKeepsItsCountsWhole()
{
    // A long name in a narrow line: the name is cut, never a digit.
    QLabel *label = ElidingLabel(nullptr);
    std::unique_ptr<QLabel> owner(label);
    label->resize(label->fontMetrics().horizontalAdvance(QStringLiteral(": 123456 of 7654321 bytes copied")) + 60, 20);
    // Aggregate initialisation places the label in the display's second member; the other members
    // are left null or empty.
    TransferDisplay display{nullptr, label, nullptr, {}};
    display.start(QStringLiteral("a-page-with-a-name-much-longer-than-the-line.htm"));
    display.show(123456, 7654321, 1);
    // ElidedLineOf gives the line as drawn, not the label's text. The test requires the cut to
    // fall inside the name, marked by the ellipsis U+2026, keeping the leading "Tr" and the whole
    // counts suffix.
    const QString shown = ElidedLineOf(label);
    QVERIFY2(shown.endsWith(QStringLiteral(": 123456 of 7654321 bytes copied")), qPrintable(shown));
    QVERIFY(shown.startsWith(QStringLiteral("Tr")));
    QVERIFY(shown.contains(QChar(0x2026)));
    // A reader gets the whole line.
    QCOMPARE(label->text(),
             QStringLiteral("Transferring a-page-with-a-name-much-longer-than-the-line.htm: 123456 of 7654321 bytes copied"));
    // A line set afterwards without counts is cut as any line.
    label->setText(QStringLiteral("Unable to open file a-page-with-a-name-much-longer-than-the-line.htm, skipping..."));
    // A line without counts is still shortened with an ellipsis, and its end survives.
    QVERIFY(ElidedLineOf(label).contains(QChar(0x2026)));
    QVERIFY(ElidedLineOf(label).endsWith(QStringLiteral("skipping...")));
}

// RemoteFoldersToMake lists each folder between the remote root and the file, shallowest first,
// each as a full remote path. The root itself is never listed, so a file directly in it needs
// none.
void TestPublishCore::foldersToMake_data()
{
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("below the root") << "www/a/b/page.htm" << "www/" << QStringList{"www/a", "www/a/b"};
    QTest::newRow("in the root") << "www/page.htm" << "www/" << QStringList{};
    // Only "WWW/a" is expected, so the root prefix "www/" is matched ignoring case, and the folder
    // keeps the spelling of the remote path.
    QTest::newRow("root in another case") << "WWW/a/p.htm" << "www/" << QStringList{"WWW/a"};
    QTest::newRow("no root") << "a/b/p.htm" << "" << QStringList{"a", "a/b"};
    // With no root, an absolute path keeps its leading "/" in every folder, starting with "/pub".
    QTest::newRow("absolute, no root") << "/pub/a/p.htm" << "" << QStringList{"/pub", "/pub/a"};
}

void TestPublishCore::foldersToMake()
{
    QFETCH(QString, remote);
    QFETCH(QString, root);
    QFETCH(QStringList, folders);
    QCOMPARE(RemoteFoldersToMake(remote, root), folders);
}

// LinkToLocalPath resolves a link value found in Root + "docs/page.htm". Relative values resolve
// against that page's folder, and values starting with "/" resolve against Root. A fragment or
// query is dropped, ".." is resolved, backslashes become "/" and %20 is decoded to a blank.
void TestPublishCore::linkToLocalPath_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("local"); // "" = not local
    const QString doc = Root + QStringLiteral("docs/");
    QTest::newRow("relative") << "img/a.gif" << doc + "img/a.gif";
    QTest::newRow("from the root") << "/b.htm" << Root + "b.htm";
    QTest::newRow("local path into the root") << Root + "x/b.htm" << Root + "x/b.htm";
    QTest::newRow("other server") << "http://example.org/x.gif" << "";
    QTest::newRow("mailto") << "mailto:ann@example.org" << "";
    // A file URL yields its path even outside Root, and scheme and host are matched ignoring case.
    // An http link to localhost is mapped below Root.
    QTest::newRow("file URL") << "file:///home/ann/bg.gif" << "/home/ann/bg.gif";
    QTest::newRow("file URL on localhost") << "FILE://LOCALHOST/srv/x.png" << "/srv/x.png";
    QTest::newRow("http on localhost") << "http://localhost/img/a.gif" << Root + "img/a.gif";
    QTest::newRow("fragment") << "page.htm#top" << doc + "page.htm";
    QTest::newRow("query") << "/cgi/form.htm?a=1" << Root + "cgi/form.htm";
    // Values with nothing local to fetch give no result: other hosts, mailto, a bare fragment, a
    // drive-letter path and a folder ending in "/".
    QTest::newRow("fragment alone") << "#top" << "";
    QTest::newRow("parent folder") << "../up.gif" << Root + "up.gif";
    QTest::newRow("backslashes") << "img\\a.gif" << doc + "img/a.gif";
    QTest::newRow("escaped blank") << "my%20pic.gif" << doc + "my pic.gif";
    QTest::newRow("drive letter") << "C:\\WebRoot\\a.gif" << "";
    QTest::newRow("a folder") << "sub/" << "";
}

void TestPublishCore::linkToLocalPath()
{
    QFETCH(QString, value);
    QFETCH(QString, local);
    const auto got = LinkToLocalPath(Root + QStringLiteral("docs/page.htm"), value, Root);
    // value_or(QString()) turns an empty optional into "", which the table uses to mean "not
    // local".
    QCOMPARE(got.value_or(QString()), local);
}

// FindReferences returns local paths in the order they first appear, each only once. "img/a.gif"
// occurs quoted and unquoted but is listed once. Attribute names match in any case, blanks around
// "=" are allowed, and BACKGROUND and dynsrc count alongside SRC and HREF.
void TestPublishCore::referencesInOrderEachOnce()
{
    const QString page = Root + QStringLiteral("docs/page.htm");
    const QString text = QStringLiteral(
        "<body BACKGROUND=\"file:///home/ann/bg.gif\"><img SRC=\"img/a.gif\" alt=\"src=x.gif\">\r\n"
        "<a HREF = \"/b.htm\">b</a> <a href=\"http://example.org/\">x</a> <a href='mailto:a@b'>m</a>\r\n"
        "<img src=img/a.gif> <img dynsrc=\"clip.avi\"> <p>src=\"text.gif\"</p>");
    // The "src=x.gif" inside the alt value and the "src=" in paragraph text are not attributes and
    // give nothing. The http and mailto links are dropped.
    QCOMPARE(FindReferences(text, page, Root),
             QStringList({"/home/ann/bg.gif", Root + "docs/img/a.gif", Root + "b.htm", Root + "docs/clip.avi"}));
}

void TestPublishCore::onlyPagesAreScanned()
{
    // The temporary folder lies outside Root and is removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString body = QStringLiteral("<img src=\"a.gif\">");
    for (const char *name : {"p.txt", "p.HTML"}) {
        // Each QFile is destroyed at the end of its loop pass, which closes it and flushes the
        // body before FindReferencedFiles reads it.
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(body.toUtf8());
    }
    // The same body gives nothing from a .txt file but a reference from ".HTML", so only pages are
    // scanned, with the extension compared ignoring case. A missing file yields an empty list
    // rather than an error.
    QVERIFY(FindReferencedFiles(dir.filePath(QStringLiteral("p.txt")), Root).isEmpty());
    // The relative "a.gif" is resolved against the page's own folder, not against Root.
    QCOMPARE(FindReferencedFiles(dir.filePath(QStringLiteral("p.HTML")), Root), QStringList{dir.filePath(QStringLiteral("a.gif"))});
    QVERIFY(FindReferencedFiles(dir.filePath(QStringLiteral("missing.htm")), Root).isEmpty());
}

// ParseListing reads raw listing bytes in Unix ls form, DOS form or a mix, and skips "total"
// lines. Folders come ahead of the other entries, each group in listing order. Dot files hidden by
// hideDots are left out without being counted as refused.
void TestPublishCore::listing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("hideDots");
    QTest::addColumn<QStringList>("entries"); // kind letter + name
    QTest::addColumn<int>("refused");
    const QByteArray mixed = "total 12\r\n"
                             "drwxr-xr-x   2 ann  users  4096 Jan  1 10:00 images\r\n"
                             "-rw-r--r--   1 ann  users   812 Jan  1 10:00 index.html\r\n"
                             "01-01-97  12:00AM       <DIR>          cgi-bin\r\n"
                             "-rw-r--r--   1 ann  users    10 Jan  1  1997 .profile\r\n";
    QTest::newRow("mixed, dot files hidden") << mixed << true << QStringList{"d:images", "d:cgi-bin", "f:index.html"} << 0;
    QTest::newRow("mixed, dot files shown") << mixed << false
                                            << QStringList{"d:images", "d:cgi-bin", "f:index.html", "f:.profile"} << 0;
    QTest::newRow("LF only") << QByteArray("-rw-r--r-- 1 a b 1 Jan 1 10:00 a.htm\n-rw-r--r-- 1 a b 1 Jan 1 10:00 b.htm\n")
                             << true << QStringList{"f:a.htm", "f:b.htm"} << 0;
    // A last line with no line ending is dropped, not refused.
    QTest::newRow("unfinished last line left out") << QByteArray("-rw-r--r-- 1 a b 1 Jan 1 10:00 a.htm\r\n-rw-r--r-- 1 a")
                                                   << true << QStringList{"f:a.htm"} << 0;
    QTest::newRow("blanks in names") << QByteArray("-rw-r--r--   1 ann  users  9 Mar 10 09:15 My Page.html\r\n"
                                                   "11-20-98  03:30PM                 1234 Old Notes.txt\r\n")
                                     << true << QStringList{"f:My Page.html", "f:Old Notes.txt"} << 0;
    // A symbolic link is listed by its own name; the " -> " target is discarded.
    QTest::newRow("link by its own name") << QByteArray("lrwxrwxrwx 1 a b 9 Jan 1 10:00 latest -> /etc/passwd\r\n")
                                          << true << QStringList{"l:latest"} << 0;
    // None of these names is listed. The expected refused count is 4.
    QTest::newRow("hostile names refused")
        << QByteArray("-rw-r--r-- 1 a b 1 Jan 1 10:00 ../../x\r\n"
                      "-rw-r--r-- 1 a b 1 Jan 1 10:00 a\\b\r\n"
                      "drwxr-xr-x 1 a b 1 Jan 1 10:00 ..\r\n"
                      "-rw-r--r-- 1 a b 1 Jan 1 10:00 ok\rDELE x\r\n"
                      "-rw-r--r-- 1 a b 1 Jan 1 10:00 nul")
               + '\0' + QByteArray("x\r\n")
        << true << QStringList{} << 4;
    // A line with no blank gives a file named by all but its first character: "xname" becomes
    // "name".
    QTest::newRow("no blank: all but the first character") << QByteArray("xname\r\n") << true << QStringList{"f:name"} << 0;
    // Month fields in other languages and scripts, and a line missing a field, still leave the
    // name after the time or year, blanks included.
    QTest::newRow("locale months") << QByteArray("-rw-r--r-- 1 ann users 9 M\xc3\xa4r  5 12:00 my file.html\r\n"
                                                 "-rw-r--r-- 1 ann users 9 1\xe6\x9c\x88  5 12:00 my page.html\r\n"
                                                 "-rw-r--r-- 1 ann 9 janv. 15  2023 old file.html\r\n"
                                                 "drwxr-xr-x 2 ann users 4096 5. Mai 12:00 my dir\r\n")
                                   << true << QStringList{"d:my dir", "f:my file.html", "f:my page.html", "f:old file.html"} << 0;
    // ISO dates work in both forms, including a time with fractional seconds and a zone offset,
    // and in DOS lines.
    QTest::newRow("ISO dates") << QByteArray("-rw-r--r-- 1 ann users 9 2024-01-05 12:00 my file.html\r\n"
                                             "-rw-r--r-- 1 ann users 9 2024-01-05 12:00:07.123456789 +0100 two words\r\n"
                                             "2024-01-05  12:00       <DIR>          cgi bin\r\n"
                                             "2024-01-05  12:00                  42 notes 1.txt\r\n")
                               << true << QStringList{"d:cgi bin", "f:my file.html", "f:two words", "f:notes 1.txt"} << 0;
    // In Unix lines one blank separates the name, so the second of two blanks after "10:00"
    // belongs to " lead.htm". Trailing blanks are kept too, and in the DOS line the name after the
    // size's separating blank is "  both  ".
    QTest::newRow("blanks kept at both ends") << QByteArray("-rw-r--r-- 1 a b 1 Jan  1 10:00  lead.htm\r\n"
                                                            "-rw-r--r-- 1 a b 1 Jan  1  2020 trail.htm  \r\n"
                                                            "01-01-97  12:00AM                 1   both  \r\n")
                                              << true << QStringList{"f: lead.htm", "f:trail.htm  ", "f:  both  "} << 0;
    // A byte that is not valid UTF-8 comes back as the code unit 0xDC00 plus the byte, so 0xE4
    // appears as 0xDCE4 in the name.
    QTest::newRow("Latin-1 bytes kept") << QByteArray("-rw-r--r-- 1 a b 1 Jan 1 10:00 M\xe4rz.htm\r\n")
                                        << true << QStringList{QStringLiteral("f:M") + QChar(0xDCE4) + QStringLiteral("rz.htm")} << 0;
    // Such a byte next to a blank, in a name or in a month field, must not shift where the name
    // starts.
    QTest::newRow("a byte not UTF-8 beside a blank") << QByteArray("-rw-r--r-- 1 a b 1 Jan 1 10:00 caf\xe9 menu.html\r\n"
                                                                   "-rw-r--r-- 1 a b 1 Jan 1 10:00 menu.html\r\n"
                                                                   "01-01-97  12:00AM                 1 vieux caf\xe9.htm\r\n"
                                                                   "drwxr-xr-x 2 a b 1 M\xe4r  5 12:00 alte m\xe4rz\r\n")
                                                     << true
                                                     << QStringList{QStringLiteral("d:alte m") + QChar(0xDCE4) + QStringLiteral("rz"),
                                                                    QStringLiteral("f:caf") + QChar(0xDCE9) + QStringLiteral(" menu.html"),
                                                                    "f:menu.html",
                                                                    QStringLiteral("f:vieux caf") + QChar(0xDCE9) + QStringLiteral(".htm")}
                                                     << 0;
    // After <DIR>, ten blanks of padding are dropped and any more belong to the name. Twelve
    // blanks leave "  two lead" with two, while a single blank is dropped whole.
    QTest::newRow("<DIR> keeps a name's blanks") << QByteArray("01-01-97  12:00AM       <DIR>            two lead\r\n"
                                                               "2024-01-05  12:00       <DIR>          none \r\n"
                                                               "01-05-24  12:00PM <DIR> short pad\r\n")
                                                 << true << QStringList{"d:  two lead", "d:none ", "d:short pad"} << 0;
    const QByteArray unixPrefix = "-rw-r--r-- 1 a b 1 Jan 1 10:00 ";
    // A 255-byte name is kept, and 256 single bytes are refused. The 128 two-byte sequences also
    // make 256 bytes and are refused, so length is counted in bytes. Both two-million-byte names
    // and the 300-byte DOS folder are refused, giving 5. The link is kept because only its name,
    // not its 4000-byte target, is measured.
    QTest::newRow("names longer than a file system allows")
        << unixPrefix + QByteArray(255, 'a') + "\r\n" + unixPrefix + QByteArray(256, 'b') + "\r\n"
               + unixPrefix + QByteArray("\xc3\xa9").repeated(128) + "\r\n"
               + unixPrefix + QByteArray(2000000, 'c') + "\r\n" + QByteArray("x ") + QByteArray(2000000, 'd') + "\r\n"
               + "01-01-97  12:00AM       <DIR>          " + QByteArray(300, 'e') + "\r\n"
               + "lrwxrwxrwx 1 a b 9 Jan 1 10:00 link -> /" + QByteArray(4000, 'f') + "\r\n"
        << true << QStringList{"f:" + QString(255, 'a'), "l:link"} << 5;
    // Listed, such a file could never be fetched: the transfer library refuses them in a path.
    QTest::newRow("control characters refused") << QByteArray("-rw-r--r-- 1 a b 1 Jan 1 10:00 tab\there.htm\r\n"
                                                              "-rw-r--r-- 1 a b 1 Jan 1 10:00 bell\a.htm\r\n"
                                                              "drwxr-xr-x 2 a b 1 Jan 1 10:00 back\bspace\r\n"
                                                              "-rw-r--r-- 1 a b 1 Jan 1 10:00 \x1b[31mred.htm\r\n"
                                                              "-rw-r--r-- 1 a b 1 Jan 1 10:00 del\x7f.htm\r\n")
                                                << true << QStringList{"f:del\x7f.htm"} << 4;
    // The text "<DIR>" inside a Unix name, or after a DOS size, is part of the name and does not
    // mark a folder.
    QTest::newRow("<DIR> inside a name") << QByteArray("-rw-r--r-- 1 a b 1 Jan 1 10:00 a <DIR> b.htm\r\n"
                                                       "01-01-97  12:00AM                 1 c <DIR> d.htm\r\n")
                                         << true << QStringList{"f:a <DIR> b.htm", "f:c <DIR> d.htm"} << 0;
}

void TestPublishCore::listing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, hideDots);
    QFETCH(QStringList, entries);
    QFETCH(int, refused);
    const RemoteListing got = ParseListing(bytes, hideDots);
    QStringList seen;
    // Prefixing each name with its kind letter lets one list comparison check kind, name and order
    // together.
    for (const ListingEntry &e : got.entries)
        seen << QString(e.kind == ListingEntry::Folder ? "d:" : e.kind == ListingEntry::Link ? "l:" : "f:") + e.name;
    QCOMPARE(seen, entries);
    QCOMPARE(got.refused, refused);
}

void TestPublishCore::listingStopsAfterItsEntryLimit_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("hidden"); // every name a dot file
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("cut");
    // Exactly MaxListingEntries entries are all shown and the result is not marked cut. One more
    // keeps MaxListingEntries and sets cut.
    QTest::newRow("at the limit") << MaxListingEntries << false << MaxListingEntries << false;
    QTest::newRow("one past it") << MaxListingEntries + 1 << false << MaxListingEntries << true;
    // Entries left out count too: a server can't keep the parser busy with them.
    QTest::newRow("hidden ones past it") << MaxListingEntries + 1 << true << 0 << true;
}

void TestPublishCore::listingStopsAfterItsEntryLimit()
{
    QFETCH(int, lines);
    QFETCH(bool, hidden);
    QFETCH(int, shown);
    QFETCH(bool, cut);
    // The "total" line and the empty line do not count toward the limit; otherwise the
    // at-the-limit row would be cut.
    QByteArray bytes = "total 1\r\n\r\n";
    for (int k = 0; k < lines; ++k)
        bytes += "-rw-r--r-- 1 a b 1 Jan 1 10:00 " + QByteArray(hidden ? "." : "") + "e" + QByteArray::number(k) + "\r\n";
    const RemoteListing got = ParseListing(bytes, true);
    QCOMPARE(got.entries.size(), shown);
    QCOMPARE(got.cut, cut);
    // The last kept entry is e(shown-1), so the parser keeps the first entries in order and drops
    // the tail.
    if (shown > 0)
        QCOMPARE(got.entries.last().name, QStringLiteral("e%1").arg(shown - 1));
}

void TestPublishCore::progressText()
{
    // With a total of 0 the "of N" part is left out of the line.
    QCOMPARE(TransferProgressText(QStringLiteral("a.gif"), 10, 0), QStringLiteral("Transferring a.gif: 10 bytes copied"));
    QCOMPARE(TransferProgressText(QStringLiteral("a.gif"), 10, 40), QStringLiteral("Transferring a.gif: 10 of 40 bytes copied"));
}

// QTEST_MAIN supplies main, which runs every private slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPublishCore)
#include "tst_publishcore.moc"
