#include "MDIfrmMainForm.h"
#include "HelpService.h"

#include "AppContext.h"
#include "BarCaptions.h"
#include "BarOverflow.h"
#include "ButtonNames.h"
#include "CommandTable.h"
#include "DocumentMenuProvider.h"
#include "DocumentService.h"
#include "FontList.h"
#include "HelpKey.h"
#include "StartupServices.h"
#include "UserButtonStore.h"
#include "GatedButton.h"
#include "MainCommands.h"
#include "MenuBuilder.h"
#include "PlainText.h"
#include "PrinterService.h"
#include "StatusLine.h"
#include "TabOrder.h"
#include "ToolBarIcons.h"
#include "frmSplashScreen.h"
#include "modDragDrop.h"
#include "modSettings.h"
#include "modShutdown.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QScopeGuard>
#include <exception>

namespace {

constexpr int kTwips = TwipsPerPixel();
constexpr int kHelpContext = 624;

const QString kDefaultUserTip = QStringLiteral("Apply user defined button text (Right button: Set button text)");

QString lowerBarTip(bool shown)
{
    return shown ? QStringLiteral("Hide lower tool bar") : QStringLiteral("Display lower tool bar");
}

// A tool tip as a menu item's caption: a menu has no right button to tell of.
QString menuCaption(const QString &tip)
{
    static const QRegularExpression rightButton(QStringLiteral("\\s*(\\(Right button:[^)]*\\)|;\\s*Right button:.*)$"),
                                                QRegularExpression::CaseInsensitiveOption);
    return QString(tip).remove(rightButton);
}

QString indexed(const char *name, int i)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

// The printer fonts as the hidden list holds them.
class ListedFonts final : public FontList {
public:
    explicit ListedFonts(QListWidget *list) : m_list(list) {}
    QStringList names() const override
    {
        QStringList names;
        if (m_list)
            for (int i = 0; i < m_list->count(); ++i)
                names << m_list->item(i)->text();
        return names;
    }
    QString current() const override
    {
        return m_list && m_list->currentItem() ? m_list->currentItem()->text() : QString();
    }

private:
    QPointer<QListWidget> m_list;
};

} // namespace

MDIfrmMainForm::MDIfrmMainForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIfrmMainForm"));
    setWindowTitle(ProductTitle);
    setProperty(kHelpProperty, kHelpContext);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Program-wide rules for F1, for the names a screen reader reads and for the Tab key.
    InstallHelpKey(this);
    InstallButtonNames(this);
    InstallTabOrder(this);

    RegisterToolWindowHooks(this);
    EnableFileDrop(this);

    auto *central = new QWidget(this);
    auto *v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    setCentralWidget(central);

    menuBar()->setNativeMenuBar(false);
    buildMenus();
    buildToolBars();

    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &MDIfrmMainForm::onSubWindowActivated);

    // A long notice never widens the window: it is elided, whole in its tool tip.
    p3dStatus = ElidingLabel(central);
    p3dStatus->setObjectName(QStringLiteral("p3dStatus"));
    p3dStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p3dStatus->setMinimumHeight(330 / kTwips);
    p3dStatus->setContentsMargins(6, 0, 6, 0);
    p3dStatus->setMouseTracking(true);
    lstFontList = new QListWidget(p3dStatus);
    lstFontList->setObjectName(QStringLiteral("lstFontList"));
    lstFontList->hide();
    if (hasApp()) {
        auto fonts = std::make_unique<ListedFonts>(lstFontList);
        m_fontList = fonts.get();
        app().provide<FontList>(std::move(fonts));
    }
    Timer1 = new QTimer(p3dStatus);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(30000);
    // The end-to-end session lives through the five minutes in a few seconds.
    if (const int tick = qEnvironmentVariableIntValue("QUIRE97_AUTOSAVE_TICK_MS"); tick > 0)
        Timer1->setInterval(tick);
    connect(Timer1, &QTimer::timeout, this, &MDIfrmMainForm::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(50);
    connect(Timer2, &QTimer::timeout, this, &MDIfrmMainForm::Timer2_Timer);

    v->addWidget(picToolBar);
    v->addWidget(picToolBar2);
    v->addWidget(m_mdi, 1);
    v->addWidget(p3dStatus);

    Tip = new ToolTipSwitch(this);
    // One filter for the Tab key and the help lines of the tool bars.
    qApp->installEventFilter(this);

    // The main window's file dialog.
    CMDialog1.filter = QStringLiteral(
        "HTML Files (*.html;*.htm) | *.html;*.htm |URL Files (*.url) | *.url|Text Files (*.txt) | *.txt|All Files (*.*) | *.*");
    CMDialog1.filterIndex = 1;
    CMDialog1.overwritePrompt = true;

    bindBuiltInCommands();
    Commands().watch(this, [this] { updateCommandStates(); });
    updateCommandStates();

    restoreWindowSettings();

    // Recent files, then the newline setting of the paragraph button.
    SetRecentFileMenuSink([w = QPointer<MDIfrmMainForm>(this)](int, const QString &) {
        if (w)
            FillRecentFiles(w->m_set);
    });
    FillRecentFiles(m_set);
    LoadLineBreaks();
    RefreshChecks(m_set);

    if (auto *store = app().service<UserButtonStore>()) {
        store->applyToButtons(this);
    } else {
        const auto &records = app().settings.UserButtons;
        for (int i = 0; i < 5; ++i)
            SetUserButton(i, i < records.size() ? records.at(i).Caption : QString(), QString());
    }

    SetLowerToolBarVisible(app().settings.LowerToolBarVisible);
    Tip->setEnabled(app().settings.ToolTips);

    Settings &s = app().settings;
    if (s.SaveEveryFive && !s.BackupDirectory.isEmpty())
        Timer1->start();
    else
        s.SaveEveryFive = false;

    QGuiApplication::restoreOverrideCursor();
}

