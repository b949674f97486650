// Link tags, transfers and searches over entry items; the quoted values of the
// URL tools' link and image tags.

#include "AppFixture.h"
#include "HostileValues.h"
#include "PageCreator.h"
#include "UrlItemModel.h"
#include "UrlListLogic.h"

#include <QStringMatcher>
#include <QtTest>

// Lets the enums be QTest data columns and QFETCH targets.
Q_DECLARE_METATYPE(TransferPart)
Q_DECLARE_METATYPE(UrlSearchQuery::Logic)
Q_DECLARE_METATYPE(UrlSearchQuery::Field)
Q_DECLARE_METATYPE(UrlSearchResult::Missing)

class TestUrlListLogic : public QObject {
    Q_OBJECT
private slots:
    void linkTag_data();
    void linkTag();
    void quotedValues_data();
    void quotedValues();
    void views();
    void transfer_data();
    void transfer();
    void search_data();
    void search();
    void searchFoldsAccents();
    void searchWithoutCaseAsQtFolds_data();
    void searchWithoutCaseAsQtFolds();
    void removeRows();
    void itemsKeepTheirTexts();
};

// The text loses its surrounding blanks and line end. A quote in the URL becomes &quot; so it
// cannot close the href attribute.
void TestUrlListLogic::linkTag_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::newRow("plain") << "x.html" << "Home" << "<a href=\"x.html\">Home</a>";
    QTest::newRow("line end and blanks go") << "x.html" << "  Home \r\n" << "<a href=\"x.html\">Home</a>";
    QTest::newRow("empty text") << "x.html" << "" << "<a href=\"x.html\"></a>";
    QTest::newRow("quote in URL stays inside") << "a\" onclick=\"x" << "t" << "<a href=\"a&quot; onclick=&quot;x\">t</a>";
}

void TestUrlListLogic::linkTag()
{
    QFETCH(QString, url);
    QFETCH(QString, text);
    QTEST(MakeLinkTag(url, text), "tag");
    // The line is trimmed and split at its first comma only: " a.html,A, b " gives href a.html and
    // text "A, b".
    QCOMPARE(UrlLineToLinkTag(QStringLiteral(" a.html,A, b ")), QStringLiteral("<a href=\"a.html\">A, b</a>"));
}

void TestUrlListLogic::quotedValues_data()
{
    // value and written pairs come from addHostileValueRows, so these tags use the same rows as
    // its other users.
    addHostileValueRows();
}

// Every quoted value of the link lists and the page creator goes through one rule.
void TestUrlListLogic::quotedValues()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    AppFixture f;
    QCOMPARE(MakeLinkTag(value, "t"), "<a href=\"" + written + "\">t</a>");
    // The image line writes the same value as SRC and ALT, and both must be encoded exactly as the
    // link tag's href.
    QCOMPARE(PageImageLine(value, value, QString()),
             "<IMG SRC=\"" + written + "\" ALT=\"" + written + "\"><P>\r\n");
}

void TestUrlListLogic::views()
{
    const QStringList items{"u1,c1", "plain", "u3,", " u4 , c4 "};
    UrlItemModel model;
    const auto rows = [&](UrlView view) {
        model.setItems(items, view);
        return model.rows();
    };
    // The URL view shows the part before the first comma, with only the line's leading blanks
    // gone: " u4 , c4 " gives "u4 ". A line without a comma is shown whole.
    QCOMPARE(rows(UrlView::Urls), (QStringList{"u1", "plain", "u3", "u4 "}));
    // An item without a comma is its own comment.
    QCOMPARE(rows(UrlView::Comments), (QStringList{"c1", "plain", "", " c4"}));
    // The Both view shows each item untouched, blanks included.
    QCOMPARE(rows(UrlView::Both), items);
    QCOMPARE(model.rowCount(), 4);
    // The model still holds the last view set, Both, so row 3 is the untrimmed item.
    QCOMPARE(model.index(3, 0).data().toString(), QStringLiteral(" u4 , c4 "));
    // The length of "plain", the row 1 text in the Both view.
    QCOMPARE(model.rowLength(1), 5);
}

// Rows are given as {2, 0} but come out in item order. newline adds CR LF after each row, and
// convert makes a link tag. A link made from the URL alone has empty text; one from the comment
// alone has an empty href. " b.html " has no comma, so its comment is itself, trimmed.
// SelectionAsComment uses the passed selection text as each link's text and gives tags whatever
// convert is, with no CR LF even when newline is set. No rows give an empty string.
void TestUrlListLogic::transfer_data()
{
    QTest::addColumn<TransferPart>("part");
    QTest::addColumn<bool>("convert");
    QTest::addColumn<bool>("newline");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("text");
    using P = TransferPart;
    const QList<int> two{2, 0};
    QTest::newRow("both, newline, rows in order") << P::Both << false << true << two << "a.html,A\r\nc.html,C, c\r\n";
    QTest::newRow("both as links") << P::Both << true << true << two
                                   << "<a href=\"a.html\">A</a>\r\n<a href=\"c.html\">C, c</a>\r\n";
    QTest::newRow("URL only") << P::UrlOnly << false << false << two << "a.htmlc.html";
    QTest::newRow("URL only as link: empty text") << P::UrlOnly << true << false << QList<int>{0}
                                                  << "<a href=\"a.html\"></a>";
    QTest::newRow("comment only as link: empty address") << P::CommentOnly << true << true << QList<int>{0}
                                                         << "<a href=\"\">A</a>\r\n";
    QTest::newRow("comment only") << P::CommentOnly << false << true << QList<int>{1} << "b.html\r\n";
    QTest::newRow("selection as text, one row") << P::SelectionAsComment << false << true << QList<int>{0}
                                                << "<a href=\"a.html\">here</a>";
    QTest::newRow("selection as text, two rows") << P::SelectionAsComment << true << true << two
                                                 << "<a href=\"a.html\">here</a><a href=\"c.html\">here</a>";
    QTest::newRow("no rows") << P::Both << false << true << QList<int>{} << "";
}

