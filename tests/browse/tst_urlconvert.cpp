// URL lists turned into pages of links in new document windows.

#include "EditorProgram.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "UrlListLogic.h"
#include "modUrlConvert.h"
#include "DocumentRegistry.h"

#include <QtTest>

class TestUrlConvert : public QObject {
    Q_OBJECT
private slots:
    void items();
    void commands_data();
    void commands();
    void nothingToConvert();
    void htmlLinksCounted();
};

void TestUrlConvert::items()
{
    QCOMPARE(UrlEntriesToItems({{" a.html ", "  "}, {"", "lost"}, {"b.html", " B "}}),
             (QStringList{"a.html,a.html", "b.html,B"}));
    // Every record gives an item, an empty description an empty link text.
    QCOMPARE(CelloRecordsToItems({{" Home  ", " h.html "}, {"", ""}}), (QStringList{" h.html, Home", ","}));
    QCOMPARE(LinkPageText({"a.html,A", "q\".html,Q"}),
             QStringLiteral("<a href=\"a.html\">A</a><P>\r\n<a href=\"q&quot;.html\">Q</a><P>\r\n"));
    // Entries make the page their items make: no URL no link, a comma in the
    // URL escaped, an empty comment the URL, blanks and line ends trimmed.
    const QList<UrlEntry> entries{{" a.html ", "  "},  {"", "lost"},       {"b,c.html", " B, more "},
                                  {"q\".html", "Q\r\n"}, {"&amp;x", "&y"}, {" ", "blank"}};
    QCOMPARE(EntriesLinkPageText(entries), LinkPageText(UrlEntriesToItems(entries)));
    QCOMPARE(EntriesLinkPageText(entries).count(QStringLiteral("<a ")), 4);
    // A URL file's lines make, in UTF-8, the page their entries make.
    const QList<QByteArray> lines{" a.html ,  ", ",lost", "b.html, B, more ", "q\".html,Q", "&amp;x,&y", " ,blank",
                                  "caf\xc3\xa9.html, \xe2\x82\xac ", "plain.html", "", "  "};
    QByteArray page;
    QStringList decoded;
    for (const QByteArray &line : lines) {
        AppendUrlLineLink(page, line);
        decoded.append(QString::fromUtf8(line));
    }
    QCOMPARE(QString::fromUtf8(page), EntriesLinkPageText(UrlEntriesFromLines(decoded)));
}

void TestUrlConvert::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("page");
    QTest::newRow("URL file") << Cmd::Main::mnucmdConverttHTML << "l.url" << QByteArray("a.html,A\r\n,none\r\nb.html\r\n\r\n")
                              << "<a href=\"a.html\">A</a><P>\r\n<a href=\"b.html\">b.html</a><P>\r\n";
    QTest::newRow("bookmarks") << Cmd::Main::mnucmdConvertBookmarkfile << "b.bmk"
                               << QByteArray("Home") + QByteArray(1020, '\0') + QByteArray("h.html") + QByteArray(1018, '\0')
                               << "<a href=\"h.html\">Home</a><P>\r\n";
    QTest::newRow("INI list") << Cmd::Main::mnucmdConvertMosaicIniFile << "Mosaic.ini"
                              << QByteArray("ITEM1=Home,\"h.html\"\r\nURL2=x.html\r\n")
                              << "<a href=\"h.html\">Home</a><P>\r\n<a href=\"x.html\">x.html</a><P>\r\n";
    // A comma in a URL stays in the address, and the description stays whole.
    QTest::newRow("bookmark URL with a comma")
        << Cmd::Main::mnucmdConvertBookmarkfile << "c.bmk"
        << QByteArray("Desc, more") + QByteArray(1014, '\0') + QByteArray("http://c.com/?a=1,2") + QByteArray(1005, '\0')
        << "<a href=\"http://c.com/?a=1%2C2\">Desc, more</a><P>\r\n";
    QTest::newRow("INI URL with a comma") << Cmd::Main::mnucmdConvertMosaicIniFile << "c.ini"
                                          << QByteArray("ITEM1=Desc,\"http://c.com/?a=1,2\"\r\n")
                                          << "<a href=\"http://c.com/?a=1%2C2\">Desc</a><P>\r\n";
    // Letters beyond ASCII across the pieces the file is read in.
    QTest::newRow("UTF-8 over many pieces")
        << Cmd::Main::mnucmdConverttHTML << "wide.url"
        << QByteArray("\xc3\xa9.html,caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\r\n").repeated(12000)
        << QStringLiteral("<a href=\"\u00e9.html\">caf\u00e9 \u20ac \U0001F600</a><P>\r\n").repeated(12000);
    // Past the first block the file proves not to be UTF-8: read again, each link once.
    QTest::newRow("code page found late") << Cmd::Main::mnucmdConverttHTML << "late.url"
                                          << QByteArray("a.html,A\r\n").repeated(8000) + "b.html,caf\xe9\r\n"
                                          << QStringLiteral("<a href=\"a.html\">A</a><P>\r\n").repeated(8000)
                                                 + QStringLiteral("<a href=\"b.html\">caf\u00e9</a><P>\r\n");
}

void TestUrlConvert::commands()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    EditorProgram p;
    const QString path = p.f.tempPath(name);
    writeBytes(path, bytes);
    const int before = p.windows();
    p.f.prompter.expectOpenFile(path);
    QVERIFY(RunCommand(command));
    QCOMPARE(p.windows(), before + 1);
    Document *doc = ActiveDocument();
    QVERIFY(doc);
    QTEST(doc->Editor()->TextAll(), "page");
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestUrlConvert::nothingToConvert()
{
    EditorProgram p;
    const QString path = p.f.tempPath(QStringLiteral("empty.url"));
    writeBytes(path, ",nothing\r\n");
    const int before = p.windows();
    p.f.prompter.expectOpenFile(path);
    p.f.prompter.expectMessage(path + QStringLiteral(" could not be converted to HTML."));
    RunCommand(Cmd::Main::mnucmdConverttHTML);
    QCOMPARE(p.windows(), before);
    // Cancel in the file dialog: nothing at all.
    p.f.prompter.expectOpenFile(QString());
    RunCommand(Cmd::Main::mnucmdConvertBookmarkfile);
    QCOMPARE(p.windows(), before);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
    QCOMPARE(p.f.prompter.pending(), 0);
}

// Two full read blocks and a little more, links on every side of the cuts:
// every link is added and the status line ends with the total.
void TestUrlConvert::htmlLinksCounted()
{
    EditorProgram p;
    QByteArray html;
    int links = 0;
    while (html.size() < 2 * 30000 + 500) {
        html += "<A HREF=\"p" + QByteArray::number(links) + ".html\">Page " + QByteArray::number(links) + "</A> filler\r\n";
        ++links;
    }
    const QString path = p.f.tempPath(QStringLiteral("links.html"));
    writeBytes(path, html);
    QStringList items{QStringLiteral("kept,Kept")};
    QCOMPARE(ExtractHtmlLinks(path, items), links);
    QCOMPARE(items.size(), links + 1);
    QCOMPARE(items.at(1), QStringLiteral("p0.html,Page 0"));
    QCOMPARE(items.last(), QStringLiteral("p%1.html,Page %1").arg(links - 1));
    QCOMPARE(p.statusLine(), QStringLiteral("Total Links extracted: ") + QString::number(links));
}

QTEST_MAIN(TestUrlConvert)
#include "tst_urlconvert.moc"
