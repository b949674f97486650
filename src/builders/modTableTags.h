#pragma once
// The table builders' shared run state: the keyword table in the preferred
// case, which table dialogs are loaded, the template's values and the file the
// background selector shows. Nothing here is stored between runs.

#include <QString>

// One string per keyword, refilled before every build so that a change of
// the lower-case option shows at the next build.
struct TableKeywords {
    bool lowerCase = false; // the case the table was filled in
    QString TABLE, BORDER, CELLSPACING, CELLPADDING, CAPTION, TR, TH, TD, ALIGN, VALIGN, ROWSPAN, COLSPAN, NOWRAP,
        WIDTH, LEFT, CENTER, RIGHT, TOP, BOTTOM, BGCOLOR, BORDERCOLOR, BORDERCOLORLIGHT, BORDERCOLORDARK, BACKGROUND;
    QString CrLf; // empty until the first build, then CR LF
};

// The table in upper case, or lower case when `lowerCase`.
TableKeywords MakeTableKeywords(bool lowerCase);

struct TableToolsState {
    TableKeywords keywords;
    // How many table dialogs are loaded (see TableToolsLoaded).
    int loadedDialogs = 0;
    // The template dialog's values; 0 and "" until its first use.
    int TemplateColumns = 0;
    int TemplateRows = 0;
    QString TemplateHeaderPosition; // "COL" or "ROW"
    // "CANCEL" or "CONTINUE": how the last template dialog was left (the form template shares it).
    QString TemplateDialogResult;
    // The image the background selector shows and returns.
    QString BgPreviewFile;
};
TableToolsState &tableTools();

// Refills the keyword table from the lower-case option and returns it.
const TableKeywords &InitTableKeywords();

// True while any table dialog is loaded. Counted, so that closing one dialog
// while another stays open does not make the others look unloaded.
bool TableToolsLoaded();
void TableDialogLoaded();
void TableDialogUnloaded();
