#pragma once
// What the main window and start-up need from the document editor.
// The editor registers its implementation (AppContext::provide); without one
// there is no editor and those steps are skipped.

#include <QString>

class DocumentService {
public:
    virtual ~DocumentService() = default;

    virtual void initRegistry() = 0;
    // False when the file could not be opened.
    virtual bool open(const QString &path) = 0;
    virtual bool anyOpen() = 0;
    // Asks every document about its unsaved changes before the program closes.
    // False on a Cancel: then every document stays open as it was.
    virtual bool confirmCloseAll() = 0;
    virtual void autosaveAll() = 0;
    // Dropped files; false when the file could not be handled.
    virtual bool importRtf(const QString &path) = 0;
    virtual bool importText(const QString &path) = 0;
    virtual void addRecentFile(const QString &path) = 0;
    // The Tab key: replaces the active document's selection with a tab.
    // False when no document editor is active (the key then goes on).
    virtual bool insertTab() = 0;
    // Gives the active document's editor the focus (nothing when there is none).
    virtual void focusEditor() = 0;
    // Offers a new document window when none is active; true when one is active afterwards.
    virtual bool ensureEditWindow() = 0;
    virtual void setDocumentFont(const QString &name, double size, bool bold, bool italic) = 0;
    // Makes a folder and the folders above it; false on failure.
    virtual bool makeDirectoryPath(const QString &folder) = 0;
};
