/*
 * Classifies each UTF-16 unit of an HTML text into a TagScanner::Class with one forward pass of a
 * state machine. resume turns the class of the character before the text into a starting Mode,
 * sometimes by looking ahead through the whole text, and returns the index where run should start.
 * run then walks the units, writing one class for each unit it passes. Some mode changes do not
 * consume the current unit, so the new mode handles that same unit. The Scanner fields carry what
 * the current tag has shown so far (name start, end tag, keyword attribute, raw-text element) from
 * one mode to the next.
 */
#include "TagScanner.h"

#include <cstring>

namespace TagScanner {

namespace {

enum class Mode {
    Text,
    TagName,       // after "<" or "</"
    TagBlank,      // between attributes
    AttrName,
    AfterEquals,   // after "=", before the value
    ValueUnquoted,
    ValueQuoted,
    Comment,       // until "-->"
    Declaration,   // until ">"
    RawText,       // contents of SCRIPT and the like, until its end tag
};

// Attributes whose values are keywords, so re-casing them changes nothing
// for a browser. TYPE is left out on purpose: OL TYPE=a and TYPE=A differ.
constexpr const char *keywordAttributes[] = {
    "ALIGN", "VALIGN", "CLEAR", "METHOD", "SHAPE", "SCROLLING", "FRAME",
    "RULES", "DIR", "BEHAVIOR", "DIRECTION", "VALUETYPE", "SCOPE",
};

// Elements whose contents are not markup.
constexpr const char *rawTextElements[] = { "SCRIPT", "STYLE", "TEXTAREA", "XMP" };

// Caps the letters or digits of an entity name; a longer run stops early, so the unit after it is
// not ";" and the "&" stays text.
constexpr qsizetype maxEntityName = 32;
// Used with lengths 4 and 3, so the terminating zero of each array is never compared.
constexpr char16_t commentOpen[] = u"<!--";
constexpr char16_t commentClose[] = u"-->";

inline bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

inline bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

inline bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

inline bool isHexDigit(char16_t c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

inline bool isQuote(char16_t c)
{
    return c == u'"' || c == u'\'';
}

// ASCII only: other characters come back unchanged, so names match only in their ASCII letters.
inline char16_t upper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

// Compares case-insensitively against an upper-case ASCII word, checking the length first; "align"
// and "ALIGN" match, "ALIGNX" does not.
bool equalsUpper(const char16_t *s, qsizetype len, const char *word)
{
    if (qsizetype(std::strlen(word)) != len)
        return false;
    for (qsizetype k = 0; k < len; ++k) {
        if (upper(s[k]) != char16_t(word[k]))
            return false;
    }
    return true;
}

bool isKeywordAttribute(const char16_t *s, qsizetype len)
{
    for (const char *word : keywordAttributes) {
        if (equalsUpper(s, len, word))
            return true;
    }
    return false;
}

// Returns the index into rawTextElements, or -1; run stores it in rawElement and, once the tag
// closes, in rawOpen.
int rawTextElement(const char16_t *s, qsizetype len)
{
    for (int k = 0; k < int(std::size(rawTextElements)); ++k) {
        if (equalsUpper(s, len, rawTextElements[k]))
            return k;
    }
    return -1;
}

class Scanner {
public:
    Scanner(const char16_t *s, qsizetype n, quint8 *out) : s(s), n(n), out(out) {}

    // Sets the mode to continue in; returns the first index left to scan.
    qsizetype resume(int state);
    void run(qsizetype i);

private:
    // A "<" in the last unit has nothing after it, so it is text.
    bool startsTag(qsizetype i) const
    {
        if (i + 1 >= n)
            return false;
        const char16_t c = s[i + 1];
        return isAsciiLetter(c) || c == u'/' || c == u'!';
    }
    qsizetype entityLength(qsizetype i) const;
    bool isRawEnd(qsizetype i) const;
    qsizetype find(char16_t c) const;
    qsizetype find(const char16_t *what, qsizetype len) const;
    // A name resumed mid-way has nameStart 0, so only the part inside this text is tested.
    void endName(qsizetype i)
    {
        keyword = nameStart >= 0 && isKeywordAttribute(s + nameStart, i - nameStart);
    }

    const char16_t *s;
    const qsizetype n;
    quint8 *out;

    Mode mode = Mode::Text;
    char16_t quote = u'"';
    bool keyword = false;      // the last attribute name takes keyword values
    qsizetype nameStart = -1;  // of the attribute name being read
    // The index just after "<" or "</"; it stays -1 when scanning resumes inside a name whose
    // start lies before the text.
    qsizetype tagNameStart = -1;
    bool endTag = false;
    int rawElement = -1;       // index into rawTextElements of the open tag
    int rawOpen = -1;          // the element whose contents are being skipped
};

// Worked numbers: "&amp;" gives 5 and "&#x7B;" gives 6, because the ";" is counted. "AT&T" gives 0
// because no ";" follows the name. "&#;" gives 0 because there are no digits.
qsizetype Scanner::entityLength(qsizetype i) const
{
    qsizetype j = i + 1;
    qsizetype first = j;
    if (j < n && s[j] == u'#') {
        ++j;
        const bool hex = j < n && (s[j] == u'x' || s[j] == u'X');
        if (hex)
            ++j;
        first = j;
        while (j < n && j - first < maxEntityName && (hex ? isHexDigit(s[j]) : isAsciiDigit(s[j])))
            ++j;
    } else {
        if (j >= n || !isAsciiLetter(s[j]))
            return 0;
        while (j < n && j - first < maxEntityName && (isAsciiLetter(s[j]) || isAsciiDigit(s[j])))
            ++j;
    }
    if (j == first || j >= n || s[j] != u';')
        return 0;
    return j + 1 - i;
}

// "</script>" and "</SCRIPT " close an open SCRIPT, but "</scripts" does not, because the unit
// after the name must be the end, a blank, ">" or "/".
bool Scanner::isRawEnd(qsizetype i) const
{
    const char *name = rawTextElements[rawOpen];
    const auto len = qsizetype(std::strlen(name));
    if (i + 1 >= n || s[i + 1] != u'/' || i + 2 + len > n)
        return false;
    if (!equalsUpper(s + i + 2, len, name))
        return false;
    const qsizetype after = i + 2 + len;
    return after == n || isBlank(s[after]) || s[after] == u'>' || s[after] == u'/';
}

qsizetype Scanner::find(char16_t c) const
{
    for (qsizetype j = 0; j < n; ++j) {
        if (s[j] == c)
            return j;
    }
    return -1;
}

// Searches from index 0 over the whole text, unit by unit, not from the scan position.
qsizetype Scanner::find(const char16_t *what, qsizetype len) const
{
    for (qsizetype j = 0; j + len <= n; ++j) {
        if (std::memcmp(s + j, what, size_t(len) * sizeof(char16_t)) == 0)
            return j;
    }
    return -1;
}

// With an empty text this returns before the switch, so every s[0] read below has a unit to read.
qsizetype Scanner::resume(int state)
{
    mode = Mode::Text;
    if (n == 0)
        return 0;
    switch (state) {
    case Tag: {
        // Example: for "b>x" the first ">" comes before any "<", so the text starts inside a tag;
        // for "b<p>" it does not, and the text starts as plain text.
        if (s[0] != u'>') {
            qsizetype j = 0;
            while (j < n && s[j] != u'<' && s[j] != u'>')
                ++j;
            if (j == n || s[j] == u'<')
                return 0; // the tag before has ended
        }
        const char16_t c = s[0];
        // For "/p>", the "/" is classed here because run starts at index 1 in TagName mode.
        if (c == u'/' && n > 1 && isAsciiLetter(s[1])) {
            out[0] = Tag; // "</" was cut after its "<"
            endTag = true;
            mode = Mode::TagName;
            return 1;
        }
        // Each of these units is handled by TagBlank in run: ">" ends the tag, a quote opens a
        // nameless value, "=" is a tag unit and a tag-starting "<" returns to text.
        if (isBlank(c) || c == u'/' || c == u'>' || isQuote(c) || c == u'<' || c == u'=') {
            mode = Mode::TagBlank;
        } else {
            qsizetype j = 0;
            while (j < n && !isBlank(s[j]) && s[j] != u'=' && s[j] != u'>' && s[j] != u'/'
                   && s[j] != u'<' && !isQuote(s[j]))
                ++j;
            while (j < n && isBlank(s[j]))
                ++j;
            if (j < n && s[j] == u'=') {
                mode = Mode::AttrName;
                nameStart = 0;
            } else {
                mode = Mode::TagName; // its name is partly before us: no raw text
            }
        }
        return 0;
    }
    case AttrName:
        mode = Mode::AttrName;
        nameStart = 0;
        return 0;
    // Setting keyword keeps the unquoted value in class 3 until a blank or ">" ends it.
    case AttrValueCased:
        mode = Mode::ValueUnquoted;
        keyword = true;
        return 0;
    // Keyword stays false here, so a value taken as unquoted gets class 4.
    case AttrValueKept:
        mode = Mode::ValueUnquoted;
        for (qsizetype j = 0; j < n; ++j) {
            const char16_t c = s[j];
            if (isQuote(c)) {
                // Example: for `foo" alt=x>`, the quote at index 3 is followed by a blank, so it
                // is taken as the closing quote and run classes `foo"` as a quoted value.
                const bool closing = j + 1 == n || isBlank(s[j + 1]) || s[j + 1] == u'>'
                    || s[j + 1] == u'/';
                if (closing) {
                    mode = Mode::ValueQuoted;
                    quote = c;
                    return 0;
                }
            } else if (c == u'>' || c == u'<') {
                return 0;
            } else if (c == u'=') {
                // Walks back over the word before the "=" to see whether a blank leads it.
                qsizetype k = j;
                while (k > 0 && !isBlank(s[k - 1]) && !isQuote(s[k - 1]) && s[k - 1] != u'=')
                    --k;
                if (k > 0 && isBlank(s[k - 1]))
                    return 0; // " name=": a new attribute, so no quote is open
            }
        }
        return 0;
    // Comment is chosen when "-->" appears before any "<!--"; Declaration when ">" appears before
    // any "<"; otherwise the first unit decides.
    case Markup5: {
        const qsizetype end = find(commentClose, 3);
        const qsizetype start = find(commentOpen, 4);
        if (end >= 0 && (start < 0 || end < start)) {
            mode = Mode::Comment;
            return 0;
        }
        const qsizetype gt = find(u'>');
        const qsizetype lt = find(u'<');
        if (gt >= 0 && (lt < 0 || gt < lt))
            mode = Mode::Declaration;
        else if (!isBlank(s[0]) && s[0] != u'<')
            mode = Mode::Comment; // text[0] is itself inside: a comment holding markup
        return 0;
    }
    default:
        return 0;
    }
}

void Scanner::run(qsizetype i)
{
    while (i < n) {
        const char16_t c = s[i];
        switch (mode) {
        case Mode::Text:
            // This inner loop classes a run of plain text without returning to the mode switch for
            // each unit.
            if (c != u'<' && c != u'&') {
                out[i++] = Text;
                while (i < n && s[i] != u'<' && s[i] != u'&')
                    out[i++] = Text;
            } else if (c == u'<' && startsTag(i)) {
                const char16_t d = s[i + 1];
                if (d == u'!') {
                    // "<!--" needs all four units in the text; "<!-" at the end is taken as a
                    // declaration.
                    if (i + 3 < n && s[i + 2] == u'-' && s[i + 3] == u'-') {
                        std::memset(out + i, Markup5, 4);
                        i += 4;
                        mode = Mode::Comment;
                    } else {
                        out[i++] = Markup5;
                        out[i++] = Markup5;
                        mode = Mode::Declaration;
                    }
                } else {
                    out[i++] = Tag;
                    endTag = d == u'/';
                    if (endTag)
                        out[i++] = Tag;
                    // For an end tag the name starts after "</"; rawElement and keyword are
                    // cleared so that nothing from the previous tag carries over.
                    tagNameStart = i;
                    rawElement = -1;
                    keyword = false;
                    mode = Mode::TagName;
                }
            } else if (c == u'&') {
                const qsizetype len = entityLength(i);
                if (len > 0) {
                    std::memset(out + i, Markup6, size_t(len));
                    i += len;
                } else {
                    out[i++] = Text;
                }
            } else {
                // A "<" that does not start a tag, as in "a < b" or "a<3", is text.
                out[i++] = Text;
            }
            break;

        case Mode::TagName:
            // Only a "<" that starts a tag ends the name; any other "<" becomes part of it.
            if (isBlank(c) || c == u'>' || c == u'/' || c == u'=' || isQuote(c)
                || (c == u'<' && startsTag(i))) {
                // Only a start tag whose name began inside this text can open raw text.
                if (!endTag && tagNameStart >= 0)
                    rawElement = rawTextElement(s + tagNameStart, i - tagNameStart);
                mode = Mode::TagBlank; // this character is handled there
            } else {
                out[i++] = Tag;
            }
            break;

        case Mode::TagBlank:
            if (c == u'>') {
                // The "/" must have been classed as a tag unit. In "<textarea/>" that is so, and
                // no raw text follows. In "<a href=x/>" the "/" belongs to the value, so the tag
                // is not self-closing.
                const bool selfClosing = i > 0 && s[i - 1] == u'/' && out[i - 1] == Tag;
                out[i++] = Tag;
                if (rawElement >= 0 && !selfClosing) {
                    rawOpen = rawElement;
                    mode = Mode::RawText;
                } else {
                    mode = Mode::Text;
                }
                rawElement = -1;
            } else if (c == u'<' && startsTag(i)) {
                rawElement = -1;
                mode = Mode::Text; // an unfinished tag: a new one starts here
            } else if (isBlank(c) || c == u'/' || c == u'<') {
                out[i++] = Tag;
            } else if (c == u'=') {
                out[i++] = Tag;
                mode = Mode::AfterEquals;
            } else if (isQuote(c)) {
                quote = c; // a value without a name
                out[i++] = AttrValueKept;
                mode = Mode::ValueQuoted;
            } else {
                // The unit is not consumed here, so AttrName writes class 2 for it.
                nameStart = i;
                mode = Mode::AttrName;
            }
            break;

        case Mode::AttrName:
            // Example: "ALIGN = center" ends the name at the blank with keyword true; TagBlank and
            // AfterEquals then class the blanks and "=", and "center" gets class 3.
            if (isBlank(c) || c == u'=' || c == u'>' || c == u'/' || isQuote(c) || c == u'<') {
                endName(i);
                nameStart = -1;
                if (c == u'=') {
                    out[i++] = Tag;
                    mode = Mode::AfterEquals;
                } else {
                    mode = Mode::TagBlank;
                }
            } else {
                out[i++] = AttrName;
            }
            break;

        case Mode::AfterEquals:
            if (isBlank(c)) {
                out[i++] = Tag;
            } else if (isQuote(c)) {
                quote = c;
                out[i++] = AttrValueKept;
                mode = Mode::ValueQuoted;
            } else if (c == u'>' || (c == u'<' && startsTag(i))) {
                // An empty value such as "X=>" leaves the ">" for TagBlank to close the tag.
                mode = Mode::TagBlank;
            } else {
                mode = Mode::ValueUnquoted;
            }
            break;

        case Mode::ValueUnquoted:
            // "/" and quotes do not end an unquoted value; clearing keyword keeps the next
            // attribute's value from being cased unless its own name is a keyword.
            if (isBlank(c) || c == u'>' || (c == u'<' && startsTag(i))) {
                keyword = false;
                mode = Mode::TagBlank;
            } else {
                out[i++] = keyword ? AttrValueCased : AttrValueKept;
            }
            break;

        case Mode::ValueQuoted:
            // Both quotes are class 4. Only the same quote character closes the value, so "it's"
            // inside double quotes stays in it, and so does a ">".
            out[i++] = AttrValueKept;
            if (c == quote) {
                keyword = false;
                mode = Mode::TagBlank;
            }
            break;

        case Mode::Comment:
            if (c == u'-' && i + 2 < n && s[i + 1] == u'-' && s[i + 2] == u'>') {
                std::memset(out + i, Markup5, 3);
                i += 3;
                mode = Mode::Text;
            } else {
                out[i++] = Markup5;
            }
            break;

        case Mode::Declaration:
            out[i++] = Markup5;
            if (c == u'>')
                mode = Mode::Text;
            break;

        case Mode::RawText:
            // The "<" is left for Text mode, which classes "</script>" as a tag; before that, "<"
            // and "&" inside are plain text, and no entities are marked there.
            if (c == u'<' && isRawEnd(i)) {
                rawOpen = -1;
                mode = Mode::Text;
            } else {
                out[i++] = Text;
            }
            break;
        }
    }
}

} // namespace

// `classes` must hold text.size() bytes. resume must run before run, because it sets the mode and
// may class the first unit.
void classify(QStringView text, quint8 *classes, int startState)
{
    Scanner scanner(text.utf16(), text.size(), classes);
    scanner.run(scanner.resume(startState));
}

QByteArray classify(QStringView text, int startState)
{
    // Leaving the buffer uninitialised is sound here, because the scan writes a class for every
    // unit.
    QByteArray result(text.size(), Qt::Uninitialized);
    classify(text, reinterpret_cast<quint8 *>(result.data()), startState);
    return result;
}

} // namespace TagScanner
