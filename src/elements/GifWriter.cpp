#include "GifWriter.h"

#include "FileIO.h"

#include <QHash>
#include <QImage>

#include <optional>

#include <gif_lib.h>

namespace {

int appendBytes(GifFileType *gif, const GifByteType *bytes, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), length);
    return length;
}

QString gifError(int code)
{
    const char *text = GifErrorString(code);
    return QStringLiteral("GIF encoder: ") + (text ? QString::fromLatin1(text) : QString::number(code));
}

// The smallest power of two from 2 to 256 that holds `colors` entries.
int tableSize(int colors)
{
    int size = 2;
    while (size < colors)
        size *= 2;
    return size;
}

// The picture with a colour table of its own exact colours, when it has at
// most 256 of them: every pixel of alpha below 128 takes one transparent
// entry, every other pixel its own colour (its alpha dropped). Nothing for a
// picture of more colours.
std::optional<QImage> exactIndexed(const QImage &picture)
{
    // An RGB32 pixel reads as an opaque ARGB32 one: no copy needed.
    const QImage argb = picture.format() == QImage::Format_RGB32 ? picture
                                                                  : picture.convertToFormat(QImage::Format_ARGB32);
    QImage indexed(argb.size(), QImage::Format_Indexed8);
    if (argb.isNull() || indexed.isNull())
        return std::nullopt;
    QList<QRgb> table;
    QHash<QRgb, int> index;
    int transparent = -1;
    // Neighbours mostly share a colour: the last one answers without a look-up.
    QRgb lastPixel = 0;
    int last = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = in[x];
            int i;
            if (last >= 0 && pixel == lastPixel) {
                i = last;
            } else if (qAlpha(pixel) < 128) {
                if (transparent < 0) {
                    if (table.size() == 256)
                        return std::nullopt;
                    transparent = int(table.size());
                    table.append(qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), 0));
                }
                i = transparent;
            } else {
                const QRgb opaque = pixel | 0xff000000u;
                const auto found = index.constFind(opaque);
                if (found != index.constEnd()) {
                    i = *found;
                } else {
                    if (table.size() == 256)
                        return std::nullopt;
                    i = int(table.size());
                    index.insert(opaque, i);
                    table.append(opaque);
                }
            }
            out[x] = uchar(i);
            lastPixel = pixel;
            last = i;
        }
    }
    indexed.setColorTable(table);
    return indexed;
}

} // namespace

QByteArray EncodeGif(const QImage &picture, QString *error)
{
    if (picture.isNull() || picture.width() > 65535 || picture.height() > 65535) {
        if (error)
            *error = QStringLiteral("The picture cannot be stored as GIF (empty, or wider or higher than 65535 pixels).");
        return {};
    }
    // Few colours are kept exactly; only a picture of more is reduced.
    std::optional<QImage> exact = exactIndexed(picture);
    QImage indexed = exact ? *std::move(exact) : picture.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    const QList<QRgb> table = indexed.colorTable();
    const int colors = std::max(1, int(table.size()));

    ColorMapObject *map = GifMakeMapObject(tableSize(colors), nullptr);
    if (!map) {
        if (error)
            *error = gifError(E_GIF_ERR_NOT_ENOUGH_MEM);
        return {};
    }
    int transparent = -1;
    for (int i = 0; i < map->ColorCount; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        map->Colors[i] = {GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
        if (transparent < 0 && i < table.size() && qAlpha(c) < 128)
            transparent = i;
    }

    QByteArray out;
    int code = 0;
    GifFileType *gif = EGifOpen(&out, appendBytes, &code);
    if (!gif) {
        GifFreeMapObject(map);
        if (error)
            *error = gifError(code);
        return {};
    }
    bool ok = true;
    // A transparent entry needs the 89a form and a control block before the image.
    if (transparent >= 0) {
        EGifSetGifVersion(gif, true);
    }
    ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), map->BitsPerPixel, 0, map) == GIF_OK;
    if (ok && transparent >= 0) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = transparent;
        GifByteType block[4];
        const size_t length = EGifGCBToExtension(&gcb, block);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), block) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < indexed.height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifByteType *>(indexed.constScanLine(y)), indexed.width()) == GIF_OK;
    const int failure = gif->Error;
    int closeError = 0;
    if (EGifCloseFile(gif, &closeError) != GIF_OK && ok) {
        ok = false;
        code = closeError;
    } else if (!ok) {
        code = failure;
    }
    GifFreeMapObject(map);
    if (!ok) {
        if (error)
            *error = gifError(code);
        return {};
    }
    return out;
}

bool WriteGifFile(const QImage &picture, const QString &path, QString *error)
{
    const QByteArray bytes = EncodeGif(picture, error);
    if (bytes.isEmpty())
        return false;
    return FileIO::writeAll(path, bytes, error);
}
