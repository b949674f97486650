#include "AidletEngine.h"

#include "FileIO.h"
#include "ListingParser.h"
#include "PublishTransfer.h"
#include "modFileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString joined(const QString &folder, const QString &name)
{
    return QDir::cleanPath(folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name);
}

// Local paths are checked by their bytes: a name that is not UTF-8 has no
// other way to the file.
bool localStat(const QString &path, struct stat &st, bool followLink = true)
{
    const QByteArray native = FileIO::nativePath(path);
    return (followLink ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st)) == 0;
}

bool isLocalFile(const QString &path)
{
    struct stat st {};
    return localStat(path, st) && S_ISREG(st.st_mode);
}

// A name that can't go to the server is named with the reason.
QString refusedLine(const QString &name)
{
    return QStringLiteral("Error while transferring ") + name + QStringLiteral(": its name can't be transferred")
           + UnsafeNameReasons();
}

// A folder a tree command leaves alone because it lies too deep; `done` says what was not done to it.
QString tooDeepLine(const QString &path, const QString &done)
{
    return path + QLatin1Char(' ') + done + QStringLiteral(": it lies more than ") + QString::number(AidletEngine::MaxTreeDepth)
           + QStringLiteral(" folders deep");
}

QString tooDeepLine(const QString &path)
{
    return tooDeepLine(path, QStringLiteral("not transferred"));
}
} // namespace

void AidletEngine::say(const QString &line) const
{
    if (status)
        status(line);
}

QString AidletEngine::failedLine() const
{
    const QString reason = m_remote ? m_remote->lastError() : QString();
    return reason.isEmpty() ? QStringLiteral(" failed") : QStringLiteral(" failed: ") + reason;
}

void AidletEngine::between() const
{
    if (pump)
        pump();
}

// ---- local side ----------------------------------------------------------

void AidletEngine::setLocalFolder(const QString &absolute)
{
    m_local = QDir::cleanPath(QDir(absolute).absolutePath());
}

QString AidletEngine::localPath(const QString &name) const
{
    return QDir::isAbsolutePath(name) ? QDir::cleanPath(name) : joined(m_local, name);
}

bool AidletEngine::isLocalLink(const QString &name) const
{
    struct stat st {};
    return localStat(localPath(name), st, false) && S_ISLNK(st.st_mode);
}

