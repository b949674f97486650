/*
 * Declares where the table and form builders' commands appear: two buttons on the main tool bar,
 * and two groups in the document menu's Special menu. Each group is a tool bar item followed by a
 * submenu of element dialogs. The rows only name command ids, parents, texts and keys. The actions
 * behind the ids are registered separately by id, as RegisterForms does for the form commands.
 */
#include "BuildersCommands.h"

#include "CommandIds.h"
#include "CommandPlaces.h"
#include "CommandTable.h"

using namespace CommandRows;

void DeclareBuildersRows()
{
    const auto owner = Subsystem::Builders;
    // Both tool bar buttons take this one panel value as their second argument.
    const QString panel = indexed(QStringLiteral("p3d"), 6);
    // The form and table buttons, each with its icon name and two descriptive texts.
    DeclareRows(owner, Surface::MainToolBar, Place::barBuilders,
                {button(Cmd::Main::cmdForms, panel, {}, QStringLiteral("forms"), QStringLiteral("Display form toolbar"),
                        QStringLiteral("Display Form Aidlet")),
                 button(Cmd::Main::cmdTables, panel, {}, QStringLiteral("tables"),
                        QStringLiteral("Display table toolbar"), QStringLiteral("Display Table Aidlet"))});

    const QString special = QStringLiteral("mnuSpecial");
    const QString table = QStringLiteral("mnuTable");
    // The submenu's menu row comes before the items that name it as their parent. The Table tool
    // bar item takes F11.
    DeclareRows(owner, Surface::DocumentMenu, Place::docSpecialTables,
                {item(Cmd::Doc::mnuTableAidlet, special, QStringLiteral("&Table tool bar"), 0, QKeySequence(Qt::Key_F11)),
                 menu(table, special, QStringLiteral("Table components"), 121),
                 item(Cmd::Doc::mnuTableAttributes, table, QStringLiteral("Table...")),
                 item(Cmd::Doc::mnuRowAttributes, table, QStringLiteral("Row...")),
                 item(Cmd::Doc::mnuHeaderattributes, table, QStringLiteral("Header...")),
                 item(Cmd::Doc::mnuTableData, table, QStringLiteral("Data..."))});
    const QString forms = QStringLiteral("mnuSpecialFormComponents");
    // Same shape as the table group: the tool bar item with F8, then the Form components submenu
    // and its seven dialog items. The items follow the order in which RegisterForms indexes the
    // dialogs.
    DeclareRows(owner, Surface::DocumentMenu, Place::docSpecialForms,
                {item(Cmd::Doc::mnuCmdFormsAidlet, special, QStringLiteral("Form tool &bar"), 126, QKeySequence(Qt::Key_F8)),
                 menu(forms, special, QStringLiteral("Form components")),
                 item(Cmd::Doc::mnuSpecialFormattributes, forms, QStringLiteral("Form...")),
                 item(Cmd::Doc::mnuSpecialTextBox, forms, QStringLiteral("Text box...")),
                 item(Cmd::Doc::mnuSpecialradiobutton, forms, QStringLiteral("Radio button...")),
                 item(Cmd::Doc::mnuSpecialCheckbox, forms, QStringLiteral("Check box...")),
                 item(Cmd::Doc::mnuSpecialSelectionList, forms, QStringLiteral("Selection list...")),
                 item(Cmd::Doc::mnuSpecialSubmitButton, forms, QStringLiteral("Submit button...")),
                 item(Cmd::Doc::mnuSpecialResetButton, forms, QStringLiteral("Reset button..."))});
}
