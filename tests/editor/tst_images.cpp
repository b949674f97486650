// The image tag: the image dialog and the tag it makes, choosing and
// measuring a picture, the preview, and the Image command on a document.

#include "AppFixture.h"
#include "EditorProgram.h"
#include "CommandTable.h"
#include "TestPictures.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "MainCommands.h"
#include "UrlPickList.h"
#include "frmImageEntry.h"
#include "frmImagePreview.h"
#include "modEditor.h"
#include "modImages.h"
#include "modTagInsert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

namespace {

// What a test types into the image dialog before pressing OK.
struct Typed {
    // Arguments follow the order of the dialog's text boxes, so a row can give only the leading
    // fields and leave the rest empty; the defaults stand for empty boxes.
    Typed(QString u = {}, QString a = {}, QString w = {}, QString h = {}, QString hs = {}, QString vs = {},
          QString b = {}, QString m = {})
        : url(u), alt(a), width(w), height(h), hspace(hs), vspace(vs), border(b), useMap(m)
    {
    }
    QString url, alt, width, height, hspace, vspace, border, useMap;
    // Index into optImagePosition; 0 is the option the dialog starts with on its first opening, as
    // reopenShowsLastOk checks.
    int align = 0;
    bool isMap = false;
};

// Builds a dialog handler for the prompter. It fills every box from t, picks the alignment option,
// sets the map check box and presses OK. It returns the dialog's result code, so the code under
// test sees an accepted dialog.
std::function<int(QDialog &)> typeAndOk(const Typed &t)
{
    // t is captured by value, so the handler stays valid after the caller's temporary Typed is
    // gone.
    return [t](QDialog &d) {
        auto &e = static_cast<frmImageEntry &>(d);
        e.txtURL->setText(t.url);
        e.TxtAltText->setText(t.alt);
        e.txtWidth->setText(t.width);
        e.txtHeight->setText(t.height);
        e.txtHspace->setText(t.hspace);
        e.txtVspace->setText(t.vspace);
        e.txtBorder->setText(t.border);
        e.txtUseMap->setText(t.useMap);
        // No bounds check here: align must be a valid index into optImagePosition.
        e.optImagePosition[t.align]->setChecked(true);
        e.chkIsMap->setChecked(t.isMap);
        e.cmdOK->click();
        // Clicking OK has already closed the dialog, so result() reports how it ended rather than
        // a code chosen by the test.
        return e.result();
    };
}

// Writes a solid-colour PNG of the given size into the fixture's temporary folder; the tests only
// read back its size.
QString writePng(const AppFixture &f, const QString &name, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    const QString path = f.tempPath(name);
    // A failed save returns an empty path, which browseMeasuresPicture catches with its isEmpty
    // check.
    if (!img.save(path, "PNG"))
        return QString();
    return path;
}

// Each test builds its own Fixture, so settings and prompter expectations do not carry from one
// test to the next.
struct Fixture {
    AppFixture f;
    Fixture() { f.usePlainFolders(); }
};

} // namespace

class TestImages : public QObject {
    Q_OBJECT

private slots:
    void tagFromDialog_data();
    void tagFromDialog();
    void cancelGivesNothing();
    void reopenShowsLastOk();
    void borderFollowsTheBox();
    void urlForFile_data();
    void urlForFile();
    void chooseImageFolder();
    void browseMeasuresPicture_data();
    void browseMeasuresPicture();
    void prefixReplacesSelection_data();
    void prefixReplacesSelection();
    void browseWithPreview();
    void previewFitsPicture();
    void previewRefusesUnreadable_data();
    void previewRefusesUnreadable();
    void imageCommandInsertsTag();
};

