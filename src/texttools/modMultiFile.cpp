/*
 * Runs one replace over a list of files: MultiFileReplace walks the list in order, consults the
 * stop, progress and busy callbacks, asks about ".BAK" files when backups are on, and hands each
 * remaining file to ReplaceInFileOnDisk. That function decodes the file, replaces through
 * ReplaceAllInText, encodes the result in the format it was read in, and writes only when the
 * bytes differ. When backups are on, the old bytes are first written to a backup named by the
 * run's BackupBook. The book is filled with every listed path before the first file, so no backup
 * lands on a listed file or on another backup of the run. MultiReplaceQuestion and
 * MultiReplaceSummary build the messages shown before and after a run.
 */
#include "modMultiFile.h"

#include "EditorControl.h"
#include "FileIO.h"
#include "TextCodec.h"
#include "modDiskSearch.h"
#include "modUtilities.h"

#include <QFileInfo>

namespace {

// Two line ends: the blank line between the paragraphs of the messages built below.
const QString kCrLf2 = QStringLiteral("\r\n\r\n");

// A name the backup may take: free in this run, and either absent or a plain
// file (a link or a folder there is never written through).
bool backupNameFree(const BackupBook &book, const QString &candidate)
{
    // A name already written as a backup in this run, or one that is itself a file of the run's
    // list, is refused, so a backup never lands on a file still to be worked on or on an earlier
    // backup.
    if (book.used.contains(candidate) || book.listed.contains(candidate))
        return false;
    const QFileInfo info(candidate);
    // exists() and isFile() look through a link at its target, so the link itself is refused
    // first.
    if (info.isSymLink())
        return false;
    return !info.exists() || info.isFile();
}

} // namespace

int ReplaceAllInText(QString &text, const MultiReplaceOptions &options)
{
    // With an empty search text nothing is replaced and 0 is returned, so each match below
    // advances `from` by at least one character.
    const int len = int(options.find.size());
    if (len == 0)
        return 0;
    QString out;
    int count = 0, from = 0, copied = 0;
    for (;;) {
        // The search runs in the original text from `from`, never in `out`, so an inserted
        // replacement is not searched again and matches don't overlap. Example: find "aa", replace
        // "b" in "aaa": the match at 0 sets `from` to 2, "a" holds no match, and the result is
        // "ba" with a count of 1.
        const int at = EditorControl::findInText(text, options.find, from, true, options.matchCase, options.wholeWords);
        if (at < 0)
            break;
        // `out` is built only once there is a match; with none, `text` is left untouched.
        if (count == 0)
            out.reserve(text.size());
        out.append(QStringView(text).mid(copied, at - copied));
        out.append(options.replace);
        copied = from = at + len;
        ++count;
    }
    if (count) {
        // The tail after the last match completes the new text.
        out.append(QStringView(text).mid(copied));
        text = std::move(out);
    }
    return count;
}

bool HasBackupExtension(const QString &path)
{
    return QFileInfo(path).suffix().toUpper() == QLatin1String("BAK");
}

QString BackupBook::nameFor(const QString &path) const
{
    // For "dir/page.htm" the candidates are "dir/page.BAK", then "dir/page.htm.BAK", then
    // "dir/page.htm.1.BAK", "dir/page.htm.2.BAK" and so on; completeBaseName drops only the last
    // suffix, so "a.b.htm" tries "a.b.BAK" first.
    const QFileInfo info(path);
    const QString folder = info.path() + u'/';
    const QString plain = folder + info.completeBaseName() + QStringLiteral(".BAK");
    if (backupNameFree(*this, plain))
        return plain;
    const QString longer = folder + info.fileName() + QStringLiteral(".BAK");
    if (backupNameFree(*this, longer))
        return longer;
    // No upper bound: the number counts up until backupNameFree accepts a name.
    for (int n = 1;; ++n) {
        const QString numbered = folder + info.fileName() + u'.' + QString::number(n) + QStringLiteral(".BAK");
        if (backupNameFree(*this, numbered))
            return numbered;
    }
}

