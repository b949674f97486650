/*
 * Hosts two modal dialogs: a parameter list editor and a class id picker. The parameter editor
 * works on a ParamList held in application state. Insert, Replace, Append and Delete pass the edit
 * fields and the selected row to that list, which returns an empty string on success or a message
 * that is then shown; after every successful change the list widget is refilled from the
 * ParamList. OK copies the shown lines into state, and DefineParameters hands them to the caller
 * once. The class picker scans class ids on first use and caches names and ids in state for later
 * openings, returning the chosen id.
 */
#include "frmDefParams.h"

#include "AppContext.h"
#include "ClassIdSource.h"
#include "ElementWidgets.h"
#include "MediaMarkup.h"
#include "ParamList.h"
#include "PlainText.h"
#include "Prompter.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("Parameters");
}

frmDefParams::frmDefParams(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDefParams"));
    setWindowTitle(kTitle);
    auto *edit = new QGroupBox(QStringLiteral("Edit"), this);
    txtName = new QLineEdit(edit);
    txtValue = new QLineEdit(edit);
    comValueType = new QComboBox(edit);
    // The empty first entry means no value type; lstParams_DblClick falls back to it when a type
    // is not found.
    comValueType->addItems({QString(), QStringLiteral("DATA"), QStringLiteral("REF"), QStringLiteral("OBJECT")});
    comParamType = new QComboBox(edit);
    comParamType->setEditable(true);
    comParamType->addItems(MediaTypes());
    comParamType->setCurrentText(QString());
    cmdInsert = new QPushButton(QStringLiteral("&Insert"), edit);
    cmdReplace = new QPushButton(QStringLiteral("&Replace"), edit);
    cmdAppend = new QPushButton(QStringLiteral("&Append"), edit);
    auto *el = new QGridLayout(edit);
    el->addWidget(PlainLabelFor(QStringLiteral("Name"), txtName, edit), 0, 0);
    el->addWidget(txtName, 0, 1);
    el->addWidget(PlainLabelFor(QStringLiteral("Value"), txtValue, edit), 1, 0);
    el->addWidget(txtValue, 1, 1);
    el->addWidget(PlainLabelFor(QStringLiteral("Value Type"), comValueType, edit), 2, 0);
    el->addWidget(comValueType, 2, 1);
    el->addWidget(PlainLabelFor(QStringLiteral("Data Type"), comParamType, edit), 3, 0);
    el->addWidget(comParamType, 3, 1);
    auto *eb = new QHBoxLayout;
    eb->addWidget(cmdInsert);
    eb->addWidget(cmdReplace);
    eb->addWidget(cmdAppend);
    el->addLayout(eb, 4, 0, 1, 2);
    lstParams = new QListWidget(this);
    lstParams->setMinimumWidth(380);
    // No label stands before the list: a reader names it by what it holds.
    lstParams->setAccessibleName(kTitle);
    lstParams->setAccessibleDescription(QStringLiteral("Double click on a list item to edit it"));
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(edit);
    layout->addWidget(lstParams);
    auto *row = new QHBoxLayout;
    row->addWidget(cmdDelete);
    row->addWidget(PlainLabel(QStringLiteral("Double click on a list item to edit it"), this));
    row->addStretch();
    row->addWidget(cmdCancel);
    row->addWidget(cmdOK);
    layout->addLayout(row);

    connect(cmdInsert, &QPushButton::clicked, this, &frmDefParams::cmdInsert_Click);
    connect(cmdReplace, &QPushButton::clicked, this, &frmDefParams::cmdReplace_Click);
    connect(cmdAppend, &QPushButton::clicked, this, &frmDefParams::cmdAppend_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDefParams::cmdDelete_Click);
    connect(lstParams, &QListWidget::itemDoubleClicked, this, &frmDefParams::lstParams_DblClick);
    // OK stores the lines as refill produced them from the list, so they follow the lower-case
    // setting in force at the time.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        ParamEditorState &s = paramEditorState();
        s.cancelled = false;
        QStringList lines;
        for (int i = 0; i < lstParams->count(); ++i)
            lines << lstParams->item(i)->text();
        s.parameters = lines;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmDefParams::reject);
    // cancelled starts true for each opening, so every way of closing but OK, Esc included, counts
    // as cancelled in DefineParameters.
    paramEditorState().cancelled = true;
    refill();
    txtName->setFocus();
}

