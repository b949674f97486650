#pragma once
// The small window that names the file a multi-file replace works on; Esc on
// it asks the run to stop.

#include <QDialog>

class QLabel;

class frmMFProgress : public QDialog {
    Q_OBJECT
public:
    explicit frmMFProgress(QWidget *parent = nullptr);
    ~frmMFProgress() override;

    QLabel *lblSearching = nullptr;
    QLabel *lblFileName = nullptr;

    void showFile(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;
};
