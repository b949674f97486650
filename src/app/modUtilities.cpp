/*
 * Small shared helpers: cursor guards, message boxes and file choosers routed through the app's
 * prompter, screen- and frame-aware window placement, path splitting, temp file names, and text
 * files loaded into or saved from edit boxes and list widgets. Placement builds up in layers:
 * WindowFrame and FrameMargins measure a window's frame, PlacementArea finds the screen to use,
 * FramePositionOnScreen clamps onto it, and MoveFrameTo and CenterForm combine them. The file
 * choosers share chooseFile, which records each chosen folder in the AppContext so later choosers
 * start there. Most functions reach app(), so the application context must exist before they are
 * called.
 */
#include "modUtilities.h"

#include "AppContext.h"
#include "DocumentService.h"
#include "FileIO.h"
#include "HelpService.h"
#include "Paths.h"
#include "ShownWindow.h"
#include "TempFiles.h"
#include "TextCodec.h"
#include "frmMisc.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMargins>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// True only when the running application is a QGuiApplication or a subclass, so cursor and screen
// calls are skipped when only a QCoreApplication exists or none does.
bool haveGuiApp() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }

// Splits file contents into lines as a line-by-line read does: CR LF, LF or CR
// end a line, and a break at the very end opens no further line.
QStringList splitLines(const QString &text)
{
    // Example: "a\r\nb\n\nc\r" gives "a", "b", "", "c"; empty text gives an empty list.
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as one break, while a lone CR or a lone LF each ends a line on its own.
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text after the last break becomes the final line; when the text ends with a break, start
    // equals n and nothing is added.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString withoutTrailingSlash(const QString &folder)
{
    QString f = folder;
    // A lone "/" is kept as the root, while "/a//" becomes "/a"; backslashes are not trimmed.
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}

// The four file choosers differ only in title, filter and remembered folder.
QString chooseFile(QString AppContext::*remembered, bool tryImageDir, const QString &title, const QString &filter)
{
    // The folder tried first is this chooser's own remembered one, then the settings' image
    // directory (only when tryImageDir is set, as for the HTML and video choosers), then WorkDir.
    AppContext &a = app();
    QString folder = a.*remembered;
    if (folder.isEmpty() && tryImageDir)
        folder = a.settings.ImageDirectory;
    if (folder.isEmpty())
        folder = a.WorkDir;
    const QString path = ShowOpenDialog(title, filter, folder);
    // Cancel returns empty and leaves both remembered folders untouched.
    if (path.isEmpty())
        return QString();
    const QString dir = withoutTrailingSlash(SplitPath(path).dir);
    // The chooser's own folder and WorkDir both become the chosen file's folder, so a chooser with
    // no folder of its own starts there next time.
    a.*remembered = dir;
    a.WorkDir = dir;
    return path;
}

} // namespace

// --- Pointers -------------------------------------------------------------

WaitCursor::WaitCursor()
{
    // m_pushed records whether a cursor was pushed, so the destructor pops only what this guard
    // pushed and Qt's override-cursor stack stays balanced.
    if (haveGuiApp()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_pushed = true;
    }
}

WaitCursor::~WaitCursor()
{
    if (m_pushed)
        QGuiApplication::restoreOverrideCursor();
}

// Inside a WaitCursor scope this shows the arrow until it ends, after which the wait cursor
// returns, because override cursors stack.
NormalCursor::NormalCursor()
{
    if (haveGuiApp()) {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        m_pushed = true;
    }
}

NormalCursor::~NormalCursor()
{
    if (m_pushed)
        QGuiApplication::restoreOverrideCursor();
}

// --- Message boxes --------------------------------------------------------

Answer ShowMessage(MsgIcon icon, MsgButtons buttons, const QString &text, const QString &title,
                   std::optional<Answer> defaultAnswer)
{
    // Without a prompter, debug builds stop at the assert; otherwise the answer is OK for an
    // OK-only box and Cancel for any other, so a caller waiting for OK does nothing.
    // ConfirmDeleteFile, for example, then deletes nothing.
    Prompter *prompter = app().services.prompter;
    Q_ASSERT_X(prompter, "ShowMessage", "no prompter");
    if (!prompter)
        return buttons == MsgButtons::OK ? Answer::OK : Answer::Cancel;
    return prompter->message(icon, buttons, title.isEmpty() ? ProductTitle : title, text, defaultAnswer);
}

