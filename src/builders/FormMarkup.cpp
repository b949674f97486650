/*
 * Builds HTML form markup as plain strings from a FormKeywords table, which InitFormKeywords fills
 * in upper or lower case. Attribute values pass through FormAttribute, which quotes and escapes
 * them. Element texts, captions and option texts go in unescaped. The text input and choice
 * builders end their text with an end-of-line mark and CR LF, and return caretBack, the count from
 * the mark's start to the end.
 */
#include "FormMarkup.h"

#include "AttributeText.h"
#include "modUtilities.h"

namespace {

QString quoted(const QString &word, const FormKeywords &kw)
{
    return kw.Quote + EscapeAttributeValue(word) + kw.Quote;
}

} // namespace

// words and upper are parallel arrays, and the static_assert keeps them the same length. The four
// quoted type words are written after TYPE= without FormAttribute, so they carry their own quotes.
// BR and P keep their angle brackets.
FormKeywords InitFormKeywords(bool lowerCase)
{
    FormKeywords kw;
    QString *const words[] = {&kw.NAME,   &kw.ROWS,     &kw.COLS,     &kw.TEXTAREA, &kw.TYPE,     &kw.SIZE,
                              &kw.MAXLENGTH, &kw.VALUE, &kw.INPUT,    &kw.TEXT,     &kw.HIDDEN,   &kw.PASSWORD,
                              &kw.RADIO,  &kw.CHECKBOX, &kw.CHECKED,  &kw.RESET,    &kw.SUBMIT,   &kw.SELECT,
                              &kw.SELECTED, &kw.MULTIPLE, &kw.OPTION, &kw.FORM,     &kw.METHOD,   &kw.ACTION,
                              &kw.BR,     &kw.P};
    const char *const upper[] = {"NAME",   "ROWS",      "COLS",       "TEXTAREA",     "TYPE",   "SIZE",
                                 "MAXLENGTH", "VALUE",  "INPUT",      "TEXT",         "HIDDEN", "PASSWORD",
                                 "\"RADIO\"", "\"CHECKBOX\"", "CHECKED", "\"RESET\"", "\"SUBMIT\"", "SELECT",
                                 "SELECTED", "MULTIPLE", "OPTION",    "FORM",         "METHOD", "ACTION",
                                 "<BR>",   "<P>"};
    static_assert(std::size(words) == std::size(upper));
    for (size_t i = 0; i < std::size(words); ++i)
        *words[i] = AsciiCase(QString::fromLatin1(upper[i]), lowerCase);
    return kw;
}

QString EndOfLineMark(int code, const FormKeywords &kw)
{
    switch (code) {
    case 0:
        return QStringLiteral(" ");
    case 2:
        return kw.P;
    default:
        return kw.BR;
    }
}

QString FormAttribute(const QString &keyword, const QString &value, const FormKeywords &kw)
{
    return QLatin1Char(' ') + keyword + QLatin1Char('=') + quoted(value, kw);
}

// Uses literal tag text rather than a keyword table. Example: method POST, action a.cgi, no
// selection, upper case gives the prefix <FORM METHOD="POST" ACTION="a.cgi"> followed by two CR
// LF, and the suffix </FORM> with one.
FormTagPair BuildFormTags(const QString &method, const QString &action, bool hasSelection, bool lowerCase)
{
    // The method takes the tag's case before it is escaped, so that the
    // references written for it keep theirs.
    const QString start = AsciiCase(QStringLiteral("<FORM METHOD=\""), lowerCase)
                          + EscapeAttributeValue(AsciiCase(method, lowerCase))
                          + AsciiCase(QStringLiteral("\" ACTION=\""), lowerCase) + EscapeAttributeValue(action)
                          + QStringLiteral("\">");
    const QString end = AsciiCase(QStringLiteral("</FORM>"), lowerCase);
    const QString crLf = QStringLiteral("\r\n");
    // With nothing selected an empty line opens between the tags for the caret.
    return {start + crLf + (hasSelection ? QString() : crLf), end + crLf};
}

// A position outside 0 to 3 drops the caption and returns the element alone.
QString PlaceCaption(const QString &element, const QString &caption, int position, const FormKeywords &kw)
{
    switch (position) {
    case int(TextCaption::Left):
        return caption + element;
    case int(TextCaption::Right):
        return element + caption;
    case int(TextCaption::Above):
        return caption + kw.BR + element;
    case int(TextCaption::Below):
        return element + kw.BR + caption;
    default:
        return element;
    }
}

