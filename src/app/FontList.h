#pragma once
// The font names the font dialogs offer: the printer's fonts, which the main
// window lists a few at a time after start-up. The main window provides it
// (AppContext::provide); without one the dialogs offer the desktop's families.

#include <QString>
#include <QStringList>

class FontList {
public:
    virtual ~FontList() = default;
    // The names listed so far, in order.
    virtual QStringList names() const = 0;
    // The name chosen in the list; "" for none.
    virtual QString current() const = 0;
};
