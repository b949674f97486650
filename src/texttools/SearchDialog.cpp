/*
 * Base of the Find and Replace tool windows: builds their shared controls, fills them from a
 * SearchDialogMemory kept for the run and writes them back on close. A subclass makes its find box
 * with makeFindBox, lays out the controls and calls load last, which seeds the text and registers
 * the window under its name; fillOptions then turns the controls into SearchOptions. Closing
 * stores the position and values, calls the subclass's remember and clears the registry entry.
 */
#include "SearchDialog.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "modTextFilters.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShowEvent>

SearchDialog::SearchDialog(const QString &name, SearchDialogMemory &memory, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), m_memory(memory), m_name(name)
{
    setObjectName(name);
    // Closing destroys the dialog, so values that must outlast it go into m_memory, not into
    // members.
    setAttribute(Qt::WA_DeleteOnClose);

    Panel3D1 = new QFrame(this);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    Panel3D1->setFrameShape(QFrame::Panel);
    Panel3D1->setFrameShadow(QFrame::Sunken);

    P3dchkCase = new QCheckBox(QStringLiteral("Match &Case"), this);
    P3dchkCase->setObjectName(QStringLiteral("P3dchkCase"));
    chkWholeWord = new QCheckBox(QStringLiteral("&Whole word"), this);
    chkWholeWord->setObjectName(QStringLiteral("chkWholeWord"));

    // Searches go down only: the direction frame is there but never shown.
    Frame3D1 = new QGroupBox(QStringLiteral("Direction"), this);
    Frame3D1->setObjectName(QStringLiteral("Frame3D1"));
    auto *directions = new QHBoxLayout(Frame3D1);
    p3doptDirection[0] = new QRadioButton(QStringLiteral("&Up"), Frame3D1);
    p3doptDirection[1] = new QRadioButton(QStringLiteral("&Down"), Frame3D1);
    for (int i = 0; i < 2; ++i) {
        p3doptDirection[i]->setObjectName(QStringLiteral("p3doptDirection(%1)").arg(i));
        directions->addWidget(p3doptDirection[i]);
    }
    Frame3D1->setVisible(false);

    cmdcancel = new QPushButton(this);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));
    // Goes through close, so closeEvent saves the values.
    connect(cmdcancel, &QPushButton::clicked, this, &QWidget::close);
}

SearchDialog::~SearchDialog()
{
    // The entry is cleared only while it still points at this window, so another window registered
    // under the same name stays registered.
    if (hasApp() && ToolWindow(m_name) == this)
        SetToolWindowOpen(m_name, nullptr);
}

QLineEdit *SearchDialog::makeFindBox(const QString &objectName)
{
    auto *box = new QLineEdit(Panel3D1);
    box->setObjectName(objectName);
    // The box fills the panel inside a 2-pixel margin.
    auto *layout = new QHBoxLayout(Panel3D1);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(box);
    SelectAllOnFocus(box);
    return box;
}

void SearchDialog::load(QLineEdit *findBox)
{
    m_findBox = findBox;
    // A kept direction of 0 checks Up; any other value checks Down.
    p3doptDirection[m_memory.direction == 0 ? 0 : 1]->setChecked(true);
    const QString seed = SearchTextFromSelection();
    // The selection's first line wins; the remembered text is used only when that comes out empty.
    findBox->setText(seed.isEmpty() ? m_memory.text : seed);
    P3dchkCase->setChecked(m_memory.matchCase);
    chkWholeWord->setChecked(m_memory.wholeWord);
    MakeOwnedWindow(this);
    SetToolWindowOpen(m_name, this);
}

void SearchDialog::fillOptions(SearchOptions &options) const
{
    // Always from the caret, never from the top.
    options.Origin = 0;
    options.Direction = p3doptDirection[0]->isChecked() ? 0 : 1;
    options.WholeWord = chkWholeWord->isChecked();
    options.Target = m_findBox->text();
    options.MatchCase = P3dchkCase->isChecked();
}

void SearchDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows that come from the window system leave the position alone.
    if (event->spontaneous())
        return;
    // The first showing in a run centres the dialog; later ones go back to where it was when it
    // last closed.
    if (m_memory.loaded)
        MoveFrameTo(this, m_memory.position);
    else
        CenterForm(this);
    m_memory.loaded = true;
    if (m_findBox)
        m_findBox->setFocus();
}

void SearchDialog::reject()
{
    // Esc is routed through close rather than QDialog's hide, so closeEvent saves the values and
    // the dialog is deleted.
    close();
}

void SearchDialog::closeEvent(QCloseEvent *event)
{
    m_memory.position = FramePosition(this);
    // Without a find box the kept text becomes empty.
    m_memory.text = m_findBox ? m_findBox->text() : QString();
    m_memory.matchCase = P3dchkCase->isChecked();
    m_memory.wholeWord = chkWholeWord->isChecked();
    m_memory.direction = p3doptDirection[0]->isChecked() ? 0 : 1;
    remember();
    SetToolWindowOpen(m_name, nullptr);
    event->accept();
}

QString SearchTextFromSelection()
{
    Document *doc = ActiveDocument();
    if (!doc || !doc->Editor())
        return {};
    const QString selected = doc->Editor()->SelText();
    // The first CR or LF ends the text: for "abc\r\ndef", end is 3, so "abc" is passed on to
    // TrimBlanks; with no line break the whole selection is used.
    const qsizetype end = selected.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return TrimBlanks(QStringView(selected).left(end < 0 ? selected.size() : end)).toString();
}
