#pragma once
// One open document: its editor control, its file, its changed state, its
// autosave file and the toggles that belong to it. Windows show a document;
// logic works on the document or its editor control, never on a window.

#include "EditorControl.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// A file as a document last read or wrote it: its path, identity, size and
// modification time then. A save compares it with the file on disk to find
// one that was written since by another window, a tool or another program.
struct FileStamp {
    QString path;          // empty: no file read or written
    bool known = false;    // the file could be looked at then
    quint64 device = 0, inode = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;    // no one can set it back, as `touch -d` does the modification time

    // The file at `path` as it is now (not `known` when it can't be looked at).
    static FileStamp of(const QString &path);
    bool sameState(const FileStamp &other) const;
};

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

    // The file this document last read or wrote, as it was then.
    const FileStamp &DiskFile() const { return m_diskFile; }
    // Remembers the file at `path` as it is now (after a read or a write).
    void rememberFile(const QString &path);
    void forgetFile();
    // Whether `path` names the file this document last read or wrote (by
    // any name) and that file was written since.
    bool FileChangedOnDisk(const QString &path) const;
    // The user was told that the file was rewritten under unsaved edits.
    bool ToldRewritten = false;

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
    FileStamp m_diskFile;
    bool m_coloredTags = false;
};

// Flags of the tag colouring: the caret line is not recoloured while either is set.
struct TagColoringFlags {
    bool ColoringBusy = false;
    bool UndoBusy = false;
};
TagColoringFlags &ColoringFlags();
