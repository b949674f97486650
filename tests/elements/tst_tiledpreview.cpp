// The tiled background preview: how many tiles cover an area, and that the
// picture really repeats from the top left corner.

#include "TiledPreview.h"

#include <QTemporaryDir>
#include <QTest>

class TstTiledPreview : public QObject {
    Q_OBJECT
private slots:
    void grid_data();
    void grid();
    void paintsTilesFromTopLeft();
    void loadRefusesWhatIsNoPicture();
};

void TstTiledPreview::grid_data()
{
    QTest::addColumn<QSize>("tile");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("40x30 over 300x140") << QSize(40, 30) << QSize(300, 140) << 8 << 5;
    QTest::newRow("exact fit") << QSize(50, 70) << QSize(300, 140) << 6 << 2;
    QTest::newRow("larger than the area") << QSize(400, 200) << QSize(300, 140) << 1 << 1;
    QTest::newRow("same size") << QSize(300, 140) << QSize(300, 140) << 1 << 1;
    QTest::newRow("one pixel") << QSize(1, 1) << QSize(3, 2) << 3 << 2;
    QTest::newRow("no picture") << QSize() << QSize(300, 140) << 0 << 0;
    QTest::newRow("no area") << QSize(40, 30) << QSize(0, 0) << 0 << 0;
}

void TstTiledPreview::grid()
{
    QFETCH(QSize, tile);
    QFETCH(QSize, area);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QCOMPARE(ComputeTileGrid(tile, area), (TileGrid{columns, rows}));
}

void TstTiledPreview::paintsTilesFromTopLeft()
{
    // A 40x30 tile, red with a blue top-left pixel: every tile corner is blue.
    QImage tile(40, 30, QImage::Format_RGB32);
    tile.fill(Qt::red);
    tile.setPixel(0, 0, qRgb(0, 0, 255));

    TiledPreview preview;
    preview.resize(300, 140);
    preview.setColor(Qt::green);
    QImage shot = preview.grab().toImage();
    QCOMPARE(shot.pixelColor(150, 70), QColor(Qt::green));

    preview.setTile(tile);
    QCOMPARE(preview.grid(), (TileGrid{8, 5}));
    shot = preview.grab().toImage();
    QCOMPARE(shot.pixelColor(0, 0), QColor(0, 0, 255));
    QCOMPARE(shot.pixelColor(280, 120), QColor(0, 0, 255)); // last, partly shown tile
    QCOMPARE(shot.pixelColor(81, 31), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(299, 139), QColor(Qt::red));

    preview.clearTile();
    QVERIFY(!preview.hasTile());
    QCOMPARE(preview.grab().toImage().pixelColor(0, 0), QColor(Qt::green));
}

void TstTiledPreview::loadRefusesWhatIsNoPicture()
{
    QTemporaryDir dir;
    const QString good = dir.filePath("tile.png");
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    QVERIFY(picture.save(good));

    TiledPreview preview;
    QString error;
    QVERIFY(preview.loadTile(good, &error));
    QCOMPARE(preview.tile().size(), QSize(8, 6));
    QCOMPARE(preview.tileFile(), good);

    // A folder, a missing file and a file that is no picture keep what was shown.
    for (const QString &bad : {dir.path(), dir.filePath("missing.gif"), QStringLiteral("/dev/zero")}) {
        QVERIFY2(!preview.loadTile(bad, &error), qPrintable(bad));
        QVERIFY(!error.isEmpty());
        QCOMPARE(preview.tileFile(), good);
    }
}

QTEST_MAIN(TstTiledPreview)
#include "tst_tiledpreview.moc"
