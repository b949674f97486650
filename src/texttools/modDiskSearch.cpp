#include "modDiskSearch.h"

#include "FileIO.h"
#include "FtpSession.h"
#include "TextCodec.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// '*' any run of characters, '?' one character; case ignored.
bool wildMatch(QStringView pattern, QStringView name)
{
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern[p] == u'?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// Where `count` characters (a surrogate pair is one) from `from` end; -1 when
// the text ends before them.
qsizetype afterCharacters(QStringView text, qsizetype from, int count)
{
    qsizetype at = from;
    for (int i = 0; i < count; ++i) {
        if (at >= text.size())
            return -1;
        at += text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
    }
    return at;
}

bool byName(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The names in one folder, each list sorted.
struct FolderEntries {
    QStringList files;    // the files that match
    QStringList folders;
    QStringList leftOut;  // paths as shown (see WalkReport)
};

// Lists one folder; false when it cannot be listed. Read by the system's own
// calls: Qt's listing drops names that are not UTF-8 without a trace, and the
// search names them. Hidden entries (a leading dot) are not listed, and links
// are never followed, so a walk stays in its tree.
bool listFolder(const QString &folder, const NamePattern &pattern, bool withFolders, FolderEntries &out)
{
    DIR *dir = ::opendir(FileIO::nativePath(folder).constData());
    if (!dir)
        return false;
    while (const dirent *e = ::readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
        }
        const bool isFolder = type == DT_DIR;
        if (isFolder ? !withFolders : type != DT_REG)
            continue;
        const QByteArrayView bytes(e->d_name, qsizetype(std::strlen(e->d_name)));
        const QString name = FileIO::pathFromNative(bytes);
        if (!isFolder && !pattern.matches(name))
            continue;
        if (!TextCodec::isValidUtf8(bytes))
            out.leftOut << joined(folder, FtpSession::displayName(name)) + (isFolder ? QStringLiteral("/") : QString());
        else
            (isFolder ? out.folders : out.files) << name;
    }
    ::closedir(dir);
    for (QStringList *list : {&out.files, &out.folders, &out.leftOut})
        std::sort(list->begin(), list->end(), byName);
    return true;
}

bool walk(const QString &folder, const NamePattern &pattern, const std::function<void(const QString &)> &found,
          const std::function<bool()> &poll, WalkReport &report)
{
    FolderEntries entries;
    if (!listFolder(folder, pattern, true, entries)) {
        ++report.unreadable;
    } else {
        for (const QString &name : std::as_const(entries.files))
            found(joined(folder, name));
        report.leftOut << entries.leftOut;
    }
    for (const QString &sub : std::as_const(entries.folders)) {
        if (!walk(joined(folder, sub), pattern, found, poll, report))
            return false;
    }
    if (poll && poll()) {
        report.stopped = true;
        return false;
    }
    return true;
}

// How many bytes at the end of `data` begin a UTF-8 sequence that the next
// block completes (0 to 3).
qsizetype openUtf8Tail(const char *data, qsizetype size)
{
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, size); ++back) {
        const auto c = static_cast<unsigned char>(data[size - back]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for the lead
        const qsizetype needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return needed > back ? back : 0;
    }
    return 0;
}

void asciiLower(char *data, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c >= 'A' && c <= 'Z')
            data[i] = char(c + 32);
    }
}

} // namespace

NamePattern::NamePattern(const QString &patterns)
{
    for (const QString &part : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            m_parts << trimmed;
    }
}

bool NamePattern::matches(const QString &fileName) const
{
    // The long form of a three-character extension is that extension and one
    // more letter: "*.htm" finds "page.html" and "*.tif" "scan.tiff", as on the
    // system the searches were made for. Any other tail ("page.htm~",
    // "page.htm-old", "page.htm_1", "page.htm2") is another file: a backup or
    // a numbered copy.
    QStringView shortName;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype cut = dot < 0 ? -1 : afterCharacters(fileName, dot + 1, 3);
    if (cut >= 0 && cut < fileName.size() && afterCharacters(fileName, cut, 1) == fileName.size()) {
        const QStringView last = QStringView(fileName).sliced(cut);
        const char32_t code = last.size() == 2 ? QChar::surrogateToUcs4(last[0], last[1]) : last[0].unicode();
        if (QChar::isLetter(code))
            shortName = QStringView(fileName).first(cut);
    }
    for (const QString &part : m_parts) {
        if (part.contains(u'/'))
            continue;
        // "*.*" stands for every file, also one without a dot in its name.
        if (part == QLatin1String("*.*") || wildMatch(part, fileName))
            return true;
        const qsizetype partDot = part.lastIndexOf(u'.');
        if (!shortName.isEmpty() && partDot >= 0 && afterCharacters(part, partDot + 1, 3) == part.size()
            && wildMatch(part, shortName))
            return true;
    }
    return false;
}

QStringList MatchingFiles(const QString &folder, const NamePattern &pattern, WalkReport *report)
{
    FolderEntries entries;
    QStringList paths;
    if (!listFolder(folder, pattern, false, entries)) {
        if (report)
            ++report->unreadable;
        return paths;
    }
    for (const QString &name : std::as_const(entries.files))
        paths << joined(folder, name);
    if (report)
        report->leftOut << entries.leftOut;
    return paths;
}

