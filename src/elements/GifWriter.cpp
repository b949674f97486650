#include "GifWriter.h"

#include "FileIO.h"

#include <QImage>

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

} // namespace

QByteArray EncodeGif(const QImage &picture, QString *error)
{
    if (picture.isNull() || picture.width() > 65535 || picture.height() > 65535) {
        if (error)
            *error = QStringLiteral("The picture cannot be stored as GIF (empty, or wider or higher than 65535 pixels).");
        return {};
    }
    QImage indexed = picture.format() == QImage::Format_Indexed8 && picture.colorCount() <= 256
                         ? picture
                         : picture.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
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
