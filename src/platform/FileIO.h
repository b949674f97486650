#pragma once
// Whole-file reads and writes. Every file the program reads or writes whole goes
// through here, so the two rules live in one place:
// - only regular files are read (a FIFO or a device would block or never end);
// - a write is checked to the end and either replaces the file whole or leaves
//   the old file as it was.

#include <QByteArray>
#include <QString>
#include <optional>

class QFile;

namespace FileIO {

// Opens a regular file for reading without ever blocking on a FIFO; refuses
// folders, FIFOs, sockets and devices. `error` gets the reason on failure.
bool openForReading(QFile &file, QString *error = nullptr);

// The whole of a regular file, or nothing with `error` set.
std::optional<QByteArray> readAll(const QString &path, QString *error = nullptr);

// Replaces the file with `bytes`: a temp file beside it, written, flushed and
// synced, then renamed over it. A symbolic link stays: the file it leads to is
// written, in that file's own folder. The old file keeps its permissions and,
// where the system allows, its owner and group; `attributesFrom` names another
// file whose permissions and owner the written file takes (a backup copy takes
// its page's). When the folder forbids the temp file, or a rename would take
// the file from its owner, an existing writable file is written in place (see
// writeInPlace). A read-only file, a folder, a FIFO or a device are never
// replaced. False with `error` set on any failure; after a good write in
// place `error` may still tell of a copy left behind (see writeInPlace).
// `keepOldIn`: the folder for the copy an in-place write keeps (else the
// system's temp folder).
bool writeAll(const QString &path, const QByteArray &bytes, QString *error = nullptr,
              const QString &attributesFrom = QString(), const QString &keepOldIn = QString());

// Names on the system (and on FTP servers) are bytes. UTF-8 is read as such;
// any other byte b becomes the lone code U+DC00 + b, so the name goes back to
// the system exactly as it came (nativePath) and is never confused with a
// UTF-8 name. Every path this file opens goes through nativePath.
QString pathFromNative(QByteArrayView bytes);
QByteArray nativePath(const QString &path);

// `prefix` + `name` + `suffix`, fitted to the system's limit of 255 bytes a
// name: when too long, `name` keeps its first bytes (cut where a character
// begins) and gains "~" and a short hash of the whole name, so that names
// alike in their first bytes still differ.
QString nameWithin(const QString &prefix, const QString &name, const QString &suffix);

// The permission bits a new file gets under the process's umask (0644 under 022).
unsigned newFileMode();

// Whether writeAll may replace the file: an existing one is a regular file that
// is not read-only; a missing one lies in a folder that takes new files.
// False with `error` set otherwise. For a step that must come before the write
// (a backup copy), not a promise that the write will succeed.
bool canReplace(const QString &path, QString *error = nullptr);

// The in-place part of writeAll, on its own: overwrites an existing regular
// file, keeping its inode, owner and mode. First the old bytes are written
// whole, and synced, to a copy of their own in `keepOldIn` (else the system's
// temp folder), so that a write cut short (a kill, a crash) never leaves the
// only copy mixed; no copy, no write. The room for the new bytes is reserved
// next; a failed write puts the old bytes back. The copy goes once the file
// holds either whole text; otherwise `error` names it. A copy that can't be
// removed after a good write leaves the write standing (true) with `error`
// naming the copy and the reason.
bool writeInPlace(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                  const QString &keepOldIn = QString());

} // namespace FileIO
