#pragma once
// The floating "Form Aidlet" palette: seven picture buttons, one per form
// element. A left click inserts the element with the settings its dialog
// keeps, without showing it; a right click opens the dialog.

#include <QWidget>

class TagButton;
class ToolTipSwitch;

class frmFormTools : public QWidget {
    Q_OBJECT
public:
    explicit frmFormTools(QWidget *owner = nullptr);
    ~frmFormTools() override;

    TagButton *cmdForm[7] = {};
    ToolTipSwitch *Tip = nullptr;

    // Button `index` released with `button`.
    void cmdForm_MouseUp(int index, Qt::MouseButton button);
    static QString StatusText(int index);
    static QString ToolTipText(int index);

protected:
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Called by the exit's settings too: a palette never moved has had no move to keep.
    Q_INVOKABLE void storePlace();
    bool m_unloaded = false;
};

// Loads the palette when it is not loaded and shows it, owned by the main window.
frmFormTools *ShowFormTools();
// The dialog of a palette button, loaded (hidden) when it is not; sets ButtonKind for 5 and 6.
QWidget *LoadFormDialog(int index);
