#pragma once
// The Selection List dialog: a SELECT element with its OPTION items. The
// list shows the item store line by line.

#include "FormDialog.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// Kept for the run; name, caption, height and multiple come back at the next
// load only while itemCount is above 0 (an Apply with items, not followed by Close).
struct SelectionListSettings {
    QString name;
    QString caption;
    int itemCount = 0;
    int height = 1;
    bool multiple = false;
};

class frmSelectionListInput : public FormDialog {
    Q_OBJECT
public:
    explicit frmSelectionListInput();
    static frmSelectionListInput *Load();

    QLineEdit *txtCaption = nullptr;
    QPushButton *cmdClear = nullptr;
    QListWidget *lstButtons = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *cmdModify = nullptr;
    QPushButton *cmdAddItem = nullptr;
    QLineEdit *txtVariableName = nullptr;
    QLineEdit *txtNumberOfLines = nullptr;
    QCheckBox *chkMultiple = nullptr;

    void cmdAddItem_Click();
    void cmdModify_Click();
    void cmdRemove_Click();
    void cmdClear_Click();

protected:
    void apply() override;
    void keepOnClose() override;

private:
    // The list again from the store, the current line kept where it can be.
    void showItems(int current);
};
