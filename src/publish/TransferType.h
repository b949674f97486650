#pragma once
// Which FTP transfer type a file goes in, and the extensions that decide it.

#include <QString>
#include <QStringList>

enum class TransferMode { Text = 0, Binary = 1, Auto = 2 };
enum class TransferType { Text = 0, Binary = 1 };

// Sent as text in Auto mode, compared in upper case.
const QStringList &TextTransferExtensions();
// Documents whose references are looked for.
const QStringList &ReferencedFileExtensions();

// The text after the last "." of the file name, with the dot ("" when none).
QString FileExtension(const QString &path);
bool HasTextTransferExtension(const QString &path);
TransferType TransferTypeFor(TransferMode mode, const QString &path);

// "Transferring page.htm: 10 of 100 bytes copied" (the total left out when unknown).
QString TransferProgressText(const QString &name, qint64 copied, qint64 total);
