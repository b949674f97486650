#pragma once
// The routine behind the browser items of the browsers popup. The preview
// registers it (AppContext::provide); without one the items stay disabled.
// The preview also fills each document's Test submenu itself.

#include <QString>

class QAbstractButton;

class BrowserMenuItems {
public:
    virtual ~BrowserMenuItems() = default;
    // Browser n (from 1) of the browsers popup.
    virtual void popupItem(int n) = 0;
};

// The Test button's tool tip, which names the current browser, and the name
// a reader speaks: the tip, or without a browser a name that makes sense.
void ShowPreviewButtonTip(QAbstractButton *button);
