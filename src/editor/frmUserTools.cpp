/*
 * Builds and runs the floating User Tools window: a start box and an end box with Apply, and a
 * list of tools that can be hidden to make the window compact. Its expanded state, last box texts,
 * smallest width and whether it was opened before live in userToolsState, which outlives the
 * window. Its size and place go into the application settings in twips. Clicking a list item
 * splits that tool into the boxes and applies it; a right-click or double-click on the start box
 * picks tags from the active selection; dragging an item exports it under a private MIME type.
 * Closing writes the list back to the settings' tools file.
 */
#include "frmUserTools.h"

#include "AppContext.h"
#include "ButtonNames.h"
#include "StatusLine.h"
#include "DocumentRegistry.h"
#include "PlainText.h"
#include "modTagInsert.h"
#include "modFileOps.h"
#include "modToolWindows.h"
#include "UserToolText.h"
#include "modUtilities.h"

#include <QCloseEvent>
#include <QDrag>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Sizes and places in the settings are in twips; every conversion here goes through this factor.
constexpr int kTwipsPerPixel = 15;
// Floor for the compact height: 950 / 15 gives 63 pixels after integer division.
constexpr int kCompactTwips = 950;
// 60 twips.
constexpr int kDragDistance = 4;

// Integer division truncates: 5400 twips gives 360 pixels, 950 gives 63.
int toPixels(int twips) { return twips / kTwipsPerPixel; }
int toTwips(int pixels) { return pixels * kTwipsPerPixel; }

} // namespace

// The drag from the list puts the tool's text under this format as UTF-8 bytes, beside a
// plain-text copy.
QString frmUserTools::toolMimeType()
{
    return QStringLiteral("application/x-quire97-user-tool");
}

// Qt::Tool makes it a tool window over its owner, and WA_DeleteOnClose destroys it at every close,
// so whatever must survive a close goes into userToolsState or the settings.
frmUserTools::frmUserTools(QWidget *owner) : QWidget(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("frmUserTools"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("User Tools"));
    // Registered first, so ToolWindow finds this window while it is being built; the destructor
    // and closeEvent clear the registration.
    SetToolWindowOpen(QStringLiteral("frmUserTools"), this);
    WaitCursor wait;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);

    auto *top = new QHBoxLayout;
    cmdApplytags = new QPushButton(QStringLiteral("&Apply"), this);
    cmdApplytags->setObjectName(QStringLiteral("cmdApplytags"));
    auto *boxes = new QGridLayout;
    boxes->setVerticalSpacing(0);
    auto *lblStart = PlainLabel(QStringLiteral("Start Text"), this);
    auto *lblEnd = PlainLabel(QStringLiteral("End Text"), this);
    txtEditStart = new QLineEdit(this);
    txtEditStart->setObjectName(QStringLiteral("txtEditStart"));
    txtEditEnd = new QLineEdit(this);
    txtEditEnd->setObjectName(QStringLiteral("txtEditEnd"));
    NameByLabel(lblStart, txtEditStart);
    NameByLabel(lblEnd, txtEditEnd);
    // A right-button release on the start box picks tags (see eventFilter), so its context menu is
    // turned off.
    txtEditStart->setContextMenuPolicy(Qt::NoContextMenu);
    SelectAllOnFocus(txtEditStart);
    SelectAllOnFocus(txtEditEnd);
    boxes->addWidget(lblStart, 0, 0);
    boxes->addWidget(lblEnd, 0, 1);
    boxes->addWidget(txtEditStart, 1, 0);
    boxes->addWidget(txtEditEnd, 1, 1);
    cmdResize = new QToolButton(this);
    cmdResize->setObjectName(QStringLiteral("cmdResize"));
    top->addWidget(cmdApplytags, 0, Qt::AlignBottom);
    top->addLayout(boxes, 1);
    top->addWidget(cmdResize, 0, Qt::AlignBottom);
    outer->addLayout(top);

    panList = new QFrame(this);
    panList->setObjectName(QStringLiteral("panList"));
    panList->setFrameShape(QFrame::StyledPanel);
    auto *listLayout = new QVBoxLayout(panList);
    listLayout->setContentsMargins(4, 4, 4, 4);
    auto *title = PlainLabel(QStringLiteral("User Tools List"), panList);
    title->setAlignment(Qt::AlignCenter);
    auto *buttons = new QHBoxLayout;
    cmdClose = new QPushButton(QStringLiteral("&Close"), panList);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Escape takes the same path as a click on Close, so it also counts as the user's close.
    cmdClose->setShortcut(QKeySequence(Qt::Key_Escape));
    cmdFile = new QPushButton(QStringLiteral("&File..."), panList);
    cmdFile->setObjectName(QStringLiteral("cmdFile"));
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), panList);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdFile);
    buttons->addWidget(cmdEdit);
    lstUserTools = new QListWidget(panList);
    lstUserTools->setObjectName(QStringLiteral("lstUserTools"));
    NameByLabel(title, lstUserTools);
    listLayout->addWidget(title);
    listLayout->addLayout(buttons);
    listLayout->addWidget(lstUserTools, 1);
    outer->addWidget(panList, 1);

    connect(cmdApplytags, &QPushButton::clicked, this, [this] { cmdApplytags_Click(); });
    connect(cmdResize, &QToolButton::clicked, this, [this] { cmdResize_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        // close() from code is not a spontaneous event, so this flag is what lets closeEvent treat
        // it as the user's close.
        m_userClose = true;
        close();
    });
    connect(cmdFile, &QPushButton::clicked, this, [this] { cmdFile_Click(); });
    connect(lstUserTools, &QListWidget::itemClicked, this, [this] { lstUserTools_Click(); });
    // The start box for picking tags, the list's viewport for dragging, and the window itself for
    // clearing the status line.
    txtEditStart->installEventFilter(this);
    lstUserTools->viewport()->installEventFilter(this);
    // Only the children that exist at this point get hover events.
    for (QWidget *w : findChildren<QWidget *>())
        w->setAttribute(Qt::WA_Hover);
    installEventFilter(this);

    Settings &s = app().settings;
    UserToolsState &st = userToolsState();
    // First opening in this run: the stored size, or 360 x 260 pixels when nothing is stored, and
    // that width becomes the smallest width for later openings.
    if (!st.loadedBefore) {
        resize(s.UserToolsWidth > 0 ? toPixels(s.UserToolsWidth) : 360,
               s.UserToolsHeight > 0 ? toPixels(s.UserToolsHeight) : 260);
        st.smallestWidth = width();
        st.expanded = true;
        setExpanded(true);
    } else {
        txtEditStart->setText(st.lastStart);
        txtEditEnd->setText(st.lastEnd);
        setExpanded(st.expanded);
    }

    // Never narrower than at the first opening, never lower than compact.
    setMinimumWidth(st.smallestWidth);
    setMinimumHeight(compactHeight());

    QString error;
    // A file that fails to load is reported, but the window still opens with whatever the list
    // holds.
    LoadListFromFile(s.UserToolsFile, lstUserTools, &error);
    if (!error.isEmpty())
        ShowErrorMessage(error);
    PlacePalette(this, s.UserToolsLeft, s.UserToolsTop);
    MakeOwnedWindow(this);
    // Set last, so only the next constructor takes the restoring branch.
    st.loadedBefore = true;
}

