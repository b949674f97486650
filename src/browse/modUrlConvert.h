#pragma once
// The "Autoconvert file to HTML" commands: a URL file, a bookmark file or an
// old browser INI list becomes a page of links in a new document window.

enum class UrlListKind { Cello, UrlFile, Mosaic };

// Asks for the file and opens the page; false when nothing was made.
bool ConvertUrlListToHtml(UrlListKind kind);
