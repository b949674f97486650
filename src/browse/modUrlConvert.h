#pragma once
// The "Autoconvert file to HTML" commands: a URL file, a bookmark file or an
// old browser INI list becomes a page of links in a new document window.

#include <QStringList>

enum class UrlListKind { Cello, UrlFile, Mosaic };

// Asks for the file and opens the page; false when nothing was made.
bool ConvertUrlListToHtml(UrlListKind kind);

// Adds the links of an HTML file to the items ("URL,text"), counting them on
// the main window's status line; returns how many were added.
int ExtractHtmlLinks(const QString &path, QStringList &items);
