/*
 * Runs the Quick Publish tool window, which sends one page, and optionally the local files it
 * refers to, to the chosen site over FTP. Open keeps a single window in app state, and the
 * constructor builds the panels and loads the remembered options, the site list and the active
 * document. cmdPublish_Click checks the input, connects if needed, then sends the page and each
 * selected referenced file through UploadFile. While a send runs, m_busy turns closing and
 * quitting into a cancel; the window closes, and a held quit continues, once the transfer has
 * unwound.
 */
#include "frmQuickPublish.h"

#include "modToolWindows.h"
#include "AppContext.h"
#include "ButtonNames.h"
#include "PlainText.h"
#include "PublishTransfer.h"
#include "ListingParser.h"
#include "References.h"
#include "RemotePaths.h"
#include "frmAskPassword.h"
#include "DocumentRegistry.h"
#include "frmSiteDef.h"
#include "modShutdown.h"
#include "modSiteDefs.h"
#include "modUtilities.h"
#include "modWebRoot.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The QPointer becomes null when the window deletes itself on close (WA_DeleteOnClose), so the
// next Open builds a fresh window.
struct QuickPublishWindow {
    QPointer<frmQuickPublish> window;
};

// The options live in app state rather than in the window, so they survive closing and reopening
// during one run.
QuickPublishOptions &options()
{
    return app().state<QuickPublishOptions>();
}

QString bare(const QString &path)
{
    return path.section(QLatin1Char('/'), -1);
}

Answer say(MsgIcon icon, const QString &text)
{
    return ShowMessage(icon, MsgButtons::OK, text, ProductTitle);
}
} // namespace

