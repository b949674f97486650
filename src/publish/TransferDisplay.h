#pragma once
// The progress display of a publishing window: bar, byte count and percent.

#include <QString>

class QLabel;
class QProgressBar;

struct TransferDisplay {
    QProgressBar *bar = nullptr;
    QLabel *bytes = nullptr;
    QLabel *percent = nullptr;
    QString name; // the file being sent

    // Before a send: bar at 0, "Transferring " + name, "0%".
    void start(const QString &fileName);
    // One progress report. The bar appears only when the first report with a
    // known total is below 35 percent.
    void show(qint64 copied, qint64 total, int percent);
};
