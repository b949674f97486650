/*
 * Turns the media dialogs' settings into HTML text without touching any window. Each builder
 * starts from a fixed tag name and adds attributes through addAttr (on the same line, after a
 * blank) or addAttrLine (indented, one per line). Either helper skips any attribute whose value is
 * empty, so boxes left blank simply drop out. Casing is applied piece by piece: keyword text goes
 * through cased(), while quoted user values such as file names and URLs stay as typed. The applet,
 * script and object builders return a start and an end text that wrap the selection; the others
 * return one tag.
 */
#include "MediaMarkup.h"

#include "AttributeText.h"
#include "modUtilities.h"

#include <QFileInfo>

namespace {
const QString CrLf = QStringLiteral("\r\n");
const QString Indent = QStringLiteral("    ");

// Escapes the value with EscapeAttributeValue and wraps it in double quotes; used for file names,
// URLs and free text that may hold blanks.
QString quoted(const QString &value)
{
    return QLatin1Char('"') + EscapeAttributeValue(value) + QLatin1Char('"');
}

// " name=value" for a non-empty value; the name in the preferred case.
void addAttr(QString &text, const QString &name, const QString &value, bool isQuoted, bool lower)
{
    // An empty value writes nothing, not even the blank. The value itself is not cased here, so
    // callers case keyword values before passing them.
    if (value.isEmpty())
        return;
    text += QLatin1Char(' ') + AsciiCase(name, lower) + QLatin1Char('=') + (isQuoted ? quoted(value) : value);
}

// The same on a line of its own, indented.
void addAttrLine(QString &text, const QString &name, const QString &value, bool isQuoted, bool lower)
{
    if (value.isEmpty())
        return;
    text += Indent + AsciiCase(name, lower) + QLatin1Char('=') + (isQuoted ? quoted(value) : value) + CrLf;
}

// Lowers only when asked; with lower false the text keeps the case it is written in, which is why
// every literal in this file is written in upper case.
QString cased(const QString &text, bool lower)
{
    return lower ? AsciiCase(text, true) : text;
}
} // namespace

QStringList UrlPrefixes(bool lower)
{
    QStringList list{QStringLiteral("FILE:///"), QStringLiteral("HTTP://"), QStringLiteral("GOPHER://"),
                     QStringLiteral("FTP://"), QStringLiteral("FILE://")};
    for (QString &p : list)
        p = cased(p, lower);
    return list;
}

// Built once on the first call and returned by reference; the entries keep their mixed case
// (image/x-MS-bmp) whatever the case preference.
const QStringList &MediaTypes()
{
    static const QStringList types{
        QStringLiteral("application/avi"),        QStringLiteral("application/director"),
        QStringLiteral("application/java-vm"),    QStringLiteral("application/pdf"),
        QStringLiteral("application/postscript"), QStringLiteral("application/rtf"),
        QStringLiteral("application/x-javascript"), QStringLiteral("application/x-oleobject"),
        QStringLiteral("application/x-vbscript"), QStringLiteral("audio/x-aiff"),
        QStringLiteral("audio/x-wav"),            QStringLiteral("image/gif"),
        QStringLiteral("image/jpeg"),             QStringLiteral("image/tiff"),
        QStringLiteral("image/x-MS-bmp"),         QStringLiteral("text/html"),
        QStringLiteral("text/plain"),             QStringLiteral("video/quicktime"),
        QStringLiteral("video/mpeg"),             QStringLiteral("video/x-msvideo")};
    return types;
}

QString BuildBgSoundTag(const SoundSettings &s, bool lower)
{
    // The file is quoted but not cased. The LOOP part is cased as a whole, value included, so
    // INFINITE becomes infinite under lower case; the loop text is used exactly as the box holds
    // it.
    QString text = cased(QStringLiteral("BGSOUND SRC="), lower) + quoted(s.file);
    if (s.includeLoop) {
        const QString loop = QStringLiteral("LOOP=") + (s.infinite ? QStringLiteral("INFINITE") : s.loop);
        text += QLatin1Char(' ') + cased(loop, lower);
    }
    return QLatin1Char('<') + text + QLatin1Char('>');
}

bool IsTestableSoundFile(const QString &file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    // The extension check ignores case. A name made only of an extension, such as ".wav", has an
    // empty complete base name and is refused.
    return !QFileInfo(file).completeBaseName().isEmpty() && (suffix == QLatin1String("wav") || suffix == QLatin1String("mid"));
}

QString ImageAlignKeyword(int index)
{
    static const char *const words[] = {"BOTTOM", "TOP", "MIDDLE", "LEFT", "RIGHT",
                                        "TEXTTOP", "ABSMIDDLE", "BASELINE", "ABSBOTTOM"};
    // Indices outside 0..8 give an empty string.
    return index >= 0 && index < 9 ? QString::fromLatin1(words[index]) : QString();
}

