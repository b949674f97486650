#include "RtfConverter.h"

#include "FileIO.h"

#include "TextCodec.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace {

enum class Kw {
    Skip,       // a destination whose content is not text of the document
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Hidden,
    Plain,
    Par,
    Line,
    Tab,
    Cell,
    Row,
    Unicode,
    UnicodeSkip,
    Bin,
    Char,       // a named character
};

struct KwEntry {
    std::string_view name;
    Kw kind;
    char16_t ch = 0;
};

// Sorted by name for binary search.
constexpr std::array kKeywords = {
    KwEntry{"author", Kw::Skip},
    KwEntry{"b", Kw::Bold},
    KwEntry{"bin", Kw::Bin},
    KwEntry{"bullet", Kw::Char, u'\u2022'},
    KwEntry{"cell", Kw::Cell},
    KwEntry{"colorschememapping", Kw::Skip},
    KwEntry{"colortbl", Kw::Skip},
    KwEntry{"datastore", Kw::Skip},
    KwEntry{"emdash", Kw::Char, u'\u2014'},
    KwEntry{"emspace", Kw::Char, u' '},
    KwEntry{"endash", Kw::Char, u'\u2013'},
    KwEntry{"enspace", Kw::Char, u' '},
    KwEntry{"filetbl", Kw::Skip},
    KwEntry{"fldinst", Kw::Skip},
    KwEntry{"fonttbl", Kw::Skip},
    KwEntry{"footer", Kw::Skip},
    KwEntry{"footerf", Kw::Skip},
    KwEntry{"footerl", Kw::Skip},
    KwEntry{"footerr", Kw::Skip},
    KwEntry{"footnote", Kw::Skip},
    KwEntry{"generator", Kw::Skip},
    KwEntry{"header", Kw::Skip},
    KwEntry{"headerf", Kw::Skip},
    KwEntry{"headerl", Kw::Skip},
    KwEntry{"headerr", Kw::Skip},
    KwEntry{"i", Kw::Italic},
    KwEntry{"info", Kw::Skip},
    KwEntry{"latentstyles", Kw::Skip},
    KwEntry{"lbr", Kw::Line},
    KwEntry{"ldblquote", Kw::Char, u'\u201C'},
    KwEntry{"line", Kw::Line},
    KwEntry{"listoverridetable", Kw::Skip},
    KwEntry{"listtable", Kw::Skip},
    KwEntry{"lquote", Kw::Char, u'\u2018'},
    KwEntry{"mmathPr", Kw::Skip},
    KwEntry{"nestcell", Kw::Cell},
    KwEntry{"nestrow", Kw::Row},
    KwEntry{"nonshppict", Kw::Skip},
    KwEntry{"object", Kw::Skip},
    KwEntry{"operator", Kw::Skip},
    KwEntry{"page", Kw::Par},
    KwEntry{"par", Kw::Par},
    KwEntry{"pgdsctbl", Kw::Skip},
    KwEntry{"pict", Kw::Skip},
    KwEntry{"plain", Kw::Plain},
    KwEntry{"qmspace", Kw::Char, u' '},
    KwEntry{"rdblquote", Kw::Char, u'\u201D'},
    KwEntry{"revtbl", Kw::Skip},
    KwEntry{"row", Kw::Row},
    KwEntry{"rquote", Kw::Char, u'\u2019'},
    KwEntry{"rsidtbl", Kw::Skip},
    KwEntry{"sect", Kw::Par},
    KwEntry{"stylesheet", Kw::Skip},
    KwEntry{"tab", Kw::Tab},
    KwEntry{"tc", Kw::Skip},
    KwEntry{"themedata", Kw::Skip},
    KwEntry{"txe", Kw::Skip},
    KwEntry{"u", Kw::Unicode},
    KwEntry{"uc", Kw::UnicodeSkip},
    KwEntry{"ul", Kw::Underline},
    KwEntry{"uld", Kw::Underline},
    KwEntry{"uldash", Kw::Underline},
    KwEntry{"uldashd", Kw::Underline},
    KwEntry{"uldashdd", Kw::Underline},
    KwEntry{"uldb", Kw::Underline},
    KwEntry{"ulhair", Kw::Underline},
    KwEntry{"ulhwave", Kw::Underline},
    KwEntry{"ulldash", Kw::Underline},
    KwEntry{"ulnone", Kw::UnderlineNone},
    KwEntry{"ulth", Kw::Underline},
    KwEntry{"ulthd", Kw::Underline},
    KwEntry{"ulthdash", Kw::Underline},
    KwEntry{"ulthdashd", Kw::Underline},
    KwEntry{"ulthdashdd", Kw::Underline},
    KwEntry{"ulthldash", Kw::Underline},
    KwEntry{"ululdbwave", Kw::Underline},
    KwEntry{"ulw", Kw::Underline},
    KwEntry{"ulwave", Kw::Underline},
    KwEntry{"v", Kw::Hidden},
    KwEntry{"xe", Kw::Skip},
    KwEntry{"xmlnstbl", Kw::Skip},
};

