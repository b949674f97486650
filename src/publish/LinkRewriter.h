#pragma once
// "Strip web root on upload": local absolute references into the web root
// become references from the server's root ("/").

#include <QString>

// Every reference (at the start of the text or after a blank, quote, "=",
// "(", ",", "<" or ">") that starts with the web root (as "file://localhost" +
// root, "file://" + root, or the root itself; case ignored) has that start
// replaced by "/", and the backslashes in the rest of the reference turned
// into "/". `webRoot` ends with "/".
QString RewriteWebRootLinks(const QString &text, const QString &webRoot);
