/*
 * Builds the lists of installed controls and insertable objects from INI-style class-id files.
 * Each file is read into sections. A section keeps its bracketed header, its first Name value and
 * its key names in lower case. The scan keeps the sections that have the wanted key, a name and a
 * braced header, and returns each one's name and its GUID without braces. The list of files to
 * read and the note the picker shows are built here too.
 */
#include "ClassIdSource.h"

#include "TextCodec.h"

#include <QFileInfo>

namespace {
struct Section {
    QString guid;
    QString name;
    QStringList keys;
};

QList<Section> readSections(const QString &file)
{
    QList<Section> sections;
    if (!QFileInfo(file).isFile())
        return sections;
    const std::optional<DecodedText> decoded = TextCodec::readFile(file);
    if (!decoded)
        return sections; // unreadable classes are left out
    // Lines are split at LF only; trimming removes the CR that a CR LF ending leaves behind.
    for (QString line : decoded->text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections.append(Section{line.mid(1, line.size() - 2).trimmed(), QString(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines are skipped when they come before the first section, have no '=' or have '=' as
        // their first character, or begin with ';'.
        if (sections.isEmpty() || eq <= 0 || line.startsWith(QLatin1Char(';')))
            continue;
        const QString key = line.left(eq).trimmed();
        sections.last().keys << key.toLower();
        // Only the first Name key of a section is kept; later ones are ignored.
        if (key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 && sections.last().name.isEmpty())
            sections.last().name = line.mid(eq + 1).trimmed();
    }
    return sections;
}
} // namespace

QList<ClassIdEntry> ScanClassIds(const QStringList &files, const QString &kind)
{
    QList<ClassIdEntry> found;
    const QString wanted = kind.toLower();
    for (const QString &file : files) {
        for (const Section &s : readSections(file)) {
            if (!s.keys.contains(wanted) || s.name.isEmpty())
                continue;
            // The header must be braced. The size check rejects "{}", so the GUID returned is
            // never empty.
            if (!s.guid.startsWith(QLatin1Char('{')) || !s.guid.endsWith(QLatin1Char('}')) || s.guid.size() < 3)
                continue;
            found.append(ClassIdEntry{s.name, s.guid.mid(1, s.guid.size() - 2)});
        }
    }
    return found;
}

QStringList ClassIdFiles(const QString &programDir, const QString &iniDir)
{
    const auto in = [](const QString &dir) {
        return dir.endsWith(QLatin1Char('/')) ? dir + QStringLiteral("classids.ini") : dir + QStringLiteral("/classids.ini");
    };
    QStringList files{in(programDir)};
    // The INI folder's file is added only when its absolute path names a different file, so one
    // file is never read twice.
    if (!iniDir.isEmpty() && QFileInfo(in(iniDir)).absoluteFilePath() != QFileInfo(in(programDir)).absoluteFilePath())
        files << in(iniDir);
    return files;
}

QString ClassIdSourceNote(const QStringList &files, bool nothingListed)
{
    const QString from = files.join(QStringLiteral(" and "));
    if (!nothingListed)
        return QStringLiteral("Listed from ") + from + QLatin1Char('.');
    return QStringLiteral("No controls or insertable objects are listed. The list comes from ") + from +
           QStringLiteral(": each class is a section such as [{GUID}] with a Name key and a Control or "
                          "Insertable key.");
}
