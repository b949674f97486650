/*
 * Tests the extraction of HTML anchors into "address,text" entries. FindNextLink reads one anchor
 * from an offset, writes its entry and returns where the next search starts; CollectLinks repeats
 * it over a whole text, and ExtractLinksText turns the result into CRLF-ended lines.
 * ExtractLinksFromText feeds entries to a LinkSink while reading the text in blocks of a given
 * size, so anchors split across blocks must still come out whole. The last tests run the menu
 * commands that extract links from a file into new documents and filter the active document in
 * place.
 */
#include "EditorProgram.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "DocumentRegistry.h"
#include "Document.h"
#include "EditorControl.h"
#include "frmProgress.h"
#include "modLinkExtract.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Keeps each entry in arrival order and checks that the running total passed with it equals the
// number received so far, counting from 1.
struct Recorder final : LinkSink {
    QStringList entries;
    void link(const QString &entry, int total) override
    {
        entries << entry;
        QCOMPARE(total, entries.size());
    }
};

QStringList collect(const QString &text)
{
    QStringList list;
    const std::optional<int> count = CollectLinks(text, list);
    // The list is returned only when CollectLinks gives a count equal to its length; otherwise a
    // marker entry makes the comparison fail visibly.
    return count && *count == list.size() ? list : QStringList{u"<count mismatch>"_qs};
}

} // namespace

class TstLinkExtract : public QObject {
    Q_OBJECT

private slots:
    void findNextLink_data();
    void findNextLink();
    void collect_data();
    void collect();
    void extractText();
    void blocks_data();
    void blocks();
    void trimAtNul_data();
    void trimAtNul();
    void fromFile();
    void filterFromMenu();
};

void TstLinkExtract::findNextLink_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("next");

    // The returned position is four past the anchor's "<", so "x <A" gives 2 + 4 = 6; 0 means no
    // anchor was found.
    QTest::newRow("quoted address and text") << u"x <A HREF=\"a.htm\">Page A</A>"_qs << u"a.htm,Page A"_qs << 6;
    QTest::newRow("empty text") << u"<a href=\"a.htm\"></a>"_qs << u"a.htm"_qs << 4;
    QTest::newRow("lower case, text trimmed")
        << u"<a href=\"b.htm\">  two words  </a>"_qs << u"b.htm,two words"_qs << 4;
    QTest::newRow("blank before = and quotes") << u"<A HREF =  \"c.htm\" >C</A>"_qs << u"c.htm,C"_qs << 4;
    // An unquoted address runs up to the ">", so the TARGET attribute stays in it.
    QTest::newRow("unquoted with target kept")
        << u"<A HREF=d.htm TARGET=_top>D</A>"_qs << u"d.htm TARGET=_top,D"_qs << 4;
    // A quoted address ends at its closing quote, dropping TARGET.
    QTest::newRow("quoted with target cut") << u"<A HREF=\"e.htm\" TARGET=\"x\">E</A>"_qs << u"e.htm,E"_qs << 4;
    QTest::newRow("markup and line ends in the text kept")
        << u"<A HREF=\"f\"><B>bold</B>\r\nline</A>"_qs << u"f,<B>bold</B>\r\nline"_qs << 4;
    // Exactly one blank may separate "A" from "HREF"; two blanks or a line end mean no anchor.
    QTest::newRow("two blanks is no anchor") << u"<A  HREF=\"g\">G</A>"_qs << QString() << 0;
    QTest::newRow("line end is no anchor") << u"<A\r\nHREF=\"g\">G</A>"_qs << QString() << 0;
    // An anchor without its ">" or its "</A>" ends the whole search with 0, even though a later
    // anchor is complete.
    QTest::newRow("no > ends the search") << u"<A HREF=\"h\" <A HREF=\"i\""_qs << QString() << 0;
    QTest::newRow("no </A> ends the search") << u"<A HREF=\"h\">H <A HREF=\"i\">I"_qs << QString() << 0;
    // The NAME anchor is passed over; the HREF anchor starts at 19, so 19 + 4 = 23 is returned.
    QTest::newRow("name only skipped") << u"<A NAME=\"top\">T</A><A HREF=\"j\">J</A>"_qs << u"j,J"_qs << 23;
    QTest::newRow("address on the next line") << u"<a href=\n\"#X\">X</a>"_qs << u"#X,X"_qs << 4;
    QTest::newRow("line ends around =")
        << u"<A HREF\r\n=\r\n\t\"y.htm\"\r\n>Y</A>"_qs << u"y.htm,Y"_qs << 4;
    QTest::newRow("unquoted on the next line") << u"<A HREF=\r\nz.htm>Z</A>"_qs << u"z.htm,Z"_qs << 4;
    QTest::newRow("long text cut at the field size")
        << u"<A HREF=\"a\">"_qs + QString(2000, u'x') + u"</A>"_qs << u"a,"_qs + QString(LinkFieldSize, u'x') << 4;
    // The cut falls inside the run of blanks, which is then trimmed off.
    QTest::newRow("blanks at the cut trimmed")
        << u"<A HREF=\"a\">"_qs + QString(1020, u'x') + QString(10, u' ') + u"y</A>"_qs
        << u"a,"_qs + QString(1020, u'x') << 4;
    // The cut would land between the two halves of the emoji, so the whole pair is dropped.
    QTest::newRow("a pair of surrogates kept whole at the cut")
        << u"<A HREF=\"a\">"_qs + QString(1023, u'x') + u"\U0001F600 more</A>"_qs << u"a,"_qs + QString(1023, u'x')
        << 4;
    QTest::newRow("long address cut at the field size")
        << u"<A HREF=\""_qs + QString(3000, u'p') + u"\">T</A>"_qs << QString(LinkFieldSize, u'p') + u",T"_qs << 4;
    QTest::newRow("long unquoted address cut at the field size")
        << u"<A HREF="_qs + QString(1500, u'p') + u" TARGET=x>T</A>"_qs << QString(LinkFieldSize, u'p') + u",T"_qs << 4;
    // An anchor with empty address and text gives an empty entry but still returns 4, so the
    // search goes on.
    QTest::newRow("empty address and text") << u"<A HREF=\"\"></A>"_qs << QString() << 4;
    QTest::newRow("no link") << u"plain text"_qs << QString() << 0;
    QTest::newRow("empty") << QString() << QString() << 0;
    QTest::newRow("lone < at the end") << u"a<"_qs << QString() << 0;
}

