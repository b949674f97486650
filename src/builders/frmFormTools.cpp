/*
 * A palette of seven buttons for form tags. Each button's index picks its drawn picture, tip and
 * status text, and LoadFormDialog picks its dialog by the same index. A left release applies that
 * dialog's tags at once through its cmdOK_Click; a right release shows the dialog instead. The
 * palette registers itself as an open tool window, keeps its place in the settings in twips, and
 * on close clears both the registration and its visible flag.
 */
#include "frmFormTools.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "FormDialog.h"
#include "StatusLine.h"
#include "PlainText.h"
#include "ToolBarIcons.h"
#include "frmButtonInput.h"
#include "frmChoiceTags.h"
#include "frmFormInput.h"
#include "frmSelectionListInput.h"
#include "frmTextInput.h"
#include "frmToolBar2.h"
#include "modTagInsert.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// Settings hold places in twips at 15 to a pixel; a 780-twip button is 52 pixels.
constexpr int kTwips = 15;
constexpr int kButton = 780 / kTwips;
const char *const kName = "frmFormTools";

// Both tables run 0 to 6 in button order; StatusText and ToolTipText give an empty string outside
// that range.
const char *const kTips[7] = {
    "Apply form tags (Right button: Set form attributes)",
    "Apply text box tags (Right button: set text box attributes)",
    "Apply radio button tags (Right button: set radio button attributes)",
    "Apply check box tags (Right button: set check box attributes)",
    "Apply selection list tags (Right button: select selection list attributes)",
    "Apply submit button tags (Right button: set submit button attributes)",
    "Apply reset button tags (Right button: set reset button attributes)",
};
const char *const kStatus[7] = {
    "Left Button: Insert form tags   Right Button: Open Form Tags dialog",
    "Left Button: Insert tags for text box input   Right Button: Open Text Box dialog",
    "Left Button: Insert tags for radio button input   Right Button: Open Radio Button dialog",
    "Left Button: Insert tags for check box input   Right Button: Open Check Box dialog",
    "Left Button: Insert tags for selection list input   Right Button: Open Selection List dialog",
    "Left Button: Insert tags for button to submit form   Right Button: Open Submit Button dialog",
    "Left Button: Insert tags for button to reset form to its initial values   Right Button: Open Reset Button dialog",
};

// The buttons' pictures, drawn on a 32-pixel square.
QPixmap picture(int index)
{
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x20, 0x20, 0x20), paper(Qt::white), blue(0x1f, 0x4e, 0xa8), grey(0xd0, 0xd0, 0xd0);
    QFont f(QStringLiteral("Sans"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QPen(ink, 1.2));
    switch (index) {
    case 0: // a form: a sheet with a field and a button
        p.setBrush(QColor(0xec, 0xec, 0xec));
        p.drawRect(QRectF(3, 3, 26, 26));
        p.setBrush(paper);
        p.drawRect(QRectF(7, 8, 18, 5));
        p.setBrush(grey);
        p.drawRect(QRectF(14, 18, 11, 6));
        break;
    case 1: // a text box with a caret
        p.setBrush(paper);
        p.drawRect(QRectF(2, 9, 28, 13));
        p.setPen(blue);
        p.drawText(QRectF(4, 9, 20, 13), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("abc"));
        p.setPen(QPen(ink, 1));
        p.drawLine(QPointF(24, 11), QPointF(24, 20));
        break;
    case 2: // a radio button
        p.setBrush(paper);
        p.drawEllipse(QPointF(16, 16), 10, 10);
        p.setBrush(ink);
        p.drawEllipse(QPointF(16, 16), 4.5, 4.5);
        break;
    case 3: // a ticked check box
        p.setBrush(paper);
        p.drawRect(QRectF(6, 6, 20, 20));
        p.setPen(QPen(QColor(0x1a, 0x80, 0x2a), 2.6));
        p.drawLine(QPointF(10, 16), QPointF(14.5, 21));
        p.drawLine(QPointF(14.5, 21), QPointF(23, 10));
        break;
    case 4: // a list with its drop arrow
        p.setBrush(paper);
        p.drawRect(QRectF(2, 4, 28, 24));
        p.setBrush(grey);
        p.drawRect(QRectF(22, 4, 8, 24));
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({QPointF(23.5, 8), QPointF(28.5, 8), QPointF(26, 12)}));
        p.setPen(QPen(blue, 1.6));
        for (qreal y : {9.0, 15.0, 21.0})
            p.drawLine(QPointF(5, y), QPointF(18, y));
        break;
    // Indices 5 and above end here; only 5 is labelled Send, any other Reset.
    default: { // a push button: submit or reset
        p.setBrush(grey);
        p.drawRoundedRect(QRectF(1, 8, 30, 16), 3, 3);
        p.setPen(ink);
        f.setPixelSize(8);
        p.setFont(f);
        p.drawText(QRectF(1, 8, 30, 16), Qt::AlignCenter, index == 5 ? QStringLiteral("Send") : QStringLiteral("Reset"));
        break;
    }
    }
    return pix;
}

} // namespace

