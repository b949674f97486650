#pragma once
#include "Prompter.h"

#include <QList>

// Answers prompts from a script and records every prompt it was shown.
// A prompt that the script does not expect is recorded in `unexpected()` and
// answered with Cancel (or OK for a box that has only OK), so nothing blocks.
// When the prompter goes, the running test fails if a scripted answer was left
// unused or a prompt came that nobody scripted, unless it was put in recording
// mode: there every prompt gets that default answer and the test reads what
// was asked from `asked()`.
// With a log file set (QUIRE97_PROMPT_LOG), every prompt is also appended to it:
// that is how a test reads the prompts of a second process.
class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter() = default;
    ~ScriptedPrompter() override;
    ScriptedPrompter(const ScriptedPrompter &) = delete;
    ScriptedPrompter &operator=(const ScriptedPrompter &) = delete;

    enum class Kind { Message, Input, OpenFile, SaveFile, Folder, Font, Color, Print, PrintSetup, Dialog };

    struct Asked {
        Kind kind;
        QString title;
        QString text;          // message text, prompt, dialog name or filter
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::OK;
        std::optional<Answer> defaultAnswer; // a message's button that Enter presses, when set
        QString detail;        // initial folder of a file dialog
        QWidget *parent = nullptr; // the window it would sit over (the asking window, else the main one), when shown
    };

    struct Expectation {
        Kind kind;
        QString match;         // must be contained in the text (empty: any)
        Answer answer = Answer::OK;
        QString value;         // path, folder or input text; a null value means Cancel
        std::optional<FontChoice> font;
        std::optional<QColor> color;
        std::function<int(QDialog &)> dialog;
        bool accept = true;    // print dialogs
    };

    // Script helpers; expectations are consumed in order.
    ScriptedPrompter &expectMessage(const QString &match, Answer answer = Answer::OK);
    ScriptedPrompter &expectInput(const QString &match, const std::optional<QString> &value);
    ScriptedPrompter &expectOpenFile(const QString &path);  // "" = Cancel
    ScriptedPrompter &expectSaveFile(const QString &path);
    ScriptedPrompter &expectFolder(const QString &path);
    ScriptedPrompter &expectFont(const std::optional<FontChoice> &font);
    ScriptedPrompter &expectColor(const std::optional<QColor> &color);
    ScriptedPrompter &expectPrint(bool accept, Kind kind = Kind::Print);
    ScriptedPrompter &expectDialog(const QString &name, std::function<int(QDialog &)> handler);
    // The prompt of `kind` whose text contains `match`, answered with Cancel.
    ScriptedPrompter &expectCancel(Kind kind, const QString &match = QString());
    ScriptedPrompter &expect(const Expectation &e);

    // Every prompt from now on is answered by default and only recorded; a
    // script still answers the prompts it matches.
    void record() { m_recording = true; }
    // While recording, a dialog no script answers goes to this handler when set
    // (a test that visits every window a command opens); else it is rejected.
    std::function<int(QDialog &)> everyDialog;
    bool recording() const { return m_recording; }
    // What breaks the contract, one a line ("" when none): answers left
    // unused, and prompts nobody scripted unless recording.
    QString leftovers() const;

    const QList<Asked> &asked() const { return m_asked; }
    const QStringList &unexpected() const { return m_unexpected; }
    int pending() const { return int(m_script.size()); }
    // Messages shown, as "title|text".
    QStringList messages() const;
    void setLogFile(const QString &path) { m_logFile = path; }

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

private:
    std::optional<Expectation> take(const Asked &asked);
    void log(const Asked &asked);

    QList<Expectation> m_script;
    QList<Asked> m_asked;
    QStringList m_unexpected;
    QString m_logFile;
    bool m_recording = false;
};