QString BuildVideoTag(const VideoSettings &s, bool lower)
{
    QString text = cased(QStringLiteral("<IMG DYNSRC="), lower) + quoted(s.url);
    if (s.showControls)
        text += cased(QStringLiteral(" CONTROLS"), lower);
    QString start;
    // Both start triggers together give START="FILEOPEN,MOUSEOVER"; neither gives an empty start,
    // which addAttr drops.
    if (s.pageOpened && s.mouseOver)
        start = QStringLiteral("FILEOPEN,MOUSEOVER");
    else if (s.pageOpened)
        start = QStringLiteral("FILEOPEN");
    else if (s.mouseOver)
        start = QStringLiteral("MOUSEOVER");
    addAttr(text, QStringLiteral("START"), cased(start, lower), true, lower);
    // A loop count of "-1" means endless play and is written as the unquoted keyword INFINITE. "1"
    // is left out as the default, as is a loop delay of "0". Any other text is written unchanged,
    // so "3" gives LOOPCOUNT=3.
    if (s.loopCount == QLatin1String("-1"))
        addAttr(text, QStringLiteral("LOOPCOUNT"), cased(QStringLiteral("INFINITE"), lower), false, lower);
    else if (s.loopCount != QLatin1String("1"))
        addAttr(text, QStringLiteral("LOOPCOUNT"), s.loopCount, false, lower);
    if (s.loopDelay != QLatin1String("0"))
        addAttr(text, QStringLiteral("LOOPDELAY"), s.loopDelay, false, lower);
    addAttr(text, QStringLiteral("WIDTH"), s.width, false, lower);
    addAttr(text, QStringLiteral("HEIGHT"), s.height, false, lower);
    addAttr(text, QStringLiteral("HSPACE"), s.hspace, false, lower);
    addAttr(text, QStringLiteral("VSPACE"), s.vspace, false, lower);
    addAttr(text, QStringLiteral("BORDER"), s.border, false, lower);
    addAttr(text, QStringLiteral("ALT"), s.altText, true, lower);
    // Index 0 (BOTTOM) writes no ALIGN attribute.
    if (s.alignment > 0)
        addAttr(text, QStringLiteral("ALIGN"), cased(ImageAlignKeyword(s.alignment), lower), false, lower);
    return text + QLatin1Char('>') + CrLf;
}

QString TakeFirstWord(QString &text)
{
    // Splits at the first space only, not at tabs, and the rest keeps its own spacing: for "320 x
    // 240" it returns "320" and leaves "x 240".
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        const QString word = text.trimmed();
        text.clear();
        return word;
    }
    const QString word = text.left(blank).trimmed();
    text = text.mid(blank + 1);
    return word;
}

QString SizeText(int pixels)
{
    if (pixels <= 0)
        return QString();
    // Zero and negative sizes give ""; larger sizes are capped, so 40000 gives "32767".
    return QString::number(qMin(pixels, kLoopMax));
}

QString BuildEmbedTag(const EmbedSettings &s, bool lower)
{
    QString text = cased(QStringLiteral("<EMBED"), lower) + CrLf;
    addAttrLine(text, QStringLiteral("SRC"), s.srcUrl, true, lower);
    addAttrLine(text, QStringLiteral("NAME"), s.name, true, lower);
    addAttrLine(text, QStringLiteral("WIDTH"), s.width, false, lower);
    addAttrLine(text, QStringLiteral("HEIGHT"), s.height, false, lower);
    if (s.palette)
        addAttrLine(text, QStringLiteral("PALETTE"),
                    cased(s.foreground ? QStringLiteral("FOREGROUND") : QStringLiteral("BACKGROUND"), lower), false, lower);
    // The parameter box is split at CR LF. Each line is cased whole, names and values alike, then
    // trimmed and re-indented; blank lines are dropped.
    for (const QString &line : s.parameters.split(CrLf)) {
        const QString param = cased(line, lower).trimmed();
        if (!param.isEmpty())
            text += Indent + param + CrLf;
    }
    return text + QLatin1Char('>') + CrLf;
}

WrapMarkup BuildAppletTag(const AppletSettings &s, bool lower)
{
    QString start = cased(QStringLiteral("<APPLET"), lower) + CrLf;
    addAttrLine(start, QStringLiteral("NAME"), s.name, true, lower);
    addAttrLine(start, QStringLiteral("CODEBASE"), s.codeBase, true, lower);
    addAttrLine(start, QStringLiteral("CODE"), s.code, true, lower);
    addAttrLine(start, QStringLiteral("WIDTH"), s.width, false, lower);
    addAttrLine(start, QStringLiteral("HEIGHT"), s.height, false, lower);
    addAttrLine(start, QStringLiteral("HSPACE"), s.hspace, false, lower);
    addAttrLine(start, QStringLiteral("VSPACE"), s.vspace, false, lower);
    addAttrLine(start, QStringLiteral("ALT"), s.altText, true, lower);
    start += QLatin1Char('>') + CrLf;
    // Parameter lines go in after the closing ">" of the start tag, unindented and uncased, so
    // they sit inside the APPLET element before the end tag.
    for (const QString &param : s.parameters)
        start += param + CrLf;
    return {start, cased(QStringLiteral("</APPLET>"), lower) + CrLf};
}