FileOutcome ReplaceInFileOnDisk(const QString &path, const MultiReplaceOptions &options, BackupBook &book)
{
    FileOutcome outcome;
    // Every failure returns through here, so its count is reset to 0 and its reason recorded.
    const auto fail = [&](FileOutcome::Status status, const QString &reason) {
        outcome.status = status;
        outcome.reason = reason;
        outcome.count = 0;
        return outcome;
    };
    const QFileInfo info(path);
    // Writing back would go through the link to whatever it points at.
    if (info.isSymLink())
        return fail(FileOutcome::Skipped, QStringLiteral("it is a link; the file it points to was left alone"));

    QString error;
    const std::optional<QByteArray> bytes = FileIO::readAll(path, &error);
    if (!bytes)
        return fail(FileOutcome::Failed, error);
    // decoded.format is passed back to encode below, so the text is written in the encoding it was
    // read in.
    DecodedText decoded = TextCodec::decode(*bytes);
    outcome.count = ReplaceAllInText(decoded.text, options);
    // The status is still Unchanged here.
    if (outcome.count == 0)
        return outcome; // nothing to write: the file keeps its bytes and its time

    const std::optional<QByteArray> written = TextCodec::encode(decoded.text, decoded.format);
    if (!written)
        return fail(FileOutcome::Failed, QStringLiteral("the replacement holds characters its encoding cannot hold"));
    // A replacement that encodes to the same bytes, such as a word replaced with itself, counts as
    // no change: nothing is written.
    if (*written == *bytes) {
        outcome.count = 0; // replaced with itself
        return outcome;
    }
    // A file that can't be written gets no backup: an older backup of that name stays.
    if (!FileIO::canReplace(path, &error))
        return fail(FileOutcome::Failed, error);
    // A file with a ".BAK" extension is written without a backup; MultiFileReplace asks the user
    // about such files beforehand.
    if (options.backups && !HasBackupExtension(path)) {
        const QString backup = book.nameFor(path);
        // The backup holds the original bytes and is written before the file, so when it fails the
        // file is left unwritten and reported as Skipped.
        if (!FileIO::writeAll(backup, *bytes, &error, path))
            return fail(FileOutcome::Skipped, QStringLiteral("no backup could be made (%1)").arg(error));
        // Recording the name makes nameFor pass over it for later files of this run.
        book.used.insert(backup);
        outcome.backup = backup;
    }
    if (!FileIO::writeAll(path, *written, &error))
        return fail(FileOutcome::Failed, error);
    outcome.status = FileOutcome::Modified;
    return outcome;
}

QString MultiReplaceQuestion(const MultiReplaceOptions &o)
{
    const QChar q = u'"';
    QString text;
    // An empty replacement is worded as a deletion.
    if (o.replace.isEmpty()) {
        text = QStringLiteral("No replacement text has been selected.") + kCrLf2 + QStringLiteral("The text, ") + q
               + o.find + q
               + QStringLiteral(", will be replaced with nothing. That is, it will be deleted from all files in the search list.");
    } else {
        text = QStringLiteral("The text, ") + q + o.find + q
               + QStringLiteral(", in all files in the search list will be replaced with ") + q + o.replace + q + u'.';
    }
    text += kCrLf2;
    // Backups are named so that they never overwrite one another in a run.
    text += o.backups ? QStringLiteral("A backup copy, with the suffix, \".BAK\", will be created for each file, in its "
                                       "current directory. Existing backups will be overwritten.")
                      : QStringLiteral("No backup copies will be created.");
    return text + kCrLf2 + QStringLiteral("Would you like to continue?");
}

// Three wordings: none, one, or the number.
QString SearchedSentence(int searched)
{
    if (searched == 0)
        return QStringLiteral("No files have been searched.");
    if (searched == 1)
        return QStringLiteral("One file has been searched.");
    return QString::number(searched) + QStringLiteral(" files have been searched.");
}

