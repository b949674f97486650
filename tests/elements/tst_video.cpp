// The video clip dialog: the size measured from a real clip made here, the
// tag it inserts, its kept settings and the local-only preview.

#include "EditorProgram.h"
#include "Document.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "MediaBackend.h"
#include "MediaPlayback.h"
#include "TestSounds.h"
#include "frmVideo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>

namespace {

// An uncompressed AVI of a few 24-bit frames.
bool writeAvi(const QString &path, int width, int height, int frames = 3)
{
    // Each row of 3-byte pixels is rounded up to a multiple of 4, then multiplied by the height.
    // At width 64, a row is 192 bytes and a frame 192*48 = 9216; at width 30, the 90 bytes of a
    // row round up to 92.
    const quint32 frameSize = quint32(((width * 3 + 3) & ~3) * height);
    QByteArray b;
    // u32, u16 and fcc append little-endian words and four-character tags to b; patch overwrites a
    // 4-byte size already written at offset "at".
    const auto u32 = [&b](quint32 v) { v = qToLittleEndian(v); b.append(reinterpret_cast<const char *>(&v), 4); };
    const auto u16 = [&b](quint16 v) { v = qToLittleEndian(v); b.append(reinterpret_cast<const char *>(&v), 2); };
    const auto fcc = [&b](const char *f) { b.append(f, 4); };
    const auto patch = [&b](int at, quint32 v) { v = qToLittleEndian(v); memcpy(b.data() + at, &v, 4); };
    fcc("RIFF");
    // The RIFF size is not known yet; this placeholder is patched at the end.
    u32(0);
    fcc("AVI ");
    fcc("LIST");
    // Records the offset of this LIST's size field so that it can be patched once its content is
    // written.
    const int hdrl = int(b.size());
    u32(0);
    fcc("hdrl");
    fcc("avih");
    // The chunk size is 56 bytes, matching the fourteen 32-bit values that follow.
    u32(56);
    for (quint32 v : {100000u, frameSize * 10, 0u, 0x10u, quint32(frames), 0u, 1u, frameSize, quint32(width), quint32(height), 0u, 0u, 0u, 0u})
        u32(v);
    fcc("LIST");
    const int strl = int(b.size());
    u32(0);
    fcc("strl");
    fcc("strh");
    // The size 56 equals the two tags, one word, two halves, eight words and four halves written
    // next: 8+4+4+32+8.
    u32(56);
    fcc("vids");
    fcc("DIB ");
    u32(0);
    u16(0);
    u16(0);
    for (quint32 v : {0u, 1u, 10u, 0u, quint32(frames), frameSize, 0xFFFFFFFFu, 0u})
        u32(v);
    u16(0);
    u16(0);
    u16(quint16(width));
    u16(quint16(height));
    fcc("strf");
    // The size 40 covers the ten values after it: six words and two halves in the first part, then
    // six more words (4+4+4+2+2+24).
    u32(40);
    u32(40);
    u32(quint32(width));
    u32(quint32(height));
    u16(1);
    u16(24);
    for (quint32 v : {0u, frameSize, 0u, 0u, 0u, 0u})
        u32(v);
    // A LIST size counts from just after its size field: length minus field offset minus 4. strl
    // lies inside hdrl and both end here, so both can be patched now.
    patch(strl, quint32(b.size() - strl - 4));
    patch(hdrl, quint32(b.size() - hdrl - 4));
    fcc("LIST");
    const int movi = int(b.size());
    u32(0);
    fcc("movi");
    for (int i = 0; i < frames; ++i) {
        fcc("00db");
        u32(frameSize);
        // Frame i is filled with the byte 0x40*i, so frames 0, 1 and 2 hold 0x00, 0x40 and 0x80
        // and differ from one another.
        b.append(QByteArray(int(frameSize), char(0x40 * i)));
    }
    patch(movi, quint32(b.size() - movi - 4));
    fcc("idx1");
    // The index has one 16-byte entry per frame: a tag and three words.
    u32(16 * frames);
    for (int i = 0; i < frames; ++i) {
        fcc("00db");
        u32(0x10);
        // Offsets count from the "movi" tag. The first chunk follows it at 4, and each next one
        // lies frameSize + 8 further on, 8 being its tag and size word. At 32x24, frameSize is
        // 2304, giving offsets 4, 2316 and 4628.
        u32(4 + quint32(i) * (frameSize + 8));
        u32(frameSize);
    }
    // The RIFF size is the file length minus the 8 bytes of "RIFF" and the size field itself.
    patch(4, quint32(b.size() - 8));
    QFile f(path);
    // True only if the open, the full write and the flush all succeed.
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size() && f.flush();
}

frmVideo *openVideo()
{
    // The dialog is modeless, so it is not scripted through the prompter. Instead the dialog left
    // open is read from videoDialogState(); null means the command failed.
    if (!RunCommand(QString::fromLatin1(Cmd::Doc::mnuVideoClip)))
        return nullptr;
    return videoDialogState().open;
}

} // namespace

