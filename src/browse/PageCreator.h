#pragma once
// The pages the browser page creator builds, free of widgets: a whole page
// (head, META line, image, headings, text, rules, a list of links) and the
// section appended to the last page.

#include <QString>
#include <QStringList>

// The dialog's fields, kept for the run (never saved).
struct PageCreatorSettings {
    QString Title, ImageFile, Heading, Subheading, Text, UrlFile;
    bool RuleAfterHeading = false, RuleAfterSubheading = false, RuleAfterText = false;
    bool Unnumbered = false, Numbered = true;
    bool DoubleSpace = true;
    bool Append = false;
};

// What the page creator remembers between its openings in one run.
struct PageCreatorState {
    PageCreatorSettings Settings;
    bool OpenedBefore = false;
    bool UndoAvailable = false;
    bool CreateRequested = false;
    bool AppendRequested = false;
    QString PageText;         // the whole text of the last page built
    QString PageBeforeAppend; // PageText before the last append
};
PageCreatorState &pageCreator();

// The link lines of a list's entry items, each ended by "<P>" (double space) and CR LF.
QString PageLinkLines(const QStringList &items, bool doubleSpace);

// The image and ALT of an IMG tag. `align` goes in as ALIGN=word when not empty.
QString PageImageLine(const QString &file, const QString &alt, const QString &align);

// The body pieces from the image line to the closing HTML line.
QString PageSection(const PageCreatorSettings &s, const QString &imageLine, const QString &list);

// A whole page: the head with its TITLE and META lines, then PageSection.
QString NewPageText(const PageCreatorSettings &s, const QString &alt, const QString &list,
                    const QString &webAddress);

// The page without its closing BODY and HTML lines (as it ends when we built it).
QString PageWithoutClosingLines(const QString &page);
