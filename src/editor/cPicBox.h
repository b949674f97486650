#pragma once
// A viewport onto a picture that may be larger than the room given to it:
// the visible part is painted at actual size with two scroll bars (each
// hidden while the picture fits that way), or the whole picture stretched.
// The window that uses it owns the viewport widget and the bars, forwards the
// bars' changes to it and reads the offsets back (the image map editor maps
// mouse positions with Left() and Top()).

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <QScrollBar>

// Where the visible part of the picture comes from and where it goes.
struct PicBoxGeometry {
    int left = 0, top = 0;          // source offsets within the picture
    int srcWidth = 0, srcHeight = 0;
    int dstWidth = 0, dstHeight = 0;
    bool hBarVisible = false, vBarVisible = false;
};

// The geometry of one paint. Mode 1 stretches the whole picture over the
// viewport; mode 0 shows it at actual size, the offset of each direction
// scaled from its bar's position (value / max). A bar whose max is 0 gives 0.
PicBoxGeometry ComputePicBoxGeometry(QSize picture, QSize viewport, int hValue, int hMax, int vValue, int vMax,
                                     int viewMode);

// Reads a picture through Qt's image readers. Only regular files are read
// (a device or a pipe would block); the error text says what went wrong, and
// `tooBig` tells a picture refused for its size (a quarter of the memory or more).
bool LoadPictureFile(const QString &path, QImage &image, QString *error = nullptr, bool *tooBig = nullptr);
// The picture's size in pixels without decoding it; an invalid size when it
// cannot be read.
QSize MeasurePictureFile(const QString &path);

// The viewport widget: shows what the cPicBox painted into it.
class PicViewport : public QWidget {
public:
    explicit PicViewport(QWidget *parent = nullptr);
    // The persistent drawing of the viewport.
    QImage &canvas() { return m_canvas; }
    // Empties the viewport (a canvas of the widget's size, background colour).
    void Cls();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_canvas;
};

class cPicBox {
public:
    cPicBox() = default;

    void setContainer(PicViewport *viewport);
    PicViewport *Container() const { return m_container; }
    void setHScroll(QScrollBar *bar);
    QScrollBar *HScroll() const { return m_hScroll; }
    void setVScroll(QScrollBar *bar);
    QScrollBar *VScroll() const { return m_vScroll; }

    // Loads the file and paints it; a failure tells the user, keeps the
    // previous picture and file name and gives false.
    bool setPicFileName(const QString &path);
    QString PicFileName() const { return m_fileName; }
    // The whole picture at its natural size.
    const QImage &Picture() const { return m_picture; }

    void setViewMode(int mode);
    int ViewMode() const { return m_viewMode; }

    int Left() const { return m_geometry.left; }
    int Top() const { return m_geometry.top; }

    void HScroll_Change() { PaintViewport(); }
    void VScroll_Change() { PaintViewport(); }
    void Refresh() { PaintViewport(); }

private:
    void CheckViewportReady();
    void PaintViewport();

    QPointer<PicViewport> m_container;
    QPointer<QScrollBar> m_hScroll, m_vScroll;
    QString m_fileName;
    QImage m_picture;
    int m_viewMode = 0;
    bool m_ready = false;
    PicBoxGeometry m_geometry;
};
