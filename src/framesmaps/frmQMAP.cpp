/*
 * Runs the image mapper. A picture is loaded into a shared viewport, and rectangles, circles and
 * polygons are drawn on it with the mouse. Each finished shape becomes a hot spot in ImageMapState
 * with a target URL, and Create Map inserts the map text into the active document. MapPictureBox
 * only forwards its mouse events and an overlay paint to callbacks; DragMode then tracks 0 idle, 1
 * drawing a new shape, 2 dragging the selected spot. The list holds one line per hot spot at
 * 1-based positions, and its selection decides which spot the URL box edits.
 */
#include "frmQMAP.h"

#include "AppContext.h"
#include "ButtonNames.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "HelpService.h"
#include "ImageMapMarkup.h"
#include "PlainText.h"
#include "frmImagePreview.h"
#include "modImages.h"
#include "modTagInsert.h"
#include "modUtilities.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>

namespace {

const QString kTitle = QStringLiteral("Image Mapper");
const QString kNoTarget = QStringLiteral("<no target defined>");
// The window's fixed width whether expanded or collapsed.
constexpr int kMapWidth = 600;
// The scroll bars' thickness. PlacePicture puts them just below and just right of the picture.
constexpr int kBar = 16;
// Where the picture box may sit inside "Regions": 268 x 215 at (39, 40).
constexpr int kAreaLeft = 39, kAreaTop = 40;

// Hints are indexed by ShowHint's number, 1 to 8. Numbers 1 to 3 match CurrentTool, so choosing a
// tool can show its own hint.
const char *const kHints[9] = {
    "",
    "Click & drag to draw a rectangle; release mouse to end drawing",
    "Click & drag to draw a circle; release mouse to end drawing",
    "Click to start drawing a polygon; click again to start a new side; double-click to end drawing",
    "To start, click on \"Load Picture\"",
    "Double-click on an object to select it; click & drag to move it; drag a handle to resize it",
    "Enter a target URL for the selected object; click \"Browse\" to select a file for the target",
    "Click \"Delete\" to delete the selected object; click on up/down buttons to reorder the list",
    "Enter a name for this map",
};
// The hints marked true get ShowHint's taller two-line place.
constexpr bool kTwoLines[9] = {false, false, false, true, false, true, true, true, false};

// Tool 0 draws a rectangle and 1 a circle; any other number draws a polygon, on a transparent 22 x
// 22 pixmap.
QIcon toolIcon(int tool)
{
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    if (tool == 0)
        p.drawRect(4, 6, 14, 10);
    else if (tool == 1)
        p.drawEllipse(4, 4, 14, 14);
    else
        p.drawPolygon(QPolygon({QPoint(3, 17), QPoint(8, 4), QPoint(19, 8), QPoint(14, 18)}));
    return QIcon(pm);
}

// Floors rather than rounds, so a point goes to the pixel it lies in. For example, (10.7, -0.3)
// gives (10, -1).
QPoint floored(const QPointF &p) { return QPoint(int(std::floor(p.x())), int(std::floor(p.y()))); }

} // namespace

// There is one ImageMapState in the application context, so the picture, the spots and the options
// last from one opening to the next.
ImageMapState &imageMap() { return app().state<ImageMapState>(); }

// --- the picture box --------------------------------------------------------

MapPictureBox::MapPictureBox(QWidget *parent)
    : PicViewport(parent)
{
    setObjectName(QStringLiteral("picImage"));
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

void MapPictureBox::paintEvent(QPaintEvent *event)
{
    // The viewport paints the picture first, and the hot spots are drawn over it.
    PicViewport::paintEvent(event);
    if (drawOver) {
        QPainter p(this);
        drawOver(p);
    }
}

void MapPictureBox::mousePressEvent(QMouseEvent *event)
{
    // Each mouse handler only passes the floored point on to the callback the dialog has set.
    if (pressed)
        pressed(floored(event->position()));
}

void MapPictureBox::mouseMoveEvent(QMouseEvent *event)
{
    if (moved)
        moved(floored(event->position()));
}

void MapPictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (released)
        released(floored(event->position()));
}

void MapPictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (doubleClicked)
        doubleClicked(floored(event->position()));
}

// --- the window -------------------------------------------------------------