MDIfrmMainForm::~MDIfrmMainForm()
{
    qApp->removeEventFilter(this);
    // The focused box loses the keyboard while its window is whole: a box that
    // loses it as its window is taken apart runs its handlers on half a window.
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    // The sub-windows go after the menu bar: their activations must not reach it.
    disconnect(m_mdi, nullptr, this, nullptr);
    if (!hasApp())
        return;
    // Nothing of the table may call into a window that is gone.
    SetRecentFileMenuSink(nullptr);
    if (ToolWindows().MainHwnd == this)
        ToolWindows().MainHwnd = nullptr;
    if (app().mainWindow == this)
        app().mainWindow = nullptr;
    if (m_fontList && app().service<FontList>() == m_fontList)
        app().withdraw<FontList>();
}

// ---------------------------------------------------------------- menus

void MDIfrmMainForm::buildMenus()
{
    m_set = BuildMenus(Surface::MainMenu, menuBar(), [](const CommandRow &row) { Commands().run(row); });
    showMenus(m_set.menus);

    connect(m_set.byName.value(QStringLiteral("mnuFile")), &QMenu::aboutToShow, this, [this] {
        FillRecentFiles(m_set);
        updateCommandStates();
    });
    for (const char *name : {"MnuOptions", "mnuConfigureParaBut"})
        connect(m_set.byName.value(QString::fromLatin1(name)), &QMenu::aboutToShow, this,
                [this] { RefreshChecks(m_set); });
}

void MDIfrmMainForm::showMenus(const QList<QMenu *> &menus)
{
    // Only the menus change places: the bar itself stays (replacing it would delete it).
    QMenuBar *bar = menuBar();
    if (bar->actions().size() == menus.size()) {
        bool same = true;
        for (qsizetype i = 0; same && i < menus.size(); ++i)
            same = menus[i] && bar->actions()[i] == menus[i]->menuAction();
        if (same)
            return;
    }
    // A shown bar measures all its items again at each one added or taken
    // away; refilled hidden, it measures them once when shown again.
    const bool shown = bar->isVisible();
    if (shown)
        bar->hide();
    for (QAction *a : bar->actions())
        bar->removeAction(a);
    for (QMenu *m : menus)
        if (m)
            bar->addAction(m->menuAction());
    if (shown)
        bar->show();
}

QList<QMenu *> MDIfrmMainForm::ShownMenus() const
{
    QList<QMenu *> menus;
    for (QAction *a : menuBar()->actions())
        if (a->menu())
            menus << a->menu();
    return menus;
}

void MDIfrmMainForm::onSubWindowActivated(QMdiSubWindow *window)
{
    if (window)
        m_lastActiveDocument = window;
    QList<QMenu *> menus;
    if (window) {
        auto *provider = dynamic_cast<DocumentMenuProvider *>(window);
        if (!provider)
            provider = dynamic_cast<DocumentMenuProvider *>(window->widget());
        if (provider)
            menus = provider->documentMenus();
    }
    showMenus(menus.isEmpty() ? m_set.menus : menus);
}

