#include "modLinkExtract.h"

#include "AppContext.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "TextCodec.h"
#include "DocumentRegistry.h"
#include "frmProgress.h"
#include "modFileOps.h"
#include "modFilters.h"
#include "modUtilities.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <exception>

namespace {

QString trimmed(QStringView text) { return TrimBlanks(text).toString(); }

bool isWhiteSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v';
}

// An address may start on the next line: white space of any kind goes.
QStringView trimSpace(QStringView text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isWhiteSpace(text[from]))
        ++from;
    while (to > from && isWhiteSpace(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

// At most LinkFieldSize characters, a surrogate pair kept whole.
QStringView fieldCut(QStringView text)
{
    if (text.size() <= LinkFieldSize)
        return text;
    qsizetype n = LinkFieldSize;
    if (text[n - 1].isHighSurrogate() && text[n].isLowSurrogate())
        --n;
    return text.first(n);
}

// The raw address cleaned as the rule says, then cut to the field size; only
// the part that can reach the entry is looked at, however long the raw text.
QString cleanAddress(QStringView address)
{
    address = trimSpace(address);
    if (address.startsWith(u'='))
        address = trimSpace(address.sliced(1));
    while (address.startsWith(u'"'))
        address = trimSpace(address.sliced(1));
    // A quote before the last character cuts; one past the field's end
    // cuts nothing the field keeps.
    const qsizetype window = std::min<qsizetype>(std::max<qsizetype>(address.size() - 1, 0), LinkFieldSize);
    const qsizetype quote = address.first(window).indexOf(u'"');
    if (quote >= 0)
        address = trimSpace(address.first(quote));
    while (address.endsWith(u'"'))
        address = trimSpace(address.chopped(1));
    return trimSpace(fieldCut(address)).toString();
}

const QString kAnchor = QStringLiteral("A HREF");

// A document's worth of entries.
constexpr int kDocumentSize = 29696;

// The next occurrence of a needle at or after a position that only grows,
// remembered: anchors that share one "</A>" (or one ">") far ahead find it
// with one search, not one each.
class NextOccurrence {
public:
    NextOccurrence(QLatin1String needle) : m_needle(needle) {}
    int from(const QString &text, int at)
    {
        if (m_searchedFrom < 0 || at < m_searchedFrom || (m_found >= 0 && at > m_found)) {
            m_searchedFrom = at;
            m_found = at < text.size() ? int(text.indexOf(m_needle, at, Qt::CaseInsensitive)) : -1;
        }
        return m_found;
    }

private:
    QLatin1String m_needle;
    int m_searchedFrom = -1;
    int m_found = -1;
};

// The links of one text, found in order with FindNextLink's rule.
class LinkScan {
public:
    explicit LinkScan(const QString &text) : m_text(text) {}
    int next(QString &entry, int start);

private:
    const QString &m_text;
    NextOccurrence m_gt{QLatin1String(">")};
    NextOccurrence m_close{QLatin1String("</A>")};
};

int LinkScan::next(QString &entry, int start)
{
    entry.clear();
    const QString &text = m_text;
    const int length = int(text.size());
    int pos = std::max(start, 0);
    while (pos < length) {
        const int lt = int(text.indexOf(QLatin1Char('<'), pos));
        if (lt < 0)
            return 0;
        pos = lt + 1;
        const QStringView after = QStringView(text).mid(pos, kAnchor.size());
        if (after.size() < kAnchor.size() || after.compare(kAnchor, Qt::CaseInsensitive) != 0)
            continue;
        const int addressStart = pos + int(kAnchor.size()) + 1;  // the '=' or blank after HREF
        const int gt = m_gt.from(text, addressStart);
        const int close = gt < 0 ? -1 : m_close.from(text, gt + 1);
        if (close < 0)
            return 0;
        const QString address = cleanAddress(QStringView(text).mid(addressStart, gt - addressStart));
        // Anchors that share one far "</A>" each get no more than a field's worth.
        const QString linkText =
            TrimBlanks(fieldCut(TrimBlanks(QStringView(text).mid(gt + 1, close - gt - 1)))).toString();
        entry = linkText.isEmpty() ? EntryAddress(address) : EntryAddress(address) + QLatin1Char(',') + linkText;
        return lt + 4;
    }
    return 0;
}

} // namespace

int FindNextLink(const QString &text, QString &entry, int start)
{
    return LinkScan(text).next(entry, start);
}

std::optional<int> CollectLinks(const QString &text, QStringList &list, FilterProgress *progress)
{
    list.clear();
    if (progress)
        progress->begin(QStringLiteral("Extracting links"));
    const qsizetype length = std::max<qsizetype>(text.size(), 1);
    LinkScan scan(text);
    int start = 0;
    for (;;) {
        if (progress && !progress->step(int(qint64(start) * 80 / length)))
            return std::nullopt;
        QString entry;
        const int next = scan.next(entry, start);
        if (next <= 0)
            break;
        // A link with neither address nor text adds nothing, but the search goes on.
        if (!entry.isEmpty())
            list << entry;
        start = next;
    }
    return int(list.size());
}

FilterOutput ExtractLinksText(const QString &text, FilterProgress *progress)
{
    QStringList entries;
    if (!CollectLinks(TrimBlanks(text).toString(), entries, progress))
        return std::nullopt;
    QString out;
    for (const QString &entry : std::as_const(entries)) {
        if (progress && !progress->step(80))
            return std::nullopt;
        out += entry + QStringLiteral("\r\n");
    }
    if (progress)
        progress->end();
    return out;
}

bool ExtractLinksFromText(const QString &text, LinkSink &sink, int blockSize)
{
    blockSize = std::max(blockSize, 1);
    // One scan over the whole text, so no link is cut by a block's end; events
    // are pumped each time the search passes another block.
    LinkScan scan(text);
    int total = 0;
    int start = 0;
    qsizetype pumped = -1;
    for (;;) {
        if (start / blockSize != pumped) {
            pumped = start / blockSize;
            QApplication::processEvents();
        }
        QString entry;
        const int next = scan.next(entry, start);
        if (next <= 0)
            break;
        if (!entry.isEmpty())
            sink.link(RemoveCharRange(entry, 0, 26), ++total);
        start = next;
    }
    return true;
}

QString EntryAddress(const QString &address)
{
    if (!address.contains(QLatin1Char(',')))
        return address;
    QString safe = address;
    return safe.replace(QLatin1Char(','), QLatin1String("%2C"));
}

QString TrimAtNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul < 0)
        return text;
    return trimmed(QStringView(text).left(nul));
}

