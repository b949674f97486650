#pragma once
// Replace across many files, without widgets: each file is read whole, the
// text replaced, and only a changed file is written back (atomically, keeping
// its permissions), after its backup copy when backups are asked for.

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

struct MultiReplaceOptions {
    QString find;
    QString replace;
    bool wholeWords = false;
    bool matchCase = false;
    bool backups = false;
};

// Replaces every occurrence in `text` (the editor's rule for case and whole
// words); returns how many were replaced.
int ReplaceAllInText(QString &text, const MultiReplaceOptions &options);

struct FileOutcome {
    enum Status { Unchanged, Modified, Skipped, Failed };
    Status status = Unchanged;
    int count = 0;        // replacements made
    QString backup;       // the backup written, if any
    QString reason;       // why it was skipped or failed
};

// The backups of one run: a name already written in the run, or a name that
// is itself one of the files of the run, is never used twice.
struct BackupBook {
    QSet<QString> used;
    QSet<QString> listed;
    // The name page.htm is backed up to: page.BAK beside it, or page.htm.BAK
    // (then page.htm.N.BAK) when that one is taken or not a plain file.
    QString nameFor(const QString &path) const;
};

// One file. Nothing is written when nothing was replaced, when the backup
// could not be made, or when a step fails; the file is then as it was.
FileOutcome ReplaceInFileOnDisk(const QString &path, const MultiReplaceOptions &options, BackupBook &book);

// Whether the extension of the path is ".BAK" in any case.
bool HasBackupExtension(const QString &path);

// The confirmation asked before a run, and the summary sentences.
QString MultiReplaceQuestion(const MultiReplaceOptions &options);
QString SearchedSentence(int searched);
QString ModifiedSentence(int modified);

// What a run did, for its summary.
struct MultiReplaceResult {
    int searched = 0;
    int modified = 0;
    bool stopped = false;
    QString lastDone;           // the last file searched before a stop
    QStringList modifiedFiles;
    QStringList writtenFiles;   // the modified files and the backups written
    QStringList notes;          // "path: reason" for each file skipped or failed
};

// The whole run over `files` in order, with the prompts of the run (the
// ".BAK" question, error boxes, the summary). `progress` is told each file
// before it is worked on; `stop` is polled before each file and ends the run.
// `busy` tells why a file must be left alone (open with unsaved edits), or "".
MultiReplaceResult MultiFileReplace(const QStringList &files, const MultiReplaceOptions &options,
                                    const std::function<void(const QString &)> &progress,
                                    const std::function<bool()> &stop,
                                    const std::function<QString(const QString &)> &busy = {});
// The summary message of a run (the interrupted form after a stop).
QString MultiReplaceSummary(const MultiReplaceResult &result);