frmUserTools::~frmUserTools()
{
    // Cleared only while the registration still names this window, so a newer frmUserTools that
    // registered itself is left alone.
    if (hasApp() && ToolWindow(QStringLiteral("frmUserTools")) == this)
        SetToolWindowOpen(QStringLiteral("frmUserTools"), nullptr);
}

int frmUserTools::compactHeight() const
{
    // The larger of 63 pixels and the layout margins plus two line-edit heights plus 8; with
    // margins of 4 and a box 22 pixels high that is 8 + 44 + 8 = 60, so 63 wins.
    return qMax(toPixels(kCompactTwips), layout()->contentsMargins().top() + layout()->contentsMargins().bottom() +
                                              txtEditStart->sizeHint().height() * 2 + 8);
}

bool frmUserTools::isExpanded() const
{
    return userToolsState().expanded;
}

void frmUserTools::setExpanded(bool expanded)
{
    // Written before any resize, so resizeEvent already sees the new state: while collapsing it
    // stores nothing, and the remembered expanded size survives.
    userToolsState().expanded = expanded;
    const Settings &s = app().settings;
    panList->setVisible(expanded);
    SetResizeArrow(cmdResize, expanded);
    if (expanded) {
        setMinimumHeight(compactHeight());
        // The stored size wins, or else the current width and a height of at least 260, and both
        // are then clamped to the smallest width and the compact height.
        const int w = s.UserToolsWidth > 0 ? toPixels(s.UserToolsWidth) : width();
        const int h = s.UserToolsHeight > 0 ? toPixels(s.UserToolsHeight) : qMax(height(), 260);
        resize(qMax(w, userToolsState().smallestWidth), qMax(h, compactHeight()));
    } else {
        // qMax with 1 keeps the width positive when no smallest width has been recorded.
        resize(qMax(userToolsState().smallestWidth, 1), compactHeight());
    }
}

void frmUserTools::cmdResize_Click()
{
    const bool expand = !userToolsState().expanded;
    // The settings record the choice as well as the shared state.
    app().settings.UserToolsSize = expand ? 2 : 0;
    setExpanded(expand);
}

void frmUserTools::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const UserToolsState &st = userToolsState();
    // Only expanded sizes are stored; panList is null until the constructor creates it.
    if (st.expanded && panList && panList->isVisible()) {
        Settings &s = app().settings;
        s.UserToolsWidth = toTwips(width());
        s.UserToolsHeight = toTwips(height());
    }
}

