#pragma once
// The floating "Basic Tags" palette: a grip with a close box and a strip of
// buttons that put list, break and rule tags into the active document.

#include "CommandTable.h"

#include <QPoint>
#include <functional>
#include <QToolButton>
#include <QWidget>

class ToolTipSwitch;

// The "<HR>" button is the element dialogs' row (Cmd::Palette::cmdTag[0]) in the
// palette's first place: its routine inserts a rule with the dialog's current
// settings, its right routine shows the dialog. Without them it is not there.

// A tag button that acts on the release of any mouse button over it.
class TagButton : public QToolButton {
    Q_OBJECT
public:
    explicit TagButton(QWidget *parent = nullptr);

signals:
    void releasedWith(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    Qt::MouseButton m_pressed = Qt::NoButton;
};

// The grip at the palette's left edge; its top pixels are the close box.
class PaletteGrip : public QWidget {
    Q_OBJECT
public:
    explicit PaletteGrip(QWidget *parent = nullptr);
    static constexpr int kCloseBoxHeight = 6; // 90 twips

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint m_press; // where the last press was, within the grip
};

class frmToolBar2 : public QWidget {
    Q_OBJECT
public:
    explicit frmToolBar2(QWidget *parent = nullptr);
    ~frmToolBar2() override;

    PaletteGrip *imgTitleBar = nullptr;
    TagButton *cmdTag[13] = {};
    ToolTipSwitch *Tip = nullptr;

    // A tag button released with `button`.
    void cmdTag_Released(int index, Qt::MouseButton button);
    // The grip dragged from `pressed` to `now` (both within the grip): the new
    // place, raised to 0 on either axis.
    static QPoint DraggedPosition(QPoint topLeft, QPoint pressed, QPoint now);
    // Both the press and the release in the close box.
    static bool CloseBoxHit(QPoint pressed, QPoint released);
    // The status-line text of a button.
    static QString StatusText(int index);
    // Placed as it shows for the first time: at its kept place, else beside the
    // main window where that is then (loaded hidden, it may show much later).
    void setVisible(bool visible) override;
    // Keeps its place in the settings.
    void storePlace();

protected:
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void updateStates();
    void storeVisibility();
    bool m_unloading = false;
    bool m_placed = false; // shown once: its place is its own
};

// Loads the palette (once), shown or hidden, as an owned window of the main window.
frmToolBar2 *LoadBasicTools(bool visible);
// Shows the palette, or hides it when it is showing.
void ToggleBasicTools();
// The layout of the palette: the editor's tag buttons after the rule button's place.
QList<CommandRow> PaletteRows();
// Refreshes BasicToolsTop/Left/Visible from the palette when it is loaded.
void StoreBasicToolsSettings();
// Plugs the palette into the main window (its start-up hook, the "T" button and
// Options > Hide tag tools palette).
void RegisterBasicTools();