// The expected tags pin the builder's rules. The URL is trimmed and attributes come in a fixed
// order. ALIGN uses the word for the chosen option, and the lower-case setting changes names and
// words but not values. A USEMAP value without '#' gets one in front. Number boxes are rounded
// half to even, capped at 32767, and dropped when not a number or negative.
void TestImages::tagFromDialog_data()
{
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("tag");

    QTest::newRow("source only") << Typed{QStringLiteral("logo.gif")} << false
                                 << QStringLiteral("<IMG SRC=\"logo.gif\">\r\n");
    QTest::newRow("source trimmed") << Typed{QStringLiteral("  pics/a b.gif  ")} << false
                                    << QStringLiteral("<IMG SRC=\"pics/a b.gif\">\r\n");
    // Alignment index 2 gives MIDDLE. HSPACE and VSPACE stay empty and so are left out, while
    // BORDER "0" is kept.
    Typed all{QStringLiteral("Logo.GIF"), QStringLiteral("Logo"), QStringLiteral("120"), QStringLiteral("60"),
              QString(), QString(), QStringLiteral("0"), QStringLiteral("nav")};
    all.align = 2;
    all.isMap = true;
    QTest::newRow("every attribute")
        << all << false
        << QStringLiteral("<IMG SRC=\"Logo.GIF\" ALT=\"Logo\" ALIGN=\"MIDDLE\" WIDTH=120 HEIGHT=60 BORDER=0 "
                          "USEMAP=\"#nav\" ISMAP>\r\n");
    // Same input as the row above; only the names and the ALIGN word change case, not "Logo.GIF".
    QTest::newRow("every attribute, lower case")
        << all << true
        << QStringLiteral("<img src=\"Logo.GIF\" alt=\"Logo\" align=\"middle\" width=120 height=60 border=0 "
                          "usemap=\"#nav\" ismap>\r\n");
    // 12.5 rounds down to 12 and 13.5 up to 14, the half-to-even rule. "maps.html#Nav" already
    // holds a '#', so it is kept as typed.
    Typed spacing{QStringLiteral("x.jpg"), QString(), QString(), QString(), QStringLiteral("12.5"),
                  QStringLiteral("13.5"), QStringLiteral("2"), QStringLiteral("maps.html#Nav")};
    spacing.align = 8;
    QTest::newRow("halves to even, border number, map with #")
        << spacing << false
        << QStringLiteral("<IMG SRC=\"x.jpg\" ALIGN=\"ABSBOTTOM\" HSPACE=12 VSPACE=14 BORDER=2 "
                          "USEMAP=\"maps.html#Nav\">\r\n");
    // "abc" and "-4" are dropped, 99999 is capped at 32767, and " 7px" is read as 7 from its
    // leading digits.
    QTest::newRow("not numbers, too large")
        << Typed{QStringLiteral("x.jpg"), QString(), QStringLiteral("abc"), QStringLiteral("99999"),
                 QStringLiteral("-4"), QStringLiteral(" 7px")}
        << false << QStringLiteral("<IMG SRC=\"x.jpg\" HEIGHT=32767 VSPACE=7>\r\n");
}

void TestImages::tagFromDialog()
{
    QFETCH(Typed, typed);
    QFETCH(bool, lower);
    QFETCH(QString, tag);
    Fixture x;
    // Case comes from the settings at the moment the tag is built, not from the dialog.
    x.f.ctx.settings.LowerCaseFlag = lower;
    // The prompter answers the next frmImageEntry it is asked to show with this handler instead of
    // waiting for a user.
    x.f.prompter.expectDialog(QStringLiteral("frmImageEntry"), typeAndOk(typed));
    QCOMPARE(BuildImageTag(), tag);
    const ImageRunState &st = imageState();
    QVERIFY(!st.ImageCancelled);
    // ImageUrl keeps the untrimmed text, while the tag holds the trimmed one.
    QCOMPARE(st.ImageUrl, typed.url);
    QCOMPARE(UrlPickList(), QStringList{typed.url}); // untrimmed, as typed
    // Any dialog or message the code raised without a matching expectation would be listed here.
    QVERIFY(x.f.prompter.unexpected().isEmpty());
}

