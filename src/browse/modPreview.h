#pragma once
// Previewing a file in the user's browser or in the internal viewer: the
// test copy, the browser's command line and the request to a running
// browser. Which browser is current is kept by BrowserChoice.h.

#include "BrowserChoice.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class EditorControl;
class Document;
class frmWebster;

// The preview's run state (the options themselves live in Settings).
struct PreviewState {
    ~PreviewState();
    // The file the next TestInBrowser shows; blank: the test copy is written first.
    QString PreviewFile;
    // The last temporary copy of a changed document.
    QString PreviewTempCopy;
    // Set by a failed request to a running browser; kept for the run.
    bool UseCommandLine = false;
    // The browsers popup of a Test button is open and nothing was chosen yet.
    bool BrowserPopupPending = false;
    // The document whose Test button opened the popup.
    QPointer<Document> PopupDocument;
    QPointer<frmWebster> Viewer;
};
PreviewState &preview();

// Shows PreviewFile; a blank PreviewFile writes the test copy of `source`
// (the active document's editor when null) first.
void TestInBrowser(EditorControl *source = nullptr);

// The test copy "~htmltst.html" in the INI folder holding `text`; "" after an error box.
QString WriteTestCopy(const QString &text);

// A local file as a "file:" URL.
QString FileUrl(const QString &path);

// What starts a browser: the program and its arguments (never a shell line).
struct BrowserStart {
    QString program;
    QStringList arguments;
};
// The browser's command line for `file`: the file as it is, or as a file URL
// with `startupUseUrl`; a browser named IEXPLORE always gets the plain path.
BrowserStart BrowserCommandLine(const QString &browserPath, const QString &serviceName, const QString &file,
                                bool startupUseUrl);
// Starts the browser on `file`; failures are reported under `title`.
void StartBrowser(const QString &file, const QString &title);

// Asks a running browser to show `url` over DDE. False only when no server
// answered; a failure reports it and switches to command-line starts.
bool OpenUrlByDde(const QString &url, const QString &service);
// The item of the WWW_OpenURL request for `url`.
QString OpenUrlItem(const QString &url);

// Shows `file` in the internal viewer window.
void ShowInInternalViewer(const QString &file);

// The browser list window, modal; Close rebuilds the browser menus.
void ShowBrowserList();

// Deletes the temporary copy of the last preview, when there is one.
void DeletePreviewTempCopy();

// The copy beside a page is recorded (in the INI folder, with what the file
// is: its inode, size and time) as it is made and written, and forgotten as
// it is deleted: a copy a killed run left behind is known by that record
// alone, never by its name.
void RememberPreviewCopy(const QString &path);
// Removes the copies an earlier run left: the test copy and a recorded copy
// that is still the very file that run wrote. Run at start-up.
void RemoveStalePreviewCopies();
