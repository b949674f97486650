#pragma once
// The spelling check of a document: the selected whole lines (all lines when
// nothing is selected) are checked in chunks, word by word, skipping tags and
// entities; each unknown word is put to the user.

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class EditorControl;
class SpellEngine;

// Chunks of whole lines, line ends kept: a chunk ends with the first line
// that brings it to SpellChunkSize characters or more, or with the last line.
constexpr int SpellChunkSize = 16384;
QStringList SpellChunks(const QString &text);

// The words of an HTML text to check: runs of letters (an apostrophe between
// letters joins them), outside tags, comments and entities; runs holding a
// digit are left out.
struct SpellWord {
    qsizetype start;
    qsizetype length;
};
QList<SpellWord> SpellWords(QStringView text);

struct SpellQuestion {
    QString word;
    QString context;        // the line the word is in
    qsizetype wordStart;    // where the word starts in `context`
    QStringList suggestions;
};

enum class SpellAction { Change, ChangeAll, Ignore, IgnoreAll, Add, Cancel };

struct SpellAnswer {
    SpellAction action = SpellAction::Cancel;
    QString replacement;    // for Change and Change All
};

// Asks about one unknown word.
class SpellUi {
public:
    virtual ~SpellUi() = default;
    virtual SpellAnswer ask(const SpellQuestion &question) = 0;
    // False when the questions need no suggestions (they take time).
    virtual bool wantsSuggestions() const { return true; }
};

// One run of the check over several chunks: Change All and Cancel hold for
// the rest of the run.
class SpellSession {
public:
    SpellSession(SpellEngine &engine, SpellUi &ui) : m_engine(engine), m_ui(ui) {}

    // The chunk with the user's corrections; after Cancel the rest is left as it is.
    QString check(const QString &chunk);
    bool cancelled() const { return m_cancelled; }
    // Words the user added in this run, for the personal list.
    const QStringList &added() const { return m_added; }

private:
    SpellEngine &m_engine;
    SpellUi &m_ui;
    QHash<QString, QString> m_changeAll;
    QStringList m_added;
    bool m_cancelled = false;
};

// The engine of this run, opened when first asked for with the words of the
// personal list; nullptr when no dictionary is installed.
SpellEngine *SpellingEngine();
// Puts an engine in place of the default one (tests, other languages).
void SetSpellingEngine(std::unique_ptr<SpellEngine> engine);
// The personal word list: one word a line, UTF-8, in the INI folder.
QString PersonalWordListPath();

// The whole command. Returns false when nothing was checked.
bool SpellCheckDocument(EditorControl *editor, bool colourTags);

// Registers the menu item, the tool strip button and the popup item.
void RegisterSpelling();
