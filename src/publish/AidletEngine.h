#pragma once
// The two sides of the Site Aidlet without its window: the local folder and
// the remote folder it shows, and every operation on them, each step reported
// as a status line.
//
// The local folder is an absolute path of its own (the process's current
// folder is never used). Recursive operations return to the absolute folders
// remembered before they went down, never by "..", and never go down into a
// symbolic link on either side: a link is removed itself, never followed.

#include "FtpSession.h"
#include "TransferType.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

// What the engine needs of the remote site. Paths are absolute.
class AidletRemote {
public:
    virtual ~AidletRemote() = default;
    virtual QString currentFolder() const = 0;
    // Takes a folder it was in again without asking the server (FtpSession::returnTo).
    virtual void returnTo(const QString &folder) = 0;
    virtual int changeFolder(const QString &path) = 0;
    virtual int list(const QString &folder, QByteArray &listing) = 0;
    virtual int makeFolder(const QString &path) = 0;
    virtual int removeFolder(const QString &path) = 0;
    virtual int deleteFile(const QString &path) = 0;
    virtual int rename(const QString &from, const QString &to) = 0;
    // What the server says of that very entry (FtpSession::askEntry).
    virtual int askEntry(const QString &path, FtpSession::Entry &entry) = 0;
    virtual int put(const QString &localPath, const QString &remotePath, FtpSession::Type type) = 0;
    virtual int get(const QString &remotePath, const QString &localPath, FtpSession::Type type) = 0;
    // Why the last call failed (FtpSession::lastError), or "".
    virtual QString lastError() const { return QString(); }
};

// The remote site over a real FTP connection.
class FtpAidletRemote : public AidletRemote {
public:
    explicit FtpAidletRemote(FtpSession &session) : m_session(session) {}
    QString currentFolder() const override { return m_session.currentFolder(); }
    void returnTo(const QString &folder) override { m_session.returnTo(folder); }
    int changeFolder(const QString &path) override { return m_session.changeFolder(path); }
    int list(const QString &folder, QByteArray &listing) override { return m_session.list(folder, listing); }
    int makeFolder(const QString &path) override { return m_session.makeFolder(path); }
    int removeFolder(const QString &path) override { return m_session.removeFolder(path); }
    int deleteFile(const QString &path) override { return m_session.deleteFile(path); }
    int rename(const QString &from, const QString &to) override { return m_session.rename(from, to); }
    int askEntry(const QString &path, FtpSession::Entry &entry) override { return m_session.askEntry(path, entry); }
    int put(const QString &l, const QString &r, FtpSession::Type t) override { return m_session.put(l, r, t); }
    int get(const QString &r, const QString &l, FtpSession::Type t) override { return m_session.get(r, l, t); }
    QString lastError() const override { return m_session.lastError(); }

private:
    FtpSession &m_session;
};

struct AidletEntry {
    enum Kind { Folder = 1, File = 2, Drive = 3, Link = 4 }; // Link: remote links, handled as files
    QString name;
    Kind kind = File;
    bool operator==(const AidletEntry &) const = default;
};

struct AidletOptions {
    bool stripWebRoot = true;
    bool hideDotFiles = true;
    bool convertToLower = true;
    TransferMode mode = TransferMode::Auto;
    QString webRoot; // for rewriting links on upload
};

class AidletEngine {
public:
    explicit AidletEngine(AidletRemote *remote = nullptr) : m_remote(remote) {}
    void setRemote(AidletRemote *remote) { m_remote = remote; }

    AidletOptions options;
    // Hooks for the window; each may be empty.
    std::function<void(const QString &)> status;
    std::function<void()> localShown;  // the local listing changed
    std::function<void()> remoteShown; // the remote listing changed
    std::function<void(const QString &)> transferStarts;
    std::function<void()> transferEnds;
    std::function<void()> pump; // lets other events run between entries

    // Set by the window's Cancel: the command under way stops at its next step.
    void requestCancel() { m_cancel = true; }
    void clearCancel() { m_cancel = false; }
    bool cancelRequested() const { return m_cancel; }

    // Local side.
    QString localFolder() const { return m_local; }
    void setLocalFolder(const QString &absolute);
    const QList<AidletEntry> &localEntries() const { return m_localEntries; }
    // Folders sorted, then files sorted; "." and ".." left out, hidden entries in.
    // Local names are read as remote ones (FileIO::pathFromNative), so a name
    // that is not UTF-8 is listed and sent as its bytes.
    static QList<AidletEntry> ListLocalDir(const QString &folder);
    // Mount points, standing in for drives.
    static QStringList Drives();
    void ShowLocalDir();
    bool ChangeLocalDir(const QString &path);
    bool MakeLocalDir(const QString &name);
    bool DeleteLocalFile(const QString &name);
    bool RemoveLocalDir(const QString &name);
    // Never over an existing entry, on either side: the status says why.
    bool RenameLocal(const QString &from, const QString &to);
    bool DeleteLocalDir(const QString &name);

