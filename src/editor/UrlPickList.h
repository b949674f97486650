#pragma once
// The list of URLs used before, shared by the link and image dialogs.
// It lives for the run (in the current AppContext) and is saved only on request.

#include <QString>
#include <QStringList>

struct UrlPickListState {
    QStringList Urls;       // UrlPickListCount = Urls.size()
    QString CurrentUrlFile; // path last chosen in a URL-file dialog
};

// The pick list of the current run.
QStringList &UrlPickList();
int UrlPickListCount();
// Path last chosen in a URL-file dialog (shared with the URL manager).
QString &CurrentUrlFile();

// Appends one address as the new last entry (also when empty or already listed).
void AddToUrlPickList(const QString &url);

// Pure codec of URL files: the trimmed part of each line before its first comma,
// empty results skipped; CR LF and LF both accepted.
QStringList ParseUrlFile(const QString &text);

// Fills the pick list from a URL file; an empty file changes nothing.
// A read error is shown in a message box; returns false then.
bool LoadUrlPickList(const QString &path);
// Writes the pick list one address a line (CR LF). An empty list writes no file
// and counts as success; a write failure is reported and returns false.
bool SaveUrlPickList(const QString &path);
