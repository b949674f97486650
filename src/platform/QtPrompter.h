#pragma once
#include "Prompter.h"

class QWidget;

// The window a box asks from: the modal window open, else `asker` (the window
// that said it asks) when shown, else the active window, else `fallback` (the
// main window). An active window hidden by now (a modal window just closed,
// whose activation the window system may still be telling) asks for the shown
// window it belongs to.
QWidget *PromptOwner(QWidget *fallback, QWidget *asker = nullptr);

// The real dialogs.
class QtPrompter : public Prompter {
public:
    Answer message(MsgIcon icon, MsgButtons buttons, const QString &title, const QString &text,
                   std::optional<Answer> defaultAnswer = std::nullopt) override;
    std::optional<QString> inputBox(const QString &title, const QString &prompt, const QString &defaultText) override;
    QString openFile(const FileDialogRequest &request) override;
    QString saveFile(const FileDialogRequest &request) override;
    QString chooseFolder(const QString &title, const QString &initialDir) override;
    std::optional<FontChoice> chooseFont(const QString &title, const FontChoice &preset) override;
    std::optional<QColor> chooseColor(const QString &title, const QColor &initial) override;
    bool printDialog(QPrinter &printer) override;
    bool printSetup(QPrinter &printer) override;
    int execDialog(QDialog &dialog, const QString &name) override;
};
