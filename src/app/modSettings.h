#pragma once
// Loading and saving every option of the INI file.

#include <QString>
#include <QStringList>
#include <functional>

void LoadSettings();
void SaveSettings();
void SaveCloseMode(bool closedByUser);
// Reports an abnormal end of the previous run.
void CheckAbnormalClose();
void LoadLineBreaks();
void RefreshRecentFileMenus();
void SaveRecentFiles(const QString &path);
void SaveTestProgram();
void MarkWebRootQueried();
void LoadStartupTemplate();
void LoadBrowserList();
void SaveBrowserList();
void LoadTesterOptions();
void SaveWindowGeometry();
// Reports once that the INI file could not be written (at exit).
void ReportIniWriteFailure();

// The four stored recent files (RecentFile1..4), "Not Used" for an empty entry.
QStringList StoredRecentFiles();

// Shows one recent-file menu item: index 0 is the separator (caption empty),
// 1..4 the entries with their captions. Set by the main window.
using RecentFileMenuSink = std::function<void(int index, const QString &caption)>;
void SetRecentFileMenuSink(RecentFileMenuSink sink);

// The program of an open command: the text between the first two double
// quotes when it starts with one, else the text before the first blank.
QString ProgramFromOpenCommand(const QString &command);

// Twips per screen pixel, for the default window size.
constexpr int TwipsPerPixel() { return 15; }
