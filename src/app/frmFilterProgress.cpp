/*
 * A small fixed-size tool window with a title bar but no window buttons, showing filtering
 * progress as a 0–100 bar. Callers report progress through ShowPercent, which closes the window
 * once 100 is reached. Each show that the program makes, not one the window system makes, centres
 * the window, raises it and activates it. A hidden default OK button closes it.
 */
#include "frmFilterProgress.h"

#include "PlainText.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

frmFilterProgress::frmFilterProgress(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmFilterProgress"));
    setWindowTitle(QStringLiteral("Filtering"));
    setFixedSize(146, 50); // 2190 x 750 twips

    lblFilter = PlainLabel(QStringLiteral("Filtering"), this);
    lblFilter->setObjectName(QStringLiteral("lblFilter"));
    lblFilter->setAlignment(Qt::AlignCenter);
    lblFilter->setGeometry(4, 2, 138, 18);

    ProgBar = new QProgressBar(this);
    ProgBar->setObjectName(QStringLiteral("ProgBar"));
    ProgBar->setRange(0, 100);
    ProgBar->setValue(0);
    ProgBar->setFormat(QStringLiteral("%p% Complete"));
    ProgBar->setAlignment(Qt::AlignCenter);
    ProgBar->setGeometry(4, 24, 138, 22);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setVisible(false);
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    MakeOwnedWindow(this);
}

void frmFilterProgress::ShowPercent(int &percent)
{
    // The clamp also writes back to the caller's variable: 130 becomes 100 there, and the window
    // closes.
    percent = std::clamp(percent, 0, 100);
    ProgBar->setValue(percent);
    // repaint() draws the bar at once, not on a later pass of the event loop.
    ProgBar->repaint();
    if (percent == 100)
        close();
}

void frmFilterProgress::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show from the window system, such as a restore, leaves the window where it is.
    if (event->spontaneous())
        return;
    CenterForm(this);
    raise();
    activateWindow();
}
