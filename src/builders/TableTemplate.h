#pragma once
// The table template: a whole table skeleton of header and data cells with
// placeholder texts and a caption, in the settings of the four table dialogs.
// A pure function; the caller refills the keyword table first.

#include "TableMarkup.h"

struct TableTemplateRequest {
    int rows = 1;
    int columns = 1;
    // "ROW": the first column holds the headers; anything else ("COL"): the first row.
    QString headerPosition = QStringLiteral("COL");
};

// CrLf, the table (inside CENTER tags when the table is centred) and CrLf.
// A blank caption becomes "Table caption goes here". The placeholder texts are
// passed to the cell builders: the dialogs' own contents are not touched.
QString createTblTemplate(const TableTemplateRequest &request, const TableSettings &table, const RowSettings &row,
                          const CellSettings &header, const CellSettings &data, const TableKeywords &kw);
