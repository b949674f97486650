/*
 * Keeps the body-colour state in the application context, turns colour components into hex text
 * and back, and writes and reads BODY tags. BuildBodyTag puts together BGCOLOR, an optional
 * BACKGROUND, then TEXT, LINK, VLINK and ALINK from the item colours, and keeps an unread
 * attribute as written while its item still has the colour it had when read. ParseBodyTag goes the
 * other way: bodyAttributes splits the tag, readColor takes hex colours into ItemComponents and
 * ItemColors, and backgroundFile resolves BACKGROUND to a local file. Whatever can't be read goes
 * into Unread, where the next BuildBodyTag finds it.
 */
#include "modColorTools.h"

#include "AppContext.h"
#include "AttributeText.h"
#include "modUtilities.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

ColorToolsState &colorTools()
{
    return app().state<ColorToolsState>();
}

int HexToNumber(const QString &text)
{
    // Only the first two characters after trimming count. For example, "ff0" becomes "FF", which
    // is 15*16+15 = 255, and "G5" gives 0*16+5 = 5.
    const QString t = text.trimmed().toUpper().left(2);
    int value = 0;
    for (const QChar c : t) {
        int digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        value = value * 16 + digit;
    }
    return value;
}

QString HexDigits(int value, int width)
{
    // Pads but never cuts: 10 gives "0A", while 256 stays "100" at width 2.
    return QString::number(value, 16).toUpper().rightJustified(width, u'0');
}

QString DecimalDigits(int value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

QString ItemColorFromComponents(const ColorToolsState &s, int item)
{
    // Components 255, 128, 0 give "FF8000".
    return HexDigits(s.ItemComponents[item][0]) + HexDigits(s.ItemComponents[item][1]) +
           HexDigits(s.ItemComponents[item][2]);
}

void SetItemComponents(ColorToolsState &s, int item, const QColor &color)
{
    s.ItemComponents[item][0] = color.red();
    s.ItemComponents[item][1] = color.green();
    s.ItemComponents[item][2] = color.blue();
    // Keeps the text form in step with the components, so later writes of the tag see the new
    // colour.
    s.ItemColors[item] = ItemColorFromComponents(s, item);
}

QColor ItemColor(const ColorToolsState &s, int item)
{
    return QColor(s.ItemComponents[item][0], s.ItemComponents[item][1], s.ItemComponents[item][2]);
}

QString BackgroundReference(const QString &file, bool fullPath, bool lower)
{
    // The name is used as it is: a blank at its end and a "\" inside it
    // belong to a Linux file name, and dropping or turning them would name
    // another file. Percent-encoding keeps both, and an "&" as well.
    if (fullPath) {
        QString url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded);
        url.replace(u'&', QStringLiteral("%26"));
        // The scheme follows the tag case, as the rest of the tag does.
        return (lower ? QStringLiteral("file:") : QStringLiteral("FILE:")) + url.mid(5);
    }
    // Only the characters listed stay unencoded, along with letters, digits and "-._~". For
    // example, "a b&c.gif" becomes "a%20b%26c.gif".
    return QString::fromUtf8(QUrl::toPercentEncoding(QFileInfo(file).fileName(), "!$'()*+,;=:@~"));
}

QString BuildBodyTag(const QString itemColors[5], const QString &imageFile, bool fullPath, bool lower,
                     const UnreadBodyAttributes &unread)
{
    const auto cased = [lower](const char *text) {
        const QString t = QString::fromLatin1(text);
        return lower ? AsciiCase(t, true) : t;
    };
    const auto attribute = [&](const char *name, int item) {
        // Say "TEXT=red" was read while the item was "000000". As long as ItemColors still holds
        // "000000", the tag writes "TEXT=red" back unchanged.
        if (!unread.Colors[item].isEmpty() && itemColors[item] == unread.ColorsThen[item])
            return unread.Colors[item];
        const QString c = itemColors[item].isEmpty() ? QStringLiteral("00") : itemColors[item];
        return cased(name) + u'"' + c + u'"';
    };
    QString t = cased("<BODY ") + attribute("BGCOLOR=", ItemBackground);
    // A newly chosen picture takes the place of an unread BACKGROUND. The reference passes through
    // EscapeAttributeValue so that a quote or "&" in it can't end the value.
    if (!imageFile.trimmed().isEmpty())
        t += cased(" BACKGROUND=") + u'"' + EscapeAttributeValue(BackgroundReference(imageFile, fullPath, lower)) + u'"';
    else if (!unread.Background.isEmpty())
        t += u' ' + unread.Background;
    t += u' ' + attribute("TEXT=", ItemText);
    t += u' ' + attribute("LINK=", ItemLink);
    t += u' ' + attribute("VLINK=", ItemVisitedLink);
    t += u' ' + attribute("ALINK=", ItemActiveLink);
    return t + QStringLiteral(" >");
}

QString BodyTagForInsert(const QString &bodyText)
{
    // "<BODY TEXT=\"000000\" >" becomes "<BODY TEXT=\"000000\">". Text without the trailing " >"
    // is returned unchanged.
    if (bodyText.endsWith(QLatin1String(" >")))
        return bodyText.left(bodyText.size() - 2) + u'>';
    return bodyText;
}

