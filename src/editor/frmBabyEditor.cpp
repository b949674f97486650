/*
 * Builds and runs a document window: a strip of command buttons across the top and a text editor
 * filling the rest, both tied to a shared Document whose slot the window takes. The constructor
 * lays out the strip from the command table's DocumentStrip rows, creates the editor and routes
 * its key, change and mouse events through this window. It also connects the Document's signals so
 * that the caption, the coloured-tags state, focus and showing are driven by the document. Inside
 * the main window it lives in an MDI sub-window that it creates the first time it is shown.
 * Closing asks to save when needed, then announces the close and frees the document slot exactly
 * once, through closeEvent or the destructor, whichever comes first.
 */
#include "frmBabyEditor.h"

#include "StatusNotice.h"
#include "HelpService.h"
#include "BrowserMenuItems.h"
#include "MDIfrmMainForm.h"

#include "AppContext.h"
#include "CommandTable.h"
#include "DocumentMenus.h"
#include "DocumentRegistry.h"
#include "GatedButton.h"
#include "MainCommands.h"
#include "PlainText.h"
#include "QsciEditorControl.h"
#include "modDragDrop.h"
#include "frmPopUpMenus.h"
#include "modFileOps.h"
#include "modLineEnds.h"
#include "modPrint.h"
#include "modSettings.h"
#include "modTagColors.h"
#include "modTagInsert.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <exception>

namespace {

// Divides the twip sizes below into pixels; at 15 twips per pixel, for example, 9615 x 5355
// becomes 641 x 357.
constexpr int kTwips = TwipsPerPixel();
constexpr int kHelpContext = 545;
// Name of a dynamic property, kept here beside the other window constants.
const char *const kPathProperty = "recentPath";

// The two tool tips of the coloured-tags button; showColoredTags and cmdUseColoredTags_Click pick
// one by the button's checked state.
const QString kColoredOnTip = QStringLiteral("Turn colored tags off; Right button: refresh colors");
const QString kColoredOffTip = QStringLiteral("Turn colored tags on");

// Gives null when there is no application or when its main window is not an MDIfrmMainForm, so
// callers fall back to working without it.
MDIfrmMainForm *mainForm()
{
    return hasApp() ? qobject_cast<MDIfrmMainForm *>(app().mainWindow) : nullptr;
}

// Quietly does nothing without a main form, so status updates may be sent from any state of
// start-up or shutdown.
void setStatus(const QString &text)
{
    if (MDIfrmMainForm *main = mainForm())
        main->SetStatusLine(text);
}

// The pictures of the strip's buttons.
QIcon stripIcon(const QString &name)
{
    // Every icon is drawn by hand on a 20 x 20 transparent pixmap; a name matched by no branch
    // below gives an empty transparent icon.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen ink(QColor(30, 30, 30), 1.2);
    p.setPen(ink);
    // Draws a white (or given) filled rectangle, then resets the brush so later outlines stay
    // unfilled.
    const auto page = [&p](QRectF r, QColor fill = Qt::white) {
        p.setBrush(fill);
        p.drawRect(r);
        p.setBrush(Qt::NoBrush);
    };
    // Draws n horizontal rules 3 pixels apart, the text lines on a page; for example lines(10.5,
    // 15.5, 9.5, 3) rules y = 9.5, 12.5 and 15.5.
    const auto lines = [&p](qreal x0, qreal x1, qreal y, int n) {
        for (int i = 0; i < n; ++i)
            p.drawLine(QPointF(x0, y + i * 3), QPointF(x1, y + i * 3));
    };
    if (name == QLatin1String("print")) {
        page(QRectF(5.5, 2.5, 9, 7));
        p.setBrush(QColor(170, 170, 170));
        p.drawRoundedRect(QRectF(2.5, 8.5, 15, 7), 1.5, 1.5);
        page(QRectF(5.5, 13.5, 9, 5));
    } else if (name == QLatin1String("spell")) {
        QFont f = p.font();
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 20, 11), Qt::AlignCenter, QStringLiteral("ABC"));
        p.setPen(QPen(QColor(0, 130, 0), 2));
        p.drawPolyline(QPolygonF({QPointF(5, 14), QPointF(9, 18), QPointF(16, 11)}));
    } else if (name == QLatin1String("cut")) {
        p.drawEllipse(QRectF(3.5, 13.5, 4.5, 4.5));
        p.drawEllipse(QRectF(12, 13.5, 4.5, 4.5));
        p.drawLine(QPointF(7, 14), QPointF(14, 2));
        p.drawLine(QPointF(13, 14), QPointF(6, 2));
    } else if (name == QLatin1String("copy")) {
        page(QRectF(2.5, 2.5, 9, 11));
        page(QRectF(8.5, 6.5, 9, 11));
        lines(10.5, 15.5, 9.5, 3);
    } else if (name == QLatin1String("paste")) {
        page(QRectF(3.5, 3.5, 12, 14), QColor(190, 150, 90));
        page(QRectF(9.5, 8.5, 8, 10));
        p.drawRect(QRectF(7, 2, 5, 3));
        lines(11, 16, 11.5, 2);
    } else if (name == QLatin1String("undo") || name == QLatin1String("redo")) {
        // Redo is undo mirrored: after translate(20, 0) and scale(-1, 1) a point at x lands at 20
        // - x, so the arrow tip at x = 2 ends up at x = 18.
        if (name == QLatin1String("redo")) {
            p.translate(20, 0);
            p.scale(-1, 1);
        }
        p.setPen(QPen(QColor(0, 0, 150), 2));
        QPainterPath arc;
        arc.moveTo(5, 8);
        arc.cubicTo(10, 3, 18, 6, 15, 15);
        p.drawPath(arc);
        p.setBrush(QColor(0, 0, 150));
        p.drawPolygon(QPolygonF({QPointF(2, 8), QPointF(8, 4), QPointF(8, 12)}));
    } else if (name == QLatin1String("colors")) {
        QFont f = p.font();
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(0, 0, 200));
        p.drawText(QRectF(0, 0, 10, 20), Qt::AlignCenter, QStringLiteral("<"));
        p.setPen(QColor(200, 0, 0));
        p.drawText(QRectF(5, 0, 10, 20), Qt::AlignCenter, QStringLiteral("T"));
        p.setPen(QColor(0, 0, 200));
        p.drawText(QRectF(10, 0, 10, 20), Qt::AlignCenter, QStringLiteral(">"));
    } else if (name == QLatin1String("case")) {
        QFont f = p.font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("aA"));
    } else if (name == QLatin1String("save")) {
        p.setBrush(QColor(60, 60, 140));
        p.drawRect(QRectF(2.5, 2.5, 15, 15));
        page(QRectF(5.5, 2.5, 9, 6));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(6.5, 11.5, 7, 6));
    } else if (name == QLatin1String("test")) {
        p.setBrush(QColor(200, 225, 255));
        p.drawEllipse(QRectF(2.5, 2.5, 15, 15));
        p.drawLine(QPointF(2.5, 10), QPointF(17.5, 10));
        p.drawEllipse(QRectF(6.5, 2.5, 7, 15));
    }
    // The painter must end before the pixmap is copied into the icon.
    p.end();
    return QIcon(pm);
}

} // namespace

