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

// Why a rename did not go: never over an existing entry.
QString takenReason(const QString &name)
{
    return name + QStringLiteral(" exists already");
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
    // Stopped by the user's own Cancel, not by the site.
    if (m_cancel)
        return QStringLiteral(" cancelled");
    const QString reason = m_remote ? m_remote->lastError() : QString();
    return reason.isEmpty() ? QStringLiteral(" failed") : QStringLiteral(" failed: ") + reason;
}

void AidletEngine::between() const
{
    if (pump)
        pump();
}

int AidletEngine::request(const QString &shown, const std::function<int()> &call)
{
    // After a cancel the connection is gone, and a new one may never come
    // (a dead network would hold the command for the whole connect limit):
    // the pane is listed again by the next command.
    if (m_cancel)
        return FtpSession::Cancelled;
    if (transferStarts)
        transferStarts(shown);
    const int result = call();
    if (transferEnds)
        transferEnds();
    return result;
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
    // Never over an existing entry (a link that leads nowhere is one too).
    const QString target = localPath(to);
    struct stat st {};
    const bool taken = localStat(target, st, false);
    const bool ok = !taken && QFile::rename(localPath(from), target);
    say(QStringLiteral("Rename ") + from + QStringLiteral(" to ") + to
        + (ok ? QStringLiteral(" succeeded") : QStringLiteral(" failed")) + (taken ? QStringLiteral(": ") + takenReason(to) : QString()));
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
    // After a cancel a command only goes back to where it started, a folder
    // it was in: taken without a word to the site.
    if (m_cancel) {
        m_remote->returnTo(remotePath(p));
        return true;
    }
    const bool ok = request(p, [&] { return m_remote->changeFolder(remotePath(p)); }) == FtpSession::Ok;
    say(QStringLiteral("ChDir ") + p
        + (ok ? QStringLiteral(" succeeded") : m_cancel ? QStringLiteral(" cancelled") : QStringLiteral(" failed")));
    return ok;
}

bool AidletEngine::ListRemoteDir()
{
    return listRemote(true);
}

int AidletEngine::listFolder(const QString &folder, QByteArray &bytes)
{
    // A long listing shows its progress and can be cancelled like a
    // transfer, those a tree command walks through included.
    return request(folder, [&] { return m_remote->list(folder, bytes); });
}

bool AidletEngine::listRemote(bool show)
{
    if (!m_remote)
        return false;
    const QString folder = remoteFolder();
    QByteArray bytes;
    const int listed = listFolder(folder, bytes);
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
    const bool ok = request(n, [&] { return m_remote->makeFolder(remotePath(n)); }) == FtpSession::Ok;
    say(QStringLiteral("Make dir ") + n + (ok ? QStringLiteral(" succeeded") : failedLine()));
    return ok;
}

bool AidletEngine::DeleteRemoteFile(const QString &name)
{
    const QString n = name;
    if (n.trimmed().isEmpty() || !m_remote)
        return false;
    say(QStringLiteral("Deleting ") + n);
    const bool ok = request(n, [&] { return m_remote->deleteFile(remotePath(n)); }) == FtpSession::Ok;
    say(QStringLiteral("Delete ") + n + (ok ? QStringLiteral(" succeeded") : failedLine()));
    return ok;
}

bool AidletEngine::RemoveRemoteDir(const QString &name)
{
    const QString n = name;
    if (n.trimmed().isEmpty() || !m_remote)
        return false;
    say(QStringLiteral("Deleting ") + n);
    const bool ok = request(n, [&] { return m_remote->removeFolder(remotePath(n)); }) == FtpSession::Ok;
    say(QStringLiteral("Remove dir ") + n + (ok ? QStringLiteral(" succeeded") : failedLine()));
    return ok;
}

