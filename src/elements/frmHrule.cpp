/*
 * Builds the Horizontal Rule dialog and inserts an HR tag into the active editor through
 * ApplyRuleTag. The fields are copied into the shared RuleDialogState on Apply and on Close or
 * Esc. Every construction after the first copies them back, so the dialog reopens as it was left.
 * ShowRuleDialog runs a stack instance modally through the Prompter. ShowRuleWindow keeps at most
 * one modeless instance in the RuleWindow slot, which Modeless also reads.
 */
#include "frmHrule.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "DocumentService.h"
#include "EditorControl.h"
#include "ElementWidgets.h"
#include "Prompter.h"
#include "modTagInsert.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The QPointer turns null once the window is deleted on close (WA_DeleteOnClose), so Modeless and
// ShowRuleWindow then see no open window.
struct RuleWindow {
    QPointer<frmHrule> window;
};
} // namespace

RuleDialogState &ruleDialogState()
{
    return app().state<RuleDialogState>();
}

frmHrule::frmHrule(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmHrule"));
    setWindowTitle(QStringLiteral("Horizontal Rule"));
    cmdOK = new QPushButton(QStringLiteral("&Apply"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdOK->setDefault(true);

    // Makes a titled group with a line edit and spin buttons side by side. It fills the two
    // out-references with the new widgets and returns the group.
    const auto numberBox = [this](const QString &title, const QString &value, QLineEdit *&box, SpinButtons *&spin) {
        auto *group = new QGroupBox(title, this);
        box = new QLineEdit(value, group);
        box->setMaximumWidth(70);
        spin = new SpinButtons(group);
        auto *l = new QHBoxLayout(group);
        l->addWidget(box);
        l->addWidget(spin);
        l->addStretch();
        return group;
    };
    auto *size = numberBox(QStringLiteral("Size"), QStringLiteral("1"), txtRuleSize, spnRuleSize);
    auto *width = numberBox(QStringLiteral("Width"), QStringLiteral("100%"), txtRuleWidth, spnRuleWidth);

    auto *align = new QGroupBox(QStringLiteral("Align"), this);
    // The index order is not the display order: index 0 is Center and is the default, 1 is Left, 2
    // is Right. The loop below lays them out as Left, Center, Right.
    optAlign[1] = new QRadioButton(QStringLiteral("Left"), align);
    optAlign[0] = new QRadioButton(QStringLiteral("Center"), align);
    optAlign[2] = new QRadioButton(QStringLiteral("Right"), align);
    optAlign[0]->setChecked(true);
    auto *alignLayout = new QHBoxLayout(align);
    for (int i : {1, 0, 2})
        alignLayout->addWidget(optAlign[i]);
    chkNoShade = new QCheckBox(QStringLiteral("No shade"), this);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    buttons->addStretch();
    auto *fields = new QGridLayout;
    fields->addWidget(size, 0, 0);
    fields->addWidget(width, 0, 1);
    fields->addWidget(align, 1, 0, 1, 2);
    fields->addWidget(chkNoShade, 2, 0);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmHrule::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmHrule::reject);
    AddHelpKey(this, 706);
    // Size steps by 1 between 1 and kSpinMax. Width steps by 10 with a floor of 10.
    connect(spnRuleSize, &SpinButtons::up, this, [this] { StepBox(txtRuleSize, 1, 1, kSpinMax); });
    connect(spnRuleSize, &SpinButtons::down, this, [this] { StepBox(txtRuleSize, -1, 1, kSpinMax); });
    connect(spnRuleWidth, &SpinButtons::up, this, [this] { StepBox(txtRuleWidth, 10, 10, kSpinMax, true); });
    connect(spnRuleWidth, &SpinButtons::down, this, [this] { StepBox(txtRuleWidth, -10, 10, kSpinMax, true); });

    // The first construction in the run only sets the flag and keeps the defaults above. Later
    // constructions restore the kept fields over those defaults.
    RuleDialogState &s = ruleDialogState();
    if (s.loadedBefore)
        RestoreRuleSettings();
    else
        s.loadedBefore = true;
}

// The first box is focused after the base show, once the widgets are visible.
void frmHrule::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FocusFirstBox(this);
}

void frmHrule::SaveRuleSettings()
{
    RuleSettings &k = ruleDialogState().kept;
    k.size = txtRuleSize->text().trimmed();
    k.width = txtRuleWidth->text().trimmed();
    // Stored as the optAlign index. Center (0) is the fallback whenever neither Left nor Right is
    // checked.
    k.alignment = optAlign[1]->isChecked() ? 1 : optAlign[2]->isChecked() ? 2 : 0;
    k.noShade = chkNoShade->isChecked();
}

void frmHrule::RestoreRuleSettings()
{
    const RuleSettings &k = ruleDialogState().kept;
    txtRuleSize->setText(k.size);
    txtRuleWidth->setText(k.width);
    // The clamp keeps a kept value outside 0..2 from indexing past the array.
    optAlign[std::clamp(k.alignment, 0, 2)]->setChecked(true);
    chkNoShade->setChecked(k.noShade);
}

void frmHrule::reject()
{
    SaveRuleSettings();
    QDialog::reject();
}

// The fields are saved first because ApplyRuleTag builds from the kept settings. Modal use ends
// with accept so exec reports acceptance. The modeless window closes instead, which deletes it.
void frmHrule::cmdOK_Click()
{
    SaveRuleSettings();
    ApplyRuleTag();
    if (isModal())
        accept();
    else
        close();
}

frmHrule *frmHrule::Modeless()
{
    return app().state<RuleWindow>().window;
}

void ApplyRuleTag()
{
    // With no active editor nothing is inserted and focus is not moved.
    EditorControl *editor = ActiveEditor();
    if (!editor)
        return;
    if (frmHrule *w = frmHrule::Modeless())
        w->RestoreRuleSettings();
    // The tag is built for the caret's column, in the case the lower-case setting asks for.
    const QString text = BuildRuleTag(ruleDialogState().kept, InsertionColumn(editor), app().settings.LowerCaseFlag);
    {
        // The pause is scoped so redrawing resumes before focus goes back to the editor.
        RedrawPause pause(editor);
        InsertTextColored(editor, text);
    }
    if (auto *documents = app().service<DocumentService>())
        documents->focusEditor();
}

void ShowRuleDialog()
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    // The dialog lives on the stack only for the duration of execDialog.
    frmHrule dialog(prompter->parentWidget());
    dialog.adjustSize();
    CenterForm(&dialog);
    prompter->execDialog(dialog, QStringLiteral("frmHrule"));
}

void ShowRuleWindow()
{
    // This is a reference, so the assignment below fills the shared slot that Modeless reads. An
    // existing window is only raised, never made twice.
    QPointer<frmHrule> &window = app().state<RuleWindow>().window;
    if (!window) {
        window = new frmHrule(app().mainWindow);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->adjustSize();
        CenterForm(window);
        MakeOwnedWindow(window);
    }
    window->show();
    window->raise();
    window->activateWindow();
}
