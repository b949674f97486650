/*
 * The Form dialog fills its method and action from a FormInputSettings record in the application
 * state, writes them back on apply and on close, and inserts FORM tags with them. Its template
 * button hands over to the sample-form question and closes this dialog once that question was not
 * cancelled.
 */
#include "frmFormInput.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "PlainText.h"
#include "frmFormTemplate.h"
#include "modFormTags.h"
#include "modTagInsert.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

FormInputSettings &kept() { return app().state<FormInputSettings>(); }

} // namespace

frmFormInput::frmFormInput()
    : FormDialog(QStringLiteral("frmFormInput"), QStringLiteral("Form"), 657, QStringLiteral("Insert FORM tags"),
                 QStringLiteral("HTML form tags will bracket any selected text,  or be inserted at the cursor."))
{
    auto *fields = new QFormLayout;
    txtMethod = textBox(QStringLiteral("txtMethod"));
    txtAction = textBox(QStringLiteral("txtAction"));
    fields->addRow(PlainLabelFor(QStringLiteral("Form method: "), txtMethod, this), txtMethod);
    fields->addRow(PlainLabelFor(QStringLiteral("Form action: "), txtAction, this), txtAction);
    cmdCreateFormTemplate = new QPushButton(QStringLiteral("Create a form template"), this);
    cmdCreateFormTemplate->setObjectName(QStringLiteral("cmdCreateFormTemplate"));
    auto *basic = static_cast<QVBoxLayout *>(basicPanel()->layout());
    basic->addLayout(fields);
    basic->addWidget(cmdCreateFormTemplate, 0, Qt::AlignLeft);
    connect(cmdCreateFormTemplate, &QPushButton::clicked, this, &frmFormInput::cmdCreateFormTemplate_Click);

    const FormInputSettings &k = kept();
    // A blank kept method, as on first use, shows POST, in lower case when the lower-case setting
    // is on; a method of only spaces counts as blank.
    txtMethod->setText(k.method.trimmed().isEmpty() ? AsciiCase(QStringLiteral("POST"), app().settings.LowerCaseFlag)
                                                    : k.method);
    // An action of only spaces is shown as empty.
    txtAction->setText(k.action.trimmed().isEmpty() ? QString() : k.action);
    finishLoad();
}

frmFormInput *frmFormInput::Load()
{
    if (auto *loaded = qobject_cast<frmFormInput *>(ToolWindow(QStringLiteral("frmFormInput"))))
        return loaded;
    return new frmFormInput;
}

void frmFormInput::keep()
{
    kept() = {txtMethod->text(), txtAction->text()};
}

void frmFormInput::apply()
{
    // The record is saved before the insert, and the insert takes the same two texts from the
    // boxes.
    keep();
    InsertFormTags(txtMethod->text(), txtAction->text());
}

void frmFormInput::keepOnClose()
{
    keep();
}

void frmFormInput::cmdCreateFormTemplate_Click()
{
    // With no active document nothing is asked: EnsureEditWindow is called and this dialog stays
    // open.
    if (!ActiveDocument()) {
        EnsureEditWindow();
        return;
    }
    if (RunFormTemplateDialog())
        close();
}
