#pragma once
// Telling a numeric site address from a host name.

#include <QString>

// True for four dot-separated whole numbers 0..255 in plain decimal
// ("10.0.0.1"; blanks around the whole are allowed, "01" is not).
bool IsDottedIPv4(const QString &address);
