#pragma once
// The "Background Aidlet": a BODY tag with the page's background colour or
// picture and its text and link colours, previewed on a sample area; it can
// read a BODY tag selected before it opens and copy an unsuitable picture
// as GIF. The colours and picture last for the run (colorTools()).

#include <QDialog>
#include <QImage>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class TiledPreview;

class frmColorSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmColorSelect(QWidget *parent = nullptr);
    ~frmColorSelect() override;

    static frmColorSelect *Instance();
    static frmColorSelect *ShowWindow();

    TiledPreview *picBackground;
    QLabel *lblSamples[4];
    QRadioButton *optMode[2];
    QPushButton *cmdFileLoad;
    QCheckBox *chkFullPath;
    QLabel *picView; // the picture as loaded, in small
    QRadioButton *OptItem[5];
    QLabel *lblItemColor[5];
    QPushButton *cmdColorPicker;
    QRadioButton *optBase[2];
    QScrollBar *scrColor[3];
    QLineEdit *txtColor[3];
    QPlainTextEdit *txtBody;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    // The picture file the window shows ("" for none) and its picture.
    QString ImageFile() const { return m_imageFile; }
    const QImage &Image() const { return m_image; }
    // Reads a picture into the viewer; false (and the viewer unchanged) when it cannot.
    bool LoadImage(const QString &path);

    void SetColorMode(int mode);
    void OptItem_Click(int index);
    void UpdateItemColor(int k);
    void optBase_Click(int base);
    void cmdColorPicker_Click();
    void cmdFileLoad_Click();
    // True when the BODY tag went in (or the window had to close); false when
    // the user stopped at the GIF question.
    bool cmdOK_Click();
    void TileBackgroundPreview();
    // 0: stop; 1: go on.
    int OfferGifConversion();
    QString SaveImageAsGif();
    void RebuildBody();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Load();
    void rewriteItemLabel(int item);
    void colorField_LostFocus(int k);
    bool colorField_KeyPress(int k, QKeyEvent *event);

    QString m_imageFile;
    QImage m_image;
    bool m_settingBars = false;
};
