#include "IniFile.h"

#include "FileIO.h"

#include "TextCodec.h"

#include <QFileInfo>

#include <vector>

namespace {

struct Line {
    QString content; // without its line end
    QString end;     // "\r\n", "\n" or "" (last line without one)
};

// Splits at LF, keeping each line's own end so untouched lines go back unchanged.
std::vector<Line> splitLines(const QString &text)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype lf = text.indexOf(u'\n', start);
        if (lf < 0) {
            lines.push_back({text.mid(start), QString()});
            break;
        }
        if (lf > start && text.at(lf - 1) == u'\r')
            lines.push_back({text.mid(start, lf - 1 - start), QStringLiteral("\r\n")});
        else
            lines.push_back({text.mid(start, lf - start), QStringLiteral("\n")});
        start = lf + 1;
    }
    return lines;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

// The section name when the line is a "[name]" header.
std::optional<QStringView> sectionName(const QString &line)
{
    const QStringView t = trimBlanks(line);
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimBlanks(t.sliced(1, close - 1));
}

struct KeyLine {
    QStringView key;
    QStringView value;
};

std::optional<KeyLine> keyLine(const QString &line)
{
    const QStringView t = trimBlanks(line);
    if (t.isEmpty() || t.startsWith(u';'))
        return std::nullopt;
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    return KeyLine{trimBlanks(t.first(eq)), trimBlanks(t.sliced(eq + 1))};
}

bool sameName(QStringView a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a key sits: its section's header line, and the key's line (or -1).
// Only the first section of a name counts, for reading and for writing alike, so a
// key in a later duplicate of that section is never seen; the two stay consistent.
struct Location {
    qsizetype header = -1;
    qsizetype lastKey = -1; // last key line of that section
    qsizetype keyIndex = -1;
};

Location locate(const std::vector<Line> &lines, const QString &section, const QString &key)
{
    Location loc;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        if (const auto name = sectionName(lines[i].content)) {
            if (loc.header >= 0)
                break; // the first matching section has ended
            if (sameName(*name, section)) {
                loc.header = i;
                loc.lastKey = i;
            }
            continue;
        }
        if (loc.header < 0)
            continue;
        if (const auto kl = keyLine(lines[i].content)) {
            loc.lastKey = i;
            if (loc.keyIndex < 0 && sameName(kl->key, key))
                loc.keyIndex = i;
        }
    }
    return loc;
}

QString unquote(QStringView value)
{
    if (value.size() >= 2) {
        const QChar q = value.front();
        if ((q == u'"' || q == u'\'') && value.back() == q)
            return value.sliced(1, value.size() - 2).toString();
    }
    return value.toString();
}

bool hasLineBreak(const QString &s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

} // namespace

namespace IniFile {

std::optional<QString> read(const QString &path, const QString &sectionName, const QString &keyName)
{
    const QString section = trimBlanks(sectionName).toString();
    const QString key = trimBlanks(keyName).toString();
    const auto decoded = TextCodec::readFile(path);
    if (!decoded)
        return std::nullopt;
    const std::vector<Line> lines = splitLines(decoded->text);
    const Location loc = locate(lines, section, key);
    if (loc.keyIndex < 0)
        return std::nullopt;
    return unquote(keyLine(lines[loc.keyIndex].content)->value);
}

bool write(const QString &path, const QString &sectionName, const QString &keyName, const QString &value)
{
    Batch batch(path);
    return batch.write(sectionName, keyName, value) && batch.commit();
}

Batch::Batch(const QString &path) : m_path(path)
{
    if (!QFileInfo::exists(path))
        return;
    const auto decoded = TextCodec::readFile(path);
    if (!decoded) {
        m_readable = false; // never replace a file we couldn't read
        return;
    }
    m_text = decoded->text;
    m_format = decoded->format;
}

std::optional<QString> Batch::read(const QString &section, const QString &key) const
{
    const std::vector<Line> lines = splitLines(m_text);
    const Location loc = locate(lines, section, key);
    if (loc.keyIndex < 0)
        return std::nullopt;
    return unquote(keyLine(lines[loc.keyIndex].content)->value);
}

bool Batch::write(const QString &sectionName, const QString &keyName, const QString &value)
{
    if (!m_readable)
        return false;
    // Names are read back trimmed; written untrimmed they would never be found
    // again and a new section or key would be added at every write.
    const QString section = trimBlanks(sectionName).toString();
    const QString key = trimBlanks(keyName).toString();
    // A line break would turn the rest of the value into lines of their own; a key
    // that reads as a comment or a section header would never be found again.
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value) || key.contains(u'=')
        || section.contains(u']') || key.startsWith(u';') || key.startsWith(u'['))
        return false;
    // Text no encoding can hold (a lone surrogate) would cost the whole file at commit.
    if (!TextCodec::encode(value, TextFormat{TextEncoding::Utf8, false}))
        return false;

    const QString &text = m_text;
    // New lines take the file's own line end; a file without any gets CR LF.
    const QString eol = (text.contains(u'\n') && !text.contains(QStringLiteral("\r\n")))
                            ? QStringLiteral("\n")
                            : QStringLiteral("\r\n");

    std::vector<Line> lines = splitLines(text);
    const Location loc = locate(lines, section, key);
    if (loc.keyIndex >= 0) {
        Line &line = lines[loc.keyIndex];
        line.content = keyLine(line.content)->key.toString() + u'=' + value;
    } else if (loc.header >= 0) {
        Line &after = lines[loc.lastKey];
        Line added{key + u'=' + value, eol};
        if (after.end.isEmpty()) {
            after.end = eol;
            added.end.clear();
        }
        lines.insert(lines.begin() + loc.lastKey + 1, added);
    } else {
        if (!lines.empty() && lines.back().end.isEmpty())
            lines.back().end = eol;
        lines.push_back({u'[' + section + u']', eol});
        lines.push_back({key + u'=' + value, eol});
    }

    QString out;
    out.reserve(text.size() + key.size() + value.size() + section.size() + 8);
    for (const Line &line : lines) {
        out += line.content;
        out += line.end;
    }
    m_text = out;
    m_changed = true;
    return true;
}

bool Batch::commit()
{
    if (!m_readable)
        return false;
    if (!m_changed)
        return true;
    const QString &out = m_text;
    TextFormat format = m_format;
    std::optional<QByteArray> bytes = TextCodec::encode(out, format);
    // Windows-1252 output that happens to be valid UTF-8 would be read back as
    // UTF-8 next time, changing the text; write such a file as UTF-8 instead.
    if (bytes && format.encoding == TextEncoding::Windows1252 && TextCodec::isValidUtf8(*bytes)
        && TextCodec::decode(*bytes).text != out)
        bytes.reset();
    if (!bytes) {
        // Never drop a character: a value Windows-1252 can't hold makes the file UTF-8.
        format = TextFormat{TextEncoding::Utf8, format.bom};
        bytes = TextCodec::encode(out, format);
        if (!bytes)
            return false; // text UTF-8 can't hold either (a lone surrogate)
    }
    if (!FileIO::writeAll(m_path, *bytes))
        return false;
    m_format = format;
    m_changed = false;
    return true;
}

} // namespace IniFile
