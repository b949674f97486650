/*
 * Builds the markup of a frame-set page and the geometry of sixteen fixed layouts, all indexed by
 * one layout number. kLayouts drives BuildFrameSet, which asks BuildFrameTag for each frame's tag
 * from the shared FrameTable that StoreFrameRecord fills. BuildFrameSetPage then wraps that text
 * in a whole HTML page. kRegions gives each layout's frame count and frame rectangles, while
 * LayoutDividers and HitTestFrame draw and hit-test the same splits with their own arithmetic, so
 * the tables and both switches must change together. ThumbnailCorner and HitTestLayout map the
 * chooser's 4 x 4 grid, and FrameSourceForFile turns a picked file into a SRC value.
 */
#include "FrameSets.h"

#include "AppContext.h"
#include "AttributeText.h"
#include "modImages.h"
#include "modUtilities.h"

#include <QUrl>

namespace {

// Every line break the builders write is CR LF, and each nesting depth indents by four spaces.
const QString kCrLf = QStringLiteral("\r\n");
const QString kIndent = QStringLiteral("    ");

// A layout: the outer start tag and its members in order, where 0 stands
// for the nested set (its own start tag and frames).
struct Layout {
    const char *outer;
    // Members are written in array order, so {1, 0} puts frame 1's tag before the nested set and
    // {0, 1} puts it after.
    std::array<int, 3> members; // frame numbers, 0 = nested set, -1 = none
    const char *nested;
    std::array<int, 3> nestedFrames; // -1 = none
};

// Indexed by layout number, in the same order as kRegions, the descriptions and the switch cases
// below. Layout 2, for one, writes the nested three-row set first and then frame 1, giving frames
// 2 to 4 in the left quarter and frame 1 on the right.
const Layout kLayouts[LayoutCount] = {
    {"<FRAMESET ROWS=\"50%,50%\">", {1, 2, -1}, nullptr, {-1, -1, -1}},
    {"<FRAMESET ROWS=\"25%,50%,25%\">", {1, 2, 3}, nullptr, {-1, -1, -1}},
    {"<FRAMESET COLS=\"25%,75%\">", {0, 1, -1}, "<FRAMESET ROWS=\"33%,33%,33%\">", {2, 3, 4}},
    {"<FRAMESET ROWS=\"33%,67%\">", {0, 1, -1}, "<FRAMESET COLS=\"33%,33%,33%\">", {2, 3, 4}},
    {"<FRAMESET COLS=\"50%,50%\">", {1, 2, -1}, nullptr, {-1, -1, -1}},
    {"<FRAMESET COLS=\"25%,50%,25%\">", {1, 2, 3}, nullptr, {-1, -1, -1}},
    {"<FRAMESET COLS=\"25%,75%\">", {0, 1, -1}, "<FRAMESET ROWS=\"50%,50%\">", {2, 3, -1}},
    {"<FRAMESET ROWS=\"67%,33%\">", {1, 0, -1}, "<FRAMESET COLS=\"50%,50%\">", {2, 3, -1}},
    {"<FRAMESET COLS=\"25%,75%\">", {1, 2, -1}, nullptr, {-1, -1, -1}},
    {"<FRAMESET ROWS=\"25%,75%\">", {1, 2, -1}, nullptr, {-1, -1, -1}},
    {"<FRAMESET COLS=\"25%,75%\">", {1, 0, -1}, "<FRAMESET ROWS=\"50%,50%\">", {2, 3, -1}},
    {"<FRAMESET ROWS=\"25%,75%\">", {1, 0, -1}, "<FRAMESET COLS=\"50%,50%\">", {2, 3, -1}},
    {"<FRAMESET COLS=\"75%,25%\">", {1, 2, -1}, nullptr, {-1, -1, -1}},
    {"<FRAMESET ROWS=\"75%,25%\">", {1, 2, -1}, nullptr, {-1, -1, -1}},
    {"<FRAMESET COLS=\"75%,25%\">", {0, 1, -1}, "<FRAMESET ROWS=\"50%,50%\">", {2, 3, -1}},
    {"<FRAMESET ROWS=\"75%,25%\">", {0, 1, -1}, "<FRAMESET COLS=\"50%,50%\">", {2, 3, -1}},
};

// Each frame's region as fractions of the drawn rectangle (left, top, right, bottom).
struct Region {
    int frame;
    double l, t, r, b;
};
constexpr double third = 1.0 / 3.0, twoThirds = 2.0 / 3.0;
// Each entry lists one region per frame, so the list sizes also serve as frame counts: a layout
// with a nested set of three has four frames. Fractions are of the whole rectangle; for example,
// layout 3's frame 3 spans x from a third to two thirds, within the top third.
const QList<Region> kRegions[LayoutCount] = {
    {{1, 0, 0, 1, .5}, {2, 0, .5, 1, 1}},
    {{1, 0, 0, 1, .25}, {2, 0, .25, 1, .75}, {3, 0, .75, 1, 1}},
    {{1, .25, 0, 1, 1}, {2, 0, 0, .25, third}, {3, 0, third, .25, twoThirds}, {4, 0, twoThirds, .25, 1}},
    {{1, 0, third, 1, 1}, {2, 0, 0, third, third}, {3, third, 0, twoThirds, third}, {4, twoThirds, 0, 1, third}},
    {{1, 0, 0, .5, 1}, {2, .5, 0, 1, 1}},
    {{1, 0, 0, .25, 1}, {2, .25, 0, .75, 1}, {3, .75, 0, 1, 1}},
    {{1, .25, 0, 1, 1}, {2, 0, 0, .25, .5}, {3, 0, .5, .25, 1}},
    {{1, 0, 0, 1, twoThirds}, {2, 0, twoThirds, .5, 1}, {3, .5, twoThirds, 1, 1}},
    {{1, 0, 0, .25, 1}, {2, .25, 0, 1, 1}},
    {{1, 0, 0, 1, .25}, {2, 0, .25, 1, 1}},
    {{1, 0, 0, .25, 1}, {2, .25, 0, 1, .5}, {3, .25, .5, 1, 1}},
    {{1, 0, 0, 1, .25}, {2, 0, .25, .5, 1}, {3, .5, .25, 1, 1}},
    {{1, 0, 0, .75, 1}, {2, .75, 0, 1, 1}},
    {{1, 0, 0, 1, .75}, {2, 0, .75, 1, 1}},
    {{1, .75, 0, 1, 1}, {2, 0, 0, .75, .5}, {3, 0, .5, .75, 1}},
    {{1, 0, .75, 1, 1}, {2, 0, 0, .5, .75}, {3, .5, 0, 1, .75}},
};

bool validLayout(int layout) { return layout >= 0 && layout < LayoutCount; }

// Margin and spacing attributes are written only when LeadingNumber of the text is above zero, so
// an empty or zero value leaves them out.
bool numberAboveZero(const QString &text) { return LeadingNumber(text) > 0; }

} // namespace

