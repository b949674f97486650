/*
 * Declares a modal QDialog whose widgets are public pointers, so callers can read and set them
 * directly. Private *_Click handlers react to its buttons and lists. isExpanded and setExpanded
 * show or hide an extra panel. accept, reject, showEvent and hideEvent are overridden.
 */
#pragma once
// The modal link URL dialog "Link to another file".

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

class frmURLEntry : public QDialog {
    Q_OBJECT
public:
    explicit frmURLEntry(QWidget *parent = nullptr);

    QPushButton *cmdCancel;
    QPushButton *cmdOK;
    QToolButton *cmdResize;
    QComboBox *lstURLPrefixes;
    QPushButton *cmdBrowse;
    QLineEdit *txtURL;
    // Two radio buttons, addressed by index 0 and 1.
    QRadioButton *optFullPath[2];
    QComboBox *lstURLs;
    QPushButton *cmdLoadFile;
    QPushButton *cmdSaveFile;
    QCheckBox *chkForwardSlashes;
    QCheckBox *chkConvertToLowerCase;
    QComboBox *txtTargetFrame;

    bool isExpanded() const;
    void setExpanded(bool expanded);
    // Refills lstURLs from the pick list, first entry selected.
    void FillUrlList();

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void cmdResize_Click();
    void lstURLPrefixes_Click(int index);
    void lstURLs_Click(int index);
    void cmdBrowse_Click();
    void cmdLoadFile_Click();
    void cmdSaveFile_Click();

    QWidget *m_more; // shown only when expanded
    bool m_placed = false;
};
