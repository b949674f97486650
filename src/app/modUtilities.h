#pragma once
// The small routines every part of the program calls.

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

#include "Prompter.h"

class QWidget;
class QPoint;
class QRect;
class QSize;
class QLineEdit;
class QTextEdit;
class QPlainTextEdit;
class QListWidget;

// Shows the hourglass while it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_pushed = false;
};

// Shows the normal arrow while it lives (over an hourglass set further out).
class NormalCursor {
public:
    NormalCursor();
    ~NormalCursor();
    NormalCursor(const NormalCursor &) = delete;
    NormalCursor &operator=(const NormalCursor &) = delete;

private:
    bool m_pushed = false;
};

// Error boxes: critical icon, OK, product title, "Error: " + text.
void ShowErrorText(const QString &text);
// The same box for a system error text (errno, QFile::errorString()).
void ShowErrorMessage(const QString &systemErrorText);
// Any message box of the program (title defaults to the product title);
// `defaultAnswer` is the button Enter presses (else the box's first).
Answer ShowMessage(MsgIcon icon, MsgButtons buttons, const QString &text, const QString &title = QString(),
                   std::optional<Answer> defaultAnswer = std::nullopt);

// While it lives, the boxes asked belong to `window`, whichever window has the
// keyboard (a modal window up in front of it excepted): a window that asks again
// right after a box or a progress window of its own closed, when the window
// manager gave the keyboard to another window meanwhile, still gets its box.
class AskingWindow {
public:
    explicit AskingWindow(QWidget *window);
    ~AskingWindow();
    AskingWindow(const AskingWindow &) = delete;
    AskingWindow &operator=(const AskingWindow &) = delete;

private:
    QPointer<QWidget> m_before;
    bool m_set = false;
};

QString TagCase(const QString &markup);
// Upper or lower case of the ASCII letters only: other letters (dotless i,
// long s, the Kelvin sign) keep their form, so re-cased text never becomes a
// different ASCII word, and lengths stay.
QString AsciiCase(QString text, bool lower);

// Placement. Positions of windows are those of their frames (title bar and
// border included), on the screen's available area.
// Where a frame of this size goes when centred: across the middle, a little above
// it vertically, and whole on the area (its top-left corner wins when it is larger).
QPoint CenteredFramePosition(const QRect &area, const QSize &frame);
// The frame position nearest to `wanted` at which the frame lies whole on the area.
QPoint FramePositionOnScreen(const QRect &area, const QSize &frame, const QPoint &wanted);
// The available area of the screen a window belongs on: the one holding the
// most of `frame` (its place), else its owner's screen, else the main window's,
// else the primary screen.
QRect PlacementArea(const QWidget *window, const QRect &frame = QRect());
// Whether some screen shows part of the frame.
bool OnAScreen(const QRect &frame);
// Whether the frame Qt tells for the window is the one the window manager gave it:
// larger than the client area and holding it whole. Before the window is framed
// Qt's frame is the client area; while the window manager is still making the
// frame, Qt may read one not sized yet (a 1x1 window), smaller than the client.
bool FrameKnown(const QWidget *window);
// The window's frame as the window system has it now (Qt's own record follows only
// the window's moves and resizes, not a frame the window manager sized later).
QRect WindowFrame(const QWidget *window);
// The frame's margins: the window's own once it is framed, else those of a framed
// window of the program (the window manager gives them all the same decorations),
// else none.
QMargins FrameMargins(const QWidget *window);
// The window's frame position, to keep; MoveFrameTo puts the frame back there, whole on
// the screen, also before the window manager has framed it.
QPoint FramePosition(const QWidget *window);
void MoveFrameTo(QWidget *window, const QPoint &framePos);
// Centres horizontally and puts the window a little above the middle, at the size it will show with.
void CenterForm(QWidget *window);
void CenterControlHorizontally(QWidget *control, QWidget *window);
void CenterControlWithin(QWidget *control, QWidget *outer);
void ClearWindowOwner(QWidget *window);
void SelectAllOnFocus(QLineEdit *box);

// File dialogs; "" on Cancel.
QString ShowOpenDialog(const QString &title, const QString &filter, const QString &initialDir = QString());
QString ShowSaveDialog(const QString &title, const QString &filter, const QString &initialDir = QString(),
                       const QString &fileName = QString(), const QString &defaultSuffix = QString());
QString ChooseHtmlFile();
QString ChooseAppletFile();
QString ChooseVideoFile();
QString ChooseAnyFile();
void ConfirmDeleteFile(const QString &path);
void ShowHelp(int context = 501);

// Paths.
struct SplitPathResult {
    QString dir;
    QString name;
    QString ext;
    bool hasExt = false; // false when the name was empty: the caller's extension stays
};
SplitPathResult SplitPath(const QString &path, const QString &separator = QStringLiteral("/"));
QString FileNameFromPath(const QString &path);
QString BackslashToSlash(const QString &text);
QString SlashToBackslash(const QString &text);
QString GetWindowsDir();
// Creates an empty temp file "~html<N>.tmp" (owner-only) in the folder (default IniDir).
QString MakeTempFileName(const QString &folder = QString());
// A unique, created, empty file name inside `folder` for untitled autosaves; the
// prefix is `name` cut at its first "." (at most 7 characters). "" on failure.
QString GetTempName(const QString &folder, const QString &name);
int MaxInt(int a, int b);

// Text files and lists.
// prefix + the file's text; "" after an error box when it can't be read.
QString ReadTextFile(const QString &path, const QString &prefix = QString());
// Writes the text and a closing "\r\n" (UTF-8, atomically); false after an error box.
bool WriteTextFile(const QString &path, const QString &text);
bool LoadTextFileIntoBox(const QString &path, QPlainTextEdit *box);
// Appends every line of the file; a missing or empty file adds nothing.
// An unreadable file adds nothing and sets `error`.
int LoadListFromFile(const QString &path, QListWidget *list, QString *error = nullptr);
// Writes one entry per line; an empty list leaves the file untouched (0).
// A failed write shows the error box and gives -1.
int SaveListToFile(const QString &path, QListWidget *list);
int InsertListItem(QListWidget *list, const QString &text);
void RemoveAdjacentDuplicates(QListWidget *list);
void RedrawOff(QWidget *w);
void RedrawOn(QWidget *w);

// Dialogs and flags.
// The stored bold/italic values of the default font: "True" or any non-zero number is on.
bool StoredFontFlag(const QString &value);
void ChooseDefaultFont(const QString &title = QStringLiteral("Select Font"));
// Lets pending events run; returns UserAbort.
bool PollUserAbort();

// The product title used on message boxes.
inline const QString ProductTitle = QStringLiteral("Markwell Quire 97");