bool AidletEngine::RenameRemoteFile(const QString &from, const QString &to)
{
    const QString a = from, b = to;
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty() || !m_remote)
        return false;
    say(QStringLiteral("Renaming ") + a + QStringLiteral(" to ") + b);
    // Never over an existing entry: a server replaces it without a word.
    bool cancelled = false;
    const QString taken = remoteTaken(remotePath(b), b, cancelled);
    const bool ok = taken.isEmpty() && !cancelled
                    && request(a, [&] { return m_remote->rename(remotePath(a), remotePath(b)); }) == FtpSession::Ok;
    say(QStringLiteral("Rename ") + a + QStringLiteral(" to ") + b
        + (ok ? QStringLiteral(" succeeded")
              : cancelled ? QStringLiteral(" cancelled")
              : !taken.isEmpty() ? QStringLiteral(" failed: ") + taken
                                 : failedLine()));
    return ok;
}

QString AidletEngine::remoteTaken(const QString &path, const QString &shown, bool &cancelled)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash <= 0 ? QStringLiteral("/") : path.left(slash);
    const QString name = path.mid(slash + 1);
    // A name the listing can't show can't be checked.
    if (!IsSafeRemoteName(name))
        return QStringLiteral("its name can't be transferred") + UnsafeNameReasons();
    QByteArray bytes;
    const int listed = listFolder(folder, bytes);
    cancelled = listed == FtpSession::Cancelled || m_cancel;
    if (cancelled)
        return QString();
    const RemoteListing parsed = ParseListing(bytes, false);
    if (listed != FtpSession::Ok || parsed.cut)
        return folder + QStringLiteral(" can't be listed to check that ") + name + QStringLiteral(" is free");
    for (const ListingEntry &e : parsed.entries)
        if (e.name == name)
            return takenReason(shown);
    // A listing may leave out what it was asked for (dot files on many
    // servers): the name is free only when the server says so of that name.
    FtpSession::Entry entry = FtpSession::Entry::Unknown;
    const int asked = request(shown, [&] { return m_remote->askEntry(path, entry); });
    cancelled = asked == FtpSession::Cancelled || m_cancel;
    if (cancelled)
        return QString();
    if (entry == FtpSession::Entry::Present)
        return takenReason(shown);
    if (asked != FtpSession::Ok || entry != FtpSession::Entry::Absent)
        return QStringLiteral("the server does not say whether ") + shown + QStringLiteral(" is free");
    return QString();
}

bool AidletEngine::DeleteRemoteDir(const QString &name)
{
    if (!m_remote)
        return false;
    const QString start = remoteFolder();
    const TreeEnd end = deleteTree(name, 1);
    if (end == TreeEnd::Stopped) {
        if (m_cancel)
            say(QStringLiteral("Delete ") + name + QStringLiteral(" cancelled"));
        ChangeRemoteDir(start);
    }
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
    // Without this folder's own listing nothing here may be deleted. The
    // folders passed through are listed for the walk, not for the pane: a
    // cancel leaves the pane on the folder the command started in.
    if (!listRemote(false))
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
        // Nothing more goes after a cancel.
        if (m_cancel)
            return TreeEnd::Stopped;
        // Where we are is checked before each delete, and names are absolute.
        const bool there = remoteFolder() == here;
        const QString path = joined(here, e.name);
        const bool ok = there
                        && request(e.name, [&] {
                               return e.kind == AidletEntry::Folder ? m_remote->removeFolder(path) : m_remote->deleteFile(path);
                           }) == FtpSession::Ok;
        if (!ok && m_cancel)
            return TreeEnd::Stopped;
        if (!ok) {
            say(QStringLiteral("Remove dir failed on ") + e.name + QStringLiteral("; check if read-only"));
            return TreeEnd::Failed;
        }
    }
    ChangeRemoteDir(start);
    listRemote(depth == 1);
    return TreeEnd::Done;
}

// ---- transfers -----------------------------------------------------------

bool AidletEngine::beginCommand(const QString &start)
{
    if (m_command.running)
        return false;
    m_command = Command{true, start, {}, {}};
    return true;
}

void AidletEngine::endCommand(bool began, const QString &label)
{
    if (!began)
        return;
    // What was passed over is named at the end, from where the command started.
    if (!m_command.passedOver.isEmpty() && !label.isEmpty())
        say(QStringLiteral("Not transferred from ") + label + QStringLiteral(": ")
            + m_command.passedOver.join(QStringLiteral(", ")));
    m_command.running = false;
}

