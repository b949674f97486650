/*
 * Shows an editor's text in the chosen browser or in the internal viewer. When no preview file is
 * set, TestInBrowser writes the text to an owner-only test file. It then starts the browser, talks
 * to a running one by DDE, or hands the file to frmWebster. Preview copies beside a page are
 * recorded by identity in a per-user file in the INI folder, so a later start removes only copies
 * it can match to that record. PreviewState holds the preview file, the viewer, and whether DDE
 * has been given up for the command line.
 */
#include "modPreview.h"

#include "AppContext.h"
#include "DdeChannel.h"
#include "DocumentRegistry.h"
#include "ProcessLauncher.h"
#include "frmBrowsers.h"
#include "frmWebster.h"
#include "modFileOps.h"
#include "modIniRegistry.h"
#include "modShutdown.h"
#include "modUtilities.h"
#include "FileIO.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString NoBrowserQuestion =
    QStringLiteral("To begin the test you must select the name of the browser to use for viewing your file. ")
    + QStringLiteral("\r\n\r\n") + QStringLiteral("Would you like to do so now?");
const QString StartFailed = QStringLiteral("Error starting browser. If your browser is running, close it and try again.");
const QString DdeAdvice = QStringLiteral(
    "The browser you have selected is already running. It seems that your browser does not support Dynamic Data "
    "Exchange (DDE). This means that it will have to be closed after each page display. Please close it and try "
    "again.");
// Timeouts allowed over both DDE requests together before an error is shown.
constexpr int MaxDdeRetries = 10;

// Creates the file empty and owner-only (it holds text the user has not
// saved); a write after it keeps those rights. False after an error box.
bool createOwnerOnly(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return true;
    ShowErrorText(file.errorString() + QStringLiteral(": ") + path);
    return false;
}

// The record of the copy beside a page, one for each user of the INI folder.
QString copyRecordPath()
{
    // For example, user 1000 gets ~htmlcopy-1000.lst in the INI folder.
    return app().IniDir + QStringLiteral("~htmlcopy-") + QString::number(::getuid()) + QStringLiteral(".lst");
}

// What a file is: nothing for what is not a regular file of ours.
std::optional<QByteArray> fileIdentity(const QString &path)
{
    struct stat st {};
    // lstat doesn't follow links, so a link standing in the file's place is not taken for the
    // file; a file owned by another user also yields nothing.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
        return std::nullopt;
    // Device, inode, size and modification time to the nanosecond, e.g. "2049 131 512 100.5"; a
    // file replaced or rewritten since then gets a different identity.
    return QByteArray::number(qulonglong(st.st_dev)) + ' ' + QByteArray::number(qulonglong(st.st_ino)) + ' '
           + QByteArray::number(qlonglong(st.st_size)) + ' ' + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.'
           + QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
}

void forgetPreviewCopies()
{
    QFile::remove(copyRecordPath());
}

} // namespace

PreviewState::~PreviewState()
{
    // The viewer window is made without a parent, so it is deleted with the state.
    delete Viewer.data();
}

PreviewState &preview()
{
    return app().state<PreviewState>();
}

void TestInBrowser(EditorControl *source)
{
    Settings &s = app().settings;
    PreviewState &p = preview();
    // With no browser and no internal viewer, the user may pick a browser from the list; Cancel,
    // or a list left without a browser, ends the test.
    if (s.BrowserPath.trimmed().isEmpty() && !s.UseInternalViewer) {
        if (ShowMessage(MsgIcon::Information, MsgButtons::OKCancel, NoBrowserQuestion, ProductTitle) != Answer::OK)
            return;
        ShowBrowserList();
        if (s.BrowserPath.trimmed().isEmpty())
            return;
    }
    // An outside browser with no DDE service name is not started at all.
    if (!s.UseInternalViewer && s.BrowserServiceName.isEmpty())
        return;
    // An existing preview file is shown as it is; the editor's text is written to the test file
    // only when there is none.
    if (p.PreviewFile.trimmed().isEmpty()) {
        EditorControl *editor = source ? source : ActiveEditor();
        if (!editor)
            return;
        p.PreviewFile = WriteTestCopy(editor->TextAll());
        if (p.PreviewFile.isEmpty())
            return;
    }
    if (s.UseInternalViewer) {
        ShowInInternalViewer(p.PreviewFile);
        return;
    }
    // Once DDE has failed with an error, each later test starts the browser by command line.
    if (p.UseCommandLine) {
        StartBrowser(p.PreviewFile, QStringLiteral("Linkharrow"));
        return;
    }
    // DDE gets either a file URL or the path in quotes, as the settings say. A false result means
    // no channel or no server, so the browser is started instead.
    const QString url = s.DdeUseUrl ? FileUrl(p.PreviewFile) : QLatin1Char('"') + p.PreviewFile + QLatin1Char('"');
    if (!OpenUrlByDde(url, s.BrowserServiceName))
        StartBrowser(p.PreviewFile, QStringLiteral("LINKHARROW 95"));
}

