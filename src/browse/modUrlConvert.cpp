/*
 * Turns a chosen URL, bookmark or INI list file into a page of links in a new document, and
 * collects the links of an HTML file into a string list. ConvertUrlListToHtml asks for the file
 * with the title and filter of its kind, has the matching reader build the page as UTF-8, and puts
 * the page into a new document's editor. ExtractHtmlLinks decodes the file and lets a LinkSink
 * subclass append each link while it reports progress on the status line.
 */
#include "modUrlConvert.h"

#include "EditorControl.h"
#include "UrlListLogic.h"
#include "DocumentRegistry.h"
#include "modFileOps.h"
#include "modUrlFiles.h"
#include "modLinkExtract.h"
#include "modUtilities.h"
#include "StatusLine.h"
#include "TextCodec.h"

#include <QElapsedTimer>

bool ConvertUrlListToHtml(UrlListKind kind)
{
    struct Kind {
        QString title, filter;
    };
    static const Kind kinds[] = {
        {QStringLiteral("Select Cello Bookmark File"), QStringLiteral("Bookmark Files (*.bmk)|*.bmk|All files (*.*)|*.*")},
        {QStringLiteral("Select Markwell URL File"),
         QStringLiteral("URL Files (*.url)|*.url|Text Files (*.txt)|*.txt|All files (*.*)|*.*")},
        {QStringLiteral("Select Mosaic Initialization File"),
         QStringLiteral(".INI Files (*.ini)|*.ini|Text Files (*.txt)|*.txt|All files (*.*)|*.*")},
    };
    // The rows follow UrlListKind's order (Cello, UrlFile, Mosaic), because the kind's value
    // indexes the table directly.
    const Kind &k = kinds[int(kind)];
    const QString path = ShowOpenDialog(k.title, k.filter);
    if (path.isEmpty())
        return false;
    // Stays empty when a reader fails or builds nothing, so the one check below covers both cases.
    QByteArray page; // UTF-8
    switch (kind) {
    case UrlListKind::Cello:
        if (const auto records = ReadCelloBookmarks(path))
            page = LinkPageText(CelloRecordsToItems(*records)).toUtf8();
        break;
    case UrlListKind::UrlFile:
        if (std::optional<QByteArray> built = ReadUrlFileLinkPage(path))
            page = std::move(*built);
        break;
    case UrlListKind::Mosaic:
        if (const auto entries = ReadMosaicIni(path))
            page = EntriesLinkPageText(*entries).toUtf8();
        break;
    }
    if (page.isEmpty()) {
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, path + QStringLiteral(" could not be converted to HTML."),
                    QStringLiteral("MARKWELL"));
        return false;
    }
    Document *doc = NewDocument();
    if (!doc || !doc->Editor())
        return false;
    WaitCursor wait;
    doc->Editor()->setTextAllUtf8(page);
    return true;
}

int ExtractHtmlLinks(const QString &path, QStringList &items)
{
    class Counter : public LinkSink {
    public:
        QStringList &items;
        int added = 0;
        QElapsedTimer shown;
        explicit Counter(QStringList &to) : items(to) {}
        void link(const QString &entry, int total) override
        {
            items.append(entry);
            ++added;
            // The running count, a few times a second rather than for every link.
            if (!shown.isValid() || shown.elapsed() >= 100) {
                ShowMainStatusLine(QStringLiteral("Links extracted: ") + QString::number(total));
                shown.start();
            }
        }
    };
    Counter counter(items);
    {
        WaitCursor wait;
        QString error;
        const std::optional<DecodedText> file = TextCodec::readFile(path, &error);
        if (!file) {
            ShowErrorMessage(error);
            // An unreadable file adds nothing, so items keep only what they already held.
            return 0;
        }
        ExtractLinksFromText(file->text, counter);
    }
    // The final line reports added, the links of this call alone, while the running line shows the
    // total that the extractor passes in.
    ShowMainStatusLine(QStringLiteral("Total Links extracted: ") + QString::number(counter.added));
    return counter.added;
}