void TestImages::cancelGivesNothing()
{
    Fixture x;
    x.f.prompter.expectDialog(QStringLiteral("frmImageEntry"), [](QDialog &d) {
        auto &e = static_cast<frmImageEntry &>(d);
        e.txtURL->setText(QStringLiteral("a.gif"));
        e.cmdCancel->click();
        return e.result();
    });
    QCOMPARE(BuildImageTag(), QString());
    QVERIFY(imageState().ImageCancelled);
    // On Cancel the stored URL becomes the marker "TEXT CANCELLED", and the pick list stays empty.
    QCOMPARE(imageState().ImageUrl, QStringLiteral("TEXT CANCELLED"));
    QVERIFY(UrlPickList().isEmpty());

    // Closed any other way counts as Cancel too.
    x.f.prompter.expectDialog(QStringLiteral("frmImageEntry"), [](QDialog &) { return int(QDialog::Rejected); });
    // AskImageTag hands back the marker itself, while BuildImageTag turns a cancel into an empty
    // tag.
    QCOMPARE(AskImageTag(), QStringLiteral("TEXT CANCELLED"));
}

void TestImages::reopenShowsLastOk()
{
    Fixture x;
    Typed t{QStringLiteral("logo.gif"), QStringLiteral("Logo"), QStringLiteral("120")};
    t.align = 5;
    // The handler first checks the defaults of a first opening and only then changes the expanded
    // state, alignment and preview. The second opening can then tell what was remembered.
    x.f.prompter.expectDialog(QStringLiteral("frmImageEntry"), [t](QDialog &d) {
        auto &e = static_cast<frmImageEntry &>(d);
        // First opening: compact, file name only, preview on.
        if (e.IsExpanded() || !e.optFullPath[1]->isChecked() || !e.chkPreview->isChecked() ||
            !e.optImagePosition[0]->isChecked())
            return -1;
        // Expands the dialog, so the second opening can check that the expanded state is
        // remembered.
        e.cmdResize->click();
        e.optImagePosition[t.align]->click();
        e.chkPreview->setChecked(false);
        return typeAndOk(t)(d);
    });
    // Index 5 gives TEXTTOP; the ALT and WIDTH boxes come through as typed.
    QCOMPARE(BuildImageTag(), QStringLiteral("<IMG SRC=\"logo.gif\" ALT=\"Logo\" ALIGN=\"TEXTTOP\" WIDTH=120>\r\n"));
    QCOMPARE(imageState().ImageAlignWord, QStringLiteral("bottom"));
    QCOMPARE(imageState().ImageAltText, QStringLiteral("Logo"));

    x.f.ctx.settings.LowerCaseFlag = true; // the stored word matches whatever the case
    bool checked = false;
    x.f.prompter.expectDialog(QStringLiteral("frmImageEntry"), [&checked](QDialog &d) {
        auto &e = static_cast<frmImageEntry &>(d);
        checked = e.IsExpanded() && e.optImagePosition[5]->isChecked() && !e.chkPreview->isChecked() &&
                  e.txtURL->text() == QLatin1String("logo.gif") && e.txtWidth->text() == QLatin1String("120") &&
                  e.txtHeight->text().isEmpty() && e.lstURLs->currentText() == QLatin1String("logo.gif") &&
                  e.lstURLPrefixes->itemText(0) == QLatin1String("file:///");
        // A click on another option changes ImageAlignWord at once, even though the dialog is then
        // cancelled.
        e.optImagePosition[1]->click();
        e.cmdCancel->click();
        return e.result();
    });
    QCOMPARE(BuildImageTag(), QString());
    QVERIFY(checked);
    QCOMPARE(imageState().ImageAlignWord, QStringLiteral("top"));
    QCOMPARE(imageState().ImageAttributes.Align, QStringLiteral("TEXTTOP")); // Cancel keeps the record
}