void TestUrlListLogic::transfer()
{
    QFETCH(TransferPart, part);
    QFETCH(bool, convert);
    QFETCH(bool, newline);
    QFETCH(QList<int>, rows);
    const QStringList items{"a.html,A", " b.html ", "c.html,C, c"};
    // The options go as {part, convert, newline}; "here" is the selection text that
    // SelectionAsComment uses.
    QTEST(BuildTransferText(items, rows, {part, convert, newline}, QStringLiteral("here")), "text");
}

void TestUrlListLogic::search_data()
{
    using Q = UrlSearchQuery;
    using M = UrlSearchResult::Missing;
    QTest::addColumn<Q::Field>("field");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<bool>("containing1");
    QTest::addColumn<Q::Logic>("logic");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<bool>("containing2");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<M>("missing");
    QTest::addColumn<QStringList>("items");
    // Every row searches the same three items in search(); Logic::Ignore leaves text2 unused. With
    // And, the second text filters the first result: containing "html" and not "news". With Or,
    // the two results are joined, so an item matching both texts appears twice. A blank text1
    // reports Missing::Text1 and returns every item. A blank text2 reports Missing::Text2 and
    // keeps the first result. With And and an empty first result, Text2 is reported and nothing is
    // returned.
    const auto E = Q::Field::Either;
    QTest::newRow("case blind") << E << "index" << true << Q::Logic::Ignore << "" << true << false << M::None
                                << QStringList{"Index.html,Start", "news.html,index of news"};
    QTest::newRow("case sensitive") << E << "index" << true << Q::Logic::Ignore << "" << true << true << M::None
                                    << QStringList{"news.html,index of news"};
    QTest::newRow("not containing") << E << "index" << false << Q::Logic::Ignore << "" << true << false << M::None
                                    << QStringList{"a.html,About"};
    QTest::newRow("URLs only") << Q::Field::Urls << "news" << true << Q::Logic::Ignore << "" << true << false
                               << M::None << QStringList{"news.html,index of news"};
    QTest::newRow("comments only") << Q::Field::Comments << "html" << true << Q::Logic::Ignore << "" << true
                                   << false << M::None << QStringList{};
    QTest::newRow("and narrows") << E << "html" << true << Q::Logic::And << "news" << false << false << M::None
                                 << QStringList{"Index.html,Start", "a.html,About"};
    QTest::newRow("and, nothing first: second text not looked at")
        << E << "zzz" << true << Q::Logic::And << "" << true << false << M::Text2 << QStringList{};
    QTest::newRow("or lists both-matching twice")
        << E << "index" << true << Q::Logic::Or << "a" << true << false << M::None
        << QStringList{"Index.html,Start", "news.html,index of news", "Index.html,Start", "a.html,About"};
    QTest::newRow("no first text") << E << "  " << true << Q::Logic::Ignore << "" << true << false << M::Text1
                                   << QStringList{"Index.html,Start", "news.html,index of news", "a.html,About"};
    QTest::newRow("no second text keeps the first result")
        << E << "About" << true << Q::Logic::Or << " " << true << false << M::Text2 << QStringList{"a.html,About"};
}

void TestUrlListLogic::search()
{
    UrlSearchQuery q;
    QFETCH(UrlSearchQuery::Field, field);
    QFETCH(QString, text1);
    QFETCH(bool, containing1);
    QFETCH(UrlSearchQuery::Logic, logic);
    QFETCH(QString, text2);
    QFETCH(bool, containing2);
    QFETCH(bool, caseSensitive);
    q.field = field;
    q.text1 = text1;
    q.containing1 = containing1;
    q.logic = logic;
    q.text2 = text2;
    q.containing2 = containing2;
    q.caseSensitive = caseSensitive;
    // The same three items for every row, so each expected list is a subsequence of them, or a
    // repeat under Or.
    const UrlSearchResult r =
        RunUrlSearch(QStringList{"Index.html,Start", "news.html,index of news", "a.html,About"}, q);
    QTEST(r.missing, "missing");
    QTEST(r.items.toStringList(), "items");
}

