/*
 * Implements the scripted prompter. Each prompt override builds an Asked record and passes it to
 * take. take appends the record to the history, logs it, and consumes the head of the script only
 * when the kinds agree and the text contains the match string. Any other prompt goes to the
 * unexpected list and gets a default answer. The expect helpers fill in Expectation fields and
 * append them in call order. At destruction, leftovers lists unused script entries and, unless
 * recording, unscripted prompts, failing the running test.
 */
#include "ScriptedPrompter.h"

#include <QDialog>
#include <QWidget>
#include <QFile>
#include <QTest>

namespace {

// These names appear in leftovers, in unexpected entries and in the log lines.
QString kindName(ScriptedPrompter::Kind k)
{
    switch (k) {
    case ScriptedPrompter::Kind::Message: return QStringLiteral("message");
    case ScriptedPrompter::Kind::Input: return QStringLiteral("input");
    case ScriptedPrompter::Kind::OpenFile: return QStringLiteral("open");
    case ScriptedPrompter::Kind::SaveFile: return QStringLiteral("save");
    case ScriptedPrompter::Kind::Folder: return QStringLiteral("folder");
    case ScriptedPrompter::Kind::Font: return QStringLiteral("font");
    case ScriptedPrompter::Kind::Color: return QStringLiteral("color");
    case ScriptedPrompter::Kind::Print: return QStringLiteral("print");
    case ScriptedPrompter::Kind::PrintSetup: return QStringLiteral("printsetup");
    case ScriptedPrompter::Kind::Dialog: return QStringLiteral("dialog");
    }
    return QString();
}

ScriptedPrompter::Expectation make(ScriptedPrompter::Kind kind, const QString &match)
{
    ScriptedPrompter::Expectation e;
    e.kind = kind;
    e.match = match;
    return e;
}

ScriptedPrompter::Asked makeAsked(ScriptedPrompter::Kind kind, const QString &title, const QString &text,
                              const QString &detail = QString())
{
    ScriptedPrompter::Asked a;
    a.kind = kind;
    a.title = title;
    a.text = text;
    a.detail = detail;
    return a;
}

} // namespace

ScriptedPrompter::~ScriptedPrompter()
{
    // A test that failed already has leftovers for its own reason; outside a
    // test function there is nothing to fail.
    if (!QTest::currentTestFunction() || QTest::currentTestFailed())
        return;
    const QString problems = leftovers();
    if (!problems.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("prompt script not met:\n") + problems), __FILE__, __LINE__);
}

// Unscripted prompts are left out while recording because default answers are wanted then. Unused
// script entries are always reported, as "unused kind|match".
QString ScriptedPrompter::leftovers() const
{
    QStringList lines;
    if (!m_recording)
        for (const QString &u : m_unexpected)
            lines << QStringLiteral("  unexpected ") + u;
    for (const Expectation &e : m_script)
        lines << QStringLiteral("  unused ") + kindName(e.kind) + QLatin1Char('|') + e.match;
    return lines.join(QLatin1Char('\n'));
}

ScriptedPrompter &ScriptedPrompter::expect(const Expectation &e)
{
    m_script.append(e);
    return *this;
}

ScriptedPrompter &ScriptedPrompter::expectMessage(const QString &match, Answer answer)
{
    Expectation e = make(Kind::Message, match);
    e.answer = answer;
    return expect(e);
}

ScriptedPrompter &ScriptedPrompter::expectInput(const QString &match, const std::optional<QString> &value)
{
    Expectation e = make(Kind::Input, match);
    // A missing value scripts a Cancel; for example, expectInput("Name", std::nullopt) makes
    // inputBox return nullopt.
    e.value = value ? *value : QString();
    e.answer = value ? Answer::OK : Answer::Cancel;
    return expect(e);
}

ScriptedPrompter &ScriptedPrompter::expectOpenFile(const QString &path)
{
    // An empty match accepts any file dialog of this kind, and an empty path makes openFile return
    // an empty string.
    Expectation e = make(Kind::OpenFile, QString());
    e.value = path;
    return expect(e);
}

ScriptedPrompter &ScriptedPrompter::expectSaveFile(const QString &path)
{
    Expectation e = make(Kind::SaveFile, QString());
    e.value = path;
    return expect(e);
}

ScriptedPrompter &ScriptedPrompter::expectFolder(const QString &path)
{
    Expectation e = make(Kind::Folder, QString());
    e.value = path;
    return expect(e);
}

ScriptedPrompter &ScriptedPrompter::expectFont(const std::optional<FontChoice> &font)
{
    Expectation e = make(Kind::Font, QString());
    e.font = font;
    return expect(e);
}

ScriptedPrompter &ScriptedPrompter::expectColor(const std::optional<QColor> &color)
{
    Expectation e = make(Kind::Color, QString());
    e.color = color;
    return expect(e);
}

// The kind parameter lets one helper script either a Print or a PrintSetup prompt.
ScriptedPrompter &ScriptedPrompter::expectPrint(bool accept, Kind kind)
{
    Expectation e = make(kind, QString());
    e.accept = accept;
    return expect(e);
}

ScriptedPrompter &ScriptedPrompter::expectDialog(const QString &name, std::function<int(QDialog &)> handler)
{
    Expectation e = make(Kind::Dialog, name);
    e.dialog = std::move(handler);
    return expect(e);
}