void TstLinkExtract::findNextLink()
{
    QFETCH(QString, text);
    QFETCH(QString, entry);
    QFETCH(int, next);

    // The output starts non-empty, so each row also proves FindNextLink overwrites it, even when
    // it returns 0.
    QString got = u"stale"_qs;
    QCOMPARE(FindNextLink(text, got, 0), next);
    QCOMPARE(got, entry);
}

void TstLinkExtract::collect_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("in order")
        << u"<A HREF=\"1\">one</A> <a href=2>two</a>\r\n<A HREF=\"3\"></A>"_qs << QStringList{u"1,one"_qs, u"2,two"_qs, u"3"_qs};
    QTest::newRow("an empty link does not end the search")
        << u"<A HREF=\"\"></A><A HREF=\"after\">x</A>"_qs << QStringList{u"after,x"_qs};
    // The first entry's text runs to the first "</A>" and includes the inner anchor, which the
    // next search still finds on its own.
    QTest::newRow("anchor inside link text found again")
        << u"<A HREF=\"a\">x <A HREF=\"b\">y</A>"_qs << QStringList{u"a,x <A HREF=\"b\">y"_qs, u"b,y"_qs};
    QTest::newRow("nothing") << u"<P>no links</P>"_qs << QStringList{};
}

void TstLinkExtract::collect()
{
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    QCOMPARE(::collect(text), entries);
}

void TstLinkExtract::extractText()
{
    const FilterOutput out = ExtractLinksText(u"  <A HREF=\"a\">A\r\nB</A> <A HREF=\"b\"></A>  "_qs);
    QVERIFY(out);
    // Every entry ends in CRLF, an empty link text leaves the address alone, and blanks around the
    // anchors add nothing.
    QCOMPARE(*out, u"a,A\r\nB\r\nb\r\n"_qs);
    QCOMPARE(*ExtractLinksText(u"none"_qs), QString());
}

void TstLinkExtract::blocks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<QStringList>("entries");

    const QString page = u"<P><A HREF=\"one.htm\">One\r\nline</A> and <A HREF=\"two.htm\">Two</A>\t</P>"_qs;
    const QStringList both{u"one.htm,Oneline"_qs, u"two.htm,Two"_qs};
    // In block mode line ends inside link text are dropped, so "One\r\nline" becomes "Oneline",
    // unlike FindNextLink.
    QTest::newRow("one block, line ends dropped") << page << 30000 << both;
    // Every cut from inside the first anchor's start to the end of the second.
    for (int size : {4, 5, 8, 12, 20, 27, 33, 40, 50, 61})
        QTest::newRow(qPrintable(u"blocks of "_qs + QString::number(size))) << page << size << both;
    // The first anchor has no end of its own, so its text takes in the second anchor's markup up
    // to the shared "</A>".
    QTest::newRow("never closed") << u"<A HREF=\"x\">"_qs + QString(100, u'y') + u"<A HREF=z>Z</A>"_qs << 7
                                  << QStringList{u"x,"_qs + QString(100, u'y') + u"<A HREF=z>Z"_qs, u"z,Z"_qs};
    // Anchors without their own end share the one "</A>" far behind them:
    // each keeps the text up to it, cut at the field size, whatever blocks
    // lie between.
    QString shared;
    // Offsets just after each start tag, where that anchor's text begins.
    QList<int> textStarts;
    for (int i = 0; i < 4; ++i) {
        shared += u"<A HREF=\"p%1.html\">"_qs.arg(i);
        textStarts << int(shared.size());
        // 40000 filler characters per anchor spread the text over several blocks.
        shared += u"item %1 "_qs.arg(i) + QString(40000, u'y');
    }
    shared += u"</A>"_qs;
    QStringList sharedEntries;
    for (int i = 0; i < 4; ++i)
        sharedEntries << u"p%1.html,"_qs.arg(i) + shared.mid(textStarts[i], LinkFieldSize);
    QTest::newRow("one end for many anchors, over several blocks") << shared << int(LinkBlockSize) << sharedEntries;
}

