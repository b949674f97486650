/*
 * Stands in for the site behind AidletRemote: folders sit in a set, files as bytes and links as
 * targets in maps, all keyed by absolute path. Each request method (all but currentFolder and
 * returnTo) first appends an FTP-style line such as "CWD /www" or "STOR /www/a.htm" to log, then
 * acts on those containers. Tests fill the site with addFolder and addFile, then set failing,
 * canned, cutListings, listsDotFiles and answersNames before handing the object to the engine.
 * changeFolder, list, get and deleteFile resolve paths through real(), so a selfListing folder
 * repeats at every depth and a link path reaches its target. changesLeft caps how many folder
 * changes can succeed, and returnTo moves the current folder without a log line.
 */
#pragma once
// An in-memory remote site for the Site Aidlet's algorithms: folders, files
// and links by absolute path, UNIX listings, every command recorded.

#include "AidletEngine.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>

class FakeAidletRemote : public AidletRemote {
public:
    // The root is there from the start: addFolder never adds "/", yet makeFolder and put need the
    // parent in this set, so "/www" could not be made without it.
    FakeAidletRemote() { folders.insert(QStringLiteral("/")); }

    QSet<QString> folders;
    // QMap keeps paths sorted, so list gives files and links in path order; folders come from a
    // QSet in no fixed order.
    QMap<QString, QByteArray> files;
    // real() swaps only an exact link path for its target: "/www/old/priv" becomes "/private", but
    // "/www/old/priv/x" stays as it is.
    QMap<QString, QString> links;          // path -> target
    QMap<QString, QByteArray> canned;      // folder -> listing bytes sent instead of its own
    // A plain path makes the command on that path fail; list alone looks for "LIST " plus the
    // path, so a folder can be entered yet not listed.
    QSet<QString> failing;                 // paths whose command fails
    // Each line is added before any check, so refused and failed requests show up too.
    QStringList log;
    // changeFolder stores the path as asked, not its real() form.
    QString folder = QStringLiteral("/");
    // A folder that lists itself as its folder "d", without end, as a hostile server may.
    QString selfListing;
    // Folder changes left before every one fails: ends a walk that would never end.
    int changesLeft = 1000;
    // As servers differ: one whose listing leaves dot files out even when
    // asked, one that can't say whether a name is there, a listing stopped
    // at its size limit (the folders named).
    bool listsDotFiles = true;
    bool answersNames = true;
    QSet<QString> cutListings;

    // Adds the cleaned path and each parent up to, not including, "/": "/www/site/img" adds
    // itself, "/www/site" and "/www".
    void addFolder(const QString &path)
    {
        QString p = QDir::cleanPath(path);
        while (!p.isEmpty() && p != QStringLiteral("/")) {
            folders.insert(p);
            p = parentOf(p);
        }
    }
    // The path itself is not cleaned, and bytes already there are replaced.
    void addFile(const QString &path, const QByteArray &bytes)
    {
        addFolder(parentOf(path));
        files.insert(path, bytes);
    }

