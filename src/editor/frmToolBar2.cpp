/*
 * Builds the floating palette of tag buttons and ties it to the command table, the settings and
 * the tool-window registry. The constructor looks up one table row per tag in kOrder and makes a
 * TagButton only for rows it finds; a button's release goes through cmdTag_Released to
 * Commands().run, which reaches insertTag through the routines RegisterBasicTools registers.
 * PaletteGrip drags the frameless window and toggles it from its close box. Place and visibility
 * go to Settings in twips as the palette moves, shows, hides and closes, and m_unloading stops
 * those writes once it is closing.
 */
#include "frmToolBar2.h"

#include "AppContext.h"
#include "CommandPlaces.h"
#include "CommandTable.h"
#include "StatusLine.h"
#include "MainCommands.h"
#include "PlainText.h"
#include "DocumentRegistry.h"
#include "modTagInsert.h"
#include "modToolWindows.h"

#include "EditorControl.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// Pixels are multiplied by this when stored and twip sizes are divided by it, e.g. a left of 40 px
// is kept as 600.
constexpr int kStripTwips = 15; // twips per pixel at 96 dpi
const char *const kName = "frmToolBar2";

struct TagDef {
    const char *caption;
    const char *tip;
    const char *status;
};

// By index; the strip shows them in kOrder. The rule (0) is the element dialogs' row.
const TagDef kTags[13] = {
    {"<HR>", "", ""},
    {"<BR>", "Line break", "Insert 'Line Break' (<BR>) tag at cursor"},
    {"<OL>", "Start ordered list", "Mark the start of a numbered list of lines or paragraphs"},
    {"</OL>", "End ordered list", "Mark the end of a numbered list of lines or paragraphs"},
    {"<UL>", "Start unordered list",
     "Mark the start of a list of lines or paragraphs separated by space or marked by bullets"},
    {"</UL>", "End unordered list",
     "Mark the end of a list of lines or paragraphs separated by space or marked by bullets"},
    {"<LI>", "List item", "Insert tag to indicate start of a line or paragraph that is an item in a list"},
    {"<DD>", "Definition description", "Mark the beginning of the definition of the preceding <DT> item"},
    {"<DL>", "Start definition list",
     "Mark the beginning of a definition list (glossary) of <DT> (term) , <DD> (definition) element pairs"},
    {"</DL>", "End definition list", "Mark the end of a definition list"},
    {"<DT>", "Definition term", "Mark the beginning of the term (in a definition list or glossary) to be defined"},
    {"<DIR>", "Start dir list", "Mark the start of a 'Directory' listing, (usually < 20 characters per line)"},
    {"</DIR>", "End dir list", "Mark the end of a 'Directory' listing"},
};
// Puts <DD> (7) after <DT> (10); the array holds every index 0..12 once, so each tag gets at most
// one button.
const int kOrder[13] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 7, 11, 12};

// Null when the palette is not loaded or the registered window is not a frmToolBar2.
frmToolBar2 *palette()
{
    return qobject_cast<frmToolBar2 *>(ToolWindow(QString::fromLatin1(kName)));
}

// Null when the table has no row by that name, e.g. the rule's row when no element dialog has
// filled its place.
const CommandRow *tagRow(int index)
{
    return Commands().find(Surface::Palette, QString::fromLatin1(Cmd::Palette::cmdTag[index]));
}

// A tag button puts its tag into the active document ("<BR>" ends the line).
void insertTag(int index)
{
    EditorControl *editor = ActiveEditor();
    if (!editor)
        return;
    const QString caption = QString::fromLatin1(kTags[index].caption);
    // "<BR>" is followed by a CRLF so the text after it starts a new line; every other caption
    // goes in as it is.
    InsertTagText(caption == QLatin1String("<BR>") ? QStringLiteral("<BR>\r\n") : caption, editor);
}

// The palette's rows in the table (once); the document window adds them with its own.
void addPaletteRows()
{
    CommandTable &t = Commands();
    // Guarded so that both the constructor and RegisterBasicTools can call this without adding the
    // rows twice.
    if (!t.hasSurface(Surface::Palette))
        t.addRows(Surface::Palette, PaletteRows());
}

} // namespace

