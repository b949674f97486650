/*
 * Keeps the image commands' run state in the app context, along with the helpers the image dialogs
 * share. The keyword tables are cased by LowerCaseFlag, and InitImageTagWords refills the align
 * words as well, so one call brings both tables up to date. LeadingNumber turns number-box text
 * into a clamped 16-bit integer, and ImageUrlForFile builds the URL text for a chosen file.
 * ChooseImageFile stores the chosen folder in both the run state and the saved settings.
 */
#include "ImageState.h"

#include "AppContext.h"
#include "modUtilities.h"

#include <QRegularExpression>

#include <cmath>

namespace {

QString withoutTrailingSlash(const QString &folder)
{
    QString f = folder;
    // A lone "/" is kept so that the root folder is not emptied; "a//" becomes "a".
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}

} // namespace

ImageRunState &imageState() { return app().state<ImageRunState>(); }

void InitImageRecord(ImageAttributesRecord &record)
{
    record = ImageAttributesRecord();
    // Every field is reset to its default, then Align is set to BOTTOM in upper case, whatever
    // LowerCaseFlag says.
    record.Align = QStringLiteral("BOTTOM");
}

void InitImageAlignValues()
{
    QStringList v = {QStringLiteral("BOTTOM"),   QStringLiteral("TOP"),       QStringLiteral("MIDDLE"),
                     QStringLiteral("LEFT"),     QStringLiteral("RIGHT"),     QStringLiteral("TEXTTOP"),
                     QStringLiteral("ABSMIDDLE"), QStringLiteral("BASELINE"), QStringLiteral("ABSBOTTOM")};
    if (app().settings.LowerCaseFlag)
        for (QString &s : v)
            s = s.toLower();
    imageState().ImageAlignValues = v;
}

void InitImageTagWords()
{
    QStringList w = {QStringLiteral("IMG"),    QStringLiteral("ALT"),    QStringLiteral("SRC"),
                     QStringLiteral("ALIGN"),  QStringLiteral("BORDER"), QStringLiteral("VSPACE"),
                     QStringLiteral("HSPACE"), QStringLiteral("WIDTH"),  QStringLiteral("HEIGHT"),
                     QStringLiteral("ISMAP")};
    if (app().settings.LowerCaseFlag)
        for (QString &s : w)
            s = s.toLower();
    imageState().ImageTagWords = w;
    InitImageAlignValues();
}

int LeadingNumber(const QString &text)
{
    const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    // std::rint rounds halves to even under the default rounding mode: "2.5" gives 2, "3.5" gives
    // 4, "12px" gives 12, and "abc" already returned 0.
    const double value = std::rint(m.captured(1).toDouble());
    // The record holds 16-bit numbers: larger values are limited, not wrapped.
    if (!(value > -32768.0))
        return -32768;
    if (value > 32767.0)
        return 32767;
    return int(value);
}

QString ImageUrlForFile(const QString &path, bool fullPath, bool forwardSlashes, bool lowerCase)
{
    QString text;
    if (fullPath) {
        text = forwardSlashes ? BackslashToSlash(path) : path;
    } else {
        const SplitPathResult parts = SplitPath(path);
        // A file without an extension is named bare, not "name.".
        text = parts.name + (parts.ext == QLatin1String(".") ? QString() : parts.ext);
    }
    return lowerCase ? text.toLower() : text;
}

QString ChooseImageFile()
{
    ImageRunState &st = imageState();
    AppContext &a = app();
    // The dialog starts in the last folder chosen this run, else the saved image folder, else the
    // work folder.
    QString folder = st.LastImageDirectory;
    if (folder.isEmpty())
        folder = a.settings.ImageDirectory;
    if (folder.isEmpty())
        folder = a.WorkDir;
    const QString path = ShowOpenDialog(QStringLiteral("Select an image file"),
                                        QStringLiteral("Image Files (*.gif;*.jpg)|*.gif;*.jpg|All Files (*.*)|*.*"),
                                        folder);
    if (path.isEmpty())
        return QString();
    // Cancel returned above, so an empty choice leaves both remembered folders unchanged.
    const QString dir = withoutTrailingSlash(SplitPath(path).dir);
    st.LastImageDirectory = dir;
    a.settings.ImageDirectory = dir;
    return path;
}
