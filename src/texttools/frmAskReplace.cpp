/*
 * Modal Yes/No/Cancel question shown at each match while replacing with confirmation. Ask builds
 * the dialog on the stack, sets the label from the replacement text, runs it through the app's
 * Prompter and returns the answer code: 6 Yes, 7 No, 2 Cancel. Each button stores its code and
 * accepts, and done maps any reject to Cancel; done also saves the frame position so the next
 * question opens where the last was left.
 */
#include "frmAskReplace.h"

#include "AppContext.h"
#include "PlainText.h"
#include "Prompter.h"
#include "modUtilities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

struct AskReplaceMemory {
    bool loaded = false;
    QPoint position;
};

// The same codes FindReplaceState::ReplaceAnswer records.
constexpr int Yes = 6, No = 7, Cancel = 2;

} // namespace

frmAskReplace::frmAskReplace(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAskReplace"));
    setWindowTitle(ProductTitle);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Panel3D1 = new QFrame(this);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    Panel3D1->setFrameShape(QFrame::Panel);
    Panel3D1->setFrameShadow(QFrame::Raised);
    outer->addWidget(Panel3D1);

    auto *panel = new QVBoxLayout(Panel3D1);
    Label1 = PlainLabel(QString(), Panel3D1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(300);
    panel->addWidget(Label1);

    auto *buttons = new QHBoxLayout;
    const char *captions[3] = {"&Yes", "&No", "&Cancel"};
    const int answers[3] = {Yes, No, Cancel};
    for (int i = 0; i < 3; ++i) {
        cmdResponse[i] = new QPushButton(QString::fromLatin1(captions[i]), Panel3D1);
        cmdResponse[i]->setObjectName(QStringLiteral("cmdResponse(%1)").arg(i));
        const int answer = answers[i];
        // Each button's lambda holds its own copy of the code it reports.
        connect(cmdResponse[i], &QPushButton::clicked, this, [this, answer] {
            m_answer = answer;
            accept();
        });
        buttons->addWidget(cmdResponse[i]);
    }
    // Enter answers Yes.
    cmdResponse[0]->setDefault(true);
    panel->addLayout(buttons);
}

void frmAskReplace::setReplacement(const QString &replacement)
{
    // For the replacement foo the label reads: Replace selected text with "foo"?
    Label1->setText(QStringLiteral("Replace selected text with \"") + replacement + QStringLiteral("\"?"));
}

void frmAskReplace::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    AskReplaceMemory &memory = app().state<AskReplaceMemory>();
    // Only the first question of a run is centred.
    if (memory.loaded)
        MoveFrameTo(this, memory.position);
    else
        CenterForm(this);
}

void frmAskReplace::done(int result)
{
    // Esc is the Cancel button.
    if (result == QDialog::Rejected)
        m_answer = Cancel;
    AskReplaceMemory &memory = app().state<AskReplaceMemory>();
    // Saved on every ending, whichever button or key closed the dialog.
    memory.loaded = true;
    memory.position = FramePosition(this);
    QDialog::done(result);
}

int frmAskReplace::Ask(const QString &replacement)
{
    Prompter *prompter = app().services.prompter;
    // With no prompter no dialog is shown and the answer is Cancel.
    if (!prompter)
        return Cancel;
    frmAskReplace dialog(app().mainWindow ? app().mainWindow : prompter->parentWidget());
    dialog.setReplacement(replacement);
    prompter->execDialog(dialog, QStringLiteral("frmAskReplace"));
    // The answer stays 2 (Cancel) unless a button or done set it.
    return dialog.answer();
}
