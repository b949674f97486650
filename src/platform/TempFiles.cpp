/*
 * Creates empty files with owner-only permissions under names that no file or link holds yet. Both
 * public functions build candidate names in a loop and pass each one to createExclusive. A name
 * that is already taken moves the loop to the next candidate; any other failure ends it at once
 * with that error. createNumbered counts upward from a number the caller keeps, while createUnique
 * draws six random characters from the system generator and gives up after 100 tries.
 */
#include "TempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <climits>

namespace {

// Enough for any folder left full of old temp names, small enough to end quickly.
constexpr int kMaxTries = 10000;

// The generator draws from sizeof kChars - 1 = 62 characters, because the size includes the
// terminating zero.
constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Applied as the permissions when the file is created.
constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

enum class CreateOutcome { Created, Taken, Failed };

// O_CREAT|O_EXCL: fails on any existing name, a dangling link included, so a link
// planted under the name is never followed.
CreateOutcome createExclusive(const QString &path, QString *error)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
        return CreateOutcome::Created;
    // Once the open has failed, this check separates a taken name, which the caller retries, from
    // a real error such as a missing or read-only folder; isSymLink covers a dangling link, for
    // which exists() is false.
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        return CreateOutcome::Taken;
    if (error)
        *error = file.errorString();
    return CreateOutcome::Failed;
}

// Only an empty folder is rejected here; a folder that does not exist shows up later as a Failed
// creation.
bool checkFolder(const QString &folder, QString *error)
{
    if (!folder.isEmpty())
        return true;
    if (error)
        *error = QStringLiteral("No folder given");
    return false;
}

} // namespace

namespace TempFiles {

QString createNumbered(const QString &folder, const QString &prefix, const QString &suffix,
                       int &counter, QString *error)
{
    if (!checkFolder(folder, error))
        return QString();
    const QDir dir(folder);
    // The counter is incremented before each try, so it always holds the last number tried.
    // Example: with counter 4 the first name is prefix5suffix; if that is taken, prefix6suffix is
    // next, and on success counter is 6. The INT_MAX bound stops the increment from overflowing.
    for (int tries = 0; tries < kMaxTries && counter < INT_MAX; ++tries) {
        ++counter;
        const QString path = dir.filePath(prefix + QString::number(counter) + suffix);
        switch (createExclusive(path, error)) {
        case CreateOutcome::Created:
            return path;
        case CreateOutcome::Failed:
            return QString();
        case CreateOutcome::Taken:
            break;
        }
    }
    if (error)
        *error = QStringLiteral("No free file name in %1").arg(QDir::toNativeSeparators(folder));
    return QString();
}

QString createUnique(const QString &folder, const QString &prefix, const QString &suffix,
                     QString *error)
{
    if (!checkFolder(folder, error))
        return QString();
    const QDir dir(folder);
    QRandomGenerator *random = QRandomGenerator::system();
    for (int tries = 0; tries < 100; ++tries) {
        QString name = prefix;
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(kChars[random->bounded(int(sizeof kChars - 1))]);
        name += suffix;
        const QString path = dir.filePath(name);
        switch (createExclusive(path, error)) {
        case CreateOutcome::Created:
            return path;
        case CreateOutcome::Failed:
            return QString();
        case CreateOutcome::Taken:
            break;
        }
    }
    if (error)
        *error = QStringLiteral("No free file name in %1").arg(QDir::toNativeSeparators(folder));
    return QString();
}

} // namespace TempFiles