FrameSetState &frameSets() { return app().state<FrameSetState>(); }

void StoreFrameRecord(int frame, const FrameSettings &record)
{
    // Frames are numbered 1 to 4; any other number, including the unused slot 0, is dropped
    // without a change.
    if (frame < 1 || frame > 4)
        return;
    frameSets().FrameTable[size_t(frame)] = record;
}

QString BuildFrameTag(const FrameSettings &r, int depth)
{
    QString indent;
    for (int i = 0; i < depth; ++i)
        indent += kIndent;
    // Each attribute starts a new line at the tag's own indent. At depth 1 with only a source, the
    // result is a "<FRAME " line, then SRC, then FRAMEBORDER=YES, then ">", each line indented
    // four spaces.
    const QString br = kCrLf + indent;
    const QString q = QStringLiteral("\"");
    QString attrs;
    // An empty source still writes SRC, with placeholder text in place of a URL.
    attrs += br + TagCase(QStringLiteral("SRC=")) + q +
             (r.src.isEmpty() ? QStringLiteral("Insert URL for this frame") : EscapeAttributeValue(r.src)) + q + QLatin1Char(' ');
    if (!r.name.isEmpty())
        attrs += br + TagCase(QStringLiteral("NAME=")) + q + EscapeAttributeValue(r.name) + q + QLatin1Char(' ');
    // These three values go in unquoted and unescaped, exactly as typed.
    if (numberAboveZero(r.marginwidth))
        attrs += br + TagCase(QStringLiteral("MARGINWIDTH=")) + r.marginwidth + QLatin1Char(' ');
    if (numberAboveZero(r.marginheight))
        attrs += br + TagCase(QStringLiteral("MARGINHEIGHT=")) + r.marginheight + QLatin1Char(' ');
    if (numberAboveZero(r.framespacing))
        attrs += br + TagCase(QStringLiteral("FRAMESPACING=")) + r.framespacing + QLatin1Char(' ');
    // FRAMEBORDER is always written; with no choice it falls back to YES, the only attribute
    // written without a trailing space.
    if (!r.frameborder.isEmpty())
        attrs += br + TagCase(QStringLiteral("FRAMEBORDER=")) + r.frameborder + QLatin1Char(' ');
    else
        attrs += br + TagCase(QStringLiteral("FRAMEBORDER=YES"));
    // TagCase is applied to the value too, so the scrolling choice is cased like the tag name.
    if (!r.scrolling.isEmpty())
        attrs += br + TagCase(QStringLiteral("SCROLLING=") + r.scrolling) + QLatin1Char(' ');
    // The comparison ignores case, so noresize in any case turns the flag on.
    if (r.resize.toUpper() == QLatin1String("NORESIZE"))
        attrs += br + TagCase(QStringLiteral("NORESIZE"));
    QString tag = indent + TagCase(QStringLiteral("<FRAME ")) + attrs;
    // Each attribute adds a trailing space, but only the spaces at the very end are trimmed before
    // the closing line.
    while (tag.endsWith(QLatin1Char(' ')))
        tag.chop(1);
    return tag + br + QLatin1Char('>');
}