// m_doc is a reference into the document that m_keep keeps alive, so it stays valid for as long as
// this window exists.
frmBabyEditor::frmBabyEditor(std::shared_ptr<Document> document, QWidget *parent)
    : QWidget(parent), m_keep(std::move(document)), m_doc(*m_keep)
{
    const int slot = m_doc.Slot();
    setObjectName(QStringLiteral("frmBabyEditor"));
    setProperty(kHelpProperty, kHelpContext);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The window's first size, converted from twips with kTwips.
    resize(9615 / kTwips, 5355 / kTwips);

    // The strip is built first because the event filter installed below needs picButtons to exist.
    buildToolBar();
    auto *editor = new QsciEditorControl(this);
    // Text1 is the editor control; m_editorWidget is its Qt widget, which is guarded so that
    // resizing, focusing and the destructor can test whether it still exists.
    Text1 = editor;
    editor->setObjectName(QStringLiteral("Text1"));
    editor->widget()->setObjectName(QStringLiteral("Text1"));
    m_editorWidget = editor->widget();
    // Mouse tracking on the widget and its viewport lets MouseMove reach eventFilter without a
    // button held, which keeps the hover help on the status line current.
    editor->widget()->setMouseTracking(true);
    editor->widget()->viewport()->setMouseTracking(true);

    txtLink = new QLineEdit(this);
    txtLink->setObjectName(QStringLiteral("txtLink"));
    txtLink->hide();

    Tip = new ToolTipSwitch(this);
    Tip->setObjectName(QStringLiteral("Tip"));

    // The window sees the editor's keys first; mouse moves feed the status line.
    editor->widget()->installEventFilter(this);
    editor->widget()->viewport()->installEventFilter(this);
    picButtons->installEventFilter(this);

    connect(editor, &EditorControl::changed, this, &frmBabyEditor::Text1_Change);
    // A large insertion calls UnwrapIfLarge on this window's document.
    connect(editor, &EditorControl::largeInsertion, this, [this] { UnwrapIfLarge(&m_doc); });
    connect(editor, &EditorControl::keyPress, this, &frmBabyEditor::Text1_KeyPress);
    connect(editor, &EditorControl::keyDown, this, &frmBabyEditor::Text1_KeyDown);
    connect(editor, &EditorControl::statusClear, this, [] { setStatus(QString()); });

    // Dropped files go to the main window's drop handling.
    EnableFileDrop(this);
    EnableFileDrop(editor->widget()->viewport());

    // The document menus are built per window; the File menu refreshes its recent files and
    // states, and the Window menu rebuilds its window list, each time it opens.
    m_menus = BuildDocumentMenus(this);
    if (QMenu *file = m_menus.byName.value(QStringLiteral("mnuFile")))
        connect(file, &QMenu::aboutToShow, this, &frmBabyEditor::mnuFile_Click);
    if (QMenu *window = m_menus.byName.value(QStringLiteral("mnuWindow")))
        connect(window, &QMenu::aboutToShow, this, &frmBabyEditor::fillWindowList);

    // The document of a reused slot starts over with this window.
    m_doc.setEditor(Text1);
    // Each of these settings overwrites what a previous window left on a reused slot's document,
    // since that document object can outlive its window.
    m_doc.setView(this);
    m_doc.SaveAsCancelled = false;
    m_doc.setColoredTags(false);
    connect(&m_doc, &Document::captionChanged, this, &frmBabyEditor::showCaption);
    connect(&m_doc, &Document::coloredTagsChanged, this, &frmBabyEditor::showColoredTags);
    connect(&m_doc, &Document::focusRequested, this, &frmBabyEditor::FocusEditor);
    connect(&m_doc, &Document::showRequested, this, &frmBabyEditor::ShowInMainWindow);
    connect(&m_doc, &Document::wordWrapChanged, this, [this](bool on) {
        if (QAction *a = m_menus.actions.value(QStringLiteral("mnuWordWrap")))
            a->setChecked(on);
    });
    // The caption starts as "Untitled:" plus the slot number, for example "Untitled:3"; isUntitled
    // and queryUnload go by the caption later on.
    setCaption(QStringLiteral("Untitled:") + QString::number(slot));

    // Loading.
    WaitCursor wait;
    // Each font field is applied only when set in the settings, so an empty entry keeps the
    // editor's own default for that part.
    const Settings &s = app().settings;
    QFont font = Text1->Font();
    if (!s.DefaultFontName.isEmpty())
        font.setFamily(s.DefaultFontName);
    // A size that does not parse or is not positive is ignored: "11.5" gives 11.5 points, while
    // "0" or "abc" keeps the current size.
    if (!s.DefaultFontSize.isEmpty()) {
        bool ok = false;
        const double size = s.DefaultFontSize.toDouble(&ok);
        if (ok && size > 0)
            font.setPointSizeF(size);
    }
    if (!s.DefaultFontBold.isEmpty())
        font.setBold(StoredFontFlag(s.DefaultFontBold));
    if (!s.DefaultFontItalic.isEmpty())
        font.setItalic(StoredFontFlag(s.DefaultFontItalic));
    Text1->setFont(font);
    // The tool-tip setting covers both the main form's tips and this window's.
    if (MDIfrmMainForm *main = mainForm())
        main->Tip->setEnabled(s.ToolTips);
    Tip->setEnabled(s.ToolTips);
    // The first layout puts the strip at the top and the editor below it at the window's starting
    // size.
    ResizeTextBox();
}