BuiltInput BuildTextInput(const TextInputArgs &a, const FormKeywords &kw)
{
    QString element;
    // A text area ignores hidden, password and maxLength, and its default text goes between the
    // tags unescaped.
    if (a.kind.compare(QLatin1String("TEXTAREA"), Qt::CaseInsensitive) == 0) {
        element = QLatin1Char('<') + kw.TEXTAREA + FormAttribute(kw.NAME, a.name, kw)
                  + FormAttribute(kw.ROWS, QString::number(a.height), kw)
                  + FormAttribute(kw.COLS, QString::number(a.width), kw) + QLatin1Char('>') + a.defaultText
                  + QStringLiteral("</") + kw.TEXTAREA + QLatin1Char('>');
    } else {
        const QString type = a.hidden ? kw.HIDDEN : a.password ? kw.PASSWORD : kw.TEXT;
        element = QLatin1Char('<') + kw.INPUT + FormAttribute(kw.TYPE, type, kw) + FormAttribute(kw.NAME, a.name, kw);
        // Size and maximum length are written only when positive, so 0 leaves the attribute out.
        if (a.width > 0)
            element += FormAttribute(kw.SIZE, QString::number(a.width), kw);
        if (a.maxLength > 0)
            element += FormAttribute(kw.MAXLENGTH, QString::number(a.maxLength), kw);
        if (!a.defaultText.isEmpty())
            element += FormAttribute(kw.VALUE, a.defaultText, kw);
        element += QLatin1Char('>');
    }
    // A caption of only blanks is dropped. Any other caption is placed as typed, blanks included.
    if (!a.caption.trimmed().isEmpty())
        element = PlaceCaption(element, a.caption, a.captionPosition, kw);
    const QString mark = EndOfLineMark(a.endOfLine, kw);
    // caretBack counts the mark plus CR LF. End-of-line code 1 in upper case gives <BR>, so 4 + 2
    // = 6, and the caret stands just before <BR>.
    return {element + mark + QStringLiteral("\r\n"), int(mark.size()) + 2};
}

QString BuildSelectionList(const QString &name, const QString &caption, const QList<ListOption> &items, int size,
                           bool multiple, const FormKeywords &kw)
{
    QString options;
    // Option texts are trimmed but not escaped.
    for (const ListOption &item : items) {
        options += QStringLiteral("    <") + kw.OPTION;
        if (item.selected)
            options += QLatin1Char(' ') + kw.SELECTED;
        options += QLatin1Char('>') + item.text.trimmed() + kw.CrLf;
    }
    QString text = QLatin1Char('<') + kw.SELECT + FormAttribute(kw.NAME, name, kw)
                   + FormAttribute(kw.SIZE, QString::number(size), kw);
    if (multiple)
        text += QLatin1Char(' ') + kw.MULTIPLE;
    // A selection list always ends with its closing tag, the paragraph keyword and CR LF.
    text += QLatin1Char('>') + kw.CrLf + options + QStringLiteral("</") + kw.SELECT + QLatin1Char('>') + kw.P + kw.CrLf;
    // The caption goes above the list, on its own line.
    if (!caption.trimmed().isEmpty())
        text = caption + kw.BR + kw.CrLf + text;
    return text;
}

BuiltInput BuildChoice(ChoiceKind kind, const QString &value, const QString &name, const QString &caption,
                       int captionPosition, bool checked, int endOfLine, const FormKeywords &kw)
{
    // The type word goes in raw, since it already has its quotes.
    QString element = QLatin1Char('<') + kw.INPUT + QLatin1Char(' ') + kw.TYPE + QLatin1Char('=')
                      + (kind == ChoiceKind::Radio ? kw.RADIO : kw.CHECKBOX) + FormAttribute(kw.NAME, name, kw)
                      + FormAttribute(kw.VALUE, value, kw);
    if (checked)
        element += QLatin1Char(' ') + kw.CHECKED;
    element += QLatin1Char('>');
    // Unlike BuildTextInput, this keeps a caption made only of blanks.
    if (!caption.isEmpty())
        element = captionPosition == ChoiceCaptionFirst ? caption + element : element + caption;
    const QString mark = EndOfLineMark(endOfLine, kw);
    return {element + mark + kw.CrLf, int(mark.size()) + 2};
}

QString BuildButton(const QString &kind, const QString &caption, const QString &endOfLineText, const FormKeywords &kw)
{
    // Any kind but RESET, in any case, gives a submit button. endOfLineText is written as given,
    // not looked up as a code.
    const QString type = kind.toUpper() == QLatin1String("RESET") ? kw.RESET : kw.SUBMIT;
    return QLatin1Char('<') + kw.INPUT + QLatin1Char(' ') + kw.TYPE + QLatin1Char('=') + type
           + FormAttribute(kw.VALUE, caption, kw) + QLatin1Char('>') + endOfLineText + QStringLiteral("\r\n");
}
