// Searching a tree of 10 000 files (about 200 MB in 100 folders) for a
// literal, beside `grep -rlF`; and replacing a literal in 1 000 of them with
// backups, beside `sed -i.bak` on a copy. Warm cache: every side runs once
// before it is timed. Prints the times and the ratios. Then the peak memory of
// searching one 2 GB file for a text beyond ASCII, beside the idle figure
// (goal: within 64 MB of it).
// Usage: bench_disktools [folder for the tree] (default: a temp folder)

#include "modDiskSearch.h"
#include "modMultiFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

// 100 folders of 100 pages, each page at least 20 KiB, come to about 200 MB in all.
constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;
constexpr int kFileBytes = 20 * 1024;
// The searched literal goes into about one page in twenty, while kWord is the literal the replace
// part rewrites.
const char kNeedle[] = "quirkyneedle";
const char kWord[] = "replaceme";

// Rows of fourteen words are appended until the page reaches kFileBytes. bounded(15 × 8) gives 0
// to 119, and since 120 is a multiple of 15 the remainder still picks each word, kWord included,
// with equal chance. The needle goes in at a random byte offset before the closing tags, possibly
// inside a word or tag, which leaves the literal itself whole.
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

// Returns false when the file can't be opened or fewer bytes than given were written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

// Returns wall time in seconds from start to exit, process launch included. Standard output is
// discarded, errors still reach the console, and the exit code is stored only when a pointer is
// given.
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

// Walks every name matching *.*, which each page name does, and counts the files the matcher
// reports as Match, the same set grep -l lists.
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

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM"); -1 if unknown.
qint64 statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        // The colon check keeps a field name from matching a longer one that starts with it. For
        // "VmHWM:\t  20480 kB" the text after the colon trims to "20480 kB", and its first word
        // gives 20480.
        if (line.startsWith(field) && line.size() > int(std::strlen(field)) && line.at(int(std::strlen(field))) == ':')
            return line.mid(int(std::strlen(field)) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// A 2 GB UTF-8 file of text with accents, searched for a text beyond ASCII
// that it does not hold, so every block is read and decoded.
void bigFileMemory(const QString &folder)
{
    const QString path = folder + QStringLiteral("/big.htm");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) {
            std::printf("big file: could not write\n");
            return;
        }
        const QByteArray line = QStringLiteral("<P>Caf\u00e9 cr\u00e8me br\u00fbl\u00e9e, d\u00e9j\u00e0 na\u00efve "
                                               "fa\u00e7ade.</P>\r\n").toUtf8();
        QByteArray chunk;
        // The line is repeated into a block of at least 1 MiB, which is written until 2 GiB are
        // reached, so the file ends on a whole block and can pass 2 GiB slightly.
        while (chunk.size() < (1 << 20))
            chunk += line;
        const qint64 target = qint64(2) << 30;
        for (qint64 written = 0; written < target; written += chunk.size()) {
            // A short write, such as on a full disk, removes the partial file and skips the
            // measurement.
            if (f.write(chunk) != chunk.size()) {
                std::printf("big file: could not write\n");
                f.close();
                QFile::remove(path);
                return;
            }
        }
    }
    const qint64 size = QFileInfo(path).size();
    const ContentMatcher matcher(QStringLiteral("cr\u00E8me fra\u00EEche"), false);
    // The idle figure is taken once the matcher exists and before the search, so the difference
    // from the peak covers the search.
    const qint64 idle = statusKb("VmRSS");
    // Writing 5 resets the peak to the present figure.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    QElapsedTimer t;
    t.start();
    int blocks = 0;
    // The callback counts its calls, which are printed as blocks, and returns false each time.
    const ContentMatcher::Result result = matcher.fileContains(path, [&blocks] {
        ++blocks;
        return false;
    });
    const double secs = seconds(t);
    const qint64 peak = statusKb("VmHWM");
    QFile::remove(path);
    std::printf("big file: %.2f GB searched for a text beyond ASCII in %.2f s (%s, %d blocks)\n", double(size) / 1e9,
                secs, result == ContentMatcher::NoMatch ? "not found, as expected" : "UNEXPECTED RESULT", blocks);
    // Without the peak reset, the high-water mark could still hold the tree building, so no figure
    // is printed.
    if (!reset || idle < 0 || peak < 0) {
        std::printf("  peak memory not measurable here\n");
        return;
    }
    std::printf("  idle %.1f MB, peak %.1f MB, difference %.1f MB (goal <= 64)\n", double(idle) / 1024,
                double(peak) / 1024, double(peak - idle) / 1024);
}

// Copies of the first 1 000 pages into `to`; returns their paths.
QStringList copyPages(const QString &root, const QString &to)
{
    QStringList copies;
    // Folders are named with three zero-padded digits (d = 7 gives d007) and pages are taken in
    // name order, so the 1 000 copies are the 100 pages of each of the first ten folders.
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
    // QTemporaryDir replaces the XXXXXX of the template, so each run gets a new folder under the
    // given path or the system temp path.
    QTemporaryDir temp(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/disktools-XXXXXX")
                                : QDir::tempPath() + QStringLiteral("/disktools-XXXXXX"));
    if (!temp.isValid()) {
        std::fprintf(stderr, "no temp folder\n");
        return 1;
    }
    const QString root = temp.path() + QStringLiteral("/tree");
    // The fixed seed gives the same tree, with the needle in the same pages, on every run.
    QRandomGenerator random(1997);
    qint64 total = 0;
    for (int d = 0; d < kFolders; ++d) {
        const QString folder = QStringLiteral("%1/d%2").arg(root).arg(d, 3, 10, QChar('0'));
        QDir().mkpath(folder);
        for (int f = 0; f < kFilesPerFolder; ++f) {
            // bounded(20) == 0 holds for one value in twenty, so about 500 of the 10 000 pages
            // hold the needle.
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
    // grep exits with 0 when it lists any file and with 1 when it lists none.
    const double grep = runProcess(QStringLiteral("grep"), {QStringLiteral("-rlF"), QString::fromLatin1(kNeedle), root},
                                   &grepExit);
    std::printf("search: %d files hold the literal\n", hits);
    std::printf("  ours      %8.3f s\n  grep -rlF %8.3f s  (exit %d)\n  ratio     %8.2f\n", ours, grep, grepExit,
                ours / grep);

    // Replace in 1 000 files with backups; each side on its own copy.
    const QStringList mine = copyPages(root, temp.path() + QStringLiteral("/ours"));
    // Separate copies let each side find every kWord still unreplaced and write its own backups.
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
    // sed -i.bak keeps each original as name.bak, the counterpart of backups = true.
    QStringList sedArgs{QStringLiteral("-i.bak"), QStringLiteral("s/%1/replaced/g").arg(QString::fromLatin1(kWord))};
    const double sed = runProcess(QStringLiteral("sed"), sedArgs + theirs);
    std::printf("replace: %d files searched, %d modified, %d not replaced in\n", result.searched, result.modified,
                int(result.notes.size()));
    std::printf("  ours (atomic, synced) %8.3f s\n  sed -i.bak            %8.3f s\n  ratio                 %8.2f\n",
                oursReplace, sed, oursReplace / sed);
    // The tree and both copies are removed before the 2 GB file is written into the same temp
    // folder.
    QDir(root).removeRecursively();
    QDir(temp.path() + QStringLiteral("/ours")).removeRecursively();
    QDir(temp.path() + QStringLiteral("/sed")).removeRecursively();
    bigFileMemory(temp.path());
    return 0;
}
