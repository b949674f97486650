/*
 * A DocumentService whose calls are forwarded to std::function members that a test sets. When a
 * handler is unset, bool calls answer false and void calls do nothing. The exceptions are
 * confirmCloseAll, which answers true, and makeDirectoryPath, which really creates the folder. A
 * test sets only the handlers its scenario reaches.
 */
#pragma once

#include "DocumentService.h"

#include <QDir>
#include <functional>

// A document subsystem whose answers a test sets; an unset call answers
// false (or does nothing), as if that part of the editor were missing.
class FakeDocuments : public DocumentService {
public:
    std::function<void()> onInitRegistry, onAutosaveAll, onFocusEditor;
    std::function<bool(const QString &)> onOpen, onImportRtf, onImportText, onMakeDirectory;
    std::function<bool()> onAnyOpen, onConfirmCloseAll, onInsertTab, onEnsureEditWindow;
    std::function<void(const QString &)> onAddRecentFile;
    std::function<void(const QString &, double, bool, bool)> onSetFont;

    void initRegistry() override { run(onInitRegistry); }
    bool open(const QString &path) override { return onOpen && onOpen(path); }
    bool anyOpen() override { return onAnyOpen && onAnyOpen(); }
    // When unset, closing goes ahead as if the user agreed.
    bool confirmCloseAll() override { return !onConfirmCloseAll || onConfirmCloseAll(); }
    void autosaveAll() override { run(onAutosaveAll); }
    bool importRtf(const QString &path) override { return onImportRtf && onImportRtf(path); }
    bool importText(const QString &path) override { return onImportText && onImportText(path); }
    void addRecentFile(const QString &path) override
    {
        if (onAddRecentFile)
            onAddRecentFile(path);
    }
    bool insertTab() override { return onInsertTab && onInsertTab(); }
    void focusEditor() override { run(onFocusEditor); }
    bool ensureEditWindow() override { return onEnsureEditWindow && onEnsureEditWindow(); }
    void setDocumentFont(const QString &name, double size, bool bold, bool italic) override
    {
        if (onSetFont)
            onSetFont(name, size, bold, italic);
    }
    bool makeDirectoryPath(const QString &folder) override
    {
        // When unset, QDir().mkpath creates the folder and its parents and reports whether it
        // exists afterwards.
        return onMakeDirectory ? onMakeDirectory(folder) : QDir().mkpath(folder);
    }

private:
    // Calling an empty std::function throws bad_function_call, so unset handlers are skipped.
    static void run(const std::function<void()> &fn)
    {
        if (fn)
            fn();
    }
};
