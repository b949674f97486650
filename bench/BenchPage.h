#pragma once
// The page the document benchmarks open: 10 MB of markup, in lines or as one line.

#include <QByteArray>

namespace BenchPage {

inline constexpr qsizetype kSize = 10 * 1024 * 1024;

inline QByteArray makeHtml(bool oneLine)
{
    const QByteArray line = "<P><B>Caf\xc3\xa9</B> \xe2\x82\xac 42 <A HREF=\"x.htm\">link</A> text text text</P>";
    const QByteArray end = oneLine ? QByteArray(" ") : QByteArray("\r\n");
    QByteArray bytes;
    bytes.reserve(kSize + 200);
    while (bytes.size() < kSize)
        bytes += line + end;
    return bytes;
}

} // namespace BenchPage
