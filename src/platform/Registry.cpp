#include "Registry.h"

#include "IniFile.h"
#include "Paths.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

const QString HtmlClassName = QStringLiteral("Quire97.HtmlFile");

// Waits kept short: start-up must not hang on a broken desktop set-up.
constexpr int StartTimeoutMs = 2000;
constexpr int RunTimeoutMs = 3000;

bool sameText(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The desktop id that xdg-mime names as the default for text/html, or "".
QString defaultHtmlDesktopId()
{
    QProcess process;
    process.setProgram(QStringLiteral("xdg-mime"));
    process.setArguments({QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(StartTimeoutMs))
        return QString();
    if (!process.waitForFinished(RunTimeoutMs)) {
        process.kill();
        process.waitForFinished(RunTimeoutMs);
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    QString id = out.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(';'), 0, 0).trimmed();
    // A desktop id is a plain file name; anything else is not looked up.
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/')) || id.startsWith(QLatin1Char('.')))
        return QString();
    return id;
}

// The .desktop file of an id; "vendor-name.desktop" may also live at "vendor/name.desktop".
QString locateDesktopFile(const QString &id)
{
    QString candidate = id;
    for (;;) {
        const QString found = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, candidate);
        if (!found.isEmpty())
            return found;
        const qsizetype dash = candidate.indexOf(QLatin1Char('-'));
        if (dash < 0)
            return QString();
        candidate[dash] = QLatin1Char('/');
    }
}

// The Exec value of the [Desktop Entry] group, or "".
QString desktopExec(const QString &desktopFile)
{
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed() == QLatin1String("Exec"))
            return line.mid(eq + 1).trimmed();
    }
    return QString();
}

// Undoes the general string escapes of desktop entry values.
QString unescapeValue(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= value.size()) {
            out += c;
            continue;
        }
        const QChar n = value.at(++i);
        switch (n.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: out += QLatin1Char('\\'); out += n; break;
        }
    }
    return out;
}

// Splits an Exec command line into arguments by its quoting rules.
QStringList splitExec(const QString &exec)
{
    QStringList args;
    QString current;
    bool inQuotes = false;
    bool hasArg = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                current += exec.at(++i);
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
            hasArg = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (hasArg)
                args << current;
            current.clear();
            hasArg = false;
        } else {
            current += c;
            hasArg = true;
        }
    }
    if (hasArg)
        args << current;
    return args;
}

// Removes field codes: a code standing alone drops its argument; "%%" is a percent sign.
QStringList withoutFieldCodes(const QStringList &args)
{
    QStringList out;
    for (const QString &arg : args) {
        QString text;
        for (qsizetype i = 0; i < arg.size(); ++i) {
            if (arg.at(i) == QLatin1Char('%') && i + 1 < arg.size()) {
                if (arg.at(++i) == QLatin1Char('%'))
                    text += QLatin1Char('%');
                continue;
            }
            text += arg.at(i);
        }
        if (!text.isEmpty() || arg.isEmpty())
            out << text;
    }
    return out;
}

QString quotedIfNeeded(const QString &arg)
{
    if (arg.isEmpty() || arg.contains(QLatin1Char(' ')) || arg.contains(QLatin1Char('\t')))
        return QLatin1Char('"') + arg + QLatin1Char('"');
    return arg;
}

} // namespace

QString DesktopRegistry::commandFromDesktopExec(const QString &exec)
{
    const QStringList args = withoutFieldCodes(splitExec(unescapeValue(exec)));
    if (args.isEmpty() || args.first().isEmpty())
        return QString();
    QString program = args.first();
    if (!program.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(program);
        if (!found.isEmpty())
            program = found;
    }
    QString command = QLatin1Char('"') + program + QLatin1Char('"');
    for (qsizetype i = 1; i < args.size(); ++i)
        command += QLatin1Char(' ') + quotedIfNeeded(args.at(i));
    return command;
}

QString DesktopRegistry::defaultHtmlCommand()
{
    const QString id = defaultHtmlDesktopId();
    if (id.isEmpty())
        return QString();
    const QString file = locateDesktopFile(id);
    if (file.isEmpty())
        return QString();
    const QString command = commandFromDesktopExec(desktopExec(file));
    if (command.isEmpty())
        return QString();
    return command + QLatin1String(" %1");
}

QString DesktopRegistry::readValue(RegistryRoot root, const QString &keyPath, const QString &subKey)
{
    if (root != RegistryRoot::ClassesRoot)
        return QString();

    auto htmlCommand = [this]() {
        if (!m_htmlLooked) {
            m_htmlCommand = defaultHtmlCommand();
            m_htmlLooked = true;
        }
        return m_htmlCommand;
    };

    if (keyPath.isEmpty() && sameText(subKey, QStringLiteral(".htm")))
        return htmlCommand().isEmpty() ? QString() : HtmlClassName;

    if (sameText(keyPath, HtmlClassName + QLatin1String("\\shell\\open")) && sameText(subKey, QStringLiteral("command")))
        return htmlCommand();

    if (sameText(keyPath, QStringLiteral("CLSID"))) {
        const qsizetype sep = subKey.lastIndexOf(QLatin1Char('\\'));
        if (sep < 0 || !sameText(subKey.mid(sep + 1), QStringLiteral("LocalServer32")))
            return QString();
        const QString classId = subKey.left(sep);
        if (!classId.startsWith(QLatin1Char('{')) || !classId.endsWith(QLatin1Char('}')))
            return QString();
        const QString dataFile = Paths::withTrailingSlash(m_programDir) + QLatin1String("classids.ini");
        return IniFile::read(dataFile, classId, QStringLiteral("LocalServer32")).value_or(QString());
    }
    return QString();
}
