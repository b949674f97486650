#pragma once
// Markup of the sound, video, embed, applet, script and object dialogs,
// built from their kept settings without any window. `lower` is the
// preferred lower case; "\r\n" ends the lines.

#include <QString>
#include <QStringList>

// The URL prefixes offered by the media dialogs, in the preferred case.
QStringList UrlPrefixes(bool lower);
// The media types offered for code, data and parameter types.
const QStringList &MediaTypes();

// --- BGSOUND -------------------------------------------------------------------

struct SoundSettings {
    QString loop = QStringLiteral("1\r\n"); // the loop box's text unchanged
    QString file;
    bool includeLoop = false;
    bool infinite = false;
};
// "<BGSOUND SRC="file"[ LOOP=n|INFINITE]>".
QString BuildBgSoundTag(const SoundSettings &s, bool lower);
// The sound test plays only these: ".wav" and ".mid", any case.
bool IsTestableSoundFile(const QString &file);
// The highest loop count the spin writes.
inline constexpr int kLoopMax = 32767;

// --- IMG DYNSRC ----------------------------------------------------------------

struct VideoSettings {
    bool fullPath = true;
    int alignment = 0; // 0 Bottom .. 8 Absbottom
    QString width, height, hspace, vspace, altText, border;
    bool lowerCase = true;
    bool forwardSlashes = true;
    bool pageOpened = false;
    bool mouseOver = false;
    bool showControls = false;
    QString loopCount = QStringLiteral("1");
    QString loopDelay = QStringLiteral("0");
    QString url;
    bool expanded = false;
};
// "<IMG DYNSRC="url" ...>" CR LF, attributes in their fixed order.
QString BuildVideoTag(const VideoSettings &s, bool lower);
// The nine IMG alignment keywords, index 0 BOTTOM .. 8 ABSBOTTOM.
QString ImageAlignKeyword(int index);
// Removes the text up to the first blank and returns it trimmed; the whole
// text when it has no blank.
QString TakeFirstWord(QString &text);
// A measured size as the width and height boxes show it: whole pixels, at
// most kLoopMax; "" for none.
QString SizeText(int pixels);

// --- EMBED, APPLET, SCRIPT ---------------------------------------------------

struct EmbedSettings {
    QString srcUrl, name, parameters, width, height;
    bool lowerCase = true;
    bool forwardSlashes = true;
    bool palette = false;
    bool foreground = true;
};
// "<EMBED" CR LF, one indented attribute per line, the parameter lines, ">" CR LF.
QString BuildEmbedTag(const EmbedSettings &s, bool lower);

// A start and end text that wrap the selection.
struct WrapMarkup {
    QString start;
    QString end;
};

struct AppletSettings {
    QString width, height, hspace, vspace, altText, code, name, codeBase;
    bool includeBase = true;
    bool lowerCase = true;
    bool forwardSlashes = true;
    QStringList parameters; // PARAM lines
};
WrapMarkup BuildAppletTag(const AppletSettings &s, bool lower);

struct ScriptSettings {
    QString language;  // the "Other" text
    int option = 0;    // 0 VBScript, 1 JavaScript, 2 LiveScript, 3 Other
    bool includeComments = true;
};
WrapMarkup BuildScriptTag(const ScriptSettings &s, bool lower);

// The CODE and CODEBASE texts for a chosen applet file: name and extension,
// and its folder with a trailing separator.
struct AppletPath {
    QString code;
    QString codeBase;
};
AppletPath SplitAppletPath(const QString &path, bool lowerCase, bool forwardSlashes);

// --- OBJECT, PARAM -------------------------------------------------------------

struct ObjectSettings {
    bool preview = true;
    bool fullPath = false;
    int alignment = 0;
    QString width, height, hspace, vspace, standby, border;
    bool shapes = false;
    bool declare = false;
    bool lowerCase = true;
    bool forwardSlashes = true;
    QString dataUrl, dataType, classId, id, codeBase, codeType;
    QStringList parameters;
};
WrapMarkup BuildObjectTag(const ObjectSettings &s, bool lower);

// "<PARAM NAME=name[ type][ VALUE="value"][ TYPE="data type"]>".
QString MakeParamTag(const QString &name, const QString &value, const QString &valueType, const QString &dataType,
                     bool lower);