// The order matches kTips and kStatus: 0 form, 1 text box, 2 radio, 3 check box, 4 selection list,
// 5 submit, 6 reset; any other index gives null.
QWidget *LoadFormDialog(int index)
{
    switch (index) {
    case 0:
        return frmFormInput::Load();
    case 1:
        return frmTextInput::Load();
    case 2:
        return frmChoiceTags::Load(ChoiceKind::Radio);
    case 3:
        return frmChoiceTags::Load(ChoiceKind::CheckBox);
    case 4:
        return frmSelectionListInput::Load();
    case 5:
        return frmButtonInput::Load(QStringLiteral("SUBMIT"));
    case 6:
        return frmButtonInput::Load(QStringLiteral("RESET"));
    default:
        return nullptr;
    }
}

frmFormTools::frmFormTools(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QString::fromLatin1(kName));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Form Aidlet"));
    setWindowIcon(ToolBarIcon(QStringLiteral("forms")));
    // Seven 52-pixel buttons side by side: 364 by 52 pixels, each placed by hand below.
    setFixedSize(7 * kButton, kButton);
    for (int i = 0; i < 7; ++i) {
        auto *b = new TagButton(this);
        b->setObjectName(QStringLiteral("cmdForm(%1)").arg(i));
        b->setIcon(QIcon(picture(i)));
        b->setIconSize(QSize(32, 32));
        b->setToolTip(PlainToolTip(ToolTipText(i)));
        b->setGeometry(i * kButton, 0, kButton, kButton);
        // The filter feeds the main status line as the pointer moves over a button.
        b->installEventFilter(this);
        // i is captured by value, so each button reports its own index.
        connect(b, &TagButton::releasedWith, this, [this, i](Qt::MouseButton button) { cmdForm_MouseUp(i, button); });
        cmdForm[i] = b;
    }
    Tip = new ToolTipSwitch(this);
    // With no application context the tips are on.
    Tip->setEnabled(hasApp() ? app().settings.ToolTips : true);

    SetToolWindowOpen(QString::fromLatin1(kName), this);
    if (hasApp()) {
        // A place of 0 is none stored yet: the palette goes beside the main window.
        const Settings &s = app().settings;
        PlacePalette(this, s.FormToolsLeft, s.FormToolsTop);
        app().settings.FormToolsVisible = true;
    }
    MakeOwnedPalette(this);
}

frmFormTools::~frmFormTools()
{
    // Only a registration still pointing at this palette is cleared, so a newer palette under the
    // same name keeps its own.
    if (hasApp() && ToolWindow(QString::fromLatin1(kName)) == this)
        SetToolWindowOpen(QString::fromLatin1(kName), nullptr);
}

QString frmFormTools::StatusText(int index)
{
    return index >= 0 && index < 7 ? QString::fromLatin1(kStatus[index]) : QString();
}

QString frmFormTools::ToolTipText(int index)
{
    return index >= 0 && index < 7 ? QString::fromLatin1(kTips[index]) : QString();
}

void frmFormTools::cmdForm_MouseUp(int index, Qt::MouseButton button)
{
    if (index < 0 || index >= 7)
        return;
    if (button == Qt::RightButton) {
        // A right release shows the dialog even when no document is open.
        ShowFormDialog(LoadFormDialog(index));
        return;
    }
    if (button != Qt::LeftButton)
        return;
    // A left release with no active document only calls EnsureEditWindow; nothing is inserted.
    if (!ActiveDocument()) {
        EnsureEditWindow();
        return;
    }
    // A loaded window that is not a FormDialog, or a null one, is left alone.
    if (auto *dialog = qobject_cast<FormDialog *>(LoadFormDialog(index)))
        dialog->cmdOK_Click();
}

bool frmFormTools::eventFilter(QObject *watched, QEvent *event)
{
    // Both Enter and MouseMove refresh the status line; the base filter's result is still
    // returned, so the buttons get their events.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
        for (int i = 0; i < 7; ++i)
            if (watched == cmdForm[i])
                ShowMainStatusLine(StatusText(i));
    return QWidget::eventFilter(watched, event);
}

void frmFormTools::storePlace()
{
    // Kept only from the normal state.
    if (!hasApp() || isMinimized())
        return;
    Settings &s = app().settings;
    // Pixels times 15 give twips: a palette at x 100 stores 1500.
    s.FormToolsLeft = x() * kTwips;
    s.FormToolsTop = y() * kTwips;
}

void frmFormTools::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // After closeEvent sets m_unloaded, later moves no longer overwrite the place stored at close.
    if (!m_unloaded && isVisible())
        storePlace();
}

void frmFormTools::closeEvent(QCloseEvent *event)
{
    // m_unloaded makes this work run once even if close arrives twice.
    if (!m_unloaded && hasApp()) {
        m_unloaded = true;
        storePlace();
        app().settings.FormToolsVisible = false;
        if (ToolWindow(QString::fromLatin1(kName)) == this)
            SetToolWindowOpen(QString::fromLatin1(kName), nullptr);
    }
    // The close is always accepted; with WA_DeleteOnClose the palette is then deleted.
    event->accept();
}

frmFormTools *ShowFormTools()
{
    // A palette that is already open is reused rather than built again.
    auto *palette = qobject_cast<frmFormTools *>(ToolWindow(QString::fromLatin1(kName)));
    if (!palette)
        palette = new frmFormTools(ToolWindows().MainHwnd);
    // Only the minimised bit is cleared; any other state bits are kept.
    palette->setWindowState(palette->windowState() & ~Qt::WindowMinimized);
    palette->show();
    MakeOwnedWindow(palette);
    palette->raise();
    return palette;
}
