#pragma once
// Sound files for tests.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

// Writes a quarter second of 8-bit mono silence as a WAV file.
inline bool writeWav(const QString &path)
{
    const quint32 samples = 2000;
    QByteArray b("RIFF");
    const auto u32 = [&b](quint32 v) { v = qToLittleEndian(v); b.append(reinterpret_cast<const char *>(&v), 4); };
    const auto u16 = [&b](quint16 v) { v = qToLittleEndian(v); b.append(reinterpret_cast<const char *>(&v), 2); };
    u32(36 + samples);
    b.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    b.append("data");
    u32(samples);
    b.append(QByteArray(int(samples), char(0x80)));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size() && f.flush();
}