void AidletEngine::passOver(const QString &entryPath)
{
    m_command.passedOver << entryPath;
}

QString AidletEngine::landsOnWritten(const QString &target, bool upload) const
{
    const auto first = m_command.written.constFind(target);
    if (first == m_command.written.cend())
        return QString();
    return (upload ? QStringLiteral("the same remote name as ") : QStringLiteral("the same local name as ")) + first.value()
           + (upload ? QStringLiteral(", sent before it") : QStringLiteral(", fetched before it"));
}

bool AidletEngine::PutLocalFile(const QString &name)
{
    const bool began = beginCommand(m_local);
    const Sent sent = putFile(name);
    // A single file's own line says why it did not go.
    endCommand(began, QString());
    return sent == Sent::Done;
}

AidletEngine::Sent AidletEngine::putFile(const QString &name)
{
    if (!m_remote)
        return Sent::Failed;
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
    bool passed = false;
    if (m_cancel) {
        result = FtpSession::Cancelled;
    } else if (!IsSafeRemoteName(remoteName)) {
        reason = QStringLiteral("its name can't be transferred") + UnsafeNameReasons();
        passed = true;
    } else if (reason = landsOnWritten(request.remotePath, true); !reason.isEmpty()) {
        // Never over a file this command has just sent.
        passed = true;
    } else if (isLocalFile(request.localPath)) {
        result = SendFile(request, [&](const QString &local, FtpSession::Type type) {
            const int sent = m_remote->put(local, request.remotePath, type);
            reason = m_remote->lastError();
            return sent;
        });
    }
    const bool done = transferEnded(result, transferName, QStringLiteral("Error while transferring "), reason);
    if (done) {
        m_command.written.insert(request.remotePath, QDir(m_command.start).relativeFilePath(request.localPath));
        return Sent::Done;
    }
    if (passed && !m_cancel) {
        passOver(QDir(m_command.start).relativeFilePath(request.localPath));
        return Sent::PassedOver;
    }
    return Sent::Failed;
}

bool AidletEngine::GetRemoteFile(const QString &name)
{
    const bool began = beginCommand(remoteFolder());
    const bool done = getFile(name);
    endCommand(began, QString());
    return done;
}

bool AidletEngine::getFile(const QString &name)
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
    struct stat st {};
    if (m_cancel) {
        result = FtpSession::Cancelled;
    } else if (!IsSafeRemoteName(bare)) {
        reason = QStringLiteral("its name can't be transferred") + UnsafeNameReasons();
    } else if (reason = landsOnWritten(target, false); !reason.isEmpty()) {
        // Two remote names that are one name here: the first one stays.
    } else if (localStat(target, st) && S_ISREG(st.st_mode)
               && ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0
                   || ::access(FileIO::nativePath(target).constData(), W_OK) != 0)) {
        // The user made it read-only: it stays as it is.
        reason = QStringLiteral("the local file ") + FtpSession::localName(bare) + QStringLiteral(" is read-only");
    } else if (QFileInfo(target).isDir()) {
        reason = QStringLiteral("the local ") + FtpSession::localName(bare) + QStringLiteral(" is a folder");
    } else {
        // Fetched as stored unless Text was chosen: a page sent as text comes back with the bytes it went with.
        result = m_remote->get(remotePath(bare), target,
                               options.mode == TransferMode::Text ? FtpSession::Type::Text : FtpSession::Type::Binary);
        reason = m_remote->lastError();
    }
    const bool done = transferEnded(result, bare, QStringLiteral("Error during transfer of "), reason);
    if (done) {
        m_command.written.insert(target, bare);
        sayIfRenamed(bare);
        // A window that shows the local file shows what came.
        ReloadRewrittenFile(target);
    }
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
    const bool began = beginCommand(m_local);
    const Sent sent = putTree(name, 0);
    const bool all = sent == Sent::Done && m_command.passedOver.isEmpty();
    endCommand(began, name);
    return all;
}

