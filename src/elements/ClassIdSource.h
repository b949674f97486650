#pragma once
// The installed controls and insertable objects, read from class-id files:
// "classids.ini" in the program folder, then the one in the INI folder.
// A section "[{GUID}]" names a class; its "Name" key is the name shown and a
// "Control" or "Insertable" key (any value) lists it under that kind.

#include <QList>
#include <QString>
#include <QStringList>

struct ClassIdEntry {
    QString name;
    QString guid; // without braces
};

// Every class of the files that has the kind, in file order; a class listed
// under both kinds is returned by both scans.
QList<ClassIdEntry> ScanClassIds(const QStringList &files, const QString &kind);
// The files the picker reads.
QStringList ClassIdFiles(const QString &programDir, const QString &iniDir);
// What the picker says about where its list comes from; with nothing listed
// it also says how a class is written down, as Linux has no registry of them.
QString ClassIdSourceNote(const QStringList &files, bool nothingListed);