AskingWindow::AskingWindow(QWidget *window)
{
    // Swaps in this window as the prompter's asking window for the guard's lifetime and keeps the
    // previous one, so nested guards unwind in reverse order.
    if (Prompter *prompter = hasApp() ? app().services.prompter : nullptr) {
        m_before = prompter->askingWindow();
        prompter->setAskingWindow(window);
        m_set = true;
    }
}

AskingWindow::~AskingWindow()
{
    // Restores only when the constructor set a window and the app still exists.
    if (Prompter *prompter = m_set && hasApp() ? app().services.prompter : nullptr)
        prompter->setAskingWindow(m_before);
}

void ShowErrorText(const QString &text)
{
    // The arrow shows over the error box even while an enclosing WaitCursor is active.
    NormalCursor normal;
    ShowMessage(MsgIcon::Critical, MsgButtons::OK, QStringLiteral("Error: ") + text);
}

void ShowErrorMessage(const QString &systemErrorText)
{
    ShowErrorText(systemErrorText);
}

QString TagCase(const QString &markup)
{
    // Only ASCII letters are lowered, and only when LowerCaseFlag is set.
    return app().settings.LowerCaseFlag ? AsciiCase(markup, true) : markup;
}

QString AsciiCase(QString text, bool lower)
{
    // Only A–Z (or a–z) move by 32 code points; for example "Ab-É" lowered gives "ab-É".
    const char16_t from = lower ? u'A' : u'a';
    const int shift = lower ? 32 : -32;
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u >= from && u <= from + 25)
            c = QChar(char16_t(u + shift));
    }
    return text;
}

// --- Placement ------------------------------------------------------------

QPoint FramePositionOnScreen(const QRect &area, const QSize &frame, const QPoint &wanted)
{
    // area.left() + area.width() is one past the right edge, so the frame's far edge lands exactly
    // on it. Example: area 0,0 1920x1040, frame 400x300, wanted (1800,-20) gives (1520,0). A frame
    // larger than the area lands at the area's top-left because max is applied last.
    const int x = std::max(area.left(), std::min(wanted.x(), area.left() + area.width() - frame.width()));
    const int y = std::max(area.top(), std::min(wanted.y(), area.top() + area.height() - frame.height()));
    return {x, y};
}

QPoint CenteredFramePosition(const QRect &area, const QSize &frame)
{
    // Centred across; the vertical offset is 85% of the centred one, so the frame sits a little
    // above the middle. Example: area 1920x1040, frame 800x600 gives left 560, top int(0.85*440/2)
    // = 187.
    const int left = (area.width() - frame.width()) / 2;
    const int top = int(0.85 * (area.height() - frame.height()) / 2);
    return FramePositionOnScreen(area, frame, area.topLeft() + QPoint(left, top));
}

namespace {

// The screen that holds the most of `frame`; none when it is on no screen.
QScreen *screenHolding(const QRect &frame)
{
    // The screen with the largest overlap by area wins, and ties keep the earlier screen in Qt's
    // list. Full screen geometry is used, so a frame lying only over a taskbar still counts.
    QScreen *best = nullptr;
    qint64 most = 0;
    if (frame.isEmpty())
        return nullptr;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(frame);
        const qint64 size = qint64(common.width()) * common.height();
        if (!common.isEmpty() && size > most) {
            most = size;
            best = screen;
        }
    }
    return best;
}

// The window that owns this one: its parent's window, else the window Qt keeps it in front of.
const QWidget *ownerOf(const QWidget *window)
{
    // A parent's top-level window is preferred; otherwise the transient parent is matched among
    // the top-level widgets, and null is returned when none matches.
    if (const QWidget *parent = window->parentWidget())
        return parent->window();
    const QWindow *handle = window->windowHandle();
    const QWindow *transient = handle ? handle->transientParent() : nullptr;
    if (!transient)
        return nullptr;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == transient)
            return w;
    return nullptr;
}

// A window whose place counts: one placed by the program or the user, or shown.
bool hasPlace(const QWidget *window)
{
    // WA_Moved is set once the program or the user has moved the window.
    return window->testAttribute(Qt::WA_Moved) || window->isVisible() || window->isMaximized();
}

