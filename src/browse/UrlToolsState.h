#pragma once
// Run state the URL tools share: the page creator's wait for a URL file.

#include <QString>
#include <optional>

struct UrlToolsState {
    // The page creator opened the URL Manager and waits for the file it saves.
    bool PageCreatorWaiting = false;
    // What the URL Manager handed over on closing ("" when the user said No);
    // the page creator picks it up when it is activated again.
    std::optional<QString> HandedUrlFile;
};

UrlToolsState &urlTools();
