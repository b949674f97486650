#pragma once
// The parameter list that the object and applet dialogs share for the run:
// one entry per PARAM line, edited by position. Widget-free.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ParamEntry {
    QString name;
    QString value;
    QString valueType;
    QString dataType;
};

class ParamList {
public:
    // Each edit returns the message to show, or "" when it was done.
    // `selected` is the selected line, -1 for none.
    QString append(const ParamEntry &e);
    QString insert(const ParamEntry &e, int selected);
    QString replace(const ParamEntry &e, int selected);
    // Checks before the confirmation of a delete.
    QString checkDelete(int selected) const;
    void remove(int row);
    // The entry to edit, or the message.
    QString entryAt(int row, ParamEntry &out) const;

    void clear() { m_entries.clear(); }
    int size() const { return int(m_entries.size()); }
    const QList<ParamEntry> &entries() const { return m_entries; }
    QStringList lines(bool lower) const;

private:
    QList<ParamEntry> m_entries;
};

// Kept for the run, shared by every dialog that opens the editor.
struct ParamEditorState {
    ParamList list;
    // The lines handed to the caller by OK; nothing until then.
    std::optional<QStringList> parameters;
    bool cancelled = true;
};
ParamEditorState &paramEditorState();
