#pragma once
// The routine behind the browser items that the Test submenus and the
// browsers popup list. The preview registers it (AppContext::provide);
// without one the items stay disabled.

class Document;

class BrowserMenuItems {
public:
    virtual ~BrowserMenuItems() = default;
    // Browser n (from 1) of a document's Test submenu.
    virtual void testMenuItem(Document *document, int n) = 0;
    // Browser n (from 1) of the browsers popup.
    virtual void popupItem(int n) = 0;
};

// Rebuilds the browser items of the browsers popup and of every document
// window's Test submenu from the browser list.
void RefreshBrowserMenus();
// The active document window's Test button names the current browser.
void RefreshPreviewTip();
