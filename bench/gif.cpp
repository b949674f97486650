// A GIF copy of a 4000x4000 picture: read the BMP, reduce it to 256 colours
// and write the GIF, as the body colours window does; beside ImageMagick's
// `convert in.bmp out.gif` on the same file in the same run (imagemagick,
// bench/packages.txt). Wall-clock seconds, best of three.

#include "GifWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSide = 4000;
constexpr int kRuns = 3;

// A photo-like picture: smooth colour gradients with some noise, far more
// than 256 colours.
QImage makePicture()
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < kSide; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = int(seed >> 28) - 8;
            line[x] = qRgb(std::clamp(x * 255 / kSide + noise, 0, 255), std::clamp(y * 255 / kSide + noise, 0, 255),
                           std::clamp((x + y) * 255 / (2 * kSide) - noise, 0, 255));
        }
    }
    return image;
}

// ImageMagick's convert, or "" (a stand-in of that name may come first on the path).
QString imageMagick()
{
    for (const QString &convert : {QStandardPaths::findExecutable(QStringLiteral("convert")), QStringLiteral("/usr/bin/convert")}) {
        if (convert.isEmpty())
            continue;
        QProcess p;
        p.start(convert, {QStringLiteral("-version")});
        if (p.waitForFinished(10000) && p.readAllStandardOutput().startsWith("Version: ImageMagick"))
            return convert;
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("in.bmp"));
    if (!makePicture().save(bmp, "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(bmp));
        return 1;
    }
    std::printf("picture: %dx%d BMP, %.1f MB\n", kSide, kSide, QFileInfo(bmp).size() / 1e6);

    double ours = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        QImageReader reader(bmp);
        reader.setAllocationLimit(0);
        const QImage picture = reader.read();
        QString error;
        if (picture.isNull() || !WriteGifFile(picture, dir.filePath(QStringLiteral("ours.gif")), &error)) {
            std::fprintf(stderr, "GIF copy failed: %s\n", qPrintable(error));
            return 1;
        }
        ours = std::min(ours, t.nsecsElapsed() / 1e9);
    }
    std::printf("quire97 GIF copy:       %.3f s (%.1f MB)\n", ours,
                QFileInfo(dir.filePath(QStringLiteral("ours.gif"))).size() / 1e6);

    const QString convert = imageMagick();
    if (convert.isEmpty()) {
        std::printf("convert (ImageMagick): not installed, no ratio\n");
        return 0;
    }
    double peer = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.start(convert, {bmp, dir.filePath(QStringLiteral("peer.gif"))});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            std::fprintf(stderr, "convert failed: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        peer = std::min(peer, t.nsecsElapsed() / 1e9);
    }
    std::printf("convert in.bmp out.gif: %.3f s (%.1f MB)\n", peer,
                QFileInfo(dir.filePath(QStringLiteral("peer.gif"))).size() / 1e6);
    std::printf("ratio quire97/convert:  %.2f (goal <= 1.5)\n", ours / peer);
    return 0;
}