WrapMarkup BuildScriptTag(const ScriptSettings &s, bool lower)
{
    QString start = cased(QStringLiteral("<SCRIPT"), lower);
    // Options 0 to 2 write a fixed language. Any other option writes the "Other" text, but only
    // when it holds more than blanks, and the whole attribute is cased, that text included.
    switch (s.option) {
    case 0: start += cased(QStringLiteral(" LANGUAGE=VBSCRIPT"), lower); break;
    case 1: start += cased(QStringLiteral(" LANGUAGE=JSCRIPT"), lower); break;
    case 2: start += cased(QStringLiteral(" LANGUAGE=LIVESCRIPT"), lower); break;
    default:
        if (!s.language.trimmed().isEmpty())
            start += cased(QStringLiteral(" LANGUAGE=") + s.language, lower);
    }
    start += QLatin1Char('>') + CrLf;
    QString end = cased(QStringLiteral("</SCRIPT>"), lower) + CrLf;
    // The comment opener and closer are not cased. The closer goes before </SCRIPT>, so the script
    // body sits inside the comment.
    if (s.includeComments) {
        start += QStringLiteral("<!-- Script starts here ----") + CrLf;
        end = QStringLiteral("---- Script ends here -->") + CrLf + end;
    }
    return {start, end};
}

AppletPath SplitAppletPath(const QString &path, bool lowerCase, bool forwardSlashes)
{
    // toLower applies to the whole path, folder included, before it is split.
    const QString chosen = lowerCase ? path.toLower() : path;
    const SplitPathResult parts = SplitPath(chosen);
    AppletPath result;
    // An extension that is only a dot is dropped, so CODE holds the bare name.
    result.code = parts.name + (parts.ext == QLatin1String(".") ? QString() : parts.ext);
    // Backslashes become forward slashes only in the folder part.
    result.codeBase = forwardSlashes ? BackslashToSlash(parts.dir) : parts.dir;
    return result;
}

WrapMarkup BuildObjectTag(const ObjectSettings &s, bool lower)
{
    QString first = QStringLiteral("<OBJECT");
    if (s.declare)
        first += QStringLiteral(" DECLARE");
    if (s.shapes)
        first += QStringLiteral(" SHAPES");
    QString start = cased(first, lower) + CrLf;
    // Each Line refers to the settings' own strings instead of copying them; the array lives only
    // inside this call, while s is alive.
    struct Line {
        const char *name;
        const QString &value;
        bool isQuoted;
    };
    // The order of this table is the order in which the attributes are written.
    const Line lines[] = {{"ID", s.id, true},          {"CODEBASE", s.codeBase, true}, {"CODETYPE", s.codeType, true},
                          {"CLASSID", s.classId, true}, {"DATA", s.dataUrl, true},      {"TYPE", s.dataType, true},
                          {"WIDTH", s.width, false},    {"HEIGHT", s.height, false},    {"HSPACE", s.hspace, false},
                          {"VSPACE", s.vspace, false},  {"BORDER", s.border, false},    {"STANDBY", s.standby, true}};
    for (const Line &l : lines)
        addAttrLine(start, QString::fromLatin1(l.name), l.value, l.isQuoted, lower);
    if (s.alignment > 0)
        addAttrLine(start, QStringLiteral("ALIGN"), cased(ImageAlignKeyword(s.alignment), lower), false, lower);
    start += QLatin1Char('>') + CrLf;
    for (const QString &param : s.parameters)
        start += param + CrLf;
    return {start, cased(QStringLiteral("</OBJECT>"), lower) + CrLf};
}

QString MakeParamTag(const QString &name, const QString &value, const QString &valueType, const QString &dataType,
                     bool lower)
{
    // The name is written bare, neither quoted nor escaped, and the value type follows it as a
    // bare cased word. Each of the last three parts is left out when it is blank after trimming,
    // though the value itself is quoted untrimmed.
    QString text = cased(QStringLiteral("<PARAM NAME="), lower) + name;
    if (!valueType.trimmed().isEmpty())
        text += QLatin1Char(' ') + cased(valueType, lower);
    if (!value.trimmed().isEmpty())
        text += cased(QStringLiteral(" VALUE="), lower) + quoted(value);
    if (!dataType.trimmed().isEmpty())
        text += cased(QStringLiteral(" TYPE="), lower) + quoted(dataType);
    return text + QLatin1Char('>');
}