QString BuildFrameSet(int layout, const std::array<FrameSettings, 5> &table)
{
    // An out-of-range layout gives an empty string rather than indexing past the table.
    if (!validLayout(layout))
        return QString();
    const Layout &l = kLayouts[layout];
    QString text = TagCase(QString::fromLatin1(l.outer));
    // -1 marks an unused slot. A positive number is a frame written at depth 1. Zero writes the
    // nested start tag, its frames at depth 2, and its own closing tag, each indented one step.
    for (int member : l.members) {
        if (member < 0)
            continue;
        text += kCrLf;
        if (member > 0) {
            text += BuildFrameTag(table[size_t(member)], 1);
            continue;
        }
        text += kIndent + TagCase(QString::fromLatin1(l.nested));
        for (int frame : l.nestedFrames)
            if (frame > 0)
                text += kCrLf + BuildFrameTag(table[size_t(frame)], 2);
        text += kCrLf + kIndent + TagCase(QStringLiteral("</FRAMESET>"));
    }
    return text + kCrLf + TagCase(QStringLiteral("</FRAMESET>")) + kCrLf;
}

QString BuildFrameSetPage(const QString &frameSet)
{
    QString page = TagCase(QStringLiteral("<HTML>\r\n<HEAD>\r\n"));
    page += TagCase(QStringLiteral("<TITLE> </TITLE>\r\n<META NAME=\"EDITOR\" CONTENT=\""));
    // The META editor line names the program and appends the app's web address, which is left out
    // of TagCase.
    page += QStringLiteral("Markwell Quire 97 - ") + app().ProductWebAddress + QStringLiteral("\">\r\n");
    page += TagCase(QStringLiteral("</HEAD>\r\n\r\n"));
    page += frameSet;
    page += TagCase(QStringLiteral("\r\n<NOFRAMES>\r\n"));
    // Placeholder body shown inside NOFRAMES.
    page += QStringLiteral("This is where to put text that browsers without frames support will display.\r\n");
    page += TagCase(QStringLiteral("</NOFRAMES>\r\n\r\n</HTML>\r\n"));
    return page;
}