static_assert(std::is_sorted(kKeywords.begin(), kKeywords.end(),
                             [](const KwEntry &a, const KwEntry &b) { return a.name < b.name; }));

const KwEntry *findKeyword(std::string_view name)
{
    const auto it = std::lower_bound(kKeywords.begin(), kKeywords.end(), name,
                                     [](const KwEntry &e, std::string_view n) { return e.name < n; });
    return (it != kKeywords.end() && it->name == name) ? &*it : nullptr;
}

constexpr int kMaxKeywordLength = 32;
constexpr int kMaxParamDigits = 10;
constexpr int kMaxUnicodeSkip = 255;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// What a group sets; restored when the group closes.
struct GroupState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false;
    bool skip = false;  // inside a destination that is not document text
    int unicodeSkip = 1;
};

class RtfReader {
public:
    // Reads `rtf` from `start`; `rtf` must outlive the reader.
    RtfReader(const QByteArray &rtf, qsizetype start, bool lowerCase)
        : m_data(rtf.constData()), m_size(rtf.size()), m_pos(start), m_lower(lowerCase)
    {
        for (int b = 0; b < 256; ++b) {
            if (b < 0x80) {
                m_table[b] = char16_t(b);
                continue;
            }
            const QString one = TextCodec::decode(QByteArray(1, char(b))).text;
            m_table[b] = one.size() == 1 ? one.at(0).unicode() : u'\uFFFD';
        }
    }

    QString run(int *error);

private:
    void readControl();
    void controlWord(std::string_view name, bool hasParam, int param);
    void byteChar(unsigned char b);
    void text(char16_t c);
    bool consumeFallback();

    void syncTags();
    void closeTags();
    void endParagraph(bool keepEmpty);
    void lineBreak();
    void dropHalfPair();

    QString tag(const char *name, bool closing = false) const
    {
        QString t = QString::fromLatin1(name);
        if (m_lower)
            t = t.toLower();
        return (closing ? u"</"_qs : u"<"_qs) + t + u'>';
    }

    GroupState &state() { return m_stack.back(); }

    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos;
    bool m_lower;
    bool m_malformed = false;
    bool m_done = false;
    std::array<char16_t, 256> m_table {};

    std::vector<GroupState> m_stack;
    int m_fallbackLeft = 0;      // characters still to skip after a \uN
    char16_t m_highSurrogate = 0;
    int m_pendingCells = 0;      // cell separators owed before the next text

    QString m_out;
    QString m_para;
    std::vector<char> m_openTags;  // 'B', 'I', 'U' in the order opened
};

QString RtfReader::run(int *error)
{
    // The group stack never holds more than MaxGroupDepth entries.
    m_stack.reserve(RtfConverter::MaxGroupDepth);

    while (m_pos < m_size && !m_done) {
        const char c = m_data[m_pos++];
        switch (c) {
        case '{':
            m_fallbackLeft = 0;
            if (int(m_stack.size()) >= RtfConverter::MaxGroupDepth) {
                m_malformed = true;
                m_done = true;
                break;
            }
            m_stack.push_back(m_stack.empty() ? GroupState{} : state());
            break;
        case '}':
            m_fallbackLeft = 0;
            if (!m_stack.empty())
                m_stack.pop_back();
            if (m_stack.empty())
                m_done = true;  // the document's group is closed; anything after it is not ours
            break;
        case '\\':
            readControl();
            break;
        case '\r':
        case '\n':
            break;
        default:
            byteChar(static_cast<unsigned char>(c));
            break;
        }
    }
    if (!m_stack.empty())
        m_malformed = true;

    m_stack.assign(1, GroupState{});
    endParagraph(false);
    if (error)
        *error = m_malformed ? RtfConverter::Malformed : RtfConverter::NoError;
    return m_out;
}