void MDIfrmMainForm::updateCommandStates()
{
    const CommandTable &table = Commands();
    UpdateMenuStates(m_set);
    for (const CommandRow &row : table.rows())
        if (row.surface == Surface::MainToolBar)
            if (QAbstractButton *b = m_buttons.value(row.name))
                b->setEnabled(table.isAvailable(row));
    // The recent files open through the document subsystem.
    const bool canOpen = app().service<DocumentService>() != nullptr;
    for (int k = 1; k <= 4; ++k)
        if (QAction *a = m_set.actions.value(QString::fromLatin1(Cmd::Main::mnuRecentFile[k])))
            a->setEnabled(canOpen && table.hasRoutine(a->objectName()));
    RefreshChecks(m_set);
}

void MDIfrmMainForm::bindBuiltInCommands()
{
    const QPointer<MDIfrmMainForm> self(this);
    // The routine runs only while this window exists.
    const auto bind = [self](void (MDIfrmMainForm::*method)()) {
        return [self, method] {
            if (self)
                (self.data()->*method)();
        };
    };
    const auto with = [self](std::function<void(MDIfrmMainForm &)> fn) {
        return [self, fn] {
            if (self)
                fn(*self);
        };
    };
    Settings &s = app().settings;
    const auto reg = [](const char *id, std::function<void()> fn) { RegisterCommand(QString::fromLatin1(id), std::move(fn)); };
    const auto toggle = [&reg, &s](const char *id, bool Settings::*member) {
        reg(id, [&s, member] { s.*member = !(s.*member); });
    };

    reg(Cmd::Main::mnuFileDelete, [] {
        const QString file = ShowOpenDialog(QStringLiteral("Delete file"), QStringLiteral("All files (*.*)|*.*"));
        if (!file.isEmpty())
            ConfirmDeleteFile(file);
    });
    reg(Cmd::Main::mnuFExit, with([](MDIfrmMainForm &w) { w.close(); }));
    for (int k = 1; k <= 4; ++k)
        reg(Cmd::Main::mnuRecentFile[k], [k] {
            const QStringList stored = StoredRecentFiles();
            auto *documents = app().service<DocumentService>();
            if (!documents || k > stored.size())
                return;
            documents->open(stored.at(k - 1).trimmed());
            RefreshRecentFileMenus();
        });

    // Options; the check marks follow the settings (RegisterSettingChecks).
    RegisterSettingChecks();
    toggle(Cmd::Main::mnuInsertStartTemplateonOpen, &Settings::InsertTemplateOnNew);
    toggle(Cmd::Main::mnuAutosave, &Settings::AutoSaveFlag);
    toggle(Cmd::Main::mnuSaveOnClose, &Settings::SaveOnClose);
    reg(Cmd::Main::mnuSaveEveryFive, bind(&MDIfrmMainForm::mnuSaveEveryFive_Click));
    for (int i = 0; i < 4; ++i) {
        reg(Cmd::Main::mnulinebreaks[i], [i, &s] { s.LineBreaks = i; });
        // A new style is taken; the style in use again switches bracketing off.
        reg(Cmd::Main::mnuBracketParagraphs[i], [i, &s] {
            if (SettingChecks())
                return;
            if (s.BracketParagraphs && i == s.BracketParagraphsStyle) {
                s.BracketParagraphs = false;
                return;
            }
            s.BracketParagraphs = true;
            s.BracketParagraphsStyle = i;
        });
    }
    reg(Cmd::Main::mnuPTagOnly, [&s] {
        if (!SettingChecks())
            s.BracketParagraphs = false;
    });
    toggle(Cmd::Main::mnuOptAutoConvert, &Settings::ConvertUnixFlag);
    toggle(Cmd::Main::mnuOptUseLowerCase, &Settings::LowerCaseFlag);
    toggle(Cmd::Main::mnuOptUseColoredTags, &Settings::UseColoredTags);
    reg(Cmd::Main::MnuOptHideToolBar, with([](MDIfrmMainForm &w) { w.picToolBar->setVisible(w.picToolBar->isHidden()); }));
    Commands().setCheck(QString::fromLatin1(Cmd::Main::MnuOptHideToolBar),
                        [self] { return self && self->picToolBar->isHidden(); });
    reg(Cmd::Main::mnuOptToolTips, with([&s](MDIfrmMainForm &w) {
        s.ToolTips = !s.ToolTips;
        w.Tip->setEnabled(s.ToolTips);
        ApplyToolTipsSetting(s.ToolTips);
    }));
    reg(Cmd::Main::mnuDefaultfont, [] { ChooseDefaultFont(QStringLiteral("Select Font")); });

    // Help.
    reg(Cmd::Main::HTMLHelp, [] { ShowHelp(); });
    reg(Cmd::Main::mnuAboutMarkwell, bind(&MDIfrmMainForm::ShowAbout));

    // Buttons of this window.
    reg(Cmd::Main::cmdQuit, with([](MDIfrmMainForm &w) { w.close(); }));
    reg(Cmd::Main::cmdResize, with([](MDIfrmMainForm &w) {
        w.SetLowerToolBarVisible(!w.LowerToolBarVisible());
        w.picToolBar2->update();
    }));
}

