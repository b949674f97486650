/*
 * Builds the Replace dialog on top of SearchDialog and turns its two buttons into a request.
 * Verify and Replace All both go through replace(), which writes the form into the shared
 * find-and-replace options and emits replaceRequested for the active editor; the receiver does the
 * replacing. The replacement text is restored from ReplaceMemory when the dialog is built and
 * saved back in remember().
 */
#include "frmReplace.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "PlainText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// A type of its own, so the state the constructor fetches by type belongs to this dialog and not
// to other search dialogs.
struct ReplaceMemory : SearchDialogMemory {};
} // namespace

frmReplace::frmReplace(QWidget *parent)
    : SearchDialog(QStringLiteral("frmReplace"), app().state<ReplaceMemory>(), parent)
{
    setWindowTitle(QStringLiteral("Replace"));
    text1 = makeFindBox(QStringLiteral("text1"));
    QLabel *findLabel = PlainLabelFor(QStringLiteral("Find &What:"), text1, this);

    Panel3D2 = new QFrame(this);
    Panel3D2->setObjectName(QStringLiteral("Panel3D2"));
    Panel3D2->setFrameShape(QFrame::Panel);
    Panel3D2->setFrameShadow(QFrame::Sunken);
    txtReplace = new QLineEdit(Panel3D2);
    txtReplace->setObjectName(QStringLiteral("txtReplace"));
    auto *panel2 = new QHBoxLayout(Panel3D2);
    panel2->setContentsMargins(2, 2, 2, 2);
    panel2->addWidget(txtReplace);
    QLabel *replaceLabel = PlainLabelFor(QStringLiteral("Re&place with:"), txtReplace, this);

    cmdFind = new QPushButton(QStringLiteral("&Verify"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdReplace = new QPushButton(QStringLiteral("Replace &All"), this);
    cmdReplace->setObjectName(QStringLiteral("cmdReplace"));
    // The cancel button comes from SearchDialog; here it is only relabelled.
    cmdcancel->setText(QStringLiteral("C&lose"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(Panel3D1, 0, 1, 1, 2);
    grid->addWidget(cmdFind, 0, 3);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(Panel3D2, 1, 1, 1, 2);
    grid->addWidget(cmdReplace, 1, 3);
    grid->addWidget(P3dchkCase, 2, 1);
    grid->addWidget(chkWholeWord, 2, 2);
    grid->addWidget(cmdcancel, 2, 3);
    grid->addWidget(Frame3D1, 3, 1, 1, 2);
    grid->setColumnMinimumWidth(1, 120);
    grid->setColumnMinimumWidth(2, 120);
    // The window takes the layout's size and cannot be resized by hand.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Both actions need a text to find, so an empty Find What box disables them.
    const auto enable = [this] {
        const bool any = !text1->text().isEmpty();
        cmdFind->setEnabled(any);
        cmdReplace->setEnabled(any);
    };
    connect(text1, &QLineEdit::textChanged, this, enable);
    connect(cmdFind, &QPushButton::clicked, this, &frmReplace::cmdFind_Click);
    connect(cmdReplace, &QPushButton::clicked, this, &frmReplace::cmdReplace_Click);
    txtReplace->setText(m_memory.replacement);
    load(text1);
    // Run once by hand: load() may leave text1 unchanged, and then textChanged never fires.
    enable();
}

void frmReplace::cmdFind_Click() { replace(true); }

void frmReplace::cmdReplace_Click() { replace(false); }

void frmReplace::replace(bool verify)
{
    Document *doc = ActiveDocument();
    // Without an active document holding an editor, the click does nothing.
    if (!doc || !doc->Editor())
        return;
    // A reference, so the shared options keep this replacement and mode after the dialog is gone.
    SearchOptions &options = findReplace().Options;
    fillOptions(options);
    options.Replacement = txtReplace->text();
    options.Verify = verify;
    // The replace closes this window: hand on a copy.
    const SearchOptions copy = options;
    emit replaceRequested(doc->Editor(), copy);
}

void frmReplace::remember()
{
    m_memory.replacement = txtReplace->text();
}