QString WriteTestCopy(const QString &text)
{
    const QString path = PreviewTestFile();
    // Gone first, so a failed write leaves no older copy to be shown.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        QFile::remove(path);
    // NewOnly fails on any file in the way, so the removal above is what lets a second test write
    // again.
    if (!createOwnerOnly(path))
        return QString();
    // A half-written copy is removed so that no partial page is shown.
    if (!WriteStringToFile(path, text)) {
        QFile::remove(path);
        return QString();
    }
    QCoreApplication::processEvents();
    return path;
}

QString FileUrl(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

BrowserStart BrowserCommandLine(const QString &browserPath, const QString &serviceName, const QString &file,
                                bool startupUseUrl)
{
    // An absolute path: no file name can pass for an option.
    const QString plain = QFileInfo(file).absoluteFilePath();
    BrowserStart start{browserPath, {}};
    // The IEXPLORE service always gets the plain path, even when URLs are asked for at start-up.
    if (serviceName.compare(QLatin1String("IEXPLORE"), Qt::CaseInsensitive) == 0)
        start.arguments << plain;
    else
        start.arguments << (startupUseUrl ? FileUrl(plain) : plain);
    return start;
}

void StartBrowser(const QString &file, const QString &title)
{
    const Settings &s = app().settings;
    QString program = s.BrowserPath.trimmed();
    // A path starting with a brace is taken as a class ID, and the program comes from its
    // LocalServer32 value in the registry.
    if (program.startsWith(QLatin1Char('{')))
        program = RegReadValue(RegistryRoot::ClassesRoot, QStringLiteral("CLSID"),
                               program + QLatin1String("\\LocalServer32")).trimmed();
    if (program.isEmpty()) {
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, StartFailed, title);
        return;
    }
    ProcessLauncher *launcher = app().services.launcher;
    if (!launcher)
        return;
    const BrowserStart start = BrowserCommandLine(program, s.BrowserServiceName, file, s.StartupUseUrl);
    // Started detached: no handle to the browser is kept, and its exit is not awaited.
    if (launcher->startDetached(start.program, start.arguments))
        return;
    QString why = launcher->lastError();
    if (why.isEmpty())
        why = QStringLiteral("The program could not be started.");
    ShowErrorText(QStringLiteral("Can't load browser--") + why);
}

QString OpenUrlItem(const QString &url)
{
    return url + QStringLiteral(",,0xFFFFFFFF,0x3");
}

bool OpenUrlByDde(const QString &url, const QString &service)
{
    DdeChannel *dde = app().service<DdeChannel>();
    if (!dde)
        return false;
    WaitCursor wait;
    const QString requests[2][2] = {{QStringLiteral("WWW_Activate"), QStringLiteral("0xFFFFFFFF,0")},
                                    {QStringLiteral("WWW_OpenURL"), OpenUrlItem(url)}};
    int retries = 0; // one count for both requests
    // The browser is activated first and then told to open the URL; each request must succeed
    // before the next.
    for (const auto &request : requests) {
        for (;;) {
            QString error;
            const DdeChannel::Result r = dde->request(service, request[0], request[1], &error);
            if (r == DdeChannel::Result::Ok)
                break;
            // No server answering means no running browser to talk to; false lets the caller start
            // one.
            if (r == DdeChannel::Result::NoServer)
                return false;
            // Allows up to 10 timeouts in total; for example, 7 on the first request leave 3 for
            // the second. Events are processed between tries.
            if (r == DdeChannel::Result::Timeout && retries < MaxDdeRetries) {
                QCoreApplication::processEvents();
                ++retries;
                continue;
            }
            if (error.isEmpty())
                error = QStringLiteral("The browser did not answer in time.");
            {
                // Shows the normal cursor for the message while the wait cursor is still in scope.
                NormalCursor normal;
                ShowMessage(MsgIcon::Critical, MsgButtons::OK,
                            QStringLiteral("Error while attempting DDE: ") + QStringLiteral("\r\n\r\n") + error
                                + QStringLiteral("\r\n\r\n") + DdeAdvice,
                            QStringLiteral("Linkharrow 95 DDE Error"));
            }
            // Any other failure is shown once and switches later tests to the command line;
            // returning true keeps this test from also starting the browser.
            preview().UseCommandLine = true;
            return true;
        }
    }
    return true;
}

