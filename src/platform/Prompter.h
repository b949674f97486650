#pragma once
// Every message box, input box and standard dialog goes through a Prompter,
// so that tests answer them from a script and nothing can block headless.

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Answer { OK, Cancel, Abort, Retry, Ignore, Yes, No };

// A file dialog request. `filter` uses the "Description|*.a;*.b|..." form.
struct FileDialogRequest {
    QString title;
    QString filter;
    int filterIndex = 1;
    QString initialDir;
    QString fileName;
    bool overwritePrompt = false; // save dialogs: ask before replacing a file
    QString defaultSuffix;        // save dialogs: added to a name typed without one
};

struct FontChoice {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
};

class Prompter {
public:
    virtual ~Prompter() = default;

    // `defaultAnswer`: the button Enter presses (else the box's first).
    virtual Answer message(MsgIcon icon, MsgButtons buttons, const QString &title, const QString &text,
                           std::optional<Answer> defaultAnswer = std::nullopt) = 0;
    // Returns nothing on Cancel.
    virtual std::optional<QString> inputBox(const QString &title, const QString &prompt, const QString &defaultText) = 0;
    // Return the chosen path, or "" on Cancel.
    virtual QString openFile(const FileDialogRequest &request) = 0;
    virtual QString saveFile(const FileDialogRequest &request) = 0;
    virtual QString chooseFolder(const QString &title, const QString &initialDir) = 0;
    virtual std::optional<FontChoice> chooseFont(const QString &title, const FontChoice &preset) = 0;
    virtual std::optional<QColor> chooseColor(const QString &title, const QColor &initial) = 0;
    // Print and print-setup dialogs; false on Cancel.
    virtual bool printDialog(QPrinter &printer) = 0;
    virtual bool printSetup(QPrinter &printer) = 0;
    // Runs one of the program's own modal windows; `name` is its class name.
    virtual int execDialog(QDialog &dialog, const QString &name) = 0;

    // The window that real dialogs are parented to.
    void setParentWidget(QWidget *w) { m_parent = w; }
    QWidget *parentWidget() const { return m_parent; }
    // The window asking now, when one said so (AskingWindow): its boxes belong to it,
    // whichever window has the keyboard meanwhile.
    void setAskingWindow(QWidget *w);
    QWidget *askingWindow() const;

private:
    QWidget *m_parent = nullptr;
    QPointer<QWidget> m_asking;
};

// Converts "Desc|*.a;*.b|All|*.*" into Qt's "Desc (*.a *.b);;All (*)" form.
// Patterns also match their upper-case spelling, as on a case-blind file system.
QString qtFileFilter(const QString &windowsFilter, int filterIndex, QString *selected);