// ---------------------------------------------------------------- button

TagButton::TagButton(QWidget *parent) : QToolButton(parent)
{
    // Tracking lets enterEvent and mouseMoveEvent run, and NoFocus keeps a click from taking focus
    // from the editor.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void TagButton::mousePressEvent(QMouseEvent *event)
{
    // Only the first button pressed counts; a second button pressed while it is held is ignored
    // until that one is released.
    if (m_pressed != Qt::NoButton)
        return;
    m_pressed = event->button();
    setDown(true);
    event->accept();
}

void TagButton::mouseMoveEvent(QMouseEvent *event)
{
    // The button looks pressed only while the pointer is over it, so dragging off and releasing
    // cancels.
    if (m_pressed != Qt::NoButton)
        setDown(rect().contains(event->position().toPoint()));
    event->accept();
}

void TagButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Releases of any other button than the recorded one are dropped, leaving the press in force.
    if (event->button() != m_pressed)
        return;
    m_pressed = Qt::NoButton;
    setDown(false);
    event->accept();
    // Emits only when released inside the button, carrying which button it was so the right button
    // can pick the other routine.
    if (rect().contains(event->position().toPoint()))
        emit releasedWith(event->button());
}

void TagButton::enterEvent(QEnterEvent *event)
{
    QToolButton::enterEvent(event);
    // Index is set by the palette's constructor; buttons without it leave the status line alone.
    const QVariant index = property("Index");
    if (index.isValid())
        ShowMainStatusLine(frmToolBar2::StatusText(index.toInt()));
}

// ---------------------------------------------------------------- grip

PaletteGrip::PaletteGrip(QWidget *parent) : QWidget(parent)
{
    // Nine pixels wide: the close box takes the top 9×9 square, the rest of the grip is for
    // dragging.
    setFixedSize(9, 20);
}

void PaletteGrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x40, 0x40, 0x40));
    // The close box: a small framed box with an X.
    p.fillRect(QRect(0, 0, 9, 9), QColor(0xC0, 0xC0, 0xC0));
    p.setPen(Qt::black);
    p.drawRect(QRect(0, 0, 8, 8));
    p.drawLine(2, 2, 6, 6);
    p.drawLine(6, 2, 2, 6);
}

void PaletteGrip::mousePressEvent(QMouseEvent *event)
{
    // Kept for the whole drag, since the delta in mouseMoveEvent is always measured from this
    // point.
    m_press = event->position().toPoint();
    event->accept();
    // Wayland lets only the compositor move a window.
    if (event->button() == Qt::LeftButton && m_press.y() >= kCloseBoxHeight
        && QGuiApplication::platformName() == QLatin1String("wayland"))
        if (QWindow *win = window()->windowHandle())
            win->startSystemMove();
}

void PaletteGrip::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging only follows the left button; moves with other buttons or none do nothing.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    QWidget *w = window();
    // The grip sits at the window's top left, so moving the window by now − pressed keeps the same
    // grip pixel under the pointer; e.g. window at (100,50), press (4,10), pointer now (1,12)
    // gives (97,52).
    const QPoint to = frmToolBar2::DraggedPosition(w->pos(), m_press, event->position().toPoint());
    if (to == w->pos())
        return;
    w->move(to);
    w->update();
    // Lets the move and repaint show at once during a fast drag.
    QCoreApplication::processEvents();
}

void PaletteGrip::mouseReleaseEvent(QMouseEvent *event)
{
    // A press and release both inside the close box toggle the window; clicked while showing, that
    // hides it.
    if (frmToolBar2::CloseBoxHit(m_press, event->position().toPoint()))
        window()->setVisible(!window()->isVisible());
}

// ---------------------------------------------------------------- palette

