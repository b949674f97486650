/*
 * Runs the template dialog modally and, when it was left with OK, builds the table skeleton from
 * the four table dialogs' settings and inserts it into the active editor.
 */
#include "modTableTemplate.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "ElementWidgets.h"
#include "Prompter.h"
#include "QtPrompter.h"
#include "TableDialog.h"
#include "TableTemplate.h"
#include "frmSetTableData.h"
#include "frmSetTableHeader.h"
#include "frmSetTableRow.h"
#include "frmSetupTable.h"
#include "frmTableTemplate.h"
#include "modTableTags.h"
#include "modTagInsert.h"
#include "modToolWindows.h"

bool RunTableTemplate()
{
    TableToolsState &st = tableTools();
    // Set before the dialog runs, so a dialog closed without storing CONTINUE, or never run
    // because no prompter is set, counts as cancelled.
    st.TemplateDialogResult = QStringLiteral("CANCEL");
    {
        // Scoped so the dialog is destroyed before anything is inserted.
        frmTableTemplate dialog(PromptOwner(ToolWindows().MainHwnd));
        FocusFirstBox(&dialog);
        if (Prompter *p = app().services.prompter)
            p->execDialog(dialog, QStringLiteral("frmTableTemplate"));
    }
    if (st.TemplateDialogResult == QLatin1String("CANCEL"))
        return false;
    EditorControl *editor = ActiveEditor();
    if (!editor)
        return false;
    // What the open dialogs show counts, as on Apply.
    TableDialogsState &d = tableDialogs();
    // Slots that hold no dialog are skipped; each open one stores what it shows into the shared
    // state that createTblTemplate reads below.
    for (TableDialog *open : std::initializer_list<TableDialog *>{d.setupTable, d.tableRow, d.tableHeader, d.tableData})
        if (open)
            open->RememberSettings();
    const TableKeywords &kw = InitTableKeywords();
    const QString text = createTblTemplate({st.TemplateRows, st.TemplateColumns, st.TemplateHeaderPosition}, d.table,
                                           d.row, d.header, d.data, kw);
    // The placeholders keep their case.
    tagInsert().VerbatimInsert = true;
    InsertTagText(text, editor);
    // Reset to false afterwards, not to the value it had before.
    tagInsert().VerbatimInsert = false;
    return true;
}
