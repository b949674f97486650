#include "modImages.h"

#include "AppContext.h"
#include "AttributeText.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "MainCommands.h"
#include "Prompter.h"
#include "DocumentRegistry.h"
#include "frmImageEntry.h"
#include "frmImagePreview.h"
#include "modTagInsert.h"
#include "modUtilities.h"

#include <QRegularExpression>

#include <cmath>

namespace {

const QString kQuote = QStringLiteral("\"");

enum Word { IMG, ALT, SRC, ALIGN, BORDER, VSPACE, HSPACE, WIDTH, HEIGHT, ISMAP };

QString withoutTrailingSlash(const QString &folder)
{
    QString f = folder;
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}

// Shows the image dialog; afterwards ImageCancelled and ImageUrl tell how it ended.
void runImageDialog()
{
    ImageRunState &st = imageState();
    // Any way out but OK counts as Cancel.
    st.ImageCancelled = true;
    st.ImageUrl = QStringLiteral("TEXT CANCELLED");
    frmImageEntry dialog(app().mainWindow);
    if (Prompter *p = app().services.prompter)
        p->execDialog(dialog, QStringLiteral("frmImageEntry"));
}

} // namespace

ImageRunState &imageState() { return app().state<ImageRunState>(); }

void InitImageRecord(ImageAttributesRecord &record)
{
    record = ImageAttributesRecord();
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
    const double value = std::rint(m.captured(1).toDouble());
    // The record holds 16-bit numbers: larger values are limited, not wrapped.
    if (!(value > -32768.0))
        return -32768;
    if (value > 32767.0)
        return 32767;
    return int(value);
}

QString ComposeImageTag(const ImageAttributesRecord &r, const QStringList &w)
{
    auto attribute = [&](Word word, const QString &value) { return QLatin1Char(' ') + w.at(word) + QLatin1Char('=') + value; };
    QString attrs;
    if (!r.Alt.isEmpty())
        attrs += attribute(ALT, kQuote + EscapeAttributeValue(r.Alt) + kQuote);
    if (r.Align.toUpper() != QLatin1String("BOTTOM"))
        attrs += attribute(ALIGN, kQuote + EscapeAttributeValue(r.Align) + kQuote);
    const std::pair<Word, int> numbers[] = {{WIDTH, r.Width}, {HEIGHT, r.Height}, {HSPACE, r.HSpace}, {VSPACE, r.VSpace}};
    for (const auto &[word, n] : numbers)
        if (n > 0)
            attrs += attribute(word, QString::number(n));
    if (r.Border > 0)
        attrs += attribute(BORDER, QString::number(r.Border));
    else if (r.NoBorder)
        attrs += attribute(BORDER, QStringLiteral("0"));
    if (!r.UseMap.isEmpty()) {
        attrs += TagCase(QStringLiteral(" USEMAP=\""));
        if (!r.UseMap.contains(QLatin1Char('#')))
            attrs += QLatin1Char('#');
        attrs += EscapeAttributeValue(r.UseMap) + kQuote;
    }
    if (r.IsMap)
        attrs += QLatin1Char(' ') + w.at(ISMAP);
    return QLatin1Char('<') + w.at(IMG) + QLatin1Char(' ') + w.at(SRC) + QLatin1Char('=') + kQuote + EscapeAttributeValue(r.Src) + kQuote +
           attrs + QStringLiteral(">\r\n");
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

QString BuildImageTag()
{
    InitImageTagWords();
    runImageDialog();
    const ImageRunState &st = imageState();
    if (st.ImageCancelled)
        return QString();
    return ComposeImageTag(st.ImageAttributes, st.ImageTagWords);
}

void InsertImageTag()
{
    Document *document = ActiveDocument();
    if (!document || !document->Editor())
        return;
    EditorControl *editor = document->Editor();
    const QString tag = BuildImageTag();
    if (tag.isEmpty()) {
        document->FocusEditor();
        return;
    }
    {
        RedrawPause pause(editor);
        InsertTextColored(editor, tag);
    }
    TagInsertState &ti = tagInsert();
    ti.LastCommandKind = 4;
    ti.LastCommandText = tag;
    document->FocusEditor();
}

QString AskImageTag()
{
    runImageDialog();
    return imageState().ImageUrl;
}

QString ChooseImageFile()
{
    ImageRunState &st = imageState();
    AppContext &a = app();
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
    const QString dir = withoutTrailingSlash(SplitPath(path).dir);
    st.LastImageDirectory = dir;
    a.settings.ImageDirectory = dir;
    return path;
}

void ShowImagePreview()
{
    ImageRunState &st = imageState();
    st.ImagePreviewAccepted = false;
    frmImagePreview preview(app().mainWindow);
    preview.Form_Load();
    if (preview.LoadFailed()) {
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, QStringLiteral("Problem with picture file"),
                    QStringLiteral("Image Error"));
        return;
    }
    if (Prompter *p = app().services.prompter)
        p->execDialog(preview, QStringLiteral("frmImagePreview"));
}

void RegisterImages()
{
    RegisterCommand(Cmd::Main::cmdImage, [] { InsertImageTag(); });
}
