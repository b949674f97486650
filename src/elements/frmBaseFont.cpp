/*
 * Builds the modal Base Font dialog and keeps its size field across openings in a state object
 * held by the application context. On Apply it inserts the tag text from BuildBaseFontTag into the
 * active editor. The constructor restores the saved size on every construction but the first; the
 * first only marks the state as loaded. Apply, Close and Esc all save the field text before the
 * dialog ends, so the next opening shows what the user left. ShowBaseFontDialog builds the dialog
 * on the stack and runs it through the prompter, and does nothing when there is no prompter.
 */
#include "frmBaseFont.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "DocumentService.h"
#include "EditorControl.h"
#include "ElementMarkup.h"
#include "ElementWidgets.h"
#include "Prompter.h"
#include "modTagInsert.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Every call returns the same app().state<BaseFontDialogState>() object, which outlives each
// dialog; that is what carries the size from one opening to the next.
BaseFontDialogState &baseFontDialogState()
{
    return app().state<BaseFontDialogState>();
}

frmBaseFont::frmBaseFont(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmBaseFont"));
    setWindowTitle(QStringLiteral("Base Font"));
    cmdOK = new QPushButton(QStringLiteral("&Apply"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdOK->setDefault(true);

    auto *size = new QGroupBox(QStringLiteral("Size"), this);
    txtFontSize = new QLineEdit(QStringLiteral("3"), size);
    txtFontSize->setAlignment(Qt::AlignCenter);
    txtFontSize->setMaximumWidth(60);
    spnFontSize = new SpinButtons(size);
    auto *sizeLayout = new QHBoxLayout(size);
    sizeLayout->addWidget(txtFontSize);
    sizeLayout->addWidget(spnFontSize);
    sizeLayout->addStretch();

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(size);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmBaseFont::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmBaseFont::reject);
    AddHelpKey(this, 603);
    // The spin buttons pass 1 and 7 to StepBox, the range of BASEFONT sizes, and step by one in
    // either direction.
    connect(spnFontSize, &SpinButtons::up, this, [this] { StepBox(txtFontSize, 1, 1, 7); });
    connect(spnFontSize, &SpinButtons::down, this, [this] { StepBox(txtFontSize, -1, 1, 7); });

    // On the first construction the field keeps its built-in "3" and the flag is set. Later
    // constructions copy the saved text back as it was typed, since nothing here checks it.
    BaseFontDialogState &s = baseFontDialogState();
    if (s.loadedBefore)
        txtFontSize->setText(s.size);
    else
        s.loadedBefore = true;
}

void frmBaseFont::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FocusFirstBox(this);
}

void frmBaseFont::SaveBaseFontSettings()
{
    baseFontDialogState().size = txtFontSize->text();
}

void frmBaseFont::reject()
{
    // Saving before the base reject means Close, Esc and the title-bar close all keep the typed
    // size.
    SaveBaseFontSettings();
    QDialog::reject();
}

void frmBaseFont::cmdOK_Click()
{
    SaveBaseFontSettings();
    if (EditorControl *editor = ActiveEditor()) {
        // Reads the size from state rather than the field; the two agree because
        // SaveBaseFontSettings ran just before. With no active editor nothing is inserted, but the
        // dialog still accepts.
        const QString text = BuildBaseFontTag(baseFontDialogState().size, InsertionColumn(editor), app().settings.LowerCaseFlag);
        {
            // Redraws are paused only around the insert; the scope ends before focus goes back to
            // the editor.
            RedrawPause pause(editor);
            InsertTextColored(editor, text);
        }
        if (auto *documents = app().service<DocumentService>())
            documents->focusEditor();
    }
    accept();
}

void ShowBaseFontDialog()
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    frmBaseFont dialog(prompter->parentWidget());
    dialog.adjustSize();
    CenterForm(&dialog);
    prompter->execDialog(dialog, QStringLiteral("frmBaseFont"));
}