// Three wordings: none, one, or the number.
QString ModifiedSentence(int modified)
{
    if (modified == 0)
        return QStringLiteral(" No files have been modified.");
    if (modified == 1)
        return QStringLiteral("One file has been modified.");
    return QString::number(modified) + QStringLiteral(" files have been modified.");
}

MultiReplaceResult MultiFileReplace(const QStringList &files, const MultiReplaceOptions &options,
                                    const std::function<void(const QString &)> &progress,
                                    const std::function<bool()> &stop,
                                    const std::function<QString(const QString &)> &busy)
{
    MultiReplaceResult result;
    BackupBook book;
    // Every path is listed before the first file is worked on, so a backup name can't take a file
    // that comes later in the list.
    for (const QString &f : files)
        book.listed.insert(f);
    for (const QString &path : files) {
        // Polled before each file, so a stop lets the current file finish and leaves the later
        // ones untouched.
        if (stop && stop()) {
            result.stopped = true;
            break;
        }
        // A ".BAK" file is asked about only when backups are on; any answer but Yes skips it
        // without counting it as searched.
        const bool backupEntry = options.backups && HasBackupExtension(path);
        if (backupEntry) {
            const Answer a = ShowMessage(MsgIcon::Information, MsgButtons::YesNo,
                                         QStringLiteral("File, \"") + path
                                             + QStringLiteral("\", has the same suffix, \".BAK\", as its backup file. "
                                                              "Therefore, no additional backup will be created for this "
                                                              "file.  Do you still want to use it for search and replace?"),
                                         QStringLiteral("Multiple File Replace"));
            if (a != Answer::Yes)
                continue;
        }
        // A ".BAK" file taken after the question is not reported to `progress`.
        if (progress && !backupEntry)
            progress(path);
        // The file counts as searched, and becomes lastDone, before the busy check, so a busy file
        // is both counted and noted.
        ++result.searched;
        result.lastDone = path;
        const QString why = busy ? busy(path) : QString();
        if (!why.isEmpty()) {
            result.notes << path + QStringLiteral(": ") + why;
            continue;
        }
        const FileOutcome outcome = ReplaceInFileOnDisk(path, options, book);
        // Unchanged adds nothing; Skipped and Failed both add "path: reason" to the notes.
        switch (outcome.status) {
        case FileOutcome::Modified:
            ++result.modified;
            result.modifiedFiles << path;
            result.writtenFiles << path;
            // writtenFiles takes the backup as well as the file whenever one was made.
            if (!outcome.backup.isEmpty())
                result.writtenFiles << outcome.backup;
            break;
        case FileOutcome::Unchanged:
            break;
        case FileOutcome::Skipped:
        case FileOutcome::Failed:
            result.notes << path + QStringLiteral(": ") + outcome.reason;
            break;
        }
    }
    return result;
}

QString MultiReplaceSummary(const MultiReplaceResult &r)
{
    QString text;
    if (r.stopped) {
        text = QStringLiteral("Search interrupted by user.");
        // The last file is named only when at least one was searched.
        if (r.searched > 0)
            text += kCrLf2 + QStringLiteral("The files of the list up to \"%1\" have been searched.").arg(r.lastDone);
        text += kCrLf2 + SearchedSentence(r.searched) + kCrLf2 + ModifiedSentence(r.modified);
    } else {
        text = QStringLiteral("Multiple file search and replace complete. ") + kCrLf2 + SearchedSentence(r.searched)
               + kCrLf2 + ModifiedSentence(r.modified);
    }
    // Name the files, so the user can tell what changed and what was left alone.
    const auto listOf = [&](const QString &heading, const QStringList &lines) {
        if (!lines.isEmpty())
            text += kCrLf2 + HeadedList(heading, lines).join(QStringLiteral("\r\n"));
    };
    // Modified files are listed only after a stop, to show what the interrupted run changed; notes
    // are listed in both forms when there are any.
    if (r.stopped)
        listOf(QStringLiteral("Modified:"), r.modifiedFiles);
    listOf(QStringLiteral("Not replaced in:"), r.notes);
    return text;
}
