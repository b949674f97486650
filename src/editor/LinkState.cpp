#include "LinkState.h"

#include "AppContext.h"

void InitUrlEntryRecord(UrlEntryRecord &record)
{
    record.Url.clear();
    record.UseFullPath = true;
    record.ForwardSlashes = true;
    record.LowerCaseName = true;
}

LinkTagState &linkTags() { return app().state<LinkTagState>(); }

QString BrowseUrlText(const QString &path, bool nameOnly, bool forwardSlashes, bool lowerCase)
{
    QString text;
    if (nameOnly) {
        // The file's own name: a name without an extension gets no dot added,
        // which would point at another file.
        text = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    } else {
        text = path;
        if (forwardSlashes)
            text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    return lowerCase ? text.toLower() : text;
}
