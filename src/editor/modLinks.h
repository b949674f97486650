#pragma once
// Link and anchor tags: the builders, the wrappers around the selection and
// the run state of the link URL dialog.

#include <QPoint>
#include <QString>
#include <optional>

class EditorControl;

// The link dialog's settings between openings within one run (never saved).
struct UrlEntryRecord {
    QString Url;            // trimmed
    QString TargetFrame;    // trimmed
    bool UseFullPath = true;
    bool ForwardSlashes = true;
    bool LowerCaseName = true;
};
void InitUrlEntryRecord(UrlEntryRecord &record);

// Text returned in LinkUrl after Cancel.
inline const QString LinkCancelledText = QStringLiteral("TEXT CANCELLED");

struct LinkTagState {
    UrlEntryRecord UrlEntry;
    // Results of the last link dialog.
    QString LinkUrl;
    QString LinkTarget;
    bool LinkCancelled = false;
    // The dialog's form state for the run.
    bool UrlEntryOpened = false;
    bool UrlEntryExpanded = false;
    std::optional<QPoint> UrlEntryPos; // last left and top, once closed
};
LinkTagState &linkTags();

// Pure builders (keywords in the preferred tag case, values as typed).
QString LinkOpenTagFor(const QString &url, const QString &target);
QString AnchorOpenTagFor(const QString &name);
// The text Browse puts into the URL box for a chosen file.
QString BrowseUrlText(const QString &path, bool nameOnly, bool forwardSlashes, bool lowerCase);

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
