/*
 * Shows one picture file in a fixed-size modal dialog, through a cPicBox that draws into picImage
 * and scrolls with two bars. ShowImagePreview resets the answer, builds the dialog and calls
 * Form_Load, which loads ImagePreviewFile and fits the viewport to the picture. A failed load
 * shows an error message instead of the dialog. OK and Cancel record the answer in
 * ImagePreviewAccepted, and Browse replaces the previewed file only when the new picture loads.
 */
#include "frmImagePreview.h"

#include "AppContext.h"
#include "ImageState.h"
#include "Prompter.h"
#include "QtPrompter.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>

#include <exception>

namespace {

// The viewport's area (pixels): 4020 x 3225 twips at (750, 210).
constexpr int kAreaLeft = 50, kAreaTop = 14, kAreaWidth = 268, kAreaHeight = 215;
// Thickness of each scroll bar, which is also the strip left for it below and to the right of the
// viewport.
constexpr int kBarThickness = 16;

// Bars start hidden with a range of 0 to 100, and their value changes drive the viewport's
// scrolling.
QScrollBar *makeBar(Qt::Orientation o, const QString &name, QWidget *parent)
{
    auto *bar = new QScrollBar(o, parent);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setSingleStep(2);
    bar->setPageStep(10);
    bar->hide();
    return bar;
}

} // namespace

// Each axis is handled on its own. For a 100 x 300 picture the width is under 268, so left = 50 +
// 134 - 50 = 134 and width = 100. The height fills the area, giving top 14 and height 215.
QRect PreviewViewportRect(QSize picture)
{
    QRect r;
    if (picture.width() < kAreaWidth) {
        r.setLeft(kAreaLeft + kAreaWidth / 2 - picture.width() / 2);
        r.setWidth(picture.width());
    } else {
        r.setLeft(kAreaLeft);
        r.setWidth(kAreaWidth);
    }
    if (picture.height() < kAreaHeight) {
        r.setTop(kAreaTop + kAreaHeight / 2 - picture.height() / 2);
        r.setHeight(picture.height());
    } else {
        r.setTop(kAreaTop);
        r.setHeight(kAreaHeight);
    }
    return r;
}

frmImagePreview::frmImagePreview(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmImagePreview"));
    setWindowTitle(QStringLiteral("Image Preview"));
    setModal(true);
    // Leaves room for the area with equal margins on both sides, the bars and a button row: 50 * 2
    // + 268 + 16 = 384 wide and 14 + 215 + 16 + 50 = 295 high.
    setFixedSize(kAreaLeft * 2 + kAreaWidth + kBarThickness, kAreaTop + kAreaHeight + kBarThickness + 50);

    picImage = new PicViewport(this);
    picImage->setObjectName(QStringLiteral("picImage"));
    picImage->setGeometry(kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight);
    HScroll1 = makeBar(Qt::Horizontal, QStringLiteral("HScroll1"), this);
    VScroll1 = makeBar(Qt::Vertical, QStringLiteral("VScroll1"), this);

    const int buttonTop = height() - 36;
    // Three buttons of width 81 share the width with four equal gaps of (384 - 243) / 4 = 35, on a
    // row at 295 - 36 = 259.
    const int buttonWidth = 81, gap = (width() - 3 * buttonWidth) / 4;
    auto makeButton = [&](const QString &name, const QString &caption, int i) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(gap + i * (buttonWidth + gap), buttonTop, buttonWidth, 25);
        return b;
    };
    cmdCancel = makeButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), 0);
    cmdBrowse = makeButton(QStringLiteral("cmdBrowse"), QStringLiteral("&Browse..."), 1);
    cmdOK = makeButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"), 2);
    cmdOK->setDefault(true);

    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { m_picBox.HScroll_Change(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { m_picBox.VScroll_Change(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
}

// m_loadError is cleared only when the file exists. A missing file therefore keeps the earlier
// result, and the dialog opens empty.
void frmImagePreview::Form_Load()
{
    const QString file = imageState().ImagePreviewFile;
    if (!QFileInfo::exists(file))
        return; // opens without a picture
    m_loadError = false;
    CenterForm(this);
    SetUpViewport();
    // The viewport reports a failed load itself.
    if (!m_picBox.setPicFileName(file)) {
        picImage->Cls();
        m_loadError = true;
        return;
    }
    FitViewport();
    m_picBox.Refresh();
}

// The cPicBox is bound to the viewport and bars only once, whether Form_Load or Browse comes
// first.
void frmImagePreview::SetUpViewport()
{
    if (m_viewportSetUp)
        return;
    m_picBox.setContainer(picImage);
    m_picBox.setHScroll(HScroll1);
    m_picBox.setVScroll(VScroll1);
    m_viewportSetUp = true;
}

// The bars sit along the bottom and right edges of the viewport rectangle, so they move with it
// when a small picture is centred.
void frmImagePreview::FitViewport()
{
    const QRect r = PreviewViewportRect(m_picBox.Picture().size());
    picImage->setGeometry(r);
    HScroll1->setGeometry(r.left(), r.top() + r.height(), r.width(), kBarThickness);
    VScroll1->setGeometry(r.left() + r.width(), r.top(), kBarThickness, r.height());
    picImage->Cls();
}

void frmImagePreview::cmdOK_Click()
{
    imageState().ImagePreviewAccepted = true;
    accept();
}

void frmImagePreview::cmdCancel_Click()
{
    imageState().ImagePreviewAccepted = false;
    reject();
}

// Any std::exception raised while choosing or loading goes to an error box, and the dialog stays
// open.
void frmImagePreview::cmdBrowse_Click()
{
    try {
        const QString path = ChooseImageFile();
        if (path.isEmpty())
            return;
        SetUpViewport();
        // Only a picture that loaded becomes the previewed file: OK accepts what is shown.
        if (!m_picBox.setPicFileName(path))
            return;
        imageState().ImagePreviewFile = path;
        FitViewport();
        m_picBox.Refresh();
    } catch (const std::exception &e) {
        ShowErrorMessage(QStringLiteral("Unable to open file ") + QString::fromLocal8Bit(e.what()));
    }
}

// The answer starts as false, so closing the dialog any way other than OK, or not showing it at
// all, reads as declined.
void ShowImagePreview()
{
    ImageRunState &st = imageState();
    st.ImagePreviewAccepted = false;
    // Opened from a dialog's Browse button, it belongs to that dialog.
    frmImagePreview preview(PromptOwner(ToolWindows().MainHwnd));
    preview.Form_Load();
    if (preview.LoadFailed()) {
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, QStringLiteral("Problem with picture file"),
                    QStringLiteral("Image Error"));
        return;
    }
    // Without a prompter service the dialog is not run, and the answer stays false.
    if (Prompter *p = app().services.prompter)
        p->execDialog(preview, QStringLiteral("frmImagePreview"));
}
