/*
 * Builds one dialog for two uses. In splash mode only the left half (logo, version, picture)
 * shows, and a one-second timer accepts the dialog after its first show. In About mode both halves
 * show and the user ends the dialog with the button. Both modes draw a dark frame around the
 * client area and centre the window when it is built. On activation the splash calls
 * MakeOwnedWindow, while the About window gives its button the focus.
 */
#include "frmSplashScreen.h"

#include "PlainText.h"
#include "ToolBarIcons.h"
#include "modSettings.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Design sizes are kept in twips and divided down to pixels. At 15 twips per pixel, the ratio the
// other windows' size notes use, the design is 635 x 405 pixels.
constexpr int kTwipsPerPixel = TwipsPerPixel();
constexpr int kDesignWidth = 9525 / kTwipsPerPixel;  // client area of the design
constexpr int kDesignHeight = 6075 / kTwipsPerPixel;
} // namespace

frmSplashScreen::frmSplashScreen(SplashMode mode, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_mode(mode)
{
    setObjectName(QStringLiteral("frmSplashScreen"));
    setWindowTitle(QStringLiteral("Fernhollow presents...."));
    setModal(true);

    // The left half: logo, version and a second picture.
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("leftHalf"));
    auto *lv = new QVBoxLayout(left);
    imgLogo = new QLabel(left);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(LogoPicture(160));
    imgLogo->setAlignment(Qt::AlignCenter);
    lblVersion = PlainLabel(QStringLiteral("Version 1.0.5  3/25/97"), left);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    QFont vf = lblVersion->font();
    vf.setBold(true);
    lblVersion->setFont(vf);
    imgPicture2 = new QLabel(left);
    imgPicture2->setObjectName(QStringLiteral("imgPicture2"));
    imgPicture2->setPixmap(ToolBarIcon(QStringLiteral("pagecreator")).pixmap(64, 64));
    imgPicture2->setAlignment(Qt::AlignCenter);
    lv->addStretch();
    lv->addWidget(imgLogo);
    lv->addWidget(lblVersion);
    lv->addSpacing(12);
    lv->addWidget(imgPicture2);
    lv->addStretch();

    // The right half: the product's name and the button.
    auto *right = new QWidget(this);
    auto *rv = new QVBoxLayout(right);
    auto *title = PlainLabel(ProductTitle, right);
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 2);
    tf.setBold(true);
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    cmdOK = new QPushButton(mode == SplashMode::About ? QStringLiteral("&Continue") : QStringLiteral("&OK"), right);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    rv->addStretch();
    rv->addWidget(title);
    rv->addStretch();
    rv->addWidget(cmdOK, 0, Qt::AlignHCenter);

    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(8, 8, 8, 8);
    h->addWidget(left, 1);
    h->addWidget(right, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmSplashScreen::Timer1_Timer);

    if (mode == SplashMode::Splash) {
        // Only the left half shows.
        right->hide();
        // Half the design width plus 100 twips. At 15 twips per pixel that is 635 / 2 = 317 plus
        // 6, so 323 x 405.
        setFixedSize(kDesignWidth / 2 + 100 / kTwipsPerPixel, kDesignHeight);
    } else {
        setFixedSize(kDesignWidth, kDesignHeight);
    }
    CenterForm(this);
}

void frmSplashScreen::Timer1_Timer()
{
    Timer1->stop();
    // Disabled first so no further click or key reaches the window while it closes.
    setEnabled(false);
    done(QDialog::Accepted);
}

void frmSplashScreen::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Dark), 2));
    // Inset by one pixel at the top and left and two at the bottom and right, so the 2-pixel pen
    // stays inside the widget.
    p.drawRect(rect().adjusted(1, 1, -2, -2)); // shpBorder
}

void frmSplashScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The splash goes a second after it first appears.
    if (m_mode == SplashMode::Splash && !m_shown)
        Timer1->start();
    m_shown = true;
    if (m_mode == SplashMode::About)
        cmdOK->setFocus();
}

void frmSplashScreen::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (m_mode == SplashMode::Splash)
            MakeOwnedWindow(this);
        else
            cmdOK->setFocus();
    }
}