frmToolBar2::frmToolBar2(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("Basic Tags"));
    setProperty("HelpContextID", 572);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Twips to pixels: 577 × 19. Buttons are 42 px wide (46 for the two DIR tags), from x = 9
    // after the grip.
    setFixedSize(8655 / kStripTwips, 285 / kStripTwips);

    imgTitleBar = new PaletteGrip(this);
    imgTitleBar->setObjectName(QStringLiteral("imgTitleBar"));
    imgTitleBar->move(0, 0);

    QFont small = font();
    small.setPointSizeF(7.5);
    int x = imgTitleBar->width();
    // The rows must be in the table before tagRow can find them.
    addPaletteRows();
    for (int index : kOrder) {
        const CommandRow *row = tagRow(index);
        if (!row)
            continue;
        auto *b = new TagButton(this);
        b->setObjectName(row->name);
        b->setProperty("Index", index);
        b->setText(row->caption);
        b->setToolTip(PlainToolTip(row->toolTip));
        b->setFont(small);
        // Indices 11 and 12 are the DIR tags, drawn wider; x advances only for buttons that exist,
        // so a missing rule row shifts the rest left.
        const int w = (index == 11 || index == 12 ? 690 : 630) / kStripTwips;
        b->setGeometry(x, 0, w, height());
        x += w;
        // The index is captured, not the button, so the handler maps straight back to the tag
        // table.
        connect(b, &TagButton::releasedWith, this, [this, index](Qt::MouseButton button) {
            cmdTag_Released(index, button);
        });
        cmdTag[index] = b;
    }

    Tip = new ToolTipSwitch(this);
    // With no application context, as when the widget is built alone, tips stay on.
    Tip->setEnabled(hasApp() ? app().settings.ToolTips : true);
    updateStates();
    // Button states follow every change to the command table, e.g. when the active document
    // changes.
    Commands().watch(this, [this] { updateStates(); });
}

void frmToolBar2::updateStates()
{
    // tagRow cannot be null here: a button exists only where the constructor found its row.
    for (int i = 0; i < 13; ++i)
        if (cmdTag[i])
            cmdTag[i]->setEnabled(Commands().isAvailable(*tagRow(i)));
}

frmToolBar2::~frmToolBar2()
{
    // After closeEvent the place is already stored; this covers destruction without a close, and
    // drops the registry entry only if it still points at this palette.
    if (!m_unloading && hasApp()) {
        storePlace();
        if (ToolWindow(QString::fromLatin1(kName)) == this)
            SetToolWindowOpen(QString::fromLatin1(kName), nullptr);
    }
}

QString frmToolBar2::StatusText(int index)
{
    // Out of range, without an application or without a row, the text is empty.
    const CommandRow *row = index >= 0 && index < 13 && hasApp() ? tagRow(index) : nullptr;
    return row ? row->statusText : QString();
}

QPoint frmToolBar2::DraggedPosition(QPoint topLeft, QPoint pressed, QPoint now)
{
    // Each axis is clamped separately, so dragging past the screen's left or top edge stops at 0.
    return {qMax(0, topLeft.x() + now.x() - pressed.x()), qMax(0, topLeft.y() + now.y() - pressed.y())};
}

bool frmToolBar2::CloseBoxHit(QPoint pressed, QPoint released)
{
    // The box is 9 px wide but only kCloseBoxHeight (6) high for hits, lower than the drawn 9.
    const auto inBox = [](QPoint p) { return p.x() >= 0 && p.x() < 9 && p.y() >= 0 && p.y() < PaletteGrip::kCloseBoxHeight; };
    return inBox(pressed) && inBox(released);
}

void frmToolBar2::cmdTag_Released(int index, Qt::MouseButton button)
{
    if (index < 0 || index >= 13)
        return;
    // With no document the tag is not kept for later: the user must press the button again.
    if (!ActiveDocument()) {
        // Offers a new document; nothing goes in either way.
        EnsureEditWindow();
        return;
    }
    // The rule button: the right button shows the rule dialog, the left applies it as it stands.
    Commands().run(*tagRow(index), button == Qt::RightButton);
}

void frmToolBar2::setVisible(bool visible)
{
    // Its kept place (moved to as it loaded), else beside the main window where that is now.
    if (visible && !m_placed && hasApp()) {
        m_placed = true;
        PlacePalette(this, pos(), testAttribute(Qt::WA_Moved));
    }
    QWidget::setVisible(visible);
}

void frmToolBar2::storePlace()
{
    Settings &s = app().settings;
    // Stored in twips: pixel position × 15.
    s.BasicToolsTop = y() * kStripTwips;
    s.BasicToolsLeft = x() * kStripTwips;
}