int ExtractLinksFromFile(const QString &path)
{
    WaitCursor wait;
    QString error;
    const std::optional<DecodedText> file = TextCodec::readFile(path, &error);
    if (!file) {
        ShowErrorText(error);
        return 0;
    }

    QPointer<frmProgress> counter = new frmProgress(app().mainWindow);
    counter->setAttribute(Qt::WA_DeleteOnClose);
    counter->show();

    struct ToDocuments final : LinkSink {
        QPointer<frmProgress> counter;
        QString collected;
        int total = 0;

        void flush()
        {
            if (collected.isEmpty())
                return;
            if (Document *doc = NewDocument(); doc && doc->Editor())
                doc->Editor()->setTextAll(collected);
            collected.clear();
        }
        void link(const QString &entry, int count) override
        {
            total = count;
            collected += entry + QStringLiteral("\r\n");
            if (counter)
                counter->lblCount->setText(QStringLiteral("Links extracted: ") + QString::number(count));
            if (collected.size() >= kDocumentSize)
                flush();
        }
    } sink;
    sink.counter = counter;
    try {
        ExtractLinksFromText(file->text, sink);
        sink.flush();
    } catch (const std::exception &e) {
        ShowErrorText(QString::fromLocal8Bit(e.what()));
    }
    if (counter) {
        counter->lblCount->setText(QStringLiteral("Total Links Extracted: ") + QString::number(sink.total));
        counter->setWindowTitle(QStringLiteral("Link Copy Complete"));
        counter->cmdOK->setVisible(true);
    }
    return sink.total;
}

void RegisterLinkExtraction()
{
    RegisterTextFilter(QStringLiteral("ExtractLinks"),
                       [](const QString &text, FilterProgress *progress) { return ExtractLinksText(text, progress); });
    RegisterCommand(Cmd::Main::mnfextractlinks, [] {
        const QString path = ShowOpenDialog(QStringLiteral("Extract links from file"),
                                            QStringLiteral("HTML Files (*.html;*.htm)|*.html;*.htm|All files (*.*)|*.*"));
        if (!path.isEmpty())
            ExtractLinksFromFile(path);
    });
}
