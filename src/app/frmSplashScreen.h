#pragma once
// The splash window shown at start-up, and the About window.

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

enum class SplashMode { Splash, About };

class frmSplashScreen : public QDialog {
    Q_OBJECT
public:
    explicit frmSplashScreen(SplashMode mode, QWidget *parent = nullptr);

    SplashMode mode() const { return m_mode; }

    QLabel *imgLogo = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *imgPicture2 = nullptr;
    QPushButton *cmdOK = nullptr;
    QTimer *Timer1 = nullptr;

public slots:
    // The splash's one tick: the window goes.
    void Timer1_Timer();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    SplashMode m_mode;
    bool m_shown = false;
};
