#pragma once
// Reading a remote folder listing (UNIX "ls -l" and DOS forms).

#include <QByteArray>
#include <QList>
#include <QString>

struct ListingEntry {
    enum Kind { Folder = 1, File = 2, Link = 4 };
    QString name;
    Kind kind = File;
};

struct RemoteListing {
    QList<ListingEntry> entries; // folders first, then files and links, each in listing order
    int refused = 0;             // names that could not be used safely
    bool cut = false;            // stopped at MaxListingEntries
};

// The longest name a file system allows (in bytes): a listed name that is
// longer is refused.
constexpr qsizetype MaxRemoteNameBytes = 255;
// Entries read from one listing at most (shown, hidden or refused): far more
// than a site's folder holds, few enough that a server can't fill the memory
// or keep the window busy with them.
constexpr int MaxListingEntries = 200000;

// A name from a server that may safely become a local file name or a command
// argument, and a local name that may go to a server as it is: not empty, not
// "." or "..", without "/", "\" or a control character (NUL, CR, LF, tab,
// escape, ...: the transfer library refuses them in a path, so such a file
// could be listed but never fetched), and no longer than MaxRemoteNameBytes.
bool IsSafeRemoteName(const QString &name);
// Why IsSafeRemoteName refuses a name, as the program tells it (in brackets,
// after a blank).
QString UnsafeNameReasons();

// Lines end at LF (a CR before it is dropped); a last line without its end is
// left out. "total" lines are skipped; a line is a folder when it starts with
// "d" or holds "<DIR>". A link ("l...  name -> target") is listed by its own
// name, never by its target. `hideDotFiles` leaves out names starting with ".".
// Names are read from the bytes as FtpSession::nameFromBytes reads them; the
// blanks at either end of a name are kept. Reading stops after
// MaxListingEntries entries (`cut`).
RemoteListing ParseListing(const QByteArray &listing, bool hideDotFiles);
