/*
 * Builds a small tool-window palette of four tag buttons, each tied by its index to a table dialog
 * through kDialogs. A right release shows that dialog; a left release loads it and runs its OK
 * handler, so the element goes in with the dialog's current settings. An event filter puts each
 * button's status text on the main status line while the mouse is over it. The palette's place is
 * kept in the settings in twips. ShowTableAidlet registers one instance under kTableAidletName and
 * reuses it. Closing marks the palette unloaded, removes the registration and unloads the table
 * dialogs; the destructor clears the registration only if that has not happened already.
 */
#include "frmTableAidlet.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "StatusLine.h"
#include "PlainText.h"
#include "frmToolBar2.h"
#include "TableDialog.h"
#include "modTables.h"
#include "modTagInsert.h"
#include "modToolWindows.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>

namespace {

// Turns stored twips into pixels: the 645 by 600 twip buttons become 43 by 40 pixels.
constexpr int kAidletTwips = 15; // twips per pixel at 96 dpi
const char *const kTableAidletName = "frmTableAidlet";

struct ButtonDef {
    const char *caption;
    const char *tip;
    const char *status;
};
// The order must match kDialogs, since both arrays are looked up by the same button index.
const ButtonDef kButtons[4] = {
    {"Table", "Apply table tags (Right button: set table attributes)",
     "Left Button: Insert table tags   Right Button: Open Table Tags dialog"},
    {"Header", "Apply header tags (Right button: set header attributes)",
     "Left Button: Insert tags for table header   Right Button: Open Table Header dialog"},
    {"Row", "Apply row tags (Right button: set row attributes)",
     "Left Button: Insert tags for table row   Right Button: Open Table Row dialog"},
    {"Data", "Apply data tags (Right button: set data attributes)",
     "Left Button: Insert tags for table data   Right Button: Open Table Data dialog"},
};
// Palette buttons by index, and the dialog of each.
const TableDialogId kDialogs[4] = {TableDialogId::Table, TableDialogId::Header, TableDialogId::Row, TableDialogId::Data};

} // namespace

frmTableAidlet::frmTableAidlet(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QString::fromLatin1(kTableAidletName));
    setWindowTitle(QStringLiteral("Table Aidlet"));
    // The widget is deleted once it is closed, so the destructor runs after closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        auto *b = new TagButton(this);
        b->setObjectName(QStringLiteral("cmdTable(%1)").arg(i));
        b->setText(QString::fromLatin1(kButtons[i].caption));
        b->setToolTip(PlainToolTip(QString::fromLatin1(kButtons[i].tip)));
        b->setFixedSize(645 / kAidletTwips, 600 / kAidletTwips);
        // Lets eventFilter see Enter and MouseMove on each button, for the status line.
        b->installEventFilter(this);
        row->addWidget(b);
        // The index is captured by value, so each button reports its own slot.
        connect(b, &TagButton::releasedWith, this, [this, i](Qt::MouseButton button) { cmdTable_MouseUp(i, button); });
        cmdTable[i] = b;
    }
    setFixedSize(sizeHint());
    Tip = new ToolTipSwitch(this);
    // With no application context the tooltips stay on.
    Tip->setEnabled(hasApp() ? app().settings.ToolTips : true);
}

frmTableAidlet::~frmTableAidlet()
{
    // After closeEvent the registration is already gone. Checking that the registered window is
    // this one keeps a newer palette's registration from being cleared.
    if (!m_unloaded && hasApp() && ToolWindow(QString::fromLatin1(kTableAidletName)) == this)
        SetToolWindowOpen(QString::fromLatin1(kTableAidletName), nullptr);
}

QString frmTableAidlet::StatusText(int index)
{
    // An index outside 0..3 gives an empty string.
    return index >= 0 && index < 4 ? QString::fromLatin1(kButtons[index].status) : QString();
}

void frmTableAidlet::cmdTable_MouseUp(int index, Qt::MouseButton button)
{
    if (index < 0 || index >= 4)
        return;
    if (button == Qt::RightButton) {
        ShowTableDialog(kDialogs[index]);
    } else if (button == Qt::LeftButton) {
        // Without a document a new one is offered, and nothing goes in.
        if (!ActiveDocument()) {
            EnsureEditWindow();
            return;
        }
        // The dialog is loaded but not shown; its OK handler does the insertion.
        LoadTableDialog(kDialogs[index])->cmdOK_Click();
    }
}

bool frmTableAidlet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        for (int i = 0; i < 4; ++i)
            if (watched == cmdTable[i])
                ShowMainStatusLine(StatusText(i));
    }
    // The event is passed on and not consumed, so the buttons still get their hover and move
    // events.
    return QWidget::eventFilter(watched, event);
}

void frmTableAidlet::storePlace()
{
    // Kept only from the normal state.
    if (!hasApp() || isMinimized())
        return;
    Settings &s = app().settings;
    // Pixels back to twips: a window at y = 100 px is stored as 1500.
    s.TableAidletTop = y() * kAidletTwips;
    s.TableAidletLeft = x() * kAidletTwips;
}

void frmTableAidlet::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Moves made while unloading or while hidden, such as the first placement before show, are not
    // stored.
    if (!m_unloaded && isVisible())
        storePlace();
}

void frmTableAidlet::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded && hasApp()) {
        storePlace();
        // Set first, so that later moves and the destructor do not store the place again or clear
        // the registration a second time.
        m_unloaded = true;
        // The settings are written before the unloading at exit, so this
        // only tells a palette the user closed.
        app().settings.TableAidletVisible = false;
        SetToolWindowOpen(QString::fromLatin1(kTableAidletName), nullptr);
        UnloadTableDialogs();
    }
    // A close is always accepted, even without an application context.
    event->accept();
}

frmTableAidlet *ShowTableAidlet()
{
    // qobject_cast gives null when nothing is registered or the registered window is of another
    // type, and a new palette is then made.
    auto *p = qobject_cast<frmTableAidlet *>(ToolWindow(QString::fromLatin1(kTableAidletName)));
    if (!p) {
        p = new frmTableAidlet(ToolWindows().MainHwnd);
        SetToolWindowOpen(QString::fromLatin1(kTableAidletName), p);
        const Settings &s = app().settings;
        // The stored twip position is handed to PlacePalette.
        PlacePalette(p, s.TableAidletLeft, s.TableAidletTop);
        MakeOwnedPalette(p);
        app().settings.TableAidletVisible = true;
    }
    // Clears only the minimized bit and keeps any other window state.
    p->setWindowState(p->windowState() & ~Qt::WindowMinimized);
    p->show();
    p->raise();
    return p;
}
