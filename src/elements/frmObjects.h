/*
 * Declares the Object tag dialog and exposes its widgets as public members, so code outside the
 * class can read and fill them. It also declares calls to save, restore and reset the dialog's
 * settings, and handlers for the OK, class-ID and parameter buttons. Settings that outlast a
 * single dialog are held in an ObjectDialogState, which objectDialogState() returns by reference,
 * and not in the dialog object.
 */
#pragma once
// The "Object tag" dialog: an OBJECT element, one attribute per line, with
// its PARAM lines, wrapped around the selection.

#include "MediaMarkup.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

struct ObjectDialogState {
    bool loadedBefore = false;
    ObjectSettings kept;
};
ObjectDialogState &objectDialogState();

class frmObjects : public QDialog {
    Q_OBJECT
public:
    explicit frmObjects(QWidget *parent = nullptr);

    QPushButton *cmdClose;
    QPushButton *cmdResetDefaults;
    QPushButton *cmdOK;
    QToolButton *cmdResize;
    QComboBox *lstURLPrefixes;
    QRadioButton *optFullPath[2]; // 0 "Use full path", 1 "Use file name only"
    QLineEdit *txtID;
    QCheckBox *chkUseDeclare;
    QCheckBox *chkUseShapes;
    QCheckBox *chkPreview;
    QLineEdit *txtClassID;
    QPushButton *cmdBrowseForClassID;
    QPushButton *cmdInsClsid;
    QLineEdit *txtCodeBase;
    QPushButton *cmdBrowseForCodeBase;
    QComboBox *comCodeType;
    QLineEdit *txtDataURL;
    QPushButton *cmdBrowseForData;
    QComboBox *comDataType;
    QPushButton *cmdDefineParameters;
    QWidget *pnlAdvanced;
    QCheckBox *chkConvertToLowerCase;
    QCheckBox *chkForwardSlashes;
    QLineEdit *txtObjWidth;
    QLineEdit *txtObjHeight;
    QLineEdit *txtHspace;
    QLineEdit *txtVspace;
    QLineEdit *txtStandbyMsg;
    QLineEdit *txtBorder;
    // Nine alignment buttons, indexed 0 to 8.
    QRadioButton *optObjAlignment[9];

    void reject() override;
    void SaveObjectSettings();
    void RestoreObjectSettings();
    void ResetObjectDefaults();
    void cmdOK_Click();
    void cmdInsClsid_Click();
    void cmdBrowseForClassID_Click();
    void cmdDefineParameters_Click();
    // Reads m_expanded, which starts false in each new dialog.
    bool expanded() const { return m_expanded; }
    QLineEdit *prefixTarget() const { return m_prefixTarget; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setExpanded(bool on);
    void browseInto(QLineEdit *box, const QString &path);
    bool m_expanded = false;
    // Starts null, so callers of prefixTarget must allow for a null result.
    QLineEdit *m_prefixTarget = nullptr;
};

void ShowObjectDialog();