QScreen *screenFor(const QWidget *window, const QRect &frame, int depth)
{
    // Order: the screen holding the frame, then the owner's screen, then the main window's, each
    // tried only when that window has a place. depth stops an owner cycle after 8 steps, and the
    // last fallback is the primary screen.
    if (QScreen *screen = screenHolding(frame))
        return screen;
    if (window && depth < 8) {
        if (const QWidget *owner = ownerOf(window); owner && owner != window && hasPlace(owner))
            return screenFor(owner, owner->frameGeometry(), depth + 1);
        const QWidget *main = hasApp() ? app().mainWindow : nullptr;
        if (main && main != window && hasPlace(main))
            return screenFor(main, main->frameGeometry(), depth + 1);
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

QRect PlacementArea(const QWidget *window, const QRect &frame)
{
    // availableGeometry leaves out taskbars and panels; with no GUI application or no screen the
    // result is an empty rect.
    QScreen *screen = haveGuiApp() ? screenFor(window, frame, 0) : nullptr;
    return screen ? screen->availableGeometry() : QRect();
}

bool OnAScreen(const QRect &frame)
{
    return haveGuiApp() && screenHolding(frame);
}

QRect WindowFrame(const QWidget *window)
{
    // A window of no frame shows none, whatever the window manager wraps it in.
    if (window->isWindow() && (window->windowFlags() & Qt::FramelessWindowHint))
        return window->geometry();
    // Qt brings its record of a window's frame up to date only when the window moves
    // or is resized: a shown window is asked for the margins the window system gives.
    const QWindow *handle = window->isWindow() && window->isVisible() ? window->windowHandle() : nullptr;
    // Without a platform window the window system has no margins to give, so Qt's stored
    // frameGeometry is used.
    if (!handle || !handle->handle())
        return window->frameGeometry();
    return window->geometry().marginsAdded(handle->frameMargins());
}

bool FrameKnown(const QWidget *window)
{
    // An unframed window reports a frame equal to its geometry, so this is true only once real
    // margins surround the client area.
    const QRect frame = WindowFrame(window);
    const QRect client = window->geometry();
    return frame != client && frame.contains(client);
}

QMargins FrameMargins(const QWidget *window)
{
    const auto margins = [](const QWidget *w) {
        const QRect f = WindowFrame(w);
        const QRect g = w->geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    };
    // Child widgets and frameless windows have zero margins.
    if (!window->isWindow() || (window->windowFlags() & Qt::FramelessWindowHint))
        return {};
    if (FrameKnown(window))
        return margins(window); // known once framed, also while hidden
    // Before this window is framed, the margins of the first shown, framed top-level window are
    // borrowed as an estimate; if there is none, the margins are zero.
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w != window && w->isVisible() && !(w->windowFlags() & Qt::FramelessWindowHint) && FrameKnown(w))
            return margins(w);
    }
    return {};
}

namespace {

// The size a window shows with: a window never shown is laid out first.
QSize shownSize(QWidget *window)
{
    // A hidden window never resized gets adjustSize, so its size follows its layout rather than a
    // default size.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    return window->size();
}

} // namespace

QPoint FramePosition(const QWidget *window)
{
    if (!window)
        return {};
    // The frame's corner is the client's top-left minus the left and top margins; a null window
    // gives (0,0).
    const QMargins m = FrameMargins(window);
    return window->geometry().topLeft() - QPoint(m.left(), m.top());
}

void MoveFrameTo(QWidget *window, const QPoint &framePos)
{
    if (!window)
        return;
    // Example: margins 8,31,8,8, client 400x300, asked (100,50): the frame is 416x339, and once
    // clamped onto the screen the client area goes to (108,81).
    const QMargins m = FrameMargins(window);
    const QSize frame = shownSize(window).grownBy(m);
    const QRect area = PlacementArea(window, QRect(framePos, frame));
    // With no placement area (no GUI application) the asked position is used unclamped.
    const QPoint at = area.isEmpty() ? framePos : FramePositionOnScreen(area, frame, framePos);
    // No frame known yet, and the window not made: the window manager is asked to
    // put the frame's corner there (a client area placed there would have its
    // title bar above it).
    if (m.isNull() && !window->testAttribute(Qt::WA_WState_Created)
        && !(window->windowFlags() & Qt::FramelessWindowHint) && WindowManagerFramesWindows()) {
        window->move(at);
        return;
    }
    // The client area is placed, so that a frame added later by the window manager
    // cannot push it off the position asked for.
    window->setGeometry(QRect(at + QPoint(m.left(), m.top()), window->size()));
}

void CenterForm(QWidget *window)
{
    if (!window)
        return;
    // On its owner's screen, else the main window's.
    const QRect area = PlacementArea(window);
    // With no screen found the window stays where it is.
    if (area.isEmpty())
        return;
    const QSize frame = shownSize(window).grownBy(FrameMargins(window));
    MoveFrameTo(window, CenteredFramePosition(area, frame));
}

