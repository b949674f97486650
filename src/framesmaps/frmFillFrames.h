#pragma once
// The frame settings window: the chosen layout drawn large; a click (or a
// frame's number or an arrow key on the drawing) picks a frame, whose source and attributes the fields below then show and keep.
// "Create frame set" leaves the finished page in FrameSetPage.

#include <QDialog>
#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The drawn layout; clicks inside it report the point relative to its corner.
class FrameLayoutPicture : public QWidget {
public:
    explicit FrameLayoutPicture(QWidget *parent = nullptr);
    // The rectangle the layout is drawn in: inset by a twelfth on each side.
    QRectF layoutRect() const;
    std::function<void(QPointF)> clicked;
    // Without a mouse: a frame's number, or the arrows from the picked one
    // (`picked`, 0 for none), picks a frame.
    std::function<void(int frame)> keyed;
    int picked = 0;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

class frmFillFrames : public QDialog {
public:
    explicit frmFillFrames(QWidget *parent = nullptr);
    ~frmFillFrames() override;

    QPushButton *cmdClose;
    QCheckBox *chkAdvanced;
    QPushButton *cmdCreateFrameSet;
    QLabel *Label1;
    FrameLayoutPicture *Picture1;
    QLabel *lblMarker;
    QLabel *lblSource;
    QLineEdit *txtSourceURL;
    QPushButton *cmdBrowse;
    QGroupBox *f3dScrolling;
    QRadioButton *optScrolling[3];
    QCheckBox *chkResizeable;
    QGroupBox *SSFrame2;
    QRadioButton *optPrefix[3];
    QGroupBox *SSFrame3;
    QRadioButton *optFullPath[2];
    QCheckBox *chkForwardSlashes;
    QCheckBox *chkConvertToLowerCase;
    QGroupBox *SSFrame1;
    QLabel *lblName, *lblMarginWidth, *lblMarginHeight, *lblFrameSpacing;
    QLineEdit *txtName, *txtMarginWidth, *txtMarginHeight, *txtFrameSpacing;
    QCheckBox *chkBorder;

    int CurrentFrame() const { return m_currentFrame; }
    // A click on the drawn layout at a point relative to its corner.
    void Im1_MouseUp(QPointF at);
    // Stores the fields of the frame picked before and shows those of `frame`.
    void PickFrame(int frame);
    void cmdBrowse_Click();
    void StoreFrameFields();
    void LoadFrameFields(int frame);

    static constexpr int CompactHeight = 370;
    static constexpr int ExpandedHeight = 441;

protected:
    void done(int result) override;

private:
    void EnableFrameFields();
    // The window's compact or expanded height, with the advanced boxes shown only in the latter.
    void ShowAdvanced(bool on);
    void PlaceFrameMarker(int layout, int frame);
    void RememberFrameOptions();
    void RestoreFrameOptions();

    int m_currentFrame = 0;
    bool m_fieldsEnabled = false;
    bool m_created = false;
};
