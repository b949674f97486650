// The picture viewport: its geometry, what it paints, and files it cannot read.

#include "AppFixture.h"
#include "TestPictures.h"
#include "cPicBox.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QtTest>

#include <sys/stat.h>

namespace {

// A picture whose every pixel tells where it is.
QImage positionPicture(int w, int h)
{
    // Red holds x mod 256, green holds y mod 256, and blue adds 64 for each full 256 columns. For
    // example, pixel (333, 299) is (77, 43, 64).
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 64));
    return img;
}

// Members are built in declaration order, so the fixture exists before the widgets. The viewport
// and bars are children of window and are deleted with it.
struct Viewer {
    AppFixture f;
    QWidget window;
    PicViewport *view = new PicViewport(&window);
    QScrollBar *h = new QScrollBar(Qt::Horizontal, &window);
    QScrollBar *v = new QScrollBar(Qt::Vertical, &window);
    cPicBox box;

    Viewer()
    {
        f.usePlainFolders();
        // The viewport is 268 by 215, the size the geometry rows assume.
        view->setGeometry(0, 0, 268, 215);
        // With a range of 0..100, a bar value acts as a percentage of the overflow.
        h->setRange(0, 100);
        v->setRange(0, 100);
        window.resize(300, 250);
        // The window is shown so that isVisible() and isHidden() on the bars reflect what the box
        // sets.
        window.show();
        box.setContainer(view);
        box.setHScroll(h);
        box.setVScroll(v);
    }
    QString write(const QString &name, const QImage &img)
    {
        const QString path = f.tempPath(name);
        // QImage::save picks the format from the file's suffix. The path is returned whether or
        // not the save worked.
        img.save(path);
        return path;
    }
};

} // namespace

class TestPicBox : public QObject {
    Q_OBJECT

private slots:
    void geometry_data();
    void geometry();
    void paintsTheVisiblePart();
    void stretched();
    void failedLoadKeepsPicture_data();
    void failedLoadKeepsPicture();
    void wrongBarIsRefused();
    void measuredAsShown_data();
    void measuredAsShown();
};

void TestPicBox::geometry_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("hValue");
    QTest::addColumn<int>("hMax");
    QTest::addColumn<int>("vValue");
    QTest::addColumn<int>("vMax");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QSize>("destination");
    QTest::addColumn<bool>("hBar");
    QTest::addColumn<bool>("vBar");

    // The viewport is 268 x 215 throughout.
    QTest::newRow("small picture") << QSize(100, 80) << 50 << 100 << 50 << 100 << 0 << QRect(0, 0, 100, 80)
                                   << QSize(100, 80) << false << false;
    QTest::newRow("exactly fits") << QSize(268, 215) << 100 << 100 << 100 << 100 << 0 << QRect(0, 0, 268, 215)
                                  << QSize(268, 215) << false << false;
    // The offset is the overflow times the value over the maximum: (400 − 268) × 50 / 100 = 66.
    QTest::newRow("wide, bar halfway") << QSize(400, 100) << 50 << 100 << 0 << 100 << 0 << QRect(66, 0, 268, 100)
                                       << QSize(268, 100) << true << false;
    // At the maximum, the whole overflow is used: 400 − 268 = 132 and 300 − 215 = 85.
    QTest::newRow("both bars at max") << QSize(400, 300) << 100 << 100 << 10 << 10 << 0 << QRect(132, 85, 268, 215)
                                      << QSize(268, 215) << true << true;
    // Overflows of 1 and 3 at half range give 0.5 and 1.5, which round to 0 and 2, halves going to
    // the even number. Both bars still show for a single spare pixel.
    QTest::newRow("halves round to even") << QSize(269, 218) << 1 << 2 << 1 << 2 << 0 << QRect(0, 2, 268, 215)
                                          << QSize(268, 215) << true << true;
    // A maximum of 0 gives an offset of 0, even with vValue 5.
    QTest::newRow("zero range gives 0") << QSize(400, 300) << 0 << 0 << 5 << 0 << 0 << QRect(0, 0, 268, 215)
                                        << QSize(268, 215) << true << true;
    // Mode 1 takes the whole picture as the source and fills the viewport with it, so no bar is
    // needed.
    QTest::newRow("stretched") << QSize(400, 30) << 50 << 100 << 50 << 100 << 1 << QRect(0, 0, 400, 30)
                               << QSize(268, 215) << false << false;
}

