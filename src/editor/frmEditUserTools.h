#pragma once
// The tools editor: works on a copy of the User Tools window's list and hands
// it back with OK.

#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

class frmEditUserTools : public QWidget {
    Q_OBJECT
public:
    // `tools`: the User Tools window's list, which the editor works on a copy of.
    explicit frmEditUserTools(const QStringList &tools, QWidget *owner = nullptr);
    ~frmEditUserTools() override;

    QLineEdit *txtEditStart = nullptr;
    QLineEdit *txtEditEnd = nullptr;
    QCheckBox *chkAutosetHTMLTags = nullptr;
    QPushButton *cmdInsert = nullptr;
    QPushButton *cmdReplace = nullptr;
    QPushButton *cmdAppend = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;
    QListWidget *lstTools = nullptr;
    QLabel *p3dstatus = nullptr;
    QAction *mnuNew = nullptr;
    QAction *mnuOpen = nullptr;
    QAction *mnuSave = nullptr;
    QAction *mnuSaveAs = nullptr;
    QAction *mnuAppendFile = nullptr;
    QAction *mnuClearList = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuPopup = nullptr;

    // The edited text of the two boxes (Autoset applied).
    QString EditedText() const;
    void cmdInsert_Click();
    void cmdReplace_Click();
    void cmdAppend_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void lstTools_DblClick();

signals:
    // OK with a list that is not empty: the edited list for the User Tools window.
    void toolsAccepted(const QStringList &tools);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void info(const QString &text);
    void setAutosetLabels(bool on);
    void pickIntoBoxes();
    void flipLoadMode(QAction *clicked);

    QList<QLabel *> m_autosetLabels;
    QString m_savedFile;
};