frmQuickPublish *frmQuickPublish::Open()
{
    // A window already open is reused and brought to the front rather than built again.
    QPointer<frmQuickPublish> &w = app().state<QuickPublishWindow>().window;
    if (!w) {
        w = new frmQuickPublish(app().mainWindow);
        MakeOwnedWindow(w);
        w->setAttribute(Qt::WA_DeleteOnClose);
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmQuickPublish::frmQuickPublish(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmQuickPublish"));
    setWindowTitle(QStringLiteral("Quick Publish"));

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setShortcut(Qt::Key_Escape);
    cmdPublish = new QPushButton(QStringLiteral("&Publish"), this);
    cmdResize = new QPushButton(this);
    auto *top = new QHBoxLayout;
    top->addWidget(cmdClose);
    top->addWidget(PlainLabel(QStringLiteral("Click \"Publish\" to upload your file(s)"), this), 1);
    top->addWidget(cmdPublish);
    top->addWidget(cmdResize);

    pnlSrc = new QWidget(this);
    ssfLocalFile = new QGroupBox(QStringLiteral("Source File on Local Site"), pnlSrc);
    txtSourceFile = new QLineEdit(ssfLocalFile);
    cmdBrowseForSource = new QPushButton(QStringLiteral("&Browse..."), ssfLocalFile);
    auto *srcRow = new QHBoxLayout(ssfLocalFile);
    srcRow->addWidget(txtSourceFile, 1);
    srcRow->addWidget(cmdBrowseForSource);
    barProgress = new QProgressBar(pnlSrc);
    barProgress->setRange(0, 100);
    lblBytes = ElidingLabel(pnlSrc);
    lblPercent = PlainLabel(QString(), pnlSrc);
    // The 6 px spare keeps the label from resizing as the percent goes from "0%" to "100%".
    lblPercent->setMinimumWidth(lblPercent->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 6);
    cmdCancelXfer = new QPushButton(QStringLiteral("C&ancel"), pnlSrc);
    auto *destFrame = new QGroupBox(QStringLiteral("Destination File on Remote Site"), pnlSrc);
    txtDestFile = new QLineEdit(destFrame);
    lstSites = new QComboBox(destFrame);
    lstSites->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *destRow = new QHBoxLayout(destFrame);
    destRow->addWidget(txtDestFile, 1);
    destRow->addWidget(PlainLabel(QStringLiteral("on"), destFrame));
    destRow->addWidget(lstSites);
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(barProgress, 1);
    progressRow->addWidget(lblPercent);
    progressRow->addWidget(cmdCancelXfer);
    auto *srcLayout = new QVBoxLayout(pnlSrc);
    srcLayout->setContentsMargins(0, 0, 0, 0);
    srcLayout->addWidget(ssfLocalFile);
    srcLayout->addWidget(lblBytes);
    srcLayout->addLayout(progressRow);
    srcLayout->addWidget(destFrame);
    // The progress widgets stay hidden until a publish starts; cmdPublish_Click shows and hides
    // them.
    for (QWidget *w : {static_cast<QWidget *>(barProgress), static_cast<QWidget *>(lblBytes),
                       static_cast<QWidget *>(lblPercent), static_cast<QWidget *>(cmdCancelXfer)})
        w->hide();

    pnlOptions = new QWidget(this);
    chkStripWebroot = new QCheckBox(QStringLiteral("&Strip web root on upload"), pnlOptions);
    chkConvertToLower = new QCheckBox(QStringLiteral("&Force lower case file names"), pnlOptions);
    chkShowAllFiles = new QCheckBox(QStringLiteral("Show &referenced files"), pnlOptions);
    chkUseFullPath = new QCheckBox(QStringLiteral("&Use full path"), pnlOptions);
    auto *modes = new QButtonGroup(this);
    // The button ids 0, 1 and 2 equal the TransferMode values Text, Binary and Auto. That is why
    // idClicked can cast the id directly, and why InitPublishOptions can index optMode by the
    // mode.
    const char *modeText[3] = {"&Text", "&Binary", "&Auto"};
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(PlainLabel(QStringLiteral("Mode:"), pnlOptions));
    for (int k = 0; k < 3; ++k) {
        optMode[k] = new QRadioButton(QString::fromLatin1(modeText[k]), pnlOptions);
        modes->addButton(optMode[k], k);
        modeRow->addWidget(optMode[k]);
    }
    cmdSetWebroot = new QPushButton(QStringLiteral("&Local web root..."), pnlOptions);
    cmdDefineSites = new QPushButton(QStringLiteral("&Define sites..."), pnlOptions);
    auto *opt = new QGridLayout(pnlOptions);
    opt->setContentsMargins(0, 0, 0, 0);
    opt->addWidget(chkStripWebroot, 0, 0);
    opt->addWidget(chkConvertToLower, 1, 0);
    opt->addWidget(chkShowAllFiles, 2, 0);
    opt->addWidget(chkUseFullPath, 0, 1);
    opt->addLayout(modeRow, 1, 1);
    auto *optButtons = new QHBoxLayout;
    optButtons->addWidget(cmdSetWebroot);
    optButtons->addWidget(cmdDefineSites);
    opt->addLayout(optButtons, 2, 1);

    pnlFiles = new QWidget(this);
    auto *filesFrame = new QGroupBox(QStringLiteral("Files referenced in your documents"), pnlFiles);
    lstRfiles = new QListWidget(filesFrame);
    lstRfiles->setAccessibleName(filesFrame->title());
    lstRfiles->setSelectionMode(QAbstractItemView::MultiSelection);
    lstRfiles->setToolTip(PlainToolTip(QStringLiteral("Select files to upload with your document")));
    auto *filesLayout = new QVBoxLayout(filesFrame);
    filesLayout->addWidget(lstRfiles);
    cmdSelectAll = new QPushButton(QStringLiteral("&Select All"), pnlFiles);
    cmdSelectAll->setToolTip(PlainToolTip(QStringLiteral("Select all files in list")));
    cmdSelectNone = new QPushButton(QStringLiteral("&Deselect All"), pnlFiles);
    cmdSelectNone->setToolTip(PlainToolTip(QStringLiteral("Deselect all files")));
    auto *selectRow = new QHBoxLayout;
    selectRow->addStretch();
    selectRow->addWidget(cmdSelectAll);
    selectRow->addWidget(cmdSelectNone);
    auto *files = new QVBoxLayout(pnlFiles);
    files->setContentsMargins(0, 0, 0, 0);
    files->addWidget(filesFrame);
    files->addLayout(selectRow);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pnlSrc);
    layout->addWidget(pnlOptions);
    layout->addWidget(pnlFiles);
    // With a fixed-size constraint, the window shrinks or grows to its contents each time
    // ArrangePanels shows or hides a panel.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(560);

    m_display = {barProgress, lblBytes, lblPercent, {}};
    // Every progress report from the session goes straight to the display, which has no file name
    // until UploadFile calls start().
    connect(&m_ftp, &FtpSession::progress, this, [this](qint64 c, qint64 t, int p) { m_display.show(c, t, p); });

    connect(cmdClose, &QPushButton::clicked, this, &frmQuickPublish::cmdClose_Click);
    connect(cmdPublish, &QPushButton::clicked, this, &frmQuickPublish::cmdPublish_Click);
    connect(cmdCancelXfer, &QPushButton::clicked, this, &frmQuickPublish::cmdCancelXfer_Click);
    connect(cmdResize, &QPushButton::clicked, this, [this] {
        options().expanded = !options().expanded;
        ArrangePanels();
    });
    // A newly chosen page replaces the destination and the reference list. The list is cleared
    // first because FindReferencedFiles only appends.
    connect(cmdBrowseForSource, &QPushButton::clicked, this, [this] {
        const QString file = ChooseHtmlFile();
        if (file.isEmpty())
            return;
        txtSourceFile->setText(file);
        ComputeRemotePath();
        lstRfiles->clear();
        FindReferencedFiles(file);
    });
    // Changing either option recomputes the destination, overwriting anything typed into it.
    connect(chkConvertToLower, &QCheckBox::clicked, this, &frmQuickPublish::ComputeRemotePath);
    connect(chkUseFullPath, &QCheckBox::clicked, this, &frmQuickPublish::ComputeRemotePath);
    connect(chkShowAllFiles, &QCheckBox::clicked, this, [this](bool on) {
        app().settings.ShowAllFiles = on;
        ArrangePanels();
    });
    // The mode is stored at once. The three checkboxes, by contrast, are stored only when the
    // window closes (keepOptions).
    connect(modes, &QButtonGroup::idClicked, this, [](int id) { options().mode = TransferMode(id); });
    connect(lstRfiles, &QListWidget::itemDoubleClicked, this, &frmQuickPublish::lstRfiles_DoubleClick);
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] {
        for (int k = 0; k < lstRfiles->count(); ++k)
            lstRfiles->item(k)->setSelected(true);
    });
    connect(cmdSelectNone, &QPushButton::clicked, this, [this] {
        for (int k = 0; k < lstRfiles->count(); ++k)
            lstRfiles->item(k)->setSelected(false);
    });
    connect(cmdSetWebroot, &QPushButton::clicked, this, [] { SelectWebRoot(); });
    connect(cmdDefineSites, &QPushButton::clicked, this, &frmQuickPublish::cmdDefineSites_Click);
    connect(lstSites, &QComboBox::activated, this, &frmQuickPublish::chooseSite);

    // Loading.
    InitPublishOptions();
    fillSites();
    if (Document *doc = ActiveDocument())
        txtSourceFile->setText(doc->Caption());
    ComputeRemotePath();
    FindReferencedFiles(txtSourceFile->text());
    CenterForm(this);
}

