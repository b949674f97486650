/*
 * Converts an RTF byte stream into simple HTML paragraphs with bold, italic, underline, line
 * breaks and hyperlinks. RtfConverter::toHtml checks for "{\rtf" and hands the bytes to an
 * RtfReader, which reads them once. Each brace pushes or pops a GroupState, control words are
 * looked up in a sorted keyword table, and text bytes are decoded through the code page of the
 * current font. Text collects in the current paragraph, with tags opened and closed lazily before
 * each character, and paragraphs are appended to the output as they end. Field instructions are
 * gathered to turn HYPERLINK results into links.
 */
#include "RtfConverter.h"

#include "CodePage.h"
#include "FileIO.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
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
    FontTable,
    Font,
    FontCharset,
    FontCodePage,
    DefaultFont,
    AnsiCodePage,
    Field,
    FieldInst,
    FieldResult,
};

struct KwEntry {
    std::string_view name;
    Kw kind;
    // The character a Kw::Char entry stands for; zero for the other kinds.
    char16_t ch = 0;
};

// Sorted by name for binary search.
constexpr std::array kKeywords = {
    KwEntry{"ansicpg", Kw::AnsiCodePage},
    KwEntry{"author", Kw::Skip},
    KwEntry{"b", Kw::Bold},
    KwEntry{"bin", Kw::Bin},
    KwEntry{"bullet", Kw::Char, u'\u2022'},
    KwEntry{"cell", Kw::Cell},
    KwEntry{"colorschememapping", Kw::Skip},
    KwEntry{"colortbl", Kw::Skip},
    KwEntry{"cpg", Kw::FontCodePage},
    KwEntry{"datastore", Kw::Skip},
    KwEntry{"deff", Kw::DefaultFont},
    KwEntry{"emdash", Kw::Char, u'\u2014'},
    KwEntry{"emspace", Kw::Char, u' '},
    KwEntry{"endash", Kw::Char, u'\u2013'},
    KwEntry{"enspace", Kw::Char, u' '},
    KwEntry{"f", Kw::Font},
    KwEntry{"fcharset", Kw::FontCharset},
    KwEntry{"field", Kw::Field},
    KwEntry{"filetbl", Kw::Skip},
    KwEntry{"fldinst", Kw::FieldInst},
    KwEntry{"fldrslt", Kw::FieldResult},
    KwEntry{"fonttbl", Kw::FontTable},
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

// findKeyword's binary search needs this order, so an unsorted addition fails to compile.
static_assert(std::is_sorted(kKeywords.begin(), kKeywords.end(),
                             [](const KwEntry &a, const KwEntry &b) { return a.name < b.name; }));

// Exact, case-sensitive match: "B" or "mmathpr" finds nothing, and an unknown word gives nullptr.
const KwEntry *findKeyword(std::string_view name)
{
    const auto it = std::lower_bound(kKeywords.begin(), kKeywords.end(), name,
                                     [](const KwEntry &e, std::string_view n) { return e.name < n; });
    return (it != kKeywords.end() && it->name == name) ? &*it : nullptr;
}

// A longer control word still has all its letters consumed, but it matches no keyword.
constexpr int kMaxKeywordLength = 32;
// Digits beyond ten are consumed but ignored, so the value fits a long long before it is clamped
// to int.
constexpr int kMaxParamDigits = 10;
constexpr int kMaxUnicodeSkip = 255;
// Field instructions are short; a longer one is cut (it is not shown).
constexpr int kMaxFieldInstruction = 32768;
// Fonts a file may define; more are read with the document's code page.
constexpr size_t kMaxFonts = 4096;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for a non-hex character, which ends a \' escape.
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
    bool fontTable = false;
    bool fieldInst = false;  // text goes to the field's instruction
    int unicodeSkip = 1;
    int font = -1;  // -1: the default font
};

struct Field {
    // Equal to the stack size when \field was read; the field lasts until that group closes.
    size_t depth;  // the group depth of the field's group
    QString instruction;
};

// Escapes the characters that could end the href attribute or start markup inside it.
QString escapeAttribute(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'&': out += u"&amp;"_qs; break;
        case u'"': out += u"&quot;"_qs; break;
        case u'<': out += u"&lt;"_qs; break;
        case u'>': out += u"&gt;"_qs; break;
        default: out += c; break;
        }
    }
    return out;
}

