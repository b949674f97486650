// Frame-set pages: the FRAME tag, each layout's FRAMESET, the page around it,
// and the layout geometry the builder windows draw and hit-test with.

#include "AppFixture.h"
#include "FrameSets.h"

#include <QtTest>

// Registering FrameSettings as a metatype lets it serve as a QTest data column.
Q_DECLARE_METATYPE(FrameSettings)

namespace {

// The text expected for a default-constructed record: placeholder source and FRAMEBORDER=YES,
// four-space indent, and CRLF between attributes. Every attribute but the last ends with a space.
const QString kUntouchedFrame = QStringLiteral("    <FRAME \r\n"
                                               "    SRC=\"Insert URL for this frame\" \r\n"
                                               "    FRAMEBORDER=YES\r\n"
                                               "    >");

// Fills only src and frameborder; every other field stays empty and so is left out of the tag.
FrameSettings defaults()
{
    FrameSettings r;
    r.src = QStringLiteral("a.html");
    r.frameborder = QStringLiteral("yes");
    return r;
}

} // namespace

class TestFrameSets : public QObject {
    Q_OBJECT

private slots:
    void untouchedLayoutZero()
    {
        AppFixture f;
        const std::array<FrameSettings, 5> table{};
        // Layout 0 is two rows of 50% each. The FRAMESET tags are not indented and every frame is
        // followed by CRLF.
        QCOMPARE(BuildFrameSet(0, table), QStringLiteral("<FRAMESET ROWS=\"50%,50%\">\r\n") + kUntouchedFrame +
                                              QStringLiteral("\r\n") + kUntouchedFrame +
                                              QStringLiteral("\r\n</FRAMESET>\r\n"));
    }

    void frameTag_data()
    {
        QTest::addColumn<FrameSettings>("record");
        QTest::addColumn<QString>("tag");
        FrameSettings r = defaults();
        QTest::newRow("settings window defaults") << r
            << QStringLiteral("    <FRAME \r\n    SRC=\"a.html\" \r\n    FRAMEBORDER=yes\r\n    >");
        r = defaults();
        r.marginwidth = QStringLiteral("0");
        r.marginheight = QStringLiteral("px");
        r.framespacing = QStringLiteral("10px");
        // A margin of "0" or one with no leading digits ("px") writes no attribute at all, while
        // FRAMESPACING is copied verbatim.
        QTest::newRow("margins by their leading number") << r
            << QStringLiteral("    <FRAME \r\n    SRC=\"a.html\" \r\n    FRAMESPACING=10px \r\n"
                              "    FRAMEBORDER=yes\r\n    >");
        r = defaults();
        r.name = QStringLiteral("main");
        r.marginwidth = QStringLiteral("4");
        r.marginheight = QStringLiteral("5");
        r.frameborder = QStringLiteral("no");
        r.scrolling = QStringLiteral("no");
        // resize holds the keyword itself, written bare.
        r.resize = QStringLiteral("NORESIZE");
        QTest::newRow("every attribute") << r
            << QStringLiteral("    <FRAME \r\n    SRC=\"a.html\" \r\n    NAME=\"main\" \r\n    MARGINWIDTH=4 \r\n"
                              "    MARGINHEIGHT=5 \r\n    FRAMEBORDER=no \r\n    SCROLLING=no \r\n    NORESIZE\r\n    >");
        r = defaults();
        r.src = QStringLiteral("a \"b\".html?x=1&y=2&amp;z");
        r.name = QStringLiteral("say \"hi\"");
        // Quotes become &quot; and a lone & becomes &amp;, while an existing "&amp;" is kept
        // instead of becoming &amp;amp;.
        QTest::newRow("quotes and ampersands stay inside the value") << r
            << QStringLiteral("    <FRAME \r\n    SRC=\"a &quot;b&quot;.html?x=1&amp;y=2&amp;z\" \r\n"
                              "    NAME=\"say &quot;hi&quot;\" \r\n    FRAMEBORDER=yes\r\n    >");
    }

    void frameTag()
    {
        QFETCH(FrameSettings, record);
        QFETCH(QString, tag);
        AppFixture f;
        QCOMPARE(BuildFrameTag(record, 1), tag);
    }

