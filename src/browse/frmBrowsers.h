#pragma once
// The browser list window: the browsers a preview may use, as a display name
// and a program path each, in two lists kept row by row.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class frmBrowsers : public QDialog {
    Q_OBJECT
public:
    explicit frmBrowsers(QWidget *parent = nullptr);

    QLabel *lblInstructions = nullptr;
    QListWidget *lstBrowserNames = nullptr;
    QListWidget *lstBrowserPaths = nullptr;
    QPushButton *cmdAddBrowser = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *cmdClose = nullptr;

    void SetInstructions();
    void cmdAddBrowser_Click();
    void cmdRemove_Click();
    // Renames the browser of the row.
    void lstBrowserNames_DblClick(int row);
    // Writes the rows back into the browser list, rebuilds the browser menus
    // and makes the selected row the current browser. Every way of closing
    // the window runs it, once.
    void cmdClose_Click();

    void done(int result) override;

private:
    void selectRow(int row);
    int selectedRow() const;
    void addRow(const QString &name, const QString &path);

    bool m_closed = false;
};
