/*
 * A tool window that moves files between a local folder and a remote site. The top row picks a
 * site and connects, and the two panes list local and remote entries with buttons to enter,
 * delete, rename and make folders and to send or fetch. The widgets only gather the choice: each
 * operation goes to m_engine, which works through m_ftp and calls back through status, localShown,
 * remoteShown, transferStarts, transferEnds and pump to refill the panes and show progress. Longer
 * operations run inside busy, which disables the panels and holds a close or a quit until the
 * command unwinds. Options live in run-wide state, so they outlast the window, and Open keeps at
 * most one window.
 */
#include "frmSiteAidlet.h"

#include "AppContext.h"
#include "PaneItemDelegate.h"
#include "PlainText.h"
#include "frmSiteDef.h"
#include "modShutdown.h"
#include "modSiteDefs.h"
#include "modToolWindows.h"
#include "modUtilities.h"
#include "modWebRoot.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Holds the one window between calls. QPointer goes null when the window, deleted on close, is
// destroyed, so the next Open builds a new one.
struct SiteAidletWindow {
    QPointer<frmSiteAidlet> window;
};

// Options kept in app state for the whole run, so a reopened window starts with the last choices.
SiteAidletOptions &siteOptions()
{
    return app().state<SiteAidletOptions>();
}

// The last line of the site list, for a site typed in by hand and saved nowhere.
const QString TempLine = QStringLiteral("<-- temp -->");

// The kind that addEntry stored under Qt::UserRole, read back as an AidletEntry::Kind value.
int kindOf(const QListWidgetItem *item)
{
    return item->data(Qt::UserRole).toInt();
}

// The entry's name as the engine knows it; the text shown may differ (remote
// bytes that are not UTF-8 are shown as Latin-1).
QString nameOf(const QListWidgetItem *item)
{
    // addEntry stores the raw name only when it differs from the shown text, so an invalid variant
    // means the text itself is the name.
    const QVariant name = item->data(Qt::UserRole + 1);
    return name.isValid() ? name.toString() : item->text();
}

std::optional<QString> ask(const QString &title, const QString &prompt, const QString &preset = QString())
{
    Prompter *p = app().services.prompter;
    // No prompter answers like a cancelled prompt: nullopt, which callers turn into an empty
    // string.
    if (!p)
        return std::nullopt;
    return p->inputBox(title, prompt, preset);
}

QPushButton *button(const QString &text, const QString &tip, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    // An empty tip sets no tool tip; the remote Mk Dir button is built this way.
    if (!tip.isEmpty())
        b->setToolTip(PlainToolTip(tip));
    return b;
}

// The selected entries of a list in list order: name and kind.
QList<AidletEntry> selectedEntries(const QListWidget *list)
{
    QList<AidletEntry> out;
    // Walking by index, not by selectedItems(), gives list order. The double-click handlers rely
    // on that order to find the first selected folder.
    for (int k = 0; k < list->count(); ++k)
        if (list->item(k)->isSelected())
            out << AidletEntry{nameOf(list->item(k)), AidletEntry::Kind(kindOf(list->item(k)))};
    return out;
}
} // namespace

