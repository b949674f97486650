#pragma once
// Link and anchor tags: the builders and the wrappers around the selection
// (the link dialog's run state is in LinkState.h).

#include "LinkState.h"

#include <QString>

class EditorControl;

// Pure builders (keywords in the preferred tag case, quoted values
// through EscapeAttributeValue).
QString LinkOpenTagFor(const QString &url, const QString &target);
QString AnchorOpenTagFor(const QString &name);

// Shows the link dialog modally; returns LinkUrl.
QString AskLinkUrl();
// "" when the dialog or prompt was cancelled.
QString BuildLinkOpenTag();
QString BuildLinkTag(const QString &text);
QString AskAnchorName();
QString BuildAnchorOpenTag();

// Around the selection of the active document window (repeat kinds 2 and 3).
void InsertLinkTag();
void InsertAnchorTag();
// Replaces the editor's selection with a link around it; nothing after Cancel.
void CreateUrlLink(EditorControl *editor);

// Plugs the link and anchor commands into the main window.
void RegisterLinks();
