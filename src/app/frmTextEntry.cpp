/*
 * A fixed-size prompt dialog whose result is mirrored into shared app() fields: accept stores the
 * line's text in TextEntryText and clears TextEntryCancelled, and reject sets it. AskText builds
 * the dialog under the prompter's parent widget, sets the prompt and runs the dialog through the
 * prompter.
 */
#include "frmTextEntry.h"

#include "AppContext.h"
#include "PlainText.h"
#include "modUtilities.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

frmTextEntry::frmTextEntry(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmTextEntry"));
    setWindowTitle(QStringLiteral("Markwell Quire"));
    setFixedSize(482, 105); // 7230 x 1575 twips

    p3dPrompt = PlainLabel(QStringLiteral("Enter your text"), this);
    p3dPrompt->setObjectName(QStringLiteral("p3dPrompt"));
    p3dPrompt->setFrameShape(QFrame::Panel);
    p3dPrompt->setFrameShadow(QFrame::Raised);
    p3dPrompt->setGeometry(8, 8, 370, 40);
    p3dPrompt->setWordWrap(true);

    auto *sunken = new QFrame(this);
    sunken->setFrameShape(QFrame::Panel);
    sunken->setFrameShadow(QFrame::Sunken);
    sunken->setGeometry(8, 60, 370, 32);
    Text1 = new QLineEdit(sunken);
    Text1->setObjectName(QStringLiteral("Text1"));
    auto *layout = new QVBoxLayout(sunken);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Text1);

    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command1->setGeometry(390, 8, 84, 30);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(390, 60, 84, 30);

    connect(Command1, &QPushButton::clicked, this, &frmTextEntry::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTextEntry::reject);

    // Reset on construction so a cancel from an earlier prompt does not linger.
    app().TextEntryCancelled = false;
}

void frmTextEntry::accept()
{
    app().TextEntryText = Text1->text();
    app().TextEntryCancelled = false;
    QDialog::accept();
}

void frmTextEntry::reject()
{
    app().TextEntryCancelled = true;
    QDialog::reject();
}

void frmTextEntry::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows the program asks for are centred; the focus goes to the entry box on every show.
    if (!event->spontaneous())
        CenterForm(this);
    Text1->setFocus();
}

std::optional<QString> AskText(const QString &prompt)
{
    Prompter *prompter = app().services.prompter;
    // Without a prompter no dialog is built, and TextEntryCancelled keeps its earlier value.
    if (!prompter)
        return std::nullopt;
    frmTextEntry dialog(prompter->parentWidget());
    dialog.p3dPrompt->setText(prompt);
    NameByLabel(dialog.p3dPrompt, dialog.Text1);
    const int result = prompter->execDialog(dialog, QStringLiteral("frmTextEntry"));
    // The shared fields are set again here from the result code, so they match however execDialog
    // ended the dialog.
    if (result == QDialog::Accepted) {
        app().TextEntryText = dialog.Text1->text();
        app().TextEntryCancelled = false;
        return app().TextEntryText;
    }
    app().TextEntryCancelled = true;
    return std::nullopt;
}
