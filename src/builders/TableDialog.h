#pragma once
// What the four table dialogs have in common: a modeless tool window with
// Close, Reset defaults and Apply in its top bar, and (Table, Header, Data)
// an arrow that shows the full dialog or only its top part. The settings
// live for the run in TableDialogsState; the window only shows them. Closing
// a dialog unloads it, keeping what its controls hold.

#include "TableMarkup.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QToolButton;
class QVBoxLayout;
class frmSetupTable;
class frmSetTableRow;
class frmSetTableHeader;
class frmSetTableData;

// A dialog's window state across loads.
struct TableDialogKeep {
    bool Initialised = false; // the settings have their reset values
    bool Expanded = false;
};

struct TableDialogsState {
    TableDialogsState();
    TableSettings table;
    RowSettings row;
    CellSettings header;
    CellSettings data;
    TableDialogKeep tableKeep, rowKeep, headerKeep, dataKeep;
    QPointer<frmSetupTable> setupTable;
    QPointer<frmSetTableRow> tableRow;
    QPointer<frmSetTableHeader> tableHeader;
    QPointer<frmSetTableData> tableData;
};
TableDialogsState &tableDialogs();

class TableDialog : public QWidget {
    Q_OBJECT
public:
    ~TableDialog() override;

    QPushButton *cmdClose = nullptr;
    QPushButton *cmdResetDefaults = nullptr;
    QPushButton *cmdOK = nullptr;
    QToolButton *cmdResize = nullptr; // none on the row dialog

    // Controls into the kept settings, and back.
    virtual void RememberSettings() = 0;
    virtual void SetDisplayFromVariables() = 0;
    virtual void ResetDefaults() = 0;
    // Apply: the element around the selection of the active document.
    virtual void cmdOK_Click() = 0;

    void cmdResetDefaults_Click();
    void cmdResize_Click();
    bool isExpanded() const;
    // The controls are filled; from now on the user's changes untick Default boxes.
    bool displayReady() const { return m_displayReady; }

protected:
    TableDialog(const QString &name, const QString &title, const QString &applyCaption, int helpContext,
                TableDialogKeep &keep, bool resizable, QWidget *parent);
    // Call at the end of the derived constructor, once every control is there.
    void finishLoad();
    // The part always shown, and the part the arrow hides.
    QWidget *topPart = nullptr;
    QWidget *lowerPart = nullptr;

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setExpanded(bool expanded);
    TableDialogKeep &m_keep;
    bool m_displayReady = false;
    bool m_unloaded = false;
};

// True when a document window is active; otherwise offers a new one and
// returns false, so that nothing goes in even when the user accepts.
bool TableDocumentReady();
