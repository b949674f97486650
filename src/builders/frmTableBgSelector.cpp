/*
 * Shows a modal dialog with a background image at full size in a scroll area and tiled in a
 * TiledPreview. ShowTableBgSelector clears the shared ImagePreviewAccepted flag and loads
 * tableTools().BgPreviewFile. It then runs the dialog through the application's prompter and
 * returns the flag, which only OK sets to true. Browse replaces BgPreviewFile and reloads both
 * views. Every successful load also records the file as the background of the body colours in
 * colorTools().
 */
#include "frmTableBgSelector.h"

#include "AppContext.h"
#include "Prompter.h"
#include "QtPrompter.h"
#include "TiledPreview.h"
#include "modColorTools.h"
#include "modImages.h"
#include "modTableTags.h"
#include "modUtilities.h"
#include "modToolWindows.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

frmTableBgSelector::frmTableBgSelector(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTableBgSelector"));
    setWindowTitle(QStringLiteral("Table Background Selector"));
    setProperty("HelpContextID", 652);
    setModal(true);

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    auto *bar = new QHBoxLayout;
    bar->addWidget(cmdCancel);
    bar->addStretch();
    bar->addWidget(cmdOK);

    auto *original = new QGroupBox(QStringLiteral("Original Image"), this);
    auto *o = new QVBoxLayout(original);
    picView2 = new QScrollArea(original);
    picView2->setObjectName(QStringLiteral("picView2"));
    // Both scroll bars are always shown, whether or not the image is larger than the 220 by 180
    // view.
    picView2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    picView2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    picView2->setFixedSize(220, 180);
    picView2Image = new QLabel(picView2);
    picView2Image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picView2->setWidget(picView2Image);
    cmdBrowseForBgImage = new QPushButton(QStringLiteral("Browse..."), original);
    cmdBrowseForBgImage->setObjectName(QStringLiteral("cmdBrowseForBgImage"));
    o->addWidget(picView2);
    o->addWidget(cmdBrowseForBgImage, 0, Qt::AlignHCenter);

    auto *tiled = new QGroupBox(QStringLiteral("Tiled Image"), this);
    auto *t = new QVBoxLayout(tiled);
    picBackground = new TiledPreview(tiled);
    picBackground->setObjectName(QStringLiteral("picBackground"));
    picBackground->setFixedSize(220, 212);
    t->addWidget(picBackground);

    auto *views = new QHBoxLayout;
    views->addWidget(original);
    views->addWidget(tiled);
    auto *all = new QVBoxLayout(this);
    all->addLayout(bar);
    all->addLayout(views);
    // The dialog keeps the size its layout asks for and cannot be resized.
    all->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdBrowseForBgImage, &QPushButton::clicked, this, [this] { cmdBrowseForBgImage_Click(); });
    CenterForm(this);
}

void frmTableBgSelector::cmdOK_Click()
{
    // ShowTableBgSelector reads this flag after the dialog returns.
    imageState().ImagePreviewAccepted = true;
    accept();
}

void frmTableBgSelector::cmdCancel_Click()
{
    imageState().ImagePreviewAccepted = false;
    reject();
}

void frmTableBgSelector::cmdBrowseForBgImage_Click()
{
    // The open dialog starts in the folder of the image now tiled; with none loaded, the default
    // folder is used.
    const QString shown = picBackground->tileFile();
    const QString file = ShowOpenDialog(
        QStringLiteral("Load image file"),
        QStringLiteral("(*.gif;*.jpg;*.bmp;*.pcx;*.tif;*.wpg;*.dib)|*.gif;*.jpg;*.bmp;*.pcx;*.tif;*.wpg;*.dib|GIF "
                       "(*.gif)|*.gif|JPEG (*.jpg)|*.jpg|All files (*.*)|*.*"),
        shown.isEmpty() ? QString() : QFileInfo(shown).absolutePath());
    // Cancelling the file dialog leaves the file and both views as they were.
    if (file.isEmpty())
        return;
    // The file is recorded before the load is tried, whether or not the load then succeeds.
    tableTools().BgPreviewFile = file;
    LoadBackgroundPreview(*this, file);
}

bool LoadBackgroundPreview(frmTableBgSelector &window, const QString &file)
{
    QString error;
    if (!window.picBackground->loadTile(file, &error)) {
        // When loadTile gives no error text, a generic message naming the file is shown.
        ShowErrorText(error.isEmpty() ? QStringLiteral("Problems loading file ") + file : error);
        return false;
    }
    const QImage &picture = window.picBackground->tile();
    window.picView2Image->setPixmap(QPixmap::fromImage(picture));
    // The label takes the image's full size, so the scroll area can scroll over all of it.
    window.picView2Image->resize(picture.size());
    // The body colours take it as the last background picture used.
    ColorToolsState &colours = colorTools();
    colours.BackgroundFile = file;
    colours.ParsedBackgroundFile = file;
    window.picBackground->raise();
    return true;
}

bool ShowTableBgSelector()
{
    // The flag is cleared first, so an early return, a dialog closed without OK, or a missing
    // prompter all give false.
    imageState().ImagePreviewAccepted = false;
    frmTableBgSelector selector(PromptOwner(ToolWindows().MainHwnd));
    // A picture that can't be read has nothing to preview or to choose.
    if (!LoadBackgroundPreview(selector, tableTools().BgPreviewFile))
        return false;
    // Without a prompter the dialog is never shown, and false comes back.
    if (Prompter *p = app().services.prompter)
        p->execDialog(selector, QStringLiteral("frmTableBgSelector"));
    return imageState().ImagePreviewAccepted;
}
