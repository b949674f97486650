/*
 * Shows one selection-list item for adding or editing, and writes it back to the shared item
 * store. The constructor picks the mode from the sign of the line, builds the text box, the
 * Selected box and the buttons, and fills them from the store's item when editing. cmdOK_Click
 * checks the text, then adds or modifies the store entry and accepts, so a caller only has to
 * rebuild its view from the store after an Accepted result.
 */
#include "frmListItem.h"

#include "FormDialog.h"
#include "PlainText.h"
#include "ToolBarIcons.h"
#include "modFormTags.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmListItem::frmListItem(int line, QWidget *parent) : QDialog(parent), m_line(line)
{
    const bool modify = line >= 0;
    // The object name is also the key that runItemWindow passes to the prompter when it runs this
    // window.
    setObjectName(modify ? QStringLiteral("frmModifyListItem") : QStringLiteral("frmAddListItem"));
    setWindowTitle(QStringLiteral("Selection List"));
    setProperty("HelpContextID", 661);
    setWindowIcon(ToolBarIcon(QStringLiteral("forms")));

    auto *outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto *heading = PlainLabel(modify ? QStringLiteral("Modify List Item") : QStringLiteral("Add New List Item"), this);
    QFont big = heading->font();
    big.setBold(true);
    heading->setFont(big);
    outer->addWidget(heading);
    outer->addWidget(PlainLabel(QStringLiteral("List Item:"), this));
    txtListItem = new QLineEdit(this);
    txtListItem->setObjectName(QStringLiteral("txtListItem"));
    txtListItem->setMinimumWidth(260);
    outer->addWidget(txtListItem);
    chkDefault = new QCheckBox(QStringLiteral("Selected"), this);
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    outer->addWidget(chkDefault);
    auto *buttons = new QHBoxLayout;
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    outer->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmListItem::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    const ListItemStore &store = formTags().ListItems;
    // A line past the end of the store leaves both boxes empty rather than reading out of range.
    if (modify && line < store.count()) {
        const ListOption &item = store.items().at(line);
        QString text = item.text;
        // Trailing spaces are dropped only for display; e.g. "Red  " is shown as "Red".
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        txtListItem->setText(text);
        chkDefault->setChecked(item.selected);
    }
    CenterForm(this);
}

void frmListItem::cmdOK_Click()
{
    // Only this check trims: an item of spaces is refused, but an accepted text goes to the store
    // with its own leading and trailing spaces.
    if (txtListItem->text().trimmed().isEmpty()) {
        ShowMessage(MsgIcon::Critical, MsgButtons::OK, QStringLiteral("List Item field must not be blank."),
                    FormAidletTitle);
        txtListItem->setFocus();
        // Returning without accept keeps the window open so the text can be corrected.
        return;
    }
    ListItemStore &store = formTags().ListItems;
    if (m_line < 0)
        store.add(txtListItem->text(), chkDefault->isChecked());
    else
        store.modify(m_line, txtListItem->text(), chkDefault->isChecked());
    accept();
}
