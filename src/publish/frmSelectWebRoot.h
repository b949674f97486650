#pragma once
// The web root chooser: a folder tree, the chosen path, and New Directory.

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

class frmSelectWebRoot : public QDialog {
    Q_OBJECT
public:
    // Opens on `startFolder` (the home folder when it does not exist).
    explicit frmSelectWebRoot(const QString &startFolder, QWidget *parent = nullptr);
    // Shows the window modally; szSelectedDir is then the choice.
    void run();
    // Moves the folder list to `folder`.
    void showFolder(const QString &folder);

    QString szSelectedDir; // ends with "/", or "" when none was chosen

    QLabel *lblPath;
    QTreeView *Dir1;
    QPushButton *cmdCancel;
    QPushButton *cmdNewDir;
    QPushButton *cmdOK;

private:
    void cmdNewDir_Click();
    QFileSystemModel *m_model;
};