    void lowerCaseLayoutTwo()
    {
        AppFixture f;
        f.ctx.settings.LowerCaseFlag = true;
        std::array<FrameSettings, 5> table{};
        // Slot 0 stays empty; frames 1 to 4 use indices 1 to 4.
        for (int i = 1; i <= 4; ++i)
            table[size_t(i)].src = QStringLiteral("F%1.HTML").arg(i);
        table[1].scrolling = QStringLiteral("YES");
        const auto frame = [](int n, const QString &indent, const QString &extra = QString()) {
            return indent + QStringLiteral("<frame \r\n") + indent + QStringLiteral("src=\"F%1.HTML\" \r\n").arg(n) +
                   indent + QStringLiteral("frameborder=yes") + extra + QStringLiteral("\r\n") + indent +
                   QStringLiteral(">");
        };
        // Layout 2 splits columns 25%/75%. Frames 2 to 4 go, eight-space indented, into a nested
        // three-row set on the left, and frame 1 goes on the right with four spaces. Lower case
        // applies to tag and attribute names and to the YES values, but not to the SRC values
        // "F%1.HTML".
        const QString four = QStringLiteral("    "), eight = four + four;
        const QString expected = QStringLiteral("<frameset cols=\"25%,75%\">\r\n    <frameset rows=\"33%,33%,33%\">\r\n") +
                                 frame(2, eight) + QStringLiteral("\r\n") + frame(3, eight) + QStringLiteral("\r\n") +
                                 frame(4, eight) + QStringLiteral("\r\n    </frameset>\r\n") +
                                 frame(1, four, QStringLiteral("\r\n    scrolling=yes")) +
                                 QStringLiteral("\r\n</frameset>\r\n");
        QCOMPARE(BuildFrameSet(2, table), expected);
    }

    void page_data()
    {
        QTest::addColumn<bool>("lower");
        QTest::newRow("upper") << false;
        QTest::newRow("lower") << true;
    }

