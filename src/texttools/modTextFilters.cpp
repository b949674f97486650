#include "modTextFilters.h"

#include "TextCodec.h"

#include <QStringView>

namespace {

constexpr QChar CR = QLatin1Char('\r');
constexpr QChar LF = QLatin1Char('\n');
constexpr QChar Blank = QLatin1Char(' ');
const QString CrLf = QStringLiteral("\r\n");

// The progress of one filter run: asked every Chunk units of work, so that a
// large text is not slowed down by the asking.
class Steps {
public:
    static constexpr qsizetype Chunk = 1 << 15;

    Steps(FilterProgress *progress, const QString &caption) : m_progress(progress)
    {
        if (m_progress)
            m_progress->begin(caption);
    }
    ~Steps()
    {
        if (m_progress)
            m_progress->end();
    }
    Steps(const Steps &) = delete;
    Steps &operator=(const Steps &) = delete;

    // False when the user asked to stop. `done` of `total` gives the percent.
    bool go(qsizetype position, qsizetype done, qsizetype total)
    {
        if (!m_progress || position < m_next)
            return true;
        m_next = position + Chunk;
        const int percent = total > 0 ? int(std::min<qsizetype>(done, total) * 100 / total) : 100;
        return m_progress->step(percent);
    }

private:
    FilterProgress *m_progress;
    qsizetype m_next = 0;
};

bool isBlankLine(QStringView line) { return TrimBlanks(line).isEmpty(); }

// The end of the line that ends at `at`: CR LF, a lone CR or a lone LF;
// empty at the end of the text.
QStringView lineEndAt(const QString &text, qsizetype at)
{
    if (at >= text.size())
        return {};
    if (text.at(at) == CR && at + 1 < text.size() && text.at(at + 1) == LF)
        return QStringView(text).sliced(at, 2);
    return QStringView(text).sliced(at, 1);
}

// Calls `visit(line, at, end)` for each line of the text (see the header):
// `end` is the line's own line end, empty for a last line without one; stops
// when it returns false. False when stopped.
template <class Visit> bool forEachLine(const QString &text, Visit visit)
{
    const qsizetype n = text.size();
    qsizetype pos = 0;
    // The next CR and LF, each searched for again only once passed.
    qsizetype cr = text.indexOf(CR), lf = text.indexOf(LF);
    for (;;) {
        if (cr >= 0 && cr < pos)
            cr = text.indexOf(CR, pos);
        if (lf >= 0 && lf < pos)
            lf = text.indexOf(LF, pos);
        const qsizetype at = cr < 0 ? (lf < 0 ? n : lf) : (lf < 0 ? cr : std::min(cr, lf));
        const QStringView end = lineEndAt(text, at);
        if (!visit(QStringView(text).sliced(pos, at - pos), at, end))
            return false;
        pos = at + end.size();
        // A text that ends with a line end gets no empty line after it, so a
        // filter run again on its own result gains no line.
        if (pos >= n)
            return true;
    }
}

// The line end a filter adds where the text has none of its own: the one the
// line before used, CR LF when no line has one.
class AddedLineEnd {
public:
    QStringView get() const { return m_end; }
    void seen(QStringView end)
    {
        if (!end.isEmpty())
            m_end = end;
    }

private:
    QStringView m_end = CrLf;
};

// The run state of blank lines: 0 after text, 1 on the first blank line, 2 on further ones.
int nextRunState(int state, QStringView line)
{
    if (!isBlankLine(line))
        return 0;
    return state == 0 ? 1 : 2;
}

// The decoded character of the entity that starts at `at` (an "&"), and its
// length; nothing when it is not one of those decoded here.
std::optional<std::pair<QString, qsizetype>> knownEntity(QStringView text, qsizetype at)
{
    static constexpr struct {
        const char *name;
        char value;
    } named[] = {{"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"nbsp;", ' '}};
    const QStringView rest = text.sliced(at + 1);
    for (const auto &entity : named) {
        const QLatin1StringView name(entity.name);
        if (rest.startsWith(name, Qt::CaseInsensitive))
            return std::pair{QString(QLatin1Char(entity.value)), name.size() + 1};
    }
    qsizetype i = 0;
    if (i < rest.size() && rest.at(i) == QLatin1Char('#'))
        ++i;
    const qsizetype digitsFrom = i;
    int code = 0;
    while (i < rest.size() && rest.at(i).isDigit() && rest.at(i).unicode() < 128 && i - digitsFrom < 8) {
        code = code * 10 + (rest.at(i).unicode() - '0');
        ++i;
    }
    if (i == digitsFrom || i >= rest.size() || rest.at(i) != QLatin1Char(';') || code < 128 || code > 255)
        return std::nullopt;
    const char byte = char(code);
    return std::pair{TextCodec::decodeAs(QByteArrayView(&byte, 1), TextEncoding::Windows1252), i + 2};
}

} // namespace

QStringView TrimBlanks(QStringView text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == Blank)
        ++from;
    while (to > from && text.at(to - 1) == Blank)
        --to;
    return text.sliced(from, to - from);
}

FilterOutput DosToUnix(const QString &text, FilterProgress *progress)
{
    Steps steps(progress, QStringLiteral("Converting DOS text to UNIX text"));
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (!steps.go(i, i, n))
            return std::nullopt;
        const QChar c = text.at(i);
        if (c == CR) {
            if (i + 1 < n && text.at(i + 1) == LF)
                ++i;
            out += LF;
        } else {
            out += c;
        }
    }
    return out;
}

