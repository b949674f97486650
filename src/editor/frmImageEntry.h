#pragma once
// The image dialog: the image URL and every attribute of the IMG tag.
// OK stores the controls into ImageAttributes; the caller builds the tag.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class SelectionKeeper;

class frmImageEntry : public QDialog {
public:
    explicit frmImageEntry(QWidget *parent = nullptr);

    QPushButton *cmdCancel;
    QPushButton *cmdOK;
    QToolButton *cmdResize;
    QComboBox *lstURLPrefixes;
    QPushButton *cmdBrowse;
    QCheckBox *chkPreview;
    QLineEdit *txtURL;
    QCheckBox *chkIsMap;
    QRadioButton *optFullPath[2]; // 1 = "Use file name only", 0 = "Use full path"
    QComboBox *lstURLs;
    QPushButton *cmdSaveFile;
    QPushButton *cmdLoadFile;
    QLineEdit *txtUseMap;
    QCheckBox *chkConvertToLowerCase;
    QCheckBox *chkForwardSlashes;
    QLineEdit *txtWidth;
    QLineEdit *txtHeight;
    QLineEdit *txtHspace;
    QLineEdit *txtVspace;
    QLineEdit *TxtAltText;
    QLineEdit *txtBorder;
    QRadioButton *optImagePosition[9];

    // The lower part (pick list and attributes) is shown.
    bool IsExpanded() const;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdBrowse_Click();
    void cmdResize_Click();
    void cmdLoadFile_Click();
    void cmdSaveFile_Click();
    void lstURLPrefixes_Click(int index);
    void lstURLs_Click(int index);
    void optImagePosition_Click(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void Form_Load();
    void FillUrlList();
    void SetExpanded(bool expanded);

    QWidget *m_lowerPart = nullptr;
    SelectionKeeper *m_urlKeeper = nullptr;
};
