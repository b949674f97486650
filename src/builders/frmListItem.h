#pragma once
// The small modal windows that add an item to the selection list or change
// the current one.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class frmListItem : public QDialog {
    Q_OBJECT
public:
    // `line` < 0: a new item (frmAddListItem); else the store's item at that line (frmModifyListItem).
    explicit frmListItem(int line, QWidget *parent = nullptr);

    QLineEdit *txtListItem = nullptr;
    QCheckBox *chkDefault = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;

    // Refuses a blank item; else adds or changes it and closes.
    void cmdOK_Click();
    int line() const { return m_line; }

private:
    int m_line;
};
