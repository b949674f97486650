#pragma once
// What the program asks of the printer system.

#include <QStringList>

class PrinterService {
public:
    virtual ~PrinterService() = default;
    virtual bool hasPrinter() = 0;
    // The font names the printer offers (on Linux: the installed families).
    virtual QStringList fontNames() = 0;
};

class QtPrinterService : public PrinterService {
public:
    bool hasPrinter() override;
    QStringList fontNames() override;
};
