#pragma once
// The remote sites, kept in sites.def in the INI folder: fixed records of 152
// bytes, one byte per character, text fields padded with blanks.

#include <QByteArray>
#include <QList>
#include <QString>

struct SiteRecord {
    QString SiteName;   // 30 characters in the file
    QString Address;    // 40
    QString UserName;   // 20
    QString Password;   // 20, scrambled in the file
    qint16 SavePassword = -1; // -1 ticked, 0 not: a blank password field is written then
    QString WebRoot;    // 40
};

// The site list of the run, shared by both publishing tools.
struct SiteDefsState {
    QList<SiteRecord> Sites{SiteRecord{}}; // always at least one element
    int SiteCount = 0;
    int CurrentSite = 0; // -1: the Site Aidlet's temporary entry
};
SiteDefsState &siteDefs();

namespace SiteDefs {
inline constexpr int RecordSize = 152;
inline constexpr int NameSize = 30, AddressSize = 40, UserSize = 20, PasswordSize = 20, WebRootSize = 40;
inline const QString Unnamed = QStringLiteral("<Unnamed>");

SiteRecord unnamedSite();
// One record's 152 bytes, and back (fields trimmed when read).
QByteArray encode(const SiteRecord &site);
SiteRecord decode(const QByteArray &record);
// The reversible password scramble: 20 bytes to 20 bytes, no blank in the
// result for any text the field can hold.
QByteArray scramble(const QByteArray &field);
QByteArray unscramble(const QByteArray &field);
// True when the text fits its field whole: not longer than `size` characters,
// no blank at either end, every character one the file can hold.
bool fitsField(const QString &text, int size);
QString filePath();
} // namespace SiteDefs

// Fills the site list from sites.def, creating the file when it is missing.
void LoadSiteDefs();
// Rewrites sites.def (owner-only, whole or not at all); false with `error` set.
bool SaveSiteDefs(QString *error = nullptr);
