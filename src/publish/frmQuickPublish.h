#pragma once
// Quick Publish: sends one page to the chosen site under its place below the
// local web root, then each referenced file left selected in the list.

#include "FtpSession.h"
#include "TransferDisplay.h"
#include "TransferType.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QEventLoop;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The options, kept for the run while the window is closed.
struct QuickPublishOptions {
    bool opened = false; // set once the options were first set in this run
    bool stripWebRoot = true;
    bool convertToLower = true;
    bool useFullPath = true;
    TransferMode mode = TransferMode::Auto;
    bool expanded = false;
};

class frmQuickPublish : public QWidget {
    Q_OBJECT
public:
    explicit frmQuickPublish(QWidget *parent = nullptr);
    ~frmQuickPublish() override;

    // The open window, or a new one (shown).
    static frmQuickPublish *Open();
    // A quit while the window sends: the transfer is cancelled, and once it
    // has unwound the window closes and the main window is closed again.
    // False when nothing is being sent.
    static bool StopForQuit();

    void cmdClose_Click();
    void cmdPublish_Click();
    void ComputeRemotePath();
    void FindReferencedFiles(const QString &documentPath);
    void cmdCancelXfer_Click();
    void cmdDefineSites_Click();
    void lstRfiles_DoubleClick(QListWidgetItem *item);
    void ArrangePanels();

    FtpSession &ftp() { return m_ftp; }
    bool isTransferring() const { return m_busy; }
    // How long a missing referenced file is announced before it is skipped.
    int missingFileWaitMs = 3000;

    QPushButton *cmdClose;
    QPushButton *cmdPublish;
    QPushButton *cmdResize;
    QWidget *pnlSrc;
    QGroupBox *ssfLocalFile;
    QLineEdit *txtSourceFile;
    QPushButton *cmdBrowseForSource;
    QLineEdit *txtDestFile;
    QComboBox *lstSites;
    QProgressBar *barProgress;
    QLabel *lblBytes;
    QLabel *lblPercent;
    QPushButton *cmdCancelXfer;
    QWidget *pnlOptions;
    QCheckBox *chkStripWebroot;
    QCheckBox *chkConvertToLower;
    QCheckBox *chkShowAllFiles;
    QCheckBox *chkUseFullPath;
    QRadioButton *optMode[3];
    QPushButton *cmdSetWebroot;
    QPushButton *cmdDefineSites;
    QWidget *pnlFiles;
    QListWidget *lstRfiles;
    QPushButton *cmdSelectAll;
    QPushButton *cmdSelectNone;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void InitPublishOptions();
    void fillSites();
    void chooseSite(int index);
    void keepOptions();
    TransferMode mode() const;
    bool UploadFile(const QString &local, const QString &remote);
    bool ensurePassword();
    bool reportDuplicateDestinations();
    // What would give two files with one destination names of their own.
    QString duplicateAdvice(const QString &first, const QString &second) const;
    QString destinationOf(const QString &source) const;
    void waitWithoutFreezing(int ms);
    void setTransferring(bool on);
    // Closes the window when a close (or a quit) came while it was busy.
    void closeIfPending();

    FtpSession m_ftp;
    TransferDisplay m_display;
    QString m_remoteRoot, m_address, m_user, m_password, m_siteName;
    bool m_savePassword = true;
    bool m_cancelled = false;
    bool m_busy = false;
    bool m_closePending = false;
    bool m_quitPending = false;
    bool m_connectAbandoned = false;
    QEventLoop *m_wait = nullptr;
    QSet<QString> m_madeFolders;
};
