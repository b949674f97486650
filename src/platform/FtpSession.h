#pragma once
// One FTP connection. Each call runs the transfer in steps and lets the
// window's events run between them, so that the window stays responsive:
// progress arrives as a signal, and cancel() stops the transfer under way.
// (No thread hop per request: a tree of small files is many requests.)
// Credentials go to the transfer library as options: never into a URL, a
// status text or a log.
//
// Remote paths are relative to the current remote folder (the login folder at
// first) or absolute ("/..."). Names with CR, LF or NUL are refused before
// they reach a command.

#include <QObject>
#include <QString>
#include <QByteArray>
#include <atomic>
#include <functional>
#include <memory>

class FtpSession : public QObject {
    Q_OBJECT
public:
    // Results of every call: 0 success; ConnectionFailed when the server could
    // not be reached or the connection broke; Cancelled after cancel(); Failed
    // otherwise. ListingCut: list() stopped reading at MaxListingBytes.
    enum Result { Ok = 0, Failed = 1, Cancelled = 2, ListingCut = 3, ConnectionFailed = 22008 };
    enum class Type { Text, Binary };

    struct Timeouts {
        int connectSeconds = 20;
        int stallSeconds = 60; // a transfer that moves no byte this long fails
        // After a cancel, the removal of the half-sent file gets no longer:
        // the cancel is to answer at once, whatever the network does.
        int tidyAfterCancelMs = 1000;
    };

    explicit FtpSession(QObject *parent = nullptr);
    ~FtpSession() override;

    void setTimeouts(const Timeouts &t) { m_timeouts = t; }

    // "host" or "host:port" (default port 21); logs in. True when connected.
    int connectTo(const QString &address, const QString &user, const QString &password);
    bool isConnected() const { return m_connected; }
    void disconnectFromHost();
    // The current remote folder (absolute).
    QString currentFolder() const { return m_folder; }
    // Takes a folder the session was in again without asking the server: the
    // way back after a cancel, when nothing more is to be sent.
    void returnTo(const QString &folder) { m_folder = absolutePath(folder); }
    int changeFolder(const QString &path);
    int makeFolder(const QString &path);
    int removeFolder(const QString &path);
    int deleteFile(const QString &path);
    int rename(const QString &from, const QString &to);
    // Sends the local file. The bytes go to the partial name beside the
    // target, which replaces the target only when they all arrived; text type
    // sends line ends as CR LF.
    int put(const QString &localPath, const QString &remotePath, Type type);
    // Fetches into the partial name beside `localPath` (made afresh,
    // replacing what an interrupted fetch left), renamed over it only when
    // complete.
    int get(const QString &remotePath, const QString &localPath, Type type);
    // Where a transfer of `name` is written until it is whole, beside its
    // target, in both directions: ".NAME.quire-part", a name of this
    // program's own, so that a user's ".NAME.part" is never taken for a
    // leftover. A name too long for that is
    // cut to fit the system's limit and followed by a hash of the whole name;
    // the same name always gives the same partial name, so whatever an
    // interrupted transfer left is found by the next one.
    static QString partialName(const QString &name);
    // Local paths are named as FileIO::nativePath reads them. After a call
    // that failed, why: on the local side (a file that can't be read, a full
    // disk) the system's reason, else the server's own reply when it refused
    // the command that failed ("553 Could not create file.", "530 Login
    // incorrect."); else "" (a broken connection, a cancel).
    QString lastError() const { return m_error; }
    // The raw listing of a folder, hidden entries included ("LIST -a"; a
    // server that refuses that form gets a plain LIST from then on). A
    // listing is read up to MaxListingBytes: past that the rest is not read,
    // `listing` keeps what came and the result is ListingCut.
    int list(const QString &path, QByteArray &listing);
    // What the server says of the very entry at `path` when asked by its
    // name (MLST; else MDTM for a file and CWD for a folder): Absent only
    // when it answered that there is none, Unknown when it can't tell.
    enum class Entry { Absent, Present, Unknown };
    int askEntry(const QString &path, Entry &entry);
    static constexpr qsizetype MaxListingBytes = qsizetype(32) << 20;

    // Stops the call under way (safe from any slot while a call waits), in
    // a second at most whatever the server does; the connection is dropped
    // and the next call opens a new one.
    void cancel() { m_cancel = true; }
    bool isBusy() const { return m_busy; }

    // The absolute form of a remote path.
    QString absolutePath(const QString &path) const;
    static bool isSafeArgument(const QString &text);

    // Remote names are bytes, read as local ones are (FileIO::pathFromNative):
    // UTF-8 as such, any other byte b as the lone code U+DC00 + b, so the name
    // goes back to the server exactly as it came (bytesOfName).
    static QString nameFromBytes(QByteArrayView bytes);
    static QByteArray bytesOfName(const QString &name);
    // The name as it can be shown or used locally: those bytes read as Latin-1.
    static QString displayName(const QString &name);
    // The name a remote file or folder gets locally: its displayName, or, when
    // that is longer than the system allows (each Latin-1 byte above 127 takes
    // two bytes in UTF-8), its start, "~", a short hash of the name and
    // its extension (of up to MaxKeptExtensionBytes), within the limit: long
    // names alike in their start still get names of their own.
    static QString localName(const QString &name);
    static constexpr qsizetype MaxKeptExtensionBytes = 16;

signals:
    // Bytes moved, total bytes (0 or less when unknown), percent done.
    void progress(qint64 copied, qint64 total, int percent);

private:
    class Worker;
    int run(const std::function<int(Worker &)> &job);
    // budgetMs > 0: the whole request, connection included, gets no longer.
    int quote(const QStringList &commands, int budgetMs = 0);
    QString urlFor(const QString &absolutePath, bool folder) const;

    std::unique_ptr<Worker> m_worker;
    Timeouts m_timeouts;
    QString m_host;
    int m_port = 21;
    QString m_user;
    QString m_password;
    QString m_error;
    QString m_folder = QStringLiteral("/");
    bool m_connected = false;
    bool m_busy = false;
    bool m_plainListing = false; // the server refused "LIST -a"
    std::atomic<bool> m_cancel{false};
};