void TestImages::borderFollowsTheBox()
{
    Fixture x;
    // Each call opens the dialog again on the same state with only the border box changed, so the
    // checks below build on one another.
    const auto borderWith = [&](const QString &box) {
        x.f.prompter.expectDialog(QStringLiteral("frmImageEntry"),
                                  typeAndOk(Typed{QStringLiteral("a.gif"), {}, {}, {}, {}, {}, box}));
        return BuildImageTag();
    };
    // Surrounding spaces are trimmed before the border is compared with "0".
    QCOMPARE(borderWith(QStringLiteral(" 0 ")), QStringLiteral("<IMG SRC=\"a.gif\" BORDER=0>\r\n"));
    // A later box that is not "0" drops the BORDER=0 of an earlier OK.
    QCOMPARE(borderWith(QStringLiteral("none")), QStringLiteral("<IMG SRC=\"a.gif\">\r\n"));
    QCOMPARE(borderWith(QStringLiteral("0")), QStringLiteral("<IMG SRC=\"a.gif\" BORDER=0>\r\n"));
    // An empty box after a BORDER=0 also drops it.
    QCOMPARE(borderWith(QString()), QStringLiteral("<IMG SRC=\"a.gif\">\r\n"));
}

// ImageUrlForFile is called with its third argument true in every row, and only the full-path and
// lower-case switches vary.
void TestImages::urlForFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("fullPath");
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<QString>("url");
    QTest::newRow("name only") << QStringLiteral("/srv/Site/Pics/Logo.GIF") << false << false
                               << QStringLiteral("Logo.GIF");
    QTest::newRow("name only, lower case") << QStringLiteral("/srv/Site/Pics/Logo.GIF") << false << true
                                           << QStringLiteral("logo.gif");
    // A file without an extension keeps its whole name.
    QTest::newRow("no extension gives the bare name") << QStringLiteral("/srv/Pics/README") << false << false
                                                      << QStringLiteral("README");
    // The dot in the folder name must not be mistaken for an extension; only the last part of the
    // path counts.
    QTest::newRow("dotted folder, no extension") << QStringLiteral("/srv/a.b/photo") << false << false
                                                 << QStringLiteral("photo");
    QTest::newRow("full path") << QStringLiteral("/srv/Site/Pics/Logo.GIF") << true << false
                               << QStringLiteral("/srv/Site/Pics/Logo.GIF");
    // With full path and lower case together, the folder names are lowered too, not only the file
    // name.
    QTest::newRow("full path, lower case") << QStringLiteral("/srv/Site/Logo.GIF") << true << true
                                           << QStringLiteral("/srv/site/logo.gif");
}

void TestImages::urlForFile()
{
    QFETCH(QString, path);
    QFETCH(bool, fullPath);
    QFETCH(bool, lowerCase);
    QFETCH(QString, url);
    QCOMPARE(ImageUrlForFile(path, fullPath, true, lowerCase), url);
}

void TestImages::chooseImageFolder()
{
    {
        Fixture x;
        x.f.ctx.WorkDir = QStringLiteral("/work/dir");
        // Two answers are queued in order: an empty path, which stands for Cancel, then a chosen
        // file.
        x.f.prompter.expectOpenFile(QString()).expectOpenFile(QStringLiteral("/pics/a/One.gif"));
        x.f.ctx.settings.ImageDirectory = QStringLiteral("/saved/images");
        // The saved ImageDirectory is set before this first call, so the first question starts
        // there.
        QCOMPARE(ChooseImageFile(), QString()); // Cancel
        QCOMPARE(ChooseImageFile(), QStringLiteral("/pics/a/One.gif"));
        // With the saved folder cleared, the third question must fall back to the folder of the
        // file chosen earlier in the run.
        x.f.ctx.settings.ImageDirectory.clear();
        x.f.prompter.expectOpenFile(QString());
        ChooseImageFile();

        const auto &asked = x.f.prompter.asked();
        // Three calls were made, so three questions were asked, and each is recorded with its
        // title, filter and starting folder.
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked.at(0).title, QStringLiteral("Select an image file"));
        // The filter string is a description and pattern pairs joined by '|'.
        QCOMPARE(asked.at(0).text, QStringLiteral("Image Files (*.gif;*.jpg)|*.gif;*.jpg|All Files (*.*)|*.*"));
        QCOMPARE(asked.at(0).detail, QStringLiteral("/saved/images"));
        QCOMPARE(asked.at(2).detail, QStringLiteral("/pics/a")); // the run's last folder comes first
        QCOMPARE(imageState().LastImageDirectory, QStringLiteral("/pics/a"));
    }

    // A new run starts in the work folder.
    Fixture fresh;
    fresh.f.ctx.WorkDir = QStringLiteral("/work/dir");
    fresh.f.prompter.expectOpenFile(QString());
    ChooseImageFile();
    QCOMPARE(fresh.f.prompter.asked().at(0).detail, QStringLiteral("/work/dir"));
}

