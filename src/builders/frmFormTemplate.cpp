/*
 * A modal question with five kinds of sample input, ticked from the choices last kept in formTags.
 * OK writes the ticks back and inserts the sample form. Cancel, and Esc through it, set
 * tableTools().TemplateDialogResult to CANCEL; RunFormTemplateDialog clears that value before
 * showing the question and reads it afterwards to tell a cancel from any other way out.
 */
#include "frmFormTemplate.h"

#include "AppContext.h"
#include "PlainText.h"
#include "Prompter.h"
#include "QtPrompter.h"
#include "ToolBarIcons.h"
#include "FormDialog.h"
#include "modFormTags.h"
#include "modTableTags.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmFormTemplate::frmFormTemplate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFormTemplate"));
    setWindowTitle(FormAidletTitle);
    setProperty("HelpContextID", 657);
    setWindowIcon(ToolBarIcon(QStringLiteral("forms")));

    auto *outer = new QVBoxLayout(this);
    // The fixed size constraint makes the window take its layout's size and keeps it from being
    // resized.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto *title = PlainLabel(QStringLiteral("Create a Template for a Form"), this);
    QFont big = title->font();
    big.setPointSize(12);
    title->setFont(big);
    outer->addWidget(title);
    auto *text = PlainLabel(
        QStringLiteral("Creates a sample form template that you can use as a starting place for building your own form"),
        this);
    text->setWordWrap(true);
    outer->addWidget(text);

    auto *frame = new QGroupBox(QStringLiteral("Include Data Inputs"), this);
    auto *boxes = new QVBoxLayout(frame);
    const char *const captions[5] = {"Text (single line)", "Text (text area)", "Radio buttons", "Check Boxes",
                                     "Selection list"};
    const SampleFormChoices &c = formTags().TemplateChoices;
    // The ticks follow the captions' order, which must stay the order of the SampleFormChoices
    // fields used here and in cmdOK_Click.
    const bool ticked[5] = {c.textBox, c.textArea, c.radioButtons, c.checkBoxes, c.selectionList};
    for (int i = 0; i < 5; ++i) {
        chkInputs[i] = new QCheckBox(QString::fromLatin1(captions[i]), frame);
        chkInputs[i]->setObjectName(QStringLiteral("chkInputs(%1)").arg(i));
        chkInputs[i]->setChecked(ticked[i]);
        boxes->addWidget(chkInputs[i]);
    }
    outer->addWidget(frame);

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
    connect(cmdOK, &QPushButton::clicked, this, &frmFormTemplate::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFormTemplate::cmdCancel_Click);
    CenterForm(this);
}

void frmFormTemplate::cmdOK_Click()
{
    SampleFormChoices &c = formTags().TemplateChoices;
    // The braced list fills SampleFormChoices in field order, so the checkbox indices must line up
    // with the fields read in the constructor.
    c = {chkInputs[0]->isChecked(), chkInputs[1]->isChecked(), chkInputs[2]->isChecked(), chkInputs[3]->isChecked(),
         chkInputs[4]->isChecked()};
    InsertFormTemplate(c);
    accept();
}

void frmFormTemplate::cmdCancel_Click()
{
    // The outcome is kept in shared state rather than only in the dialog's result code, and
    // RunFormTemplateDialog reads it after the dialog is gone.
    tableTools().TemplateDialogResult = QStringLiteral("CANCEL");
    reject();
}

void frmFormTemplate::keyPressEvent(QKeyEvent *event)
{
    // Esc is Cancel, not the close box.
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool RunFormTemplateDialog()
{
    tableTools().TemplateDialogResult.clear();
    // The dialog lives on the stack and is destroyed when this function returns.
    frmFormTemplate dialog(PromptOwner(ToolWindows().MainHwnd));
    FocusFirstBox(&dialog);
    // Without a prompter the question is never shown and, as the result was just cleared, the call
    // returns true.
    if (Prompter *prompter = app().services.prompter)
        prompter->execDialog(dialog, QStringLiteral("frmFormTemplate"));
    // The close box rejects without setting CANCEL, so it counts as not cancelled, as does OK.
    return tableTools().TemplateDialogResult != QLatin1String("CANCEL");
}