int LayoutFrameCount(int layout)
{
    // Counts come from kRegions, not kLayouts; an invalid layout has 0 frames.
    return validLayout(layout) ? int(kRegions[layout].size()) : 0;
}

QString LayoutDescription(int layout)
{
    // The order must match kLayouts and kRegions, since the same layout number indexes all three.
    static const char *const kWords[LayoutCount] = {
        "Two rows, 50% and 50%",
        "Three rows, 25%, 50% and 25%",
        "Two columns, 25% and 75%, the left one in three rows",
        "Two rows, 33% and 67%, the top one in three columns",
        "Two columns, 50% and 50%",
        "Three columns, 25%, 50% and 25%",
        "Two columns, 25% and 75%, the left one in two rows",
        "Two rows, 67% and 33%, the bottom one in two columns",
        "Two columns, 25% and 75%",
        "Two rows, 25% and 75%",
        "Two columns, 25% and 75%, the right one in two rows",
        "Two rows, 25% and 75%, the bottom one in two columns",
        "Two columns, 75% and 25%",
        "Two rows, 75% and 25%",
        "Two columns, 75% and 25%, the left one in two rows",
        "Two rows, 75% and 25%, the top one in two columns",
    };
    return validLayout(layout) ? QString::fromLatin1(kWords[layout]) : QString();
}

QList<QLineF> LayoutDividers(int layout, const QRectF &rect)
{
    // Lines are in the rectangle's own coordinates, offset by its corner. For example, layout 1 in
    // a 100 x 80 rectangle at (10, 20) gives horizontal lines at y = 40 and y = 80, each running
    // from x = 10 to 110.
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const auto across = [&](double at, double from, double to) { return QLineF(from, at, to, at); };
    const auto down = [&](double at, double from, double to) { return QLineF(at, from, at, to); };
    const double r = x + w, b = y + h;
    // Partial dividers stop at the edge of the nested set; in layout 2 the two row lines run only
    // across the left quarter.
    switch (layout) {
    case 0: return {across(y + h / 2, x, r)};
    case 1: return {across(y + h / 4, x, r), across(y + h - h / 4, x, r)};
    case 2: return {down(x + w / 4, y, b), across(y + h / 3, x, x + w / 4), across(y + h - h / 3, x, x + w / 4)};
    case 3: return {across(y + h / 3, x, r), down(x + w / 3, y, y + h / 3), down(x + w - w / 3, y, y + h / 3)};
    case 4: return {down(x + w / 2, y, b)};
    case 5: return {down(x + w / 4, y, b), down(x + w - w / 4, y, b)};
    case 6: return {down(x + w / 4, y, b), across(y + h / 2, x, x + w / 4)};
    case 7: return {across(y + h - h / 3, x, r), down(x + w / 2, y + h - h / 3, b)};
    case 8: return {down(x + w / 4, y, b)};
    case 9: return {across(y + h / 4, x, r)};
    case 10: return {down(x + w / 4, y, b), across(y + h / 2, x + w / 4, r)};
    case 11: return {across(y + h / 4, x, r), down(x + w / 2, y + h / 4, b)};
    case 12: return {down(x + w - w / 4, y, b)};
    case 13: return {across(y + h - h / 4, x, r)};
    case 14: return {down(x + w - w / 4, y, b), across(y + h / 2, x, x + w - w / 4)};
    case 15: return {across(y + h - h / 4, x, r), down(x + w / 2, y, y + h - h / 4)};
    // Unknown layouts draw no lines.
    default: return {};
    }
}