FilterOutput UnixToDos(const QString &text, FilterProgress *progress)
{
    if (text.isEmpty())
        return text;
    Steps steps(progress, QStringLiteral("Converting UNIX text to DOS text"));
    QString out;
    out.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    qsizetype from = 0;
    while (from < n) {
        if (!steps.go(from, from, n))
            return std::nullopt;
        const qsizetype lf = text.indexOf(LF, from);
        const qsizetype to = lf < 0 ? n : lf;
        out += QStringView(text).sliced(from, to - from);
        if (lf < 0)
            break;
        if (lf == 0 || text.at(lf - 1) != CR)
            out += CR;
        out += LF;
        from = lf + 1;
    }
    return out;
}

FilterOutput StripHtml(const QString &text, FilterProgress *progress)
{
    Steps steps(progress, QStringLiteral("Stripping HTML"));
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    bool inside = false;
    qsizetype i = 0;
    while (i < n) {
        if (!steps.go(i, i, n))
            return std::nullopt;
        if (inside) {
            const qsizetype close = text.indexOf(QLatin1Char('>'), i);
            if (close < 0)
                break;
            // Stop at a chunk's end, so that a long tag still lets the user stop.
            if (close - i > Steps::Chunk) {
                i += Steps::Chunk;
                continue;
            }
            inside = false;
            i = close + 1;
        } else {
            const qsizetype open = text.indexOf(QLatin1Char('<'), i);
            const qsizetype to = open < 0 ? n : open;
            const qsizetype end = std::min(to, i + Steps::Chunk);
            out += QStringView(text).sliced(i, end - i);
            i = end;
            if (end == open) {
                inside = true;
                ++i;
            }
        }
    }
    return out;
}

FilterOutput ConvertSymbols(const QString &text, FilterProgress *progress)
{
    Steps steps(progress, QStringLiteral("Converting Symbols"));
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (!steps.go(i, out.size(), n))
            return std::nullopt;
        const qsizetype amp = text.indexOf(QLatin1Char('&'), i);
        const qsizetype to = amp < 0 ? n : std::min(amp, i + Steps::Chunk);
        out += QStringView(text).sliced(i, to - i);
        i = to;
        if (i != amp)
            continue;
        if (const auto entity = knownEntity(text, amp)) {
            out += entity->first;
            i = amp + entity->second;
        } else {
            out += QLatin1Char('&');
            i = amp + 1;
        }
    }
    return out;
}

FilterOutput RemoveExtraNewlines(const QString &text, FilterProgress *progress)
{
    Steps steps(progress, QStringLiteral("Removing extra newlines"));
    QString out;
    out.reserve(text.size() + 2);
    int state = 0;
    AddedLineEnd added;
    const bool done = forEachLine(text, [&](QStringView line, qsizetype at, QStringView end) {
        if (!steps.go(at, out.size(), text.size()))
            return false;
        added.seen(end);
        state = nextRunState(state, line);
        if (state < 2) {
            out += line;
            out += end.isEmpty() ? added.get() : end;
        }
        return true;
    });
    if (!done)
        return std::nullopt;
    return out;
}

FilterOutput RemoveExtraSpaces(const QString &text, FilterProgress *progress)
{
    const QStringView trimmed = TrimBlanks(text);
    if (trimmed.size() < 2)
        return trimmed.toString();
    Steps steps(progress, QStringLiteral("Removing extra spaces"));
    QString out;
    out.reserve(trimmed.size());
    const qsizetype n = trimmed.size();
    qsizetype i = 0;
    while (i < n) {
        if (!steps.go(i, i, n))
            return std::nullopt;
        const qsizetype pair = trimmed.indexOf(QLatin1String("  "), i);
        const qsizetype to = pair < 0 ? n : std::min(pair, i + Steps::Chunk);
        out += trimmed.sliced(i, to - i);
        i = to;
        if (i != pair)
            continue;
        out += Blank;
        while (i < n && trimmed.at(i) == Blank)
            ++i;
    }
    return out;
}

FilterOutput RemoveAllNewlines(const QString &text, FilterProgress *progress)
{
    // No window of its own; it can still be stopped.
    QString out;
    out.reserve(text.size() + 2);
    qsizetype next = 0;
    const bool done = forEachLine(text, [&](QStringView line, qsizetype at, QStringView) {
        if (progress && at >= next) {
            next = at + Steps::Chunk;
            if (!progress->step(int(at * 100 / std::max<qsizetype>(text.size(), 1))))
                return false;
        }
        out += line;
        out += Blank;
        return true;
    });
    if (!done)
        return std::nullopt;
    return out;
}

FilterOutput ReformatParagraphs(const QString &text, FilterProgress *progress)
{
    Steps steps(progress, QStringLiteral("Reformatting paragraphs"));
    QString out;
    out.reserve(text.size() + 2);
    int state = 0;
    AddedLineEnd added;
    const bool done = forEachLine(text, [&](QStringView line, qsizetype at, QStringView end) {
        if (!steps.go(at, out.size(), text.size()))
            return false;
        added.seen(end);
        state = nextRunState(state, line);
        if (state == 0) {
            out += line;
            if (!line.endsWith(Blank))
                out += Blank;
        } else if (state == 1) {
            out += line;
            out += added.get();
            out += added.get();
        }
        return true;
    });
    if (!done)
        return std::nullopt;
    if (state != 1)
        out += added.get();
    return out;
}

QString RemoveCharRange(const QString &text, int lowest, int highest)
{
    const QStringView trimmed = TrimBlanks(text);
    QString out;
    out.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        if (c.unicode() < lowest || c.unicode() > highest)
            out += c;
    }
    return out;
}