    void page()
    {
        QFETCH(bool, lower);
        AppFixture f;
        f.ctx.settings.LowerCaseFlag = lower;
        f.ctx.ProductWebAddress = QStringLiteral("https://Example.org/Quire");
        const QString set = QStringLiteral("SET\r\n");
        // Only the markup is lower-cased. The META content, with the web address from
        // ProductWebAddress, and the NOFRAMES sentence stay as they are.
        QString expected = QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE> </TITLE>\r\n<META NAME=\"EDITOR\" CONTENT=\"");
        if (lower)
            expected = expected.toLower();
        expected += QStringLiteral("Markwell Quire 97 - https://Example.org/Quire\">\r\n");
        QString tail = QStringLiteral("</HEAD>\r\n\r\n");
        expected += lower ? tail.toLower() : tail;
        // The FRAMESET text passed in is inserted unchanged.
        expected += set;
        tail = QStringLiteral("\r\n<NOFRAMES>\r\n");
        expected += lower ? tail.toLower() : tail;
        expected += QStringLiteral("This is where to put text that browsers without frames support will display.\r\n");
        tail = QStringLiteral("</NOFRAMES>\r\n\r\n</HTML>\r\n");
        expected += lower ? tail.toLower() : tail;
        QCOMPARE(BuildFrameSetPage(set), expected);
    }

    // Every layout's markup names exactly the frames its drawing has, and the
    // middle of each drawn frame hits that frame, also at odd sizes where
    // the exact divisions fall between pixels.
    void layoutsAgree_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QSizeF>("size");
        for (int l = 0; l < LayoutCount; ++l) {
            QTest::addRow("layout %d, 80x56", l) << l << QSizeF(80, 56);
            // 301x217 is odd-sized, so the exact divisions fall between pixels.
            QTest::addRow("layout %d, 301x217", l) << l << QSizeF(301, 217);
        }
    }

    void layoutsAgree()
    {
        QFETCH(int, layout);
        QFETCH(QSizeF, size);
        AppFixture f;
        std::array<FrameSettings, 5> table{};
        for (int i = 1; i <= 4; ++i)
            table[size_t(i)].src = QStringLiteral("frame%1").arg(i);
        const QString markup = BuildFrameSet(layout, table);
        const int frames = LayoutFrameCount(layout);
        QCOMPARE(markup.count(QStringLiteral("<FRAME ")), frames);
        for (int n = 1; n <= 4; ++n) {
            // The table gives all four sources, so the builder must leave out those beyond the
            // layout's frame count.
            QCOMPARE(markup.contains(QStringLiteral("frame%1").arg(n)), n <= frames);
            if (n > frames)
                continue;
            const QRectF region = FrameRegion(layout, n, QRectF(QPointF(0, 0), size));
            QVERIFY(!region.isEmpty());
            const QPointF c = region.center();
            // The centre of frame n's drawn region must hit frame n again.
            QCOMPARE(HitTestFrame(layout, size.width(), size.height(), c.x(), c.y()), n);
        }
        // Every layout draws at least one divider.
        QVERIFY(!LayoutDividers(layout, QRectF(QPointF(0, 0), size)).isEmpty());
    }

    void frameHits_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("frame");
        // 120 x 90: quarters at 30/90 across, thirds at 30/60 down.
        QTest::newRow("2: left quarter near the bottom") << 2 << QPointF(10, 85) << 4;
        QTest::newRow("2: left quarter, middle") << 2 << QPointF(10, 45) << 3;
        QTest::newRow("2: left quarter, top") << 2 << QPointF(10, 5) << 2;
        QTest::newRow("2: right part") << 2 << QPointF(100, 85) << 1;
        // x = 30 lies exactly on the divider and counts as the right part, frame 1.
        QTest::newRow("2: on the divider itself is not left of it") << 2 << QPointF(30, 85) << 1;
        // y = 45 is the exact middle of 90 and belongs to the top frame; 45.5 goes to the lower
        // one.
        QTest::newRow("0: on the middle line is the top frame") << 0 << QPointF(60, 45) << 1;
        QTest::newRow("0: just below it") << 0 << QPointF(60, 45.5) << 2;
        QTest::newRow("15: bottom strip") << 15 << QPointF(100, 80) << 1;
        QTest::newRow("15: top right") << 15 << QPointF(100, 10) << 3;
    }

    void frameHits()
    {
        QFETCH(int, layout);
        QFETCH(QPointF, point);
        QFETCH(int, frame);
        QCOMPARE(HitTestFrame(layout, 120, 90, point.x(), point.y()), frame);
    }

    void chooserHits_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("layout"); // -1: none
        // Chooser cells are 96 px across and 72 down, with the thumbnail spanning 8..88 by 8..64
        // in each cell, edges included. Layouts fill the grid column by column, four to a column:
        // column 2, row 1 is 2*4+1 = 9, and column 3, row 3 is 15.
        QTest::newRow("first thumbnail's corner") << QPointF(8, 8) << 0;
        QTest::newRow("its far corner, included") << QPointF(88, 64) << 0;
        QTest::newRow("margin between two columns") << QPointF(92, 30) << -1;
        QTest::newRow("margin between two rows") << QPointF(30, 68) << -1;
        QTest::newRow("column 2, row 1") << QPointF(2 * 96 + 40, 72 + 30) << 9;
        QTest::newRow("column 0 runs down: row 3") << QPointF(40, 3 * 72 + 30) << 3;
        QTest::newRow("bottom right") << QPointF(383 - 8, 287 - 8) << 15;
        QTest::newRow("outside the grid") << QPointF(-1, 30) << -1;
    }

    void chooserHits()
    {
        QFETCH(QPointF, point);
        QFETCH(int, layout);
        int column = 0, row = 0;
        const bool hit = HitTestLayout(point.x(), point.y(), column, row);
        QCOMPARE(hit, layout >= 0);
        // LayoutAt is asked only on a hit; a miss must leave column at -1.
        QCOMPARE(hit ? LayoutAt(column, row) : -1, layout);
        if (!hit)
            QCOMPARE(column, -1);
    }

    void storedFramesOutliveLayouts()
    {
        AppFixture f;
        FrameSettings r = defaults();
        r.src = QStringLiteral("four.html");
        // Frame 4's record is kept in FrameTable whatever the layout. Layout 0 has two frames and
        // leaves it out, while layout 3 uses it. Index 0 is ignored, so slot 0 stays empty.
        StoreFrameRecord(4, r);
        StoreFrameRecord(0, defaults()); // ignored
        QVERIFY(!BuildFrameSet(0, frameSets().FrameTable).contains(QStringLiteral("four.html")));
        QVERIFY(BuildFrameSet(3, frameSets().FrameTable).contains(QStringLiteral("SRC=\"four.html\"")));
        QCOMPARE(frameSets().FrameTable[0].src, QString());
    }

    void sourceForFile_data()
    {
        QTest::addColumn<int>("prefix");
        QTest::addColumn<bool>("nameOnly");
        QTest::addColumn<bool>("lowerCase");
        QTest::addColumn<bool>("lowerTags");
        QTest::addColumn<QString>("source");
        const QString dir = QStringLiteral("/home/Ann/My Site/");
        QTest::newRow("file URL of a full path") << 0 << false << false << false
                                                 << QStringLiteral("FILE:///home/Ann/My%20Site/Page.html");
        QTest::newRow("lower-case tags") << 0 << false << false << true
                                         << QStringLiteral("file:///home/Ann/My%20Site/Page.html");
        QTest::newRow("a name alone is relative") << 0 << true << false << false << QStringLiteral("Page.html");
        QTest::newRow("lower-case name") << 0 << true << true << false << QStringLiteral("page.html");
        QTest::newRow("http") << 1 << true << false << false << QStringLiteral("HTTP://Page.html");
        QTest::newRow("none, full path") << 2 << false << false << false << dir + QStringLiteral("Page.html");
    }

    void sourceForFile()
    {
        QFETCH(int, prefix);
        QFETCH(bool, nameOnly);
        QFETCH(bool, lowerCase);
        QFETCH(bool, lowerTags);
        QFETCH(QString, source);
        AppFixture f;
        f.ctx.settings.LowerCaseFlag = lowerTags;
        // The fourth argument is true in every row, so its effect is not varied here.
        QCOMPARE(FrameSourceForFile(QStringLiteral("/home/Ann/My Site/Page.html"), prefix, nameOnly, true, lowerCase),
                 source);
    }
};

QTEST_MAIN(TestFrameSets)
#include "tst_framesets.moc"
