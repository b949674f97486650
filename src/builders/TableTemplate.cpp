#include "TableTemplate.h"

QString createTblTemplate(const TableTemplateRequest &request, const TableSettings &table, const RowSettings &row,
                          const CellSettings &header, const CellSettings &data, const TableKeywords &kw)
{
    const QString indent = QStringLiteral("     ");
    const bool headersInRows = request.headerPosition == QLatin1String("ROW");
    QString rows;
    for (int r = 1; r <= request.rows; ++r) {
        rows += indent + CreatestartingRowTag(row, kw) + kw.CrLf;
        for (int c = 1; c <= request.columns; ++c) {
            const bool isHeader = headersInRows ? c == 1 : r == 1;
            QString cell;
            if (isHeader) {
                const QString text = headersInRows ? QStringLiteral("Insert HEADER for row %1").arg(r)
                                                   : QStringLiteral("Insert HEADER for column %1").arg(c);
                cell = CreateCellElement(header, CellKind::Header, text, kw);
            } else {
                cell = CreateCellElement(data, CellKind::Data,
                                         QStringLiteral("Insert DATA for row %1, column %2").arg(r).arg(c), kw);
            }
            rows += indent + indent + cell + kw.CrLf;
        }
        rows += indent + QStringLiteral("</") + kw.TR + QLatin1Char('>') + kw.CrLf;
    }
    TableSettings captioned = table;
    if (captioned.TableCaption.trimmed().isEmpty())
        captioned.TableCaption = QStringLiteral("Table caption goes here");
    QString text = CreateStartingTableTags(captioned, kw) + kw.CrLf + rows + QStringLiteral("</") + kw.TABLE
        + QLatin1Char('>');
    if (table.iCentered)
        text = QLatin1Char('<') + kw.CENTER + QLatin1Char('>') + kw.CrLf + text + kw.CrLf + QStringLiteral("</")
            + kw.CENTER + QLatin1Char('>');
    return kw.CrLf + text + kw.CrLf;
}