// Both answer and accept are set, so this works for messages, input boxes and print dialogs alike.
// File and folder values stay empty, and font and color stay unset.
ScriptedPrompter &ScriptedPrompter::expectCancel(Kind kind, const QString &match)
{
    Expectation e = make(kind, match);
    e.answer = Answer::Cancel;
    e.accept = false;
    return expect(e);
}

QStringList ScriptedPrompter::messages() const
{
    QStringList out;
    for (const Asked &a : m_asked)
        if (a.kind == Kind::Message)
            out << a.title + QLatin1Char('|') + a.text;
    return out;
}

void ScriptedPrompter::log(const Asked &a)
{
    // Without a log file nothing is written. The file is opened for appending on each prompt, and
    // a failed open is skipped without notice.
    if (m_logFile.isEmpty())
        return;
    QFile f(m_logFile);
    if (!f.open(QIODevice::Append))
        return;
    QString text = a.text;
    // Only the text is escaped, so that each prompt stays on one line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\\r\\n"));
    f.write((kindName(a.kind) + QLatin1Char('|') + a.title + QLatin1Char('|') + text + QLatin1Char('\n')).toUtf8());
}

std::optional<ScriptedPrompter::Expectation> ScriptedPrompter::take(const Asked &a)
{
    m_asked.append(a);
    log(a);
    if (!m_script.isEmpty()) {
        const Expectation &e = m_script.first();
        // Only the head is compared. For example, with the script [Message "Save"], an Input
        // prompt is recorded as unexpected and the Message entry keeps waiting; it is never
        // skipped.
        if (e.kind == a.kind && (e.match.isEmpty() || a.text.contains(e.match)))
            return m_script.takeFirst();
    }
    m_unexpected << kindName(a.kind) + QLatin1Char('|') + a.title + QLatin1Char('|') + a.text;
    return std::nullopt;
}

Answer ScriptedPrompter::message(MsgIcon icon, MsgButtons buttons, const QString &title, const QString &text,
                                 std::optional<Answer> defaultAnswer)
{
    Asked a = makeAsked(Kind::Message, title, text);
    // The parent is the first of askingWindow() and parentWidget() that is visible, or null when
    // neither is.
    if (askingWindow() && askingWindow()->isVisible())
        a.parent = askingWindow();
    else if (parentWidget() && parentWidget()->isVisible())
        a.parent = parentWidget();
    a.icon = icon;
    a.buttons = buttons;
    a.defaultAnswer = defaultAnswer;
    const auto e = take(a);
    if (e)
        return e->answer;
    // An unscripted box with only OK answers OK; any other unscripted box answers Cancel.
    return buttons == MsgButtons::OK ? Answer::OK : Answer::Cancel;
}

std::optional<QString> ScriptedPrompter::inputBox(const QString &title, const QString &prompt, const QString &)
{
    const auto e = take(makeAsked(Kind::Input, title, prompt));
    // An unscripted prompt or a scripted Cancel gives nullopt.
    if (!e || e->answer == Answer::Cancel)
        return std::nullopt;
    return e->value;
}

QString ScriptedPrompter::openFile(const FileDialogRequest &r)
{
    // For file dialogs the filter serves as the text to match and the initial folder is kept as
    // the detail.
    const auto e = take(makeAsked(Kind::OpenFile, r.title, r.filter, r.initialDir));
    return e ? e->value : QString();
}

QString ScriptedPrompter::saveFile(const FileDialogRequest &r)
{
    const auto e = take(makeAsked(Kind::SaveFile, r.title, r.filter, r.initialDir));
    return e ? e->value : QString();
}

QString ScriptedPrompter::chooseFolder(const QString &title, const QString &initialDir)
{
    const auto e = take(makeAsked(Kind::Folder, title, QString(), initialDir));
    return e ? e->value : QString();
}

std::optional<FontChoice> ScriptedPrompter::chooseFont(const QString &title, const FontChoice &preset)
{
    // The font prompt is matched against the preset's name, and the color prompt against
    // initial.name(), a "#rrggbb" string.
    const auto e = take(makeAsked(Kind::Font, title, preset.name));
    return e ? e->font : std::nullopt;
}

std::optional<QColor> ScriptedPrompter::chooseColor(const QString &title, const QColor &initial)
{
    const auto e = take(makeAsked(Kind::Color, title, initial.name()));
    return e ? e->color : std::nullopt;
}

bool ScriptedPrompter::printDialog(QPrinter &)
{
    const auto e = take(makeAsked(Kind::Print, QString(), QString()));
    // An unscripted print prompt counts as cancelled.
    return e && e->accept;
}

bool ScriptedPrompter::printSetup(QPrinter &)
{
    const auto e = take(makeAsked(Kind::PrintSetup, QString(), QString()));
    return e && e->accept;
}

int ScriptedPrompter::execDialog(QDialog &dialog, const QString &name)
{
    const auto e = take(makeAsked(Kind::Dialog, dialog.windowTitle(), name));
    // Only while recording, and only for dialogs no script answers, does the everyDialog handler
    // run.
    if (!e && m_recording && everyDialog)
        return everyDialog(dialog);
    // Without a handler the dialog is never shown and is reported as rejected.
    if (!e || !e->dialog)
        return QDialog::Rejected;
    return e->dialog(dialog);
}