void ShowInInternalViewer(const QString &file)
{
    PreviewState &p = preview();
    p.PreviewFile = file;
    // The empty name is still stored, which leaves an open viewer keeping its page at the next
    // activation.
    if (file.isEmpty())
        return;
    if (!p.Viewer)
        p.Viewer = new frmWebster([] { return preview().PreviewFile; });
    p.Viewer->ShowPreview();
}

void ShowBrowserList()
{
    Prompter *prompter = app().services.prompter;
    frmBrowsers list(prompter ? prompter->parentWidget() : nullptr);
    if (prompter)
        prompter->execDialog(list, QStringLiteral("frmBrowsers"));
    // cmdClose_Click runs whether or not the dialog was shown.
    list.cmdClose_Click();
}

void DeletePreviewTempCopy()
{
    PreviewState &p = preview();
    if (p.PreviewTempCopy.isEmpty())
        return;
    if (QFileInfo::exists(p.PreviewTempCopy))
        QFile::remove(p.PreviewTempCopy);
    // The record goes with the copy, so the next start finds nothing of it to remove.
    forgetPreviewCopies();
    // A copy the program removed itself is no file to show: the viewer keeps
    // the page it has instead of reporting it missing.
    if (p.PreviewFile == p.PreviewTempCopy)
        p.PreviewFile.clear();
    p.PreviewTempCopy.clear();
}

void RememberPreviewCopy(const QString &path)
{
    const std::optional<QByteArray> identity = fileIdentity(path);
    // Only a regular file owned by this user is recorded.
    if (!identity || app().IniDir.isEmpty())
        return;
    const QString record = copyRecordPath();
    // Only a help for later: a record that can't be written costs no preview.
    if (!QFileInfo::exists(record)) {
        QFile made(record);
        // The record is created owner-only the first time; NewOnly won't open a file that appeared
        // in between.
        if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return;
    }
    // A line holds the identity, a space and the percent-encoded path. The encoding turns spaces
    // into %20, so the last space on the line separates the two.
    FileIO::writeAll(record, *identity + ' ' + QFile::encodeName(path).toPercentEncoding() + '\n');
}

void RemoveStalePreviewCopies()
{
    const AppContext &ctx = app();
    if (ctx.IniDir.isEmpty())
        return;
    // The test file is removed only when it is a regular file of this user.
    if (fileIdentity(PreviewTestFile()))
        QFile::remove(PreviewTestFile());
    const QString record = copyRecordPath();
    // The record is read only when it, too, is a regular file of this user.
    const std::optional<QByteArray> bytes = fileIdentity(record) ? FileIO::readAll(record) : std::nullopt;
    if (!bytes)
        return;
    for (const QByteArray &line : bytes->split('\n')) {
        // Cut at the last space; lines without one, such as the empty line after the final
        // newline, are skipped.
        const qsizetype cut = line.lastIndexOf(' ');
        if (cut < 0)
            continue;
        const QString path = QFile::decodeName(QByteArray::fromPercentEncoding(line.mid(cut + 1)));
        // Only the very file that run wrote: a file made there since stays.
        if (QFileInfo(path).isAbsolute() && fileIdentity(path) == line.first(cut))
            QFile::remove(path);
    }
    // The record is dropped after one pass, so files that didn't match stay on disk and are no
    // longer tracked.
    QFile::remove(record);
}
