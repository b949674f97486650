#pragma once
// The browser page creator: the fields of a simple page, a URL file for its
// list of links, and the buttons that build, append and undo.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmAutoPageCreate : public QDialog {
    Q_OBJECT
public:
    explicit frmAutoPageCreate(QWidget *parent = nullptr);

    // The buttons' routines.
    void cmdImage_Click();
    void cmdLoadFromTextFile_Click();
    void cmdSelectURLFile_Click();
    void cmdBuildURLFile_Click();
    void cmdUndoLastAppend_Click();
    void cmdCreatePage_Click();
    void cmdExit_Click();

    // Takes a URL file the URL Manager handed over, focus to the title box.
    void Form_Activate();

    QLineEdit *txtTitle, *txtImageFile, *txtHeading1, *txtSubHead, *txtURLFileName;
    QPlainTextEdit *txtDescriptiveText;
    QCheckBox *chkSeparator[3];
    QCheckBox *chkUseSpaces, *chkAppendPage;
    QRadioButton *optUnnumbered, *optNumbered;
    QPushButton *cmdImage, *cmdLoadFromTextFile, *cmdSelectURLFile, *cmdBuildURLFile, *cmdUndoLastAppend,
        *cmdCreatePage, *cmdExit;
    QLabel *p3DStatus;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void done(int result) override;

private:
    void storeSettings();
    void restoreSettings();
    void hint(QWidget *control, const QString &text);
};