// The address of a HYPERLINK field instruction, with its \l anchor after a
// '#'; empty for other fields. Arguments may be quoted; a backslash inside
// one escapes the next character.
QString hyperlinkTarget(const QString &instruction)
{
    QStringList words;
    QList<bool> switches;
    qsizetype i = 0;
    const qsizetype n = instruction.size();
    while (i < n) {
        // Words are split at whitespace; a quoted word may contain spaces.
        while (i < n && instruction.at(i).isSpace())
            ++i;
        if (i >= n)
            break;
        QString word;
        bool isSwitch = false;
        if (instruction.at(i) == u'"') {
            ++i;
            while (i < n && instruction.at(i) != u'"') {
                if (instruction.at(i) == u'\\' && i + 1 < n)
                    ++i;
                word += instruction.at(i++);
            }
            // An unclosed quote leaves i past the end, which ends the outer loop.
            ++i;  // the closing quote
        } else {
            // A switch keeps its backslash, so "\l" is stored as written and compared as such
            // below.
            isSwitch = instruction.at(i) == u'\\';
            while (i < n && !instruction.at(i).isSpace()) {
                if (!isSwitch && instruction.at(i) == u'\\' && i + 1 < n)
                    ++i;
                word += instruction.at(i++);
            }
        }
        words << word;
        switches << isSwitch;
    }
    // Only an instruction whose first word, unquoted and not a switch, is HYPERLINK in any case
    // yields a target.
    if (words.isEmpty() || switches.at(0) || words.at(0).compare(u"HYPERLINK"_qs, Qt::CaseInsensitive) != 0)
        return {};

    QString address;
    QString anchor;
    for (qsizetype w = 1; w < words.size(); ++w) {
        if (switches.at(w)) {
            // \l takes the anchor; \o and \t take an argument we don't use.
            const QString name = words.at(w).toLower();
            const bool takesArgument = name == u"\\l"_qs || name == u"\\o"_qs || name == u"\\t"_qs;
            // A switch followed by another switch, or by nothing, takes no argument.
            if (takesArgument && w + 1 < words.size() && !switches.at(w + 1)) {
                if (name == u"\\l"_qs)
                    anchor = words.at(w + 1);
                ++w;
            }
        } else if (address.isEmpty()) {
            address = words.at(w);
        }
    }
    address = address.trimmed();
    anchor = anchor.trimmed();
    // Example: HYPERLINK "page.htm" \l "top" gives "page.htm#top"; with no \l it gives "page.htm".
    if (anchor.isEmpty())
        return address;
    return address + u'#' + anchor;
}

