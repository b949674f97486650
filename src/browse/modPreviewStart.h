#pragma once
// Starting a preview from a document window: the Test button, the browser
// items of its Test submenu and of the browsers popup.

#include <Qt>

class Document;

// The release of the Test button; the right button offers the browsers first.
void cmdTest_MouseUp(Document *document, Qt::MouseButton button);
// Browser n of the document's Test submenu (past the list: the internal viewer).
void mnuBrowser_Click(Document *document, int n);
// Browser n of the browsers popup: selects it; a preview waiting on the popup goes on.
void mnuBrowsersPopup_Click(int n);
// The popup's "Internal viewer" item.
void mnuInternalBrowserPopup_Click();

// Plugs the preview into the program: its commands, the browser items, the
// request channel to running browsers and the clean-up at exit.
void RegisterPreview();
