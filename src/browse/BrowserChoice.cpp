/*
 * Makes a browser of the settings' list, or the internal viewer, the current preview target and
 * refreshes the preview tip to match.
 */
#include "BrowserChoice.h"

#include "AppContext.h"
#include "Paths.h"
#include "modBrowserMenus.h"

QString BrowserDisplayName(const QString &path)
{
    return Paths::displayName(path);
}

void SelectBrowser(int n)
{
    Settings &s = app().settings;
    s.UseInternalViewer = false;
    // Any n outside 1..count, such as 0 or 4 with three browsers, selects the internal viewer, and
    // BrowserPath keeps its old value.
    if (n < 1 || n > s.BrowserCount()) {
        s.UseInternalViewer = true;
        s.BrowserName = InternalViewerName;
    } else {
        s.BrowserPath = s.Browsers.at(n - 1).Path;
        s.BrowserName = s.Browsers.at(n - 1).Name;
    }
    s.BrowserServiceName = BrowserDisplayName(s.BrowserPath);
    RefreshPreviewTip();
}

void SelectInternalViewer()
{
    Settings &s = app().settings;
    s.UseInternalViewer = true;
    s.BrowserName = InternalViewerName;
    RefreshPreviewTip();
}