// Rebuilds the whole widget from the shared list; a negative or too-large select leaves no row
// chosen.
void frmDefParams::refill(int select)
{
    lstParams->clear();
    lstParams->addItems(paramEditorState().list.lines(app().settings.LowerCaseFlag));
    if (select >= 0 && select < lstParams->count())
        lstParams->setCurrentRow(select);
}

void frmDefParams::report(const QString &message)
{
    if (!message.isEmpty())
        ShowMessage(MsgIcon::Information, MsgButtons::OK, message, kTitle);
    txtName->setFocus();
}

namespace {
ParamEntry fieldsOf(const frmDefParams &d)
{
    return ParamEntry{d.txtName->text(), d.txtValue->text(), d.comValueType->currentText(), d.comParamType->currentText()};
}
// Gives -1 when nothing is selected, even if a current row remains, so the list methods can tell
// no selection apart from row 0.
int selectedRow(QListWidget *list)
{
    return list->selectedItems().isEmpty() ? -1 : list->currentRow();
}
} // namespace

void frmDefParams::cmdAppend_Click()
{
    // The new line goes to the end; the selection stays where it was, so a
    // following Insert or Delete works on the line the user chose.
    const int at = selectedRow(lstParams);
    const QString message = paramEditorState().list.append(fieldsOf(*this));
    if (message.isEmpty())
        refill(at);
    report(message);
}

void frmDefParams::cmdInsert_Click()
{
    const int at = selectedRow(lstParams);
    const QString message = paramEditorState().list.insert(fieldsOf(*this), at);
    // refill is given max(at, 0), so an insert with no selection leaves row 0 selected.
    if (message.isEmpty())
        refill(qMax(at, 0));
    report(message);
}

void frmDefParams::cmdReplace_Click()
{
    const int at = selectedRow(lstParams);
    const QString message = paramEditorState().list.replace(fieldsOf(*this), at);
    if (message.isEmpty())
        refill(at);
    report(message);
}

void frmDefParams::cmdDelete_Click()
{
    ParamList &list = paramEditorState().list;
    // An empty list has nothing to confirm, so no question is asked.
    if (list.size() == 0) {
        txtName->setFocus();
        return;
    }
    const int at = selectedRow(lstParams);
    // checkDelete sees the row first, -1 included, and any message it returns ends the click
    // before the confirmation.
    const QString message = list.checkDelete(at);
    if (!message.isEmpty()) {
        report(message);
        return;
    }
    if (ShowMessage(MsgIcon::Exclamation, MsgButtons::OKCancel, QStringLiteral("Delete list item?"), kTitle) == Answer::OK) {
        list.remove(at);
        // Refilling at the same index selects the line that followed the deleted one; when the
        // last line went, no row is selected.
        refill(at);
    }
    txtName->setFocus();
}

void frmDefParams::lstParams_DblClick()
{
    ParamEntry e;
    // Fields are filled only for an entry with a name. findText with MatchFixedString ignores
    // case, and an unknown value type falls back to the empty first item.
    const QString message = paramEditorState().list.entryAt(lstParams->currentRow(), e);
    if (message.isEmpty() && !e.name.isEmpty()) {
        txtName->setText(e.name);
        txtValue->setText(e.value);
        comValueType->setCurrentIndex(qMax(0, comValueType->findText(e.valueType, Qt::MatchFixedString)));
        comParamType->setCurrentText(e.dataType);
    }
    report(message);
}

