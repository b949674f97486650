#pragma once
// "Table Background Selector": the chosen image as it is and tiled, before it
// becomes the background of a table, row or cell.

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;
class TiledPreview;

class frmTableBgSelector : public QDialog {
    Q_OBJECT
public:
    explicit frmTableBgSelector(QWidget *parent = nullptr);

    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;
    QScrollArea *picView2 = nullptr; // the image unchanged, with both scroll bars
    QLabel *picView2Image = nullptr;
    QPushButton *cmdBrowseForBgImage = nullptr;
    TiledPreview *picBackground = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdBrowseForBgImage_Click();
};

// Loads the file into the selector's two views and records it as the last
// background image of the body colours; an error is reported and false returned.
bool LoadBackgroundPreview(frmTableBgSelector &window, const QString &file);

// Shows the selector over BgPreviewFile; true when it was left with OK (the
// image to use is then BgPreviewFile, which Browse may have changed).
bool ShowTableBgSelector();