void RtfReader::readControl()
{
    if (m_pos >= m_size)
        return;  // a lone backslash at the very end
    const char c = m_data[m_pos];

    if (!isLetter(c)) {
        ++m_pos;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            if (!consumeFallback() && !state().skip)
                text(char16_t(c));
            break;
        case '~':
            if (!consumeFallback() && !state().skip)
                text(u'\u00A0');
            break;
        case '_':
            if (!consumeFallback() && !state().skip)
                text(u'-');
            break;
        case '\'': {
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_pos < m_size && hexValue(m_data[m_pos]) >= 0) {
                value = value * 16 + hexValue(m_data[m_pos]);
                ++m_pos;
                ++digits;
            }
            if (digits == 2)
                byteChar(static_cast<unsigned char>(value));
            break;
        }
        case '*':
            state().skip = true;
            break;
        case '\r':
        case '\n':
            controlWord("par", false, 0);
            break;
        default:
            // \- optional hyphen, \| \: and other symbols show nothing.
            consumeFallback();
            break;
        }
        return;
    }

    char name[kMaxKeywordLength];
    int length = 0;
    while (m_pos < m_size && isLetter(m_data[m_pos])) {
        if (length < kMaxKeywordLength)
            name[length] = m_data[m_pos];
        ++length;
        ++m_pos;
    }
    const std::string_view word =
        length <= kMaxKeywordLength ? std::string_view(name, size_t(length)) : std::string_view();

    bool negative = false;
    if (m_pos + 1 < m_size && m_data[m_pos] == '-' && isDigit(m_data[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    bool hasParam = false;
    long long value = 0;
    int digits = 0;
    while (m_pos < m_size && isDigit(m_data[m_pos])) {
        if (digits < kMaxParamDigits)
            value = value * 10 + (m_data[m_pos] - '0');
        ++digits;
        ++m_pos;
        hasParam = true;
    }
    value = std::clamp(negative ? -value : value, -2147483647LL, 2147483647LL);
    if (m_pos < m_size && m_data[m_pos] == ' ')
        ++m_pos;

    controlWord(word, hasParam, int(value));
}

void RtfReader::controlWord(std::string_view name, bool hasParam, int param)
{
    const KwEntry *entry = findKeyword(name);

    // Binary data is skipped wherever it is, or its bytes would be read as RTF.
    if (entry && entry->kind == Kw::Bin) {
        const qsizetype length = hasParam && param > 0 ? qsizetype(param) : 0;
        if (length > m_size - m_pos) {
            m_pos = m_size;
            m_malformed = true;
        } else {
            m_pos += length;
        }
        consumeFallback();
        return;
    }
    if (consumeFallback())
        return;
    if (!entry)
        return;

    GroupState &s = state();
    const bool on = !hasParam || param != 0;
    switch (entry->kind) {
    case Kw::Skip:
        s.skip = true;
        return;
    case Kw::UnicodeSkip:
        s.unicodeSkip = std::clamp(hasParam ? param : 1, 0, kMaxUnicodeSkip);
        return;
    case Kw::Bold:
        s.bold = on;
        return;
    case Kw::Italic:
        s.italic = on;
        return;
    case Kw::Underline:
        s.underline = on;
        return;
    case Kw::UnderlineNone:
        s.underline = false;
        return;
    case Kw::Hidden:
        s.hidden = on;
        return;
    case Kw::Plain:
        s.bold = s.italic = s.underline = s.hidden = false;
        return;
    default:
        break;
    }
    if (s.skip)
        return;

    switch (entry->kind) {
    case Kw::Par:
        endParagraph(true);
        break;
    case Kw::Row:
        m_pendingCells = 0;
        endParagraph(true);
        break;
    case Kw::Line:
        lineBreak();
        break;
    case Kw::Tab:
        text(u'\t');
        break;
    case Kw::Cell:
        ++m_pendingCells;
        break;
    case Kw::Char:
        text(entry->ch);
        break;
    case Kw::Unicode: {
        int code = hasParam ? param : 0;
        if (code < 0)
            code += 65536;
        text(code >= 0 && code <= 0xFFFF ? char16_t(code) : u'\uFFFD');
        m_fallbackLeft = s.unicodeSkip;
        break;
    }
    default:
        break;
    }
}

// True when this character stands in for the \uN just read and is dropped.
bool RtfReader::consumeFallback()
{
    if (m_fallbackLeft <= 0)
        return false;
    --m_fallbackLeft;
    return true;
}

void RtfReader::byteChar(unsigned char b)
{
    if (consumeFallback() || state().skip)
        return;
    if (b == '\t')
        text(u'\t');
    else if (b >= 0x20)
        text(m_table[b]);
}

void RtfReader::text(char16_t c)
{
    if (state().hidden)
        return;
    // Surrogates come as two \uN escapes; a half pair becomes U+FFFD so the
    // output stays valid text.
    if (QChar::isHighSurrogate(c)) {
        dropHalfPair();
        m_highSurrogate = c;
        return;
    }
    char16_t high = 0;
    if (QChar::isLowSurrogate(c)) {
        if (!m_highSurrogate)
            c = u'\uFFFD';
        high = std::exchange(m_highSurrogate, char16_t(0));
    } else {
        dropHalfPair();
    }

    syncTags();
    for (; m_pendingCells > 0; --m_pendingCells)
        m_para += u'\t';
    switch (c) {
    case u'&':
        m_para += u"&amp;"_qs;
        break;
    case u'<':
        m_para += u"&lt;"_qs;
        break;
    case u'>':
        m_para += u"&gt;"_qs;
        break;
    case u'\u00A0':
        m_para += u"&nbsp;"_qs;
        break;
    default:
        if (high)
            m_para += QChar(high);
        m_para += QChar(c);
        break;
    }
}

void RtfReader::dropHalfPair()
{
    if (!m_highSurrogate)
        return;
    m_highSurrogate = 0;
    syncTags();
    m_para += QChar(u'\uFFFD');
}

void RtfReader::syncTags()
{
    const GroupState &s = state();
    auto wanted = [&s](char t) {
        return (t == 'B' && s.bold) || (t == 'I' && s.italic) || (t == 'U' && s.underline);
    };
    // Close from the innermost tag down to the first one no longer wanted.
    const auto firstStale = std::find_if(m_openTags.begin(), m_openTags.end(),
                                         [&](char t) { return !wanted(t); });
    const size_t keep = size_t(firstStale - m_openTags.begin());
    while (m_openTags.size() > keep) {
        const char t[2] = {m_openTags.back(), 0};
        m_para += tag(t, true);
        m_openTags.pop_back();
    }
    for (const char t : {'B', 'I', 'U'}) {
        if (wanted(t) && std::find(m_openTags.begin(), m_openTags.end(), t) == m_openTags.end()) {
            const char name[2] = {t, 0};
            m_para += tag(name);
            m_openTags.push_back(t);
        }
    }
}

void RtfReader::closeTags()
{
    while (!m_openTags.empty()) {
        const char t[2] = {m_openTags.back(), 0};
        m_para += tag(t, true);
        m_openTags.pop_back();
    }
}

void RtfReader::lineBreak()
{
    dropHalfPair();
    m_para += tag("BR");
    m_para += u"\r\n"_qs;
}

// `keepEmpty`: an empty paragraph is an intended blank line (not the end of
// the document).
void RtfReader::endParagraph(bool keepEmpty)
{
    dropHalfPair();
    closeTags();
    m_pendingCells = 0;
    if (!m_para.isEmpty())
        m_out += tag("P") + m_para + tag("P", true) + u"\r\n"_qs;
    else if (keepEmpty)
        m_out += tag("BR") + u"\r\n"_qs;
    m_para.clear();
}

} // namespace

QString RtfConverter::toHtml(const QByteArray &rtf, bool lowerCase, int *error)
{
    qsizetype start = 0;
    while (start < rtf.size() && (rtf[start] == ' ' || rtf[start] == '\t' || rtf[start] == '\r'
                                  || rtf[start] == '\n'))
        ++start;
    if (!QByteArrayView(rtf).sliced(start).startsWith("{\\rtf")) {
        if (error)
            *error = NotRtf;
        return {};
    }
    RtfReader reader(rtf, start, lowerCase);
    return reader.run(error);
}

int RtfConverter::RtfHtm(const QString &rtfFile, const QString &htmlFile, int lower, int, int,
                         const QString &)
{
    const std::optional<QByteArray> rtf = FileIO::readAll(rtfFile);
    if (!rtf)
        return CannotReadInput;

    int error = NoError;
    const QString html = toHtml(*rtf, lower != 0, &error);
    if (!FileIO::writeAll(htmlFile, html.toUtf8()))
        return CannotWriteOutput;
    return error;
}
