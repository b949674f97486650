/*
 * Reads and writes line ends: it tells LF-only text and files from CR LF ones, turns any line ends
 * in a string into CR LF, and copies a file with a CR put before each bare LF.
 * ConvertUnixFileToDos reads the input in blocks and passes each through unixToDosBlock, carrying
 * `lastWasCR` from one block to the next. It collects the whole result in memory and writes it
 * once at the end. While it runs, a progress window is shown when there is a main window, and the
 * user abort flag is polled before each block. When at least one CR was added, UnixConverted is
 * set in the shared LineEndsState.
 */
#include "modLineEnds.h"

#include "AppContext.h"
#include "FileIO.h"
#include "frmFilterProgress.h"
#include "modUtilities.h"

#include <QFile>
#include <QLabel>
#include <QPointer>

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
// IsUnixFile reads only this many bytes from the start of the file, and a single CR among them
// means the file is not UNIX.
constexpr int UnixTestBytes = 2048;

// Puts a CR before every LF of the block that has none; `lastWasCR` carries
// the block's last byte over to the next block.
QByteArray unixToDosBlock(const QByteArray &in, bool &lastWasCR, bool &inserted)
{
    QByteArray out;
    // Allows for one inserted CR per 16 input bytes, plus one; more insertions simply grow the
    // array.
    out.reserve(in.size() + in.size() / 16 + 1);
    for (const char c : in) {
        // Across blocks, "a\r" then "\nb" gives "a\r" and "\nb" unchanged, because `lastWasCR` is
        // still true from the first block; "a\n" on its own becomes "a\r\n".
        if (c == LF && !lastWasCR) {
            out.append(CR);
            inserted = true;
        }
        out.append(c);
        // Any byte other than CR clears the flag, so only a CR directly before the LF counts.
        lastWasCR = c == CR;
    }
    return out;
}

void showInterrupted()
{
    ShowMessage(MsgIcon::None, MsgButtons::OK,
                QStringLiteral("Operation has been interrupted by the user. The result is not predictable and may be in error."));
}

} // namespace

LineEndsState &lineEnds() { return app().state<LineEndsState>(); }

// Stops at the first LF that is at position 0 or has no CR before it. For "a\r\nb\n", the LF at 2
// follows a CR, so the search resumes at 3, and the LF at 4 follows 'b', which gives true. Text
// with no LF gives false.
bool IsUnixText(const QString &text)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype lf = text.indexOf(QLatin1Char(LF), from);
        if (lf < 0)
            return false;
        if (lf == 0 || text.at(lf - 1) != QLatin1Char(CR))
            return true;
        from = lf + 1;
    }
}

bool IsUnixFile(const QString &path)
{
    QFile file(path);
    QString error;
    if (!FileIO::openForReading(file, &error)) {
        ShowErrorMessage(error);
        return false;
    }
    // An empty file is not UNIX and shows no error box.
    if (file.size() == 0)
        return false;
    const QByteArray head = file.read(UnixTestBytes);
    if (file.error() != QFileDevice::NoError) {
        ShowErrorMessage(file.errorString());
        return false;
    }
    // Only the CR is looked for, so a head with no line ends at all also gives true.
    return !head.contains(CR);
}

bool ConvertUnixFileToDos(const QString &input, const QString &output, int blockSize)
{
    // A block size of zero or less falls back to 28000.
    if (blockSize < 1)
        blockSize = 28000;
    WaitCursor wait;
    QFile in(input);
    QString error;
    if (!FileIO::openForReading(in, &error)) {
        ShowErrorMessage(error);
        return false;
    }
    const qint64 total = in.size();
    // An empty input returns false at once: no output is written and no error box appears.
    if (total == 0)
        return false;
    // Collected whole and written in one checked write at the end.
    QByteArray out;
    out.reserve(total + total / 16);

    // A flag left over from an earlier operation would stop this one at once.
    app().UserAbort = false;
    // The window deletes itself when closed, so QPointer turns null rather than dangling, and
    // closeProgress checks it before use.
    QPointer<frmFilterProgress> progress;
    if (app().mainWindow) {
        progress = new frmFilterProgress(app().mainWindow);
        progress->setAttribute(Qt::WA_DeleteOnClose);
        progress->show();
        progress->lblFilter->setText(QStringLiteral("Converting UNIX text to DOS text"));
        progress->repaint();
    }
    const auto closeProgress = [&progress] {
        if (progress)
            progress->close();
    };

    bool lastWasCR = false;
    bool inserted = false;
    qint64 done = 0;
    int shownPercent = -1;
    while (done < total) {
        if (PollUserAbort()) {
            closeProgress();
            showInterrupted();
            return false;
        }
        // Never asks for more than the size measured before the loop.
        const QByteArray block = in.read(std::min<qint64>(blockSize, total - done));
        // An empty block before `total` is reached would keep the loop from advancing, so it is
        // reported as an unexpected end of file.
        if (in.error() != QFileDevice::NoError || block.isEmpty()) {
            closeProgress();
            ShowErrorMessage(block.isEmpty() ? QStringLiteral("Unexpected end of file") : in.errorString());
            return false;
        }
        done += block.size();
        out += unixToDosBlock(block, lastWasCR, inserted);
        // For example, 14000 of 28000 bytes gives 50; the window is only updated when the whole
        // percent changes.
        int percent = int(done * 100 / total);
        if (progress && percent != shownPercent) {
            shownPercent = percent;
            progress->ShowPercent(percent);
        }
    }
    closeProgress();
    // Abort and read errors return before this point, so in those cases nothing at all is written
    // to `output`.
    if (!FileIO::writeAll(output, out, &error)) {
        ShowErrorMessage(error);
        return false;
    }
    // An input that already had CR before every LF leaves UnixConverted as it was.
    if (inserted)
        lineEnds().UnixConverted = true;
    app().UserAbort = false;
    return true;
}

// Without CR or LF the text comes back as it is. Otherwise CR LF, a lone CR and a lone LF each
// become one CR LF: "a\rb\nc\r\n" gives "a\r\nb\r\nc\r\n", and "\n\r" gives two CR LF pairs.
QString DosLineEnds(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1String("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}
