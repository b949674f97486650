#pragma once
// The run state of the link URL dialog, shared by the link commands and the dialog.

#include <QPoint>
#include <QString>
#include <optional>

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

// The text Browse puts into the URL box for a chosen file.
QString BrowseUrlText(const QString &path, bool nameOnly, bool forwardSlashes, bool lowerCase);