bool AidletEngine::PutEntries(const QList<AidletEntry> &chosen)
{
    const bool began = beginCommand(m_local);
    bool stopped = false;
    for (qsizetype k = 0; k < chosen.size(); ++k) {
        const AidletEntry &e = chosen.at(k);
        if (m_cancel) {
            stopped = true;
            break;
        }
        Sent sent = Sent::Done;
        if (e.kind == AidletEntry::File)
            sent = putFile(e.name);
        else if (e.kind == AidletEntry::Folder)
            sent = putTree(e.name, 0);
        // An entry passed over was named; the others go on.
        if (sent == Sent::Failed || m_cancel) {
            stopped = true;
            // A failure leaves the rest unsent: it is named with them (a cancel was the user's own).
            if (!m_cancel)
                for (qsizetype rest = k; rest < chosen.size(); ++rest)
                    if (chosen.at(rest).kind == AidletEntry::File || chosen.at(rest).kind == AidletEntry::Folder)
                        passOver(chosen.at(rest).name);
            // The pane shows where the command stopped.
            ShowLocalDir();
            break;
        }
        between();
    }
    // The site's folder as it is now; what was passed over is the last word.
    ListRemoteDir();
    const bool all = !stopped && m_command.passedOver.isEmpty();
    // A folder chosen alone names what it left out from itself; a file's own line says it.
    const bool one = chosen.size() == 1;
    endCommand(began, one ? (chosen.first().kind == AidletEntry::Folder ? chosen.first().name : QString()) : m_command.start);
    return all;
}

