/*
 * Reads and writes single keys through IniFile. Both go through app().iniBatch when an
 * IniWriteBatch for the same path is open, so reads see writes not yet on disk. Values are written
 * in one text form (IniText) and read back as trimmed text, which the IniTo* helpers convert,
 * giving nothing on bad input. Any failed write sets app().IniWriteFailed.
 */
#include "modIniRegistry.h"

#include "AppContext.h"
#include "IniFile.h"

#include <QLocale>
#include <cmath>

namespace {

// The classic profile buffer holds 512 characters with the closing NUL.
constexpr int MaxIniValueLength = 511;

QString iniFile(const QString &file)
{
    return file.isEmpty() ? app().IniPath : file;
}

// The open batch that holds this file's writes, if any.
IniFile::Batch *batchFor(const QString &path)
{
    IniFile::Batch *batch = app().iniBatch;
    // The batch is used only when its path equals the requested path as text.
    return batch && batch->path() == path ? batch : nullptr;
}

bool isTrueWord(const QString &t) { return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; }
bool isFalseWord(const QString &t) { return t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0; }

std::optional<double> parseDecimal(const QString &t)
{
    QLocale c = QLocale::c();
    // The C locale always reads '.' as the decimal point. With group separators rejected, "1,440"
    // fails instead of giving 1440, and infinities and NaN are refused too.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString numberText(double v)
{
    // Whole values are written without exponent, as "1440" rather than "1.44e+03".
    if (std::trunc(v) == v && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

} // namespace

QString CutAtNull(const QString &text)
{
    const qsizetype at = text.indexOf(QChar(0));
    return at < 0 ? text : text.left(at);
}

QString IniText(const QVariant &value)
{
    // A null or invalid value writes, and serves as a default, as the empty text.
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    default:
        return value.toString();
    }
}

QString ReadIni(const QString &section, const QString &key, const QVariant &defaultValue, const QString &file)
{
    const QString path = iniFile(file);
    const IniFile::Batch *batch = batchFor(path);
    const std::optional<QString> stored = batch ? batch->read(section, key) : IniFile::read(path, section, key);
    QString value = stored ? *stored : IniText(defaultValue);
    // Cut to 511 characters, then at the first NUL, then trimmed: "ab\0cd" reads back as "ab".
    value = CutAtNull(value.left(MaxIniValueLength));
    return value.trimmed();
}

bool WriteIni(const QString &section, const QString &key, const QVariant &value, const QString &file)
{
    const QString path = iniFile(file);
    IniFile::Batch *batch = batchFor(path);
    const bool ok = batch ? batch->write(section, key, IniText(value))
                          : IniFile::write(path, section, key, IniText(value));
    if (!ok)
        app().IniWriteFailed = true;
    return ok;
}

IniWriteBatch::IniWriteBatch()
{
    AppContext &ctx = app();
    m_outer = ctx.iniBatch;
    // An enclosing batch of the same file already holds the writes.
    if (m_outer && m_outer->path() == ctx.IniPath)
        return;
    m_batch = std::make_unique<IniFile::Batch>(ctx.IniPath);
    ctx.iniBatch = m_batch.get();
}

IniWriteBatch::~IniWriteBatch()
{
    // A nested batch that found an enclosing one has nothing to restore or write.
    if (!m_batch)
        return;
    // The outer batch is put back before the commit, so later writes go to it or straight to disk.
    app().iniBatch = m_outer;
    if (!m_batch->commit())
        app().IniWriteFailed = true;
}

QString RegReadValue(RegistryRoot root, const QString &keyPath, const QString &subKey)
{
    Registry *registry = app().services.registry;
    if (!registry)
        return QString();
    QString value = CutAtNull(registry->readValue(root, keyPath, subKey)).left(MaxIniValueLength);
    // Only trailing blanks are removed; leading ones stay.
    while (value.endsWith(QLatin1Char(' ')))
        value.chop(1);
    return value;
}

std::optional<bool> IniToBool(const QString &text)
{
    const QString t = text.trimmed();
    if (isTrueWord(t))
        return true;
    if (isFalseWord(t))
        return false;
    const std::optional<double> v = parseDecimal(t);
    if (!v)
        return std::nullopt;
    // Any non-zero number counts as true: "-1" and "2.5" give true, "0.0" gives false, and "yes"
    // gives nothing.
    return *v != 0;
}

std::optional<int> IniToInt(const QString &text, int min, int max)
{
    const QString t = text.trimmed();
    qint64 v = 0;
    if (isTrueWord(t)) {
        v = -1;
    } else if (isFalseWord(t)) {
        v = 0;
    } else {
        bool ok = false;
        // Base 10 only, so "1.5" or "0x10" gives nothing. The 64-bit parse lets a large value such
        // as "99999" fail the range check rather than wrap.
        v = t.toLongLong(&ok, 10);
        if (!ok)
            return std::nullopt;
    }
    if (v < min || v > max)
        return std::nullopt;
    return int(v);
}

std::optional<double> IniToNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (isTrueWord(t))
        return -1.0;
    if (isFalseWord(t))
        return 0.0;
    return parseDecimal(t);
}
