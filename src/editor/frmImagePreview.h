#pragma once
// The picture preview: shows ImagePreviewFile in a picture viewport and
// answers whether the user accepted it (ImagePreviewAccepted).

#include "cPicBox.h"

#include <QDialog>
#include <QRect>

class QPushButton;
class QScrollBar;

// The viewport's place in pixels for a picture of that size: a picture
// smaller than the 268 x 215 area is centred in it, a larger one fills it.
QRect PreviewViewportRect(QSize picture);

class frmImagePreview : public QDialog {
public:
    explicit frmImagePreview(QWidget *parent = nullptr);

    PicViewport *picImage;
    QScrollBar *HScroll1;
    QScrollBar *VScroll1;
    QPushButton *cmdCancel;
    QPushButton *cmdBrowse;
    QPushButton *cmdOK;

    // Loads ImagePreviewFile (nothing when it does not exist).
    void Form_Load();
    // The last load failed: the preview must not be shown.
    bool LoadFailed() const { return m_loadError; }
    cPicBox &picBox() { return m_picBox; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdBrowse_Click();

private:
    void SetUpViewport();
    void FitViewport();

    cPicBox m_picBox;
    bool m_viewportSetUp = false;
    bool m_loadError = false;
};

// Shows the preview of ImagePreviewFile modally; the answer is in
// ImagePreviewAccepted (and ImagePreviewFile, which its Browse may change).
void ShowImagePreview();
