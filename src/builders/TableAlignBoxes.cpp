/*
 * Builds a row of radio options, one per word, with a Default check box at its end. word() and
 * setWord() map between the checked option and its word by their shared index. The two factories
 * give the horizontal and vertical sets. `captions` must hold at least as many entries as `words`.
 */
#include "TableAlignBoxes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>

TableAlignBoxes::TableAlignBoxes(const QString &title, const QStringList &words, const QStringList &captions,
                                 const QString &optionName, const QString &defaultName, QWidget *parent)
    : QGroupBox(title, parent), m_words(words)
{
    auto *row = new QHBoxLayout(this);
    for (int i = 0; i < words.size(); ++i) {
        auto *o = new QRadioButton(captions.at(i), this);
        // Object names run optionName(i), e.g. optHAlign(0) for Left and optVAlign(3) for
        // Baseline.
        o->setObjectName(QStringLiteral("%1(%2)").arg(optionName).arg(i));
        options << o;
        row->addWidget(o);
        // Only the user's choice: a programmatic check sends no click.
        connect(o, &QRadioButton::clicked, this, [this] { chkDefault->setChecked(false); });
    }
    chkDefault = new QCheckBox(QStringLiteral("Default"), this);
    chkDefault->setObjectName(defaultName);
    chkDefault->setAccessibleName(QStringLiteral("Default: ") + title);
    row->addWidget(chkDefault);
}

QString TableAlignBoxes::word() const
{
    // The options share this group box as parent, so Qt keeps at most one of them checked; the
    // first checked one found decides the word.
    for (int i = 0; i < options.size(); ++i)
        if (options.at(i)->isChecked())
            return m_words.at(i);
    return QString();
}

void TableAlignBoxes::setWord(const QString &word)
{
    // Example: setWord("center") on the horizontal set finds CENTER at 1. setWord("justify") finds
    // nothing (-1) and checks the last option, RIGHT. setChecked sends no click, so Default keeps
    // its tick.
    const qsizetype at = m_words.indexOf(word.toUpper());
    options.at(at < 0 ? options.size() - 1 : at)->setChecked(true);
}

TableAlignBoxes *TableAlignBoxes::horizontal(const QString &defaultName, QWidget *parent)
{
    return new TableAlignBoxes(QStringLiteral("Horizontal alignment"), {"LEFT", "CENTER", "RIGHT"},
                               {"&Left", "&Center", "&Right"}, QStringLiteral("optHAlign"), defaultName, parent);
}

TableAlignBoxes *TableAlignBoxes::vertical(const QString &defaultName, QWidget *parent)
{
    return new TableAlignBoxes(QStringLiteral("Vertical alignment"), {"TOP", "MIDDLE", "BOTTOM", "BASELINE"},
                               {"Top", "Middle", "Bottom", "Baseline"}, QStringLiteral("optVAlign"), defaultName, parent);
}
