// Checking 1 MB of English prose in HTML for spelling (every unknown word
// ignored, no suggestions asked), beside `hunspell -l` listing the unknown
// words of the same file. Prints both times and their ratio.

#include "SpellEngine.h"
#include "modSpelling.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Answers every question from the session with Ignore and no replacement text, and counts the
// questions in asked, which main prints as the number of unknown words.
class IgnoreAll final : public SpellUi {
public:
    int asked = 0;
    SpellAnswer ask(const SpellQuestion &) override
    {
        ++asked;
        return {SpellAction::Ignore, {}};
    }
    // False, so the run is the no-suggestions case the benchmark measures.
    bool wantsSuggestions() const override { return false; }
};

// Builds the same HTML page on every run, because the generator is seeded with 1997; the word list
// carries a few misspellings, so some words come out unknown.
QString makeProse()
{
    const QStringList words = QStringLiteral(
        "the quick brown fox jumps over lazy dog while people walk along river bank under bright summer sky "
        "every morning children learn history science mathematics language music with patient teachers who "
        "believe knowledge grows through curiosity practice reading writing careful thought recieve teh wich "
        "government announced several important changes to public transport network during yesterday meeting")
                                  .split(QLatin1Char(' '));
    QRandomGenerator random(1997);
    QString text = QStringLiteral("<HTML>\r\n<BODY>\r\n");
    // Paragraphs are added until the text reaches 1 MiB (1 048 576 UTF-16 units, and as many UTF-8
    // bytes since all of it is ASCII), so the last paragraph can carry it past that. Each
    // paragraph holds four sentences of twelve words, with the sixth in bold and the tenth inside
    // a link, so the checker meets tags between words.
    while (text.size() < 1024 * 1024) {
        text += QStringLiteral("<P CLASS=\"body\">");
        for (int sentence = 0; sentence < 4; ++sentence) {
            for (int w = 0; w < 12; ++w) {
                const QString &word = words.at(random.bounded(int(words.size())));
                if (w == 5)
                    text += QStringLiteral("<B>") + word + QStringLiteral("</B> ");
                else if (w == 9)
                    text += QStringLiteral("<A HREF=\"page.htm\">") + word + QStringLiteral("</A> ");
                else
                    text += word + QLatin1Char(' ');
            }
            text += QStringLiteral("now.\r\n");
        }
        text += QStringLiteral("</P>\r\n");
    }
    return text + QStringLiteral("</BODY>\r\n</HTML>\r\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The stem gets ".aff" and ".dic" appended for our engine and is passed bare to hunspell -d,
    // so both sides read the same dictionary.
    const QString stem = QStringLiteral("/usr/share/hunspell/en_US");
    const QString text = makeProse();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prose.htm"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) {
        std::printf("cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.close();

    QElapsedTimer timer;
    timer.start();
    SpellEngine engine(stem + QStringLiteral(".aff"), stem + QStringLiteral(".dic"));
    if (!engine.isValid()) {
        std::printf("the en_US dictionary is not installed\n");
        return 1;
    }
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    IgnoreAll ui;
    SpellSession session(engine, ui);
    qsizetype length = 0;
    // length sums the sizes of what the session returns for each chunk, and is printed as the
    // count of characters.
    for (const QString &chunk : SpellChunks(text))
        length += session.check(chunk).size();
    // The dictionary load is added back in, because the hunspell run below is timed from process
    // start and so includes its own load of the same dictionary.
    const double ourMs = double(timer.nsecsElapsed()) / 1e6 + loadMs;
    std::printf("ours: %lld characters, %d unknown words, %.1f ms (dictionary load %.1f ms)\n",
                static_cast<long long>(length), ui.asked, ourMs, loadMs);

    // Without hunspell only our figures are printed, and the run still exits with 0.
    const QString hunspell = QStandardPaths::findExecutable(QStringLiteral("hunspell"));
    if (hunspell.isEmpty()) {
        std::printf("hunspell: not installed (scripts/bench installs it)\n");
        return 0;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    timer.restart();
    process.start(hunspell, {QStringLiteral("-l"), QStringLiteral("-d"), stem, path});
    process.waitForFinished(-1);
    const double peerMs = double(timer.nsecsElapsed()) / 1e6;
    // hunspell -l prints one unknown word per line, so counting newlines counts the words it
    // reports.
    const int peerWords = int(process.readAllStandardOutput().count('\n'));
    std::printf("hunspell -l: %d unknown words, %.1f ms\n", peerWords, peerMs);
    // A ratio below 1 means our check, load included, took less time than the hunspell process.
    std::printf("ratio ours / hunspell -l: %.2f (goal <= 1.0)\n", ourMs / peerMs);
    return 0;
}
