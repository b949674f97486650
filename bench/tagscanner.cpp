// Classifying a 10 MB document with the tag scanner, from the start and
// resumed in every state at the middle. Prints milliseconds per scan.

#include "TagScanner.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

int main()
{
    const QString page = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n"
        "<P ALIGN=CENTER><B>Caf\u00e9</B> \u20ac 42 &amp; <A HREF=\"x.htm\" TARGET=_top>link</A>\r\n"
        "<!-- note <P>old</P> -->\r\n"
        "<IMG SRC='a.gif'\r\n     ALT=\"two words\" WIDTH=100> \U0001F600 text text text</P>\r\n"
        "<SCRIPT>if (a<b) x = 1;</SCRIPT>\r\n");
    QString doc;
    // Reserving the full size first lets the appends run without reallocating; the loop stops once
    // the text reaches 10 MiB of UTF-16 units, so it ends on a whole page.
    doc.reserve(10 * 1024 * 1024 + page.size());
    while (doc.size() < 10 * 1024 * 1024)
        doc += page;

    // One class byte per UTF-16 unit of the whole text; the same buffer is reused for each half
    // scan.
    QByteArray classes(doc.size(), Qt::Uninitialized);
    auto *out = reinterpret_cast<quint8 *>(classes.data());
    QElapsedTimer timer;
    timer.start();
    TagScanner::classify(doc, out, 0);
    std::printf("whole text, %lld UTF-16 units: %.1f ms\n", static_cast<long long>(doc.size()),
                double(timer.nsecsElapsed()) / 1e6);

    // The middle can fall inside a tag, comment or script of the repeated page, so the second half
    // is scanned once from each start state 0 to 5.
    const QStringView half = QStringView(doc).mid(doc.size() / 2);
    for (int state = 0; state <= 5; ++state) {
        timer.restart();
        TagScanner::classify(half, out, state);
        std::printf("second half from state %d: %.1f ms\n", state, double(timer.nsecsElapsed()) / 1e6);
    }
    return 0;
}
