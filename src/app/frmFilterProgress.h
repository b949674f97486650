#pragma once
// The progress window of the text filters.

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

class frmFilterProgress : public QWidget {
    Q_OBJECT
public:
    explicit frmFilterProgress(QWidget *parent = nullptr);

    // Clamps the value to 0..100 (written back), shows it, and closes the
    // window at 100.
    void ShowPercent(int &percent);

    QLabel *lblFilter;
    QProgressBar *ProgBar;
    QPushButton *cmdOK;

protected:
    void showEvent(QShowEvent *event) override;
};