frmBabyEditor::~frmBabyEditor()
{
    // The children go after this: no event of theirs may reach the window.
    if (m_editorWidget) {
        m_editorWidget->removeEventFilter(this);
        if (auto *sci = qobject_cast<QAbstractScrollArea *>(m_editorWidget.data()))
            sci->viewport()->removeEventFilter(this);
    }
    // Filters were also set on the strip and its buttons, so every remaining child is cleared, not
    // just the editor.
    const auto children = findChildren<QWidget *>();
    for (QWidget *c : children)
        c->removeEventFilter(this);
    // m_unloaded makes the close announcement and the freeing of the slot happen once, whether
    // closeEvent or the destructor gets there first; hasApp skips it when the application is
    // already gone.
    if (!m_unloaded && hasApp()) {
        m_unloaded = true;
        emit documentEvents().aboutToClose(&m_doc);
        FreeDocumentSlot(Tag());
    }
}

// ---------------------------------------------------------------- caption and state

void frmBabyEditor::showCaption(const QString &caption)
{
    setWindowTitle(caption);
    // The MDI sub-window shows its own title bar, so it gets the caption as well.
    if (m_sub)
        m_sub->setWindowTitle(caption);
}

// Called by the document's coloredTagsChanged signal, so the button tracks the document however
// the state changed.
void frmBabyEditor::showColoredTags(bool on)
{
    cmdUseColoredTags->setChecked(on);
    cmdUseColoredTags->setToolTip(on ? kColoredOnTip : kColoredOffTip);
}