void TestImages::browseMeasuresPicture_data()
{
    QTest::addColumn<QString>("name");
    // The other values are JPEG orientation tags: 1 is upright and 6 is shown turned a quarter.
    QTest::addColumn<int>("orientation"); // 0: a PNG without one
    QTest::addColumn<QString>("tag");
    QTest::newRow("no extension") << QStringLiteral("Shot") << 0
                                  << QStringLiteral("<IMG SRC=\"shot\" WIDTH=37 HEIGHT=21>\r\n");
    QTest::newRow("photo upright") << QStringLiteral("photo.jpg") << 1
                                   << QStringLiteral("<IMG SRC=\"photo.jpg\" WIDTH=37 HEIGHT=21>\r\n");
    // Stored 37 x 21, shown turned a quarter: the page shows it 21 wide.
    QTest::newRow("photo turned") << QStringLiteral("photo.jpg") << 6
                                  << QStringLiteral("<IMG SRC=\"photo.jpg\" WIDTH=21 HEIGHT=37>\r\n");
}

void TestImages::browseMeasuresPicture()
{
    QFETCH(QString, name);
    QFETCH(int, orientation);
    QFETCH(QString, tag);
    Fixture x;
    QString path = x.f.tempPath(name);
    // writePng returns an empty path on failure, which the check below catches; writeOrientedJpeg
    // reports failure through its bool.
    if (orientation == 0)
        path = writePng(x.f, name, QSize(37, 21));
    else
        QVERIFY(writeOrientedJpeg(path, QSize(37, 21), orientation));
    QVERIFY(!path.isEmpty());
    // Preview is turned off so Browse goes straight from the open-file answer to the boxes with no
    // preview dialog. The URL, width and height boxes then come from the picture, replacing
    // "old.gif".
    x.f.prompter.expectDialog(QStringLiteral("frmImageEntry"), [](QDialog &d) {
        auto &e = static_cast<frmImageEntry &>(d);
        e.chkPreview->setChecked(false);
        e.txtURL->setText(QStringLiteral("old.gif"));
        e.cmdBrowse->click();
        e.cmdOK->click();
        return e.result();
    });
    x.f.prompter.expectOpenFile(path);
    QCOMPARE(BuildImageTag(), tag);
    // Browsing saves the picture's folder in the settings; tempPath of an empty name ends with a
    // separator, which chopped(1) removes.
    QCOMPARE(x.f.ctx.settings.ImageDirectory, x.f.tempPath(QString()).chopped(1));
}

void TestImages::prefixReplacesSelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length"); // 0: the caret at start
    QTest::addColumn<QString>("after");
    QTest::newRow("whole box selected") << QStringLiteral("old.gif") << 0 << 7 << QStringLiteral("HTTP://");
    QTest::newRow("part selected") << QStringLiteral("xx/pics/a.gif") << 0 << 2 << QStringLiteral("HTTP:///pics/a.gif");
    QTest::newRow("middle selected") << QStringLiteral("a/xx/b.gif") << 2 << 2 << QStringLiteral("a/HTTP:///b.gif");
    QTest::newRow("caret only") << QStringLiteral("site.org/a.gif") << 0 << 0
                                << QStringLiteral("HTTP://site.org/a.gif");
}

