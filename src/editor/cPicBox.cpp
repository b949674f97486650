/*
 * Loads pictures within a memory limit and shows them in a scrolled viewport. cPicBox collects a
 * container, two scroll bars, a view mode and a file; CheckViewportReady sets m_ready once all are
 * present with mode 0 or 1, and only then does PaintViewport draw. Each draw asks
 * ComputePicBoxGeometry for source and destination sizes and offsets from the picture, the
 * viewport and the bar positions. It then shows or hides the bars and paints into the
 * PicViewport's canvas image, which paintEvent copies to the screen.
 */
#include "cPicBox.h"

#include "modUtilities.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unistd.h>

namespace {

// A picture may take a quarter of the machine's memory, and never less than
// the reader's own default of 256 MB; a larger one is refused, saying why.
int allocationLimitMb()
{
    // Computed on the first call and kept for the run. Example: 16384 MB of memory gives 4096; 512
    // MB gives 128, raised to 256; a failed sysconf gives 0 and so 256.
    static const int limit = [] {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGE_SIZE);
        const qint64 totalMb = pages > 0 && pageSize > 0 ? qint64(pages) * pageSize / (1024 * 1024) : 0;
        return int(std::clamp<qint64>(totalMb / 4, 256, std::numeric_limits<int>::max()));
    }();
    return limit;
}

// True when the decoded picture (four bytes a pixel) would pass the limit.
bool tooLarge(QSize size)
{
    // Only a size the reader reports is checked; an invalid size passes here and is left to the
    // reader's own limit. Example: 8000 x 8000 x 4 bytes is 244 MB by integer division, which is
    // under a limit of 256.
    return size.isValid() && qint64(size.width()) * size.height() * 4 / (1024 * 1024) >= allocationLimitMb();
}

// The offset of one direction: the part that does not fit, scaled by the
// bar's position, to the nearest whole number (halves to even).
int scaledOffset(int picture, int viewport, int value, int max)
{
    // A bar with no range gives no offset and avoids dividing by zero.
    if (max <= 0)
        return 0;
    // Example: a 1000-pixel picture in a 400-pixel viewport, with the bar at 50 of 100, gives 600
    // * 0.5 = 300.
    const double offset = double(picture - viewport) * (double(value) / double(max));
    return int(std::rint(offset));
}

} // namespace

PicBoxGeometry ComputePicBoxGeometry(QSize picture, QSize viewport, int hValue, int hMax, int vValue, int vMax,
                                     int viewMode)
{
    PicBoxGeometry g;
    // Mode 1 stretches the whole picture over the whole viewport with no offsets, leaving both bar
    // flags at their defaults.
    if (viewMode == 1) {
        g.srcWidth = picture.width();
        g.srcHeight = picture.height();
        g.dstWidth = viewport.width();
        g.dstHeight = viewport.height();
        return g;
    }
    // Any other mode draws at actual size. A direction that overflows shows a viewport-sized part
    // at the bar's offset and needs its bar; a direction that fits is drawn whole from the edge.
    if (picture.width() > viewport.width()) {
        g.srcWidth = g.dstWidth = viewport.width();
        g.left = scaledOffset(picture.width(), viewport.width(), hValue, hMax);
        g.hBarVisible = true;
    } else {
        g.srcWidth = g.dstWidth = picture.width();
    }
    if (picture.height() > viewport.height()) {
        g.srcHeight = g.dstHeight = viewport.height();
        g.top = scaledOffset(picture.height(), viewport.height(), vValue, vMax);
        g.vBarVisible = true;
    } else {
        g.srcHeight = g.dstHeight = picture.height();
    }
    return g;
}

bool LoadPictureFile(const QString &path, QImage &image, QString *error, bool *tooBig)
{
    // Cleared first, so the flag is true after the call only when the size check below refused the
    // picture.
    if (tooBig)
        *tooBig = false;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        if (error)
            *error = QStringLiteral("File not found: ") + path;
        return false;
    }
    if (!info.isFile()) {
        if (error)
            *error = QStringLiteral("Not a regular file: ") + path;
        return false;
    }
    QImageReader reader(path);
    // The limit is also given to the reader, which makes the read fail for decodes above it when
    // the size was not known beforehand.
    reader.setAllocationLimit(allocationLimitMb());
    reader.setAutoTransform(true);
    // The size from the header is checked before decoding, so a huge picture gets its own message
    // with its dimensions and no pixel memory is spent on it.
    if (const QSize size = reader.size(); tooLarge(size)) {
        if (error)
            *error = QStringLiteral("The picture is too large to show (%1 x %2 pixels): ")
                         .arg(size.width())
                         .arg(size.height())
                     + path;
        if (tooBig)
            *tooBig = true;
        return false;
    }
    QImage read = reader.read();
    if (read.isNull()) {
        if (error)
            *error = reader.errorString() + QStringLiteral(": ") + path;
        return false;
    }
    // The caller's image is changed only on success; every failure leaves it as it was.
    image = read;
    return true;
}

