#pragma once
// Start-up and shutdown steps that later subsystems provide. Each is optional:
// a step without an implementation is skipped.

#include <QString>

class PopupMenus {
public:
    virtual ~PopupMenus() = default;
    virtual void load() = 0;
};

class BasicTools {
public:
    virtual ~BasicTools() = default;
    // Loads the tag tools palette, visible or hidden.
    virtual void load(bool visible) = 0;
};

class PreviewFiles {
public:
    virtual ~PreviewFiles() = default;
    // Removes the copy a preview left in the temp folder.
    virtual void deleteTempCopy() = 0;
    // Removes the copies a run that did not end left (start-up).
    virtual void removeStaleCopies() {}
};

class RunningWork {
public:
    virtual ~RunningWork() = default;
    // Asked first when the main window closes. True when work runs that must
    // unwind before the program can end (a transfer, whose event pump is on
    // the stack): it is cancelled, and it closes the main window again once
    // it has unwound.
    virtual bool stopForQuit() = 0;
};
