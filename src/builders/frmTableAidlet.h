#pragma once
// The "Table Aidlet" palette: Table, Header, Row and Data buttons. A left
// click puts the element in with its dialog's settings, without showing the
// dialog; a right click shows the dialog. Its place is kept between runs.

#include <QWidget>

class TagButton;
class ToolTipSwitch;

class frmTableAidlet : public QWidget {
    Q_OBJECT
public:
    explicit frmTableAidlet(QWidget *parent = nullptr);
    ~frmTableAidlet() override;

    TagButton *cmdTable[4] = {};
    ToolTipSwitch *Tip = nullptr;

    // A button released with `button` (the mouse's).
    void cmdTable_MouseUp(int index, Qt::MouseButton button);
    static QString StatusText(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Called by the exit's settings too: a palette never moved has had no move to keep.
    Q_INVOKABLE void storePlace();
    bool m_unloaded = false;
};

// Loads the palette when it is not loaded, and shows it in its normal state.
frmTableAidlet *ShowTableAidlet();