AidletEngine::Sent AidletEngine::putTree(const QString &name, int depth)
{
    if (!m_remote)
        return Sent::Failed;
    const QString startLocal = m_local;
    const QString startRemote = remoteFolder();
    const bool top = depth == 0;
    const auto passOverHere = [&](const QString &folder, const QString &entry) {
        passOver(QDir(m_command.start).relativeFilePath(joined(folder, entry)));
    };
    if (refusesName(name)) {
        say(refusedLine(name));
        passOverHere(m_local, name);
        return Sent::PassedOver;
    }
    const QString remoteName = remoteNameOf(name);
    const QString remoteTarget = remotePath(remoteName);
    if (const QString clash = landsOnWritten(remoteTarget, true); !clash.isEmpty()) {
        // Never merged into a folder this command made of another.
        say(QStringLiteral("Error while transferring ") + name + QStringLiteral(": ") + clash);
        passOverHere(m_local, name);
        return Sent::PassedOver;
    }
    // A linked folder is never entered, so no tree can lead back into itself.
    if (isLocalLink(name)) {
        say(QStringLiteral("Cannot change local directory to ") + name);
        passOverHere(m_local, name);
        return Sent::PassedOver;
    }
    if (name == QLatin1String("..") || !ChangeLocalDir(name)) {
        say(QStringLiteral("Cannot change local directory to ") + name);
        return Sent::Failed;
    }
    const QString here = m_local;
    // The folders passed through are listed for the walk; the pane shows
    // the starting folder again at the end.
    m_localEntries = ListLocalDir(here);
    say(QStringLiteral("Listing directory for ") + here);
    MakeRemoteDir(name);
    if (!ChangeRemoteDir(remoteName)) {
        say(QStringLiteral("Cannot change remote directory to ") + name);
        return Sent::Failed;
    }
    m_command.written.insert(remoteTarget, QDir(m_command.start).relativeFilePath(here));
    const QList<AidletEntry> entries = m_localEntries;
    bool ok = true;
    for (const AidletEntry &e : entries) {
        ok = !m_cancel;
        if (ok && (e.kind == AidletEntry::File || e.kind == AidletEntry::Folder) && refusesName(e.name)) {
            // A name that can't go up as it is stays here; the rest goes on.
            say(refusedLine(e.name));
            passOverHere(here, e.name);
            continue;
        }
        if (ok && e.kind == AidletEntry::File) {
            ok = putFile(e.name) != Sent::Failed;
        } else if (ok && e.kind == AidletEntry::Folder && !isLocalLink(joined(here, e.name))) {
            if (depth + 1 >= MaxTreeDepth) {
                say(tooDeepLine(joined(here, e.name)));
                passOverHere(here, e.name);
                continue;
            }
            ok = putTree(e.name, depth + 1) != Sent::Failed;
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
    if (top && ok)
        ShowLocalDir();
    return ok ? Sent::Done : Sent::Failed;
}

bool AidletEngine::GetRemoteDir(const QString &name)
{
    if (!m_remote)
        return false;
    const bool began = beginCommand(remoteFolder());
    const QString startLocal = m_local;
    const QString startRemote = remoteFolder();
    const bool finished = getTree(name, QString(), 1);
    if (!finished) {
        // Cancelled somewhere down the tree: both sides go back to where it started.
        m_local = startLocal;
        ChangeRemoteDir(startRemote);
    }
    const bool all = finished && m_command.passedOver.isEmpty();
    // One failed entry doesn't stop the rest; what failed is named at the end.
    endCommand(began, name);
    return all;
}

bool AidletEngine::GetEntries(const QList<AidletEntry> &chosen)
{
    if (!m_remote)
        return false;
    const bool began = beginCommand(remoteFolder());
    const QString startLocal = m_local;
    const QString startRemote = remoteFolder();
    bool finished = true;
    for (const AidletEntry &e : chosen) {
        if (m_cancel) {
            finished = false;
            break;
        }
        if (e.kind == AidletEntry::Link) {
            // Never followed, as inside folders: only what it names could be fetched.
            say(QStringLiteral("Error during transfer of ") + e.name + QStringLiteral(": it is a link, which is never followed"));
            passOver(e.name);
        } else if (e.kind == AidletEntry::Folder) {
            finished = getTree(e.name, QString(), 1);
        } else if (e.kind == AidletEntry::File && !getFile(e.name)) {
            finished = !m_cancel;
            if (finished)
                passOver(e.name);
        }
        if (!finished) {
            // Both sides go back to where the command started.
            m_local = startLocal;
            ChangeRemoteDir(startRemote);
            ListRemoteDir();
            break;
        }
        between();
    }
    // This folder as it is now; what was passed over is the last word.
    ShowLocalDir();
    const bool all = finished && m_command.passedOver.isEmpty();
    const bool one = chosen.size() == 1;
    endCommand(began, one ? (chosen.first().kind == AidletEntry::Folder ? chosen.first().name : QString()) : m_command.start);
    return all;
}

bool AidletEngine::getTree(const QString &name, const QString &prefix, int depth)
{
    const QString startLocal = m_local;
    const QString startRemote = remoteFolder();
    const QString shown = prefix + name;
    if (depth > MaxTreeDepth) {
        say(tooDeepLine(shown));
        passOver(shown);
        return true;
    }
    // The local folder of that name, made or reused, but never through a
    // link, nor one this command has filled from another remote folder.
    const QString localName = FtpSession::localName(name);
    const QString target = joined(m_local, localName);
    if (const QString clash = landsOnWritten(target, false); !clash.isEmpty()) {
        say(QStringLiteral("Error during transfer of ") + name + QStringLiteral(": ") + clash);
        passOver(shown);
        return true;
    }
    if (!IsSafeRemoteName(name) || !ChangeRemoteDir(name)) {
        say(QStringLiteral("Cannot change remote directory to ") + name);
        passOver(shown);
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
        passOver(shown);
        back();
        return !m_cancel;
    }
    sayIfRenamed(name);
    const bool usable = !QFileInfo(target).isSymLink() && (QFileInfo(target).isDir() || QDir(m_local).mkdir(localName));
    if (!usable || !ChangeLocalDir(localName)) {
        say(QStringLiteral("Cannot change local directory to ") + name);
        passOver(shown);
        back();
        return !m_cancel;
    }
    m_command.written.insert(target, shown);
    const QList<AidletEntry> entries = m_remoteEntries;
    for (const AidletEntry &e : entries) {
        if (m_cancel)
            return false;
        if (e.kind == AidletEntry::File) {
            if (!getFile(e.name)) {
                if (m_cancel)
                    return false;
                passOver(shown + QLatin1Char('/') + e.name);
            }
        } else if (e.kind == AidletEntry::Folder && !getTree(e.name, shown + QLatin1Char('/'), depth + 1)) {
            return false;
        }
        between();
    }
    m_local = startLocal;
    say(QStringLiteral("ChDir .. succeeded"));
    back();
    return true;
}
