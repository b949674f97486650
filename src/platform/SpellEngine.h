#pragma once
// The spelling engine: a Hunspell dictionary, words the user added, and the
// words to pass for the rest of the run.

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

struct Hunhandle;
struct HunspellApi;

class SpellEngine {
public:
    // Opens `<folder>/<language>.aff` and `.dic`; check isValid().
    SpellEngine(const QString &affPath, const QString &dicPath);
    ~SpellEngine();
    SpellEngine(const SpellEngine &) = delete;
    SpellEngine &operator=(const SpellEngine &) = delete;

    // The dictionary a Linux user expects: the language of LC_ALL, LC_MESSAGES
    // or LANG (e.g. "de_DE" from "de_DE.UTF-8", then "de"), else en_US; looked
    // for in $DICPATH, ~/.local/share/hunspell, /usr/share/hunspell and
    // /usr/share/myspell. Nullptr when none is installed.
    static std::unique_ptr<SpellEngine> openDefault();
    // The candidates tried by openDefault, in order, for the given environment.
    static QStringList languageCandidates(const QString &lcAll, const QString &lcMessages, const QString &lang);

    bool isValid() const { return m_hunspell != nullptr; }
    QString language() const { return m_language; }

    // True when the word is spelt right, added, or ignored for the run.
    bool spell(const QString &word);
    QStringList suggest(const QString &word);
    // Known from now on (the caller keeps the personal list).
    void add(const QString &word);
    void ignoreAll(const QString &word) { m_ignored.insert(word); }
    // Forgets the words ignored for the run.
    void reset();

private:
    QByteArray toDictionary(const QString &word) const;
    QString fromDictionary(const std::string &bytes) const;

    const HunspellApi *m_api = nullptr;
    Hunhandle *m_hunspell = nullptr;
    QByteArray m_encoding;  // the dictionary's SET, upper case
    QString m_language;
    QSet<QString> m_ignored;
    QHash<QString, bool> m_known;  // words asked before, and their answer
};