class TstVideo : public QObject {
    Q_OBJECT
private slots:
    // Chooses the media module once, before any slot runs.
    void initTestCase() { QVERIFY(UseMediaModule(QStringLiteral(QUIRE97_MEDIA_MODULE))); }
    void measureClip();
    void browseMeasuresChosenFile();
    void tagAndKeptSettings();
    void previewIsLocalOnly_data();
    void previewIsLocalOnly();
    void previewGivesTheKeyboardBack();
    void previewHasSoundAndNamesASound();
    void previewGivesUpOnASilentPlayer();
};

void TstVideo::measureClip()
{
    QTemporaryDir dir;
    const QString clip = dir.path() + QStringLiteral("/Clip.avi");
    QVERIFY(writeAvi(clip, 64, 48));
    QCOMPARE(MeasureVideo(dir.path() + QStringLiteral("/none.avi"), 500), QSize());
    // A missing file and a folder both give an empty QSize instead of an error.
    QCOMPARE(MeasureVideo(dir.path(), 500), QSize()); // a folder is no clip
    const QSize size = MeasureVideo(clip);
    // The test is skipped only when measuring came back empty and Media() reports no backend; a
    // wrong non-empty size still fails.
    if (size.isEmpty() && !Media()->isAvailable())
        QSKIP("the media stack has no backend here");
    QCOMPARE(size, QSize(64, 48));
}