// Unlike LayoutDividers, x and y here are relative to the layout's top-left corner, and w and h
// are its size. A point exactly on a divider falls to the frame before it under > tests. For
// example, in layout 5 with w = 100, x = 80 gives frame 3, x = 50 gives 2 and x = 25 gives 1.
int HitTestFrame(int layout, double w, double h, double x, double y)
{
    switch (layout) {
    case 0: return y > h / 2 ? 2 : 1;
    case 1: return y > h - h / 4 ? 3 : (y > h / 4 ? 2 : 1);
    case 2:
        if (x < w / 4)
            return y > h - h / 3 ? 4 : (y > h / 3 ? 3 : 2);
        return 1;
    case 3:
        if (y < h / 3)
            return x > w - w / 3 ? 4 : (x > w / 3 ? 3 : 2);
        return 1;
    case 4: return x > w / 2 ? 2 : 1;
    case 5: return x > w - w / 4 ? 3 : (x > w / 4 ? 2 : 1);
    case 6: return x < w / 4 ? (y > h - h / 2 ? 3 : 2) : 1;
    case 7: return y > h - h / 3 ? (x > w - w / 2 ? 3 : 2) : 1;
    case 8: return x > w / 4 ? 2 : 1;
    case 9: return y > h / 4 ? 2 : 1;
    case 10: return x > w / 4 ? (y > h / 2 ? 3 : 2) : 1;
    case 11: return y > h / 4 ? (x > w / 2 ? 3 : 2) : 1;
    case 12: return x > w - w / 4 ? 2 : 1;
    case 13: return y > h - h / 4 ? 2 : 1;
    case 14: return x < w - w / 4 ? (y > h / 2 ? 3 : 2) : 1;
    case 15: return y < h - h / 4 ? (x > w / 2 ? 3 : 2) : 1;
    // Unknown layouts answer frame 1.
    default: return 1;
    }
}

QRectF FrameRegion(int layout, int frame, const QRectF &r)
{
    if (!validLayout(layout))
        return QRectF();
    // A frame the layout lacks, such as 3 in layout 0, also gives a null QRectF.
    for (const Region &g : kRegions[layout])
        if (g.frame == frame)
            return QRectF(QPointF(r.x() + g.l * r.width(), r.y() + g.t * r.height()),
                          QPointF(r.x() + g.r * r.width(), r.y() + g.b * r.height()));
    return QRectF();
}

QPointF ThumbnailCorner(int column, int row)
{
    // Column 1, row 2 gives (104, 152): 96 + 8 across and 144 + 8 down.
    return QPointF(column * CellWidth + CellMargin, row * CellHeight + CellMargin);
}

bool HitTestLayout(double x, double y, int &column, int &row)
{
    column = row = -1;
    // Columns are tried first. A point between thumbnails, such as x = 92 just past column 0's
    // span of 8 to 88, leaves the column at -1 and fails before any row is tested.
    for (int c = 0; c < 4 && column < 0; ++c) {
        const double left = ThumbnailCorner(c, 0).x();
        if (x >= left && x <= left + ThumbWidth)
            column = c;
    }
    if (column < 0)
        return false;
    for (int r = 0; r < 4 && row < 0; ++r) {
        const double top = ThumbnailCorner(0, r).y();
        if (y >= top && y <= top + ThumbHeight)
            row = r;
    }
    // On a row miss the column is reset too, so whenever the result is false both outputs are -1.
    if (row < 0)
        column = -1;
    return row >= 0;
}

QString FrameSourceForFile(const QString &path, int prefix, bool fileNameOnly, bool forwardSlashes, bool lowerCase)
{
    // ImageUrlForFile is asked for the full path unless only the file name is wanted.
    const QString text = ImageUrlForFile(path, !fileNameOnly, forwardSlashes, lowerCase);
    switch (prefix) {
    case 0:
        // A name alone is relative to the page; only a full path makes a file URL.
        if (fileNameOnly)
            return QString::fromUtf8(QUrl::toPercentEncoding(text));
        // A full path keeps its slashes but percent-encodes the rest, so a space becomes %20; the
        // bare name above encodes slashes too.
        return TagCase(QStringLiteral("FILE://")) + QString::fromUtf8(QUrl::toPercentEncoding(text, "/"));
    case 1:
        // HTTP text is neither encoded nor otherwise changed.
        return TagCase(QStringLiteral("HTTP://")) + text;
    default:
        // Any other prefix, 2 among them, writes the text bare.
        return text;
    }
}