// Choosing a prefix takes the focus from the URL box (which drops its
// selection) and still replaces the part that was selected.
void TestImages::prefixReplacesSelection()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, after);
    Fixture x;
    QString shown, second;
    x.f.prompter.expectDialog(QStringLiteral("frmImageEntry"), [&](QDialog &d) {
        auto &e = static_cast<frmImageEntry &>(d);
        // Focus moves only take effect in an active window, so the dialog is shown and the test
        // waits for activation first.
        d.show();
        d.activateWindow();
        // If the window never becomes active the handler gives up and shown stays empty, so the
        // comparison below fails.
        if (!QTest::qWaitForWindowActive(&d))
            return -1;
        e.txtURL->setFocus();
        e.txtURL->setText(text);
        if (length > 0)
            e.txtURL->setSelection(start, length);
        else
            e.txtURL->setCursorPosition(start);
        // Moving the focus to the prefix list is the step that clears the URL box's selection, so
        // the code must have remembered it beforehand.
        e.lstURLPrefixes->setFocus(Qt::MouseFocusReason);
        emit e.lstURLPrefixes->activated(1);
        shown = e.txtURL->text();
        // A second prefix goes where the first one ended.
        emit e.lstURLPrefixes->activated(1);
        second = e.txtURL->text();
        e.cmdCancel->click();
        return e.result();
    });
    BuildImageTag();
    QCOMPARE(shown, after);
    QCOMPARE(second, QString(after).insert(after.indexOf(QLatin1String("HTTP://")) + 7, QLatin1String("HTTP://")));
}

void TestImages::browseWithPreview()
{
    Fixture x;
    const QString first = writePng(x.f, QStringLiteral("first.png"), QSize(10, 10));
    const QString second = writePng(x.f, QStringLiteral("second.png"), QSize(20, 30));
    QString afterCancel;
    x.f.prompter.expectDialog(QStringLiteral("frmImageEntry"), [&afterCancel](QDialog &d) {
        auto &e = static_cast<frmImageEntry &>(d);
        e.txtURL->setText(QStringLiteral("keep.gif"));
        e.cmdBrowse->click();
        // Records the URL and width boxes after the first Browse, whose preview was cancelled, as
        // "URL|width".
        afterCancel = e.txtURL->text() + QLatin1Char('|') + e.txtWidth->text();
        e.cmdBrowse->click();
        e.cmdOK->click();
        return e.result();
    });
    // Browse, preview cancelled: the URL box stays.
    x.f.prompter.expectOpenFile(first);
    x.f.prompter.expectDialog(QStringLiteral("frmImagePreview"), [](QDialog &d) {
        static_cast<frmImagePreview &>(d).cmdCancel->click();
        return d.result();
    });
    // Browse again; the preview's own Browse swaps the file, then OK.
    x.f.prompter.expectOpenFile(first);
    x.f.prompter.expectDialog(QStringLiteral("frmImagePreview"), [](QDialog &d) {
        auto &p = static_cast<frmImagePreview &>(d);
        p.cmdBrowse->click();
        p.cmdOK->click();
        return d.result();
    });
    x.f.prompter.expectOpenFile(second);
    // Only the file picked through the preview's Browse reaches the tag, with its 20 by 30 size.
    QCOMPARE(BuildImageTag(), QStringLiteral("<IMG SRC=\"second.png\" WIDTH=20 HEIGHT=30>\r\n"));
    // A cancelled preview leaves the URL box as typed and fills no width.
    QCOMPARE(afterCancel, QStringLiteral("keep.gif|"));
    QVERIFY(x.f.prompter.unexpected().isEmpty());
    // Every queued answer must have been used, which shows the preview's Browse asked for a file.
    QCOMPARE(x.f.prompter.pending(), 0);
}

