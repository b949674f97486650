#pragma once
// The site definition window: edits the list of remote sites in sites.def.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmSiteDef : public QDialog {
    Q_OBJECT
public:
    explicit frmSiteDef(QWidget *parent = nullptr);

    QPushButton *cmdCancel;
    QPushButton *cmdOK;
    QLineEdit *txtSiteName;
    QLineEdit *txtAddress;
    QLineEdit *txtUserName;
    QLineEdit *txtPassword;
    QCheckBox *chkSavePswd;
    QLineEdit *txtWebRoot;
    QLabel *lblPasswordWarning; // shown when the password can't be kept whole
    QListWidget *lstSites;
    QPushButton *cmdNew;
    QPushButton *cmdDelete;

    int editedIndex() const { return m_edited; }
    // What a mouse click on line `row` of the list does.
    void lstSites_Click(int row);
    void cmdNew_Click();
    void cmdDelete_Click();
    void cmdOK_Click();

private:
    void ShowSite(int index);
    void StoreSiteFields();
    void focusName();
    int m_edited = 0;
};

// Shows the window modally.
void ShowSiteDef();
