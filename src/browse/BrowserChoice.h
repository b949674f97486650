#pragma once
// The current browser: which browser of the list (or the internal viewer)
// previews go to, and the name a browser program goes by. Shared by the
// preview and the browser list window.

#include <QString>

inline const QString InternalViewerName = QStringLiteral("Internal Viewer");

// The name part of a program path: no folder, no extension.
QString BrowserDisplayName(const QString &path);

// Makes browser n (from 1) the current one; a number past the list selects
// the internal viewer. Sets the active document window's Test tool tip.
void SelectBrowser(int n);
// Selects the internal viewer (the browsers popup's item).
void SelectInternalViewer();
