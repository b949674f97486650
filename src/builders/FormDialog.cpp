/*
 * Base of the form element dialogs. The constructor builds the top bar and the basic panel; the
 * derived constructor adds its controls and then calls finishLoad, which adds the advanced
 * controls last and restores the window state. That state lives in the application's state, keyed
 * by the dialog's object name, so it outlives each window, which deletes itself on close. The
 * registry's open flag is set on construction and cleared on close or destruction, but only while
 * it still names this dialog. Mouse moves over the dialog or its top bar clear the main status
 * line.
 */
#include "FormDialog.h"

#include "AppContext.h"
#include "ButtonNames.h"
#include "DocumentRegistry.h"
#include "StatusLine.h"
#include "PlainText.h"
#include "ToolBarIcons.h"
#include "modTagInsert.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One window state per dialog name. QHash::operator[] in place() adds a default entry the first
// time a name is looked up.
struct FormDialogPlaces {
    QHash<QString, FormDialogPlace> byName;
};

} // namespace

void ClearFormStatus()
{
    ShowMainStatusLine(QString());
}

void ShowFormDialog(QWidget *dialog)
{
    // A null dialog is ignored.
    if (!dialog)
        return;
    dialog->show();
    MakeOwnedWindow(dialog);
    FocusFirstBox(dialog);
    dialog->raise();
    dialog->activateWindow();
}

FormDialog::FormDialog(const QString &name, const QString &caption, int helpId, const QString &title,
                       const QString &note, const QString &advancedCaption)
    : QWidget(ToolWindows().MainHwnd, Qt::Tool)
{
    setObjectName(name);
    // Each close destroys the window, so whatever must survive is written into place() by
    // closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    setProperty("HelpContextID", helpId);
    setWindowIcon(ToolBarIcon(QStringLiteral("forms")));
    setMouseTracking(true);
    SetToolWindowOpen(name, this);

    auto *outer = new QVBoxLayout(this);
    // A fixed-size layout makes the window shrink and grow as folding hides and shows the panels.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->setContentsMargins(6, 6, 6, 6);

    auto *top = new QFrame(this);
    top->setFrameShape(QFrame::StyledPanel);
    top->setMouseTracking(true);
    auto *bar = new QHBoxLayout(top);
    bar->setContentsMargins(4, 4, 4, 4);
    cmdClose = new QPushButton(QStringLiteral("&Close"), top);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto *lblNote = PlainLabel(note, top);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblNote->setMinimumWidth(180);
    cmdOK = new QPushButton(QStringLiteral("&Apply tags"), top);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdResize = new QToolButton(top);
    cmdResize->setObjectName(QStringLiteral("cmdResize"));
    SetResizeArrow(cmdResize, true);
    bar->addWidget(cmdClose);
    bar->addWidget(lblNote, 1);
    bar->addWidget(cmdOK);
    bar->addWidget(cmdResize);
    outer->addWidget(top);

    m_basic = new QWidget(this);
    m_basic->setObjectName(QStringLiteral("panBasic"));
    m_basic->setMouseTracking(true);
    auto *basic = new QVBoxLayout(m_basic);
    basic->setContentsMargins(0, 0, 0, 0);
    auto *lblTitle = PlainLabel(title, m_basic);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle->font();
    big.setPointSize(12);
    big.setBold(true);
    lblTitle->setFont(big);
    basic->addWidget(lblTitle);
    outer->addWidget(m_basic);

    // The check box and the advanced panel are made here but laid out only in finishLoad, so the
    // derived constructor's basic controls come before them. Toggling stores Advanced at once and
    // reshows the panels.
    if (!advancedCaption.isEmpty()) {
        chkAdvanced = new QCheckBox(advancedCaption, this);
        chkAdvanced->setObjectName(QStringLiteral("chkAdvanced"));
        m_advanced = new QWidget(this);
        m_advanced->setObjectName(QStringLiteral("panAdvanced"));
        m_advanced->setMouseTracking(true);
        connect(chkAdvanced, &QCheckBox::toggled, this, [this](bool on) {
            place().Advanced = on;
            updatePanels();
        });
    }

    connect(cmdOK, &QPushButton::clicked, this, &FormDialog::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &FormDialog::cmdClose_Click);
    connect(cmdResize, &QToolButton::clicked, this, &FormDialog::cmdResize_Click);
    // Mouse moves over the top frame pass through eventFilter, which clears the status line.
    top->installEventFilter(this);
}