// ---------------------------------------------------------------- tool bars

QFrame *MDIfrmMainForm::makePanel(const QString &name, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setMouseTracking(true);
    return panel;
}

QAbstractButton *MDIfrmMainForm::makeButton(const CommandRow &row, QWidget *panel)
{
    QToolButton *b;
    const QString name = row.name;
    if (row.gate == ButtonGate::None) {
        b = new QToolButton(panel);
        connect(b, &QToolButton::clicked, this, [row] { Commands().run(row); });
    } else {
        auto *g = new GatedButton(row.gate, panel);
        connect(g, &GatedButton::gatedAction, this,
                [row](Qt::MouseButton button) { Commands().run(row, button == Qt::RightButton); });
        b = g;
    }
    b->setObjectName(name);
    b->setProperty(kHelpProperty, row.helpId);
    b->setToolTip(PlainToolTip(row.toolTip));
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::TabFocus);
    if (!row.icon.isEmpty()) {
        b->setIcon(ToolBarIcon(row.icon));
        b->setIconSize(QSize(20, 20));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
        b->setText(row.caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    // A button never shrinks below its face: a narrow window clips the bar instead.
    b->setMinimumSize(b->sizeHint().expandedTo(QSize(28, 26)));
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_buttons.insert(name, b);
    return b;
}

void MDIfrmMainForm::buildToolBars()
{
    QWidget *central = centralWidget();
    const CommandTable &table = Commands();
    // A button of a subsystem not registered is not there.
    const auto btn = [&](const QString &name, QWidget *panel) -> QAbstractButton * {
        const CommandRow *row = table.find(Surface::MainToolBar, name);
        return row ? makeButton(*row, panel) : nullptr;
    };
    const auto put = [](QGridLayout *g, QAbstractButton *b, int row, int column, int rows = 1, int columns = 1) {
        if (b)
            g->addWidget(b, row, column, rows, columns);
    };

    // The upper bar: nine panels side by side; the last reaches to the right edge.
    picToolBar = new QWidget(central);
    picToolBar->setObjectName(QStringLiteral("picToolBar"));
    picToolBar->setAutoFillBackground(true);
    picToolBar->setMouseTracking(true);
    // The panels sit on a strip as wide as the bar; in a window narrower than
    // they need, those that don't fit whole go into the bar's arrow menu.
    auto *strip = new QWidget(picToolBar);
    strip->setObjectName(QStringLiteral("picToolBarStrip"));
    strip->setMouseTracking(true);
    auto *upper = new QHBoxLayout(strip);
    upper->setContentsMargins(2, 2, 2, 2);
    upper->setSpacing(2);
    for (int i = 0; i < 9; ++i)
        p3d << makePanel(indexed("p3d", i), picToolBar);

    const auto grid = [](QFrame *panel) {
        auto *g = new QGridLayout(panel);
        g->setContentsMargins(4, 3, 4, 3);
        g->setSpacing(2);
        return g;
    };
    // New above Open.
    QGridLayout *g0 = grid(p3d[0]);
    put(g0, btn(QStringLiteral("cmdNew"), p3d[0]), 0, 0);
    put(g0, btn(QStringLiteral("cmdOpen"), p3d[0]), 1, 0);
    // Bold, italic, underline; the styles button below them, as wide as the three.
    QGridLayout *g1 = grid(p3d[1]);
    put(g1, btn(QStringLiteral("cmdBold"), p3d[1]), 0, 0);
    put(g1, btn(QStringLiteral("cmdItalic"), p3d[1]), 0, 1);
    put(g1, btn(QStringLiteral("cmdUnderline"), p3d[1]), 0, 2);
    put(g1, btn(QStringLiteral("cmdStyles"), p3d[1]), 1, 0, 1, 3);
    QGridLayout *g2 = grid(p3d[2]);
    put(g2, btn(QStringLiteral("cmdNumberedList"), p3d[2]), 0, 0);
    put(g2, btn(QStringLiteral("cmdUnnumberedList"), p3d[2]), 1, 0);
    // Link with Anchor and Image beside it.
    QGridLayout *g3 = grid(p3d[3]);
    QAbstractButton *link = btn(QStringLiteral("cmdLink"), p3d[3]);
    link->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    g3->addWidget(link, 0, 0, 2, 1);
    put(g3, btn(QStringLiteral("cmdAnchor"), p3d[3]), 0, 1);
    put(g3, btn(QStringLiteral("cmdImage"), p3d[3]), 1, 1);
    // "Heading" over the six levels.
    QGridLayout *g4 = grid(p3d[4]);
    auto *heading = PlainLabel(QStringLiteral("Heading"), p3d[4]);
    heading->setAlignment(Qt::AlignCenter);
    heading->setMouseTracking(true);
    g4->addWidget(heading, 0, 0, 1, 6);
    for (int i = 0; i < 6; ++i) {
        QAbstractButton *h = btn(indexed("cmdHeader", i), p3d[4]);
        h->setMinimumSize(24, 26);
        g4->addWidget(h, 1, i);
    }
    QGridLayout *g5 = grid(p3d[5]);
    QAbstractButton *paragraph = btn(QStringLiteral("cmdParagraph"), p3d[5]);
    paragraph->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    paragraph->setIconSize(QSize(28, 28));
    g5->addWidget(paragraph, 0, 0);
    QGridLayout *g6 = grid(p3d[6]);
    int column = 0;
    for (const char *name : {"cmdForms", "cmdTables", "cmdUserTools"}) {
        QAbstractButton *b = btn(QString::fromLatin1(name), p3d[6]);
        if (!b)
            continue;
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        b->setIconSize(QSize(28, 28));
        g6->addWidget(b, 0, column++);
    }
    QGridLayout *g7 = grid(p3d[7]);
    if (QAbstractButton *creator = btn(QStringLiteral("cmdAutoCreateBrowserPage"), p3d[7])) {
        creator->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        creator->setIconSize(QSize(28, 28));
        g7->addWidget(creator, 0, 0);
    }
    QGridLayout *g8 = grid(p3d[8]);
    QAbstractButton *quit = btn(QStringLiteral("cmdQuit"), p3d[8]);
    quit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    quit->setMinimumWidth(48);
    g8->addWidget(quit, 0, 0, 2, 1);
    put(g8, btn(QStringLiteral("cmdToggleToolBar2"), p3d[8]), 0, 1);
    put(g8, btn(QStringLiteral("cmdResize"), p3d[8]), 1, 1);
    g8->setColumnStretch(2, 1);

    for (int i = 0; i < 9; ++i)
        upper->addWidget(p3d[i], i == 8 ? 1 : 0);
    picToolBar->setFixedHeight(strip->sizeHint().height());
    new BarOverflow(picToolBar, strip, p3d, [this](QMenu *menu, const QList<QFrame *> &off) {
        for (QFrame *panel : off)
            for (QAbstractButton *b : panel->findChildren<QAbstractButton *>()) {
                const CommandRow *row = Commands().find(Surface::MainToolBar, b->objectName());
                if (!row || b->isHidden())
                    continue;
                const QString tip = b->objectName() == QLatin1String("cmdResize") ? lowerBarTip(LowerToolBarVisible())
                                                                                : row->toolTip;
                QAction *a = menu->addAction(b->icon(), tip.isEmpty() ? b->text() : menuCaption(tip));
                a->setObjectName(b->objectName());
                connect(a, &QAction::triggered, this, [row = *row] { Commands().run(row); });
            }
    });
    List1 = new QListWidget(picToolBar);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();

    // The lower bar: the User buttons under panels 0 to 4, the commands under panels 5 to 8.
    picToolBar2 = new QWidget(central);
    picToolBar2->setObjectName(QStringLiteral("picToolBar2"));
    picToolBar2->setAutoFillBackground(true);
    auto *lower = new QHBoxLayout(picToolBar2);
    lower->setContentsMargins(2, 0, 2, 2);
    lower->setSpacing(2);
    for (int i = 0; i < 2; ++i) {
        QFrame *panel = makePanel(indexed("p3dTB2", i), picToolBar2);
        auto *h = new QHBoxLayout(panel);
        h->setContentsMargins(4, 2, 4, 2);
        h->setSpacing(2);
        p3dTB2 << panel;
        lower->addWidget(panel, i);
    }
    // The User buttons and the commands narrow alike: the bar never makes the
    // window wider than a small screen, and a caption that no longer fits is
    // shortened at its end.
    for (int i = 0; i < 5; ++i) {
        QAbstractButton *b = btn(indexed("cmdUser", i), p3dTB2[0]);
        if (!b)
            continue;
        p3dTB2[0]->layout()->addWidget(b);
        LetCaptionNarrow(b, 40);
    }
    for (int i = 0; i < 6; ++i) {
        QAbstractButton *b = btn(indexed("cmdTB2", i), p3dTB2[1]);
        if (!b)
            continue;
        p3dTB2[1]->layout()->addWidget(b);
        LetCaptionNarrow(b, 40);
    }

    PC3[0] = ToolBarIcon(QStringLiteral("showlower"));
    PC3[1] = ToolBarIcon(QStringLiteral("hidelower"));
}

void MDIfrmMainForm::arrangeLowerToolBar()
{
    if (p3dTB2.size() < 2 || p3d.size() < 9)
        return;
    // p3dTB2(0) spans panels 0 to 4; p3dTB2(1) takes the rest. In a window too
    // narrow for that, the User buttons give up the room the commands need to
    // show their captions whole, as long as they keep their own least width.
    const QMargins m = picToolBar2->layout()->contentsMargins();
    const int room = picToolBar2->width() - m.left() - m.right() - picToolBar2->layout()->spacing()
        - WholeCaptionsWidth(p3dTB2[1]);
    // Panel 5 off the bar (a narrow window): the room decides.
    const int span = p3d[5]->isHidden() ? room : p3d[5]->geometry().left() - p3d[0]->geometry().left() - 2;
    const int width = std::max(std::min(span, room), p3dTB2[0]->minimumSizeHint().width());
    if (span > 0 && width != p3dTB2[0]->maximumWidth())
        p3dTB2[0]->setFixedWidth(width);
}

void MDIfrmMainForm::SetLowerToolBarVisible(bool visible)
{
    picToolBar2->setVisible(visible);
    if (QAbstractButton *b = m_buttons.value(QStringLiteral("cmdResize"))) {
        b->setIcon(PC3[visible ? 1 : 0]);
        b->setToolTip(lowerBarTip(visible));
    }
}

bool MDIfrmMainForm::LowerToolBarVisible() const
{
    return !picToolBar2->isHidden();
}

void MDIfrmMainForm::SetUserButton(int index, const QString &caption, const QString &tip)
{
    QAbstractButton *b = m_buttons.value(QString::fromLatin1(Cmd::Main::cmdUser[index < 0 || index > 4 ? 0 : index]));
    if (index < 0 || index > 4)
        return;
    if (!b)
        return;
    SetNarrowingCaption(b, caption.isEmpty() ? QStringLiteral("User ") + QString::number(index + 1) : caption);
    b->setToolTip(PlainToolTip(tip.isEmpty() ? kDefaultUserTip : tip));
}

// ---------------------------------------------------------------- status line

void MDIfrmMainForm::SetStatusLine(const QString &text)
{
    if (p3dStatus->text() != text)
        p3dStatus->setText(text);
}

QString MDIfrmMainForm::statusLine() const
{
    return p3dStatus->text();
}

// ---------------------------------------------------------------- recent files

QStringList MDIfrmMainForm::RecentFileItems() const
{
    QStringList paths;
    for (int k = 1; k <= 4; ++k) {
        QAction *a = m_set.actions.value(QString::fromLatin1(Cmd::Main::mnuRecentFile[k]));
        if (a && a->isVisible())
            paths << RecentFilePath(a);
    }
    return paths;
}

// ---------------------------------------------------------------- options

void MDIfrmMainForm::mnuSaveEveryFive_Click()
{
    Settings &s = app().settings;
    s.SaveEveryFive = !s.SaveEveryFive;
    // The mark shows the setting as this leaves it.
    const auto refresh = qScopeGuard([this] { RefreshChecks(m_set); });
    if (!s.SaveEveryFive)
        return; // the timer stops itself at its next tick
    if (s.BackupDirectory.isEmpty())
        s.BackupDirectory = app().IniDir + QStringLiteral("QuireBack/");
    const QString folder = s.BackupDirectory;
    auto *documents = app().service<DocumentService>();
    const bool made = documents ? documents->makeDirectoryPath(folder) : QDir().mkpath(folder);
    if (!made) {
        ShowErrorText(QStringLiteral("Can't create backup directory") + folder);
        s.SaveEveryFive = false;
        Timer1->stop();
        return;
    }
    Timer1->start();
}

void MDIfrmMainForm::mnuSiteAidlet_Click()
{
    RunCommand(QString::fromLatin1(Cmd::Main::mnuSiteAidlet));
}

void MDIfrmMainForm::mnuclearBackupDirectory_Click()
{
    RunCommand(QString::fromLatin1(Cmd::Main::mnuclearBackupDirectory));
}

// ---------------------------------------------------------------- timers

void MDIfrmMainForm::Timer1_Timer()
{
    Settings &s = app().settings;
    if (!s.SaveEveryFive) {
        AutosaveTicks = 0;
        Timer1->stop();
        return;
    }
    ++AutosaveTicks;
    if (AutosaveTicks < 10)
        return;
    // Five minutes.
    Timer1->stop();
    AutosaveTicks = 0;
    if (auto *documents = app().service<DocumentService>())
        documents->autosaveAll();
    if (s.SaveEveryFive)
        Timer1->start();
}

void MDIfrmMainForm::StartFontLister()
{
    PrinterService *printer = app().services.printer;
    m_printerFonts = printer ? printer->fontNames() : QStringList();
    NextFontIndex = 0;
    Timer2->start();
}

void MDIfrmMainForm::StopFontLister()
{
    Timer2->stop();
}

void MDIfrmMainForm::Timer2_Timer()
{
    if (NextFontIndex < 0 || NextFontIndex >= m_printerFonts.size()) {
        Timer2->stop();
        return;
    }
    lstFontList->addItem(m_printerFonts.at(NextFontIndex));
    ++NextFontIndex;
    if (NextFontIndex >= m_printerFonts.size())
        Timer2->stop();
}

// ---------------------------------------------------------------- splash and About

void MDIfrmMainForm::ShowSplash()
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    frmSplashScreen splash(SplashMode::Splash, ToolWindows().MainHwnd);
    prompter->execDialog(splash, QStringLiteral("frmSplashScreen"));
}

