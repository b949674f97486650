/*
 * Find dialog: a find box with Find and Cancel on the shared SearchDialog base, keeping its values
 * in a FindMemory held by the app for the run. Each Find click writes the dialog's options into
 * the shared findReplace().Options and searches the active document from its caret.
 */
#include "frmFind.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "PlainText.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// A type of its own, so state<FindMemory>() gives Find a memory apart from other dialogs.
struct FindMemory : SearchDialogMemory {};
} // namespace

frmFind::frmFind(QWidget *parent)
    : SearchDialog(QStringLiteral("frmFind"), app().state<FindMemory>(), parent)
{
    setWindowTitle(QStringLiteral("Find"));
    txtFind = makeFindBox(QStringLiteral("txtFind"));
    QLabel *label = PlainLabelFor(QStringLiteral("Find &What:"), txtFind, this);

    cmdFind = new QPushButton(QStringLiteral("&Find"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setDefault(true);
    cmdcancel->setText(QStringLiteral("Ca&ncel"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(Panel3D1, 0, 1, 1, 2);
    grid->addWidget(cmdFind, 0, 3);
    grid->addWidget(P3dchkCase, 1, 1);
    grid->addWidget(chkWholeWord, 1, 2);
    grid->addWidget(cmdcancel, 1, 3);
    grid->addWidget(Frame3D1, 2, 1, 1, 2);
    grid->setColumnMinimumWidth(1, 120);
    grid->setColumnMinimumWidth(2, 120);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Find stays disabled while the box is empty.
    connect(txtFind, &QLineEdit::textChanged, this, [this](const QString &text) { cmdFind->setEnabled(!text.isEmpty()); });
    connect(cmdFind, &QPushButton::clicked, this, &frmFind::cmdFind_Click);
    load(txtFind);
    // Needed because setting an empty seed on an already empty box emits no textChanged.
    cmdFind->setEnabled(!txtFind->text().isEmpty());
}

void frmFind::cmdFind_Click()
{
    Document *doc = ActiveDocument();
    if (!doc || !doc->Editor())
        return;
    SearchOptions &options = findReplace().Options;
    fillOptions(options);
    // On a miss the message is shown; the editor gets focus back either way.
    if (!FindInEditor(doc->Editor(), options))
        ShowMessage(MsgIcon::Information, MsgButtons::OK, QStringLiteral("Search complete."));
    doc->FocusEditor();
}