void TestPicBox::geometry()
{
    QFETCH(QSize, picture);
    QFETCH(int, hValue);
    QFETCH(int, hMax);
    QFETCH(int, vValue);
    QFETCH(int, vMax);
    QFETCH(int, mode);
    QFETCH(QRect, source);
    QFETCH(QSize, destination);
    QFETCH(bool, hBar);
    QFETCH(bool, vBar);

    const PicBoxGeometry g = ComputePicBoxGeometry(picture, QSize(268, 215), hValue, hMax, vValue, vMax, mode);
    QCOMPARE(QRect(g.left, g.top, g.srcWidth, g.srcHeight), source);
    QCOMPARE(QSize(g.dstWidth, g.dstHeight), destination);
    QCOMPARE(g.hBarVisible, hBar);
    QCOMPARE(g.vBarVisible, vBar);
}

void TestPicBox::paintsTheVisiblePart()
{
    Viewer w;
    const QImage img = positionPicture(400, 300);
    const QString path = w.write(QStringLiteral("big.png"), img);
    w.h->setValue(50);
    w.v->setValue(100);
    QVERIFY(w.box.setPicFileName(path));
    // Left 66 and Top 85 follow the geometry formula for values 50 and 100 out of 100.
    QCOMPARE(w.box.Left(), 66);
    QCOMPARE(w.box.Top(), 85);
    QVERIFY(w.h->isVisible());
    QVERIFY(w.v->isVisible());
    const QImage &canvas = w.view->canvas();
    // The canvas's top-left pixel is picture pixel (66, 85), and its bottom-right (267, 214) is
    // picture pixel (333, 299).
    QCOMPARE(canvas.pixel(0, 0), img.pixel(66, 85));
    QCOMPARE(canvas.pixel(267, 214), img.pixel(66 + 267, 85 + 214));

    // Moving a bar repaints from the new offset.
    w.h->setValue(100);
    // HScroll_Change is called after setValue so that the box recomputes from the new value.
    w.box.HScroll_Change();
    QCOMPARE(w.box.Left(), 132);
    // The right edge of the canvas now shows the last picture column, 399.
    QCOMPARE(w.view->canvas().pixel(267, 0), img.pixel(399, 85));

    // A small picture: both bars hidden, painted whole in the top left corner.
    const QImage small = positionPicture(40, 30);
    QVERIFY(w.box.setPicFileName(w.write(QStringLiteral("small.png"), small)));
    QCOMPARE(w.box.Left(), 0);
    QCOMPARE(w.box.Top(), 0);
    QVERIFY(w.h->isHidden());
    QVERIFY(w.v->isHidden());
    QCOMPARE(w.view->canvas().pixel(39, 29), small.pixel(39, 29));
    // Past the 40-pixel-wide picture, the canvas shows the window's background colour.
    QCOMPARE(w.view->canvas().pixel(41, 0), w.view->palette().color(QPalette::Window).rgb());
    QVERIFY(w.f.prompter.messages().isEmpty());
}

void TestPicBox::stretched()
{
    Viewer w;
    QImage img(2, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(1, 0, qRgb(0, 0, 255));
    QVERIFY(w.box.setPicFileName(w.write(QStringLiteral("two.png"), img)));
    // Switching the mode after loading repaints at once. Two pixels stretched over 268 columns
    // make the left half red and the right half blue.
    w.box.setViewMode(1);
    QVERIFY(w.h->isHidden());
    QVERIFY(w.v->isHidden());
    QCOMPARE(QColor(w.view->canvas().pixel(10, 200)).red(), 255);
    QCOMPARE(QColor(w.view->canvas().pixel(260, 5)).blue(), 255);
}

void TestPicBox::failedLoadKeepsPicture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::newRow("not a picture") << QStringLiteral("text") << QStringLiteral("Unsupported image format");
    QTest::newRow("fifo") << QStringLiteral("fifo") << QStringLiteral("Not a regular file");
    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("Not a regular file");
    QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("File not found");
}