void MDIfrmMainForm::ShowAbout()
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    frmSplashScreen about(SplashMode::About, this);
    prompter->execDialog(about, QStringLiteral("frmSplashScreen"));
}

// ---------------------------------------------------------------- window state

int MDIfrmMainForm::WindowStateNumber() const
{
    if (windowState() & Qt::WindowMinimized)
        return 1;
    if (windowState() & Qt::WindowMaximized)
        return 2;
    return 0;
}

namespace {
// The main window's width when the settings hold none.
constexpr int kDefaultWidth = 640;
} // namespace

void MDIfrmMainForm::restoreWindowSettings()
{
    const Settings &s = app().settings;
    QSize size(s.MainWindowWidth / kTwips, s.MainWindowHeight / kTwips);
    // The frame's place; the screen it is on is the window's (one on no screen: the primary one).
    QPoint at(s.MainWindowLeft / kTwips, s.MainWindowTop / kTwips);
    const QRect area = PlacementArea(this, QRect(at, size.expandedTo(QSize(1, 1))));
    if (size.width() > 0 && size.height() > 0) {
        // The width the settings give when none was saved is widened to show the whole
        // upper tool bar, as far as the screen allows; a saved width is the user's.
        const QWidget *strip = findChild<QWidget *>(QStringLiteral("picToolBarStrip"));
        if (size.width() == kDefaultWidth && strip) {
            const int wanted = std::max(size.width(), strip->sizeHint().width());
            size.setWidth(area.isEmpty() ? wanted : std::max(size.width(), std::min(wanted, area.width())));
        }
        // A size saved on a larger screen is as large as this one allows.
        resize(area.isEmpty() ? size : size.boundedTo(area.size()));
    }
    // A place whose corner is off the screen (saved on a larger one) comes back whole.
    if (!area.isEmpty() && !area.contains(at))
        at = FramePositionOnScreen(area, this->size(), at);
    switch (s.MainWindowState) {
    case 0:
        move(at);
        break;
    case 1:
        setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        // Maximised over the last normal size and place, which un-maximising brings back,
        // on the screen of that place.
        move(at);
        setWindowState(Qt::WindowMaximized);
        break;
    default:
        break;
    }
}