void frmBabyEditor::ShowInMainWindow()
{
    MDIfrmMainForm *main = mainForm();
    // Without a main form the window is shown on its own, as a top-level widget.
    if (!main) {
        show();
        return;
    }
    QMdiArea *area = main->mdiArea();
    if (!m_sub) {
        m_sub = area->addSubWindow(this);
        // Closing the frame deletes it, and with it this window as its child, even though this
        // widget itself does not delete on close.
        m_sub->setAttribute(Qt::WA_DeleteOnClose);
        m_sub->setWindowTitle(Caption());
        m_sub->resize(9615 / kTwips, 5355 / kTwips);
        // Qt's system menu binds Close to Ctrl+W and Ctrl+F4, keys of the document menus.
        if (QMenu *system = m_sub->systemMenu())
            for (QAction *a : system->actions())
                a->setShortcuts({});
        // Activation of this frame, by the user or through setActiveSubWindow below, runs
        // Form_Activate; other frames are ignored.
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
            if (w && w == m_sub)
                Form_Activate();
        });
    }
    // Taken before show(): a frame that was not yet visible is being placed for the first time and
    // gets moved once, a shown frame keeps the place the user gave it.
    const bool placed = m_sub->isVisible();
    m_sub->show();
    // Qt puts a new window where it overlaps the others least, even mostly
    // outside the work area; it opens whole inside it where it fits.
    if (!placed)
        m_sub->move(FramePositionOnScreen(area->viewport()->rect(), m_sub->size(), m_sub->pos()));
    area->setActiveSubWindow(m_sub);
}

// A document whose view is not a frmBabyEditor, or a null document, gives null.
frmBabyEditor *frmBabyEditor::Of(const Document *document)
{
    return document ? qobject_cast<frmBabyEditor *>(document->View()) : nullptr;
}

frmBabyEditor *frmBabyEditor::Active()
{
    return Of(ActiveDocument());
}

// Lists only documents that have a window of this kind, in the order OpenDocuments gives them.
QList<frmBabyEditor *> frmBabyEditor::All()
{
    QList<frmBabyEditor *> windows;
    for (const Document *d : OpenDocuments())
        if (frmBabyEditor *w = Of(d))
            windows << w;
    return windows;
}

frmBabyEditor *DocumentAt(int slot)
{
    return frmBabyEditor::Of(DocumentOf(slot));
}

// Installs the window factory before creating the document, so the new document gets a
// frmBabyEditor as its view.
frmBabyEditor *CreateDocumentWindow(int slot)
{
    UseDocumentWindows();
    return frmBabyEditor::Of(CreateDocument(slot));
}

QList<QMenu *> frmBabyEditor::documentMenus() const
{
    return m_menus.menus;
}

void frmBabyEditor::UpdateMenuStates()
{
    UpdateDocumentMenuStates(m_menus);
}

// ---------------------------------------------------------------- tool bar