QSize MeasurePictureFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    QImageReader reader(path);
    reader.setAllocationLimit(allocationLimitMb());
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (size.isValid()) {
        // The size as shown, as LoadPictureFile reads it: a photo stored on
        // its side (an orientation tag) is shown turned.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            size.transpose();
        return size;
    }
    // Some readers only know the size after decoding.
    const QImage image = reader.read();
    // A failed decode gives an invalid QSize, the same result as a path that is not a file.
    return image.isNull() ? QSize() : image.size();
}

// --- PicViewport --------------------------------------------------------------

PicViewport::PicViewport(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent fills the whole rectangle itself, so Qt is told not to clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PicViewport::Cls()
{
    // The canvas is at least 1 x 1, so a widget that is not yet sized still gets a non-null image.
    const QSize s = size().expandedTo(QSize(1, 1));
    m_canvas = QImage(s, QImage::Format_ARGB32_Premultiplied);
    m_canvas.fill(palette().color(QPalette::Window));
    update();
}

void PicViewport::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The fill comes first because after a resize the canvas can be smaller than the widget until
    // the next Cls.
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_canvas.isNull())
        p.drawImage(0, 0, m_canvas);
}

// --- cPicBox ----------------------------------------------------------------

void cPicBox::setContainer(PicViewport *viewport)
{
    m_container = viewport;
    // Each setter retries readiness, so the parts can be given in any order; once m_ready is true,
    // no code here sets it back.
    if (!m_ready)
        CheckViewportReady();
}

void cPicBox::setHScroll(QScrollBar *bar)
{
    // A bar of the wrong orientation is refused with a message and the previous bar is kept; a
    // null bar passes the check and clears the stored bar.
    if (bar && bar->orientation() != Qt::Horizontal) {
        ShowMessage(MsgIcon::None, MsgButtons::OK,
                    bar->objectName() + QStringLiteral(" is not an HScrollBar.") + QStringLiteral(" Ignored."),
                    QStringLiteral("CPicBox Class Error"));
        return;
    }
    m_hScroll = bar;
    if (!m_ready)
        CheckViewportReady();
}

void cPicBox::setVScroll(QScrollBar *bar)
{
    if (bar && bar->orientation() != Qt::Vertical) {
        ShowMessage(MsgIcon::None, MsgButtons::OK,
                    bar->objectName() + QStringLiteral(" is not an VScrollBar.") + QStringLiteral(" Ignored."),
                    QStringLiteral("CPicBox Class Error"));
        return;
    }
    m_vScroll = bar;
    if (!m_ready)
        CheckViewportReady();
}

bool cPicBox::setPicFileName(const QString &path)
{
    QImage image;
    QString error;
    bool tooBig = false;
    // On failure the file name and picture keep their old values, and the format message is shown
    // only when size was not the reason.
    if (!LoadPictureFile(path, image, &error, &tooBig)) {
        ShowErrorMessage(error);
        // A picture too large is no fault of its format.
        if (!tooBig)
            ShowMessage(MsgIcon::None, MsgButtons::OK, path + QStringLiteral(" is not a valid format."),
                        QStringLiteral("Image Mapper"));
        return false;
    }
    m_fileName = path;
    m_picture = image;
    if (!m_ready)
        CheckViewportReady();
    // The canvas is cleared first so that a smaller picture leaves no part of the previous one
    // showing.
    if (m_container)
        m_container->Cls();
    PaintViewport();
    return true;
}

void cPicBox::setViewMode(int mode)
{
    m_viewMode = mode;
    if (!m_ready)
        CheckViewportReady();
    if (m_container)
        m_container->Cls();
    PaintViewport();
}

void cPicBox::CheckViewportReady()
{
    // Only modes 0 and 1 count, and a file name is needed; setPicFileName sets the name only after
    // a successful load.
    if (m_container && m_hScroll && m_vScroll && (m_viewMode == 0 || m_viewMode == 1) && !m_fileName.isEmpty())
        m_ready = true;
}

void cPicBox::PaintViewport()
{
    // The pointers are checked even when m_ready is set, because a setter can later give a null
    // container or bar.
    if (!m_ready || !m_container || !m_hScroll || !m_vScroll)
        return;
    const QSize view = m_container->size();
    m_geometry = ComputePicBoxGeometry(m_picture.size(), view, m_hScroll->value(), m_hScroll->maximum(),
                                       m_vScroll->value(), m_vScroll->maximum(), m_viewMode);
    m_hScroll->setVisible(m_geometry.hBarVisible);
    m_vScroll->setVisible(m_geometry.vBarVisible);

    QImage &canvas = m_container->canvas();
    // The canvas is rebuilt when the viewport has changed size, so the drawing fits the current
    // size.
    if (canvas.size() != view.expandedTo(QSize(1, 1)))
        m_container->Cls();
    QPainter p(&canvas);
    // Smoothing is used only when stretching; at actual size the pixels are copied one to one.
    p.setRenderHint(QPainter::SmoothPixmapTransform, m_viewMode == 1);
    // The source rectangle starts at the scrolled offset and has the viewport's size; in mode 1 it
    // is the whole picture scaled into the viewport.
    p.drawImage(QRect(0, 0, m_geometry.dstWidth, m_geometry.dstHeight), m_picture,
                QRect(m_geometry.left, m_geometry.top, m_geometry.srcWidth, m_geometry.srcHeight));
    p.end();
    m_container->update();
}
