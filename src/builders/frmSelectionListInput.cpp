/*
 * Runs the Selection List dialog. Its items live in the shared formTags().ListItems store, the
 * list widget is rebuilt from that store after each change, and the other fields come from a
 * SelectionListSettings record kept in the app state. Add and Modify open a modal frmListItem that
 * edits the store directly, and only an Accepted result triggers a rebuild. apply copies the
 * fields into the kept record and inserts the tags from it; keepOnClose zeroes the item count and
 * empties the store, so the next load starts with default fields.
 */
#include "frmSelectionListInput.h"

#include "AppContext.h"
#include "PlainText.h"
#include "Prompter.h"
#include "frmListItem.h"
#include "modFormTags.h"
#include "modImages.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

SelectionListSettings &keptList() { return app().state<SelectionListSettings>(); }

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Returns 0, the same value as QDialog::Rejected, when no prompter service is present, so callers
// treat a missing service as a cancel and leave the list alone.
int runItemWindow(frmListItem &window)
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return 0;
    FocusFirstBox(&window);
    return prompter->execDialog(window, window.objectName());
}

} // namespace

frmSelectionListInput::frmSelectionListInput()
    : FormDialog(QStringLiteral("frmSelectionListInput"), QStringLiteral("Selection List"), 661,
                 QStringLiteral("Selection List Input"), QStringLiteral("Selection list tags will be inserted at the cursor."),
                 QStringLiteral("Advanced"))
{
    // The static_cast assumes the base class gave the basic panel a QVBoxLayout.
    auto *basic = static_cast<QVBoxLayout *>(basicPanel()->layout());
    txtCaption = textBox(QStringLiteral("txtCaption"));
    basic->addWidget(PlainLabelFor(QStringLiteral("Instruction (displayed above list)"), txtCaption, basicPanel()));
    basic->addWidget(txtCaption);
    auto *frame = new QGroupBox(QStringLiteral("List Items"), basicPanel());
    auto *grid = new QGridLayout(frame);
    cmdClear = button(QStringLiteral("&Clear"), QStringLiteral("cmdClear"), frame);
    lstButtons = new QListWidget(frame);
    lstButtons->setObjectName(QStringLiteral("lstButtons"));
    lstButtons->setAccessibleName(frame->title()); // a list reads no group title
    lstButtons->setSelectionMode(QAbstractItemView::SingleSelection);
    lstButtons->setMinimumHeight(110);
    cmdRemove = button(QStringLiteral("&Remove"), QStringLiteral("cmdRemove"), frame);
    cmdModify = button(QStringLiteral("&Modify"), QStringLiteral("cmdModify"), frame);
    cmdAddItem = button(QStringLiteral("&Add item"), QStringLiteral("cmdAddItem"), frame);
    grid->addWidget(cmdClear, 0, 0);
    grid->addWidget(lstButtons, 0, 1, 4, 1);
    grid->addWidget(cmdRemove, 1, 0);
    grid->addWidget(cmdModify, 2, 0);
    grid->addWidget(cmdAddItem, 3, 0);
    basic->addWidget(frame);

    auto *advanced = new QFormLayout(advancedPanel());
    advanced->setContentsMargins(0, 0, 0, 0);
    txtVariableName = textBox(QStringLiteral("txtVariableName"));
    txtNumberOfLines = textBox(QStringLiteral("txtNumberOfLines"));
    chkMultiple = new QCheckBox(QStringLiteral("Allow multiple selections "), advancedPanel());
    chkMultiple->setObjectName(QStringLiteral("chkMultiple"));
    advanced->addRow(PlainLabelFor(QStringLiteral("Variable name"), txtVariableName, advancedPanel()), txtVariableName);
    advanced->addRow(PlainLabelFor(QStringLiteral("List height (lines):"), txtNumberOfLines, advancedPanel()), txtNumberOfLines);
    advanced->addRow(chkMultiple);

    // The items of an earlier load are gone; the list and the store start empty together.
    formTags().ListItems.clear();
    const SelectionListSettings &k = keptList();
    // Only the fields come back from the kept record; its items do not, because the store was just
    // cleared. A kept height of 0 is shown as 1.
    if (k.itemCount > 0) {
        txtVariableName->setText(k.name);
        txtCaption->setText(k.caption);
        chkMultiple->setChecked(k.multiple);
        txtNumberOfLines->setText(QString::number(k.height == 0 ? 1 : k.height));
    } else {
        txtNumberOfLines->setText(QStringLiteral("1"));
    }

    connect(cmdAddItem, &QPushButton::clicked, this, &frmSelectionListInput::cmdAddItem_Click);
    connect(cmdModify, &QPushButton::clicked, this, &frmSelectionListInput::cmdModify_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmSelectionListInput::cmdRemove_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmSelectionListInput::cmdClear_Click);
    connect(lstButtons, &QListWidget::itemDoubleClicked, this, [this] { cmdModify_Click(); });
    connect(txtNumberOfLines, &QLineEdit::editingFinished, this, [this] {
        // A height that LeadingNumber reads as 0 is reset to "1" when editing ends, so the box
        // never keeps a zero-line list.
        if (LeadingNumber(txtNumberOfLines->text()) == 0)
            txtNumberOfLines->setText(QStringLiteral("1"));
    });
    finishLoad();
}

