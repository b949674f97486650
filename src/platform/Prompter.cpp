/*
 * Turns the "Desc|patterns|..." filter into Qt's form and keeps the window that asks for prompts.
 * qtFileFilter depends on no state and can run before any dialog exists.
 */
#include "Prompter.h"

#include <QRegularExpression>
#include <QWidget>

QString qtFileFilter(const QString &windowsFilter, int filterIndex, QString *selected)
{
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts pair up as description then patterns; a last description with no pattern part after it
    // is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i].trimmed();
        QStringList patterns;
        for (const QString &p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pat = p.trimmed();
            // "*.*" becomes "*" so that names without a dot also match.
            if (pat == QLatin1String("*.*")) {
                patterns << QStringLiteral("*");
                continue;
            }
            patterns << pat;
            // An upper-case copy is added only when it differs, e.g. "*.txt" also gives "*.TXT".
            if (pat.toUpper() != pat)
                patterns << pat.toUpper();
        }
        // A filter already listing "*.txt;*.TXT" would otherwise show "*.TXT" twice.
        patterns.removeDuplicates();
        QString shownDesc = desc;
        // The description often repeats the patterns in brackets; Qt adds its own.
        shownDesc.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")));
        filters << QStringLiteral("%1 (%2)").arg(shownDesc, patterns.join(QLatin1Char(' ')));
    }
    if (selected) {
        // filterIndex counts from 1: index 2 picks the second filter, and an index outside the
        // list selects nothing.
        const int i = filterIndex - 1;
        *selected = (i >= 0 && i < filters.size()) ? filters[i] : QString();
    }
    return filters.join(QStringLiteral(";;"));
}

void Prompter::setAskingWindow(QWidget *w)
{
    // Held as a QPointer, so a window destroyed meanwhile reads back as null.
    m_asking = w;
}

QWidget *Prompter::askingWindow() const
{
    return m_asking;
}
