#pragma once
// The local web root and the check that runs before a publishing tool opens.

#include <QString>

// The web root a fresh installation has (the folder "WebRoot" in the home folder).
QString DefaultWebRoot();
// Lets the user choose the local web root.
void SelectWebRoot();
// True when the publishing tool may open: asks for the web root on first
// use, offers to save the active document, offers to define sites.
bool PublishFirstUseCheck();