// Without case, the accented letter matches its capital (café and CAFÉ), but plain "cafe" is not
// found, so é does not match e. With case, only the exact CAFÉ matches.
void TestUrlListLogic::searchFoldsAccents()
{
    const QStringList items{"caf\u00e9.html,Caf\u00e9", "cafe.html,Cafe", "x.html,CAF\u00c9"};
    QCOMPARE(UrlSearchMatch(items, UrlView::Both, "CAF\u00c9", Qt::CaseInsensitive, true).toStringList(),
             (QStringList{items[0], items[2]}));
    QCOMPARE(UrlSearchMatch(items, UrlView::Both, "CAF\u00c9", Qt::CaseSensitive, true).toStringList(),
             QStringList{items[2]});
}

// Each text is compared against what QStringMatcher finds in the items in
// searchWithoutCaseAsQtFolds. The rows mix cases, letters next to ASCII punctuation, repeats and
// one-letter texts against items holding non-ASCII characters.
void TestUrlListLogic::searchWithoutCaseAsQtFolds_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("word") << "gardens";
    QTest::newRow("capitals") << "GARDENS";
    QTest::newRow("k finds the Kelvin sign") << "park";
    QTest::newRow("s finds the long s") << "ss";
    QTest::newRow("starts with a non-letter") << "@x";
    QTest::newRow("one letter") << "Z";
    QTest::newRow("repeats") << "aab";
    QTest::newRow("punctuation next to letters") << "[a";
}

void TestUrlListLogic::searchWithoutCaseAsQtFolds()
{
    // The quick search of ASCII texts finds exactly what Qt's own does.
    QFETCH(QString, text);
    const QStringList items{"http://a/Gardens.html,Our GARDENS",
                            "gardens",
                            "xgardenS",
                            "garden",
                            "par\u212A.html,Par\u212A",
                            "PAR\u212A",
                            "cla\u017F\u017Fic,cla\u017Fs",
                            "`x @X [A {a",
                            "z",
                            "\U0001F600Z\u00e9",
                            "aaab",
                            "aab",
                            "ab",
                            ""};
    QStringList expected;
    for (const QString &item : items)
        if (QStringMatcher(text, Qt::CaseInsensitive).indexIn(item) >= 0)
            expected << item;
    // The last argument chooses items that contain the text (true) or lack it (false).
    QCOMPARE(UrlSearchMatch(items, UrlView::Both, text, Qt::CaseInsensitive, true).toStringList(), expected);
    QStringList lacking = items;
    for (const QString &item : expected)
        lacking.removeOne(item);
    QCOMPARE(UrlSearchMatch(items, UrlView::Both, text, Qt::CaseInsensitive, false).toStringList(), lacking);
}

void TestUrlListLogic::removeRows()
{
    UrlItems list(QStringList{"a", "b", "c", "d", "e"});
    // Indices may be unordered and repeated: rows 0, 3 and 4 go once each, leaving b and c.
    list.removeRows({3, 0, 3, 4});
    QCOMPARE(list.toStringList(), (QStringList{"b", "c"}));
    // An empty row list changes nothing.
    list.removeRows({});
    QCOMPARE(list.toStringList(), (QStringList{"b", "c"}));
}

// Lists that share one text (a search result and its source) stay apart as
// either changes.
void TestUrlListLogic::itemsKeepTheirTexts()
{
    UrlItems a(QStringList{"a,caf\u00e9", "", "\U0001F600,3"});
    UrlItems b;
    // appendFrom copies item 2 of a; the later changes to a must leave b's copies as they were.
    b.appendFrom(a, 2);
    b.appendFrom(a, 0);
    // A leading U+FEFF in an appended item is kept as text.
    b.append(QStringView(u"\ufeffnew"));
    b.appendFrom(a, 1);
    a.removeRows({0});
    a.append(QStringView(u"d"));
    QCOMPARE(b.toStringList(), (QStringList{"\U0001F600,3", "a,caf\u00e9", QStringLiteral("\ufeffnew"), ""}));
    QCOMPARE(a.toStringList(), (QStringList{"", "\U0001F600,3", "d"}));
    UrlItems c = a;
    c.append(b);
    // Appending a list to itself doubles it, with every item in its original order.
    c.append(c);
    QCOMPARE(c.toStringList(), (a.toStringList() + b.toStringList()) + (a.toStringList() + b.toStringList()));
    QCOMPARE(a.toStringList(), (QStringList{"", "\U0001F600,3", "d"}));
    // One buffer read item after item holds each one alone.
    QString buffer;
    // at fills the shared buffer and returns the item. Reading a shorter item after a longer one
    // must leave none of the longer text behind.
    QCOMPARE(b.at(1, buffer), QStringLiteral("a,caf\u00e9"));
    QCOMPARE(b.at(0, buffer), QStringLiteral("\U0001F600,3"));
    // The empty item reads back as an empty string.
    QCOMPARE(b.at(3, buffer), QString());
    // Equality compares the item texts, so a list rebuilt from c's strings equals c.
    QVERIFY(c == UrlItems(c.toStringList()));
    QVERIFY(!(a == b));
}

QTEST_GUILESS_MAIN(TestUrlListLogic)
#include "tst_urllistlogic.moc"
