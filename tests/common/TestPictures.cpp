/*
 * Builds test pictures and checks grabs: a solid JPEG gets a hand-made Exif orientation segment
 * spliced in after its start marker, and a widget's area in a window grab is checked for more than
 * one colour.
 */
#include "TestPictures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QWidget>
#include <QtEndian>

namespace {

QByteArray bigEndian16(quint16 v)
{
    QByteArray b(2, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray bigEndian32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// An APP1 segment holding one TIFF entry: Orientation (0x0112) = value.
QByteArray exifOrientation(int orientation)
{
    // The first directory starts at offset 8, right after this eight-byte header, and the single
    // entry below follows it.
    QByteArray tiff = QByteArray("MM") + bigEndian16(0x2A) + bigEndian32(8);
    tiff += bigEndian16(1);                                             // one entry
    tiff += bigEndian16(0x0112) + bigEndian16(3) + bigEndian32(1);       // SHORT, count 1
    tiff += bigEndian16(quint16(orientation)) + bigEndian16(0);          // value, padding
    tiff += bigEndian32(0);                                             // no next IFD
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    // The segment length counts its own two bytes but not the marker: a 6-byte prefix plus 26 TIFF
    // bytes gives 34.
    return QByteArray("\xFF\xE1", 2) + bigEndian16(quint16(body.size() + 2)) + body;
}

} // namespace

bool writeOrientedJpeg(const QString &path, QSize stored, int orientation)
{
    QImage img(stored, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!img.save(&buffer, "JPG") || !jpeg.startsWith("\xFF\xD8"))
        return false;
    // Offset 2 puts the segment directly after the two-byte start marker checked above.
    jpeg.insert(2, exifOrientation(orientation));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(jpeg) == jpeg.size() && f.flush();
}

bool showsSomething(QWidget *window, QWidget *part)
{
    if (!part->isVisibleTo(window))
        return false;
    const QImage shot = window->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // Widget coordinates are scaled by the grab's pixel ratio, so at ratio 2 a 10x10 part covers
    // 20x20 image pixels.
    const QRect area(part->mapTo(window, QPoint(0, 0)) * ratio, part->size() * ratio);
    if (area.isEmpty() || !shot.rect().contains(area))
        return false;
    const QRgb first = shot.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shot.pixel(x, y) != first)
                return true;
    return false;
}
