#pragma once
// The browser page creator's commands: the dialog, a new page, an appended
// section and the undo of the last append, each into a new document window.

#include <QString>

// Shows the page creator; builds the page when it was left through Create.
void ShowPageCreator();
// The link lines of a URL file ("" and a message when it gives none).
QString BuildUrlListHtml(const QString &path);
void CreateBrowserPage();
void AppendBrowserPage();
void UndoLastAppend();

// Plugs the page creator and the formatted-link command into the menus.
void RegisterPageCreator();
