#pragma once
// The routine behind the browser items that the Test submenus and the
// browsers popup list. The preview registers it (AppContext::provide);
// without one the items stay disabled.

class frmBabyEditor;

class BrowserMenuItems {
public:
    virtual ~BrowserMenuItems() = default;
    // Browser n (from 1) of a document window's Test submenu.
    virtual void testMenuItem(frmBabyEditor *window, int n) = 0;
    // Browser n (from 1) of the browsers popup.
    virtual void popupItem(int n) = 0;
};
