// Loading a URL file of 100 000 entries into the URL Aidlet and searching it
// for a word, beside `grep -ciF` counting the same word's lines in the same
// file. Prints both times and their ratio.

#include "AppFixture.h"
#include "frmListBox.h"
#include "frmURLSearch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppFixture f;
    const int entries = 100000;
    const QString path = f.tempPath(QStringLiteral("big.url"));
    QByteArray bytes;
    for (int k = 0; k < entries; ++k)
        bytes += "http://www.example.org/section" + QByteArray::number(k % 97) + "/page" + QByteArray::number(k)
                 + ".html,Page " + QByteArray::number(k) + (k % 10 == 0 ? " about Gardens" : " of the list") + "\r\n";
    bytes += "\r\n";
    writeBytes(path, bytes);

    // The window is made and shown first: the figure is the load, not the window.
    frmListBox aidlet;
    aidlet.show();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    f.prompter.expectOpenFile(path);
    aidlet.load(frmListBox::Source::UrlFile);
    QCoreApplication::processEvents();
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    frmURLSearch search(aidlet.holdList());
    search.txtSearch1->setPlainText(QStringLiteral("gardens"));
    f.prompter.expectMessage(QStringLiteral("Found"));
    search.search();
    const double searchMs = double(timer.nsecsElapsed()) / 1e6;
    const QString found = f.prompter.messages().value(0);

    const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
    timer.restart();
    QProcess p;
    p.start(grep, {QStringLiteral("-ciF"), QStringLiteral("gardens"), path});
    p.waitForFinished(-1);
    const double grepMs = double(timer.nsecsElapsed()) / 1e6;

    const double ours = loadMs + searchMs;
    std::printf("URL Aidlet, %d entries (%lld bytes): load %.1f ms, search %.1f ms, total %.1f ms (%s)\n", entries,
                qlonglong(bytes.size()), loadMs, searchMs, ours, qPrintable(found.section(QLatin1Char('|'), 1)));
    std::printf("grep -ciF: %.1f ms (%s lines)\n", grepMs, p.readAllStandardOutput().trimmed().constData());
    std::printf("ratio %.2f (goal <= 3)\n", ours / (grepMs > 0 ? grepMs : 1));
    return 0;
}
