/*
 * Wraps a Hunspell dictionary opened through LoadHunspell, moving words between Qt strings and the
 * dictionary's own encoding with iconv. openDefault tries every language candidate from the locale
 * variables in every dictionary folder and returns the first engine that opened. spell caches each
 * answer in m_known, and add marks a word as known there too. An engine whose files could not be
 * opened calls every word right and suggests nothing.
 */
#include "SpellEngine.h"

#include "HunspellApi.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <iconv.h>

namespace {

// Converts between the dictionary's encoding and UTF-8 with iconv; an
// unconvertible word gives nothing.
std::string convert(const char *to, const char *from, const std::string &in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return {};
    // One input byte can become up to four UTF-8 bytes, so this buffer fits any conversion into
    // UTF-8.
    std::string out(in.size() * 4 + 8, '\0');
    char *inPtr = const_cast<char *>(in.data());
    size_t inLeft = in.size();
    char *outPtr = out.data();
    size_t outLeft = out.size();
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // iconv returns -1 on an unconvertible or incomplete sequence or a full buffer, so the whole
    // word is dropped rather than cut short.
    if (rc == size_t(-1))
        return {};
    out.resize(out.size() - outLeft);
    return out;
}

// The constructor upper-cases the encoding, so "utf-8" from the dictionary matches here too.
bool isUtf8(const QByteArray &encoding) { return encoding == "UTF-8" || encoding == "UTF8"; }

} // namespace

SpellEngine::SpellEngine(const QString &affPath, const QString &dicPath)
{
    const QFileInfo aff(affPath), dic(dicPath);
    // Returning early leaves m_hunspell null, which spell and suggest treat as having no
    // dictionary.
    if (!aff.isFile() || !dic.isFile() || !aff.isReadable() || !dic.isReadable())
        return;
    QString error;
    m_api = LoadHunspell(&error);
    if (!m_api) {
        qWarning("The spelling library cannot be opened: %s", qPrintable(error));
        return;
    }
    m_hunspell = m_api->create(QFile::encodeName(affPath).constData(), QFile::encodeName(dicPath).constData());
    if (!m_hunspell)
        return;
    m_encoding = QByteArray(m_api->get_dic_encoding(m_hunspell)).toUpper();
    // A dictionary that names no encoding is read as ISO8859-1.
    if (m_encoding.isEmpty())
        m_encoding = "ISO8859-1";
    // The language is the .aff file's name without its suffix, e.g.
    // "/usr/share/hunspell/de_DE.aff" gives "de_DE".
    m_language = aff.completeBaseName();
}

SpellEngine::~SpellEngine()
{
    if (m_hunspell)
        m_api->destroy(m_hunspell);
}

QStringList SpellEngine::languageCandidates(const QString &lcAll, const QString &lcMessages, const QString &lang)
{
    QString locale;
    // The first non-empty value wins, in the order LC_ALL, LC_MESSAGES, LANG.
    for (const QString &value : {lcAll, lcMessages, lang}) {
        if (!value.isEmpty()) {
            locale = value;
            break;
        }
    }
    // "de_DE.UTF-8@euro" -> "de_DE"; the C locale names no language.
    locale = locale.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    QStringList candidates;
    if (!locale.isEmpty() && locale != QLatin1String("C") && locale != QLatin1String("POSIX")) {
        candidates << locale;
        const QString base = locale.section(QLatin1Char('_'), 0, 0);
        if (base != locale)
            candidates << base;
    }
    // en_US is always the last resort. "de_DE.UTF-8@euro" gives de_DE, de, en_US, while "C" gives
    // only en_US.
    if (!candidates.contains(QStringLiteral("en_US")))
        candidates << QStringLiteral("en_US");
    return candidates;
}

std::unique_ptr<SpellEngine> SpellEngine::openDefault()
{
    QStringList folders;
    // Folders from DICPATH are searched before the standard ones, in the order given.
    for (const QString &dir : qEnvironmentVariable("DICPATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << dir;
    folders << QDir::homePath() + QStringLiteral("/.local/share/hunspell") << QStringLiteral("/usr/share/hunspell")
            << QStringLiteral("/usr/share/myspell") << QStringLiteral("/usr/share/myspell/dicts");
    const QStringList languages = languageCandidates(qEnvironmentVariable("LC_ALL"),
                                                     qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG"));
    // Languages form the outer loop, so a preferred language in any folder beats en_US in the
    // first folder.
    for (const QString &language : languages) {
        for (const QString &folder : folders) {
            const QString stem = folder + QLatin1Char('/') + language;
            auto engine = std::make_unique<SpellEngine>(stem + QStringLiteral(".aff"), stem + QStringLiteral(".dic"));
            if (engine->isValid())
                return engine;
        }
    }
    return nullptr;
}

QByteArray SpellEngine::toDictionary(const QString &word) const
{
    if (isUtf8(m_encoding))
        return word.toUtf8();
    const std::string bytes = convert(m_encoding.constData(), "UTF-8", word.toStdString());
    return QByteArray::fromStdString(bytes);
}

QString SpellEngine::fromDictionary(const std::string &bytes) const
{
    if (isUtf8(m_encoding))
        return QString::fromStdString(bytes);
    return QString::fromStdString(convert("UTF-8", m_encoding.constData(), bytes));
}

bool SpellEngine::spell(const QString &word)
{
    if (!m_hunspell || word.isEmpty() || m_ignored.contains(word))
        return true;
    const auto known = m_known.constFind(word);
    if (known != m_known.constEnd())
        return *known;
    const QByteArray bytes = toDictionary(word);
    // A word the dictionary can't even spell is not in it.
    const bool right = !bytes.isEmpty() && m_api->spell(m_hunspell, bytes.constData()) != 0;
    // Wrong answers are cached too, keyed by the exact word, so case variants are looked up
    // separately.
    m_known.insert(word, right);
    return right;
}

QStringList SpellEngine::suggest(const QString &word)
{
    QStringList out;
    const QByteArray bytes = toDictionary(word);
    if (!m_hunspell || bytes.isEmpty())
        return out;
    char **list = nullptr;
    const int n = m_api->suggest(m_hunspell, &list, bytes.constData());
    for (int i = 0; i < n; ++i) {
        const QString suggestion = fromDictionary(list[i]);
        if (!suggestion.isEmpty())
            out << suggestion;
    }
    // The list is handed back to Hunspell to free, along with its count.
    if (list)
        m_api->free_list(m_hunspell, &list, n);
    return out;
}

void SpellEngine::add(const QString &word)
{
    if (word.isEmpty())
        return;
    if (m_hunspell) {
        const QByteArray bytes = toDictionary(word);
        if (!bytes.isEmpty())
            m_api->add(m_hunspell, bytes.constData());
    }
    // The word counts as known even with no dictionary open.
    m_known.insert(word, true);
}

void SpellEngine::reset()
{
    // Only ignored words are forgotten; cached answers and added words stay in m_known.
    m_ignored.clear();
}