QToolButton *frmBabyEditor::makeButton(const QString &name)
{
    // Adds the editor's rows to the command table before looking one up; the assert expects every
    // strip name to have a row there.
    AddEditorCommandRows();
    const CommandRow *row = Commands().find(Surface::DocumentStrip, name);
    Q_ASSERT(row);
    // Rows with a gate get a GatedButton, whose gatedAction passes along which mouse button fired;
    // plain buttons only report a left click.
    QToolButton *b = row->gate != ButtonGate::None ? new GatedButton(row->gate, picButtons)
                                                    : new QToolButton(picButtons);
    b->setObjectName(name);
    b->setToolTip(PlainToolTip(row->toolTip));
    b->setFocusPolicy(Qt::NoFocus);
    // At 15 twips per pixel a button is 26 x 22 pixels.
    b->setFixedSize(390 / kTwips, 330 / kTwips);
    b->setMouseTracking(true);
    // A row without an icon name shows its caption as text instead of a picture.
    if (row->icon.isEmpty()) {
        b->setText(row->caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else {
        b->setIcon(stripIcon(row->icon));
        b->setIconSize(QSize(16, 16));
    }
    b->setCheckable(row->checkable);
    b->installEventFilter(this);
    // m_status holds each button's status-line text, which eventFilter shows on mouse moves and
    // StatusText looks up.
    m_status.insert(b, row->statusText);
    if (auto *g = qobject_cast<GatedButton *>(b))
        connect(g, &GatedButton::gatedAction, this, [this, name](Qt::MouseButton button) { onButton(name, button); });
    else
        connect(b, &QToolButton::clicked, this, [this, name] { onButton(name, Qt::LeftButton); });
    return b;
}

void frmBabyEditor::buildToolBar()
{
    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    picButtons->setAutoFillBackground(true);
    QPalette pal = picButtons->palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    picButtons->setPalette(pal);
    picButtons->setMouseTracking(true);
    // At 15 twips per pixel the strip is 29 pixels high, so a 22-pixel button sits at y = (29 -
    // 22) / 2 = 3.
    picButtons->setFixedHeight(435 / kTwips);

    // The strip's rows left to right; a subsystem's button sits in its place.
    AddEditorCommandRows();
    // Buttons are laid out by hand from x = 4, each 2 pixels after the last; 26-pixel buttons land
    // at 4, 32, 60 and so on.
    int x = 4;
    for (const CommandRow &row : Commands().rows(Surface::DocumentStrip)) {
        QToolButton *button = makeButton(row.name);
        button->move(x, (picButtons->height() - button->height()) / 2);
        x += button->width() + 2;
    }
    // The named members are looked up after building; a name with no row in the table leaves its
    // member null.
    const auto named = [this](const char *name) { return picButtons->findChild<QToolButton *>(QString::fromLatin1(name)); };
    cmdPrint = named("cmdPrint");
    cmdSpellCheck = named("cmdSpellCheck");
    cmdCut = named("cmdCut");
    cmdCopy = named("cmdCopy");
    cmdPaste = named("cmdPaste");
    cmdUndo = named("cmdUndo");
    cmdRedo = named("cmdRedo");
    cmdRepeat = named("cmdRepeat");
    cmdUseColoredTags = named("cmdUseColoredTags");
    cmdUseLowerCase = named("cmdUseLowerCase");
    cmdSave = named("cmdSave");
    cmdTest = named("cmdTest");
    updateStripStates();
    // The states are recomputed whenever the command table changes, so a button is enabled once
    // its command becomes available.
    Commands().watch(this, [this] { updateStripStates(); });
    setLowerCaseTip();
    setPreviewTip();
}

// The buttons whose commands are not there yet are disabled.
void frmBabyEditor::updateStripStates()
{
    for (QToolButton *b : picButtons->findChildren<QToolButton *>())
        if (const CommandRow *row = Commands().find(Surface::DocumentStrip, b->objectName()))
            b->setEnabled(Commands().isAvailable(*row));
}

// The Test button's text is built on each call, so it always names the current browser setting.
QString frmBabyEditor::StatusText(const QWidget *button) const
{
    if (button == cmdTest)
        return QStringLiteral("Display the file using ") + app().settings.BrowserName;
    return m_status.value(button);
}

void frmBabyEditor::onButton(const QString &name, Qt::MouseButton button)
{
    const CommandRow *row = Commands().find(Surface::DocumentStrip, name);
    if (!row)
        return;
    // A right click runs the command's alternate form; focus then goes back to the editor, as the
    // buttons themselves never take it.
    RunDocumentCommand(*row, this, button == Qt::RightButton);
    FocusEditor();
}

void frmBabyEditor::setLowerCaseTip()
{
    // The tip says which case is preferred and what a right click does, so it has to be set again
    // whenever LowerCaseFlag changes.
    cmdUseLowerCase->setToolTip(app().settings.LowerCaseFlag
                                    ? QStringLiteral("Preferred case is lower case; Right button: change all tags to lower case")
                                    : QStringLiteral("Preferred case is upper case; Right button: change all tags to upper case"));
}

void frmBabyEditor::setPreviewTip()
{
    if (cmdTest)
        ShowPreviewButtonTip(cmdTest);
}

// ---------------------------------------------------------------- public operations

void frmBabyEditor::ResizeTextBox()
{
    // The strip keeps its fixed height across the full width, and the editor takes the rest; the
    // height is clamped at 0 so a very short window gives no negative size.
    const int top = picButtons->height();
    picButtons->setGeometry(0, 0, width(), top);
    if (m_editorWidget)
        m_editorWidget->setGeometry(0, top, width(), std::max(0, height() - top));
}

void frmBabyEditor::mnuFile_Click()
{
    refreshRecentFiles();
    UpdateMenuStates();
}

void frmBabyEditor::refreshRecentFiles()
{
    FillRecentFiles(m_menus);
}

// Items added the last time the menu opened are deleted first, so entries never pile up from one
// opening to the next.
void frmBabyEditor::fillWindowList()
{
    QMenu *menu = m_menus.byName.value(QStringLiteral("mnuWindow"));
    for (QAction *a : std::as_const(m_windowItems))
        delete a;
    m_windowItems.clear();
    MDIfrmMainForm *main = mainForm();
    if (!menu || !main)
        return;
    QMdiArea *area = main->mdiArea();
    const QList<QMdiSubWindow *> windows = area->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowItems << menu->addSeparator();
    int n = 0;
    for (QMdiSubWindow *sub : windows) {
        ++n;
        QString title = sub->windowTitle();
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The first nine windows get an accelerator: window 3 titled "a&b" reads "&3 a&&b", which
        // shows as "3 a&b"; window 12 has no "&" in front.
        QAction *a = menu->addAction((n < 10 ? QStringLiteral("&") : QString()) + QString::number(n) + QLatin1Char(' ') + title);
        a->setCheckable(true);
        a->setChecked(sub == area->currentSubWindow());
        // A guarded pointer, so picking an entry after its window has closed does nothing.
        const QPointer<QMdiSubWindow> target(sub);
        connect(a, &QAction::triggered, this, [area, target] {
            if (target)
                area->setActiveSubWindow(target);
        });
        m_windowItems << a;
    }
}

// The lower-case state and both tips are read again from the shared settings, which another window
// may have changed while this one was inactive.
void frmBabyEditor::Form_Activate()
{
    cmdUseLowerCase->setChecked(app().settings.LowerCaseFlag);
    setLowerCaseTip();
    setPreviewTip();
    emit documentEvents().activeChanged(&m_doc);
    FocusEditor();
}

void frmBabyEditor::FocusEditor()
{
    // Only the active window takes the focus: focusing another would activate it.
    if (m_sub) {
        QMdiArea *area = m_sub->mdiArea();
        if (area && area->currentSubWindow() != m_sub)
            return;
    }
    if (!m_editorWidget)
        return;
    // Focusing a widget of another top-level window does not move the keyboard
    // there under a window manager: a palette that inserted would keep it. The
    // window is asked for even when it seems active, as a palette's activation
    // by a quick click may still be on its way; never while none of ours is
    // active, as a window that opens next would lose the keyboard to it.
    QWidget *top = window();
    // The window is raised and activated only while one of the application's windows is active, no
    // modal dialog is open and the window is neither hidden nor minimised.
    if (QApplication::activeWindow() && top->isVisible() && !QApplication::activeModalWidget()
        && !(top->windowState() & Qt::WindowMinimized)) {
        top->raise();
        top->activateWindow();
    }
    m_editorWidget->setFocus();
}

// ---------------------------------------------------------------- edit commands

void frmBabyEditor::Undo()
{
    // UndoBusy keeps Text1_Change from recolouring the caret line while the undo changes the text.
    WaitCursor wait;
    ColoringFlags().UndoBusy = true;
    Text1->action(EditorControl::Undo);
    FocusEditor();
    ColoringFlags().UndoBusy = false;
}

void frmBabyEditor::Redo()
{
    WaitCursor wait;
    Text1->action(EditorControl::Redo);
    FocusEditor();
}

void frmBabyEditor::Cut()
{
    Text1->action(EditorControl::Cut);
}

void frmBabyEditor::Copy()
{
    Text1->action(EditorControl::Copy);
}

void frmBabyEditor::Delete()
{
    Text1->action(EditorControl::DeleteSelection);
}

void frmBabyEditor::Paste()
{
    PasteClipboardText(Text1);
}

void frmBabyEditor::SelectAll()
{
    // The selection marks are set before the offsets, which then cover the whole text, from 0 up
    // to its length.
    Text1->setSelMark(0);
    Text1->setSelMark(1);
    Text1->setSelStartOffset(0);
    Text1->setSelEndOffset(Text1->TextAll().size());
}

void frmBabyEditor::InsertTab()
{
    Text1->setSelText(QStringLiteral("\t"));
}

// A deletion by the user replaces the selection as one step. It is not the
// markup that Repeat repeats, so it leaves the repeat record alone.
void frmBabyEditor::insertKeepingColours(const QString &text)
{
    // The redraw is paused and the replacement is made as one undo group, so a single undo brings
    // the deleted text back.
    RedrawPause off(Text1);
    Text1->beginUndoGroup();
    Text1->setSelText(text);
    Text1->endUndoGroup();
}

// ---------------------------------------------------------------- keys

void frmBabyEditor::Text1_KeyPress(int &keyAscii)
{
    const auto bracket = [this](const QString &tag) {
        // Tags around the selection, the caret between them when nothing was selected.
        RedrawPause off(Text1);
        BracketWithTag(tag, Text1);
    };
    // Bit 2 of the shift state recorded by the last KeyDown is Ctrl.
    const bool ctrl = (m_lastShift & 2) != 0;
    switch (keyAscii) {
    // Backspace with a selection removes the selection through insertKeepingColours; without a
    // selection the key is left alone.
    case 8:
        if (!Text1->SelText().isEmpty()) {
            insertKeepingColours(QString());
            keyAscii = 0;
        }
        break;
    // Ctrl+B (2) and Ctrl+U (21) wrap the selection in B and U tags; keyAscii is then set to 0.
    case 2:
        bracket(QStringLiteral("B"));
        keyAscii = 0;
        break;
    case 3:
        // Ctrl+C is Copy: the menu's accelerator wins over the CENTER tags.
        Copy();
        keyAscii = 0;
        break;
    case 9:
        // Ctrl+I, not the Tab key (which gives the same code).
        if (ctrl && m_lastKeyDown == 'I') {
            bracket(QStringLiteral("I"));
            keyAscii = 0;
        }
        break;
    case 21:
        bracket(QStringLiteral("U"));
        keyAscii = 0;
        break;
    default:
        break;
    }
}

void frmBabyEditor::Text1_KeyDown(int keyCode, int shift)
{
    m_lastKeyDown = keyCode;
    m_lastShift = shift;
    // Shift+Enter: the caret moves to the end of the selection, whichever end that was, and the
    // tag is written in the preferred case.
    if (keyCode == 13 && (shift & 1)) {
        // "<P>" after the selection; the Enter key then makes its line break.
        // Only the tag goes in, so Repeat repeats the tag and not the selected text.
        RedrawPause off(Text1);
        Text1->setCaretOffset(std::max(Text1->SelStartOffset(), Text1->SelEndOffset()));
        InsertTextColored(Text1, ApplyTagCaseRule(QStringLiteral("<P>")));
    }
}

void frmBabyEditor::setWordWrap(bool on)
{
    m_doc.setWordWrap(on);
}

// Every edit marks the document changed; with coloured tags on, only the caret's line is
// recoloured, and not during a colouring pass or an undo.
void frmBabyEditor::Text1_Change()
{
    m_doc.setChanged(true);
    const TagColoringFlags &flags = ColoringFlags();
    if (ColoredTags() && !flags.ColoringBusy && !flags.UndoBusy) {
        RedrawPause off(Text1);
        ColorCaretLine(Text1);
    }
    Text1->setIsDirty(false);
}

// ---------------------------------------------------------------- toggles

void frmBabyEditor::cmdUseColoredTags_Click()
{
    // The button has already changed its state; the document follows it.
    const bool on = cmdUseColoredTags->isChecked();
    m_doc.setColoredTags(on);
    // When this document is not the active one, only its state changes; the colours are applied
    // when the window is used again.
    if (!Active())
        return;
    // Colouring changes the editor and may fire its change signal, which would mark the document
    // changed through Text1_Change; the flag read here is restored after the colouring.
    const bool changed = m_doc.Changed();
    cmdUseColoredTags->setToolTip(on ? kColoredOnTip : kColoredOffTip);
    {
        RedrawPause off(Text1);
        if (on)
            ColorAllTags(Text1);
        else
            ClearTagColors(Text1);
    }
    // Refreshes the editor display after the colours have been applied or cleared.
    Text1->action(EditorControl::Refresh);
    m_doc.setChanged(changed);
    FocusEditor();
}

void frmBabyEditor::RefreshColors()
{
    if (!Active())
        return;
    const bool changed = m_doc.Changed();
    {
        RedrawPause off(Text1);
        // Only the visible lines are coloured, which is cheaper than ColorAllTags for a long
        // document.
        if (ColoredTags())
            ColorVisibleLines(Text1);
        else
            ClearTagColors(Text1);
    }
    m_doc.setChanged(changed);
    FocusEditor();
}

void frmBabyEditor::cmdUseLowerCase_Click()
{
    Settings &s = app().settings;
    // The flag is shared by all windows, so the main menu's check item is updated to match as
    // well.
    s.LowerCaseFlag = !s.LowerCaseFlag;
    cmdUseLowerCase->setChecked(s.LowerCaseFlag);
    if (MDIfrmMainForm *main = mainForm())
        if (QAction *a = main->MenuItem(QStringLiteral("mnuOptUseLowerCase")))
            a->setChecked(s.LowerCaseFlag);
    setLowerCaseTip();
    {
        RedrawPause off(Text1);
        // All tags are converted to the new case; the second argument passes whether coloured tags
        // are on for this document.
        ConvertTagCase(Text1, ColoredTags());
    }
    FocusEditor();
}

void frmBabyEditor::ConvertTagsToPreferredCase()
{
    {
        RedrawPause off(Text1);
        ConvertTagCase(Text1, ColoredTags());
    }
    FocusEditor();
}

// ---------------------------------------------------------------- closing

bool frmBabyEditor::CloseWindow()
{
    // Inside the MDI area the frame is closed so that it is deleted too; otherwise the widget
    // closes itself.
    if (m_sub)
        return m_sub->close();
    return close();
}

bool frmBabyEditor::ConfirmClose()
{
    // The answer is kept so that the closeEvent following a confirmed close does not ask again.
    m_closeConfirmed = m_unloaded || queryUnload();
    return m_closeConfirmed;
}

bool frmBabyEditor::queryUnload()
{
    // With save-on-close on, a titled document is saved without asking; untitled documents still
    // go through the question.
    if (app().settings.SaveOnClose && !isUntitled())
        return SaveOnCloseDocument(&m_doc);
    if (!m_doc.Changed())
        return true;
    const QString title = mainForm() ? mainForm()->windowTitle() : ProductTitle;
    const Answer answer = ShowMessage(MsgIcon::Exclamation, MsgButtons::YesNoCancel,
                                      QStringLiteral("The text in [") + Caption() + QStringLiteral("] has changed.")
                                          + QLatin1Char('\n') + QStringLiteral("Do you want to save the changes?"),
                                      title);
    // No closes without saving; Cancel, or any answer other than Yes, keeps the window open.
    if (answer == Answer::No)
        return true;
    if (answer != Answer::Yes)
        return false;
    // An untitled document first asks for a name; an empty name means the dialog was cancelled,
    // and the window stays open.
    const QString name = isUntitled() ? SaveDocumentAs(&m_doc) : Caption();
    if (name.isEmpty())
        return false;
    const SaveOutcome outcome = SaveDocumentFile(&m_doc, name, SavePath::Close);
    // Both Saved and Dropped allow the close; any other outcome keeps the window open.
    return outcome == SaveOutcome::Saved || outcome == SaveOutcome::Dropped;
}

void frmBabyEditor::closeEvent(QCloseEvent *event)
{
    // A window already unloaded closes without asking again.
    if (m_unloaded) {
        event->accept();
        return;
    }
    if (!m_closeConfirmed && !queryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    m_unloaded = true;
    // Cleared so that a later show of this window runs the first-show refresh again.
    m_firstPaint = false;
    // A reused slot's document belongs to the next window now.
    disconnect(&m_doc, nullptr, this, nullptr);
    emit documentEvents().aboutToClose(&m_doc);
    FreeDocumentSlot(Tag());
}

// ---------------------------------------------------------------- events

void frmBabyEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QWidget *editor = m_editorWidget;
    // A minimised frame is skipped; otherwise the editor is hidden while it is moved and shown
    // again afterwards.
    if (editor && !(m_sub && m_sub->isMinimized())) {
        editor->hide();
        ResizeTextBox();
        editor->show();
    }
    FocusEditor();
}

void frmBabyEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The recent-file menus are filled once, on the first show after construction or after an
    // unload.
    if (!m_firstPaint) {
        m_firstPaint = true;
        RefreshRecentFileMenus();
        refreshRecentFiles();
    }
}

void frmBabyEditor::keyPressEvent(QKeyEvent *event)
{
    // Escape sets the abort flag that long operations poll, and the key then goes on as usual.
    if (event->key() == Qt::Key_Escape)
        app().UserAbort = true;
    QWidget::keyPressEvent(event);
}

bool frmBabyEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Once the editor widget is gone or is not a scroll area, every event passes through
    // untouched.
    auto *editor = qobject_cast<QAbstractScrollArea *>(m_editorWidget.data());
    if (!editor)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == editor) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Long operations poll the flag; the key goes on.
            if (key->key() == Qt::Key_Escape)
                app().UserAbort = true;
        }
        break;
    case QEvent::MouseMove:
        // Moves over the editor show the document's hover help; moves over a button show that
        // button's own status text.
        if (watched == editor->viewport() || watched == editor)
            setStatus(DocumentHoverHelp());
        else if (watched == picButtons) {
            // A move over a button comes here too once the button has passed it on.
            if (!qobject_cast<QToolButton *>(
                    picButtons->childAt(static_cast<QMouseEvent *>(event)->position().toPoint())))
                setStatus(DocumentHoverHelp());
        }
        else if (auto *b = qobject_cast<QToolButton *>(watched); b && m_status.contains(b))
            setStatus(StatusText(b));
        break;
    case QEvent::MouseButtonRelease:
        // A right-button release on either toggle runs its alternate command; returning true keeps
        // the release from the button, so it does not also click or toggle.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            if (watched == cmdUseColoredTags || watched == cmdUseLowerCase) {
                if (const CommandRow *row = Commands().find(Surface::DocumentStrip, watched->objectName()))
                    RunDocumentCommand(*row, this, true);
                return true;
            }
        }
        break;
    default:
        break;
    }
    // Every other event goes on to its target.
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- browser items

void ShowPreviewButtonTip(QAbstractButton *button)
{
    // An empty browser name still gives the tip "Preview using ; Right button: Select alternate
    // browser", while the accessible name becomes "Preview; Right button: Select alternate
    // browser".
    const QString browser = app().settings.BrowserName;
    const QString rest = QStringLiteral("; Right button: Select alternate browser");
    const QString tip = QStringLiteral("Preview using ") + browser + rest;
    button->setToolTip(PlainToolTip(tip));
    // Set after the tip, which would name the picture button otherwise.
    button->setAccessibleName(browser.trimmed().isEmpty() ? QStringLiteral("Preview") + rest : tip);
}

// ---------------------------------------------------------------- registration

void UseDocumentWindows()
{
    // A reused slot gets a fresh window. An old one still around is left to
    // its owner: deleting it here could run its unload after the slot was taken again.
    SetDocumentViewFactory([](const std::shared_ptr<Document> &document) { return new frmBabyEditor(document); });
}

// Installs the window factory and registers the document menu commands.
void RegisterDocumentWindow()
{
    UseDocumentWindows();
    RegisterDocumentMenuCommands();
}
