/*
 * Turns text into HTML-ready text and supplies the ISO list. ConvertToIsoEntities trims the text,
 * copies characters below 128 as they are and writes every other one as a decimal numeric entity,
 * reporting progress as it goes. IsoListEntries and IsoListEntity both count from
 * IsoListFirstCode, so a list position maps straight to its entity. RegisterEntities puts the
 * converter in the filter table and the list toggle on its command.
 */
#include "modEntities.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "frmISOList.h"
#include "modFilters.h"

#include <QStringList>

FilterOutput ConvertToIsoEntities(const QString &text, FilterProgress *progress)
{
    if (progress)
        progress->begin(QStringLiteral("Converting extended ISO characters to HTML"));
    const QStringView trimmed = TrimBlanks(text);
    // Percentages are taken against the untrimmed length, floored at 1 so an empty text never
    // divides by zero.
    const qsizetype total = std::max<qsizetype>(text.size(), 1);
    QString out;
    out.reserve(trimmed.size() + trimmed.size() / 8);
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        // Asked every 4096 characters: the check is cheap but not free.
        if (progress && (i & 4095) == 0 && !progress->step(int(i * 100 / total)))
            return std::nullopt;
        const QChar c = trimmed.at(i);
        if (c.unicode() < 128) {
            out += c;
            continue;
        }
        char32_t code = c.unicode();
        // A pair such as D83D DE00 becomes one entity, "&#128512;"; a surrogate without its
        // partner is written as its own code.
        if (c.isHighSurrogate() && i + 1 < trimmed.size() && trimmed.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, trimmed.at(++i));
        out += QStringLiteral("&#") + QString::number(uint(code)) + QLatin1Char(';');
    }
    if (progress)
        progress->end();
    return out;
}

QStringList IsoListEntries()
{
    QStringList entries;
    for (int code = IsoListFirstCode; code <= IsoListLastCode; ++code)
        entries << QString(QChar(code));
    return entries;
}

QString IsoListEntity(int index)
{
    // Position 0 gives "&#162;".
    return QStringLiteral("&#") + QString::number(IsoListFirstCode + index) + QLatin1Char(';');
}

void RegisterEntities()
{
    RegisterTextFilter(QStringLiteral("ConvertToIso"),
                       [](const QString &text, FilterProgress *progress) { return ConvertToIsoEntities(text, progress); });
    RegisterCommand(Cmd::Doc::mnuOptShowIsoList, [] { frmISOList::Toggle(); });
}
