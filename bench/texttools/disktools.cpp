// Searching a tree of 10 000 files (about 200 MB in 100 folders) for a
// literal, beside `grep -rlF`; and replacing a literal in 1 000 of them with
// backups, beside `sed -i.bak` on a copy. Warm cache: every side runs once
// before it is timed. Prints the times and the ratios.
// Usage: bench_disktools [folder for the tree] (default: a temp folder)

#include "modDiskSearch.h"
#include "modMultiFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;
constexpr int kFileBytes = 20 * 1024;
const char kNeedle[] = "quirkyneedle";
const char kWord[] = "replaceme";

QByteArray makePage(QRandomGenerator &random, bool withNeedle)
{
    static const QList<QByteArray> words{"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "river",
                                         "summer", "children", "history", "science", "music", kWord};
    QByteArray page = "<HTML>\r\n<BODY>\r\n";
    while (page.size() < kFileBytes) {
        page += "<P>";
        for (int w = 0; w < 14; ++w)
            page += words.at(random.bounded(int(words.size()) * 8) % words.size()) + ' ';
        page += "</P>\r\n";
    }
    if (withNeedle)
        page.insert(random.bounded(int(page.size())), kNeedle);
    return page + "</BODY>\r\n</HTML>\r\n";
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

double runProcess(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    p.waitForFinished(-1);
    if (exitCode)
        *exitCode = p.exitCode();
    return seconds(t);
}

int ourSearch(const QString &root)
{
    const ContentMatcher matcher(QString::fromLatin1(kNeedle), true);
    int hits = 0;
    WalkFiles(root, NamePattern(QStringLiteral("*.*")), [&](const QString &path) {
        if (matcher.fileContains(path) == ContentMatcher::Match)
            ++hits;
    });
    return hits;
}

// Copies of the first 1 000 pages into `to`; returns their paths.
QStringList copyPages(const QString &root, const QString &to)
{
    QStringList copies;
    for (int d = 0; d < kFolders && copies.size() < 1000; ++d) {
        const QString folder = QStringLiteral("%1/d%2").arg(root).arg(d, 3, 10, QChar('0'));
        const QString target = QStringLiteral("%1/d%2").arg(to).arg(d, 3, 10, QChar('0'));
        QDir().mkpath(target);
        for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
            if (copies.size() == 1000)
                break;
            QFile::copy(folder + u'/' + name, target + u'/' + name);
            copies << target + u'/' + name;
        }
    }
    return copies;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir temp(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/disktools-XXXXXX")
                                : QDir::tempPath() + QStringLiteral("/disktools-XXXXXX"));
    if (!temp.isValid()) {
        std::fprintf(stderr, "no temp folder\n");
        return 1;
    }
    const QString root = temp.path() + QStringLiteral("/tree");
    QRandomGenerator random(1997);
    qint64 total = 0;
    for (int d = 0; d < kFolders; ++d) {
        const QString folder = QStringLiteral("%1/d%2").arg(root).arg(d, 3, 10, QChar('0'));
        QDir().mkpath(folder);
        for (int f = 0; f < kFilesPerFolder; ++f) {
            const QByteArray page = makePage(random, random.bounded(20) == 0);
            total += page.size();
            if (!writeFile(QStringLiteral("%1/page%2.htm").arg(folder).arg(f, 3, 10, QChar('0')), page)) {
                std::fprintf(stderr, "could not write the tree\n");
                return 1;
            }
        }
    }
    std::printf("tree: %d files, %.1f MB\n", kFolders * kFilesPerFolder, double(total) / 1e6);

    // Search: each side once to warm the cache, then timed.
    ourSearch(root);
    runProcess(QStringLiteral("grep"), {QStringLiteral("-rlF"), QString::fromLatin1(kNeedle), root});
    QElapsedTimer t;
    t.start();
    const int hits = ourSearch(root);
    const double ours = seconds(t);
    int grepExit = 0;
    const double grep = runProcess(QStringLiteral("grep"), {QStringLiteral("-rlF"), QString::fromLatin1(kNeedle), root},
                                   &grepExit);
    std::printf("search: %d files hold the literal\n", hits);
    std::printf("  ours      %8.3f s\n  grep -rlF %8.3f s  (exit %d)\n  ratio     %8.2f\n", ours, grep, grepExit,
                ours / grep);

    // Replace in 1 000 files with backups; each side on its own copy.
    const QStringList mine = copyPages(root, temp.path() + QStringLiteral("/ours"));
    const QStringList theirs = copyPages(root, temp.path() + QStringLiteral("/sed"));
    for (const QString &p : mine + theirs) { // read once: warm cache
        QFile f(p);
        if (f.open(QIODevice::ReadOnly))
            f.readAll();
    }
    MultiReplaceOptions options;
    options.find = QString::fromLatin1(kWord);
    options.replace = QStringLiteral("replaced");
    options.matchCase = true;
    options.backups = true;
    t.restart();
    const MultiReplaceResult result = MultiFileReplace(mine, options, {}, {});
    const double oursReplace = seconds(t);
    QStringList sedArgs{QStringLiteral("-i.bak"), QStringLiteral("s/%1/replaced/g").arg(QString::fromLatin1(kWord))};
    const double sed = runProcess(QStringLiteral("sed"), sedArgs + theirs);
    std::printf("replace: %d files searched, %d modified, %d not replaced in\n", result.searched, result.modified,
                int(result.notes.size()));
    std::printf("  ours (atomic, synced) %8.3f s\n  sed -i.bak            %8.3f s\n  ratio                 %8.2f\n",
                oursReplace, sed, oursReplace / sed);
    return 0;
}
