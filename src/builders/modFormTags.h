#pragma once
// Puts form markup into the active document: the FORM element around the
// selection, text inputs, text areas, selection lists, check boxes, radio
// buttons, buttons and the sample form. Without an active document each
// routine returns without inserting; the callers offer a new window first.

#include "FormMarkup.h"
#include "SampleForm.h"

#include <QList>
#include <QString>

class EditorControl;

// The items of the selection list dialog, line i of its list being item i.
class ListItemStore {
public:
    const QList<ListOption> &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    void add(const QString &text, bool selected) { m_items.append({text, selected}); }
    // False for a line that does not exist.
    bool modify(int line, const QString &text, bool selected);
    bool remove(int line);
    void clear() { m_items.clear(); }
    // A line of the list: the text, then "  [selected]" for a selected item.
    static QString LineText(const ListOption &item);

private:
    QList<ListOption> m_items;
};

// Run state of the form builders.
struct FormTagsState {
    QString ButtonKind = QStringLiteral("SUBMIT");
    ListItemStore ListItems;
    // The sample form's choices of the last OK (all on at first).
    SampleFormChoices TemplateChoices;
};
FormTagsState &formTags();

// The keyword table in the preferred case of this moment.
FormKeywords CurrentFormKeywords();

void InsertFormTags(const QString &method, const QString &action);
void InsertTextInputTags(const TextInputArgs &args);
// The first `itemCount` items of the store.
void InsertSelectionListTags(const QString &name, const QString &caption, int itemCount, int size, bool multiple);
void InsertCheckBoxTags(const QString &value, const QString &name, const QString &caption, int captionPosition,
                        bool checked, int endOfLine);
void InsertRadioButtonTags(const QString &value, const QString &name, const QString &caption, int captionPosition,
                           bool checked, int endOfLine);
void InsertButtonTags(const QString &kind, const QString &caption, const QString &endOfLineText);
void InsertFormTemplate(const SampleFormChoices &choices);