frmSelectionListInput *frmSelectionListInput::Load()
{
    // Reuses a loaded tool window of that name instead of building another over the same store.
    if (auto *loaded = qobject_cast<frmSelectionListInput *>(ToolWindow(QStringLiteral("frmSelectionListInput"))))
        return loaded;
    return new frmSelectionListInput;
}

// The current row is clamped into range; e.g. with two items left, a requested row 2 becomes row
// 1. On an empty list no row is set.
void frmSelectionListInput::showItems(int current)
{
    lstButtons->clear();
    for (const ListOption &item : formTags().ListItems.items())
        lstButtons->addItem(ListItemStore::LineText(item));
    if (lstButtons->count() > 0)
        lstButtons->setCurrentRow(qBound(0, current, lstButtons->count() - 1));
}

void frmSelectionListInput::cmdAddItem_Click()
{
    frmListItem window(-1, this);
    // The count from before the add is passed as the row: it lands on the new line if the store
    // appended it, and the clamp keeps it in range otherwise.
    if (runItemWindow(window) == QDialog::Accepted)
        showItems(lstButtons->count());
}

void frmSelectionListInput::cmdModify_Click()
{
    const int line = lstButtons->currentRow();
    // With no current row there is nothing to edit, so no window opens; Remove returns the same
    // way.
    if (line < 0)
        return;
    frmListItem window(line, this);
    if (runItemWindow(window) == QDialog::Accepted)
        showItems(line);
}

void frmSelectionListInput::cmdRemove_Click()
{
    const int line = lstButtons->currentRow();
    if (line < 0)
        return;
    formTags().ListItems.remove(line);
    // Reselects the same row number, clamped, so after removing the last line the new last line
    // becomes current.
    showItems(line);
}

void frmSelectionListInput::cmdClear_Click()
{
    if (lstButtons->count() == 0)
        return;
    if (ShowMessage(MsgIcon::Question, MsgButtons::OKCancel, QStringLiteral("Delete all items from list?"),
                    FormAidletTitle)
        != Answer::OK)
        return;
    formTags().ListItems.clear();
    showItems(0);
}

void frmSelectionListInput::apply()
{
    SelectionListSettings &k = keptList();
    k.name = txtVariableName->text();
    k.caption = txtCaption->text();
    // The item count is taken from the list widget, which showItems keeps in step with the store.
    k.itemCount = lstButtons->count();
    const int height = LeadingNumber(txtNumberOfLines->text());
    // Heights below 1 are stored as 1; e.g. a box reading 0 stores 1.
    k.height = height < 1 ? 1 : height;
    k.multiple = chkMultiple->isChecked();
    InsertSelectionListTags(k.name, k.caption, k.itemCount, k.height, k.multiple);
}

void frmSelectionListInput::keepOnClose()
{
    // A zero count is what makes the next constructor skip the kept name, caption, height and
    // multiple flag.
    keptList().itemCount = 0;
    formTags().ListItems.clear();
}
