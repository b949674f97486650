#pragma once
// The whole program started the way main() starts it (StartProgram), with the
// test's fakes as its services and the main window shown: the fixture of every
// test that needs the program. Tests reach documents through the document
// model and widgets the way a user finds them: by their object names.

#include "AppFixture.h"

#include <functional>

class Document;
class QAbstractButton;
class QAction;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

struct EditorProgram {
    // Starts at once; with StartLater the test first prepares the program and
    // configuration folders (INI file, buttons file), then calls start().
    enum StartLater { Later };
    EditorProgram();
    explicit EditorProgram(StartLater);
    ~EditorProgram();

    // Runs start-up with `commandLine` (one file, or nothing). New documents
    // get no start template, so tests see only their own text.
    void start(const QString &commandLine = QString());

    // A new document in its window holding `text`, the selection from `anchor`
    // to `caret` (the caret at the anchor when caret < 0), not changed.
    Document *open(const QString &text = QString(), int anchor = 0, int caret = -1);
    int windows() const;

    // The main window's own menu items, menus and tool bar buttons by object
    // name (never those of a document window); nullptr when there is none.
    QAction *menuItem(const QString &name) const;
    QMenu *menu(const QString &name) const;
    QAbstractButton *toolButton(const QString &name) const;
    QMdiArea *mdiArea() const;
    // The menus the menu bar shows now (a document window's while one is active).
    QList<QMenu *> shownMenus() const;
    // What the main window's status line shows.
    QString statusLine() const;

    AppFixture f;
    RecordingHelp help;
    // The main window as a user sees it.
    QMainWindow *main = nullptr;
};

// A document window's own menus, menu items and tool strip buttons by object name.
QMenu *documentMenu(const Document *doc, const QString &name);
QAction *documentMenuItem(const Document *doc, const QString &name);
// Chooses the document window's menu item of the command `id`, as a click on it
// does; false when the window has no such item or it is disabled.
bool chooseDocumentCommand(const Document *doc, const QString &id);
// The menus the document window shows in the menu bar while it is active.
QList<QMenu *> documentMenus(const Document *doc);
QAbstractButton *documentButton(const Document *doc, const QString &name);
// The main window's sub-window that shows the document; nullptr outside one.
QMdiSubWindow *subWindowOf(const Document *doc);
// Closes the document's window as its close box does; false when the close was cancelled.
bool closeDocument(const Document *doc);

// Opens every window that an item of the document window's menus or a button of
// the main window's tool bar opens (but those that end the run or the document),
// and hands each to `visit` once, shown: a modal one while it runs (it is then
// cancelled), the others as they stay open. The prompter must only record.
void VisitEveryOpenedWindow(EditorProgram &p, Document *doc, const std::function<void(QWidget *window)> &visit);