void MDIfrmMainForm::StoreWindowSettings()
{
    Settings &s = app().settings;
    s.MainWindowState = WindowStateNumber();
    if (s.MainWindowState == 0) {
        // The frame's place and the client's size, as they are restored.
        const QPoint at = FramePosition(this);
        s.MainWindowTop = at.y() * kTwips;
        s.MainWindowLeft = at.x() * kTwips;
        s.MainWindowWidth = width() * kTwips;
        s.MainWindowHeight = height() * kTwips;
    }
    s.LowerToolBarVisible = LowerToolBarVisible();
}

void MDIfrmMainForm::WindowStateChanged()
{
    SyncToolWindows(WindowStateNumber());
}

// ---------------------------------------------------------------- events

void MDIfrmMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    arrangeLowerToolBar();
}

bool MDIfrmMainForm::event(QEvent *event)
{
    const bool done = QMainWindow::event(event);
    // The palettes come once the window system has the main window: shown before
    // it, an owned window is not yet known to belong to it and goes under it.
    if (event->type() == QEvent::ShowToParent && !m_shown) {
        m_shown = true;
        firstShow();
    }
    return done;
}

void MDIfrmMainForm::firstShow()
{
    // The palettes that were open at the last exit.
    const Settings &s = app().settings;
    if (s.FormToolsVisible)
        RunCommand(QString::fromLatin1(Cmd::Main::cmdForms));
    if (s.TableAidletVisible)
        RunCommand(QString::fromLatin1(Cmd::Main::cmdTables));
    if (s.UserToolsVisible)
        RunCommand(QString::fromLatin1(Cmd::Main::cmdUserTools));
    if (auto *tools = app().service<BasicTools>())
        tools->load(s.BasicToolsVisible);
}

void MDIfrmMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        // Minimising takes the active document from the area, and restoring does not give
        // it back: the document that was active gets it again, with its menus and focus.
        if (!isMinimized() && m_mdi && !m_mdi->activeSubWindow() && m_lastActiveDocument &&
            m_mdi->subWindowList().contains(m_lastActiveDocument.data()))
            m_mdi->setActiveSubWindow(m_lastActiveDocument);
        WindowStateChanged();
    } else if (event->type() == QEvent::ActivationChange) {
        m_hookEnabled = isActiveWindow();
        if (m_hookEnabled)
            SetStatusLine(QString());
    }
}

bool MDIfrmMainForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (qobject_cast<QMenu *>(watched))
            return false;
        // The Tab key puts a tab into the active document instead of moving the focus.
        if (key->key() != Qt::Key_Tab || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
            key->isAutoRepeat() || !m_hookEnabled)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || w->window() != this)
            return false;
        auto *documents = app().service<DocumentService>();
        if (!documents || !documents->insertTab())
            return false;
        documents->focusEditor();
        return true;
    }
    case QEvent::Enter:
    case QEvent::MouseMove: {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || w->window() != this)
            return false;
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && m_buttons.value(b->objectName()) == b) {
            const CommandRow *row = Commands().find(Surface::MainToolBar, b->objectName());
            if (!row || row->statusText.isEmpty())
                return false;
            if (row->name == QLatin1String("cmdParagraph") && app().settings.BracketParagraphs)
                SetStatusLine(QStringLiteral("Bracket selected text with paragraph (<P></P>) tags"));
            else
                SetStatusLine(row->statusText);
            return false;
        }
        // The status panel, the bar's background and its panels clear the line.
        if (w == p3dStatus || w == picToolBar || w->parentWidget() == picToolBar || p3d.contains(w) || p3d.contains(w->parentWidget()))
            SetStatusLine(QString());
        return false;
    }
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // The lower panels stay under their upper ones.
        if (watched == p3d.value(5) || watched == picToolBar2)
            arrangeLowerToolBar();
        return false;
    default:
        return false;
    }
}

