#pragma once
// The multiple-file replace window: a list of files collected from a folder,
// a text and its replacement, replaced in every listed file.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

class frmMultiFile : public QWidget {
    Q_OBJECT
public:
    explicit frmMultiFile(QWidget *parent = nullptr);
    ~frmMultiFile() override;

    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;
    QToolButton *cmdResize = nullptr;
    QLineEdit *txtFind = nullptr;
    QLineEdit *txtReplace = nullptr;
    QCheckBox *chkMatchCase = nullptr;
    QCheckBox *chkWholeWord = nullptr;
    QGroupBox *SSFrame1 = nullptr;
    QLabel *lblCount = nullptr;
    QCheckBox *chkCreateBackups = nullptr;
    QPushButton *cmdStopSearch = nullptr;
    QListWidget *lstSelected = nullptr;
    QPushButton *cmdSelectAllSelected = nullptr;
    QPushButton *cmdRemoveSelected = nullptr;
    QPushButton *cmdEdit = nullptr;
    QGroupBox *SSFrame2 = nullptr;
    QComboBox *lstPatterns = nullptr;
    QLineEdit *Dir1 = nullptr;        // the folder (there are no drives)
    QPushButton *cmdBrowse = nullptr;
    QListWidget *File1 = nullptr;
    QPushButton *cmdSelectAll = nullptr;
    QPushButton *cmdTransfer = nullptr;

    bool isExpanded() const;
    void setExpanded(bool expanded);
    // The listed files, in their order.
    QStringList selectedFiles() const;
    void setSelectedFiles(const QStringList &files);
    // Lists the files of Dir1 that match the pattern in File1.
    void refreshFiles();

    void cmdTransfer_Click();
    void cmdSelectAll_Click();
    void cmdRemoveSelected_Click();
    void cmdSelectAllSelected_Click();
    void cmdEdit_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // The folder of Dir1, made absolute.
    QString folder() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void remember();
    QWidget *m_lower = nullptr;
    bool m_running = false;
};

// The explanation shown when the list of files is empty.
void ShowFileListHelp();
// Opens the window (mnuMultiplefilereplace), loading it when it is not open.
frmMultiFile *ShowMultiFileReplace();
