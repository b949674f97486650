/*
 * Decides the FTP transfer type from the chosen mode or, in Auto mode, from the file extension. It
 * also keeps the extension lists that drive link rewriting and reference scanning, and builds the
 * progress line text. Extensions are kept with their dot and in upper case; a file's extension is
 * upper-cased before it is looked up.
 */
#include "TransferType.h"

#include <QFileInfo>

const QStringList &TextTransferExtensions()
{
    // The list is built once, on first use, and every caller shares the same instance.
    static const QStringList list = {
        QStringLiteral(".HTM"),  QStringLiteral(".HTML"), QStringLiteral(".SHTML"), QStringLiteral(".SSI"),
        QStringLiteral(".INI"),  QStringLiteral(".LOG"),  QStringLiteral(".BAT"),   QStringLiteral(".C"),
        QStringLiteral(".CPP"),  QStringLiteral(".BAS"),  QStringLiteral(".FRM"),   QStringLiteral(".TEMPL"),
        QStringLiteral(".URL"),  QStringLiteral(".TXT"),  QStringLiteral(".DBM"),   QStringLiteral(".DBML"),
        QStringLiteral(".CFM"),  QStringLiteral(".CFML"), QStringLiteral(".CGI"),   QStringLiteral(".PL")};
    return list;
}

const QStringList &ReferencedFileExtensions()
{
    static const QStringList list = {QStringLiteral(".HTM"),  QStringLiteral(".HTML"), QStringLiteral(".SHTML"),
                                     QStringLiteral(".SSI"),  QStringLiteral(".DBM"),  QStringLiteral(".DBML"),
                                     QStringLiteral(".CFM"),  QStringLiteral(".CFML")};
    return list;
}

QString FileExtension(const QString &path)
{
    // Only "/" separates folders here, so a "\" stays part of the name.
    const QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name ending in "." has no extension.
    if (dot < 0 || dot == name.size() - 1)
        return QString();
    return name.mid(dot);
}

bool HasTextTransferExtension(const QString &path)
{
    // Upper-casing first makes ".Html" and ".html" both match ".HTML".
    return TextTransferExtensions().contains(FileExtension(path).toUpper());
}

TransferType TransferTypeFor(TransferMode mode, const QString &path)
{
    switch (mode) {
    case TransferMode::Text:
        return TransferType::Text;
    case TransferMode::Binary:
        return TransferType::Binary;
    case TransferMode::Auto:
        break;
    }
    // Only Auto mode reaches this line; Text and Binary ignore the file name entirely.
    return HasTextTransferExtension(path) ? TransferType::Text : TransferType::Binary;
}

QString TransferProgressText(const QString &name, qint64 copied, qint64 total)
{
    // A known total gives the "of N" form; 0 or a negative total leaves it out.
    if (total > 0)
        return QStringLiteral("Transferring %1: %2 of %3 bytes copied").arg(name).arg(copied).arg(total);
    return QStringLiteral("Transferring %1: %2 bytes copied").arg(name).arg(copied);
}
