/*
 * Builds a small fixed-size window with a centred count label and an OK button that starts hidden
 * and closes the window when clicked. The window is centred, raised and activated each time the
 * program shows it.
 */
#include "frmProgress.h"

#include "PlainText.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

frmProgress::frmProgress(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QStringLiteral("Reading Data"));
    setFixedSize(226, 71); // 3390 x 1065 twips

    lblCount = PlainLabel(QStringLiteral("Links extracted: 0 "), this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setAlignment(Qt::AlignCenter);
    lblCount->setGeometry(8, 8, 210, 20);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setGeometry(73, 36, 80, 28);
    cmdOK->setVisible(false);
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    MakeOwnedWindow(this);
}

void frmProgress::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shows that come from the window system, such as a restore, leave the window where it is.
    if (event->spontaneous())
        return;
    CenterForm(this);
    raise();
    activateWindow();
}