class RtfReader {
public:
    // Reads `rtf` from `start`; `rtf` must outlive the reader.
    RtfReader(const QByteArray &rtf, qsizetype start, bool lowerCase)
        : m_data(rtf.constData()), m_size(rtf.size()), m_pos(start), m_lower(lowerCase)
    {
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
    void flushLeadByte();
    const CodePage &codePage() const;
    void groupClosed();
    void closeLink();

    // Example: tag("B", true) gives "</B>", or "</b>" when lower case was asked for.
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
    bool m_star = false;  // \* read: an unknown destination after it is skipped
    // Windows-1252 until \ansicpg names another code page.
    int m_documentCodePage = 1252;
    int m_defaultFont = -1;
    // -1 until the font table reads a \fN; \fcharset and \cpg are ignored while it is -1.
    int m_definedFont = -1;          // the font the font table is describing
    struct FontPages {
        int charset = 0;  // from \fcharset; 0 when it names none
        int cpg = 0;      // from \cpg, which wins
    };
    std::map<int, FontPages> m_fonts;
    unsigned char m_leadByte = 0;    // first byte of a double-byte character
    // The code page the lead byte was read with; a trail byte is paired only if the code page is
    // the same.
    const CodePage *m_leadPage = nullptr;

    std::vector<Field> m_fields;   // open fields, innermost last
    bool m_linkOpen = false;
    // The stack size inside \fldrslt when the link opened; a group closing below it ends the link.
    size_t m_linkDepth = 0;        // the group depth of the link's result
    QString m_linkHref;
    GroupState m_linkOuter;        // the formatting around the link

    std::vector<GroupState> m_stack;
    int m_fallbackLeft = 0;      // characters still to skip after a \uN
    char16_t m_highSurrogate = 0;
    // Set by \cell and written as tabs just before the next text, so no tab trails the last cell
    // of a row.
    int m_pendingCells = 0;      // cell separators owed before the next text

    QString m_out;
    QString m_para;
    // Held in nesting order, so tags are always closed innermost first.
    std::vector<char> m_openTags;  // 'B', 'I', 'U', 'A' in the order opened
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
            m_star = false;
            // Past the depth cap reading stops at once and the result is marked malformed.
            if (int(m_stack.size()) >= RtfConverter::MaxGroupDepth) {
                m_malformed = true;
                m_done = true;
                break;
            }
            // toHtml makes the first byte '{', so the stack is never empty while control words and
            // text are read.
            m_stack.push_back(m_stack.empty() ? GroupState{} : state());
            break;
        case '}':
            m_fallbackLeft = 0;
            m_star = false;
            if (!m_stack.empty())
                m_stack.pop_back();
            // Called after the pop, so it sees the depth the document returns to.
            groupClosed();
            if (m_stack.empty())
                m_done = true;  // the document's group is closed; anything after it is not ours
            break;
        case '\\':
            readControl();
            break;
        // Raw line breaks are not text in RTF.
        case '\r':
        case '\n':
            break;
        default:
            byteChar(static_cast<unsigned char>(c));
            break;
        }
    }
    // Braces left open when the data ran out mark the result malformed, but what was read is still
    // returned.
    if (!m_stack.empty())
        m_malformed = true;

    // The final flush below reaches state() through text() and syncTags(), so the stack needs an
    // entry; with depth 1, groupClosed also ends any field or link an unclosed document left open.
    m_stack.assign(1, GroupState{});
    groupClosed();
    endParagraph(false);
    // The error is set only after the whole input is read; the text is returned either way.
    if (error)
        *error = m_malformed ? RtfConverter::Malformed : RtfConverter::NoError;
    return m_out;
}

void RtfReader::readControl()
{
    if (m_pos >= m_size)
        return;  // a lone backslash at the very end
    const char c = m_data[m_pos];

    // A control symbol: a backslash and one non-letter.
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
            // Up to two hex digits; "\'4" with only one is dropped.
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
            m_star = true;
            break;
        case '\r':
        case '\n':
            // A backslash before a line break acts as \par.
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
    // A minus counts only when a digit follows, so "\li-x" has no parameter.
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
    // One space after a control word is its delimiter, not text.
    if (m_pos < m_size && m_data[m_pos] == ' ')
        ++m_pos;

    controlWord(word, hasParam, int(value));
}

