/*
 * Keeps the PARAM entries that the object and applet dialogs edit. Each edit is checked first, and
 * when it does not apply the message to show is returned instead. lines() turns the entries into
 * PARAM tags through MakeParamTag.
 */
#include "ParamList.h"

#include "AppContext.h"
#include "MediaMarkup.h"

namespace {
const QString NoName = QStringLiteral("Please define a name for the parameter");
}

ParamEditorState &paramEditorState()
{
    // The one instance held by the application context for the run.
    return app().state<ParamEditorState>();
}

QString ParamList::append(const ParamEntry &e)
{
    if (e.name.trimmed().isEmpty())
        return NoName;
    m_entries.append(e);
    return QString();
}

QString ParamList::insert(const ParamEntry &e, int selected)
{
    if (e.name.trimmed().isEmpty())
        return NoName;
    // On an empty list, or with the first row selected, the entry goes first. Otherwise it goes
    // before the selected row, so selected 2 puts it at index 2.
    if (m_entries.isEmpty() || selected == 0) {
        m_entries.prepend(e);
        return QString();
    }
    if (selected < 0 || selected >= size())
        return QStringLiteral("Please select a list item to indicate where the text should be inserted.");
    m_entries.insert(selected, e);
    return QString();
}

QString ParamList::replace(const ParamEntry &e, int selected)
{
    // An empty list is reported before the selection or the name is checked.
    if (m_entries.isEmpty())
        return QStringLiteral("There is nothing to replace.");
    if (selected < 0 || selected >= size())
        return QStringLiteral("Please select a list item to replace.");
    if (e.name.trimmed().isEmpty())
        return NoName;
    m_entries[selected] = e;
    return QString();
}

QString ParamList::checkDelete(int selected) const
{
    if (selected < 0 || selected >= size())
        return QStringLiteral("Please select a list item to delete.");
    return QString();
}

void ParamList::remove(int row)
{
    // Rows out of range are ignored.
    if (row >= 0 && row < size())
        m_entries.removeAt(row);
}

QString ParamList::entryAt(int row, ParamEntry &out) const
{
    if (m_entries.isEmpty())
        return QStringLiteral("There are no items to edit.");
    // On a non-empty list, a row out of range returns "" and leaves out untouched.
    if (row < 0 || row >= size())
        return QString();
    out = m_entries.at(row);
    return QString();
}

QStringList ParamList::lines(bool lower) const
{
    QStringList out;
    for (const ParamEntry &e : m_entries)
        out << MakeParamTag(e.name, e.value, e.valueType, e.dataType, lower);
    return out;
}
