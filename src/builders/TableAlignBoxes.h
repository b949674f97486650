#pragma once
// The alignment options of the row and cell dialogs: a group of options with
// its Default box. Choosing an option unticks Default; filling the options
// from the settings does not.

#include <QGroupBox>
#include <QStringList>

class QCheckBox;
class QRadioButton;

class TableAlignBoxes : public QGroupBox {
    Q_OBJECT
public:
    // `words` are the values of the options, in order; `captions` what they show.
    TableAlignBoxes(const QString &title, const QStringList &words, const QStringList &captions,
                    const QString &optionName, const QString &defaultName, QWidget *parent = nullptr);

    // Left, Center, Right (optHAlign(0..2)) and Top, Middle, Bottom, Baseline (optVAlign(0..3)).
    static TableAlignBoxes *horizontal(const QString &defaultName, QWidget *parent);
    static TableAlignBoxes *vertical(const QString &defaultName, QWidget *parent);

    QList<QRadioButton *> options;
    QCheckBox *chkDefault = nullptr;

    // The word of the chosen option ("" when none is chosen).
    QString word() const;
    // Chooses the option of `word` (compared in upper case); any other word chooses the last.
    void setWord(const QString &word);

private:
    QStringList m_words;
};
