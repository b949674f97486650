/*
 * Base of the table dialogs. The constructor builds the top bar and the two empty parts; the
 * derived constructor fills them and then calls finishLoad, which sets defaults on the first load
 * and shows the kept settings. TableDialogKeep is held by reference, so the expanded state and the
 * first-load flag outlive the window, which deletes itself on close. closeEvent and the destructor
 * together report the unload exactly once, using m_unloaded.
 */
#include "TableDialog.h"

#include "AppContext.h"
#include "ButtonNames.h"
#include "DocumentRegistry.h"
#include "modTableTags.h"
#include "modTagInsert.h"
#include "modToolWindows.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TableDialogsState::TableDialogsState()
{
    // Header and data cells have different alignment defaults, so each is reset with its own kind.
    ResetCellSettings(header, CellKind::Header);
    ResetCellSettings(data, CellKind::Data);
}

TableDialogsState &tableDialogs()
{
    return app().state<TableDialogsState>();
}

TableDialog::TableDialog(const QString &name, const QString &title, const QString &applyCaption, int helpContext,
                         TableDialogKeep &keep, bool resizable, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_keep(keep)
{
    setObjectName(name);
    setWindowTitle(title);
    setProperty("HelpContextID", helpContext);
    setAttribute(Qt::WA_DeleteOnClose);
    // Balanced by one TableDialogUnloaded, sent from closeEvent or, failing that, the destructor.
    TableDialogLoaded();

    auto *bar = new QHBoxLayout;
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setProperty("HelpContextID", 121);
    cmdResetDefaults = new QPushButton(QStringLiteral("&Reset defaults"), this);
    cmdResetDefaults->setObjectName(QStringLiteral("cmdResetDefaults"));
    cmdResetDefaults->setProperty("HelpContextID", 121);
    cmdOK = new QPushButton(applyCaption, this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    bar->addWidget(cmdClose);
    bar->addWidget(cmdResetDefaults);
    bar->addStretch();
    bar->addWidget(cmdOK);
    if (resizable) {
        cmdResize = new QToolButton(this);
        cmdResize->setObjectName(QStringLiteral("cmdResize"));
        SetResizeArrow(cmdResize, false);
        bar->addWidget(cmdResize);
        connect(cmdResize, &QToolButton::clicked, this, [this] { cmdResize_Click(); });
    }
    topPart = new QWidget(this);
    lowerPart = new QWidget(this);
    auto *all = new QVBoxLayout(this);
    all->addLayout(bar);
    all->addWidget(topPart);
    all->addWidget(lowerPart);
    // With a fixed-size constraint the window follows the layout's size hint, so hiding lowerPart
    // shrinks it in adjustSize.
    all->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdResetDefaults, &QPushButton::clicked, this, [this] { cmdResetDefaults_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

TableDialog::~TableDialog()
{
    // Destroyed without closing (with the main window): only the count follows.
    if (!m_unloaded && hasApp())
        TableDialogUnloaded();
}

void TableDialog::finishLoad()
{
    if (!m_keep.Initialised) {
        ResetDefaults();
        m_keep.Initialised = true;
        // The first load opens compact.
        m_keep.Expanded = cmdResize == nullptr;
    }
    // Without an arrow the lower part is always shown.
    setExpanded(m_keep.Expanded || !cmdResize);
    SetDisplayFromVariables();
    // Set only after the controls are filled, so filling them unticks no Default box.
    m_displayReady = true;
    MakeOwnedWindow(this);
}

bool TableDialog::isExpanded() const
{
    // isHidden answers correctly even before the window is first shown, unlike isVisible.
    return !lowerPart->isHidden();
}

void TableDialog::setExpanded(bool expanded)
{
    m_keep.Expanded = expanded;
    lowerPart->setVisible(expanded);
    if (cmdResize)
        SetResizeArrow(cmdResize, expanded);
    adjustSize();
}

void TableDialog::cmdResize_Click()
{
    setExpanded(!m_keep.Expanded);
}

void TableDialog::cmdResetDefaults_Click()
{
    // The caption and the contents stay as they stand in their boxes.
    RememberSettings();
    ResetDefaults();
    // Off while the reset values refill the controls, for the same reason as in finishLoad.
    m_displayReady = false;
    SetDisplayFromVariables();
    m_displayReady = true;
}

void TableDialog::closeEvent(QCloseEvent *event)
{
    // Guards against a second close counting the unload twice.
    if (!m_unloaded) {
        RememberSettings();
        TableDialogUnloaded();
        m_unloaded = true;
    }
    event->accept();
}

void TableDialog::keyPressEvent(QKeyEvent *event)
{
    if (!DialogKey(event, cmdOK, cmdClose))
        QWidget::keyPressEvent(event);
}

bool TableDocumentReady()
{
    // Returns false even when a new window was just opened, so the caller inserts nothing this
    // time.
    if (ActiveDocument())
        return true;
    EnsureEditWindow();
    return false;
}
