/*
 * Answers registry look-ups on Linux by building values from desktop files. The ".htm" class and
 * its open command come from the desktop's default program for text/html. That program is found by
 * walking XDG association files for a desktop id, locating the id's .desktop file, reading its
 * Exec line, unescaping and splitting it, dropping field codes, and appending " %1". Class-id
 * servers are read from classids.ini in the program directory. Each DesktopRegistry does the HTML
 * look-up at most once and keeps the result, even when it is empty.
 */
#include "Registry.h"

#include "FileIO.h"
#include "IniFile.h"
#include "Paths.h"

#include <QFile>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Returned as the class of ".htm" and matched, case-insensitively, at the start of the
// open-command key path.
const QString HtmlClassName = QStringLiteral("Quire97.HtmlFile");

bool sameText(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString locateDesktopFile(const QString &id);

// Folders named by an XDG path variable (colon-separated), else its defaults.
QStringList xdgDirs(const char *variable, const QStringList &defaults)
{
    QStringList dirs;
    for (const QString &d : qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(d))
            dirs << d;
    // Example: XDG_DATA_DIRS="relative:/opt/share" gives just "/opt/share"; unset, or holding only
    // relative entries, it gives `defaults`.
    return dirs.isEmpty() ? defaults : dirs;
}

// The first installed desktop id of a ";"-separated list.
QString firstInstalled(const QString &list)
{
    for (const QString &entry : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Entries are trimmed, so "a.desktop ; b.desktop" is read as two ids.
        const QString id = entry.trimmed();
        // A desktop id is a plain file name; anything else is not looked up.
        if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/')) || id.startsWith(QLatin1Char('.')))
            continue;
        // Example: for "a.desktop;b.desktop" where only b's file is found, the result is
        // "b.desktop".
        if (!locateDesktopFile(id).isEmpty())
            return id;
    }
    return QString();
}

// The desktop id of the default program for text/html, read from the desktop's
// association files in their order of precedence (no helper program: start-up
// must not wait for one).
QString defaultHtmlDesktopId()
{
    const QString home = QDir::homePath();
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored and the home default is used; XDG_DATA_HOME
    // below works the same way.
    if (configHome.isEmpty() || !QDir::isAbsolutePath(configHome))
        configHome = home + QStringLiteral("/.config");
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
        dataHome = home + QStringLiteral("/.local/share");
    const QStringList configDirs = xdgDirs("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    const QStringList dataDirs = xdgDirs("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});

    QStringList desktops;
    for (const QString &d : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops << d.toLower();

    // Folder order is the precedence: config home, each config dir, the data home's applications
    // folder, then each data dir's applications folder.
    QStringList folders{configHome};
    folders << configDirs << dataHome + QStringLiteral("/applications");
    for (const QString &d : dataDirs)
        folders << d + QStringLiteral("/applications");

    const QString key = QStringLiteral("text/html");
    for (const QString &folder : folders) {
        QStringList files;
        // Desktop-specific lists come first, lower-cased: with XDG_CURRENT_DESKTOP="One:Two" a
        // folder is searched in one-mimeapps.list, two-mimeapps.list, then mimeapps.list.
        for (const QString &desktop : desktops)
            files << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        files << folder + QStringLiteral("/mimeapps.list");
        for (const QString &file : files) {
            // A missing file or key reads as empty, and so does a list that names no installed id;
            // either way the search goes on to the next file.
            const QString id = firstInstalled(IniFile::read(file, QStringLiteral("Default Applications"), key).value_or(QString()));
            if (!id.isEmpty())
                return id;
        }
    }
    // Older desktops: defaults.list, then any program that says it opens HTML.
    for (const QString &folder : folders) {
        const QString id = firstInstalled(
            IniFile::read(folder + QStringLiteral("/defaults.list"), QStringLiteral("Default Applications"), key).value_or(QString()));
        if (!id.isEmpty())
            return id;
    }
    for (const QString &folder : folders) {
        const QString id = firstInstalled(
            IniFile::read(folder + QStringLiteral("/mimeinfo.cache"), QStringLiteral("MIME Cache"), key).value_or(QString()));
        if (!id.isEmpty())
            return id;
    }
    return QString();
}

// The .desktop file of an id; "vendor-name.desktop" may also live at "vendor/name.desktop".
QString locateDesktopFile(const QString &id)
{
    QString candidate = id;
    for (;;) {
        // Searches the standard applications folders for the candidate relative path.
        const QString found = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, candidate);
        if (!found.isEmpty())
            return found;
        const qsizetype dash = candidate.indexOf(QLatin1Char('-'));
        if (dash < 0)
            return QString();
        // Each pass turns the next dash into a slash: "a-b-c.desktop" is tried as itself, then
        // "a/b-c.desktop", then "a/b/c.desktop", then given up.
        candidate[dash] = QLatin1Char('/');
    }
}