namespace {

struct Attribute {
    QString name; // upper case
    QString value; // references decoded
    QString written; // the whole attribute as it stands in the tag
    bool hasValue = false;
};

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

// The attributes of the first BODY tag, or of the whole text when it holds none.
QList<Attribute> bodyAttributes(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    const int body = int(text.indexOf(QLatin1String("<BODY"), 0, Qt::CaseInsensitive));
    // "<BODY" counts only when a blank, ">" or the end follows it, so "<BODYX" is not taken. When
    // it is not taken, parsing starts at 0 and treats the whole text as attributes.
    if (body >= 0 && (body + 5 == n || isSpace(text[body + 5]) || text[body + 5] == u'>'))
        i = body + 5;
    QList<Attribute> list;
    while (i < n) {
        // Skipping "/" lets a self-closing "<BODY ... />" end at its ">".
        while (i < n && (isSpace(text[i]) || text[i] == u'/'))
            ++i;
        if (i >= n || text[i] == u'>')
            break;
        Attribute a;
        const int start = i;
        while (i < n && !isSpace(text[i]) && text[i] != u'=' && text[i] != u'>')
            ++i;
        a.name = text.mid(start, i - start).toUpper();
        while (i < n && isSpace(text[i]))
            ++i;
        if (i < n && text[i] == u'=') {
            ++i;
            while (i < n && isSpace(text[i]))
                ++i;
            a.hasValue = true;
            // A quoted value runs to the matching quote. An unclosed quote takes the rest of the
            // text.
            if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
                const QChar quote = text[i++];
                const int from = i;
                while (i < n && text[i] != quote)
                    ++i;
                a.value = DecodeCharacterReferences(QStringView(text).mid(from, i - from));
                if (i < n)
                    ++i;
            } else {
                const int from = i;
                while (i < n && !isSpace(text[i]) && text[i] != u'>')
                    ++i;
                a.value = DecodeCharacterReferences(QStringView(text).mid(from, i - from));
            }
        }
        // The written form keeps the original case and quotes, for example text="#ff0000", so that
        // it can be put back as it stood.
        a.written = text.mid(start, i - start);
        // An entry with no name, such as a bare "=x", is parsed but dropped.
        if (!a.name.isEmpty())
            list << a;
        else if (i < n && text[i] != u'>')
            ++i; // a stray character: step over it
    }
    return list;
}

// "#RRGGBB", "RRGGBB" or fewer digits (left-padded); nothing for a colour name.
bool readColor(const QString &value, int out[3])
{
    QString v = value.trimmed();
    if (v.startsWith(u'#'))
        v.remove(0, 1);
    // Seven or more digits are refused outright, not cut down.
    if (v.isEmpty() || v.size() > 6)
        return false;
    for (const QChar c : v)
        if (!isxdigit(c.unicode() < 128 ? c.toLatin1() : 'g'))
            return false;
    // Short forms are left-padded, not expanded: "F00" becomes "000F00", which gives red 0, green
    // 15, blue 0.
    v = v.rightJustified(6, u'0');
    for (int k = 0; k < 3; ++k)
        out[k] = HexToNumber(v.mid(2 * k, 2));
    return true;
}

// The local file a BACKGROUND value names, when it is a regular file.
QString backgroundFile(const QString &value, const QString &documentFolder)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        return {};
    QString path;
    const QUrl url(v);
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (url.scheme().isEmpty() || (url.scheme().size() == 1 && v.size() > 2 && v[1] == u':'))
        path = QUrl::fromPercentEncoding(v.toUtf8());
    else
        return {}; // a web address: nothing to show here
    // A relative name ("x.gif", also "file:x.gif") is found from the
    // document, never from the folder the program happens to run in.
    if (QDir::isRelativePath(path)) {
        if (documentFolder.isEmpty())
            return {};
        path = QDir(documentFolder).filePath(path);
    }
    const QFileInfo info(path);
    // A folder or a missing file gives "", so the caller can tell that it was not found.
    return info.isFile() ? QDir::cleanPath(info.absoluteFilePath()) : QString();
}

} // namespace

bool ParseBodyTag(const QString &text, const QString &documentFolder, ColorToolsState &s)
{
    // The order follows BodyItem: TEXT is item 0 and BGCOLOR is item 4.
    static const char *const names[5] = {"TEXT", "LINK", "VLINK", "ALINK", "BGCOLOR"};
    const QList<Attribute> attributes = bodyAttributes(text);
    const auto find = [&](const char *name) -> const Attribute * {
        for (const Attribute &a : attributes)
            if (a.name == QLatin1String(name))
                return &a;
        return nullptr;
    };
    bool result = false;
    // Clears what the previous tag left unread, so it can't be written into this one.
    s.Unread = {};
    for (int item = 0; item < 5; ++item) {
        const Attribute *a = find(names[item]);
        int rgb[3];
        if (a && readColor(a->value, rgb)) {
            for (int k = 0; k < 3; ++k)
                s.ItemComponents[item][k] = rgb[k];
            s.ItemColors[item] = ItemColorFromComponents(s, item);
            result = true;
        } else if (a && !a->value.trimmed().isEmpty()) {
            s.Unread.Colors[item] = a->written;
            s.Unread.ColorsThen[item] = ItemColorFromComponents(s, item);
        }
    }
    // When BGCOLOR and BACKGROUND both appear, the BACKGROUND check below runs second and sets
    // picture mode.
    if (find("BGCOLOR"))
        s.ColorMode = 0;
    if (const Attribute *a = find("BACKGROUND")) {
        s.ColorMode = 1;
        s.ParsedBackgroundFile.clear();
        if (!a->value.trimmed().isEmpty()) {
            const QString file = backgroundFile(a->value, documentFolder);
            s.ParsedBackgroundFile = file;
            s.BackgroundFile = file;
            // A picture that isn't found still clears BackgroundFile, but its written attribute is
            // kept for the next tag.
            if (file.isEmpty())
                s.Unread.Background = a->written;
            result = true;
        } else {
            // An empty BACKGROUND="" keeps the picture chosen before. It counts as taken only when
            // that picture is set.
            s.ParsedBackgroundFile = s.BackgroundFile;
            result = result || !s.BackgroundFile.trimmed().isEmpty();
        }
    }
    return result;
}