void CenterControlHorizontally(QWidget *control, QWidget *window)
{
    // Forwards to CenterControlWithin with the window as the outer widget.
    CenterControlWithin(control, window);
}

void CenterControlWithin(QWidget *control, QWidget *outer)
{
    if (!control || !outer)
        return;
    // Only x changes and y is kept. The position is in the control's parent coordinates, so the
    // control is centred only when outer is its parent. Example: outer 300 wide, control 100 wide
    // gives x 100; a wider control gets a negative x.
    control->move((outer->width() - control->width()) / 2, control->y());
}

void ClearWindowOwner(QWidget *window)
{
    // Only a parent widget is removed; a window with only a transient owner is left as it is.
    if (!window || !window->parentWidget())
        return;
    // setParent hides the widget, so a visible window is shown again; passing its own flags keeps
    // it the same kind of window.
    const bool visible = window->isVisible();
    window->setParent(nullptr, window->windowFlags());
    if (visible)
        window->show();
}

void SelectAllOnFocus(QLineEdit *box)
{
    if (!box)
        return;
    box->selectAll();
    // A mouse click that gave the focus places the caret afterwards; select again then.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
}

// --- File dialogs ---------------------------------------------------------

QString ShowOpenDialog(const QString &title, const QString &filter, const QString &initialDir)
{
    FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.filterIndex = 1;
    request.initialDir = initialDir;
    Prompter *prompter = app().services.prompter;
    // Without a prompter the result is empty, which callers such as chooseFile treat as a cancel.
    return prompter ? prompter->openFile(request) : QString();
}

QString ShowSaveDialog(const QString &title, const QString &filter, const QString &initialDir, const QString &fileName,
                       const QString &defaultSuffix)
{
    FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.filterIndex = 1;
    request.initialDir = initialDir;
    request.fileName = fileName;
    // The save dialog is asked to confirm before replacing an existing file.
    request.overwritePrompt = true;
    request.defaultSuffix = defaultSuffix;
    Prompter *prompter = app().services.prompter;
    return prompter ? prompter->saveFile(request) : QString();
}

QString ChooseHtmlFile()
{
    return chooseFile(&AppContext::LastHtmlFileDir, true, QStringLiteral("Select an HTML file"),
                      QStringLiteral("HTML Files (*.html;*.htm)|*.html;*.htm|All Files (*.*)|*.*"));
}

QString ChooseAppletFile()
{
    return chooseFile(&AppContext::LastAppletFileDir, false, QStringLiteral("Select an HTML file"),
                      QStringLiteral("Applet Files (*.class)|*.class|All Files (*.*)|*.*"));
}

QString ChooseVideoFile()
{
    return chooseFile(&AppContext::LastVideoFileDir, true, QStringLiteral("Select a video file"),
                      QStringLiteral("Video Files (*.avi)|*.avi|All Files (*.*)|*.*"));
}

QString ChooseAnyFile()
{
    return chooseFile(&AppContext::LastAnyFileDir, false, QStringLiteral("Select a file"),
                      QStringLiteral("All Files (*.*)|*.*"));
}

void ConfirmDeleteFile(const QString &path)
{
    // The file is removed only on OK; when removal fails, the system's error text is shown and no
    // success message follows.
    const Answer answer = ShowMessage(MsgIcon::Critical, MsgButtons::OKCancel,
                                      QStringLiteral("Are you sure you want to delete file ") + path + QLatin1Char('?'));
    if (answer != Answer::OK)
        return;
    QFile file(path);
    if (!file.remove()) {
        ShowErrorMessage(file.errorString());
        return;
    }
    ShowMessage(MsgIcon::Information, MsgButtons::OK, QStringLiteral("File deleted"));
}

void ShowHelp(int context)
{
    // AppPath is joined without a separator, so it has to end with one; with no help service
    // nothing happens.
    if (HelpService *help = app().services.help)
        help->showContext(app().AppPath + QStringLiteral("Quire97.hlp"), context);
}

// --- Paths ----------------------------------------------------------------

