#pragma once
// Site Aidlet: a two-pane FTP client. The left pane lists a local folder, the
// right pane the current folder of the connected site; files and folder
// trees move both ways, and both sides can be browsed, renamed, deleted and
// added to. The work itself is AidletEngine's; this window shows it.

#include "AidletEngine.h"
#include "FtpSession.h"
#include "TransferDisplay.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class ToolTipSwitch;

// The options, kept for the run while the window is closed.
struct SiteAidletOptions {
    bool opened = false;
    bool stripWebRoot = true;
    bool hideDotFiles = true;
    bool convertToLower = true;
    TransferMode mode = TransferMode::Auto;
};

class frmSiteAidlet : public QWidget {
    Q_OBJECT
public:
    explicit frmSiteAidlet(QWidget *parent = nullptr);
    ~frmSiteAidlet() override;

    // The open window, or a new one (shown).
    static frmSiteAidlet *Open();
    // A quit while the window runs a command: the command is cancelled, and
    // once it has unwound the window closes and the main window is closed
    // again. False when no command runs.
    static bool StopForQuit();

    void cmdClose_Click();
    void cmdConnect_Click();

    void ShowLocalDir();
    void ListRemoteDir();
    void AppendStatus(const QString &line);
    void UpdateLocalButtons();
    void UpdateRemoteButtons();
    void RefreshTransferButtons();
    void DisableRemoteButtons();

    void cmdPutFile_Click();
    void cmdGetFile_Click();
    void cmdDeleteLocal_Click();
    void cmdDeleteRemote_Click();
    void cmdRenameLocal_Click();
    void cmdRenameRemote_Click();
    void cmdMkLocalDir_Click();
    void cmdMkRemoteDir_Click();
    void cmdChgLocalDir_Click();
    void cmdChgRemoteDir_Click();
    void cmdUpDirLocal_Click();
    void cmdUpDirRemote_Click();
    void cmdCancelXfer_Click();
    void cmdDefineSites_Click();
    void cmdSetWebroot_Click();
    void lstLocalFiles_DoubleClick();
    void lstRemoteFiles_DoubleClick();

    AidletEngine &engine() { return m_engine; }
    FtpSession &ftp() { return m_ftp; }
    bool isBusy() const { return m_busy; }
    QString statusText() const;

    QComboBox *lstSites;
    QLineEdit *txtUserName;
    QLineEdit *txtAddress;
    QLineEdit *txtPassword;
    QPushButton *cmdClose;
    QPushButton *cmdConnect;
    QPushButton *cmdSetWebroot;
    QPushButton *cmdDefineSites;
    QPlainTextEdit *txtStatus;
    QProgressBar *barProgress;
    QLabel *lblBytes;
    QLabel *lblPercent;
    QPushButton *cmdCancelXfer;
    QWidget *pnlTop;
    QWidget *pnlFeedback;
    QCheckBox *chkStripWebroot;
    QCheckBox *chkConvertToLower;
    QCheckBox *chkHideDotFiles;
    QRadioButton *optMode[3];
    QGroupBox *ssfLocalSite;
    QLineEdit *txtLocalPath;
    QListWidget *lstLocalFiles;
    QPushButton *cmdUpDirLocal;
    QPushButton *cmdChgLocalDir;
    QPushButton *cmdMkLocalDir;
    QPushButton *cmdDeleteLocal;
    QPushButton *cmdRenameLocal;
    QPushButton *cmdDirLocal;
    QGroupBox *ssfRemoteSite;
    QLineEdit *txtRemotePath;
    QListWidget *lstRemoteFiles;
    QPushButton *cmdUpDirRemote;
    QPushButton *cmdChgRemoteDir;
    QPushButton *cmdMkRemoteDir;
    QPushButton *cmdDeleteRemote;
    QPushButton *cmdRenameRemote;
    QPushButton *cmdDirRemote;
    QPushButton *cmdGetFile;
    QPushButton *cmdPutFile;
    ToolTipSwitch *Tip;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void InitAidletOptions();
    void KeepAidletOptions();
    void fillSites();
    void chooseSite(int index);
    void applyOptions();
    void showLocalEntries();
    void showRemoteEntries();
    // One entry of a pane: its text as shown, its kind and its name as the engine knows it.
    void addEntry(QListWidget *list, const QString &name, int kind, const QIcon &icon);
    void enterLocal(const QString &path);
    void enterRemote(const QString &path);
    // Runs one command with every control but Cancel disabled.
    void busy(const std::function<void()> &command);
    void transferStarts(const QString &name);
    // Shows the last progress report.
    void showReport();
    void transferEnds();
    void hideTransfer();
    void flushStatus() const;
    bool connected() const;

    FtpSession m_ftp;
    FtpAidletRemote m_remote{m_ftp};
    AidletEngine m_engine{&m_remote};
    TransferDisplay m_display;
    QString RemoteRoot;
    bool m_busy = false;
    bool m_closePending = false;
    bool m_quitPending = false;
    QElapsedTimer m_pumped;
    QElapsedTimer m_displayed;
    struct Report {
        qint64 copied = 0, total = 0;
        int percent = 0;
    } m_report;
    QTimer m_reportDue; // shows a report held back
    mutable QElapsedTimer m_statusShown;
    mutable QStringList m_pendingStatus;
    bool m_transferShown = false;
    QIcon m_folderIcon, m_fileIcon, m_driveIcon;
};
