/*
 * Implements the document's caption, toggles and word wrap, and the file stamps that let a save
 * tell whether the file on disk changed since this document last read or wrote it.
 */
#include "Document.h"

#include "AppContext.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

TagColoringFlags &ColoringFlags() { return app().state<TagColoringFlags>(); }

void Document::setCaption(const QString &caption)
{
    // Emits even when the caption is unchanged.
    m_caption = caption;
    emit captionChanged(caption);
}

bool Document::isUntitled() const
{
    // Case-insensitive, so "Untitled:3" and "UNTITLED:3" both count.
    return m_caption.startsWith(QLatin1String("UNTITLED"), Qt::CaseInsensitive);
}

TextFormat Document::Encoding() const
{
    return m_editor ? m_editor->fileFormat() : TextFormat();
}

void Document::setColoredTags(bool on)
{
    if (m_coloredTags == on)
        return;
    m_coloredTags = on;
    emit coloredTagsChanged(on);
}

void Document::setWordWrap(bool on)
{
    if (m_editor) {
        m_editor->setWrapAutomatically(on);
        // Scroll bar setting 2 with wrap on, 3 with it off; the signal goes out even when there is
        // no editor.
        m_editor->setScrollBars(on ? 2 : 3);
    }
    emit wordWrapChanged(on);
}

FileStamp FileStamp::of(const QString &path)
{
    FileStamp stamp;
    stamp.path = path;
    struct stat st {};
    // An empty path or a failed stat leaves a stamp that holds the path but is not known.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.known = true;
    stamp.device = quint64(st.st_dev);
    stamp.inode = quint64(st.st_ino);
    stamp.size = qint64(st.st_size);
    // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005.
    stamp.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

bool FileStamp::sameState(const FileStamp &other) const
{
    // Paths are not compared, so one file reached by two names matches.
    return known == other.known && device == other.device && inode == other.inode && size == other.size &&
           mtimeNs == other.mtimeNs && ctimeNs == other.ctimeNs;
}

void Document::rememberFile(const QString &path)
{
    m_diskFile = FileStamp::of(path);
    // A new stamp clears the told flag, so a later rewrite is reported again.
    ToldRewritten = false;
}

void Document::forgetFile()
{
    m_diskFile = FileStamp();
    ToldRewritten = false;
}

bool Document::FileChangedOnDisk(const QString &path) const
{
    // Nothing read or written, or not even looked at then: nothing to compare.
    if (!m_diskFile.known || path.isEmpty())
        return false;
    if (path != m_diskFile.path) {
        // A different spelling counts only when both resolve to the same existing file;
        // canonicalFilePath is empty for a missing one.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (canonical.isEmpty() || canonical != QFileInfo(m_diskFile.path).canonicalFilePath())
            return false;
    }
    const FileStamp now = FileStamp::of(path);
    // A file deleted since holds nothing that a save could lose.
    return now.known && !now.sameState(m_diskFile);
}