frmSiteAidlet *frmSiteAidlet::Open()
{
    // A reference into the state, so assigning the new window updates the stored pointer.
    QPointer<frmSiteAidlet> &w = app().state<SiteAidletWindow>().window;
    if (!w) {
        w = new frmSiteAidlet(app().mainWindow);
        MakeOwnedWindow(w);
        // On close the window is deleted and the pointer clears, so a later Open rebuilds it and
        // reloads options and sites.
        w->setAttribute(Qt::WA_DeleteOnClose);
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmSiteAidlet::frmSiteAidlet(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSiteAidlet"));
    setWindowTitle(QStringLiteral("Site Aidlet"));
    QFont bold = font();
    bold.setBold(true);
    // The window's own text is bold. Each pane list resets to the application font when it is
    // built.
    setFont(bold);
    Tip = new ToolTipSwitch(this);
    Tip->setObjectName(QStringLiteral("Tip"));

    // Site, account and the window's own buttons.
    pnlTop = new QWidget(this);
    auto *frame = new QGroupBox(pnlTop);
    lstSites = new QComboBox(frame);
    lstSites->setToolTip(PlainToolTip(QStringLiteral("Select from the list of sites you've defined")));
    txtUserName = new QLineEdit(frame);
    txtUserName->setToolTip(PlainToolTip(QStringLiteral("Your account name on the selected site")));
    txtAddress = new QLineEdit(frame);
    txtAddress->setToolTip(PlainToolTip(QStringLiteral("Site's internet host name or IP #")));
    txtPassword = new QLineEdit(frame);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setToolTip(PlainToolTip(QStringLiteral("Your password on the selected site")));
    auto *grid = new QGridLayout(frame);
    grid->addWidget(PlainLabelFor(QStringLiteral("Site Name:"), lstSites, frame), 0, 0);
    grid->addWidget(lstSites, 0, 1);
    grid->addWidget(PlainLabelFor(QStringLiteral("Username:"), txtUserName, frame), 0, 2);
    grid->addWidget(txtUserName, 0, 3);
    grid->addWidget(PlainLabelFor(QStringLiteral("Address:"), txtAddress, frame), 1, 0);
    grid->addWidget(txtAddress, 1, 1);
    grid->addWidget(PlainLabelFor(QStringLiteral("Password:"), txtPassword, frame), 1, 2);
    grid->addWidget(txtPassword, 1, 3);
    cmdClose = button(QStringLiteral("Clos&e"), QStringLiteral("Close connection and exit Site Aidlet"), pnlTop);
    cmdConnect = button(QStringLiteral("&Connect"), QStringLiteral("Open connection to remote site"), pnlTop);
    cmdSetWebroot = button(QStringLiteral("&Local web root..."), QStringLiteral("Select root directory of local web site"), pnlTop);
    cmdDefineSites = button(QStringLiteral("&Define sites..."), QStringLiteral("Define remote sites"), pnlTop);
    // The buttons two by two beside the frame, and the options in two rows
    // below: the window fits a screen of 800x600 pixels.
    auto *topButtons = new QGridLayout;
    topButtons->addWidget(cmdClose, 0, 0);
    topButtons->addWidget(cmdConnect, 1, 0);
    topButtons->addWidget(cmdSetWebroot, 0, 1);
    topButtons->addWidget(cmdDefineSites, 1, 1);
    auto *top = new QHBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(frame, 1);
    top->addLayout(topButtons);

    // Status, or the progress of a transfer.
    txtStatus = new QPlainTextEdit(this);
    txtStatus->setReadOnly(true);
    txtStatus->setAccessibleName(QStringLiteral("Status"));
    txtStatus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette grey = txtStatus->palette();
    grey.setColor(QPalette::Base, palette().color(QPalette::Window));
    txtStatus->setPalette(grey);
    // Fixed at four lines of text plus 12 pixels, whatever the status holds.
    txtStatus->setFixedHeight(txtStatus->fontMetrics().lineSpacing() * 4 + 12);
    txtStatus->appendPlainText(QString());
    barProgress = new QProgressBar(this);
    barProgress->setRange(0, 100);
    lblBytes = ElidingLabel(this);
    lblPercent = PlainLabel(QString(), this);
    cmdCancelXfer = new QPushButton(QStringLiteral("Cancel"), this);
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(barProgress, 1);
    progressRow->addWidget(lblPercent);
    progressRow->addWidget(cmdCancelXfer);
    // The progress widgets stay hidden until transferStarts shows them in place of the status box.
    for (QWidget *w : std::initializer_list<QWidget *>{barProgress, lblBytes, lblPercent, cmdCancelXfer})
        w->hide();

    // Options and the two panes.
    pnlFeedback = new QWidget(this);
    chkStripWebroot = new QCheckBox(QStringLiteral("Strip web root on upload"), pnlFeedback);
    chkConvertToLower = new QCheckBox(QStringLiteral("&Force lower case file names"), pnlFeedback);
    chkHideDotFiles = new QCheckBox(QStringLiteral("Hide UNIX dot files"), pnlFeedback);
    auto *modes = new QButtonGroup(this);
    // The button's index is its group id. idClicked casts it straight to TransferMode,
    // applyOptions does the same, and InitAidletOptions indexes back with int(o.mode), so the
    // three must stay in matching order.
    const char *modeText[3] = {"&Text", "&Binary", "&Auto"};
    auto *namesRow = new QHBoxLayout;
    namesRow->addWidget(chkStripWebroot);
    namesRow->addWidget(chkConvertToLower);
    namesRow->addStretch();
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(PlainLabel(QStringLiteral("Mode:"), pnlFeedback));
    for (int k = 0; k < 3; ++k) {
        optMode[k] = new QRadioButton(QString::fromLatin1(modeText[k]), pnlFeedback);
        modes->addButton(optMode[k], k);
        modeRow->addWidget(optMode[k]);
    }
    modeRow->addWidget(chkHideDotFiles);
    modeRow->addStretch();

    // Builds one pane into box: a path line, a multi-select list and six buttons. The buttons come
    // back through the array in the order Up, Ch, Mk, Delete, Rename, Refresh, which the unpacking
    // below relies on.
    auto pane = [this](QGroupBox *box, QLineEdit *&path, QListWidget *&list, QPushButton *buttons[6], const QString &pathTip,
                       const QString &mkTip) {
        path = new QLineEdit(box);
        path->setToolTip(PlainToolTip(pathTip));
        path->setAccessibleName(pathTip);
        list = new QListWidget(box);
        list->setAccessibleName(box->title());
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setFont(QApplication::font());
        list->setItemDelegate(new PaneItemDelegate(list));
        const char *texts[6] = {"Up Dir", "Ch Dir", "Mk Dir", "Delete", "Rename", "Refresh"};
        const QString tips[6] = {QStringLiteral("Up directory level"), QStringLiteral("Change directory"), mkTip,
                                 QStringLiteral("Delete file or directory"), QStringLiteral("Rename file or directory"),
                                 QStringLiteral("Update currently displayed directory")};
        auto *row = new QGridLayout;
        for (int k = 0; k < 6; ++k) {
            buttons[k] = button(QString::fromLatin1(texts[k]), tips[k], box);
            // k/3 and k%3 put buttons 0 to 2 on the first row and 3 to 5 on the second.
            row->addWidget(buttons[k], k / 3, k % 3);
        }
        auto *layout = new QVBoxLayout(box);
        layout->addWidget(path);
        layout->addWidget(list, 1);
        layout->addLayout(row);
    };
    ssfLocalSite = new QGroupBox(QStringLiteral("Local Site"), pnlFeedback);
    QPushButton *local[6];
    pane(ssfLocalSite, txtLocalPath, lstLocalFiles, local, QStringLiteral("Current directory on local site"),
         QStringLiteral("Make directory"));
    cmdUpDirLocal = local[0], cmdChgLocalDir = local[1], cmdMkLocalDir = local[2];
    cmdDeleteLocal = local[3], cmdRenameLocal = local[4], cmdDirLocal = local[5];
    ssfRemoteSite = new QGroupBox(QStringLiteral("Remote Site"), pnlFeedback);
    QPushButton *remote[6];
    pane(ssfRemoteSite, txtRemotePath, lstRemoteFiles, remote, QStringLiteral("Current directory on remote site"), QString());
    cmdUpDirRemote = remote[0], cmdChgRemoteDir = remote[1], cmdMkRemoteDir = remote[2];
    cmdDeleteRemote = remote[3], cmdRenameRemote = remote[4], cmdDirRemote = remote[5];
    cmdGetFile = button(QStringLiteral("<----"), QStringLiteral("Copy file from remote sitre to local site"), pnlFeedback);
    cmdPutFile = button(QStringLiteral("---->"), QStringLiteral("Copy file from local site to remote site"), pnlFeedback);
    auto *transfer = new QVBoxLayout;
    transfer->addStretch();
    transfer->addWidget(cmdGetFile);
    transfer->addWidget(cmdPutFile);
    transfer->addStretch();
    auto *panes = new QHBoxLayout;
    panes->addWidget(ssfLocalSite, 1);
    panes->addLayout(transfer);
    panes->addWidget(ssfRemoteSite, 1);
    auto *feedback = new QVBoxLayout(pnlFeedback);
    feedback->setContentsMargins(0, 0, 0, 0);
    feedback->addLayout(namesRow);
    feedback->addLayout(modeRow);
    feedback->addLayout(panes, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlTop);
    layout->addWidget(txtStatus);
    layout->addWidget(lblBytes);
    layout->addLayout(progressRow);
    layout->addWidget(pnlFeedback, 1);

    // The remote buttons and both transfer buttons start disabled; a successful login and a later
    // selection enable them.
    for (QPushButton *b : {cmdUpDirRemote, cmdChgRemoteDir, cmdMkRemoteDir, cmdDeleteRemote, cmdRenameRemote, cmdDirRemote,
                           cmdGetFile, cmdPutFile})
        b->setEnabled(false);

    m_folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    m_fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    m_driveIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    m_display = {barProgress, lblBytes, lblPercent, {}};
    // Single-shot: one held-back report at a time, with the timer started only when none is
    // waiting.
    m_reportDue.setSingleShot(true);
    connect(&m_reportDue, &QTimer::timeout, this, &frmSiteAidlet::showReport);
    connect(&m_ftp, &FtpSession::progress, this, [this](qint64 c, qint64 t, int p) {
        // A tree is many small files, each with a last report: the display
        // changes a few times a second, not once per file. A report held
        // back is shown when its turn comes, so that the bytes sent stay on
        // show while the server's reply to them is awaited.
        m_report = {c, t, p};
        // For example, a report 15 ms after the last shown one is held and the timer set to 40 -
        // 15 = 25 ms. Reports in those 25 ms only overwrite m_report, so the timer shows the
        // newest.
        if (m_displayed.isValid() && !m_displayed.hasExpired(40)) {
            if (!m_reportDue.isActive())
                m_reportDue.start(int(qMax<qint64>(0, 40 - m_displayed.elapsed())));
            return;
        }
        showReport();
    });

    m_engine.status = [this](const QString &line) { AppendStatus(line); };
    m_engine.localShown = [this] { showLocalEntries(); };
    m_engine.remoteShown = [this] { showRemoteEntries(); };
    m_engine.transferStarts = [this](const QString &name) { transferStarts(name); };
    m_engine.transferEnds = [this] { transferEnds(); };
    // Between entries of a tree: a few times a second is enough to answer
    // Cancel and repaint; every entry would repaint the window per file.
    m_engine.pump = [this] {
        if (!m_pumped.isValid() || m_pumped.hasExpired(40)) {
            QCoreApplication::processEvents();
            m_pumped.start();
        }
    };

    connect(cmdClose, &QPushButton::clicked, this, &frmSiteAidlet::cmdClose_Click);
    connect(cmdConnect, &QPushButton::clicked, this, &frmSiteAidlet::cmdConnect_Click);
    connect(cmdDefineSites, &QPushButton::clicked, this, &frmSiteAidlet::cmdDefineSites_Click);
    connect(cmdSetWebroot, &QPushButton::clicked, this, &frmSiteAidlet::cmdSetWebroot_Click);
    connect(cmdCancelXfer, &QPushButton::clicked, this, &frmSiteAidlet::cmdCancelXfer_Click);
    connect(lstSites, &QComboBox::activated, this, &frmSiteAidlet::chooseSite);
    connect(cmdPutFile, &QPushButton::clicked, this, &frmSiteAidlet::cmdPutFile_Click);
    connect(cmdGetFile, &QPushButton::clicked, this, &frmSiteAidlet::cmdGetFile_Click);
    connect(cmdDeleteLocal, &QPushButton::clicked, this, &frmSiteAidlet::cmdDeleteLocal_Click);
    connect(cmdDeleteRemote, &QPushButton::clicked, this, &frmSiteAidlet::cmdDeleteRemote_Click);
    connect(cmdRenameLocal, &QPushButton::clicked, this, &frmSiteAidlet::cmdRenameLocal_Click);
    connect(cmdRenameRemote, &QPushButton::clicked, this, &frmSiteAidlet::cmdRenameRemote_Click);
    connect(cmdMkLocalDir, &QPushButton::clicked, this, &frmSiteAidlet::cmdMkLocalDir_Click);
    connect(cmdMkRemoteDir, &QPushButton::clicked, this, &frmSiteAidlet::cmdMkRemoteDir_Click);
    connect(cmdChgLocalDir, &QPushButton::clicked, this, &frmSiteAidlet::cmdChgLocalDir_Click);
    connect(cmdChgRemoteDir, &QPushButton::clicked, this, &frmSiteAidlet::cmdChgRemoteDir_Click);
    connect(cmdUpDirLocal, &QPushButton::clicked, this, &frmSiteAidlet::cmdUpDirLocal_Click);
    connect(cmdUpDirRemote, &QPushButton::clicked, this, &frmSiteAidlet::cmdUpDirRemote_Click);
    connect(cmdDirLocal, &QPushButton::clicked, this, &frmSiteAidlet::ShowLocalDir);
    connect(cmdDirRemote, &QPushButton::clicked, this, &frmSiteAidlet::ListRemoteDir);
    connect(lstLocalFiles, &QListWidget::itemSelectionChanged, this, &frmSiteAidlet::UpdateLocalButtons);
    connect(lstRemoteFiles, &QListWidget::itemSelectionChanged, this, &frmSiteAidlet::UpdateRemoteButtons);
    // A click on an item already selected changes no selection, but the
    // buttons may be stale (after a reconnect): it refreshes them too.
    connect(lstLocalFiles, &QListWidget::itemClicked, this, &frmSiteAidlet::UpdateLocalButtons);
    connect(lstRemoteFiles, &QListWidget::itemClicked, this, &frmSiteAidlet::UpdateRemoteButtons);
    connect(lstLocalFiles, &QListWidget::itemActivated, this, &frmSiteAidlet::lstLocalFiles_DoubleClick);
    connect(lstRemoteFiles, &QListWidget::itemActivated, this, &frmSiteAidlet::lstRemoteFiles_DoubleClick);
    connect(txtLocalPath, &QLineEdit::returnPressed, this, [this] { enterLocal(txtLocalPath->text().trimmed()); });
    connect(txtRemotePath, &QLineEdit::returnPressed, this, [this] { enterRemote(txtRemotePath->text().trimmed()); });
    // A check box change reaches the engine at once. The check boxes are written to run-wide state
    // only on close, by KeepAidletOptions.
    for (QCheckBox *c : {chkStripWebroot, chkConvertToLower, chkHideDotFiles})
        connect(c, &QCheckBox::toggled, this, &frmSiteAidlet::applyOptions);
    connect(modes, &QButtonGroup::idClicked, this, [this](int id) {
        // Unlike the check boxes, the mode is stored in run-wide state as soon as it is clicked.
        siteOptions().mode = TransferMode(id);
        applyOptions();
    });

    // Loading.
    InitAidletOptions();
    fillSites();
    const QString webRoot = app().settings.WebRoot;
    // A web root that is not an existing folder falls back to the home folder.
    m_engine.setLocalFolder(QFileInfo(webRoot).isDir() ? webRoot : QDir::homePath());
    ShowLocalDir();
    resize(sizeHint());
    CenterForm(this);
}

frmSiteAidlet::~frmSiteAidlet() = default;

void frmSiteAidlet::InitAidletOptions()
{
    SiteAidletOptions &o = siteOptions();
    // On the first open in a run, the stored options are reset to defaults with the first member
    // set to true; later opens keep the stored choices.
    if (!o.opened)
        o = SiteAidletOptions{true};
    chkStripWebroot->setChecked(o.stripWebRoot);
    chkHideDotFiles->setChecked(o.hideDotFiles);
    chkConvertToLower->setChecked(o.convertToLower);
    optMode[int(o.mode)]->setChecked(true);
    // setChecked fires toggled only on a real change and never fires idClicked, so the engine is
    // updated here explicitly.
    applyOptions();
}

// The mode is not copied here: the mode buttons store it as they are clicked.
void frmSiteAidlet::KeepAidletOptions()
{
    SiteAidletOptions &o = siteOptions();
    o.stripWebRoot = chkStripWebroot->isChecked();
    o.hideDotFiles = chkHideDotFiles->isChecked();
    o.convertToLower = chkConvertToLower->isChecked();
}

void frmSiteAidlet::applyOptions()
{
    AidletOptions &o = m_engine.options;
    o.stripWebRoot = chkStripWebroot->isChecked();
    o.hideDotFiles = chkHideDotFiles->isChecked();
    o.convertToLower = chkConvertToLower->isChecked();
    // The last checked button wins; in the exclusive group that is the only checked one.
    for (int k = 0; k < 3; ++k)
        if (optMode[k]->isChecked())
            o.mode = TransferMode(k);
    // Read fresh each time, so a web root chosen through Local web root reaches the engine.
    o.webRoot = app().settings.WebRoot;
}

void frmSiteAidlet::fillSites()
{
    SiteDefsState &st = siteDefs();
    lstSites->clear();
    for (int k = 0; k < st.SiteCount; ++k)
        lstSites->addItem(st.Sites[k].SiteName.trimmed());
    // A current site past the end of the list falls back to the first. For example, with 3 sites
    // and CurrentSite 5 it becomes 0. With no sites it also becomes 0, which the check below then
    // treats as no site.
    if (st.CurrentSite != 0 && st.CurrentSite >= lstSites->count())
        st.CurrentSite = 0;
    lstSites->addItem(TempLine);
    // A negative current site means the temp line was in use. It maps to -1, which leaves the
    // combo empty and the fields unfilled.
    const int line = st.CurrentSite < 0 ? -1 : st.CurrentSite;
    lstSites->setCurrentIndex(line < st.SiteCount ? line : -1);
    if (line >= 0 && line < st.SiteCount)
        chooseSite(line);
}

void frmSiteAidlet::chooseSite(int index)
{
    SiteDefsState &st = siteDefs();
    // A saved site fills the fields and RemoteRoot, which the login uses to pick the first remote
    // folder.
    if (index >= 0 && index < st.SiteCount) {
        st.CurrentSite = index;
        const SiteRecord &s = st.Sites[index];
        txtAddress->setText(s.Address.trimmed());
        txtUserName->setText(s.UserName.trimmed());
        txtPassword->setText(s.Password.trimmed());
        RemoteRoot = s.WebRoot.trimmed();
    } else if (index == lstSites->count() - 1) {
        // Typed in here and kept nowhere.
        st.CurrentSite = -1;
        txtAddress->clear();
        txtUserName->clear();
        txtPassword->clear();
        RemoteRoot.clear();
    }
    cmdConnect->setFocus();
}

void frmSiteAidlet::showEvent(QShowEvent *event)
{
    // Read on each show, so a change of the tool-tip setting takes effect the next time the window
    // appears.
    Tip->setEnabled(app().settings.ToolTips);
    cmdConnect->setFocus();
    QWidget::showEvent(event);
}

void frmSiteAidlet::closeEvent(QCloseEvent *event)
{
    // A close during a command is deferred: the command is cancelled, and busy closes the window
    // once it returns.
    if (m_busy) {
        // The command unwinds first; the window closes when it has.
        m_closePending = true;
        cmdCancelXfer_Click();
        event->ignore();
        return;
    }
    // An idle close drops the connection and forgets the typed password, then saves the check
    // boxes.
    m_ftp.disconnectFromHost();
    txtPassword->clear();
    KeepAidletOptions();
    event->accept();
}

void frmSiteAidlet::cmdClose_Click()
{
    close();
}

bool frmSiteAidlet::connected() const
{
    return m_ftp.isConnected();
}

// A second command while one runs is dropped, not queued. The pump lets clicks through during a
// command, and they land here.
void frmSiteAidlet::busy(const std::function<void()> &command)
{
    if (m_busy)
        return;
    m_busy = true;
    // Cleared first, so a cancel left over from an earlier command does not stop this one.
    m_engine.clearCancel();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pnlTop->setEnabled(false);
    pnlFeedback->setEnabled(false);
    // Runs to the end before returning. Events get through only where the engine pumps or the FTP
    // session waits.
    command();
    // Lines held back during the command are shown now, and the progress line gives way to the
    // status box.
    flushStatus();
    hideTransfer();
    pnlTop->setEnabled(true);
    pnlFeedback->setEnabled(true);
    QApplication::restoreOverrideCursor();
    // Cleared before close(), so closeEvent accepts instead of deferring again.
    m_busy = false;
    if (!m_closePending)
        return;
    // Only StopForQuit sets this; a plain close request leaves the main window open.
    const bool quit = m_quitPending;
    close();
    // A quit held up by this command goes on now.
    if (quit)
        CloseMainWindowSoon();
}

// Returns false for an idle or absent window, so the caller goes on with the quit itself.
// Otherwise the flag tells busy to close the main window once the command unwinds.
bool frmSiteAidlet::StopForQuit()
{
    frmSiteAidlet *w = app().state<SiteAidletWindow>().window;
    if (!w || !w->m_busy)
        return false;
    w->m_quitPending = true;
    w->close();
    return true;
}

QString frmSiteAidlet::statusText() const
{
    // Held lines are flushed first, so the text returned includes them.
    flushStatus();
    return txtStatus->toPlainText();
}

void frmSiteAidlet::AppendStatus(const QString &line)
{
    // While a command runs, lines are shown together a few times a second:
    // one at a time, a tree's thousands of lines would each relayout the box.
    m_pendingStatus << FtpSession::displayName(line);
    if (!m_busy || !m_statusShown.isValid() || m_statusShown.hasExpired(100))
        flushStatus();
}

// Joins the held lines into one append, scrolls to the bottom and restarts the 100 ms window.
void frmSiteAidlet::flushStatus() const
{
    if (m_pendingStatus.isEmpty())
        return;
    txtStatus->appendPlainText(m_pendingStatus.join(QLatin1Char('\n')));
    m_pendingStatus.clear();
    txtStatus->verticalScrollBar()->setValue(txtStatus->verticalScrollBar()->maximum());
    m_statusShown.start();
}

// ---- connecting ----------------------------------------------------------

void frmSiteAidlet::cmdConnect_Click()
{
    // The caption is the state: "&Connect" means not connected. A login attempt sets it to
    // "D&isconnect", and a failed or cancelled one sets it back.
    if (cmdConnect->text() == QLatin1String("&Connect")) {
        // Trimmed in place, so the boxes show exactly what is sent and checked.
        for (QLineEdit *box : {txtAddress, txtUserName, txtPassword})
            box->setText(box->text().trimmed());
        if (txtAddress->text().isEmpty() || txtUserName->text().isEmpty() || txtPassword->text().isEmpty()) {
            ShowMessage(MsgIcon::Exclamation, MsgButtons::OK,
                        QStringLiteral("You must provide a site address, a username and a password\r\n"
                                       "before you can issue this command. If you haven't defined your\r\n"
                                       "own permanent list of sites yet, click on the \"Define sites\"\r\n"
                                       "button to do this."),
                        ProductTitle);
            return;
        }
        busy([this] {
            cmdConnect->setText(QStringLiteral("D&isconnect"));
            cmdClose->setEnabled(false);
            AppendStatus(QStringLiteral("Connecting to ") + txtAddress->text() + QStringLiteral(", please wait..."));
            // A server slow to answer can be given up.
            cmdCancelXfer->show();
            // Blocks until the login ends, fails or is cancelled through the Cancel button shown
            // just above.
            const int result = m_ftp.connectTo(txtAddress->text(), txtUserName->text(), txtPassword->text());
            cmdCancelXfer->hide();
            if (result == FtpSession::Ok && m_ftp.isConnected()) {
                AppendStatus(QStringLiteral("Log in successful"));
                // The starting remote folder comes from the folder the server put us in, combined
                // with the site's saved remote root.
                const QString root = AidletEngine::RemoteRootFolder(m_ftp.currentFolder(), RemoteRoot);
                m_engine.ChangeRemoteDir(root);
                txtRemotePath->setText(m_engine.remoteFolder());
                m_engine.ListRemoteDir();
                UpdateRemoteButtons();
                // Only these three need nothing but a connection; the others wait for a selection
                // through UpdateRemoteButtons.
                for (QPushButton *b : {cmdUpDirRemote, cmdDirRemote, cmdMkRemoteDir})
                    b->setEnabled(true);
                AppendStatus(QStringLiteral("Ready to accept commands"));
            } else {
                cmdConnect->setText(QStringLiteral("&Connect"));
                AppendStatus(result == FtpSession::Cancelled ? QStringLiteral("Log in cancelled")
                             : QStringLiteral("Log in failed")
                                   + (m_ftp.lastError().isEmpty() ? QString() : QStringLiteral(": ") + m_ftp.lastError()));
            }
            cmdClose->setEnabled(true);
        });
        return;
    }
    // Logging out runs outside busy: it clears the remote pane and the engine's remote state, then
    // disconnects.
    lstRemoteFiles->clear();
    m_engine.clearRemote();
    txtRemotePath->clear();
    m_ftp.disconnectFromHost();
    cmdConnect->setText(QStringLiteral("&Connect"));
    cmdClose->setEnabled(true);
    DisableRemoteButtons();
    AppendStatus(QStringLiteral("Log out successful"));
}

void frmSiteAidlet::cmdDefineSites_Click()
{
    ShowSiteDef();
    // After the site editor closes, the definitions are reloaded and the combo refilled, so edits
    // and removals take effect here.
    LoadSiteDefs();
    fillSites();
}

void frmSiteAidlet::cmdSetWebroot_Click()
{
    SelectWebRoot();
    const QString webRoot = app().settings.WebRoot;
    // A choice that is not an existing folder leaves the local pane where it was, but applyOptions
    // still copies the setting to the engine.
    if (QFileInfo(webRoot).isDir())
        m_engine.setLocalFolder(webRoot);
    applyOptions();
    ShowLocalDir();
}

// ---- panes ---------------------------------------------------------------

void frmSiteAidlet::ShowLocalDir()
{
    // The engine reads the folder and calls back through localShown, which refills the list in
    // showLocalEntries.
    m_engine.ShowLocalDir();
}

void frmSiteAidlet::showLocalEntries()
{
    lstLocalFiles->clear();
    lstLocalFiles->setCurrentItem(nullptr);
    txtLocalPath->setText(m_engine.localFolder());
    for (const AidletEntry &e : m_engine.localEntries())
        addEntry(lstLocalFiles, e.name, e.kind, e.kind == AidletEntry::Folder ? m_folderIcon : m_fileIcon);
    // Drives go after the folder's entries, each tagged Drive so that only Ch Dir applies to it.
    for (const QString &drive : AidletEngine::Drives())
        addEntry(lstLocalFiles, drive, AidletEntry::Drive, m_driveIcon);
    // The refill clears the selection, so the buttons that need one are turned off.
    for (QPushButton *b : {cmdChgLocalDir, cmdDeleteLocal, cmdRenameLocal, cmdPutFile})
        b->setEnabled(false);
}

void frmSiteAidlet::addEntry(QListWidget *list, const QString &name, int kind, const QIcon &icon)
{
    // Names that are not UTF-8 are shown as Latin-1. The item is filled
    // before it joins the list: each change to an item in a list would first
    // look for it among all the items, which makes a large folder slow.
    const QString shown = FtpSession::displayName(name);
    auto *item = new QListWidgetItem(icon, shown);
    item->setData(Qt::UserRole, kind);
    if (shown != name)
        item->setData(Qt::UserRole + 1, name);
    list->addItem(item);
}

void frmSiteAidlet::ListRemoteDir()
{
    if (!connected())
        return;
    // Without a connection the refresh does nothing.
    busy([this] { m_engine.ListRemoteDir(); });
}

void frmSiteAidlet::showRemoteEntries()
{
    lstRemoteFiles->clear();
    txtRemotePath->setText(m_engine.remoteFolder());
    for (const AidletEntry &e : m_engine.remoteEntries())
        addEntry(lstRemoteFiles, e.name, e.kind, e.kind == AidletEntry::Folder ? m_folderIcon : m_fileIcon);
    for (QPushButton *b : {cmdChgRemoteDir, cmdDeleteRemote, cmdRenameRemote, cmdGetFile})
        b->setEnabled(false);
}

void frmSiteAidlet::enterLocal(const QString &path)
{
    // The pane is refreshed only when the engine accepted the new folder.
    if (m_engine.ChangeLocalDir(path))
        ShowLocalDir();
}

void frmSiteAidlet::enterRemote(const QString &path)
{
    if (!connected())
        return;
    // busy runs the lambda before returning, so capturing path by reference is enough.
    busy([&] {
        if (m_engine.ChangeRemoteDir(path))
            m_engine.ListRemoteDir();
    });
}

void frmSiteAidlet::cmdUpDirLocal_Click()
{
    // path() of the current folder is its parent: "/srv/www" gives "/srv", and "/" stays "/".
    m_engine.setLocalFolder(QFileInfo(m_engine.localFolder()).path());
    ShowLocalDir();
}

void frmSiteAidlet::cmdUpDirRemote_Click()
{
    enterRemote(QStringLiteral(".."));
}

void frmSiteAidlet::cmdChgLocalDir_Click()
{
    // The first selected folder or drive is entered. With none selected, the user is asked for a
    // name.
    for (const AidletEntry &e : selectedEntries(lstLocalFiles))
        if (e.kind == AidletEntry::Folder || e.kind == AidletEntry::Drive)
            return enterLocal(e.name);
    const QString answer = ask(QStringLiteral("Change Directory"), QStringLiteral("Enter name of local directory"))
                               .value_or(QString())
                               .trimmed();
    enterLocal(answer);
}

void frmSiteAidlet::cmdChgRemoteDir_Click()
{
    for (const AidletEntry &e : selectedEntries(lstRemoteFiles))
        if (e.kind == AidletEntry::Folder)
            return enterRemote(e.name);
    const QString answer = ask(QStringLiteral("Change Directory"), QStringLiteral("Enter name of remote directory"))
                               .value_or(QString())
                               .trimmed();
    // An empty answer, including a cancelled prompt, changes nothing on the remote side.
    if (!answer.isEmpty())
        enterRemote(answer);
}

void frmSiteAidlet::lstLocalFiles_DoubleClick()
{
    // The files selected before the first folder go up as one command; then that folder is entered.
    QList<AidletEntry> files;
    // An empty name means no folder or drive was selected, so nothing is entered afterwards.
    AidletEntry enter{QString(), AidletEntry::File};
    for (const AidletEntry &e : selectedEntries(lstLocalFiles)) {
        if (e.kind == AidletEntry::Folder || e.kind == AidletEntry::Drive) {
            enter = e;
            break;
        }
        files << e;
    }
    // Files are sent only while connected, but the folder is still entered when not.
    if (!files.isEmpty() && connected())
        busy([&] {
            DisableRemoteButtons();
            m_engine.PutEntries(files);
            RefreshTransferButtons();
        });
    if (!enter.name.isEmpty())
        enterLocal(enter.name);
}

void frmSiteAidlet::lstRemoteFiles_DoubleClick()
{
    // The files selected before the first folder come as one command; then that folder is entered.
    QList<AidletEntry> files;
    QString enter;
    for (const AidletEntry &e : selectedEntries(lstRemoteFiles)) {
        if (e.kind == AidletEntry::Folder) {
            enter = e.name;
            break;
        }
        files << e;
    }
    if (!files.isEmpty())
        busy([&] {
            m_engine.GetEntries(files);
            RefreshTransferButtons();
            cmdChgRemoteDir->setEnabled(false);
        });
    // A cancel (a close, a quit) of the download ends the whole command.
    if (!enter.isEmpty() && (files.isEmpty() || !m_engine.cancelRequested()))
        busy([&] {
            m_engine.ChangeRemoteDir(enter);
            m_engine.ListRemoteDir();
        });
}

// ---- buttons -------------------------------------------------------------

void frmSiteAidlet::UpdateLocalButtons()
{
    // Every selection-dependent button is turned off, then each selected entry turns on what
    // applies to it.
    for (QPushButton *b : {cmdChgLocalDir, cmdRenameLocal, cmdDeleteLocal, cmdPutFile})
        b->setEnabled(false);
    for (const AidletEntry &e : selectedEntries(lstLocalFiles)) {
        // A drive can be entered but never renamed, deleted or sent.
        if (e.kind == AidletEntry::Drive || e.kind == AidletEntry::Folder)
            cmdChgLocalDir->setEnabled(true);
        if (e.kind != AidletEntry::Drive)
            for (QPushButton *b : {cmdRenameLocal, cmdDeleteLocal, cmdPutFile})
                b->setEnabled(true);
    }
}

void frmSiteAidlet::UpdateRemoteButtons()
{
    for (QPushButton *b : {cmdChgRemoteDir, cmdRenameRemote, cmdDeleteRemote, cmdGetFile})
        b->setEnabled(false);
    for (const AidletEntry &e : selectedEntries(lstRemoteFiles)) {
        if (e.kind == AidletEntry::Folder)
            cmdChgRemoteDir->setEnabled(true);
        for (QPushButton *b : {cmdRenameRemote, cmdDeleteRemote, cmdGetFile})
            b->setEnabled(true);
    }
}

void frmSiteAidlet::RefreshTransferButtons()
{
    UpdateLocalButtons();
    UpdateRemoteButtons();
    // These three need only a connection, which a transfer may have lost, so they follow
    // connected() directly.
    for (QPushButton *b : {cmdUpDirRemote, cmdMkRemoteDir, cmdDirRemote})
        b->setEnabled(connected());
}

void frmSiteAidlet::DisableRemoteButtons()
{
    for (QPushButton *b : {cmdGetFile, cmdPutFile, cmdUpDirRemote, cmdDirRemote, cmdChgRemoteDir, cmdMkRemoteDir,
                           cmdDeleteRemote, cmdRenameRemote})
        b->setEnabled(false);
}

// ---- transfers -----------------------------------------------------------

void frmSiteAidlet::showReport()
{
    // Showing a report resets the 40 ms window used by the progress handler and transferStarts.
    m_reportDue.stop();
    m_displayed.start();
    m_display.show(m_report.copied, m_report.total, m_report.percent);
}

void frmSiteAidlet::transferStarts(const QString &name)
{
    // A report held back belongs to the file before.
    m_reportDue.stop();
    // A new file within 40 ms of the last display change only swaps the name. Otherwise the
    // display restarts for it, so short files do not flicker the counters.
    if (!m_transferShown || !m_displayed.isValid() || m_displayed.hasExpired(40)) {
        m_display.start(FtpSession::displayName(name));
        m_displayed.start();
    } else {
        m_display.name = FtpSession::displayName(name);
    }
    barProgress->hide();
    if (m_transferShown)
        return;
    m_transferShown = true;
    // The status box is swapped for the progress line once per command; hideTransfer swaps them
    // back.
    txtStatus->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{lblBytes, lblPercent, cmdCancelXfer})
        w->show();
}

void frmSiteAidlet::transferEnds()
{
    // Within a command the progress line stays up from one file to the
    // next; the status comes back when the command is done (or here, when
    // the window is not running one).
    if (!m_busy)
        hideTransfer();
}

void frmSiteAidlet::hideTransfer()
{
    // Nothing to undo when no transfer was shown.
    if (!m_transferShown)
        return;
    m_transferShown = false;
    txtStatus->show();
    for (QWidget *w : std::initializer_list<QWidget *>{lblBytes, lblPercent, cmdCancelXfer, barProgress})
        w->hide();
}

void frmSiteAidlet::cmdCancelXfer_Click()
{
    // Sets the engine's flag, which is checked between entries, and cancels the FTP operation
    // under way so a file in transit stops too.
    m_engine.requestCancel();
    m_ftp.cancel();
}

void frmSiteAidlet::cmdPutFile_Click()
{
    if (!connected())
        return;
    // The selection is read before busy starts, and the list is passed by reference into the
    // lambda, which runs before this returns.
    const QList<AidletEntry> chosen = selectedEntries(lstLocalFiles);
    busy([&] {
        DisableRemoteButtons();
        m_engine.PutEntries(chosen);
        RefreshTransferButtons();
    });
}

void frmSiteAidlet::cmdGetFile_Click()
{
    if (!connected())
        return;
    const QList<AidletEntry> chosen = selectedEntries(lstRemoteFiles);
    busy([&] {
        DisableRemoteButtons();
        m_engine.GetEntries(chosen);
        RefreshTransferButtons();
    });
}

// ---- file operations -----------------------------------------------------

namespace {
bool confirmDelete(const QList<AidletEntry> &chosen)
{
    // Only a folder in the selection asks for confirmation; files alone are deleted without
    // asking.
    const bool folder = std::any_of(chosen.begin(), chosen.end(), [](const AidletEntry &e) { return e.kind == AidletEntry::Folder; });
    return !folder
           || ShowMessage(MsgIcon::None, MsgButtons::YesNo,
                          QStringLiteral("Are you sure you want to delete the selected item(s) ") + QStringLiteral("?"),
                          ProductTitle)
                  == Answer::Yes;
}
} // namespace

void frmSiteAidlet::cmdDeleteRemote_Click()
{
    if (!connected())
        return;
    const QList<AidletEntry> chosen = selectedEntries(lstRemoteFiles);
    if (!confirmDelete(chosen))
        return;
    busy([&] {
        for (const AidletEntry &e : chosen) {
            // Nothing more goes after a cancel.
            if (m_engine.cancelRequested())
                break;
            // A file that fails to delete stops the loop. For a folder, DeleteRemoteDir runs first
            // and, only when it returns true, RemoveRemoteDir. A false from the first moves on to
            // the next entry; a false from the second stops the loop.
            if (e.kind != AidletEntry::Folder) {
                if (!m_engine.DeleteRemoteFile(e.name))
                    break;
            } else if (m_engine.DeleteRemoteDir(e.name) && !m_engine.RemoveRemoteDir(e.name)) {
                break;
            }
        }
        // The remote list is refreshed whatever happened, so it shows what is really left.
        m_engine.ListRemoteDir();
    });
}

void frmSiteAidlet::cmdDeleteLocal_Click()
{
    const QList<AidletEntry> chosen = selectedEntries(lstLocalFiles);
    if (!confirmDelete(chosen))
        return;
    busy([&] {
        for (const AidletEntry &e : chosen) {
            // Only files and folders are handled; a selected drive is passed over.
            if (e.kind == AidletEntry::File) {
                if (!m_engine.DeleteLocalFile(e.name))
                    break;
            } else if (e.kind == AidletEntry::Folder) {
                // A linked folder is removed itself, its target left alone.
                const bool link = QFileInfo(QDir(m_engine.localFolder()).filePath(e.name)).isSymLink();
                // For a link, the first step is skipped and only RemoveLocalDir runs on the link
                // itself.
                if ((link || m_engine.DeleteLocalDir(e.name)) && !m_engine.RemoveLocalDir(e.name))
                    break;
            }
        }
        ShowLocalDir();
    });
}

void frmSiteAidlet::cmdRenameRemote_Click()
{
    if (!connected())
        return;
    const QList<AidletEntry> chosen = selectedEntries(lstRemoteFiles);
    busy([&] {
        for (const AidletEntry &e : chosen) {
            // A name that is not UTF-8 is shown, and offered, as the list shows it.
            const QString shown = FtpSession::displayName(e.name);
            // The prompt is preset with the shown name, so accepting it unchanged sends that text
            // back as the new name.
            const QString answer =
                ask(QStringLiteral("Rename File"), QStringLiteral("Enter new name for ") + shown, shown).value_or(QString()).trimmed();
            // An empty answer, as from a cancel, skips this entry and goes on to the next one; a
            // failed rename stops the loop.
            if (!answer.isEmpty() && !m_engine.RenameRemoteFile(e.name, answer))
                break;
        }
        m_engine.ListRemoteDir();
    });
}

void frmSiteAidlet::cmdRenameLocal_Click()
{
    const QList<AidletEntry> chosen = selectedEntries(lstLocalFiles);
    busy([&] {
        for (const AidletEntry &e : chosen) {
            // Drives cannot be renamed and are skipped without a prompt.
            if (e.kind == AidletEntry::Drive)
                continue;
            const QString shown = FtpSession::displayName(e.name);
            const QString answer =
                ask(QStringLiteral("Rename File"), QStringLiteral("Enter new name for ") + shown, shown).value_or(QString()).trimmed();
            if (!answer.isEmpty() && !m_engine.RenameLocal(e.name, answer))
                break;
        }
        ShowLocalDir();
    });
}

void frmSiteAidlet::cmdMkRemoteDir_Click()
{
    if (!connected())
        return;
    QString answer = ask(QStringLiteral("Make Directory"), QStringLiteral("Enter name of remote directory to create"))
                         .value_or(QString())
                         .trimmed();
    if (answer.isEmpty())
        return;
    // Backslashes become slashes, so "img\thumbs" is sent as "img/thumbs".
    answer.replace(QLatin1Char('\\'), QLatin1Char('/'));
    busy([&] {
        if (m_engine.MakeRemoteDir(answer))
            m_engine.ListRemoteDir();
    });
}

void frmSiteAidlet::cmdMkLocalDir_Click()
{
    const QString answer = ask(QStringLiteral("Make Directory"), QStringLiteral("Enter name of local directory to make"))
                               .value_or(QString())
                               .trimmed();
    if (answer.isEmpty())
        return;
    // Made outside busy; whatever the result, the pane is read again.
    m_engine.MakeLocalDir(answer);
    ShowLocalDir();
}