FormDialog::~FormDialog()
{
    // The flag is cleared only while the application exists and the registry still names this
    // window, so a later dialog of the same name keeps its flag.
    if (hasApp() && ToolWindow(objectName()) == this)
        SetToolWindowOpen(objectName(), nullptr);
}

FormDialogPlace &FormDialog::place() const
{
    return app().state<FormDialogPlaces>().byName[objectName()];
}

QLineEdit *FormDialog::textBox(const QString &name)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    SelectAllOnFocus(box);
    return box;
}

void FormDialog::finishLoad()
{
    // The advanced controls go below the basic ones, Advanced last in the basic panel.
    if (chkAdvanced) {
        m_basic->layout()->addWidget(chkAdvanced);
        layout()->addWidget(m_advanced);
    }
    FormDialogPlace &p = place();
    if (chkAdvanced) {
        // Signals are blocked so that restoring Advanced does not run the toggled handler;
        // setExpanded below sets the panels.
        const QSignalBlocker block(chkAdvanced);
        chkAdvanced->setChecked(p.Advanced);
    }
    // On first use the dialog is unfolded and centred. Later uses take back the fold state and the
    // frame position that closeEvent saved.
    if (!p.Initialised) {
        p.Expanded = true;
        setExpanded(true);
        CenterForm(this);
        p.Initialised = true;
    } else {
        setExpanded(p.Expanded);
        MoveFrameTo(this, p.place);
    }
    MakeOwnedWindow(this);
}

bool FormDialog::isExpanded() const
{
    // isVisibleTo against the dialog gives an answer even while the dialog itself is hidden.
    return m_basic->isVisibleTo(const_cast<FormDialog *>(this));
}

void FormDialog::setExpanded(bool expanded)
{
    place().Expanded = expanded;
    SetResizeArrow(cmdResize, expanded);
    updatePanels();
}

void FormDialog::updatePanels()
{
    // The advanced panel shows only when the dialog is unfolded and Advanced is ticked. m_advanced
    // is only ever set together with chkAdvanced.
    const bool expanded = place().Expanded;
    m_basic->setVisible(expanded);
    if (m_advanced)
        m_advanced->setVisible(expanded && chkAdvanced->isChecked());
}

void FormDialog::cmdResize_Click()
{
    setExpanded(!place().Expanded);
}

void FormDialog::cmdOK_Click()
{
    // With no active document, Apply only calls EnsureEditWindow and builds nothing, so apply()
    // never runs without an active document.
    if (!ActiveDocument()) {
        EnsureEditWindow();
        return;
    }
    apply();
}

void FormDialog::cmdClose_Click()
{
    // The keepOnClose hook runs before close(), while the controls still exist.
    keepOnClose();
    close();
}

void FormDialog::closeEvent(QCloseEvent *event)
{
    // m_unloaded makes the saving run once even if close events repeat. hasApp guards the state
    // lookup at shutdown.
    if (!m_unloaded && hasApp()) {
        m_unloaded = true;
        place().place = FramePosition(this);
        if (chkAdvanced)
            place().Advanced = chkAdvanced->isChecked();
        if (ToolWindow(objectName()) == this)
            SetToolWindowOpen(objectName(), nullptr);
    }
    event->accept();
}

void FormDialog::keyPressEvent(QKeyEvent *event)
{
    // DialogKey gets the first look at each key, with the Apply and Close buttons; keys it leaves
    // go to QWidget.
    if (!DialogKey(event, cmdOK, cmdClose))
        QWidget::keyPressEvent(event);
}

void FormDialog::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    ClearFormStatus();
}

bool FormDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        ClearFormStatus();
    // Returns the base result, so the filter never stops the event.
    return QWidget::eventFilter(watched, event);
}
