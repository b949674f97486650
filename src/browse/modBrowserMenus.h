#pragma once
// The browser items of every document's Test submenu and of the browsers
// popup follow the browser list: a new document gets them when it is created.

class Document;

// What browser item n (from 1) of a document's Test submenu runs.
using TestMenuRoutine = void (*)(Document *document, int n);

// Follows the documents (called once by the preview's registration).
void FollowDocumentsForBrowserMenus(TestMenuRoutine routine);
// Rebuilds the browser items of the browsers popup and of every open
// document's Test submenu from the browser list.
void RefreshBrowserMenus();
// The active document's Test button names the current browser.
void RefreshPreviewTip();