std::optional<QStringList> DefineParameters(QWidget *parent)
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return std::nullopt;
    frmDefParams dialog(parent);
    dialog.adjustSize();
    CenterForm(&dialog);
    prompter->execDialog(dialog, QStringLiteral("frmDefParams"));
    ParamEditorState &s = paramEditorState();
    // nullopt with no prompter, on any close but OK, or when no lines were stored; the stored
    // lines are taken and reset so a later call cannot return them again.
    if (s.cancelled || !s.parameters)
        return std::nullopt;
    std::optional<QStringList> lines = s.parameters;
    s.parameters.reset();
    return lines;
}

void ResetParameterDefaults()
{
    // Empties the shared list that every later editor opening starts from.
    paramEditorState().list.clear();
}

// --- the class picker ---------------------------------------------------------

ClassIdPickerState &classIdPickerState()
{
    return app().state<ClassIdPickerState>();
}

frmClsid::frmClsid(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmClsid"));
    setWindowTitle(QStringLiteral("Controls and Insertable Objects"));
    lstNames = new QListWidget(this);
    lstNames->setMinimumSize(360, 240);
    lblSource = PlainLabel(QString(), this);
    lblSource->setWordWrap(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstNames);
    layout->addWidget(lblSource);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    layout->addLayout(row);
    AddHelpKey(this, 614);
    // OK waits for a chosen class: without one it would give "clsid:" alone.
    cmdOK->setEnabled(false);
    connect(lstNames, &QListWidget::itemSelectionChanged, this,
            [this] { cmdOK->setEnabled(!lstNames->selectedItems().isEmpty()); });
    connect(cmdOK, &QPushButton::clicked, this, &frmClsid::choose);
    connect(lstNames, &QListWidget::itemDoubleClicked, this, &frmClsid::choose);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        cancelled = true;
        reject();
    });

    // The first construction scans. Later ones reuse the names and ids that choose cached, and
    // scan again when that cache is empty, as it stays after a cancelled first opening. Names and
    // ids are parallel lists matched by row.
    ClassIdPickerState &s = classIdPickerState();
    if (!s.loadedBefore) {
        s.loadedBefore = true;
        scan();
    } else {
        lstNames->addItems(s.names);
        lstGuids = s.guids;
        if (lstNames->count() == 0)
            scan();
    }
    // The note is told whether the list ended up empty, after any scan.
    lblSource->setText(ClassIdSourceNote(ClassIdFiles(app().AppPath, app().IniDir), lstNames->count() == 0));
}

void frmClsid::scan()
{
    WaitCursor wait;
    const QStringList files = ClassIdFiles(app().AppPath, app().IniDir);
    // Controls come first, then insertable objects; each entry adds a name and its id at the same
    // row.
    for (const QString &kind : {QStringLiteral("Control"), QStringLiteral("Insertable")})
        for (const ClassIdEntry &e : ScanClassIds(files, kind)) {
            lstNames->addItem(e.name);
            lstGuids << e.guid;
        }
}

void frmClsid::choose()
{
    const int row = lstNames->currentRow();
    // A row without a matching id returns without choosing and leaves the dialog open.
    if (lstNames->selectedItems().isEmpty() || row < 0 || row >= lstGuids.size())
        return;
    itemSelected = lstGuids.at(row);
    ClassIdPickerState &s = classIdPickerState();
    s.names.clear();
    for (int i = 0; i < lstNames->count(); ++i)
        s.names << lstNames->item(i)->text();
    s.guids = lstGuids;
    accept();
}

std::optional<QString> ChooseClassId(QWidget *parent)
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return std::nullopt;
    frmClsid dialog(parent);
    dialog.adjustSize();
    CenterForm(&dialog);
    const int result = prompter->execDialog(dialog, QStringLiteral("frmClsid"));
    // The Cancel button, Esc (any result other than Accepted) or an empty id all give nullopt.
    if (dialog.cancelled || result != QDialog::Accepted || dialog.itemSelected.isEmpty())
        return std::nullopt;
    return dialog.itemSelected;
}