void RtfReader::controlWord(std::string_view name, bool hasParam, int param)
{
    const KwEntry *entry = findKeyword(name);

    // Binary data is skipped wherever it is, or its bytes would be read as RTF.
    if (entry && entry->kind == Kw::Bin) {
        // A missing, zero or negative count skips nothing; a count past the end stops reading and
        // marks the result malformed.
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
    // \* before an unknown word skips the whole group; before a known word it is just cleared.
    const bool starred = std::exchange(m_star, false);
    if (!entry) {
        if (starred)
            state().skip = true;
        return;
    }

    GroupState &s = state();
    // "\b" and "\b1" turn bold on, "\b0" turns it off.
    const bool on = !hasParam || param != 0;
    // The kinds in this switch change state even inside skipped destinations, so a font table can
    // be read while its text is hidden.
    switch (entry->kind) {
    case Kw::Skip:
        s.skip = true;
        return;
    case Kw::FontTable:
        s.skip = true;
        s.fontTable = true;
        return;
    case Kw::Font:
        if (!hasParam)
            return;
        // Inside the font table \fN names the font being described; elsewhere it selects the font
        // for text.
        if (s.fontTable)
            m_definedFont = param;
        else
            s.font = param;
        return;
    case Kw::FontCharset:
    case Kw::FontCodePage: {
        if (!s.fontTable || !hasParam || m_definedFont < 0)
            return;
        // Past kMaxFonts distinct fonts, new fonts are not recorded, but fonts already known can
        // still be updated.
        if (m_fonts.size() >= kMaxFonts && !m_fonts.count(m_definedFont))
            return;
        FontPages &font = m_fonts[m_definedFont];
        if (entry->kind == Kw::FontCharset)
            font.charset = CodePage::forCharset(param);
        else
            font.cpg = param;
        return;
    }
    case Kw::DefaultFont:
        if (hasParam)
            m_defaultFont = param;
        return;
    case Kw::AnsiCodePage:
        if (hasParam)
            m_documentCodePage = param;
        return;
    case Kw::Field:
        // One field per group, so at most MaxGroupDepth of them.
        if (!m_fields.empty() && m_fields.back().depth == m_stack.size())
            m_fields.back().instruction.clear();
        else
            m_fields.push_back(Field{m_stack.size(), {}});
        return;
    case Kw::FieldInst:
        if (s.skip)
            return;
        // The instruction must sit in a group nested inside the field's group. In
        // {\field{\*\fldinst ...}} the field is at depth 2 and \fldinst at depth 3, so it is
        // taken.
        if (m_fields.empty() || m_fields.back().depth >= m_stack.size()) {
            s.skip = true;  // not inside a field: nothing to show
            return;
        }
        s.fieldInst = true;
        return;
    case Kw::FieldResult:
        s.fieldInst = false;
        // While a link is open, a nested field's result does not open another link.
        if (s.skip || m_linkOpen || m_fields.empty() || m_fields.back().depth >= m_stack.size())
            return;
        m_linkHref = hyperlinkTarget(m_fields.back().instruction);
        if (!m_linkHref.isEmpty()) {
            m_linkOpen = true;
            m_linkDepth = m_stack.size();
            // The formatting outside the result, which syncTags opens outside the link tag.
            m_linkOuter = s;
        }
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
    // Below here every keyword produces output, so nothing is done inside a skipped destination.
    if (s.skip)
        return;

    switch (entry->kind) {
    case Kw::Par:
        endParagraph(true);
        break;
    case Kw::Row:
        // Cells left pending at the end of a row are dropped, not written.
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
        // Set after text(), so the fallback counts only characters after this one.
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

const CodePage &RtfReader::codePage() const
{
    // The group's font, else the \deff font; that font's \cpg wins over its \fcharset, and the
    // document code page is used when neither is known.
    const int font = m_stack.back().font >= 0 ? m_stack.back().font : m_defaultFont;
    const auto it = m_fonts.find(font);
    if (it != m_fonts.end()) {
        if (it->second.cpg)
            return CodePage::get(it->second.cpg);
        if (it->second.charset)
            return CodePage::get(it->second.charset);
    }
    return CodePage::get(m_documentCodePage);
}

void RtfReader::byteChar(unsigned char b)
{
    if (consumeFallback() || state().skip)
        return;
    const CodePage &page = codePage();
    if (m_leadByte) {
        // A trail byte is paired only in the code page of its lead byte; after a font change the
        // lead byte becomes U+FFFD and this byte is read afresh.
        if (m_leadPage == &page) {
            const QString pair = page.pair(std::exchange(m_leadByte, 0), b);
            for (const QChar c : pair)
                text(c.unicode());
            return;
        }
        flushLeadByte();
    }
    // Control bytes other than tab are not text and are dropped.
    if (page.isLeadByte(b)) {
        m_leadByte = b;
        m_leadPage = &page;
    } else if (b == '\t') {
        text(u'\t');
    } else if (b >= 0x20) {
        text(page.single(b));
    }
}

// A lead byte with no trail byte after it.
void RtfReader::flushLeadByte()
{
    if (m_leadByte) {
        m_leadByte = 0;
        text(u'\uFFFD');
    }
}

void RtfReader::groupClosed()
{
    // Fields and a link opened in groups deeper than this depth end here.
    const size_t depth = m_stack.size();
    while (!m_fields.empty() && m_fields.back().depth > depth)
        m_fields.pop_back();
    if (m_linkOpen && m_linkDepth > depth)
        closeLink();
}

void RtfReader::closeLink()
{
    m_linkOpen = false;
    // A link whose result showed no text opened no tag, so there is nothing to close.
    if (std::find(m_openTags.begin(), m_openTags.end(), 'A') == m_openTags.end())
        return;
    // Closes the tags opened inside the link, then the link; formatting opened before the link
    // stays open.
    while (!m_openTags.empty()) {
        const char t = m_openTags.back();
        m_openTags.pop_back();
        if (t == 'A') {
            m_para += tag("A", true);
            break;
        }
        const char name[2] = {t, 0};
        m_para += tag(name, true);
    }
}

void RtfReader::text(char16_t c)
{
    // Instruction text skips the hidden check and HTML escaping; past kMaxFieldInstruction
    // characters the rest is dropped.
    if (state().fieldInst) {
        Field &field = m_fields.back();
        if (field.instruction.size() < kMaxFieldInstruction)
            field.instruction += QChar(c);
        return;
    }
    if (state().hidden)
        return;
    flushLeadByte();
    // Surrogates come as two \uN escapes; a half pair becomes U+FFFD so the
    // output stays valid text.
    if (QChar::isHighSurrogate(c)) {
        // A high surrogate is held until its low half arrives; a held one that is never paired
        // becomes U+FFFD.
        dropHalfPair();
        m_highSurrogate = c;
        return;
    }
    char16_t high = 0;
    if (QChar::isLowSurrogate(c)) {
        // A low surrogate with no high surrogate before it becomes U+FFFD.
        if (!m_highSurrogate)
            c = u'\uFFFD';
        high = std::exchange(m_highSurrogate, char16_t(0));
    } else {
        dropHalfPair();
    }

    // Tags are brought up to date and pending cell tabs written before the character, so both come
    // ahead of it.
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
    // Non-breaking spaces are written as an entity so they stay visible in the HTML.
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
    auto wanted = [&](char t) {
        return (t == 'B' && s.bold) || (t == 'I' && s.italic) || (t == 'U' && s.underline)
            || (t == 'A' && m_linkOpen);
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
    auto isOpen = [this](char t) {
        return std::find(m_openTags.begin(), m_openTags.end(), t) != m_openTags.end();
    };
    auto open = [this](char t) {
        if (t == 'A') {
            m_para += m_lower ? u"<a href=\""_qs : u"<A HREF=\""_qs;
            m_para += escapeAttribute(m_linkHref) + u"\">"_qs;
        } else {
            const char name[2] = {t, 0};
            m_para += tag(name);
        }
        m_openTags.push_back(t);
    };
    // The link goes inside the formatting around the field, and formatting
    // of its own text inside the link.
    if (wanted('A') && !isOpen('A')) {
        const GroupState &o = m_linkOuter;
        for (const char t : {'B', 'I', 'U'}) {
            const bool outer = (t == 'B' && o.bold) || (t == 'I' && o.italic) || (t == 'U' && o.underline);
            if (outer && wanted(t) && !isOpen(t))
                open(t);
        }
        open('A');
    }
    for (const char t : {'B', 'I', 'U'}) {
        if (wanted(t) && !isOpen(t))
            open(t);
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
    flushLeadByte();
    dropHalfPair();
    // A line break writes a BR tag plus CRLF and keeps the paragraph open.
    m_para += tag("BR");
    m_para += u"\r\n"_qs;
}

// `keepEmpty`: an empty paragraph is an intended blank line (not the end of
// the document).
void RtfReader::endParagraph(bool keepEmpty)
{
    flushLeadByte();
    dropHalfPair();
    closeTags();
    m_pendingCells = 0;
    // Example: "a\par\par" gives <P>a</P> then <BR>; an empty paragraph at the end of the document
    // adds nothing.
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
    // Leading whitespace before the first brace is allowed.
    while (start < rtf.size() && (rtf[start] == ' ' || rtf[start] == '\t' || rtf[start] == '\r'
                                  || rtf[start] == '\n'))
        ++start;
    // Anything that does not start with "{\rtf" gives NotRtf and empty text, without being read.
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
    // The HTML is written as UTF-8 even when the RTF was malformed; the Malformed code is still
    // returned after a successful write.
    if (!FileIO::writeAll(htmlFile, html.toUtf8()))
        return CannotWriteOutput;
    return error;
}