QList<AidletEntry> AidletEngine::ListLocalDir(const QString &folder)
{
    // Read by the system's own calls: Qt's listing leaves out names that are not UTF-8.
    QStringList folders, files;
    if (DIR *dir = ::opendir(FileIO::nativePath(folder).constData())) {
        while (const dirent *e = ::readdir(dir)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
                continue;
            // A link to a folder is listed as a folder.
            bool isFolder = e->d_type == DT_DIR;
            if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
                struct stat st {};
                isFolder = ::fstatat(::dirfd(dir), e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
            }
            (isFolder ? folders : files) << FileIO::pathFromNative(e->d_name);
        }
        ::closedir(dir);
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    QList<AidletEntry> out;
    for (const QString &f : folders)
        out << AidletEntry{f, AidletEntry::Folder};
    for (const QString &f : files)
        out << AidletEntry{f, AidletEntry::File};
    return out;
}

QStringList AidletEngine::Drives()
{
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    std::sort(roots.begin() + 1, roots.end());
    return roots;
}

void AidletEngine::ShowLocalDir()
{
    m_localEntries = ListLocalDir(m_local);
    say(QStringLiteral("Listing directory for ") + m_local);
    if (localShown)
        localShown();
}

bool AidletEngine::ChangeLocalDir(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString target = localPath(path);
    struct stat st {};
    const bool ok = localStat(target, st) && S_ISDIR(st.st_mode)
                    && ::access(FileIO::nativePath(target).constData(), X_OK) == 0;
    if (ok)
        m_local = target;
    say(QStringLiteral("ChDir ") + path + (ok ? QStringLiteral(" succeeded") : QStringLiteral(" failed")));
    return ok;
}

bool AidletEngine::MakeLocalDir(const QString &name)
{
    const bool ok = QDir(m_local).mkdir(name);
    say(ok ? QStringLiteral("MkDir successful") : QStringLiteral("MkDir failed"));
    return ok;
}

bool AidletEngine::DeleteLocalFile(const QString &name)
{
    // A link goes itself, whatever it points to.
    const bool ok = QFile::remove(localPath(name));
    say(QStringLiteral("Delete ") + name
        + (ok ? QStringLiteral(" succeeded") : QStringLiteral(" failed; check if read-only or hidden")));
    return ok;
}

bool AidletEngine::RemoveLocalDir(const QString &name)
{
    const bool ok = isLocalLink(name) ? QFile::remove(localPath(name)) : QDir(m_local).rmdir(name);
    say(QStringLiteral("Remove dir ") + name + (ok ? QStringLiteral(" succeeded") : QStringLiteral(" failed")));
    return ok;
}

bool AidletEngine::RenameLocal(const QString &from, const QString &to)
{
    // Never over an existing entry.
    const QString target = localPath(to);
    const bool ok = !QFileInfo::exists(target) && !QFileInfo(target).isSymLink() && QFile::rename(localPath(from), target);
    say(QStringLiteral("Rename ") + from + QStringLiteral(" to ") + to
        + (ok ? QStringLiteral(" succeeded") : QStringLiteral(" failed")));
    return ok;
}

bool AidletEngine::DeleteLocalDir(const QString &name)
{
    const QString start = m_local;
    if (name.contains(QLatin1Char('/')) || name == QLatin1String("..") || isLocalLink(name) || !ChangeLocalDir(name)) {
        say(QStringLiteral("Cannot change current directory to ") + name);
        return false;
    }
    const QString here = m_local;
    ShowLocalDir();
    const QList<AidletEntry> entries = m_localEntries;
    for (const AidletEntry &e : entries) {
        if (e.kind != AidletEntry::Folder || QFileInfo(joined(here, e.name)).isSymLink())
            continue;
        if (!DeleteLocalDir(e.name))
            return false;
        between();
    }
    for (const AidletEntry &e : entries) {
        // Every delete acts inside the folder being emptied, named absolutely.
        const QString path = joined(here, e.name);
        const QFileInfo info(path);
        const bool ok = (e.kind == AidletEntry::Folder && !info.isSymLink()) ? QDir(here).rmdir(e.name) : QFile::remove(path);
        if (!ok) {
            say(QStringLiteral("Remove dir failed on ") + e.name + QStringLiteral("; check if read-only or hidden"));
            return false;
        }
    }
    m_local = start;
    say(QStringLiteral("ChDir .. succeeded"));
    ShowLocalDir();
    return true;
}

// ---- remote side ---------------------------------------------------------

QString AidletEngine::remoteFolder() const
{
    return m_remote ? m_remote->currentFolder() : QString();
}

QString AidletEngine::remotePath(const QString &name) const
{
    return name.startsWith(QLatin1Char('/')) ? QDir::cleanPath(name) : joined(remoteFolder(), name);
}

QString AidletEngine::RemoteRootFolder(const QString &loginFolder, const QString &remoteRoot)
{
    const QString root = remoteRoot.trimmed();
    if (root.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(root);
    return root.isEmpty() ? QDir::cleanPath(loginFolder) : joined(loginFolder, root);
}

bool AidletEngine::ChangeRemoteDir(const QString &path)
{
    // Names are used as they are: a listed name may begin or end with blanks.
    const QString p = path;
    if (p.trimmed().isEmpty() || !m_remote)
        return false;
    const bool ok = m_remote->changeFolder(remotePath(p)) == FtpSession::Ok;
    say(QStringLiteral("ChDir ") + p + (ok ? QStringLiteral(" succeeded") : QStringLiteral(" failed")));
    return ok;
}

bool AidletEngine::ListRemoteDir()
{
    return listRemote(true);
}

bool AidletEngine::listRemote(bool show)
{
    if (!m_remote)
        return false;
    const QString folder = remoteFolder();
    QByteArray bytes;
    // A long listing shows its progress and can be cancelled like a
    // transfer, those a tree command walks through included.
    if (transferStarts)
        transferStarts(folder);
    const int listed = m_remote->list(folder, bytes);
    if (transferEnds)
        transferEnds();
    if (listed == FtpSession::Cancelled) {
        say(QStringLiteral("Listing of ") + folder + QStringLiteral(" cancelled"));
        return false;
    }
    if (listed != FtpSession::Ok && listed != FtpSession::ListingCut) {
        const QString reason = m_remote->lastError();
        say(QStringLiteral("Error listing directory") + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
        return false;
    }
    say(QStringLiteral("Listing directory for ") + folder);
    const RemoteListing parsed = ParseListing(bytes, options.hideDotFiles);
    bytes = QByteArray();
    m_remoteEntries.clear();
    m_remoteEntries.reserve(parsed.entries.size());
    for (const ListingEntry &e : parsed.entries)
        m_remoteEntries << AidletEntry{e.name, AidletEntry::Kind(int(e.kind))};
    if (parsed.refused == 1)
        say(QStringLiteral("1 entry of ") + folder + QStringLiteral(" not shown: its name can't be transferred") + UnsafeNameReasons());
    else if (parsed.refused > 1)
        say(QString::number(parsed.refused) + QStringLiteral(" entries of ") + folder
            + QStringLiteral(" not shown: their names can't be transferred") + UnsafeNameReasons());
    if (listed == FtpSession::ListingCut || parsed.cut)
        say(QStringLiteral("Listing of ") + folder + QStringLiteral(" cut short: a listing is read up to ")
            + QString::number(MaxListingEntries) + QStringLiteral(" entries or ")
            + QString::number(FtpSession::MaxListingBytes >> 20) + QStringLiteral(" MB, the rest of the folder is not shown"));
    if (show && remoteShown)
        remoteShown();
    return true;
}

bool AidletEngine::MakeRemoteDir(const QString &name)
{
    QString n = name;
    if (n.trimmed().isEmpty() || !m_remote)
        return false;
    if (options.convertToLower)
        n = n.toLower();
    say(QStringLiteral("Creating directory ") + n);
    const bool ok = m_remote->makeFolder(remotePath(n)) == FtpSession::Ok;
    say(QStringLiteral("Make dir ") + n + (ok ? QStringLiteral(" succeeded") : failedLine()));
    return ok;
}

bool AidletEngine::DeleteRemoteFile(const QString &name)
{
    const QString n = name;
    if (n.trimmed().isEmpty() || !m_remote)
        return false;
    say(QStringLiteral("Deleting ") + n);
    const bool ok = m_remote->deleteFile(remotePath(n)) == FtpSession::Ok;
    say(QStringLiteral("Delete ") + n + (ok ? QStringLiteral(" succeeded") : failedLine()));
    return ok;
}

bool AidletEngine::RemoveRemoteDir(const QString &name)
{
    const QString n = name;
    if (n.trimmed().isEmpty() || !m_remote)
        return false;
    say(QStringLiteral("Deleting ") + n);
    const bool ok = m_remote->removeFolder(remotePath(n)) == FtpSession::Ok;
    say(QStringLiteral("Remove dir ") + n + (ok ? QStringLiteral(" succeeded") : failedLine()));
    return ok;
}

bool AidletEngine::RenameRemoteFile(const QString &from, const QString &to)
{
    const QString a = from, b = to;
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty() || !m_remote)
        return false;
    say(QStringLiteral("Renaming ") + a + QStringLiteral(" to ") + b);
    const bool ok = m_remote->rename(remotePath(a), remotePath(b)) == FtpSession::Ok;
    say(QStringLiteral("Rename ") + a + QStringLiteral(" to ") + b
        + (ok ? QStringLiteral(" succeeded") : failedLine()));
    return ok;
}

bool AidletEngine::DeleteRemoteDir(const QString &name)
{
    if (!m_remote)
        return false;
    const QString start = remoteFolder();
    const TreeEnd end = deleteTree(name, 1);
    if (end == TreeEnd::Stopped)
        ChangeRemoteDir(start);
    return end == TreeEnd::Done;
}

AidletEngine::TreeEnd AidletEngine::deleteTree(const QString &name, int depth)
{
    const QString start = remoteFolder();
    if (!IsSafeRemoteName(name) || !ChangeRemoteDir(name)) {
        say(QStringLiteral("Cannot change current directory to ") + name);
        return TreeEnd::Failed;
    }
    const QString here = remoteFolder();
    // Without this folder's own listing nothing here may be deleted.
    if (!ListRemoteDir())
        return m_cancel ? TreeEnd::Stopped : TreeEnd::Failed;
    const QList<AidletEntry> entries = m_remoteEntries;
    // Every folder below is emptied before anything here is deleted, so a
    // folder too deep (a server's folder that lists itself) stops the command
    // before this folder loses anything.
    for (const AidletEntry &e : entries) {
        if (e.kind != AidletEntry::Folder)
            continue;
        if (m_cancel)
            return TreeEnd::Stopped;
        if (depth + 1 > MaxTreeDepth) {
            say(tooDeepLine(joined(here, e.name), QStringLiteral("not deleted")));
            return TreeEnd::Stopped;
        }
        if (const TreeEnd below = deleteTree(e.name, depth + 1); below != TreeEnd::Done)
            return below;
        between();
    }
    for (const AidletEntry &e : entries) {
        // Where we are is checked before each delete, and names are absolute.
        const bool there = remoteFolder() == here;
        const QString path = joined(here, e.name);
        const bool ok = there
                        && (e.kind == AidletEntry::Folder ? m_remote->removeFolder(path) : m_remote->deleteFile(path))
                               == FtpSession::Ok;
        if (!ok) {
            say(QStringLiteral("Remove dir failed on ") + e.name + QStringLiteral("; check if read-only"));
            return TreeEnd::Failed;
        }
    }
    ChangeRemoteDir(start);
    ListRemoteDir();
    return TreeEnd::Done;
}

// ---- transfers -----------------------------------------------------------

bool AidletEngine::PutLocalFile(const QString &name)
{
    if (!m_remote)
        return false;
    // The entry's whole name: a "\" in it is part of the name, never a separator.
    const QString transferName = name;
    const QString remoteName = remoteNameOf(name);
    SendRequest request;
    request.localPath = localPath(name);
    request.remotePath = remotePath(remoteName);
    request.mode = options.mode;
    request.stripWebRoot = options.stripWebRoot;
    request.rewriteListedOnly = false;
    request.webRoot = options.webRoot;
    if (transferStarts)
        transferStarts(transferName);
    int result = FtpSession::Failed;
    QString reason;
    if (m_cancel)
        result = FtpSession::Cancelled;
    else if (!IsSafeRemoteName(remoteName))
        reason = QStringLiteral("its name can't be transferred") + UnsafeNameReasons();
    else if (isLocalFile(request.localPath))
        result = SendFile(request, [&](const QString &local, FtpSession::Type type) {
            const int sent = m_remote->put(local, request.remotePath, type);
            reason = m_remote->lastError();
            return sent;
        });
    return transferEnded(result, transferName, QStringLiteral("Error while transferring "), reason);
}

bool AidletEngine::GetRemoteFile(const QString &name)
{
    if (!m_remote)
        return false;
    // Only a name that stays in both folders, taken whole.
    const QString &bare = name;
    const QString target = joined(m_local, FtpSession::localName(bare));
    if (transferStarts)
        transferStarts(bare);
    int result = FtpSession::Failed;
    QString reason;
    if (m_cancel) {
        result = FtpSession::Cancelled;
    } else if (!IsSafeRemoteName(bare)) {
        reason = QStringLiteral("its name can't be transferred") + UnsafeNameReasons();
    } else if (!QFileInfo(target).isDir()) {
        // Fetched as stored unless Text was chosen: a page sent as text comes back with the bytes it went with.
        result = m_remote->get(remotePath(bare), target,
                               options.mode == TransferMode::Text ? FtpSession::Type::Text : FtpSession::Type::Binary);
        reason = m_remote->lastError();
    }
    const bool done = transferEnded(result, bare, QStringLiteral("Error during transfer of "), reason);
    if (done)
        sayIfRenamed(bare);
    // A window that shows the local file shows what came.
    if (done)
        ReloadRewrittenFile(target);
    return done;
}

void AidletEngine::sayIfRenamed(const QString &remoteName) const
{
    const QString shown = FtpSession::displayName(remoteName);
    const QString local = FtpSession::localName(remoteName);
    if (local != shown)
        say(shown + QStringLiteral(" kept here as ") + local + QStringLiteral(": the name takes more than ")
            + QString::number(NAME_MAX) + QStringLiteral(" bytes on this system"));
}

bool AidletEngine::transferEnded(int result, const QString &name, const QString &errorText, const QString &reason)
{
    if (transferEnds)
        transferEnds();
    if (result == FtpSession::Cancelled || m_cancel) {
        say(QStringLiteral("Transfer of ") + name + QStringLiteral(" cancelled"));
        return false;
    }
    if (result == FtpSession::Ok) {
        say(QStringLiteral("Transfer of ") + name + QStringLiteral(" complete"));
        return true;
    }
    say(errorText + name + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
    return false;
}

QString AidletEngine::remoteNameOf(const QString &localName) const
{
    return options.convertToLower ? localName.toLower() : localName;
}

bool AidletEngine::refusesName(const QString &localName) const
{
    return !IsSafeRemoteName(remoteNameOf(localName));
}

bool AidletEngine::PutLocalDir(const QString &name)
{
    if (!m_remote)
        return false;
    const QString startLocal = m_local;
    const QString startRemote = remoteFolder();
    const bool top = m_depth == 0;
    if (top) {
        m_passedOver.clear();
        m_treeStart = m_local;
    }
    if (refusesName(name)) {
        say(refusedLine(name));
        return false;
    }
    // A linked folder is never entered, so no tree can lead back into itself.
    if (name == QLatin1String("..") || isLocalLink(name) || !ChangeLocalDir(name)) {
        say(QStringLiteral("Cannot change local directory to ") + name);
        return false;
    }
    const QString here = m_local;
    // The folders passed through are listed for the walk; the pane shows
    // the starting folder again at the end.
    m_localEntries = ListLocalDir(here);
    say(QStringLiteral("Listing directory for ") + here);
    const QString remoteName = remoteNameOf(name);
    MakeRemoteDir(name);
    if (!ChangeRemoteDir(remoteName)) {
        say(QStringLiteral("Cannot change remote directory to ") + name);
        return false;
    }
    // What is passed over is named from the folder the command started in.
    const auto passOver = [&](const QString &entry) { m_passedOver << QDir(m_treeStart).relativeFilePath(joined(here, entry)); };
    const QList<AidletEntry> entries = m_localEntries;
    bool ok = true;
    for (const AidletEntry &e : entries) {
        ok = !m_cancel;
        if (ok && (e.kind == AidletEntry::File || e.kind == AidletEntry::Folder) && refusesName(e.name)) {
            // A name that can't go up as it is stays here; the rest goes on.
            say(refusedLine(e.name));
            passOver(e.name);
            continue;
        }
        if (ok && e.kind == AidletEntry::File) {
            ok = PutLocalFile(e.name);
        } else if (ok && e.kind == AidletEntry::Folder && !isLocalLink(joined(here, e.name))) {
            if (m_depth + 1 >= MaxTreeDepth) {
                say(tooDeepLine(joined(here, e.name)));
                passOver(e.name);
                continue;
            }
            ++m_depth;
            ok = PutLocalDir(e.name);
            --m_depth;
        }
        if (!ok)
            break;
        between();
    }
    if (ok || (top && m_cancel)) {
        // A cancel ends where the command started, as does a finished tree;
        // a failure stays where it happened.
        m_local = startLocal;
        if (ok)
            say(QStringLiteral("ChDir .. succeeded"));
        ChangeRemoteDir(startRemote);
    }
    if (!top)
        return ok;
    if (ok)
        ShowLocalDir();
    // What was passed over is named at the end, as a download does.
    if (!m_passedOver.isEmpty())
        say(QStringLiteral("Not transferred from ") + name + QStringLiteral(": ") + m_passedOver.join(QStringLiteral(", ")));
    return ok && m_passedOver.isEmpty();
}

bool AidletEngine::GetRemoteDir(const QString &name)
{
    if (!m_remote)
        return false;
    QStringList failed;
    const QString startLocal = m_local;
    const QString startRemote = remoteFolder();
    const bool finished = getTree(name, QString(), 1, failed);
    if (!finished) {
        // Cancelled somewhere down the tree: both sides go back to where it started.
        m_local = startLocal;
        ChangeRemoteDir(startRemote);
    }
    // One failed entry doesn't stop the rest; what failed is named at the end.
    if (!failed.isEmpty())
        say(QStringLiteral("Not transferred from ") + name + QStringLiteral(": ") + failed.join(QStringLiteral(", ")));
    return finished && failed.isEmpty();
}

bool AidletEngine::getTree(const QString &name, const QString &prefix, int depth, QStringList &failed)
{
    const QString startLocal = m_local;
    const QString startRemote = remoteFolder();
    const QString shown = prefix + name;
    if (depth > MaxTreeDepth) {
        say(tooDeepLine(shown));
        failed << shown;
        return true;
    }
    if (!IsSafeRemoteName(name) || !ChangeRemoteDir(name)) {
        say(QStringLiteral("Cannot change remote directory to ") + name);
        failed << shown;
        return !m_cancel;
    }
    // Only the folder the command started in is shown again: the folders
    // passed through on the way are listed for the walk, not for the pane.
    const bool top = prefix.isEmpty();
    const auto back = [&] {
        ChangeRemoteDir(startRemote);
        if (top)
            ListRemoteDir();
    };
    if (!listRemote(false)) {
        failed << shown;
        back();
        return !m_cancel;
    }
    // The local folder of that name, made or reused, but never through a link.
    const QString localName = FtpSession::localName(name);
    sayIfRenamed(name);
    const QString target = joined(m_local, localName);
    const bool usable = !QFileInfo(target).isSymLink() && (QFileInfo(target).isDir() || QDir(m_local).mkdir(localName));
    if (!usable || !ChangeLocalDir(localName)) {
        say(QStringLiteral("Cannot change local directory to ") + name);
        failed << shown;
        back();
        return !m_cancel;
    }
    const QList<AidletEntry> entries = m_remoteEntries;
    for (const AidletEntry &e : entries) {
        if (m_cancel)
            return false;
        if (e.kind == AidletEntry::File) {
            if (!GetRemoteFile(e.name)) {
                if (m_cancel)
                    return false;
                failed << shown + QLatin1Char('/') + e.name;
            }
        } else if (e.kind == AidletEntry::Folder && !getTree(e.name, shown + QLatin1Char('/'), depth + 1, failed)) {
            return false;
        }
        between();
    }
    m_local = startLocal;
    say(QStringLiteral("ChDir .. succeeded"));
    back();
    return true;
}