void TestImages::previewFitsPicture()
{
    // Pictures are centred in a 268 by 215 area at (50, 14). A 100 by 40 picture sits at x 50 +
    // 134 - 50 = 134 and y 14 + 107 - 20 = 101.
    QCOMPARE(PreviewViewportRect(QSize(100, 40)), QRect(50 + 134 - 50, 14 + 107 - 20, 100, 40));
    // A picture larger than the area is clipped to the area itself, not scaled.
    QCOMPARE(PreviewViewportRect(QSize(600, 215)), QRect(50, 14, 268, 215));

    Fixture x;
    // The preview reads its file from the shared image state, so it must be set before
    // ShowImagePreview.
    imageState().ImagePreviewFile = writePng(x.f, QStringLiteral("wide.png"), QSize(500, 60));
    QRect view, hBar;
    bool hVisible = false, vVisible = true;
    x.f.prompter.expectDialog(QStringLiteral("frmImagePreview"), [&](QDialog &d) {
        auto &p = static_cast<frmImagePreview &>(d);
        d.show();
        view = p.picImage->geometry();
        hBar = p.HScroll1->geometry();
        hVisible = p.HScroll1->isVisible();
        vVisible = p.VScroll1->isVisible();
        p.cmdOK->click();
        return d.result();
    });
    ShowImagePreview();
    QVERIFY(imageState().ImagePreviewAccepted);
    // The 500 wide picture is clipped to 268 but its 60 height fits, so it is centred vertically:
    // 14 + 107 - 30 = 91.
    QCOMPARE(view, QRect(50, 14 + 107 - 30, 268, 60));
    // The horizontal scroll bar sits directly below the view.
    QCOMPARE(hBar.top(), view.bottom() + 1);
    QVERIFY(hVisible);
    // Only the width overflows, so only the horizontal bar is shown.
    QVERIFY(!vVisible);
}

void TestImages::previewRefusesUnreadable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::newRow("not a picture") << QStringLiteral("text") << QStringLiteral("Unsupported image format");
    QTest::newRow("fifo") << QStringLiteral("fifo") << QStringLiteral("Not a regular file");
}

void TestImages::previewRefusesUnreadable()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    Fixture x;
    const QString path = x.f.tempPath(QStringLiteral("picture.jpg"));
    // Owner read/write permissions; a FIFO has no picture data and no writer.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        writeBytes(path, "<html>not a picture</html>\n");
    ImageRunState &st = imageState();
    st.ImagePreviewFile = path;
    // Set to true first, so the check below shows that the failure cleared it.
    st.ImagePreviewAccepted = true;
    // The loader's error, the picture box's, then the preview's own; the
    // preview window itself never opens.
    x.f.prompter.expectMessage(error + QStringLiteral(": ") + path)
        .expectMessage(path + QStringLiteral(" is not a valid format."))
        .expectMessage(QStringLiteral("Problem with picture file"));
    QElapsedTimer clock;
    clock.start();
    ShowImagePreview();
    // A reader opening a FIFO with no writer can block, so finishing within five seconds shows the
    // file is refused without being read.
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY(!st.ImagePreviewAccepted);
    // Messages are recorded as "title|text"; the last one carries the "Image Error" title.
    QCOMPARE(x.f.prompter.messages().last(), QStringLiteral("Image Error|Problem with picture file"));
}

void TestImages::imageCommandInsertsTag()
{
    EditorProgram x;
    // The tag lands between "a" and "b", so this document's insertion point is after the first
    // character.
    Document *w = x.open(QStringLiteral("ab"), 1);

    x.f.prompter.expectDialog(QStringLiteral("frmImageEntry"), typeAndOk(Typed{QStringLiteral("a.gif")}));
    QVERIFY(RunCommand(QStringLiteral("cmdImage")));
    // The tag, with its line break, is inserted as built by the dialog.
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("a<IMG SRC=\"a.gif\">\r\nb"));
    QCOMPARE(tagInsert().LastCommandKind, 4);
    // The command also records the inserted text as the last command's text.
    QCOMPARE(tagInsert().LastCommandText, QStringLiteral("<IMG SRC=\"a.gif\">\r\n"));

    // Cancel inserts nothing.
    x.f.prompter.expectDialog(QStringLiteral("frmImageEntry"), [](QDialog &) { return int(QDialog::Rejected); });
    QVERIFY(RunCommand(QStringLiteral("cmdImage")));
    // The text is unchanged, and RunCommand still reports success after a cancel.
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("a<IMG SRC=\"a.gif\">\r\nb"));
}

QTEST_MAIN(TestImages)
#include "tst_images.moc"
