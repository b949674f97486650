// Stripping the markup of a 10 MB HTML document beside perl, and Replace All
// of a literal with 100 000 matches in a document window's editor (one undo
// step, timed until the widget has no event left to handle, its repaint
// included) beside sed, in the same run on the same file.
// Prints milliseconds (best of three; Replace All best of seven, taking turns
// with sed) and the ratios ours / peer (goals: strip at most 1.0, Replace All
// at most 1.5).

#include "BenchPage.h"
#include "QsciEditorControl.h"
#include "modFindReplace.h"
#include "modTextFilters.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Runs = 3;
constexpr int Matches = 100000;
const char Literal[] = "QZXLITERAL";
const char Replacement[] = "REPLACED";

double bestOf(const std::function<double()> &run)
{
    double best = 1e300;
    for (int i = 0; i < Runs; ++i)
        best = std::min(best, run());
    return best;
}

// Milliseconds of one run of the program with its output thrown away;
// negative when it can't run.
double peerOnce(const QString &program, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return -1;
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, arguments);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return -1.0;
    return double(t.nsecsElapsed()) / 1e6;
}

double peer(const QString &program, const QStringList &arguments)
{
    return bestOf([&] { return peerOnce(program, arguments); });
}

void report(const char *what, double ours, double theirs, const char *peerName, double goal)
{
    if (theirs <= 0) {
        std::printf("%s: %.1f ms (%s not available)\n", what, ours, peerName);
        return;
    }
    std::printf("%s: %.1f ms, %s %.1f ms, ratio %.2f (goal <= %.1f)\n", what, ours, peerName, theirs, ours / theirs,
                goal);
}

// Handles events until none is left: the repaint the replacement posted and
// any idle work of the widget's that it started.
void untilIdle()
{
    QAbstractEventDispatcher *events = QAbstractEventDispatcher::instance();
    for (int i = 0; i < 100000 && events->processEvents(QEventLoop::AllEvents); ++i) {
    }
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication application(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    // Strip markup.
    const QByteArray html = BenchPage::makeHtml(false);
    const QString htmlPath = dir.filePath(QStringLiteral("page.html"));
    if (!write(htmlPath, html))
        return 1;
    const QString text = QString::fromUtf8(html);
    qsizetype kept = 0;
    const double strip = bestOf([&] {
        QElapsedTimer t;
        t.start();
        kept = StripHtml(text)->size();
        return double(t.nsecsElapsed()) / 1e6;
    });
    const double chain = bestOf([&] {
        QElapsedTimer t;
        t.start();
        FilterOutput out = StripHtml(text);
        out = ConvertSymbols(*out);
        out = RemoveExtraNewlines(*out);
        return double(t.nsecsElapsed()) / 1e6;
    });
    const double perl = peer(QStringLiteral("perl"), {QStringLiteral("-0777"), QStringLiteral("-pe"),
                                                      QStringLiteral("s/<[^>]*>//gs"), htmlPath});
    std::printf("document: %lld bytes, %lld UTF-16 units, %lld kept after stripping\n",
                static_cast<long long>(html.size()), static_cast<long long>(text.size()),
                static_cast<long long>(kept));
    report("strip markup", strip, perl, "perl", 1.0);
    report("Strip HTML (markup, symbols, blank lines)", chain, perl, "perl", 1.0);

    // Replace All: the literal in 100 000 of the lines.
    QByteArray withLiteral;
    withLiteral.reserve(html.size() + Matches * sizeof(Literal));
    qsizetype from = 0;
    for (int i = 0; i < Matches && from < html.size(); ++i) {
        const qsizetype end = html.indexOf("\r\n", from);
        if (end < 0)
            break;
        withLiteral += html.mid(from, end - from);
        withLiteral += Literal;
        withLiteral += "\r\n";
        from = end + 2;
    }
    withLiteral += html.mid(from);
    const QString replacePath = dir.filePath(QStringLiteral("replace.html"));
    if (!write(replacePath, withLiteral))
        return 1;
    const QString document = QString::fromUtf8(withLiteral);

    QsciEditorControl editor;
    editor.widget()->resize(800, 600);
    editor.widget()->show();
    int replaced = 0;
    bool undone = true;
    const auto replaceOnce = [&] {
        editor.setTextAll(document);
        untilIdle();
        QElapsedTimer t;
        t.start();
        replaced = ReplaceAllInEditor(&editor, QString::fromLatin1(Literal), QString::fromLatin1(Replacement));
        untilIdle(); // the widget shows the new text
        const double ms = double(t.nsecsElapsed()) / 1e6;
        editor.action(EditorControl::Undo);
        undone = undone && editor.TextAll() == document;
        return ms;
    };
    const QStringList sedArguments{
        QStringLiteral("s/%1/%2/g").arg(QLatin1String(Literal), QLatin1String(Replacement)), replacePath};
    // Taking turns, so that a busy spell of the machine falls on both sides:
    // single runs of the same program ranged from 0.9 to 1.8 times sed's.
    double replace = 1e300, sed = 1e300;
    for (int i = 0; i < 7; ++i) {
        replace = std::min(replace, replaceOnce());
        sed = std::min(sed, peerOnce(QStringLiteral("sed"), sedArguments));
    }
    std::printf("replace all: %d replacements, one undo step restores the text: %s\n", replaced,
                undone ? "yes" : "NO");
    report("Replace All in the editor", replace, sed, "sed", 1.5);
    return 0;
}