frmQuickPublish::~frmQuickPublish() = default;

void frmQuickPublish::InitPublishOptions()
{
    QuickPublishOptions &o = options();
    // On the first opening in a run, the options are reset to their defaults; later windows get
    // whatever the previous one left.
    if (!o.opened) {
        o = QuickPublishOptions{};
        o.opened = true;
    }
    chkStripWebroot->setChecked(o.stripWebRoot);
    chkConvertToLower->setChecked(o.convertToLower);
    chkUseFullPath->setChecked(o.useFullPath);
    optMode[int(o.mode)]->setChecked(true);
    chkShowAllFiles->setChecked(app().settings.ShowAllFiles);
    ArrangePanels();
}

void frmQuickPublish::ArrangePanels()
{
    const bool expanded = options().expanded;
    pnlOptions->setVisible(expanded);
    pnlFiles->setVisible(chkShowAllFiles->isChecked());
    cmdResize->setIcon(style()->standardIcon(expanded ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    NameResizeArrow(cmdResize, expanded);
    adjustSize();
}

void frmQuickPublish::fillSites()
{
    SiteDefsState &st = siteDefs();
    lstSites->clear();
    // Each site's name is trimmed for display, and the list index equals the index into Sites.
    for (int k = 0; k < st.SiteCount; ++k)
        lstSites->addItem(st.Sites[k].SiteName.trimmed());
    // A remembered site beyond the list falls back to the first one. Example: with 5 sites, a
    // remembered index of 7 becomes 0.
    if (st.CurrentSite != 0 && st.CurrentSite >= lstSites->count())
        st.CurrentSite = 0;
    lstSites->setCurrentIndex(st.CurrentSite < lstSites->count() ? st.CurrentSite : -1);
    if (st.CurrentSite >= 0 && st.CurrentSite < lstSites->count())
        chooseSite(st.CurrentSite);
}

// An open connection belongs to the previous site, so it is dropped before anything else, even
// when the index then turns out to be invalid.
void frmQuickPublish::chooseSite(int index)
{
    if (m_ftp.isConnected())
        m_ftp.disconnectFromHost();
    SiteDefsState &st = siteDefs();
    if (index < 0 || index >= st.SiteCount)
        return;
    st.CurrentSite = index;
    // The site's settings are copied and trimmed, so later edits to the site list do not reach
    // this window until a site is chosen again.
    const SiteRecord &s = st.Sites[index];
    m_remoteRoot = RemoteRootOf(s.WebRoot);
    m_address = s.Address.trimmed();
    m_user = s.UserName.trimmed();
    m_password = s.Password.trimmed();
    m_savePassword = s.SavePassword != 0;
    m_siteName = s.SiteName.trimmed();
    ComputeRemotePath();
    cmdPublish->setFocus();
}

QString frmQuickPublish::destinationOf(const QString &source) const
{
    // The leading "::" calls the free function rather than the member of the same name. The result
    // reflects the current checkboxes and the current site's remote root.
    return ::ComputeRemotePath(source, app().settings.WebRoot, m_remoteRoot, chkUseFullPath->isChecked(),
                               chkConvertToLower->isChecked());
}

void frmQuickPublish::ComputeRemotePath()
{
    txtDestFile->setText(destinationOf(txtSourceFile->text()));
}

void frmQuickPublish::FindReferencedFiles(const QString &documentPath)
{
    const QString root = app().settings.WebRoot;
    // Items are only appended, so callers clear the list first when the page changes.
    for (const QString &path : ::FindReferencedFiles(documentPath, root)) {
        auto *item = new QListWidgetItem(path, lstRfiles);
        // Files outside the web root would land flat in the remote root: shown apart, never preselected.
        const bool inside = IsInsideFolder(path, root);
        if (!inside) {
            QFont f = item->font();
            f.setItalic(true);
            item->setFont(f);
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            item->setToolTip(PlainToolTip(QStringLiteral("Outside the local web root")));
        }
        // Files inside the web root start selected; files outside it are greyed out, italic and
        // unselected.
        item->setSelected(inside);
    }
}

// A double-clicked reference becomes the page to send. It is also deselected so it is not sent a
// second time as a referenced file.
void frmQuickPublish::lstRfiles_DoubleClick(QListWidgetItem *item)
{
    if (!item)
        return;
    txtSourceFile->setText(item->text());
    item->setSelected(false);
    ComputeRemotePath();
}

void frmQuickPublish::cmdDefineSites_Click()
{
    // After the site editor closes, the sites are reloaded and the list refilled. Through
    // chooseSite this also drops any open connection.
    ShowSiteDef();
    LoadSiteDefs();
    fillSites();
}

TransferMode frmQuickPublish::mode() const
{
    // When no mode button is checked, the send falls back to Auto.
    for (int k = 0; k < 3; ++k)
        if (optMode[k]->isChecked())
            return TransferMode(k);
    return TransferMode::Auto;
}

void frmQuickPublish::keepOptions()
{
    // Only the three checkboxes are stored here. The mode, the expanded state and ShowAllFiles are
    // stored at the moment they change.
    QuickPublishOptions &o = options();
    o.stripWebRoot = chkStripWebroot->isChecked();
    o.convertToLower = chkConvertToLower->isChecked();
    o.useFullPath = chkUseFullPath->isChecked();
}

void frmQuickPublish::cmdClose_Click()
{
    close();
}

void frmQuickPublish::closeEvent(QCloseEvent *event)
{
    if (m_busy) {
        // The transfer unwinds first; the window closes when it has.
        m_closePending = true;
        m_ftp.cancel();
        // Quitting a pending waitWithoutFreezing pause lets the publish loop see m_closePending at
        // once and stop, instead of waiting out the pause.
        if (m_wait)
            m_wait->quit();
        event->ignore();
        return;
    }
    // An idle window disconnects and keeps its options. Accepting then deletes the window, because
    // of WA_DeleteOnClose.
    m_ftp.disconnectFromHost();
    keepOptions();
    event->accept();
}

void frmQuickPublish::cmdCancelXfer_Click()
{
    m_cancelled = true;
    lblBytes->setText(QStringLiteral("Cancel requested, one moment please..."));
    // The flag lets UploadFile and the publish loop tell a user cancel apart from a failed send,
    // and makes the loop stop after the current file.
    m_ftp.cancel();
}

bool frmQuickPublish::ensurePassword()
{
    // A password is asked for only when one is needed and could be used: none is held, none is
    // saved, and both the address and the user are set. An incomplete site is reported by the
    // caller instead.
    if (!m_password.isEmpty() || m_savePassword || m_address.isEmpty() || m_user.isEmpty())
        return true;
    const auto typed = AskSitePassword(m_siteName);
    if (!typed)
        return false;
    // The typed password is kept for later publishes from this window. A failed connection clears
    // it, so it is asked for again.
    m_password = typed->trimmed();
    return true;
}

bool frmQuickPublish::reportDuplicateDestinations()
{
    QMap<QString, QString> seen;
    // The map is seeded with the page's destination as it stands in the field, so a typed
    // destination takes part in the check.
    seen.insert(txtDestFile->text().trimmed(), txtSourceFile->text().trimmed());
    for (int k = 0; k < lstRfiles->count(); ++k) {
        QListWidgetItem *item = lstRfiles->item(k);
        if (!item->isSelected())
            continue;
        const QString dest = destinationOf(item->text()).trimmed();
        // The same source reaching the same destination twice, such as the page also being
        // selected in the list, is not a clash. Example: with full path off, "/site/a/logo.gif"
        // and "/site/b/logo.gif" both map to "/www/logo.gif" and are reported.
        if (seen.contains(dest) && seen.value(dest) != item->text()) {
            say(MsgIcon::Exclamation,
                QStringLiteral("Two files would be sent to the same remote file ") + dest + QStringLiteral(":\r\n")
                    + seen.value(dest) + QStringLiteral("\r\n") + item->text() + QStringLiteral("\r\n")
                    + duplicateAdvice(seen.value(dest), item->text()) + QStringLiteral("; nothing was sent."));
            // The check stops at the first clash found, and the publish is abandoned before any
            // connection is made.
            return true;
        }
        seen.insert(dest, item->text());
    }
    return false;
}

QString frmQuickPublish::duplicateAdvice(const QString &first, const QString &second) const
{
    // The page's own destination, when typed in, stays as typed whatever the options.
    const QString page = txtSourceFile->text().trimmed();
    const QString typed = txtDestFile->text().trimmed();
    const bool full = chkUseFullPath->isChecked(), lower = chkConvertToLower->isChecked();
    // The page's destination stays as typed if the user has edited it, because no option change
    // would move it.
    const auto destination = [&](const QString &source, bool useFull, bool toLower) {
        if (source == page && typed != destinationOf(page).trimmed())
            return typed;
        return ::ComputeRemotePath(source, app().settings.WebRoot, m_remoteRoot, useFull, toLower).trimmed();
    };
    // Each candidate setting is tried on just the two clashing files, to see whether it would
    // separate them.
    const auto apart = [&](bool useFull, bool toLower) {
        return destination(first, useFull, toLower) != destination(second, useFull, toLower);
    };
    // Only the changes that would give each file a name of its own are offered.
    if (!full && apart(true, lower))
        return QStringLiteral("Tick \"Use full path\" or deselect one of them");
    // Example: "Logo.gif" and "logo.gif" in the same folder clash only under lower case, so
    // unticking that option is offered.
    if (lower && apart(full, false))
        return QStringLiteral("Untick \"Force lower case file names\" or deselect one of them");
    if (!full && lower && apart(true, false))
        return QStringLiteral("Tick \"Use full path\", untick \"Force lower case file names\" or deselect one of them");
    return QStringLiteral("Deselect one of them");
}

void frmQuickPublish::setTransferring(bool on)
{
    // m_busy makes a second Publish press, a close or a quit act as a cancel instead of starting
    // anything new.
    m_busy = on;
    lstSites->setEnabled(!on);
    cmdClose->setEnabled(!on);
}

void frmQuickPublish::waitWithoutFreezing(int ms)
{
    if (ms <= 0)
        return;
    // A nested event loop keeps the window responsive during the pause, and m_wait lets closeEvent
    // end the pause early.
    QEventLoop loop;
    m_wait = &loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    m_wait = nullptr;
}

bool frmQuickPublish::UploadFile(const QString &local, const QString &remote)
{
    m_cancelled = false;
    // A name that can't go as it is is never sent under another one.
    if (const QString unsafe = UnsafeNameIn(remote, m_remoteRoot); !unsafe.isEmpty()) {
        say(MsgIcon::None, QStringLiteral("Error during transfer of ") + unsafe + QStringLiteral(": its name can't be transferred")
                               + UnsafeNameReasons());
        return false;
    }
    m_display.start(bare(local));
    // start() resets the bar, which then stays hidden until show() gets a report below 35 percent.
    barProgress->hide();
    // Folders below the remote root, each made once per publish; a folder that exists already does no harm.
    for (const QString &folder : RemoteFoldersToMake(remote, m_remoteRoot)) {
        if (m_madeFolders.contains(folder) || m_cancelled)
            continue;
        m_ftp.makeFolder(folder);
        m_madeFolders.insert(folder);
    }
    SendRequest request;
    request.localPath = local;
    request.remotePath = remote;
    request.mode = mode();
    request.stripWebRoot = chkStripWebroot->isChecked();
    request.webRoot = app().settings.WebRoot;
    // A cancel while the folders were made stops before the send.
    const int result = m_cancelled ? int(FtpSession::Cancelled) : SendFile(m_ftp, request);
    if (m_cancelled || result == FtpSession::Cancelled) {
        // A cancel from closeEvent only cancels the session. Setting the flag here makes the
        // publish loop stop as well.
        m_cancelled = true;
        if (!m_closePending)
            say(MsgIcon::Exclamation, QStringLiteral("Transfer cancelled"));
        return false;
    }
    if (result == FtpSession::Ok)
        return true;
    // The reason, when there is one: the system's, or the server's own reply.
    const QString reason = m_ftp.lastError();
    // A connection failure gets its own message; otherwise the session's reason is added when
    // there is one.
    say(MsgIcon::None, result == FtpSession::ConnectionFailed ? QStringLiteral("Error connecting to remote site")
                       : reason.isEmpty()                     ? QStringLiteral("Error during transfer")
                                                              : QStringLiteral("Error during transfer:\r\n") + reason);
    return false;
}

void frmQuickPublish::cmdPublish_Click()
{
    if (m_busy) {
        // Pressed as "Disconnect" while connecting: give up the attempt.
        if (cmdPublish->text() == QLatin1String("&Disconnect")) {
            m_connectAbandoned = true;
            m_ftp.cancel();
        }
        return;
    }
    // The site's details are checked only when there is no connection; an open connection is
    // reused as it is.
    if (!m_ftp.isConnected()) {
        if (!ensurePassword())
            return;
        if (m_address.isEmpty() || m_user.isEmpty() || m_password.isEmpty()) {
            // A list holding only the unnamed placeholder site means no sites are defined yet, so
            // the user is sent to define one rather than told to complete it.
            if (lstSites->count() == 1 && lstSites->currentText() == SiteDefs::Unnamed)
                say(MsgIcon::Exclamation,
                    QStringLiteral("You haven't defined any sites yet. Before proceeding,\r\n"
                                   "you should define one or more sites using the button\r\n"
                                   "\"Define sites\" in the drop down portion of this window."));
            else
                say(MsgIcon::Exclamation,
                    QStringLiteral("The site you have selected is incomplete. Each site must have\r\n"
                                   "a site address, username, and password defined for it. Use the\r\n"
                                   "\"Define sites\" button in the drop down portion of this window\r\n"
                                   "to edit your list of sites."));
            return;
        }
    }
    const QString source = txtSourceFile->text().trimmed();
    if (source.isEmpty()) {
        say(MsgIcon::Exclamation, QStringLiteral("You must supply a source file"));
        return;
    }
    const QString dest = txtDestFile->text().trimmed();
    if (dest.isEmpty()) {
        say(MsgIcon::Exclamation, QStringLiteral("You must supply a destination file"));
        return;
    }
    // Every check runs before connecting, so bad input never opens a connection.
    if (!QFileInfo(source).isFile()) {
        say(MsgIcon::Exclamation, QStringLiteral("Cannot open source file"));
        return;
    }
    if (reportDuplicateDestinations())
        return;

    // The connection, the pauses and the message boxes all run event loops, during which the
    // window may be deleted. self is checked before the widgets are touched after the sends.
    QPointer<frmQuickPublish> self(this);
    WaitCursor hourglass;
    setTransferring(true);
    lblBytes->show();
    ssfLocalFile->hide();
    if (!m_ftp.isConnected()) {
        cmdPublish->setText(QStringLiteral("&Disconnect"));
        lblBytes->setText(QStringLiteral("Connecting to remote site, one moment please..."));
        m_connectAbandoned = false;
        const int r = m_ftp.connectTo(m_address, m_user, m_password);
        if (r != FtpSession::Ok) {
            // No error is shown when the user abandoned the attempt or closed the window.
            if (!m_closePending && !m_connectAbandoned)
                say(MsgIcon::Exclamation, QStringLiteral("Cannot connect to remote site")
                                              + (m_ftp.lastError().isEmpty() ? QString() : QStringLiteral(":\r\n") + m_ftp.lastError()));
            lblBytes->clear();
            setTransferring(false);
            lblBytes->hide();
            cmdPublish->setText(QStringLiteral("&Publish"));
            ssfLocalFile->show();
            if (!m_savePassword)
                m_password.clear(); // asked again next time
            closeIfPending();
            return;
        }
    }
    cmdPublish->setText(QStringLiteral("&Publish"));
    cmdPublish->setEnabled(false);
    lblBytes->show();
    cmdCancelXfer->show();
    lblPercent->show();
    // The folder record is cleared here, so each publish makes its folders afresh.
    m_madeFolders.clear();

    // Referenced files are sent only when the page itself went through.
    bool ok = UploadFile(source, dest);
    if (ok) {
        const QString keptSource = txtSourceFile->text();
        const QString keptDest = txtDestFile->text();
        for (int k = 0; k < lstRfiles->count() && !m_closePending; ++k) {
            QListWidgetItem *item = lstRfiles->item(k);
            if (!item->isSelected())
                continue;
            // Each item's destination is computed in the form's own fields, which hold the page's
            // values again when the loop ends.
            txtSourceFile->setText(item->text());
            ComputeRemotePath();
            const QString itemDest = txtDestFile->text().trimmed();
            if (!QFileInfo(item->text()).isFile()) {
                lblBytes->setText(QStringLiteral("Unable to open file ") + bare(item->text()) + QStringLiteral(", skipping..."));
                // A missing file stays selected and marks the run as failed. It shows its notice
                // for a short pause, and a cancel during that pause ends the loop.
                waitWithoutFreezing(missingFileWaitMs);
                ok = false;
                if (m_cancelled)
                    break;
                continue;
            }
            if (!UploadFile(item->text(), itemDest))
                ok = false;
            // A file that was attempted is deselected whether it succeeded or not, so a rerun does
            // not send it again.
            item->setSelected(false);
            if (m_cancelled)
                break;
        }
        txtSourceFile->setText(keptSource);
        txtDestFile->setText(keptDest);
    }
    if (!self)
        return;
    lblBytes->hide();
    lblPercent->hide();
    cmdCancelXfer->hide();
    barProgress->hide();
    ssfLocalFile->show();
    lblPercent->clear();
    setTransferring(false);
    cmdPublish->setEnabled(true);
    // Only a fully successful run closes the window; after a failure, it stays open with whatever
    // is still selected.
    if (ok && !m_closePending)
        close();
    closeIfPending();
}

void frmQuickPublish::closeIfPending()
{
    // This is called after the transfer state is cleared. close() therefore takes the idle path of
    // closeEvent: disconnect, keep options, accept.
    if (!m_closePending)
        return;
    // The quit flag is read before close() runs.
    const bool quit = m_quitPending;
    close();
    // A quit held up by the transfer goes on now.
    if (quit)
        CloseMainWindowSoon();
}

bool frmQuickPublish::StopForQuit()
{
    frmQuickPublish *w = app().state<QuickPublishWindow>().window;
    // The return value says whether the quit must wait. With no window, or an idle one, the caller
    // goes on quitting.
    if (!w || !w->m_busy)
        return false;
    w->m_quitPending = true;
    // close() on a busy window cancels the transfer. The quit is then resumed from closeIfPending
    // through CloseMainWindowSoon.
    w->close();
    return true;
}
