/*
 * Answers the printer questions through Qt: any listed printer counts, and fonts are the installed
 * families.
 */
#include "PrinterService.h"

#include <QFontDatabase>
#include <QPrinterInfo>

bool QtPrinterService::hasPrinter() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

QStringList QtPrinterService::fontNames() { return QFontDatabase::families(); }