frmQMAP::frmQMAP(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmQMAP"));
    setWindowTitle(kTitle);
    setProperty(kHelpProperty, 671);
    setModal(true);
    // The whole window is bold; the hint label takes the plain weight back below.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    const auto button = [](const QString &text, QWidget *parent, QRect g, const QString &name) {
        auto *b = new QPushButton(text, parent);
        b->setObjectName(name);
        b->setGeometry(g);
        // With auto-default off, Enter in the URL box reaches its returnPressed handler instead of
        // pressing a button.
        b->setAutoDefault(false);
        return b;
    };
    const auto arrow = [](Qt::ArrowType type, QWidget *parent, QRect g, const QString &name) {
        auto *b = new QToolButton(parent);
        b->setObjectName(name);
        b->setArrowType(type);
        b->setGeometry(g);
        return b;
    };
    const auto group = [this](const QString &title, QRect g, const QString &name) {
        auto *box = new QGroupBox(title, this);
        box->setObjectName(name);
        box->setGeometry(g);
        return box;
    };

    // Top bar.
    cmdOK = button(QStringLiteral("&Close"), this, QRect(8, 6, 80, 28), QStringLiteral("cmdOK"));
    lblHint = PlainLabel(QString(), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setAlignment(Qt::AlignCenter);
    lblHint->setWordWrap(true);
    QFont hintFont = lblHint->font();
    hintFont.setBold(false);
    lblHint->setFont(hintFont);
    cmdCreateMap = button(QStringLiteral("Create &Map"), this, QRect(478, 6, 88, 28), QStringLiteral("cmdCreateMap"));
    cmdResize = arrow(Qt::DownArrow, this, QRect(570, 6, 24, 28), QStringLiteral("cmdResize"));

    // Map name and URLs.
    fraMapName = group(QStringLiteral("Map Name"), QRect(8, 40, 230, 56), QStringLiteral("fraMapName"));
    txtMapName = new QLineEdit(fraMapName);
    txtMapName->setObjectName(QStringLiteral("txtMapName"));
    txtMapName->setGeometry(10, 22, 210, 24);
    fraUrls = group(QStringLiteral("URLs"), QRect(8, 100, 230, 262), QStringLiteral("fraUrls"));
    lstHotSpots = new QListWidget(fraUrls);
    lstHotSpots->setObjectName(QStringLiteral("lstHotSpots"));
    lstHotSpots->setAccessibleName(fraUrls->title()); // a list reads no group title
    lstHotSpots->setGeometry(10, 22, 180, 140);
    cmdMoveUp = arrow(Qt::UpArrow, fraUrls, QRect(196, 22, 26, 26), QStringLiteral("cmdMoveUp"));
    cmdMoveDown = arrow(Qt::DownArrow, fraUrls, QRect(196, 52, 26, 26), QStringLiteral("cmdMoveDown"));
    cmdMoveUp->setAccessibleName(QStringLiteral("Move up"));
    cmdMoveDown->setAccessibleName(QStringLiteral("Move down"));
    cmdDelete[0] = button(QStringLiteral("&Delete"), fraUrls, QRect(10, 168, 80, 26), QStringLiteral("cmdDelete(0)"));
    txtHotSpot = new QLineEdit(fraUrls);
    txtHotSpot->setObjectName(QStringLiteral("txtHotSpot"));
    txtHotSpot->setGeometry(10, 200, 210, 24);
    cmdBrowse = button(QStringLiteral("&Browse..."), fraUrls, QRect(10, 230, 90, 26), QStringLiteral("cmdBrowse"));

    // Regions.
    fraRegions = group(QStringLiteral("Regions"), QRect(246, 40, 346, 290), QStringLiteral("fraRegions"));
    cmdLoad = button(QStringLiteral("&Load Picture..."), fraRegions, QRect(130, 12, 130, 24), QStringLiteral("cmdLoad"));
    cmdDelete[1] = button(QStringLiteral("Delete"), fraRegions, QRect(266, 12, 70, 24), QStringLiteral("cmdDelete(1)"));
    auto *tools = new QButtonGroup(this);
    // Only one tool is checked at a time.
    tools->setExclusive(true);
    const char *tips[3] = {"Rectangle", "Circle", "Polygon"};
    for (int i = 0; i < 3; ++i) {
        btnTool[i] = new QToolButton(fraRegions);
        btnTool[i]->setObjectName(QStringLiteral("btnTool(%1)").arg(i));
        btnTool[i]->setCheckable(true);
        btnTool[i]->setIcon(toolIcon(i));
        btnTool[i]->setToolTip(PlainToolTip(QLatin1String(tips[i])));
        btnTool[i]->setGeometry(4, kAreaTop + i * 34, 30, 30);
        // Button ids 0 to 2 reach ToolChosen, which turns them into CurrentTool 1 to 3.
        tools->addButton(btnTool[i], i);
    }
    picImage = new MapPictureBox(fraRegions);
    picImage->setGeometry(kAreaLeft, kAreaTop, 268, 215);
    const auto bar = [this](Qt::Orientation o, const QString &name) {
        auto *b = new QScrollBar(o, fraRegions);
        b->setObjectName(name);
        b->setRange(0, 100);
        b->setSingleStep(2);
        b->setPageStep(10);
        b->hide();
        return b;
    };
    HScroll1 = bar(Qt::Horizontal, QStringLiteral("HScroll1"));
    VScroll1 = bar(Qt::Vertical, QStringLiteral("VScroll1"));

    // Options.
    fraPrefixes = group(QStringLiteral("URL Prefixes"), QRect(8, 372, 230, 60), QStringLiteral("fraPrefixes"));
    lstURLPrefixes = new QComboBox(fraPrefixes);
    lstURLPrefixes->setObjectName(QStringLiteral("lstURLPrefixes"));
    lstURLPrefixes->setGeometry(10, 24, 210, 26);
    const auto check = [this](const QString &text, QRect g, const QString &name) {
        auto *c = new QCheckBox(text, this);
        c->setObjectName(name);
        c->setGeometry(g);
        return c;
    };
    chkGenImageTag = check(QStringLiteral("&Generate IMG Tag"), QRect(246, 376, 200, 22), QStringLiteral("chkGenImageTag"));
    // Its own letter: L loads a picture.
    chkConvertToLowerCase = check(QStringLiteral("Convert file &name to lower case"), QRect(246, 400, 260, 22),
                                  QStringLiteral("chkConvertToLowerCase"));
    chkForwardSlashes = check(QStringLiteral("&Forward slashes in path name"), QRect(246, 424, 260, 22),
                              QStringLiteral("chkForwardSlashes"));
    optFullPath[0] = new QRadioButton(QStringLiteral("Use full &path"), this);
    optFullPath[0]->setObjectName(QStringLiteral("optFullPath(0)"));
    optFullPath[0]->setGeometry(8, 440, 150, 22);
    optFullPath[1] = new QRadioButton(QStringLiteral("&Use file name only"), this);
    optFullPath[1]->setObjectName(QStringLiteral("optFullPath(1)"));
    optFullPath[1]->setGeometry(160, 440, 170, 22);
    // Keep the two options apart from any other radio buttons of the window.
    auto *pathGroup = new QButtonGroup(this);
    pathGroup->addButton(optFullPath[0], 0);
    pathGroup->addButton(optFullPath[1], 1);

    // Load.
    ImageMapState &st = imageMap();
    const KeptMapOptionsRecord &k = st.KeptMapOptions;
    // A kept full-path choice checks option 0; file name only checks option 1.
    optFullPath[k.FullPath ? 0 : 1]->setChecked(true);
    chkConvertToLowerCase->setChecked(k.LowerCase);
    chkGenImageTag->setChecked(k.GenImageTag);
    txtMapName->setText(k.MapName);
    // The forward-slash choice is an application setting, not a kept map option. Clicking the box
    // writes it back at once.
    chkForwardSlashes->setChecked(app().settings.UseForwardSlashes);
    SetExpanded(st.MapWindowExpanded);

    cPicBox &box = st.PicViewport;
    // The viewport gets its container and scroll bars before any picture is placed or refreshed.
    box.setContainer(picImage);
    box.setHScroll(HScroll1);
    box.setVScroll(VScroll1);
    picImage->Cls();
    RebuildList();
    if (st.OpenedBefore && st.PictureLoaded) {
        // The picture is still in memory: no second read that could fail.
        PlacePicture();
        ShowHint(1);
    } else {
        // Hint 4 asks for a picture to be loaded first.
        ShowHint(4);
    }
    st.OpenedBefore = true;
    // Delete and Browse are enabled only while there are spots.
    EnableSpotButtons(!st.HotSpots.empty());
    for (const char *prefix : {"FILE:///", "HTTP://", "GOPHER://", "FILE://", "MAILTO:", "NEWS:", "TELNET://",
                               "WAIS://", "NNTP:", "AFS://"})
        lstURLPrefixes->addItem(TagCase(QLatin1String(prefix)));
    // The box shows no prefix as chosen. Picking any entry fires activated, which inserts that
    // prefix into the URL box.
    lstURLPrefixes->setCurrentIndex(-1);
    // CurrentTool 1, the rectangle, matches btnTool[0], which is checked below. DragMode 0 starts
    // with no shape in hand.
    st.CurrentTool = 1;
    st.DragMode = 0;
    btnTool[0]->setChecked(true);
    CenterForm(this);

    // Events.
    picImage->pressed = [this](QPoint p) { picImage_MouseDown(p); };
    picImage->moved = [this](QPoint p) { picImage_MouseMove(p); };
    picImage->released = [this](QPoint p) { picImage_MouseUp(p); };
    // The point is not needed here; the double-click handler works from the press point stored in
    // Drag.
    picImage->doubleClicked = [this](QPoint) { picImage_DblClick(); };
    picImage->drawOver = [this](QPainter &p) { DrawSpots(p); };
    connect(HScroll1, &QScrollBar::valueChanged, this, [] { imageMap().PicViewport.HScroll_Change(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [] { imageMap().PicViewport.VScroll_Change(); });
    connect(tools, &QButtonGroup::idClicked, this, [this](int id) { ToolChosen(id); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(cmdResize, &QToolButton::clicked, this, [this] { SetExpanded(!imageMap().MapWindowExpanded); });
    connect(cmdLoad, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
    connect(cmdCreateMap, &QPushButton::clicked, this, [this] { cmdCreateMap_Click(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    for (QPushButton *d : cmdDelete)
        connect(d, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdMoveUp, &QToolButton::clicked, this, [this] { cmdMoveUp_Click(); });
    connect(cmdMoveDown, &QToolButton::clicked, this, [this] { cmdMoveDown_Click(); });
    // Clicking a line selects that spot on the picture, puts its URL in the box and shows the
    // delete and reorder hint.
    connect(lstHotSpots, &QListWidget::itemClicked, this, [this] {
        if (SelectedPosition() > 0) {
            SelectSpot(SelectedPosition());
            ShowHint(7);
        }
    });
    // The keys move the list's selection too: the spot in hand follows it.
    connect(lstHotSpots, &QListWidget::currentRowChanged, this, [this](int row) {
        auto &spots = imageMap().HotSpots;
        // Row -1 comes when the list is cleared or loses its current row; the spot in hand is then
        // left as it is.
        if (row < 0 || row >= int(spots.size()))
            return;
        m_current = spots[size_t(row)].get();
        txtHotSpot->setText(m_current->URL);
        picImage->update();
    });
    connect(txtHotSpot, &QLineEdit::textEdited, this, [this](const QString &text) { UrlEdited(text); });
    // Enter moves to the next spot, wrapping from the last to the first. With 3 spots, position 3
    // goes to 1, and with none selected (0) it goes to 1.
    connect(txtHotSpot, &QLineEdit::returnPressed, this, [this] {
        const int n = int(imageMap().HotSpots.size());
        if (n > 0)
            SelectSpot(SelectedPosition() >= n ? 1 : SelectedPosition() + 1);
        ShowHint(6);
    });
    // The prefix goes in at the cursor. UrlEdited then stores the whole box into the selected spot
    // and its list line.
    connect(lstURLPrefixes, &QComboBox::activated, this, [this](int index) {
        txtHotSpot->insert(lstURLPrefixes->itemText(index));
        txtHotSpot->setFocus();
        UrlEdited(txtHotSpot->text());
    });
    connect(chkForwardSlashes, &QCheckBox::clicked, this, [](bool on) { app().settings.UseForwardSlashes = on; });
    // The filter only shows a hint when one of these boxes is clicked.
    txtHotSpot->installEventFilter(this);
    txtMapName->installEventFilter(this);
}

// A spot at position 2 with ID id and URL url gives the line "2 id -- url".
QString frmQMAP::ListLine(int position, const cHotSpot &spot)
{
    return QString::number(position) + QLatin1Char(' ') + spot.ID + QStringLiteral(" -- ") + spot.URL;
}

void frmQMAP::ShowHint(int n)
{
    // Only hints 1 to 8 exist; any other number leaves the label as it is.
    if (n < 1 || n > 8)
        return;
    m_hint = n;
    lblHint->setText(QLatin1String(kHints[n]));
    // The designed places suit the designed font; a wider font wraps a one-line
    // hint, so the label grows about the bar's middle to what the text needs,
    // and the font shrinks should even the whole bar not hold it.
    QRect place = kTwoLines[n] ? QRect(96, 4, 376, 30) : QRect(96, 9, 376, 20);
    constexpr int barMiddle = 20, barHeight = 38;
    QFont font = lblHint->font();
    // Measuring starts again from the window's font size, so a hint shrunk earlier does not leave
    // a small font behind for a shorter hint.
    if (this->font().pointSizeF() > 0)
        font.setPointSizeF(this->font().pointSizeF());
    auto needed = [&] {
        return QFontMetrics(font).boundingRect(QRect(0, 0, place.width(), 1000), Qt::TextWordWrap, lblHint->text()).height();
    };
    // The font shrinks by half a point while the wrapped text is taller than the 38-pixel bar,
    // stopping at 6 points.
    while (needed() > barHeight && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    lblHint->setFont(font);
    // If a one-line hint needs 34 pixels, its 20-pixel place becomes 34 high at y = 20 - 17 = 3,
    // centred on the bar's middle.
    const int height = qMax(place.height(), needed());
    if (height > place.height())
        place = QRect(place.x(), qMax(0, barMiddle - height / 2), place.width(), height);
    lblHint->setGeometry(place);
}

void frmQMAP::SetExpanded(bool expanded)
{
    imageMap().MapWindowExpanded = expanded;
    // The expanded height shows the options; the collapsed height cuts them off.
    setFixedSize(kMapWidth, expanded ? ExpandedHeight : CollapsedHeight);
    SetResizeArrow(cmdResize, expanded);
    // Options the window's height cuts off take no keys and no Tab stops.
    for (QWidget *option : std::initializer_list<QWidget *>{fraPrefixes, chkGenImageTag, chkConvertToLowerCase,
                                                           chkForwardSlashes, optFullPath[0], optFullPath[1]})
        option->setVisible(expanded);
}

int frmQMAP::SelectedPosition() const
{
    const QList<QListWidgetItem *> items = lstHotSpots->selectedItems();
    // Returns the selected line's 1-based position, or 0 when nothing is selected. The list's row
    // is also the index into HotSpots.
    return items.isEmpty() ? 0 : lstHotSpots->row(items.first()) + 1;
}

QPoint frmQMAP::ToPictureCoords(QPoint p) const
{
    const ImageMapState &st = imageMap();
    // The viewport's scroll offset is added, then the point is clamped to 0..PicMaxX and
    // 0..PicMaxY, the picture's size set on loading. A drag past the picture therefore lands on
    // its edge.
    return QPoint(qBound(0, p.x() + st.PicViewport.Left(), st.Drag.PicMaxX),
                  qBound(0, p.y() + st.PicViewport.Top(), st.Drag.PicMaxY));
}

int frmQMAP::FindSpotAt(int x, int y) const
{
    const auto &spots = imageMap().HotSpots;
    // Returns the 1-based position of the first spot in list order that TestPoint hits, or 0 for
    // none.
    for (size_t i = 0; i < spots.size(); ++i)
        if (spots[i]->TestPoint(x, y) != HitCode::None)
            return int(i) + 1;
    return 0;
}

void frmQMAP::DrawSpots(QPainter &p)
{
    const ImageMapState &st = imageMap();
    // Spots are drawn only while a picture is loaded.
    if (!st.PictureLoaded)
        return;
    const QPoint scroll(st.PicViewport.Left(), st.PicViewport.Top());
    const int selected = SelectedPosition();
    for (size_t i = 0; i < st.HotSpots.size(); ++i)
        st.HotSpots[i]->Draw(p, scroll, int(i) + 1 == selected && st.DragMode != 2);
    // A shape still being drawn is not yet in HotSpots, so it is drawn on its own, with polygons
    // drawn through ODraw.
    if (st.DragMode == 1 && m_newSpot && m_current == m_newSpot.get()) {
        if (const auto *poly = dynamic_cast<const cPolySpot *>(m_newSpot.get()))
            poly->ODraw(p, scroll);
        else
            m_newSpot->Draw(p, scroll);
    }
}

void frmQMAP::RebuildList()
{
    // Blocking the signals stops the rebuild from firing currentRowChanged, which would move
    // m_current and the URL box.
    const QSignalBlocker block(lstHotSpots);
    lstHotSpots->clear();
    const auto &spots = imageMap().HotSpots;
    for (size_t i = 0; i < spots.size(); ++i)
        lstHotSpots->addItem(ListLine(int(i) + 1, *spots[i]));
}

void frmQMAP::EnableSpotButtons(bool on)
{
    cmdDelete[0]->setEnabled(on);
    cmdDelete[1]->setEnabled(on);
    cmdBrowse->setEnabled(on);
}

void frmQMAP::SelectSpot(int i)
{
    auto &spots = imageMap().HotSpots;
    if (i < 1 || i > int(spots.size()))
        return;
    // m_current is set before the row changes, and that change is made with signals blocked.
    m_current = spots[size_t(i - 1)].get();
    {
        const QSignalBlocker block(lstHotSpots);
        lstHotSpots->setCurrentRow(i - 1);
    }
    txtHotSpot->setText(m_current->URL);
    picImage->update();
    txtHotSpot->selectAll();
    txtHotSpot->setFocus();
}

void frmQMAP::DeselectSpot()
{
    {
        // With signals blocked, clearing the selection sends no currentRowChanged.
        const QSignalBlocker block(lstHotSpots);
        lstHotSpots->clearSelection();
        lstHotSpots->setCurrentRow(-1);
    }
    txtHotSpot->clear();
    picImage->update();
}

void frmQMAP::AddFinishedSpot(std::unique_ptr<cHotSpot> spot)
{
    auto &spots = imageMap().HotSpots;
    // A new spot gets the placeholder target text, which shows in its list line until a URL is
    // typed.
    spot->URL = kNoTarget;
    spots.push_back(std::move(spot));
    EnableSpotButtons(true);
    {
        const QSignalBlocker block(lstHotSpots);
        // The line is added with signals blocked; SelectSpot then makes it current.
        lstHotSpots->addItem(ListLine(int(spots.size()), *spots.back()));
    }
    SelectSpot(int(spots.size()));
}

void frmQMAP::ToolChosen(int index)
{
    ImageMapState &st = imageMap();
    // The tool buttons' ids 0 to 2 become tools 1 to 3, and each tool has a hint of the same
    // number.
    st.CurrentTool = index + 1;
    ShowHint(st.CurrentTool);
    // A polygon being drawn is abandoned.
    st.DragMode = 0;
    // If the shape being drawn is the current one, m_current falls back to the selected spot, or
    // to none, before reset destroys the shape, so it is not left pointing at the freed shape.
    if (m_current && m_current == m_newSpot.get())
        m_current = SelectedPosition() > 0 ? st.HotSpots[size_t(SelectedPosition() - 1)].get() : nullptr;
    m_newSpot.reset();
    picImage->update();
}

void frmQMAP::picImage_MouseDown(QPoint at)
{
    ImageMapState &st = imageMap();
    // The flag lasts for one click. MouseUp reads it so that a press and its release give a single
    // message.
    m_pressWarned = false;
    if (!st.PictureLoaded) {
        m_pressWarned = true;
        ShowMessage(MsgIcon::None, MsgButtons::OK, QStringLiteral("You must load a picture first"), kTitle);
        return;
    }
    const QPoint p = ToPictureCoords(at);
    int t = HitCode::None;
    // Only the selected spot can be grabbed. A hit starts a drag (DragMode 2), and the hit code is
    // kept for Move.
    if (SelectedPosition() > 0 && m_current)
        t = m_current->TestPoint(p.x(), p.y());
    if (t != HitCode::None) {
        st.Drag.DragStartX = p.x();
        st.Drag.DragStartY = p.y();
        st.DragMode = 2;
        m_draggedHandle = t;
        picImage->update();
        return;
    }
    // A rectangle or circle starts at the press point and grows in MouseMove. The selection is
    // cleared so the new shape is the only one in hand.
    if (st.CurrentTool == 1 || st.CurrentTool == 2) {
        DeselectSpot();
        if (st.CurrentTool == 1) {
            auto r = std::make_unique<cRectSpot>();
            r->Init(p.x(), p.y());
            m_newSpot = std::move(r);
        } else {
            auto c = std::make_unique<cCircleSpot>();
            c->Init(p.x(), p.y());
            m_newSpot = std::move(c);
        }
        m_current = m_newSpot.get();
        st.Drag.DragStartX = p.x();
        st.Drag.DragStartY = p.y();
        st.DragMode = 1;
        return;
    }
    // A press starts a new polygon unless one is already being drawn. Each press then adds a
    // vertex at the press point, and MouseMove and MouseUp move the last vertex to the mouse.
    if (st.DragMode == 0 || !dynamic_cast<cPolySpot *>(m_newSpot.get())) {
        DeselectSpot();
        m_newSpot = std::make_unique<cPolySpot>();
        m_current = m_newSpot.get();
    }
    st.Drag.DragStartX = p.x();
    st.Drag.DragStartY = p.y();
    static_cast<cPolySpot *>(m_newSpot.get())->AddPoint(p.x(), p.y());
    st.DragMode = 1;
    picImage->update();
}

void frmQMAP::picImage_MouseMove(QPoint at)
{
    ImageMapState &st = imageMap();
    if (!st.PictureLoaded)
        return;
    const QPoint p = ToPictureCoords(at);
    if (st.DragMode == 1 && m_newSpot) {
        if (auto *r = dynamic_cast<cRectSpot *>(m_newSpot.get())) {
            r->x2 = p.x();
            r->y2 = p.y();
        } else if (auto *c = dynamic_cast<cCircleSpot *>(m_newSpot.get())) {
            c->Move(5, p.x(), p.y(), st.Drag);
        } else if (auto *poly = dynamic_cast<cPolySpot *>(m_newSpot.get())) {
            // The last vertex follows the mouse.
            poly->DelPoint();
            poly->AddPoint(p.x(), p.y());
        }
        picImage->update();
        return;
    }
    if (st.DragMode == 2 && m_current) {
        // Move may return a cursor shape for the dragged handle; the cursor changes only when it
        // does.
        if (const auto shape = m_current->Move(m_draggedHandle, p.x(), p.y(), st.Drag))
            picImage->setCursor(*shape);
        picImage->update();
        return;
    }
    // With nothing selected the cross cursor shows. Otherwise the cursor tells what a press at
    // this point would grab.
    if (SelectedPosition() == 0 || !m_current) {
        picImage->setCursor(Qt::CrossCursor);
        return;
    }
    picImage->setCursor(PointerForHit(m_current->TestPoint(p.x(), p.y())));
}

void frmQMAP::picImage_MouseUp(QPoint at)
{
    ImageMapState &st = imageMap();
    if (!st.PictureLoaded) {
        // One message for one click.
        if (!m_pressWarned)
            ShowMessage(MsgIcon::None, MsgButtons::OK, QStringLiteral("You must load a picture first"), kTitle);
        m_pressWarned = false;
        return;
    }
    const QPoint p = ToPictureCoords(at);
    // A polygon stays in DragMode 1 after a release; only a double click ends it.
    if (st.DragMode == 1 && m_newSpot) {
        if (auto *poly = dynamic_cast<cPolySpot *>(m_newSpot.get())) {
            poly->DelPoint();
            poly->AddPoint(p.x(), p.y());
            picImage->update();
            return;
        }
        st.DragMode = 0;
        bool tooSmall = false;
        if (auto *r = dynamic_cast<cRectSpot *>(m_newSpot.get())) {
            // Two pixels or less on either axis is too small.
            tooSmall = IsNear(r->x1, p.x()) || IsNear(r->y1, p.y());
            r->x2 = p.x();
            r->y2 = p.y();
        } else if (auto *c = dynamic_cast<cCircleSpot *>(m_newSpot.get())) {
            // A circle is judged by the radius it was drawn with: the drag's
            // direction decides how it grows, and near the picture's edge it may
            // not have grown at all.
            c->Move(5, p.x(), p.y(), st.Drag);
            c->Correct();
            // A radius of 2 is too small and the shape is dropped; a radius of 3 is kept.
            tooSmall = c->Radius() <= 2;
        }
        // A shape that is too small is not added to HotSpots.
        if (!tooSmall) {
            m_newSpot->Correct();
            // AddFinishedSpot takes ownership, sets the placeholder URL and selects the new spot.
            AddFinishedSpot(std::move(m_newSpot));
        }
        picImage->update();
        ShowHint(5);
        return;
    }
    // When a handle drag ends, Correct is applied to the moved spot.
    if (st.DragMode == 2) {
        st.DragMode = 0;
        if (m_current)
            m_current->Correct();
        picImage->update();
    }
}

void frmQMAP::picImage_DblClick()
{
    ImageMapState &st = imageMap();
    if (!st.PictureLoaded)
        return;
    auto *poly = dynamic_cast<cPolySpot *>(m_newSpot.get());
    // A double click ends a polygon only while the polygon tool is drawing one. The vertex that
    // followed the mouse is removed first, and three or more remaining vertices make a spot.
    if (st.CurrentTool == 3 && st.DragMode == 1 && poly) {
        st.DragMode = 0;
        poly->DelPoint(); // the vertex that followed the mouse
        const int n = poly->nPoints();
        if (n >= 3) {
            AddFinishedSpot(std::move(m_newSpot));
            ShowHint(5);
            return;
        }
        // Too few vertices: no polygon. A double click that drew nothing selects.
        if (n == 1 && (IsNear(st.Drag.DragStartX, poly->X1()) || IsNear(st.Drag.DragStartY, poly->Y1()))) {
            // With one vertex and the press near it on either axis, the double click selects the
            // spot under the press point, if there is one.
            if (const int i = FindSpotAt(st.Drag.DragStartX, st.Drag.DragStartY)) {
                picImage->setCursor(Qt::SizeAllCursor);
                SelectSpot(i);
            }
        }
        picImage->update();
        return;
    }
    // Outside polygon drawing, a double click whose press point is near the current shape's X1 or
    // Y1 selects the spot found at that point.
    if (m_current && (IsNear(st.Drag.DragStartX, m_current->X1()) || IsNear(st.Drag.DragStartY, m_current->Y1()))) {
        if (const int i = FindSpotAt(st.Drag.DragStartX, st.Drag.DragStartY))
            SelectSpot(i);
    }
}

void frmQMAP::UrlEdited(const QString &text)
{
    // The edit goes straight to the selected spot and its list line. With nothing selected, only
    // the hint changes.
    const int k = SelectedPosition();
    if (k > 0) {
        cHotSpot &spot = *imageMap().HotSpots[size_t(k - 1)];
        spot.URL = text;
        lstHotSpots->item(k - 1)->setText(ListLine(k, spot));
    }
    ShowHint(6);
}

void frmQMAP::PlacePicture()
{
    ImageMapState &st = imageMap();
    const QSize size = st.PicViewport.Picture().size();
    // The same centring as the image preview, in this window's area.
    const QRect full = PreviewViewportRect(QSize(268, 215));
    const QRect r = PreviewViewportRect(size).translated(kAreaLeft - full.left(), kAreaTop - full.top());
    picImage->setGeometry(r);
    // The horizontal bar sits under the picture and the vertical bar to its right, each kBar
    // thick.
    HScroll1->setGeometry(r.left(), r.top() + r.height(), r.width(), kBar);
    VScroll1->setGeometry(r.left() + r.width(), r.top(), kBar, r.height());
    picImage->Cls();
    st.PicViewport.Refresh();
}

void frmQMAP::cmdLoad_Click()
{
    const QString path = ChooseImageFile();
    if (path.isEmpty())
        return;
    ImageMapState &st = imageMap();
    // A picture that can't be read is reported by the viewport; the picture
    // and the spots drawn on it stay.
    if (!st.PicViewport.setPicFileName(path))
        return;
    // PicMaxX and PicMaxY change only after a successful read; ToPictureCoords clamps to them.
    st.Drag.PicMaxX = st.PicViewport.Picture().width();
    st.Drag.PicMaxY = st.PicViewport.Picture().height();
    HScroll1->setValue(0);
    VScroll1->setValue(0);
    st.PictureLoaded = true;
    // A new picture drops every spot and any shape in progress.
    st.HotSpots.clear();
    st.DragMode = 0;
    m_current = nullptr;
    m_newSpot.reset();
    RebuildList();
    txtHotSpot->clear();
    EnableSpotButtons(false);
    PlacePicture();
    ShowHint(st.CurrentTool);
}

void frmQMAP::cmdCreateMap_Click()
{
    Document *document = ActiveDocument();
    // With no active document or no editor, the button does nothing and the dialog stays open.
    if (!document || !document->Editor())
        return;
    const QString name = txtMapName->text();
    if (name.isEmpty()) {
        ShowMessage(MsgIcon::Information, MsgButtons::OK, QStringLiteral("You must specify a name for this map"), kTitle);
        return;
    }
    const ImageMapState &st = imageMap();
    MapTextOptions o;
    o.FullPath = optFullPath[0]->isChecked();
    o.LowerCase = chkConvertToLowerCase->isChecked();
    // Forward slashes come from the application setting, which the check box keeps up to date.
    o.ForwardSlashes = app().settings.UseForwardSlashes;
    o.GenImageTag = chkGenImageTag->isChecked();
    QList<const cHotSpot *> spots;
    for (const auto &s : st.HotSpots)
        spots << s.get();
    // Without a loaded picture the path is empty, so CreateMapTags leaves out the IMG line even
    // when Generate IMG Tag is checked.
    const QString text = CreateMapTags(name, st.PictureLoaded ? st.PicViewport.PicFileName() : QString(),
                                       st.PicViewport.Picture().size(), o, spots);
    EditorControl *editor = document->Editor();
    {
        RedrawPause pause(editor);
        InsertTextColored(editor, text);
    }
    accept();
}

void frmQMAP::cmdBrowse_Click()
{
    const int k = SelectedPosition();
    if (k == 0) {
        ShowMessage(MsgIcon::None, MsgButtons::OK, QStringLiteral("No item selected"), kTitle);
        return;
    }
    const QString path = ChooseHtmlFile();
    if (path.isEmpty())
        return;
    cHotSpot &spot = *imageMap().HotSpots[size_t(k - 1)];
    // The target's URL is built with the same path, slash and case options as the picture's
    // source.
    spot.URL = ImageUrlForFile(path, optFullPath[0]->isChecked(), app().settings.UseForwardSlashes,
                               chkConvertToLowerCase->isChecked());
    txtHotSpot->setText(spot.URL);
    lstHotSpots->item(k - 1)->setText(ListLine(k, spot));
}

void frmQMAP::cmdDelete_Click()
{
    const int k = SelectedPosition();
    if (k == 0) {
        ShowMessage(MsgIcon::None, MsgButtons::OK, QStringLiteral("No item selected"), kTitle);
        return;
    }
    ImageMapState &st = imageMap();
    // m_current is cleared before erase destroys the spot it points at.
    if (m_current == st.HotSpots[size_t(k - 1)].get())
        m_current = nullptr;
    st.HotSpots.erase(st.HotSpots.begin() + (k - 1));
    st.DragMode = 0;
    RebuildList();
    if (st.HotSpots.empty()) {
        EnableSpotButtons(false);
        DeselectSpot();
        return;
    }
    // The spot that moves into the deleted place is selected, or the new last one when the last
    // was deleted. Deleting 3 of 3 selects 2.
    SelectSpot(std::min(k, int(st.HotSpots.size())));
}

void frmQMAP::cmdMoveUp_Click()
{
    auto &spots = imageMap().HotSpots;
    const int k = SelectedPosition();
    // The first spot cannot move up, and nothing happens with no selection or fewer than two
    // spots.
    if (k <= 1 || spots.size() < 2)
        return;
    // Swapping the unique_ptrs keeps each spot at the same address; RebuildList then renumbers the
    // lines.
    std::swap(spots[size_t(k - 1)], spots[size_t(k - 2)]);
    RebuildList();
    SelectSpot(k - 1);
}

void frmQMAP::cmdMoveDown_Click()
{
    auto &spots = imageMap().HotSpots;
    const int k = SelectedPosition();
    // The last spot cannot move down, and nothing happens with no selection.
    if (k < 1 || k >= int(spots.size()))
        return;
    std::swap(spots[size_t(k - 1)], spots[size_t(k)]);
    RebuildList();
    SelectSpot(k + 1);
}

void frmQMAP::done(int result)
{
    ImageMapState &st = imageMap();
    KeptMapOptionsRecord &k = st.KeptMapOptions;
    // These options are kept on every close; the forward-slash setting was already written when
    // its box was clicked.
    k.FullPath = optFullPath[0]->isChecked();
    k.LowerCase = chkConvertToLowerCase->isChecked();
    k.GenImageTag = chkGenImageTag->isChecked();
    k.MapName = txtMapName->text();
    // A polygon left half drawn is not kept.
    st.DragMode = 0;
    // m_current is cleared before the shape it may point at is destroyed.
    m_current = nullptr;
    m_newSpot.reset();
    QDialog::done(result);
}

void frmQMAP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The map name box gets the focus each time the window is shown.
    txtMapName->setFocus();
}

bool frmQMAP::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == txtHotSpot)
            ShowHint(6);
        else if (watched == txtMapName)
            ShowHint(8);
    }
    // The filter never swallows an event; every event goes on to QDialog.
    return QDialog::eventFilter(watched, event);
}
