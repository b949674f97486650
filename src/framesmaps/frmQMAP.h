#pragma once
// The image map editor: hot spots drawn with the mouse on a picture, each
// given a target URL, written into the document as a client-side map.
//
// Everything it shows (picture, spots, map name, options) is kept in
// ImageMapState for the run, so a later opening shows it again.

#include "HotSpots.h"
#include "cPicBox.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

struct KeptMapOptionsRecord {
    bool FullPath = true;
    bool LowerCase = true;
    bool GenImageTag = false;
    QString MapName;
};

struct ImageMapState {
    std::vector<std::unique_ptr<cHotSpot>> HotSpots;
    SpotDrag Drag;
    int DragMode = 0; // 0 idle, 1 drawing a new spot, 2 moving or resizing the selected one
    cPicBox PicViewport;
    bool PictureLoaded = false;
    bool MapWindowExpanded = false;
    bool OpenedBefore = false;
    int CurrentTool = 1; // 1 rectangle, 2 circle, 3 polygon
    KeptMapOptionsRecord KeptMapOptions;
};
ImageMapState &imageMap();

// The picture box: the viewport's picture with the spots drawn over it.
class MapPictureBox : public PicViewport {
public:
    explicit MapPictureBox(QWidget *parent = nullptr);
    std::function<void(QPoint)> pressed, moved, released, doubleClicked;
    std::function<void(QPainter &)> drawOver;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // A double click is not a second press: it ends a polygon.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

class frmQMAP : public QDialog {
public:
    explicit frmQMAP(QWidget *parent = nullptr);

    QPushButton *cmdOK;
    QLabel *lblHint;
    QPushButton *cmdCreateMap;
    QToolButton *cmdResize;
    QGroupBox *fraMapName;
    QLineEdit *txtMapName;
    QGroupBox *fraUrls;
    QListWidget *lstHotSpots;
    QPushButton *cmdDelete[2];
    QToolButton *cmdMoveUp;
    QToolButton *cmdMoveDown;
    QLineEdit *txtHotSpot;
    QPushButton *cmdBrowse;
    QGroupBox *fraRegions;
    QPushButton *cmdLoad;
    QToolButton *btnTool[3];
    MapPictureBox *picImage;
    QScrollBar *HScroll1;
    QScrollBar *VScroll1;
    QGroupBox *fraPrefixes;
    QComboBox *lstURLPrefixes;
    QCheckBox *chkGenImageTag;
    QCheckBox *chkConvertToLowerCase;
    QCheckBox *chkForwardSlashes;
    QRadioButton *optFullPath[2];

    static constexpr int CollapsedHeight = 367;
    static constexpr int ExpandedHeight = 470;

    int HintNumber() const { return m_hint; }
    void ShowHint(int n);
    // The spot being drawn or dragged, or the selected one.
    const cHotSpot *CurrentSpot() const { return m_current; }
    // The list line of a spot (numbered from 1).
    static QString ListLine(int position, const cHotSpot &spot);

    void cmdLoad_Click();
    void cmdCreateMap_Click();
    void cmdBrowse_Click();
    void cmdDelete_Click();
    void cmdMoveUp_Click();
    void cmdMoveDown_Click();
    void SelectSpot(int i);

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void DeselectSpot();
    void RebuildList();
    void AddFinishedSpot(std::unique_ptr<cHotSpot> spot);
    void EnableSpotButtons(bool on);
    void PlacePicture();
    void SetExpanded(bool expanded);
    void ToolChosen(int index);
    void DrawSpots(QPainter &p);
    int SelectedPosition() const;
    int FindSpotAt(int x, int y) const;
    QPoint ToPictureCoords(QPoint p) const;
    void UrlEdited(const QString &text);

    void picImage_MouseDown(QPoint at);
    void picImage_MouseMove(QPoint at);
    void picImage_MouseUp(QPoint at);
    void picImage_DblClick();

    cHotSpot *m_current = nullptr;
    std::unique_ptr<cHotSpot> m_newSpot; // drawn, not yet in the list
    int m_draggedHandle = 0;
    int m_hint = 0;
    bool m_pressWarned = false;
};