SplitPathResult SplitPath(const QString &path, const QString &separator)
{
    // Example with "\\": "C:/web/index.htm" gives dir "C:\web\", name "index", ext ".htm". Only
    // the last dot splits, so "a.tar.gz" gives "a.tar" and ".gz"; a name with no dot gets ext ".";
    // an empty separator makes the whole path the name.
    SplitPathResult r;
    QString p = path;
    // "\" is a legal character of a Linux file name, so only the old form converts.
    if (separator == QLatin1String("\\"))
        p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const qsizetype cut = separator.isEmpty() ? -1 : p.lastIndexOf(separator);
    const qsizetype nameStart = cut < 0 ? 0 : cut + separator.size();
    r.dir = p.left(nameStart);
    r.name = p.mid(nameStart);
    // A path ending in the separator has an empty name and returns with hasExt false.
    if (r.name.isEmpty())
        return r; // the caller's extension stays
    r.hasExt = true;
    const qsizetype dot = r.name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        r.ext = r.name.mid(dot);
        r.name.truncate(dot);
    } else {
        r.ext = QStringLiteral(".");
    }
    return r;
}

QString FileNameFromPath(const QString &path)
{
    // Either slash ends the folder part, so "a\b/c.txt" gives "c.txt"; with no slash, cut is -1
    // and the whole path is returned.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString BackslashToSlash(const QString &text)
{
    QString t = text;
    return t.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString SlashToBackslash(const QString &text)
{
    QString t = text;
    return t.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString GetWindowsDir()
{
    return Paths::withTrailingSlash(Paths::userConfigDir());
}

QString MakeTempFileName(const QString &folder)
{
    // An empty folder means the IniDir. The numbered file is created through TempFiles with the
    // run's TempNameCounter; on failure the error is shown and an empty name is returned.
    const QString dir = Paths::withTrailingSlash(folder.isEmpty() ? app().IniDir : folder);
    QString error;
    // Created here, exclusively: a name handed out uncreated could be taken over.
    const QString path = TempFiles::createNumbered(dir, QStringLiteral("~html"), QStringLiteral(".tmp"),
                                                   app().TempNameCounter, &error);
    if (path.isEmpty()) {
        ShowErrorMessage(error);
        return QString();
    }
    return path;
}

QString GetTempName(const QString &folder, const QString &name)
{
    // The prefix is the part before the first dot when that dot comes within the first six
    // characters, otherwise the first seven characters: "index.html" gives "index",
    // "longfilename.htm" gives "longfil".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const QString prefix = (dot < 0 || dot >= 7) ? name.left(7) : name.left(dot);
    return TempFiles::createUnique(Paths::withTrailingSlash(folder), prefix, QStringLiteral(".tmp"));
}

int MaxInt(int a, int b)
{
    return a > b ? a : b;
}

// --- Text files and lists -------------------------------------------------

QString ReadTextFile(const QString &path, const QString &prefix)
{
    // The wait cursor covers only the load, so the error box shows the normal cursor. An empty
    // result means failure, or an empty file with an empty prefix.
    QString error;
    std::optional<QString> text;
    {
        WaitCursor wait;
        text = frmMisc::editTempLoad(path, &error);
    }
    if (!text) {
        ShowErrorText(QStringLiteral("Unable to open file ") + path + QStringLiteral("; ") + error);
        return QString();
    }
    return prefix + *text;
}

bool WriteTextFile(const QString &path, const QString &text)
{
    WaitCursor wait;
    QString error;
    // One CR LF is added after the text, and the file is always written as UTF-8.
    if (!FileIO::writeAll(path, (text + QStringLiteral("\r\n")).toUtf8(), &error)) {
        ShowErrorMessage(error);
        return false;
    }
    return true;
}

bool LoadTextFileIntoBox(const QString &path, QPlainTextEdit *box)
{
    QFile file(path);
    // An open failure returns false silently and leaves the box unchanged; a read error shows a
    // message and clears it.
    if (!FileIO::openForReading(file))
        return false;
    QString text;
    {
        WaitCursor wait;
        const QByteArray bytes = file.readAll();
        const bool failed = file.error() != QFileDevice::NoError;
        file.close();
        if (failed) {
            NormalCursor normal;
            ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, QStringLiteral("Sorry...File is too large. Unable to load."),
                        QStringLiteral("MARKWELL"));
            if (box)
                box->clear();
            return false;
        }
        // Every line, the last one included, is re-ended with CR LF: "a\nb" becomes "a\r\nb\r\n".
        const QStringList lines = splitLines(TextCodec::decode(bytes).text);
        for (const QString &line : lines)
            text += line + QStringLiteral("\r\n");
    }
    if (box)
        box->setPlainText(text);
    return true;
}

int LoadListFromFile(const QString &path, QListWidget *list, QString *error)
{
    // Returns 0 for a null list, a missing or unreadable file, or empty text. Lines are appended
    // after any existing items, and the count returned is the number added.
    if (!list || !QFileInfo::exists(path))
        return 0;
    WaitCursor wait;
    const std::optional<DecodedText> decoded = TextCodec::readFile(path, error);
    if (!decoded || decoded->text.isEmpty())
        return 0;
    const QStringList lines = splitLines(decoded->text);
    RedrawOff(list);
    list->addItems(lines);
    RedrawOn(list);
    return int(lines.size());
}

int SaveListToFile(const QString &path, QListWidget *list)
{
    // An empty list writes nothing and returns 0; a write failure returns -1, otherwise the item
    // count.
    if (!list || list->count() == 0)
        return 0;
    WaitCursor wait;
    QString text;
    for (int i = 0; i < list->count(); ++i)
        text += list->item(i)->text() + QStringLiteral("\r\n");

    // Keep the encoding of the file being replaced when the entries fit it.
    TextFormat format;
    if (QFileInfo::exists(path)) {
        if (const std::optional<DecodedText> old = TextCodec::readFile(path))
            format = old->format;
    }
    // When the entries cannot be encoded in the kept format, the file is written as UTF-8.
    std::optional<QByteArray> bytes = TextCodec::encode(text, format);
    if (!bytes)
        bytes = text.toUtf8();
    QString error;
    if (!FileIO::writeAll(path, *bytes, &error)) {
        ShowErrorMessage(error);
        return -1;
    }
    return list->count();
}

int InsertListItem(QListWidget *list, const QString &text)
{
    if (!list)
        return 0;
    RedrawOff(list);
    // The new item goes before the current row; with no current row (-1) it goes at the top.
    // Returns the new count.
    if (list->count() == 0)
        list->addItem(text);
    else
        list->insertItem(std::max(0, list->currentRow()), text);
    RedrawOn(list);
    return list->count();
}

void RemoveAdjacentDuplicates(QListWidget *list)
{
    if (!list)
        return;
    RedrawOff(list);
    // Walking from the end means a removal never shifts the rows still to be checked. Only
    // neighbours are compared, so a,a,b,a becomes a,b,a.
    for (int i = list->count() - 1; i > 0; --i) {
        if (list->item(i)->text() == list->item(i - 1)->text())
            delete list->takeItem(i);
    }
    RedrawOn(list);
}

void RedrawOff(QWidget *w)
{
    // Not counted: one RedrawOn re-enables updates even inside an outer RedrawOff pair.
    if (w)
        w->setUpdatesEnabled(false);
}

void RedrawOn(QWidget *w)
{
    if (w)
        w->setUpdatesEnabled(true);
}

// --- Dialogs and flags ----------------------------------------------------

void ChooseDefaultFont(const QString &title)
{
    Settings &s = app().settings;
    FontChoice preset;
    preset.name = s.DefaultFontName;
    // A size that is not a number reads as 0.
    preset.size = s.DefaultFontSize.trimmed().toDouble();
    preset.bold = StoredFontFlag(s.DefaultFontBold);
    preset.italic = StoredFontFlag(s.DefaultFontItalic);

    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    // With no prompter, or on Cancel, the settings are left unchanged.
    const std::optional<FontChoice> chosen = prompter->chooseFont(title, preset);
    if (!chosen)
        return; // Cancel leaves the stored font as it was

    s.DefaultFontName = chosen->name;
    s.DefaultFontSize = QString::number(chosen->size);
    // Written as "True" or "False", which StoredFontFlag reads back.
    s.DefaultFontBold = chosen->bold ? QStringLiteral("True") : QStringLiteral("False");
    s.DefaultFontItalic = chosen->italic ? QStringLiteral("True") : QStringLiteral("False");
    // Open documents change font only when a DocumentService is registered.
    if (auto *documents = app().service<DocumentService>())
        documents->setDocumentFont(chosen->name, chosen->size, chosen->bold, chosen->italic);
}

bool PollUserAbort()
{
    // Pending events are processed first so a click that sets UserAbort is handled before the flag
    // is read; a long loop can call this between steps.
    QCoreApplication::processEvents();
    return app().UserAbort;
}

bool StoredFontFlag(const QString &value)
{
    // "true" in any case, or any non-zero number such as "-1", is true; "False", "0", "" and any
    // other word are false.
    const QString v = value.trimmed();
    if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && d != 0;
}
