/*
 * Runs the frame settings dialog. FrameLayoutPicture draws the layout held in frameSets() and
 * reports clicks and number or arrow keys through its clicked and keyed callbacks, which end in
 * PickFrame. PickFrame stores the fields of the frame picked before and then loads the new frame's
 * record; edits are also stored as each box finishes editing or each option or check box is
 * clicked. The prefix and file-name options go into the shared FrameSetState on every close and
 * come back on later openings. Create frame set builds FrameSetPage; any other close empties it.
 */
#include "frmFillFrames.h"

#include "AppContext.h"
#include "FrameSets.h"
#include "PlainText.h"
#include "frmFrames.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// The fixed width in both the compact and the expanded state; ShowAdvanced changes only the
// height.
constexpr int kWidth = 470;

// Makes a plain-text label through PlainLabel, with the object name and fixed geometry that every
// control of this dialog gets.
QLabel *label(const QString &text, QWidget *parent, QRect geometry, const char *name)
{
    QLabel *l = PlainLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    return l;
}

QLineEdit *textBox(QWidget *parent, QRect geometry, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    SelectAllOnFocus(box);
    return box;
}

// Serves any control whose constructor takes a text and a parent, here QPushButton, QCheckBox and
// QRadioButton.
template <class T> T *control(const QString &text, QWidget *parent, QRect geometry, const QString &name)
{
    auto *c = new T(text, parent);
    c->setObjectName(name);
    c->setGeometry(geometry);
    return c;
}

} // namespace

FrameLayoutPicture::FrameLayoutPicture(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    // paintEvent fills the whole widget itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRectF FrameLayoutPicture::layoutRect() const
{
    const double w = width(), h = height();
    // The inset is a twelfth of each side. For the 260 x 195 picture, 260/12 is about 21.67 and
    // 195/12 is 16.25, so the rectangle starts at (21.67, 16.25) and measures about 216.67 x
    // 162.5.
    return QRectF(w / 12, h / 12, w - 2 * (w / 12), h - 2 * (h / 12));
}

void FrameLayoutPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(96, 96, 96));
    const QRectF r = layoutRect();
    DrawFrameBox(p, r);
    DrawLayout(p, frameSets().FrameSetLayout, r);
    // The focus mark is drawn 5 pixels outside the layout rectangle, in the grey margin, so it
    // does not hide the frames' outlines.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 3));
        p.drawRect(r.adjusted(-5, -5, 5, 5));
    }
}

void FrameLayoutPicture::keyPressEvent(QKeyEvent *event)
{
    const int count = LayoutFrameCount(frameSets().FrameSetLayout);
    const int key = event->key();
    int frame = 0;
    // Only keys with no modifier count; the keypad modifier is allowed, so keypad digits work too.
    // Nothing is picked while the layout has no frames, and this guard also keeps the modulo below
    // from dividing by zero.
    if (count > 0 && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // Digits 1 to count pick that frame: with 3 frames, Key_3 gives 3 and Key_4 is ignored.
        // Right and Down wrap forward, so picked 3 of 3 gives 1 and picked 0 gives 1. Left and Up
        // wrap back, so picked 1 or 0 gives count.
        if (key >= Qt::Key_1 && key < Qt::Key_1 + count)
            frame = key - Qt::Key_0;
        else if (key == Qt::Key_Right || key == Qt::Key_Down)
            frame = picked % count + 1;
        else if (key == Qt::Key_Left || key == Qt::Key_Up)
            frame = picked > 1 ? picked - 1 : count;
    }
    // A key that picks nothing, or a missing callback, goes on to QWidget so Tab and the dialog's
    // own keys keep working.
    if (frame == 0 || !keyed) {
        QWidget::keyPressEvent(event);
        return;
    }
    keyed(frame);
}

void FrameLayoutPicture::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Repaints so that paintEvent adds the focus rectangle now that the widget has the focus.
    update();
}

void FrameLayoutPicture::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // Repaints so that paintEvent drops the focus rectangle.
    update();
}

void FrameLayoutPicture::mouseReleaseEvent(QMouseEvent *event)
{
    const QRectF r = layoutRect();
    // Clicks in the grey margin are ignored. Inside, the point is sent relative to the layout
    // rectangle's corner, the form Im1_MouseUp hands to HitTestFrame together with the rectangle's
    // size.
    if (r.contains(event->position()) && clicked)
        clicked(event->position() - r.topLeft());
}