void frmToolBar2::storeVisibility()
{
    // Hidden with a minimised main window, or being unloaded: the choice stays.
    QWidget *main = ToolWindows().MainHwnd;
    // Hides caused by a minimised main window or by all tool windows being hidden must not
    // overwrite the user's choice.
    if (m_unloading || (main && main->isMinimized()) || ToolWindows().ToolWindowsHidden)
        return;
    app().settings.BasicToolsVisible = !isHidden();
}

void frmToolBar2::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (hasApp() && !m_unloading)
        storePlace();
}

void frmToolBar2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!hasApp())
        return;
    updateStates();
    storeVisibility();
}

void frmToolBar2::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // isHidden is true only for an explicit hide, not when it is hidden because its owner is, so
    // only the user's own hides are stored.
    if (hasApp() && isHidden())
        storeVisibility();
}

void frmToolBar2::closeEvent(QCloseEvent *event)
{
    // Unloading: the place is kept for the next run.
    if (hasApp()) {
        storePlace();
        // Set after storing, so moves during teardown and the destructor no longer write settings.
        m_unloading = true;
        if (ToolWindow(QString::fromLatin1(kName)) == this)
            SetToolWindowOpen(QString::fromLatin1(kName), nullptr);
    }
    event->accept();
}

// ---------------------------------------------------------------- loading

frmToolBar2 *LoadBasicTools(bool visible)
{
    frmToolBar2 *p = palette();
    if (!p) {
        p = new frmToolBar2(ToolWindows().MainHwnd);
        // Registered before placing, so palette() and ToolWindow find it from then on.
        SetToolWindowOpen(QString::fromLatin1(kName), p);
        // At its kept place, also while hidden; with none kept, placed as it first shows.
        const Settings &s = app().settings;
        // No move when nothing is kept, leaving WA_Moved unset so setVisible places it beside the
        // main window on first show.
        if (const std::optional<QPoint> kept = KeptPlace(s.BasicToolsLeft, s.BasicToolsTop, p->pos()))
            p->move(*kept);
        MakeOwnedPalette(p);
    }
    p->setVisible(visible);
    return p;
}

void ToggleBasicTools()
{
    // Looked up each time, so a palette closed and dropped from the registry is loaded anew rather
    // than toggled.
    QWidget *p = ToolWindow(QString::fromLatin1(kName));
    if (!p)
        LoadBasicTools(true);
    else
        p->setVisible(!p->isVisible());
}

void StoreBasicToolsSettings()
{
    frmToolBar2 *p = palette();
    if (!p)
        return;
    p->storePlace();
    // Taken from the live window rather than the last storeVisibility, so a hide it skipped is
    // still caught.
    app().settings.BasicToolsVisible = p->isVisible();
}

QList<CommandRow> PaletteRows()
{
    using namespace CommandRows;
    QList<CommandRow> t;
    RowScope scope(Surface::Palette, Subsystem::Editor);
    // Index 0 is only a place: the element dialogs' subsystem fills it with the rule row, which is
    // why the loops run from 1.
    t << place(Place::paletteRule);
    for (int i = 1; i < 13; ++i) {
        CommandRow b = button(QString::fromLatin1(Cmd::Palette::cmdTag[i]), QString::fromLatin1(kName),
                              QString::fromLatin1(kTags[i].caption), {}, QString::fromLatin1(kTags[i].tip),
                              QString::fromLatin1(kTags[i].status), ButtonGate::Release);
        // Every tag goes in with either button.
        b.anyButton = true;
        t << b;
    }
    return t;
}

void RegisterBasicTools()
{
    addPaletteRows();
    // Captured by value; each routine inserts its own tag.
    for (int i = 1; i < 13; ++i)
        RegisterCommand(Cmd::Palette::cmdTag[i], [i] { insertTag(i); });
    // Both the toolbar button and the Options item are the same toggle.
    RegisterCommand(Cmd::Main::cmdToggleToolBar2, [] { ToggleBasicTools(); });
    RegisterCommand(Cmd::Main::mnuOptHideLowerToolBar, [] { ToggleBasicTools(); });
}