void MDIfrmMainForm::closeEvent(QCloseEvent *event)
{
    ShutdownState &shutdown = app().state<ShutdownState>();
    const QScopedValueRollback<bool> closing(shutdown.closing, true);
    // A quit while a transfer runs waits for it to unwind: a quit issued
    // under its event pump would be dropped, leaving a process without windows.
    if (auto *work = app().service<RunningWork>(); work && work->stopForQuit()) {
        shutdown.heldForWork = true;
        event->ignore();
        return;
    }
    StoreWindowSettings();
    if (!MainFormQueryUnload()) {
        event->ignore();
        return;
    }
    // Every document is asked before any closes: one Cancel keeps all open.
    if (auto *documents = app().service<DocumentService>(); documents && !documents->confirmCloseAll()) {
        event->ignore();
        return;
    }
    const auto windows = m_mdi->subWindowList();
    for (QMdiSubWindow *w : windows) {
        if (!w->close()) {
            event->ignore();
            return;
        }
    }
    StopFontLister();
    MainFormUnload();
    event->accept();
}

void ShowMainStatusLine(const QString &text)
{
    if (auto *main = qobject_cast<MDIfrmMainForm *>(hasApp() ? app().mainWindow : nullptr))
        main->SetStatusLine(text);
}

QString MainStatusLine()
{
    if (auto *main = qobject_cast<MDIfrmMainForm *>(hasApp() ? app().mainWindow : nullptr))
        return main->statusLine();
    return QString();
}