QStringList HeadedList(const QString &heading, const QStringList &lines)
{
    constexpr int kShown = 25;
    if (lines.isEmpty())
        return {};
    QStringList out{heading};
    out << lines.mid(0, kShown);
    if (lines.size() > kShown)
        out << QStringLiteral("(and %1 more)").arg(lines.size() - kShown);
    return out;
}

QStringList LeftOutNotes(const QStringList &leftOut)
{
    return HeadedList(QStringLiteral("Left out (names not UTF-8):"), leftOut);
}

WalkReport WalkFiles(const QString &root, const NamePattern &pattern,
                     const std::function<void(const QString &)> &found, const std::function<bool()> &poll)
{
    WalkReport report;
    walk(QDir::cleanPath(root), pattern, found, poll, report);
    return report;
}

ContentMatcher::ContentMatcher(const QString &text, bool caseSensitive, qsizetype blockSize)
    : m_text(text), m_caseSensitive(caseSensitive), m_blockSize(std::max<qsizetype>(blockSize, 16))
{
    m_ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 128; });
    if (m_ascii) {
        m_needle = text.toLatin1();
        if (!caseSensitive)
            asciiLower(m_needle.data(), m_needle.size());
    }
}

bool ContentMatcher::blockContains(const char *data, qsizetype size) const
{
    if (m_needle.isEmpty() || size < m_needle.size())
        return false;
    return ::memmem(data, size_t(size), m_needle.constData(), size_t(m_needle.size())) != nullptr;
}

bool ContentMatcher::bytesContain(const QByteArray &bytes) const
{
    if (m_text.isEmpty())
        return false;
    if (!m_ascii)
        return TextCodec::decode(bytes).text.contains(m_text, m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    if (m_caseSensitive)
        return blockContains(bytes.constData(), bytes.size());
    QByteArray lower = bytes;
    asciiLower(lower.data(), lower.size());
    return blockContains(lower.constData(), lower.size());
}

ContentMatcher::Result ContentMatcher::fileContains(const QString &path, const std::function<bool()> &stop) const
{
    QFile file(path);
    if (!FileIO::openForReading(file))
        return Unreadable;
    if (m_text.isEmpty())
        return NoMatch;
    if (!m_ascii)
        return decodedFileContains(file, stop);
    // Each block starts with the last bytes of the one before, one fewer than the
    // text, so an occurrence across the seam lies whole in one block.
    const qsizetype keep = m_needle.size() - 1;
    QByteArray buffer(m_blockSize + keep, Qt::Uninitialized);
    qsizetype held = 0;
    for (;;) {
        const qint64 got = file.read(buffer.data() + held, m_blockSize);
        if (got < 0)
            return Unreadable;
        if (got == 0)
            return NoMatch;
        char *fresh = buffer.data() + held;
        if (!m_caseSensitive)
            asciiLower(fresh, qsizetype(got));
        const qsizetype size = held + qsizetype(got);
        if (blockContains(buffer.constData(), size))
            return Match;
        if (stop && stop())
            return Stopped;
        held = std::min(keep, size);
        std::memmove(buffer.data(), buffer.constData() + size - held, size_t(held));
    }
}

// The file is taken as UTF-8 while its bytes are valid UTF-8; at the first
// invalid sequence it is read again from the start as Windows-1252, as the
// whole file would be decoded. A match found as UTF-8 counts only once the
// rest of the file has proved valid. Only a block and the overlap a match
// needs are held.
ContentMatcher::Result ContentMatcher::decodedFileContains(QFile &file, const std::function<bool()> &stop) const
{
    const Qt::CaseSensitivity cs = m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qsizetype keep = m_text.size() - 1;
    QByteArray buffer(m_blockSize + 3, Qt::Uninitialized);
    for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Windows1252}) {
        if (!file.seek(0))
            return Unreadable;
        const bool utf8 = encoding == TextEncoding::Utf8;
        QString overlap;
        qsizetype held = 0;    // bytes of an unfinished UTF-8 sequence at the buffer's start
        bool first = true;
        bool matched = false;
        bool invalid = false;
        for (;;) {
            const qint64 got = file.read(buffer.data() + held, m_blockSize);
            if (got < 0)
                return Unreadable;
            if (got == 0) {
                invalid = utf8 && held > 0; // the file ends inside a sequence
                break;
            }
            qsizetype size = held + qsizetype(got);
            qsizetype from = 0;
            if (first && utf8 && size >= 3 && buffer.startsWith("\xEF\xBB\xBF"))
                from = 3; // the byte order mark is not part of the text
            first = false;
            const qsizetype tail = utf8 ? openUtf8Tail(buffer.constData() + from, size - from) : 0;
            const QByteArray whole = QByteArray::fromRawData(buffer.constData() + from, size - from - tail);
            if (utf8 && !TextCodec::isValidUtf8(whole)) {
                invalid = true;
                break;
            }
            if (!matched) {
                const QString block = overlap + TextCodec::decodeAs(whole, encoding);
                if (block.contains(m_text, cs)) {
                    if (!utf8)
                        return Match;
                    matched = true; // the rest is only checked for validity
                } else {
                    overlap = block.right(keep);
                }
            }
            if (stop && stop())
                return Stopped;
            std::memmove(buffer.data(), buffer.constData() + size - tail, size_t(tail));
            held = tail;
        }
        if (!invalid)
            return matched ? Match : NoMatch;
    }
    return NoMatch;
}