// The place is always stored; the size only while expanded, so a compact window keeps the expanded
// size remembered.
void frmUserTools::storePlace()
{
    Settings &s = app().settings;
    s.UserToolsLeft = toTwips(x());
    s.UserToolsTop = toTwips(y());
    if (userToolsState().expanded) {
        s.UserToolsWidth = toTwips(width());
        s.UserToolsHeight = toTwips(height());
    }
}

void frmUserTools::closeEvent(QCloseEvent *event)
{
    // A second close event only accepts, so the list is written and the settings changed just
    // once.
    if (m_closed) {
        event->accept();
        return;
    }
    m_closed = true;
    storePlace();
    Settings &s = app().settings;
    UserToolsState &st = userToolsState();
    // Kept in userToolsState for the constructor's restoring branch at the next opening.
    st.lastStart = txtEditStart->text();
    st.lastEnd = txtEditEnd->text();
    // The list is the user's tools now, wherever it was read from: a file
    // chosen with File... is only read.
    if (SaveListToFile(s.UserToolsFile, lstUserTools) > 0)
        ReloadRewrittenFile(s.UserToolsFile);
    // Closed by the user (not by the unloading at exit): not open at the next start.
    if (event->spontaneous() || m_userClose)
        s.UserToolsVisible = false;
    // Cleared here as well, so the window stops being found as soon as it closes.
    SetToolWindowOpen(QStringLiteral("frmUserTools"), nullptr);
    event->accept();
}

// A cancelled dialog gives an empty path and leaves the list untouched. The settings' file name
// does not change, so closing writes the loaded tools to UserToolsFile.
void frmUserTools::cmdFile_Click()
{
    const QString path = ShowOpenDialog(QStringLiteral("Select User Tools File"),
                                        QStringLiteral("User Tools Files (*.ut)|*.ut|Text Files (*.txt)|*.txt|All files "
                                                       "(*.*)|*.*"),
                                        app().settings.UserToolsPath);
    if (path.isEmpty())
        return;
    lstUserTools->clear();
    QString error;
    LoadListFromFile(path, lstUserTools, &error);
    if (!error.isEmpty())
        ShowErrorMessage(error);
}

// With no current item nothing changes; otherwise the item's newlines are expanded, it is split
// into start and end, and the result is applied at once.
void frmUserTools::ShowSelectedTool()
{
    QListWidgetItem *item = lstUserTools->currentItem();
    if (!item)
        return;
    const ToolParts parts = SplitToolText(ExpandToolNewlines(item->text()));
    txtEditStart->setText(parts.start);
    txtEditEnd->setText(parts.end);
    cmdApplytags_Click();
}

void frmUserTools::lstUserTools_Click()
{
    // With no active document, a click only makes sure an edit window exists and applies nothing.
    if (!ActiveDocument()) {
        EnsureEditWindow();
        return;
    }
    ShowSelectedTool();
}

void frmUserTools::cmdApplytags_Click()
{
    ApplyUserToolBoxes(txtEditStart->text(), txtEditEnd->text());
}

void frmUserTools::pickIntoBoxes()
{
    QString start, end;
    // The boxes change only when picking succeeds; focus goes to the start box either way.
    if (PickTagsFromActiveSelection(start, end)) {
        txtEditStart->setText(start);
        txtEditEnd->setText(end);
    }
    txtEditStart->setFocus();
}

bool frmUserTools::eventFilter(QObject *watched, QEvent *event)
{
    // The status line is cleared and the event still goes on.
    if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter)
        ShowMainStatusLine(QString());
    if (watched == txtEditStart) {
        // Both are consumed, so the line edit never handles them itself.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            pickIntoBoxes();
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            pickIntoBoxes();
            return true;
        }
    } else if (watched == lstUserTools->viewport()) {
        // Not consumed, so the list still makes the pressed item current, which the drag below
        // reads.
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressPos = static_cast<QMouseEvent *>(event)->position().toPoint();
        } else if (event->type() == QEvent::MouseMove) {
            auto *me = static_cast<QMouseEvent *>(event);
            const QPoint d = me->position().toPoint() - m_pressPos;
            // The drag starts only with the left button held, a current item, and a move of more
            // than 4 pixels on either axis: a press at (10,10) moved to (13,15) gives dy 5 and
            // starts it.
            if ((me->buttons() & Qt::LeftButton) && lstUserTools->count() > 0 && lstUserTools->currentItem() &&
                (qAbs(d.x()) > kDragDistance || qAbs(d.y()) > kDragDistance)) {
                auto *drag = new QDrag(this);
                auto *data = new QMimeData;
                data->setData(toolMimeType(), lstUserTools->currentItem()->text().toUtf8());
                data->setText(lstUserTools->currentItem()->text());
                drag->setMimeData(data);
                // exec blocks until the drop ends; returning true keeps the list from also
                // treating the move as a selection drag.
                drag->exec(Qt::CopyAction);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