// The Exec value of the [Desktop Entry] group, or "".
QString desktopExec(const QString &desktopFile)
{
    QFile file(desktopFile);
    // An unreadable file gives "".
    if (!FileIO::openForReading(file))
        return QString();
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // A group header switches reading on for [Desktop Entry] and off for any other group.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The first Exec key wins; the key is trimmed, so "Exec = x" is found too, and "Exec" with
        // no "=" is not.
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
        // A backslash as the last character has nothing to escape and is kept as is.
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
        // Unknown escapes keep their backslash: "\;" stays "\;".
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
            // Inside quotes a backslash takes the next character literally, so \" adds a quote
            // without ending the argument.
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                current += exec.at(++i);
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
            // Set at the opening quote, so "" still yields one empty argument.
            hasArg = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            // Runs of blanks produce no empty arguments, because hasArg is false between them.
            if (hasArg)
                args << current;
            current.clear();
            hasArg = false;
        } else {
            current += c;
            hasArg = true;
        }
    }
    // Example: `prog "a b" c` splits into prog, a b, c; an unclosed quote runs to the end of the
    // line.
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
            // A "%" as the last character has no code after it and is kept.
            if (arg.at(i) == QLatin1Char('%') && i + 1 < arg.size()) {
                if (arg.at(++i) == QLatin1Char('%'))
                    text += QLatin1Char('%');
                // Any other code letter is dropped along with its percent sign.
                continue;
            }
            text += arg.at(i);
        }
        // An argument that only held codes, such as "%U", is dropped; one that was empty from the
        // start ("") is kept. "--x=%f" becomes "--x=".
        if (!text.isEmpty() || arg.isEmpty())
            out << text;
    }
    return out;
}

QString quotedIfNeeded(const QString &arg)
{
    // Empty arguments are quoted too, so they survive as a separate argument in the command
    // string.
    if (arg.isEmpty() || arg.contains(QLatin1Char(' ')) || arg.contains(QLatin1Char('\t')))
        return QLatin1Char('"') + arg + QLatin1Char('"');
    return arg;
}

} // namespace

QString DesktopRegistry::commandFromDesktopExec(const QString &exec)
{
    // Unescaping comes before splitting, so a "\s" inside an unquoted argument becomes a space
    // within that argument.
    const QStringList args = withoutFieldCodes(splitExec(unescapeValue(exec)));
    if (args.isEmpty() || args.first().isEmpty())
        return QString();
    QString program = args.first();
    // A bare program name is resolved on PATH; if it is not found there, the bare name stays.
    if (!program.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(program);
        if (!found.isEmpty())
            program = found;
    }
    // Example: Exec "web --new %U", with web found on PATH at /usr/bin/web, gives "/usr/bin/web"
    // --new, the program always in quotes.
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
    // " %1" marks where the caller puts the file to open.
    return command + QLatin1String(" %1");
}

QString DesktopRegistry::readValue(RegistryRoot root, const QString &keyPath, const QString &subKey)
{
    // Every other root has no keys.
    if (root != RegistryRoot::ClassesRoot)
        return QString();

    // Caches on the first call that needs it; m_htmlLooked also records an empty result, so the
    // desktop files are read at most once per object.
    auto htmlCommand = [this]() {
        if (!m_htmlLooked) {
            m_htmlCommand = defaultHtmlCommand();
            m_htmlLooked = true;
        }
        return m_htmlCommand;
    };

    if (keyPath.isEmpty() && sameText(subKey, QStringLiteral(".htm")))
        return htmlCommand().isEmpty() ? QString() : HtmlClassName;

    // Keys use backslash separators and compare case-insensitively, as registry paths do.
    if (sameText(keyPath, HtmlClassName + QLatin1String("\\shell\\open")) && sameText(subKey, QStringLiteral("command")))
        return htmlCommand();

    if (sameText(keyPath, QStringLiteral("CLSID"))) {
        // Example: subKey "{X}\LocalServer32" gives classId "{X}"; any other last segment, or no
        // backslash, gives "".
        const qsizetype sep = subKey.lastIndexOf(QLatin1Char('\\'));
        if (sep < 0 || !sameText(subKey.mid(sep + 1), QStringLiteral("LocalServer32")))
            return QString();
        const QString classId = subKey.left(sep);
        if (!classId.startsWith(QLatin1Char('{')) || !classId.endsWith(QLatin1Char('}')))
            return QString();
        const QString dataFile = Paths::withTrailingSlash(m_programDir) + QLatin1String("classids.ini");
        // The class id is the section name and LocalServer32 the key; a missing file, section or
        // key gives "".
        return IniFile::read(dataFile, classId, QStringLiteral("LocalServer32")).value_or(QString());
    }
    return QString();
}