frmFillFrames::frmFillFrames(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFillFrames"));
    setWindowTitle(QStringLiteral("Frames Setup"));
    setModal(true);

    Label1 = label(QStringLiteral("Click on a frame to select it"), this, QRect(10, 6, 260, 20), "Label1");
    Picture1 = new FrameLayoutPicture(this);
    Picture1->setGeometry(10, 28, 260, 195);
    Picture1->setFocusPolicy(Qt::StrongFocus);
    // The accessible name and description follow the layout chosen in the frame-set chooser,
    // including the frame count that the number keys accept.
    Picture1->setAccessibleName(QStringLiteral("Frames: ") + LayoutDescription(frameSets().FrameSetLayout));
    Picture1->setAccessibleDescription(
        QStringLiteral("A frame's number or the arrow keys pick the frame (1 to %1).")
            .arg(LayoutFrameCount(frameSets().FrameSetLayout)));
    // The marker is a child of the picture, so its geometry is in the picture's own coordinates,
    // the same ones FrameRegion works in. It stays hidden until a frame is picked.
    lblMarker = new QLabel(Picture1);
    lblMarker->setObjectName(QStringLiteral("lblMarker"));
    lblMarker->setTextFormat(Qt::PlainText);
    lblMarker->setAlignment(Qt::AlignCenter);
    lblMarker->setAutoFillBackground(true);
    QPalette yellow = lblMarker->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    yellow.setColor(QPalette::WindowText, Qt::black);
    lblMarker->setPalette(yellow);
    lblMarker->hide();

    cmdCreateFrameSet = control<QPushButton>(QStringLiteral("Create &frame set"), this, QRect(285, 28, 175, 26),
                                             QStringLiteral("cmdCreateFrameSet"));
    cmdClose = control<QPushButton>(QStringLiteral("&Close"), this, QRect(285, 60, 175, 26), QStringLiteral("cmdClose"));
    chkAdvanced = control<QCheckBox>(QStringLiteral("Ad&vanced"), this, QRect(285, 94, 175, 22),
                                     QStringLiteral("chkAdvanced"));
    // With auto-default off, Enter typed in a text box presses neither button, so it can neither
    // build the frame set nor close the dialog.
    for (QPushButton *b : {cmdCreateFrameSet, cmdClose})
        b->setAutoDefault(false);

    f3dScrolling = new QGroupBox(QStringLiteral("Scrolling"), this);
    f3dScrolling->setObjectName(QStringLiteral("f3dScrolling"));
    f3dScrolling->setGeometry(285, 124, 175, 99);
    const char *scrolling[3] = {"Auto", "Yes", "No"};
    for (int i = 0; i < 3; ++i)
        optScrolling[i] = control<QRadioButton>(QLatin1String(scrolling[i]), f3dScrolling, QRect(10, 22 + i * 24, 70, 22),
                                                QStringLiteral("optScrolling(%1)").arg(i));
    // The defaults are Auto scrolling and resizeable; LoadFrameFields replaces them once a frame
    // is picked.
    optScrolling[0]->setChecked(true);
    chkResizeable = control<QCheckBox>(QStringLiteral("&Resizeable"), f3dScrolling, QRect(80, 22, 92, 22),
                                       QStringLiteral("chkResizeable"));
    chkResizeable->setChecked(true);

    lblSource = label(QStringLiteral("Source URL:"), this, QRect(10, 232, 80, 22), "lblSource");
    txtSourceURL = textBox(this, QRect(90, 231, 270, 24), "txtSourceURL");
    cmdBrowse = control<QPushButton>(QStringLiteral("&Browse..."), this, QRect(370, 230, 90, 26),
                                     QStringLiteral("cmdBrowse"));
    // Off for the same reason as the two buttons above.
    cmdBrowse->setAutoDefault(false);

    SSFrame2 = new QGroupBox(QStringLiteral("URL Prefix"), this);
    SSFrame2->setObjectName(QStringLiteral("SSFrame2"));
    SSFrame2->setGeometry(10, 264, 215, 98);
    const char *prefixes[3] = {"file://localhost/", "http://", "None"};
    for (int i = 0; i < 3; ++i)
        optPrefix[i] = control<QRadioButton>(QLatin1String(prefixes[i]), SSFrame2, QRect(10, 22 + i * 24, 200, 22),
                                             QStringLiteral("optPrefix(%1)").arg(i));
    // The prefix and file-name defaults hold only on the first opening; RestoreFrameOptions
    // overrides them afterwards.
    optPrefix[0]->setChecked(true);

    SSFrame3 = new QGroupBox(QStringLiteral("File name"), this);
    SSFrame3->setObjectName(QStringLiteral("SSFrame3"));
    SSFrame3->setGeometry(235, 264, 225, 98);
    optFullPath[0] = control<QRadioButton>(QStringLiteral("Use full path"), SSFrame3, QRect(10, 20, 210, 18),
                                           QStringLiteral("optFullPath(0)"));
    optFullPath[1] = control<QRadioButton>(QStringLiteral("File name only"), SSFrame3, QRect(10, 38, 210, 18),
                                           QStringLiteral("optFullPath(1)"));
    optFullPath[0]->setChecked(true);
    chkForwardSlashes = control<QCheckBox>(QStringLiteral("Use forward slashes"), SSFrame3, QRect(10, 56, 210, 18),
                                           QStringLiteral("chkForwardSlashes"));
    chkConvertToLowerCase = control<QCheckBox>(QStringLiteral("Use lower case"), SSFrame3, QRect(10, 74, 210, 18),
                                               QStringLiteral("chkConvertToLowerCase"));

    SSFrame1 = new QGroupBox(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setGeometry(10, 368, 450, 66);
    lblName = label(QStringLiteral("Name:"), SSFrame1, QRect(10, 10, 50, 22), "lblName");
    txtName = textBox(SSFrame1, QRect(60, 9, 140, 24), "txtName");
    lblMarginWidth = label(QStringLiteral("Margin width:"), SSFrame1, QRect(215, 10, 95, 22), "lblMarginWidth");
    txtMarginWidth = textBox(SSFrame1, QRect(312, 9, 50, 24), "txtMarginWidth");
    chkBorder = control<QCheckBox>(QStringLiteral("Border"), SSFrame1, QRect(372, 10, 75, 22),
                                   QStringLiteral("chkBorder"));
    chkBorder->setChecked(true);
    lblMarginHeight = label(QStringLiteral("Margin height:"), SSFrame1, QRect(10, 37, 95, 22), "lblMarginHeight");
    txtMarginHeight = textBox(SSFrame1, QRect(105, 36, 50, 24), "txtMarginHeight");
    lblFrameSpacing = label(QStringLiteral("Frame spacing:"), SSFrame1, QRect(215, 37, 95, 22), "lblFrameSpacing");
    txtFrameSpacing = textBox(SSFrame1, QRect(312, 36, 50, 24), "txtFrameSpacing");

    // Disabled until a frame is picked.
    for (QWidget *w : std::initializer_list<QWidget *>{lblSource, txtSourceURL, cmdBrowse, f3dScrolling, lblName,
                                                       txtName, lblMarginWidth, txtMarginWidth, lblMarginHeight,
                                                       txtMarginHeight, lblFrameSpacing, txtFrameSpacing, chkBorder,
                                                       cmdCreateFrameSet})
        w->setEnabled(false);

    // Load.
    FrameSetState &st = frameSets();
    // On a later opening the prefix and path options come back from the shared state. On the first
    // opening they keep the defaults set above.
    if (st.FillFramesLoadedBefore)
        RestoreFrameOptions();
    st.FillFramesLoadedBefore = true;
    chkAdvanced->setChecked(st.AdvancedShown);
    // ShowAdvanced fixes the window's size, so it has to run before CenterForm centres the window.
    ShowAdvanced(st.AdvancedShown);
    CenterForm(this);

    connect(chkAdvanced, &QCheckBox::clicked, this, [this](bool on) {
        frameSets().AdvancedShown = on;
        ShowAdvanced(on);
    });
    // The picture reports both a click and a keyed frame number to the dialog, and both end in
    // PickFrame.
    Picture1->clicked = [this](QPointF at) { Im1_MouseUp(at); };
    Picture1->keyed = [this](int frame) { PickFrame(frame); };
    // Fields are stored when a box finishes editing and when a scrolling option or a check box is
    // clicked. The frame table therefore follows what is shown without waiting for the next pick.
    for (QLineEdit *box : {txtSourceURL, txtName, txtMarginWidth, txtMarginHeight, txtFrameSpacing})
        connect(box, &QLineEdit::editingFinished, this, [this] { StoreFrameFields(); });
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{chkResizeable, chkBorder, optScrolling[0],
                                                                      optScrolling[1], optScrolling[2]})
        connect(b, &QAbstractButton::clicked, this, [this] { StoreFrameFields(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdCreateFrameSet, &QPushButton::clicked, this, [this] {
        // The current fields are stored first, so the last edits are in FrameTable before the page
        // is built from it.
        StoreFrameFields();
        FrameSetState &s = frameSets();
        s.FrameSetPage = BuildFrameSetPage(BuildFrameSet(s.FrameSetLayout, s.FrameTable));
        // m_created stops done() from emptying the page that was just built.
        m_created = true;
        accept();
    });
}

frmFillFrames::~frmFillFrames()
{
    // A text box losing the focus while the window goes must not store into it.
    for (QLineEdit *box : {txtSourceURL, txtName, txtMarginWidth, txtMarginHeight, txtFrameSpacing})
        box->disconnect(this);
}

void frmFillFrames::ShowAdvanced(bool on)
{
    setFixedSize(kWidth, on ? ExpandedHeight : CompactHeight);
    // Folded away, the advanced boxes take no Tab stops and no keys: what is
    // typed must never go into the frame set unseen.
    SSFrame1->setVisible(on);
}

void frmFillFrames::Im1_MouseUp(QPointF at)
{
    const QRectF r = Picture1->layoutRect();
    // HitTestFrame gets the layout rectangle's size and the point already relative to its corner,
    // which is how FrameLayoutPicture reports a click.
    PickFrame(HitTestFrame(frameSets().FrameSetLayout, r.width(), r.height(), at.x(), at.y()));
}

void frmFillFrames::PickFrame(int frame)
{
    // m_currentFrame 0 means no frame has been picked yet, so on the first pick there is nothing
    // to store.
    if (m_currentFrame != 0)
        StoreFrameFields();
    const int layout = frameSets().FrameSetLayout;
    // picked is kept in step with the dialog so the arrow keys move on from this frame.
    m_currentFrame = Picture1->picked = frame;
    PlaceFrameMarker(layout, m_currentFrame);
    Picture1->update();
    EnableFrameFields();
    LoadFrameFields(m_currentFrame);
    // The source URL box gets the focus with its text selected, so typing replaces the shown
    // source at once.
    txtSourceURL->setFocus();
    txtSourceURL->selectAll();
}

void frmFillFrames::PlaceFrameMarker(int layout, int frame)
{
    const QRectF region = FrameRegion(layout, frame, Picture1->layoutRect());
    const QRect r = region.toRect();
    // The marker is one pixel smaller on each side, so the frame's outline stays visible around
    // the yellow box.
    lblMarker->setGeometry(r.left() + 1, r.top() + 1, r.width() - 2, r.height() - 2);
    lblMarker->setText(QString::number(frame));
    lblMarker->show();
}

void frmFillFrames::EnableFrameFields()
{
    // Runs only once. After the first pick the fields stay enabled for every later frame.
    if (m_fieldsEnabled)
        return;
    m_fieldsEnabled = true;
    for (QWidget *w : std::initializer_list<QWidget *>{lblSource, txtSourceURL, cmdBrowse, chkResizeable,
                                                       optScrolling[0], optScrolling[1], optScrolling[2],
                                                       f3dScrolling, lblName, txtName, lblMarginWidth,
                                                       txtMarginWidth, lblMarginHeight, txtMarginHeight,
                                                       lblFrameSpacing, txtFrameSpacing, chkBorder,
                                                       cmdCreateFrameSet})
        w->setEnabled(true);
}

void frmFillFrames::LoadFrameFields(int frame)
{
    // Only frames 1 to 4 are read. FrameTable is indexed by the frame number itself, so this code
    // never reads element 0.
    if (frame < 1 || frame > 4)
        return;
    const FrameSettings &r = frameSets().FrameTable[size_t(frame)];
    // An empty source shows a prompt that names the frame, such as "Insert source URL for frame
    // 2".
    txtSourceURL->setText(r.src.isEmpty() ? QStringLiteral("Insert source URL for frame ") + QString::number(frame)
                                          : r.src);
    txtName->setText(r.name);
    txtMarginWidth->setText(r.marginwidth);
    txtMarginHeight->setText(r.marginheight);
    txtFrameSpacing->setText(r.framespacing);
    // The frame is resizeable unless its record says NORESIZE in any letter case, and it has a
    // border unless the record says no in any letter case.
    chkResizeable->setChecked(r.resize.toUpper() != QLatin1String("NORESIZE"));
    chkBorder->setChecked(r.frameborder.toLower() != QLatin1String("no"));
    const QString scrolling = r.scrolling.toLower();
    // "yes" picks option 1 and "no" picks option 2. Anything else, the empty value included, picks
    // Auto.
    optScrolling[scrolling == QLatin1String("yes") ? 1 : scrolling == QLatin1String("no") ? 2 : 0]->setChecked(true);
}

void frmFillFrames::StoreFrameFields()
{
    // A fresh record is filled from the fields, using the values LoadFrameFields reads back.
    FrameSettings r;
    r.src = txtSourceURL->text();
    r.name = txtName->text();
    r.marginwidth = txtMarginWidth->text();
    r.marginheight = txtMarginHeight->text();
    r.framespacing = txtFrameSpacing->text();
    // Resizeable and Auto scrolling are stored as empty values; the other choices are stored as
    // fixed words.
    r.resize = chkResizeable->isChecked() ? QString() : QStringLiteral("NORESIZE");
    r.frameborder = chkBorder->isChecked() ? QStringLiteral("yes") : QStringLiteral("no");
    r.scrolling = optScrolling[1]->isChecked()   ? QStringLiteral("yes")
                  : optScrolling[2]->isChecked() ? QStringLiteral("no")
                                                 : QString();
    // The record goes to the frame the fields show, the one last picked.
    StoreFrameRecord(m_currentFrame, r);
}

void frmFillFrames::cmdBrowse_Click()
{
    const QString path = ShowOpenDialog(QStringLiteral("Select Source for Frame"),
                                        QStringLiteral("HTML files (*.html;*.htm)|*.html;*.htm|All files (*.*)|*.*"),
                                        app().LastHtmlFileDir);
    if (path.isEmpty())
        return;
    const int prefix = optPrefix[1]->isChecked() ? 1 : optPrefix[2]->isChecked() ? 2 : 0;
    txtSourceURL->setText(FrameSourceForFile(path, prefix, optFullPath[1]->isChecked(),
                                             chkForwardSlashes->isChecked(), chkConvertToLowerCase->isChecked()));
    // setText emits no editingFinished, so the new source is stored here directly.
    StoreFrameFields();
}

void frmFillFrames::RememberFrameOptions()
{
    FrameSetState &st = frameSets();
    // The prefix and file-name choices are kept as numbers in the same order as the option
    // buttons.
    st.Prefix = optPrefix[1]->isChecked() ? 1 : optPrefix[2]->isChecked() ? 2 : 0;
    st.FullPath = optFullPath[1]->isChecked() ? 1 : 0;
    st.ForwardSlashes = chkForwardSlashes->isChecked();
    st.LowerCase = chkConvertToLowerCase->isChecked();
}

void frmFillFrames::RestoreFrameOptions()
{
    const FrameSetState &st = frameSets();
    // Prefix is clamped to 0..2 so that one of the three options is always checked. Any FullPath
    // other than 1 means the full path.
    optPrefix[qBound(0, st.Prefix, 2)]->setChecked(true);
    optFullPath[st.FullPath == 1 ? 1 : 0]->setChecked(true);
    chkForwardSlashes->setChecked(st.ForwardSlashes);
    chkConvertToLowerCase->setChecked(st.LowerCase);
}

void frmFillFrames::done(int result)
{
    // After Close or a cancel, FrameSetPage is empty; only Create frame set leaves a page in it.
    if (!m_created)
        frameSets().FrameSetPage.clear();
    // The options are remembered on every close, whichever button ended the dialog.
    RememberFrameOptions();
    QDialog::done(result);
}
