#pragma once
// Frame-set pages: the frame records, the sixteen fixed layouts, the markup
// of a FRAME tag, of a layout's FRAMESET and of the page around it, and the
// geometry both builder windows draw and hit-test the layouts with.

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>

// One frame's attributes, as the settings window writes them.
struct FrameSettings {
    QString src;
    QString name;
    QString marginwidth;
    QString marginheight;
    QString framespacing;
    QString frameborder; // "yes" or "no" (empty: written as YES)
    QString scrolling;   // "", "yes" or "no"
    QString resize;      // "NORESIZE" or ""
};

constexpr int LayoutCount = 16;

// Kept for the run: frame numbers 1..4 keep their settings across layouts.
struct FrameSetState {
    std::array<FrameSettings, 5> FrameTable; // index 0 unused
    int FrameSetLayout = 0;
    QString FrameSetPage;
    // The chooser's pick.
    int ChosenColumn = 0, ChosenRow = 0;
    // The settings window's choices, kept from one closing to the next opening.
    bool FillFramesLoadedBefore = false;
    bool AdvancedShown = false;
    int Prefix = 0;   // 0 file, 1 http, 2 none
    int FullPath = 0; // 0 full path, 1 file name only
    bool ForwardSlashes = false;
    bool LowerCase = false;
};
FrameSetState &frameSets();

// Frame number 0 is ignored.
void StoreFrameRecord(int frame, const FrameSettings &record);

// The FRAME tag at depth 1 or 2: one attribute a line, ">" alone on the last.
QString BuildFrameTag(const FrameSettings &record, int depth);
// The FRAMESET text of a layout (ends in CR LF).
QString BuildFrameSet(int layout, const std::array<FrameSettings, 5> &table);
// The whole page around a frame set.
QString BuildFrameSetPage(const QString &frameSet);

// How many frames a layout has.
int LayoutFrameCount(int layout);
// The layout in words, as a reader says it ("Two rows, 50% and 50%").
QString LayoutDescription(int layout);

// The divider lines of a layout drawn in the rectangle.
QList<QLineF> LayoutDividers(int layout, const QRectF &r);
// The frame (1..4) under a point given relative to the drawn layout's corner.
int HitTestFrame(int layout, double w, double h, double x, double y);
// The part of the drawn rectangle a frame of the layout takes.
QRectF FrameRegion(int layout, int frame, const QRectF &r);

// The chooser's grid, in its own units (384 x 288: 4 x 4 cells of 96 x 72).
constexpr double ChooserWidth = 384, ChooserHeight = 288;
constexpr double CellWidth = 96, CellHeight = 72, CellMargin = 8;
constexpr double ThumbWidth = 80, ThumbHeight = 56;
// The top-left corner of the thumbnail in a column and row.
QPointF ThumbnailCorner(int column, int row);
// The layout drawn at a column and row (column x 4 + row).
inline int LayoutAt(int column, int row) { return column * 4 + row; }
// The thumbnail under a point: false in the margins and outside the grid.
bool HitTestLayout(double x, double y, int &column, int &row);

// The settings window's source text for a chosen file: the prefix (0 a file
// URL, 1 "HTTP://", 2 none; in the tag case) and the path as asked. A file
// URL of a full path is a proper one ("file:///home/..."); a file name
// alone is written as a relative reference, without a prefix.
QString FrameSourceForFile(const QString &path, int prefix, bool fileNameOnly, bool forwardSlashes, bool lowerCase);