void TstLinkExtract::blocks()
{
    QFETCH(QString, text);
    QFETCH(int, blockSize);
    QFETCH(QStringList, entries);

    Recorder sink;
    QVERIFY(ExtractLinksFromText(text, sink, blockSize));
    QCOMPARE(sink.entries, entries);
}

void TstLinkExtract::trimAtNul_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    QTest::newRow("no nul, blanks kept") << u"  a b  "_qs << u"  a b  "_qs;
    // The text is cut at the first NUL and then trimmed; without a NUL it comes back unchanged,
    // blanks included.
    QTest::newRow("cut and trimmed") << u"  name "_qs + QChar(0) + u"rest"_qs << u"name"_qs;
    QTest::newRow("nul first") << QString(QChar(0)) + u"x"_qs << QString();
}

void TstLinkExtract::trimAtNul()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(TrimAtNul(text), result);
}

void TstLinkExtract::fromFile()
{
    EditorProgram p;
    // 1000 links of about 40 characters fill two documents.
    QString page;
    QString expected;
    for (int i = 0; i < 1000; ++i) {
        // Padding to four digits keeps every address the same length.
        const QString address = u"http://example.org/p"_qs + QString::number(i).rightJustified(4, u'0');
        page += u"<LI><A HREF=\""_qs + address + u"\">Page "_qs + QString::number(i) + u"</A>\r\n"_qs;
        expected += address + u",Page "_qs + QString::number(i) + u"\r\n"_qs;
    }
    const QString path = p.f.tempPath(u"links.htm"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(page.toUtf8());
    file.close();

    p.f.prompter.expectOpenFile(path);
    QVERIFY(Commands().run(QString::fromLatin1(Cmd::Main::mnfextractlinks)));
    // The extracted lines fill two documents; joined in order they must equal the expected text.
    QCOMPARE(p.windows(), 2);
    QString all;
    for (Document *doc : OpenDocuments())
        all += doc->Editor()->TextAll();
    QCOMPARE(all.size(), expected.size());
    QCOMPARE(all, expected);
    QVERIFY(OpenDocuments().first()->Editor()->TextAll().size() >= 29696);

    frmProgress *counter = nullptr;
    // The completion dialog is found among the top-level widgets.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *c = qobject_cast<frmProgress *>(w))
            counter = c;
    }
    QVERIFY(counter);
    QCOMPARE(counter->windowTitle(), u"Link Copy Complete"_qs);
    QCOMPARE(counter->lblCount->text(), u"Total Links Extracted: 1000"_qs);
    QVERIFY(counter->cmdOK->isVisibleTo(counter));
    counter->cmdOK->click();

    // Cancelling the file dialog does nothing.
    p.f.prompter.expectOpenFile(QString());
    QVERIFY(Commands().run(QString::fromLatin1(Cmd::Main::mnfextractlinks)));
    // After the cancelled file choice the window count is still two.
    QCOMPARE(p.windows(), 2);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstLinkExtract::filterFromMenu()
{
    EditorProgram p;
    // The empty anchor yields no line, and the unquoted address "b.htm" is kept as written.
    Document *w = p.open(u"<P><A HREF=\"a.htm\">A</A>\r\n<A HREF=\"\"></A><a href=b.htm>B</a></P>\r\n"_qs);
    p.f.prompter.expectMessage(u"Filter operation complete."_qs);
    QVERIFY(Commands().run(QString::fromLatin1(Cmd::Doc::mnuURLExtractLinks)));
    QCOMPARE(w->Editor()->TextAll(), u"a.htm,A\r\nb.htm,B\r\n"_qs);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

QTEST_MAIN(TstLinkExtract)
#include "tst_linkextract.moc"
