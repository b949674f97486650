#pragma once
// Writes a picture as a GIF file: a picture of at most 256 colours keeps them
// exactly (pixels of alpha below 128 share one transparent entry), one of more
// is reduced by Qt (with error diffusion); giflib encodes it. The file is written whole or not at
// all, with the permissions the user's other new files get.

#include <QByteArray>
#include <QString>

class QImage;

// The GIF bytes of the picture; empty with `error` set when it cannot be encoded.
QByteArray EncodeGif(const QImage &picture, QString *error = nullptr);
// Encodes and writes; false with `error` set on any failure (the old file stays).
bool WriteGifFile(const QImage &picture, const QString &path, QString *error = nullptr);