    QString currentFolder() const override { return folder; }
    // Nothing goes to the site: not logged.
    void returnTo(const QString &path) override { folder = path; }
    // Where a path lies with the self-listing folder's "d"s taken out.
    QString real(QString path) const
    {
        const QString loop = selfListing + QStringLiteral("/d");
        // Without the empty check, loop would be "/d" and any path starting with it would be cut.
        while (!selfListing.isEmpty() && (path == loop || path.startsWith(loop + QLatin1Char('/'))))
            path.remove(selfListing.size(), 2);
        return links.value(path, path);
    }
    // changesLeft drops on every call before any other check, so once it passes zero even a real
    // folder fails. failing is matched on the path as asked, the folder on its real() form.
    int changeFolder(const QString &path) override
    {
        log << QStringLiteral("CWD ") + path;
        if (--changesLeft < 0)
            return FtpSession::Failed;
        QString target = real(path);
        if (failing.contains(path) || !folders.contains(target))
            return FtpSession::Failed;
        folder = path;
        return FtpSession::Ok;
    }
    // canned is keyed by the path as asked and returns Ok even for a path in cutListings;
    // otherwise each child of the real() folder gets one ls -l style line ending in CRLF.
    int list(const QString &path, QByteArray &listing) override
    {
        log << QStringLiteral("LIST ") + path;
        if (failing.contains(QStringLiteral("LIST ") + path))
            return FtpSession::Failed;
        if (canned.contains(path)) {
            listing = canned.value(path);
            return FtpSession::Ok;
        }
        const auto shown = [this](const QString &entry) { return listsDotFiles || !name(entry).startsWith(QLatin1Char('.')); };
        const QString here = real(path);
        listing.clear();
        // "/www/d/d" maps back to "/www/d", so each level lists one more "d".
        if (here == selfListing)
            listing += "drwxr-xr-x 2 u g 4096 Jan 01 00:00 d\r\n";
        for (const QString &f : folders)
            if (f != here && parentOf(f) == here && shown(f))
                listing += "drwxr-xr-x 2 u g 4096 Jan 01 00:00 " + name(f).toUtf8() + "\r\n";
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            if (parentOf(it.key()) == here && shown(it.key()))
                listing += "-rw-r--r-- 1 u g " + QByteArray::number(it.value().size()) + " Jan 01 00:00 "
                           + name(it.key()).toUtf8() + "\r\n";
        for (auto it = links.cbegin(); it != links.cend(); ++it)
            if (parentOf(it.key()) == here && shown(it.key()))
                listing += "lrwxrwxrwx 1 u g 4 Jan 01 00:00 " + name(it.key()).toUtf8() + " -> " + it.value().toUtf8() + "\r\n";
        // A cut listing still holds every entry; only the result says ListingCut.
        return cutListings.contains(path) ? FtpSession::ListingCut : FtpSession::Ok;
    }
    // Looks the path up as given, without real() or failing, and always returns Ok; the entry is
    // Unknown whenever answersNames is false.
    int askEntry(const QString &path, FtpSession::Entry &entry) override
    {
        log << QStringLiteral("ASK ") + path;
        const bool there = folders.contains(path) || files.contains(path) || links.contains(path);
        entry = !answersNames ? FtpSession::Entry::Unknown : there ? FtpSession::Entry::Present : FtpSession::Entry::Absent;
        return FtpSession::Ok;
    }
    // Fails when a folder or file already has the name or the parent folder is missing.
    int makeFolder(const QString &path) override
    {
        log << QStringLiteral("MKD ") + path;
        if (failing.contains(path) || folders.contains(path) || files.contains(path) || !folders.contains(parentOf(path)))
            return FtpSession::Failed;
        folders.insert(path);
        return FtpSession::Ok;
    }
    // Only child folders and files keep a folder from going.
    int removeFolder(const QString &path) override
    {
        log << QStringLiteral("RMD ") + path;
        if (failing.contains(path) || !folders.contains(path))
            return FtpSession::Failed;
        for (const QString &f : folders)
            if (parentOf(f) == path)
                return FtpSession::Failed;
        for (const QString &f : files.keys())
            if (parentOf(f) == path)
                return FtpSession::Failed;
        folders.remove(path);
        return FtpSession::Ok;
    }
    // A link is removed as an entry of its own, its target untouched; any other path deletes the
    // file at its real() form.
    int deleteFile(const QString &path) override
    {
        log << QStringLiteral("DELE ") + path;
        if (failing.contains(path))
            return FtpSession::Failed;
        if (links.remove(path))
            return FtpSession::Ok;
        return files.remove(real(path)) ? FtpSession::Ok : FtpSession::Failed;
    }
    // Only files move, and insert replaces any file already at to without a check.
    int rename(const QString &from, const QString &to) override
    {
        log << QStringLiteral("RNFR ") + from + QStringLiteral(" RNTO ") + to;
        if (failing.contains(from) || !files.contains(from))
            return FtpSession::Failed;
        files.insert(to, files.take(from));
        return FtpSession::Ok;
    }
    // The transfer type is ignored; it fails if the local file can't be opened or the remote
    // parent folder is missing.
    int put(const QString &localPath, const QString &remotePath, FtpSession::Type) override
    {
        log << QStringLiteral("STOR ") + remotePath;
        QFile f(localPath);
        if (failing.contains(remotePath) || !folders.contains(parentOf(remotePath)) || !f.open(QIODevice::ReadOnly))
            return FtpSession::Failed;
        files.insert(remotePath, f.readAll());
        return FtpSession::Ok;
    }
    // failing is matched on the path as asked, but the bytes come from its real() form, so a
    // deeper "d" path or a link reads the file behind it.
    int get(const QString &remotePath, const QString &localPath, FtpSession::Type) override
    {
        log << QStringLiteral("RETR ") + remotePath;
        if (failing.contains(remotePath) || !files.contains(real(remotePath)))
            return FtpSession::Failed;
        QFile f(localPath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return FtpSession::Failed;
        f.write(files.value(real(remotePath)));
        return FtpSession::Ok;
    }

    // "/www/a.htm" gives "/www", and "/www", "a" and "/" all give "/".
    static QString parentOf(const QString &path)
    {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        return slash <= 0 ? QStringLiteral("/") : path.left(slash);
    }
    // The part after the last slash: "/www/a.htm" gives "a.htm", "/" an empty name.
    static QString name(const QString &path) { return path.section(QLatin1Char('/'), -1); }
};
