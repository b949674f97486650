/*
 * Builds the table keyword strings in the preferred case and keeps the table builders' run state,
 * including a count of loaded table dialogs.
 */
#include "modTableTags.h"

#include "AppContext.h"

TableKeywords MakeTableKeywords(bool lowerCase)
{
    TableKeywords k;
    k.lowerCase = lowerCase;
    // Each keyword is written in upper case and lowered only when asked, so "TABLE" becomes
    // "table".
    const auto word = [lowerCase](const char *w) {
        const QString s = QString::fromLatin1(w);
        return lowerCase ? s.toLower() : s;
    };
    k.TABLE = word("TABLE");
    k.BORDER = word("BORDER");
    k.CELLSPACING = word("CELLSPACING");
    k.CELLPADDING = word("CELLPADDING");
    k.CAPTION = word("CAPTION");
    k.TR = word("TR");
    k.TH = word("TH");
    k.TD = word("TD");
    k.ALIGN = word("ALIGN");
    k.VALIGN = word("VALIGN");
    k.ROWSPAN = word("ROWSPAN");
    k.COLSPAN = word("COLSPAN");
    k.NOWRAP = word("NOWRAP");
    k.WIDTH = word("WIDTH");
    k.LEFT = word("LEFT");
    k.CENTER = word("CENTER");
    k.RIGHT = word("RIGHT");
    k.TOP = word("TOP");
    k.BOTTOM = word("BOTTOM");
    k.BGCOLOR = word("BGCOLOR");
    k.BORDERCOLOR = word("BORDERCOLOR");
    k.BORDERCOLORLIGHT = word("BORDERCOLORLIGHT");
    k.BORDERCOLORDARK = word("BORDERCOLORDARK");
    k.BACKGROUND = word("BACKGROUND");
    // The line end is the same CR LF in either case.
    k.CrLf = QStringLiteral("\r\n");
    return k;
}

TableToolsState &tableTools()
{
    return app().state<TableToolsState>();
}

const TableKeywords &InitTableKeywords()
{
    TableToolsState &st = tableTools();
    // Rebuilt from the setting on every call, overwriting the copy kept in the state.
    st.keywords = MakeTableKeywords(app().settings.LowerCaseFlag);
    return st.keywords;
}

bool TableToolsLoaded()
{
    return tableTools().loadedDialogs > 0;
}

void TableDialogLoaded()
{
    ++tableTools().loadedDialogs;
}

void TableDialogUnloaded()
{
    TableToolsState &st = tableTools();
    // An unload without a matching load leaves the count at zero instead of making it negative.
    if (st.loadedDialogs > 0)
        --st.loadedDialogs;
}
