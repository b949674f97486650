/*
 * Builds the HTML text of the page creator's pages as plain strings, each tag passed through
 * TagCase and each line ended by CR LF. NewPageText writes the head and then PageSection, which
 * ends with the closing BODY and HTML lines; PageWithoutClosingLines removes exactly those lines
 * so that another section can be appended. pageCreator gives the state kept for the run in the
 * application context.
 */
#include "PageCreator.h"

#include "UrlListLogic.h"
#include "AppContext.h"
#include "AttributeText.h"
#include "modLineEnds.h"
#include "modTagInsert.h"
#include "modUtilities.h"

namespace {

const QString crlf = QStringLiteral("\r\n");

bool hasText(const QString &text) { return !text.trimmed().isEmpty(); }

// The list lines wrapped in UL or OL.
QString wrapList(const QString &lines, const PageCreatorSettings &s)
{
    // A blank list adds nothing, not an empty UL or OL. Unnumbered is tested first, so it wins
    // when both flags are set; with neither, the lines stand bare.
    if (!hasText(lines))
        return QString();
    if (s.Unnumbered)
        return MakeUnorderedList(lines);
    if (s.Numbered)
        return MakeOrderedList(lines);
    return lines;
}

} // namespace

PageCreatorState &pageCreator() { return app().state<PageCreatorState>(); }

QString PageLinkLines(const QStringList &items, bool doubleSpace)
{
    // With double spacing, "<P>" is the piece LinkPageText is given for each link line.
    return LinkPageText(items, doubleSpace ? TagCase(QStringLiteral("<P>")) : QString());
}

QString PageImageLine(const QString &file, const QString &alt, const QString &align)
{
    // With align "LEFT", file a.gif and alt x this gives <IMG ALIGN=LEFT SRC="a.gif" ALT="x"><P>
    // and CR LF, with the tags in TagCase's case; only the file and the alt text are escaped.
    QString line = align.isEmpty() ? TagCase(QStringLiteral("<IMG SRC="))
                                   : TagCase(QStringLiteral("<IMG ALIGN=")) + align + TagCase(QStringLiteral(" SRC="));
    line += QLatin1Char('"') + EscapeAttributeValue(file) + QLatin1Char('"');
    if (!alt.isEmpty())
        line += TagCase(QStringLiteral(" ALT=")) + QLatin1Char('"') + EscapeAttributeValue(alt) + QLatin1Char('"');
    return line + QLatin1Char('>') + TagCase(QStringLiteral("<P>")) + crlf;
}

QString PageSection(const PageCreatorSettings &s, const QString &imageLine, const QString &list)
{
    const QString rule = TagCase(QStringLiteral("<HR>")) + crlf;
    QString page;
    // Each piece needs non-blank text of its own, but every rule depends only on its flag, so a
    // rule can appear with no heading above it.
    if (hasText(s.ImageFile))
        page += imageLine;
    if (hasText(s.Heading))
        page += TagCase(QStringLiteral("<H1>")) + s.Heading + TagCase(QStringLiteral("</H1>")) + crlf;
    if (s.RuleAfterHeading)
        page += rule;
    if (hasText(s.Subheading))
        page += TagCase(QStringLiteral("<H2>")) + s.Subheading + TagCase(QStringLiteral("</H2>")) + crlf;
    if (s.RuleAfterSubheading)
        page += rule;
    if (hasText(s.Text))
        page += DosLineEnds(s.Text) + crlf + TagCase(QStringLiteral("<P>")) + crlf; // the box gives LF alone
    if (s.RuleAfterText)
        page += rule;
    page += wrapList(list, s);
    // The section always ends with these two lines, which is the ending PageWithoutClosingLines
    // looks for.
    page += TagCase(QStringLiteral("</BODY>")) + crlf + TagCase(QStringLiteral("</HTML>")) + crlf;
    return page;
}

QString NewPageText(const PageCreatorSettings &s, const QString &alt, const QString &list, const QString &webAddress)
{
    // The typed title fills the TITLE element; without one it stays a blank.
    const QString title = hasText(s.Title) ? s.Title : QStringLiteral(" ");
    QString page = TagCase(QStringLiteral("<HTML>")) + crlf;
    page += TagCase(QStringLiteral("<HEAD>\r\n<TITLE>")) + title + TagCase(QStringLiteral("</TITLE>")) + crlf;
    page += TagCase(QStringLiteral("<META NAME=\"EDITOR\" CONTENT=\"")) + QStringLiteral("Markwell Quire 97 - ")
            + webAddress + QStringLiteral("\">") + crlf;
    page += TagCase(QStringLiteral("</HEAD>")) + crlf + TagCase(QStringLiteral("<BODY>")) + crlf;
    // A new page's image line never has an ALIGN.
    return page + PageSection(s, PageImageLine(s.ImageFile, alt, QString()), list);
}

QString PageWithoutClosingLines(const QString &page)
{
    static const QString closing = QStringLiteral("</BODY>\r\n</HTML>\r\n");
    // The test ignores case because TagCase may have changed the case of the tags; a page with any
    // other ending comes back whole.
    if (page.endsWith(closing, Qt::CaseInsensitive))
        return page.left(page.size() - closing.size());
    return page;
}