    // Remote side.
    QString remoteFolder() const;
    const QList<AidletEntry> &remoteEntries() const { return m_remoteEntries; }
    void clearRemote() { m_remoteEntries.clear(); }
    // The folder a site's web root names after login in `loginFolder`.
    static QString RemoteRootFolder(const QString &loginFolder, const QString &remoteRoot);
    bool ChangeRemoteDir(const QString &path);
    bool ListRemoteDir();
    bool MakeRemoteDir(const QString &name);
    bool DeleteRemoteFile(const QString &name);
    bool RemoveRemoteDir(const QString &name);
    bool RenameRemoteFile(const QString &from, const QString &to);
    // Empties the folder, the folders in it first, no deeper than
    // MaxTreeDepth. A failure stops it where it happened; a cancel, or a
    // folder too deep, stops it and brings it back to where it started.
    bool DeleteRemoteDir(const QString &name);

    // Transfers. Names are taken whole: a "\" in one is never a separator.
    // The name a local entry goes to the site under, and whether it can't go.
    QString remoteNameOf(const QString &localName) const;
    bool refusesName(const QString &localName) const;
    bool PutLocalFile(const QString &name);
    // A download never replaces a local file that is read-only, nor a local
    // folder of that name: the status says why.
    bool GetRemoteFile(const QString &name);
    // One upload or download command over the entries chosen in a pane, in
    // their order. Each entry is sent (fetched), or passed over and named at
    // the end: a name that can't be transferred, a folder too deep, or an
    // entry that would land where this command has already put another one
    // (two names made one by lower case, or by a name that is not UTF-8).
    // An upload stops at the first failure, a download goes on past it and
    // names it at the end; a cancel stops either. Both end by listing the
    // folder they wrote to, unless cancelled. True when all went.
    bool PutEntries(const QList<AidletEntry> &chosen);
    bool GetEntries(const QList<AidletEntry> &chosen);
    // Tree transfers go no deeper than this many folders below (and with) the
    // one chosen: a folder further down is passed over and named, as a
    // server's folder that lists itself would go on without end.
    static constexpr int MaxTreeDepth = 100;
    // Sends the whole tree; the first failure stops it where it happened.
    // A cancel brings both sides back to where it started. A folder too deep,
    // or an entry whose name can't be transferred, is passed over, and what
    // was passed over is named at the end (false then).
    bool PutLocalDir(const QString &name);
    // Fetches the whole tree: an entry that fails is passed over, and the
    // entries that failed are named at the end (false then). A cancel stops
    // it; both sides end where it started.
    bool GetRemoteDir(const QString &name);

private:
    void say(const QString &line) const;
    // " failed", followed by the server's reply when it refused the command;
    // " cancelled" after a cancel.
    QString failedLine() const;
    // Ends a file transfer: tells the window and the log how it went; true when it went through.
    // A failure names the system's reason when there is one.
    bool transferEnded(int result, const QString &name, const QString &errorText, const QString &reason);
    // Why nothing may be put at the remote `path` (named `shown`): an entry
    // is there, or its folder can't be listed to tell, or the server does
    // not answer for that name; "" when it is free.
    QString remoteTaken(const QString &path, const QString &shown, bool &cancelled);
    void between() const;
    // Every request to the site but a file's transfer (which has its own)
    // goes through here: it shows the Cancel row while it waits, and after a
    // cancel nothing more is sent in the command.
    int request(const QString &shown, const std::function<int()> &call);
    // Tells when a remote name is stored here under a shorter one (FtpSession::localName).
    void sayIfRenamed(const QString &remoteName) const;
    QString localPath(const QString &name) const;
    QString remotePath(const QString &name) const;
    bool isLocalLink(const QString &name) const;
    // How DeleteRemoteDir's walk ended: Stopped by a cancel or a folder too deep.
    enum class TreeEnd { Done, Failed, Stopped };
    TreeEnd deleteTree(const QString &name, int depth);
    // How one entry of an upload went: an entry passed over lets the rest go on.
    enum class Sent { Done, PassedOver, Failed };
    Sent putFile(const QString &name);
    Sent putTree(const QString &name, int depth);
    bool getFile(const QString &name);
    // GetRemoteDir's walk; false only when it must stop (cancelled).
    bool getTree(const QString &name, const QString &prefix, int depth);
    // One folder listed as a transfer (its progress shown, cancellable); FtpSession's result.
    int listFolder(const QString &folder, QByteArray &bytes);
    bool listRemote(bool show);

    // One upload or download command and what it has done so far. Calls made
    // within a command belong to it: only the outermost call begins and ends one.
    struct Command {
        bool running = false;
        QString start;            // the folder passed-over entries are named from
        QStringList passedOver;   // entries left out, from there
        QHash<QString, QString> written; // where it put an entry (remote or local path) -> that entry
    };
    bool beginCommand(const QString &start);
    // Names what was passed over, from `label` (nothing when it is empty), when `began`.
    void endCommand(bool began, const QString &label);
    // The reason an entry can't go to `target`, when this command put another there already.
    QString landsOnWritten(const QString &target, bool upload) const;
    // Given from the folder the command started in.
    void passOver(const QString &entryPath);

    AidletRemote *m_remote = nullptr;
    QString m_local = QStringLiteral("/");
    QList<AidletEntry> m_localEntries;
    QList<AidletEntry> m_remoteEntries;
    bool m_cancel = false;
    Command m_command;
};