void TstVideo::browseMeasuresChosenFile()
{
    QTemporaryDir dir;
    const QString clip = dir.path() + QStringLiteral("/Clip.AVI");
    QVERIFY(writeAvi(clip, 80, 60));
    EditorProgram p;
    p.open();
    frmVideo *w = openVideo();
    QVERIFY(w);
    // With optFullPath[1] chosen, the box gets only the lower-cased file name, while the size and
    // the preview use the real path that was chosen.
    w->optFullPath[1]->setChecked(true);
    p.f.prompter.expectOpenFile(clip);
    w->cmdBrowse->click();
    // The box holds the lower-cased name, the size comes from the file chosen.
    QCOMPARE(w->txtURL->text(), QStringLiteral("clip.avi"));
    if (w->txtWidth->text().isEmpty() && !Media()->isAvailable())
        QSKIP("the media stack has no backend here");
    QCOMPARE(w->txtWidth->text(), QStringLiteral("80"));
    QCOMPARE(w->txtHeight->text(), QStringLiteral("60"));
    // The preview plays the file chosen, not the name in the box.
    bool played = false;
    const auto watch = [&played](QDialog &d) {
        auto &preview = static_cast<frmVideoPreview &>(d);
        preview.show();
        // Waits up to 5 s for whichever comes first: playback stopped, position past 0, or a
        // failure.
        QTRY_VERIFY_WITH_TIMEOUT(!preview.video()->isPlaying() || preview.video()->position() > 0 || !preview.failure().isEmpty(), 5000);
        // Requires no failure and a source ending in the chosen file's real case, "/Clip.AVI", not
        // the box's "clip.avi".
        played = preview.failure().isEmpty() && preview.video()->source().endsWith(QLatin1String("/Clip.AVI"));
        preview.cmdClose->click();
    };
    p.f.prompter.expectDialog(QStringLiteral("frmVideoPreview"), [watch](QDialog &d) {
        watch(d);
        return int(QDialog::Rejected);
    });
    w->cmdPreview->click();
    QVERIFY(played);
    // A clip that cannot be read empties the size boxes.
    p.f.prompter.expectOpenFile(dir.path() + QStringLiteral("/gone.avi"));
    // gone.avi was never written, so measuring fails and both boxes lose their 80 and 60.
    w->cmdBrowse->click();
    QCOMPARE(w->txtWidth->text(), QString());
    QCOMPARE(w->txtHeight->text(), QString());
    w->close();
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstVideo::tagAndKeptSettings()
{
    EditorProgram p;
    EditorControl *e = p.open()->Editor();
    frmVideo *w = openVideo();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Video Clip"));
    QVERIFY(!w->pnlAdvanced->isVisibleTo(w));
    w->cmdResize->click();
    QVERIFY(w->pnlAdvanced->isVisibleTo(w));
    QCOMPARE(w->lstURLPrefixes->count(), 5);
    w->lstURLPrefixes->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for user picks, so the signal
    // is emitted by hand to make the dialog apply the prefix.
    emit w->lstURLPrefixes->activated(1);
    // insert adds at the cursor, after the prefix the activation placed in the box.
    w->txtURL->insert(QStringLiteral("host/clip.avi"));
    w->chkShowControls->setChecked(true);
    w->chkPageOpen->setChecked(true);
    w->chkMouseOver->setChecked(true);
    w->chkInfinite->setChecked(true);
    // Checking Infinite disables the loop count box.
    QVERIFY(!w->txtLoopCount->isEnabled());
    w->txtWidth->setText(QStringLiteral("320"));
    w->txtHeight->setText(QStringLiteral("240"));
    w->optClipAlignment[8]->setChecked(true);
    w->cmdOK->click();
    // Both start events are joined into one comma-separated START value, and Infinite gives
    // LOOPCOUNT=INFINITE. optClipAlignment[8] gives ALIGN=ABSBOTTOM.
    QCOMPARE(e->TextAll(), QStringLiteral("<IMG DYNSRC=\"HTTP://host/clip.avi\" CONTROLS START=\"FILEOPEN,MOUSEOVER\" "
                                          "LOOPCOUNT=INFINITE WIDTH=320 HEIGHT=240 ALIGN=ABSBOTTOM>\r\n"));
    // QTRY waits until the kept pointer is cleared after OK, so the next openVideo builds a new
    // dialog rather than returning this one.
    QTRY_VERIFY(!videoDialogState().open);
    // Opened again: every field as it was, the loop box still disabled.
    w = openVideo();
    QVERIFY(w);
    // Unlike frmObjects, this dialog reopens with its advanced panel still expanded.
    QVERIFY(w->pnlAdvanced->isVisibleTo(w));
    QCOMPARE(w->txtURL->text(), QStringLiteral("HTTP://host/clip.avi"));
    QVERIFY(w->chkInfinite->isChecked() && !w->txtLoopCount->isEnabled());
    QVERIFY(w->optClipAlignment[8]->isChecked());
    w->chkInfinite->setChecked(false);
    // Unchecking Infinite shows a loop count of "1".
    QCOMPARE(w->txtLoopCount->text(), QStringLiteral("1"));
    w->close();
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstVideo::previewIsLocalOnly_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("message");
    // A whitespace-only URL counts as no clip at all.
    QTest::newRow("empty") << "  " << "You haven't specified a video clip to preview yet";
    QTest::newRow("remote") << "http://host/clip.avi" << "Only local video files can be previewed.";
    // A bare name never picked through Browse is refused like a remote URL, since no local file
    // was chosen.
    QTest::newRow("name only, never chosen") << "clip.avi" << "Only local video files can be previewed.";
    QTest::newRow("missing file") << "file:///nowhere/clip.avi" << "was not found";
}

void TstVideo::previewIsLocalOnly()
{
    QFETCH(QString, url);
    QFETCH(QString, message);
    EditorProgram p;
    p.open();
    frmVideo *w = openVideo();
    QVERIFY(w);
    w->txtURL->setText(url);
    p.f.prompter.expectMessage(message);
    w->cmdPreview->click();
    QCOMPARE(p.f.prompter.pending(), 0);
    w->close();
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

// The preview window, closed with Esc: the dialog has the keyboard again, on
// the button that opened it, not the main window or the page.
void TstVideo::previewGivesTheKeyboardBack()
{
    QTemporaryDir dir;
    const QString clip = dir.path() + QStringLiteral("/clip.avi");
    QVERIFY(writeAvi(clip, 32, 24));
    EditorProgram p;
    EditorControl *e = p.open()->Editor();
    frmVideo *w = openVideo();
    QVERIFY(w);
    p.f.prompter.expectOpenFile(clip);
    w->cmdBrowse->click();
    // The dialog must be the active window before the preview opens, so that the return of focus
    // afterwards can be checked.
    w->activateWindow();
    QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    p.f.prompter.expectDialog(QStringLiteral("frmVideoPreview"), [](QDialog &d) {
        // A zero-delay timer runs once exec's event loop has started. It waits for the preview to
        // be active, then sends Esc to its focus widget. If the preview is still visible, done(-1)
        // ends it so exec cannot block the test.
        QTimer::singleShot(0, &d, [&d] {
            if (QTest::qWaitFor([&d] { return QApplication::activeWindow() == &d; }))
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
            if (d.isVisible())
                d.done(-1);
        });
        // exec shows the preview modally, so Esc and focus pass through a real window.
        return d.exec();
    });
    w->cmdPreview->setFocus(Qt::TabFocusReason);
    // Space on the focused button opens the preview, as a keyboard user would.
    QTest::keyClick(w->cmdPreview, Qt::Key_Space);
    QCOMPARE(p.f.prompter.pending(), 0);
    QTRY_COMPARE(QGuiApplication::focusWindow(), w->windowHandle());
    QCOMPARE(QApplication::focusWidget(), w->cmdPreview);
    // Typed keys must reach the dialog, not the page; the editor staying empty proves it.
    for (const char c : {'m', 'o', 'r', 'e'})
        QTest::keyClick(QGuiApplication::focusWindow(), c);
    QCOMPARE(e->TextAll(), QString());
    w->close();
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

// The preview plays a clip with its sound; a sound file chosen as the clip
// is named as such rather than reported as a failing stream, and no preview
// window shows for it.
void TstVideo::previewHasSoundAndNamesASound()
{
    QTemporaryDir dir;
    const QString clip = dir.path() + QStringLiteral("/clip.avi");
    const QString sound = dir.path() + QStringLiteral("/tune.wav");
    QVERIFY(writeAvi(clip, 32, 24));
    QVERIFY(writeWav(sound));
    EditorProgram p;
    p.open();
    frmVideo *w = openVideo();
    QVERIFY(w);
    p.f.prompter.expectOpenFile(clip);
    w->cmdBrowse->click();
    bool withSound = false;
    p.f.prompter.expectDialog(QStringLiteral("frmVideoPreview"), [&withSound](QDialog &d) {
        auto &preview = static_cast<frmVideoPreview &>(d);
        // Searches the video widget's children for the QMediaPlayer; withSound is true once that
        // player's audioOutput property is set.
        for (QObject *child : preview.video()->widget()->children())
            if (child->inherits("QMediaPlayer"))
                withSound = child->property("audioOutput").value<QObject *>() != nullptr;
        return int(QDialog::Rejected);
    });
    w->cmdPreview->click();
    QVERIFY(withSound);
    // Everything after the sound check needs a backend; without one the test stops here as
    // skipped.
    if (!Media()->isAvailable())
        QSKIP("the media stack has no backend here");

    // The preview window never shows for it (nor takes the keyboard): the box alone tells.
    p.f.prompter.expectOpenFile(sound);
    w->cmdBrowse->click();
    // No frmVideoPreview script is queued here, so a preview window for the sound file would show
    // up in unexpected().
    p.f.prompter.expectMessage(QStringLiteral("tune.wav has no picture to preview: it holds sound only, not a video clip."));
    w->cmdPreview->click();
    QCOMPARE(p.f.prompter.pending(), 0);
    w->close();
    // On failure, prints the unexpected prompts one per line.
    QVERIFY2(p.f.prompter.unexpected().isEmpty(), qPrintable(p.f.prompter.unexpected().join(u'\n')));
}

// A player that never tells what the clip holds fails the preview after its
// time limit, stopped, the window never shown; the dialog then names the failure.
void TstVideo::previewGivesUpOnASilentPlayer()
{
    QTemporaryDir dir;
    const QString clip = dir.path() + QStringLiteral("/clip.avi");
    QVERIFY(writeAvi(clip, 32, 24));
    EditorProgram p;
    QVERIFY(Media());
    // The preview is built directly on the clip path, bypassing frmVideo.
    frmVideoPreview preview(clip);
    VideoOutput *video = preview.video();
    // The player's reports go nowhere; a late stand-in for one ends a wait with no limit.
    const auto failed = video->failed;
    video->failed = nullptr;
    video->picture = nullptr;
    video->noPicture = nullptr;
    QTimer unstick;
    unstick.setSingleShot(true);
    // 60 s is far beyond the 1000 ms limit below, so this only fires if that limit is not kept.
    // Its "waited on" text would then become the failure, and the compare below would fail.
    QObject::connect(&unstick, &QTimer::timeout, &preview, [failed] { failed(QStringLiteral("waited on"), false); });
    unstick.start(60000);
    // The 1000 ms limit is reported in whole seconds: "(no picture within 1 s)".
    QVERIFY(!preview.startPlaying(1000));
    QCOMPARE(preview.failure(), QStringLiteral("(no picture within 1 s)"));
    QVERIFY(!video->isPlaying());
    QVERIFY(!preview.isVisible());
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
}

QTEST_MAIN(TstVideo)
#include "tst_video.moc"
