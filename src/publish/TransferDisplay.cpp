/*
 * Keeps a publishing window's progress widgets up to date: start() resets them for one file, and
 * show() takes each progress report. Every widget pointer may be null and is then left alone.
 */
#include "TransferDisplay.h"

#include "PlainText.h"
#include "TransferType.h"

#include <QLabel>
#include <QProgressBar>

void TransferDisplay::start(const QString &fileName)
{
    name = fileName;
    if (bar)
        bar->setValue(0);
    if (bytes)
        bytes->setText(QStringLiteral("Transferring ") + name);
    if (percent)
        percent->setText(QStringLiteral("0%"));
}

void TransferDisplay::show(qint64 copied, qint64 total, int pct)
{
    // With an unknown total (0 or less), only the byte line changes; the bar and the percent keep
    // their last values.
    if (total > 0) {
        if (bar) {
            if (bar->isHidden() && pct < 35)
                bar->show();
            // The bar gets the percent clamped to 0–100, while the label shows the reported number
            // as it comes.
            bar->setValue(qBound(0, pct, 100));
        }
        if (percent)
            percent->setText(QString::number(pct) + QLatin1Char('%'));
    }
    if (bytes) {
        // The counts after the name are never cut, however long the name.
        const QString line = TransferProgressText(name, copied, total);
        // The tail kept whole runs from the last ": " to the end. For "Transferring page.htm: 10
        // of 100 bytes copied", that is ": 10 of 100 bytes copied", so only the name gets elided.
        SetElidingText(bytes, line, line.size() - line.lastIndexOf(QStringLiteral(": ")));
    }
}
