#pragma once
// One open document: its editor control, its file, its changed state, its
// autosave file and the toggles that belong to it. Windows show a document;
// logic works on the document or its editor control, never on a window.

#include "EditorControl.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// The registry's record of a slot: free, changed since loaded or saved, and
// the file the last automatic save wrote.
struct DocState {
    bool Free = false;
    bool Changed = false;
    QString AutoSaveFile;
};

class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(int slot, QObject *parent = nullptr) : QObject(parent), m_slot(slot) {}

    int Slot() const { return m_slot; }
    DocState State;

    // The editor control; nullptr while no window shows the document.
    EditorControl *Editor() const { return m_editor; }
    void setEditor(EditorControl *editor) { m_editor = editor; }
    // The widget that shows the document (its window).
    QWidget *View() const { return m_view; }
    void setView(QWidget *view) { m_view = view; }

    // The full path of the file, or "Untitled:" + slot.
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // A caption that begins with "Untitled" in any case.
    bool isUntitled() const;
    // The encoding and line ends the file was read in, for saving.
    TextFormat Encoding() const;

    bool Changed() const { return State.Changed; }
    void setChanged(bool changed) { State.Changed = changed; }
    bool ColoredTags() const { return m_coloredTags; }
    void setColoredTags(bool on);
    // Set when a Save As asked from this document was cancelled.
    bool SaveAsCancelled = false;

    // Asks the view to give the editor the focus (when it is the active one).
    void FocusEditor() { emit focusRequested(); }
    // Asks the view to show itself in the main window as the active one.
    void Show() { emit showRequested(); }
    // Word wrap of the editor, with the scroll bars that go with it.
    void setWordWrap(bool on);

signals:
    void captionChanged(const QString &caption);
    void coloredTagsChanged(bool on);
    void focusRequested();
    void showRequested();
    void wordWrapChanged(bool on);

private:
    int m_slot;
    QPointer<EditorControl> m_editor;
    QPointer<QWidget> m_view;
    QString m_caption;
    bool m_coloredTags = false;
};

// Flags of the tag colouring: the caret line is not recoloured while either is set.
struct TagColoringFlags {
    bool ColoringBusy = false;
    bool UndoBusy = false;
};
TagColoringFlags &ColoringFlags();
