#include "TableTemplate.h"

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
    for (int r = 1; r <= request.rows; ++r) {
        const qsizetype rowStart = text.size();
        text += indent + CreatestartingRowTag(row, kw) + kw.CrLf;
        for (int c = 1; c <= request.columns; ++c) {
            const bool isHeader = headersInRows ? c == 1 : r == 1;
            QString cell;
            if (isHeader) {
                const QString label = headersInRows ? QStringLiteral("Insert HEADER for row %1").arg(r)
                                                    : QStringLiteral("Insert HEADER for column %1").arg(c);
                cell = CreateCellElement(header, CellKind::Header, label, kw);
            } else {
                cell = CreateCellElement(data, CellKind::Data,
                                         QStringLiteral("Insert DATA for row %1, column %2").arg(r).arg(c), kw);
            }
            text += indent + indent + cell + kw.CrLf;
        }
        text += indent + QStringLiteral("</") + kw.TR + QLatin1Char('>') + kw.CrLf;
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
