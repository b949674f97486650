#include "Document.h"

#include "AppContext.h"

TagColoringFlags &ColoringFlags() { return app().state<TagColoringFlags>(); }

void Document::setCaption(const QString &caption)
{
    m_caption = caption;
    emit captionChanged(caption);
}

bool Document::isUntitled() const
{
    return m_caption.startsWith(QLatin1String("UNTITLED"), Qt::CaseInsensitive);
}

TextFormat Document::Encoding() const
{
    return m_editor ? m_editor->fileFormat() : TextFormat();
}

void Document::setColoredTags(bool on)
{
    if (m_coloredTags == on)
        return;
    m_coloredTags = on;
    emit coloredTagsChanged(on);
}

void Document::setWordWrap(bool on)
{
    if (m_editor) {
        m_editor->setWrapAutomatically(on);
        m_editor->setScrollBars(on ? 2 : 3);
    }
    emit wordWrapChanged(on);
}
