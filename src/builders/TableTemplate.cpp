#include "TableTemplate.h"

#include <QStringList>

#include <algorithm>

QString createTblTemplate(const TableTemplateRequest &request, const TableSettings &table, const RowSettings &row,
                          const CellSettings &header, const CellSettings &data, const TableKeywords &kw)
{
    const QString indent = QStringLiteral("     ");
    const bool headersInRows = request.headerPosition == QLatin1String("ROW");
    TableSettings captioned = table;
    if (captioned.TableCaption.trimmed().isEmpty())
        captioned.TableCaption = QStringLiteral("Table caption goes here");
    // One string, grown once: a template of a million cells is over a
    // hundred million characters, and each copy or regrowth of it counts.
    QString text = kw.CrLf;
    if (table.iCentered)
        text += QLatin1Char('<') + kw.CENTER + QLatin1Char('>') + kw.CrLf;
    text += CreateStartingTableTags(captioned, kw) + kw.CrLf;
    // A data cell is the same but for its two numbers: its tags are made once,
    // and the numbers come from a table rather than a formatting call per cell.
    const QString cellTag = CreateStartingCellTag(data, CellKind::Data, kw);
    const QString dataOpen = indent + indent + cellTag + QStringLiteral("Insert DATA for row ");
    const QString dataClose = CreateCellElement(data, CellKind::Data, QString(), kw).sliced(cellTag.size()) + kw.CrLf;
    const QString columnWord = QStringLiteral(", column ");
    QStringList numbers;
    numbers.reserve(std::max(request.rows, request.columns) + 1);
    for (int k = 0; k <= std::max(request.rows, request.columns); ++k)
        numbers.append(QString::number(k));
    const QString rowOpen = indent + CreatestartingRowTag(row, kw) + kw.CrLf;
    const QString rowClose = indent + QStringLiteral("</") + kw.TR + QLatin1Char('>') + kw.CrLf;
    for (int r = 1; r <= request.rows; ++r) {
        const qsizetype rowStart = text.size();
        text += rowOpen;
        for (int c = 1; c <= request.columns; ++c) {
            const bool isHeader = headersInRows ? c == 1 : r == 1;
            if (isHeader) {
                const QString label = headersInRows ? QStringLiteral("Insert HEADER for row %1").arg(r)
                                                    : QStringLiteral("Insert HEADER for column %1").arg(c);
                text += indent + indent + CreateCellElement(header, CellKind::Header, label, kw) + kw.CrLf;
            } else {
                text += dataOpen;
                text += numbers.at(r);
                text += columnWord;
                text += numbers.at(c);
                text += dataClose;
            }
        }
        text += rowClose;
        // The rows after the second are about as long as it, a little more for longer numbers.
        if (r == 2 && request.rows > 2)
            text.reserve(text.size() + (text.size() - rowStart) * (request.rows - 2) * 11 / 10 + 256);
    }
    text += QStringLiteral("</") + kw.TABLE + QLatin1Char('>');
    if (table.iCentered)
        text += kw.CrLf + QStringLiteral("</") + kw.CENTER + QLatin1Char('>');
    text += kw.CrLf;
    return text;
}
