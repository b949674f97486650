#pragma once
// The widget-free part of the searches on disk: file name patterns, the walk
// over a folder tree and the test whether a file holds a text.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QFile;

// A typed file pattern, used only to match names: "*" and "?" are the only
// wild cards, case is ignored, and several patterns may be given with ";".
// A pattern whose extension has three characters also matches that extension
// with one more letter, its long form ("*.htm" matches "a.html", never
// "a.htm~", "a.htm_1" or "a.htm2").
// A pattern never names a folder: one holding "/" matches nothing.
class NamePattern {
public:
    explicit NamePattern(const QString &patterns);
    bool matches(const QString &fileName) const;

private:
    QStringList m_parts;
};

// What a walk met besides the files it listed.
struct WalkReport {
    int unreadable = 0;   // folders that could not be listed, files that could not be read
    bool stopped = false;
    // Files that match and folders whose names are not UTF-8: documents and
    // their windows take a name as text, so these are passed over and named
    // here, as paths shown with those bytes as Latin-1, a folder with "/" after it.
    QStringList leftOut;
};

// The files of `folder` (not its subfolders) that match, as full paths in their
// own case, in a stable order (names compared without regard to case, ties by
// their exact spelling). Links, hidden entries and anything that is not a
// regular file are left out. A folder that cannot be listed counts as unreadable.
QStringList MatchingFiles(const QString &folder, const NamePattern &pattern, WalkReport *report = nullptr);

// Depth first from `root`: a folder's own files first, then each subfolder in
// the same order. Linked folders are not followed, so the walk stays in the tree
// and ends on a loop. `found` gets each file; `poll` runs after each folder and
// ends the walk when it returns true.
WalkReport WalkFiles(const QString &root, const NamePattern &pattern,
                     const std::function<void(const QString &)> &found,
                     const std::function<bool()> &poll = {});

// `heading` and the lines under it: the first 25, then how many more.
QStringList HeadedList(const QString &heading, const QStringList &lines);
// The notes that name what a search left out (WalkReport::leftOut), or none.
QStringList LeftOutNotes(const QStringList &leftOut);

// Whether a file holds a text. The file is read in blocks that overlap by the
// length of the text, so an occurrence across two blocks is found; a text
// beyond ASCII is compared on the blocks decoded as the whole file would be.
class ContentMatcher {
public:
    ContentMatcher(const QString &text, bool caseSensitive, qsizetype blockSize = 1 << 16);
    enum Result { NoMatch, Match, Unreadable, Stopped };
    // `stop` runs after each block; true ends the reading with Stopped.
    Result fileContains(const QString &path, const std::function<bool()> &stop = {}) const;
    // The same test on bytes already read (decoded as the file would be).
    bool bytesContain(const QByteArray &bytes) const;

private:
    bool blockContains(const char *data, qsizetype size) const;
    Result decodedFileContains(QFile &file, const std::function<bool()> &stop) const;

    QString m_text;
    bool m_caseSensitive;
    qsizetype m_blockSize;
    bool m_ascii;            // searched as bytes; otherwise on the decoded blocks
    QByteArray m_needle;     // the ASCII text (lower case when case is ignored)
};