void TestPicBox::failedLoadKeepsPicture()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    Viewer w;
    const QString good = w.write(QStringLiteral("good.png"), positionPicture(50, 40));
    QVERIFY(w.box.setPicFileName(good));

    // bad has a .gif suffix in every row. The missing row creates nothing at that path.
    QString bad = w.f.tempPath(QStringLiteral("bad.gif"));
    if (kind == QLatin1String("text"))
        writeBytes(bad, "GIF? no, just words\n");
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(bad).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(bad));

    // Two messages are expected in order: the error with its reason and path, then the format
    // notice.
    w.f.prompter.expectMessage(QStringLiteral("Error: ") + error + QStringLiteral(": ") + bad)
        .expectMessage(bad + QStringLiteral(" is not a valid format."));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!w.box.setPicFileName(bad));
    // The 5-second bound catches a load that would block on the FIFO while waiting for a writer.
    QVERIFY(clock.elapsed() < 5000);
    // A failed load keeps the earlier file name and its 50 × 40 picture.
    QCOMPARE(w.box.PicFileName(), good);
    QCOMPARE(w.box.Picture().size(), QSize(50, 40));
    // Messages are recorded as the caption, a bar, then the text.
    QCOMPARE(w.f.prompter.messages().at(1), QStringLiteral("Image Mapper|") + bad + QStringLiteral(" is not a valid format."));
}

void TestPicBox::wrongBarIsRefused()
{
    Viewer w;
    QScrollBar upright(Qt::Vertical);
    upright.setObjectName(QStringLiteral("VScroll9"));
    w.f.prompter.expectMessage(QStringLiteral("VScroll9 is not an HScrollBar. Ignored."));
    // A vertical bar passed to setHScroll is refused with a message naming its objectName, and the
    // horizontal bar set earlier stays in place.
    w.box.setHScroll(&upright);
    QCOMPARE(w.box.HScroll(), w.h);
    QCOMPARE(w.f.prompter.messages(),
             QStringList{QStringLiteral("CPicBox Class Error|VScroll9 is not an HScrollBar. Ignored.")});
}

void TestPicBox::measuredAsShown_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("shown");
    // Orientations 1 to 3 keep the stored 40 × 24, while 5 to 8 expect the two sides swapped to 24
    // × 40.
    QTest::newRow("upright") << 1 << QSize(40, 24);
    QTest::newRow("upside down") << 3 << QSize(40, 24);
    QTest::newRow("mirrored") << 2 << QSize(40, 24);
    QTest::newRow("turned right") << 6 << QSize(24, 40);
    QTest::newRow("turned left") << 8 << QSize(24, 40);
    QTest::newRow("turned and mirrored") << 5 << QSize(24, 40);
    QTest::newRow("turned and mirrored, other way") << 7 << QSize(24, 40);
}

// A photo stored on its side is measured the way it is shown.
void TestPicBox::measuredAsShown()
{
    QFETCH(int, orientation);
    QFETCH(QSize, shown);
    Viewer w;
    const QString path = w.f.tempPath(QStringLiteral("photo.jpg"));
    QVERIFY(writeOrientedJpeg(path, QSize(40, 24), orientation));
    // Measuring the file without loading it and loading it both give the shown size, not the
    // stored one.
    QCOMPARE(MeasurePictureFile(path), shown);
    QVERIFY(w.box.setPicFileName(path));
    QCOMPARE(w.box.Picture().size(), shown);
}

QTEST_MAIN(TestPicBox)
#include "tst_picbox.moc"
