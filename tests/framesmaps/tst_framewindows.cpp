// The frame-set builder's windows: choosing a layout on the chooser,
// filling in frames on the settings window, and the page they leave in a
// new document.

#include "EditorProgram.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "FrameSets.h"
#include "frmFillFrames.h"
#include "frmFrames.h"
#include "modFramesMaps.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Clicks the chooser at a point given in its grid units.
void clickGrid(frmFrames &d, QPointF units)
{
    // Converts the point from the chooser's own grid units to widget pixels through fromUnits
    // before clicking, so the same units reach the same thumbnail at any widget size.
    QTest::mouseClick(d.Picture1, Qt::LeftButton, {}, d.Picture1->fromUnits(units).toPoint());
}

QPointF thumbnailMiddle(int column, int row)
{
    // Adds half a thumbnail's width and height to its top-left corner, which gives the thumbnail's
    // centre in grid units, away from the margins between thumbnails.
    return ThumbnailCorner(column, row) + QPointF(ThumbWidth / 2, ThumbHeight / 2);
}

// Clicks the settings window's layout at fractions of its drawn rectangle.
void clickFrame(frmFillFrames &d, double fx, double fy)
{
    // Fractions are taken of the drawn layout rectangle, not of the widget: for example (0.5, 0.8)
    // is the horizontal middle, 80% of the way down, which falls in the lower 75% row of layout 9.
    const QRectF r = d.Picture1->layoutRect();
    QTest::mouseClick(d.Picture1, Qt::LeftButton, {},
                      QPointF(r.left() + fx * r.width(), r.top() + fy * r.height()).toPoint());
}

void showAndWait(QDialog &d)
{
    // Clicks and key presses sent before the window is exposed could miss the widgets, so every
    // dialog handler waits here first.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
}

std::function<int(QDialog &)> chooseLayout(int column, int row)
{
    // The returned handler clicks one thumbnail and hands the dialog's result back to the prompter
    // as the dialog's outcome.
    return [column, row](QDialog &dialog) {
        // The prompter only calls this handler for the dialog registered as "frmFrames", so the
        // cast matches the dialog shown.
        auto &d = static_cast<frmFrames &>(dialog);
        showAndWait(d);
        // The grid keeps its own units whatever the picture's size on screen.
        d.Picture1->resize(461, 347);
        clickGrid(d, thumbnailMiddle(column, row));
        return d.result();
    };
}

void type(QLineEdit *box, const QString &text)
{
    // Focus and select-all come first so the typed keys replace the field's placeholder text
    // instead of being appended to it.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

class TestFrameWindows : public QObject {
    Q_OBJECT

private slots:
    void buildsAPageFromALayout()
    {
        EditorProgram p;
        // Turns on the new-document template with a recognisable head; the page built from the
        // frame set must not contain it, and the setting must still be on afterwards.
        p.f.ctx.settings.InsertTemplateOnNew = true;
        p.f.ctx.settings.TemplateHead = QStringLiteral("HEAD OF TEMPLATE");
        // The window count is taken before the command so that exactly one new document window can
        // be checked.
        const int before = p.windows();
        // The handlers run while the command is still going, so they store what they see here and
        // the checks run after the command returns.
        QString frame2Source, frame1Field, firstField, marker;
        bool disabledAtFirst = false, markerShown = false, fieldSelected = false;
        int picked = 0;
        p.f.prompter.expectDialog(QStringLiteral("frmFrames"), chooseLayout(2, 1)); // layout 9: rows 25%, 75%
        p.f.prompter.expectDialog(QStringLiteral("frmFillFrames"), [&](QDialog &dialog) {
            auto &d = static_cast<frmFillFrames &>(dialog);
            showAndWait(d);
            // Before any frame is picked, both the source field and the create button must be
            // disabled.
            disabledAtFirst = !d.txtSourceURL->isEnabled() && !d.cmdCreateFrameSet->isEnabled();
            clickFrame(d, 0.5, 0.8); // frame 2
            picked = d.CurrentFrame();
            marker = d.lblMarker->text();
            markerShown = d.lblMarker->isVisible();
            firstField = d.txtSourceURL->text();
            // The whole placeholder must be selected when the frame is picked, so the next typing
            // replaces it.
            fieldSelected = d.txtSourceURL->selectedText() == firstField;
            type(d.txtSourceURL, QStringLiteral("main.html"));
            // This choice appears as SCROLLING=no in frame 2's tag checked below.
            d.optScrolling[2]->click();
            clickFrame(d, 0.5, 0.1); // frame 1: frame 2 is kept first
            // Switching to frame 1 must already have stored frame 2's typed source in the shared
            // frame table.
            frame2Source = frameSets().FrameTable[2].src;
            frame1Field = d.txtSourceURL->text();
            type(d.txtSourceURL, QStringLiteral("top.html"));
            // This checkbox produces the NORESIZE line in frame 1's tag checked below.
            d.chkResizeable->click();
            d.cmdCreateFrameSet->click();
            return d.result();
        });
        // The menu command shows the chooser and then the settings window; the queued handlers
        // answer them in that order, and pending() being 0 shows both appeared.
        QVERIFY(Commands().run(QString::fromLatin1(Cmd::Main::mnuQuickFrames)));
        QCOMPARE(p.f.prompter.pending(), 0);
        QVERIFY(disabledAtFirst);
        QCOMPARE(picked, 2);
        QCOMPARE(marker, QStringLiteral("2"));
        QVERIFY(markerShown);
        QCOMPARE(firstField, QStringLiteral("Insert source URL for frame 2"));
        QVERIFY(fieldSelected);
        QCOMPARE(frame2Source, QStringLiteral("main.html"));
        QCOMPARE(frame1Field, QStringLiteral("Insert source URL for frame 1"));
        QCOMPARE(p.windows(), before + 1);
        Document *doc = ActiveDocument();
        QVERIFY(doc);
        const QString text = doc->Editor()->TextAll();
        QVERIFY(!text.contains(QStringLiteral("HEAD OF TEMPLATE")));
        // On failure the first 200 characters of the document are printed.
        QVERIFY2(text.startsWith(QStringLiteral("<HTML>\r\n<HEAD>\r\n")), qPrintable(text.left(200)));
        // Frame 1's tag comes first with top.html and NORESIZE, under the rows attribute of layout
        // 9.
        QVERIFY(text.contains(QStringLiteral("<FRAMESET ROWS=\"25%,75%\">\r\n    <FRAME \r\n    SRC=\"top.html\" \r\n"
                                             "    FRAMEBORDER=yes \r\n    NORESIZE\r\n    >\r\n")));
        QVERIFY(text.contains(QStringLiteral("    SRC=\"main.html\" \r\n    FRAMEBORDER=yes \r\n    SCROLLING=no\r\n")));
        QVERIFY(doc->Changed());
        QVERIFY(p.f.ctx.settings.InsertTemplateOnNew);
        // Any dialog shown without a matching expectation is listed by unexpected().
        QVERIFY(p.f.prompter.unexpected().isEmpty());
    }

    // The chooser without a mouse: it opens with the keyboard on the picture,
    // the arrows move over the grid (stopping at its edges), the picture is
    // named after the layout under the keys, and Enter takes it (a space
    // typed at once chooses nothing).
    void chooserByKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("name");     // the picture's name before the last key
        QTest::addColumn<QString>("frameSet"); // the page's outer start tag
        const int R = Qt::Key_Right, L = Qt::Key_Left, U = Qt::Key_Up, D = Qt::Key_Down;
        // In these rows the expected layout equals column × 4 + row, with the moves stopping at
        // column 3 and row 3: right, right, down reaches (2, 1), that is 2 × 4 + 1 = 9; five downs
        // stop at row 3 and one right gives (1, 3), that is 7.
        QTest::newRow("right, right, down, Enter: layout 9")
            << QList<int>{R, R, D, Qt::Key_Return} << "Frame set: Two rows, 25% and 75%"
            << "<FRAMESET ROWS=\"25%,75%\">";
        QTest::newRow("past the bottom edge, Space chooses nothing: layout 7")
            << QList<int>{D, D, D, D, D, R, Qt::Key_Space, Qt::Key_Return}
            << "Frame set: Two rows, 67% and 33%, the bottom one in two columns" << "<FRAMESET ROWS=\"67%,33%\">";
        QTest::newRow("left and up at the corner, keypad Enter: layout 0")
            << QList<int>{L, U, Qt::Key_Enter} << "Frame set: Two rows, 50% and 50%" << "<FRAMESET ROWS=\"50%,50%\">";
        // Four rights stop at column 3 and one left comes back to (2, 0), that is 8.
        QTest::newRow("to the far right and back: layout 8")
            << QList<int>{R, R, R, R, L, Qt::Key_Return} << "Frame set: Two columns, 25% and 75%"
            << "<FRAMESET COLS=\"25%,75%\">";
    }

    void chooserByKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, name);
        QFETCH(QString, frameSet);
        EditorProgram p;
        const int before = p.windows();
        QString focused, lastName, firstName;
        bool keysChose = false;
        int sent = 0; // keys the chooser was still open for
        p.f.prompter.expectDialog(QStringLiteral("frmFrames"), [&](QDialog &dialog) {
            auto &d = static_cast<frmFrames &>(dialog);
            showAndWait(d);
            // The focused widget's name is recorded on opening; the keyboard must start on the
            // picture.
            focused = d.focusWidget() ? d.focusWidget()->objectName() : QString();
            firstName = d.Picture1->accessibleName();
            for (int key : keys) {
                // Once a key closes the chooser, the rest are not sent, so sent counts only the
                // keys the chooser was open for.
                if (!d.isVisible())
                    break;
                // Read before each key, so after the loop it holds the name shown before the last
                // key.
                lastName = d.Picture1->accessibleName();
                // Keys go to whichever widget has focus, or to the dialog itself when none does.
                QWidget *to = d.focusWidget() ? d.focusWidget() : &d;
                // Key_Enter is sent with the keypad modifier, as the keypad's Enter key produces
                // it.
                QTest::keyClick(to, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                ++sent;
            }
            keysChose = d.result() == QDialog::Accepted;
            return d.result();
        });
        // Pressing 1 on the drawing picks frame 1, which the create button needs before it can be
        // clicked.
        p.f.prompter.expectDialog(QStringLiteral("frmFillFrames"), [](QDialog &dialog) {
            auto &d = static_cast<frmFillFrames &>(dialog);
            showAndWait(d);
            QTest::keyClick(d.Picture1, Qt::Key_1);
            d.cmdCreateFrameSet->click();
            return d.result();
        });
        QVERIFY(Commands().run(QString::fromLatin1(Cmd::Main::mnuQuickFrames)));
        QCOMPARE(p.f.prompter.pending(), 0);
        QCOMPARE(focused, QStringLiteral("Picture1"));
        QCOMPARE(firstName, QStringLiteral("Frame set: Two rows, 50% and 50%"));
        QCOMPARE(lastName, name);
        QCOMPARE(sent, int(keys.size())); // only the last key chose
        QVERIFY(keysChose);
        QCOMPARE(p.windows(), before + 1);
        const QString text = ActiveDocument()->Editor()->TextAll();
        // The outer start tag must stand on its own line.
        QVERIFY2(text.contains(QStringLiteral("\r\n") + frameSet + QStringLiteral("\r\n")), qPrintable(text));
        QVERIFY(p.f.prompter.unexpected().isEmpty());
    }

    void closingWithoutCreatingOpensNothing_data()
    {
        QTest::addColumn<int>("how"); // 0 chooser's Exit, 1 margin click then Exit, 2 settings' Close, 3 close box
        QTest::newRow("chooser exit") << 0;
        // Row 1 clicks a point between thumbnails first; the chooser must stay open and undecided
        // until Exit.
        QTest::newRow("a click between thumbnails does nothing") << 1;
        QTest::newRow("settings close") << 2;
        QTest::newRow("settings close box") << 3;
    }

    void closingWithoutCreatingOpensNothing()
    {
        QFETCH(int, how);
        EditorProgram p;
        const int before = p.windows();
        p.f.prompter.expectDialog(QStringLiteral("frmFrames"), [how](QDialog &dialog) {
            auto &d = static_cast<frmFrames &>(dialog);
            showAndWait(d);
            if (how == 1) {
                // The point (92, 30) in grid units lies between thumbnails in this case.
                clickGrid(d, QPointF(92, 30));
                // If the margin click closed or decided the chooser, its result is handed back at
                // once, and the checks after InsertFrameSetPage then see the outcome.
                if (!d.isVisible() || d.result() != 0)
                    return d.result();
            }
            if (how <= 1) {
                d.cmdClose->click();
                return d.result();
            }
            // Cases 2 and 3 choose layout 0 so that the settings window opens and is the one
            // closed.
            clickGrid(d, thumbnailMiddle(0, 0));
            return d.result();
        });
        // The settings window is only expected when the chooser picked a layout.
        if (how >= 2)
            p.f.prompter.expectDialog(QStringLiteral("frmFillFrames"), [how](QDialog &dialog) {
                auto &d = static_cast<frmFillFrames &>(dialog);
                showAndWait(d);
                // A frame is picked first, so closing happens after the window has taken input.
                clickFrame(d, 0.5, 0.2);
                if (how == 2)
                    d.cmdClose->click();
                else
                    d.close();
                return d.result();
            });
        InsertFrameSetPage();
        QCOMPARE(p.f.prompter.pending(), 0);
        // No new window may open and the stored page must stay empty.
        QCOMPARE(p.windows(), before);
        QVERIFY(frameSets().FrameSetPage.isEmpty());
        QVERIFY(p.f.prompter.unexpected().isEmpty());
    }

    void frameHitsOnTheDrawnLayout_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QPointF>("at"); // fractions of the drawn layout
        QTest::addColumn<int>("frame");
        // In layout 2 the bottom-left point lies in frame 4 and a point further right at the same
        // height lies in frame 1.
        QTest::newRow("layout 2: left quarter near the bottom") << 0 << 2 << QPointF(0.1, 0.95) << 4;
        QTest::newRow("layout 2: right part") << 0 << 2 << QPointF(0.6, 0.95) << 1;
        QTest::newRow("layout 15: top right") << 3 << 3 << QPointF(0.9, 0.1) << 3;
    }

    void frameHitsOnTheDrawnLayout()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QPointF, at);
        QFETCH(int, frame);
        EditorProgram p;
        // Set before the window is built, which reads its layout from the shared frameSets()
        // state.
        frameSets().ChosenColumn = column;
        frameSets().ChosenRow = row;
        frameSets().FrameSetLayout = LayoutAt(column, row);
        frmFillFrames d;
        showAndWait(d);
        clickFrame(d, at.x(), at.y());
        QCOMPARE(d.CurrentFrame(), frame);
        // The marker lies inside the picked frame's part of the drawing.
        const QRectF region = FrameRegion(LayoutAt(column, row), frame, d.Picture1->layoutRect());
        // The frame's region is widened by one pixel on each side to allow for rounding between
        // the region and the marker's integer geometry.
        QVERIFY(region.adjusted(-1, -1, 1, 1).contains(QRectF(d.lblMarker->geometry())));
    }

    // The settings window without a mouse: on the drawing a frame's number
    // picks that frame, the arrows the next or the one before (round the
    // layout); the fields then take the keyboard.
    void framesByKeys_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("frame");
        QTest::newRow("a number") << 2 << QList<int>{Qt::Key_3} << 3;
        // Layout 0 has fewer than three frames, so the key 3 leaves no frame picked.
        QTest::newRow("a number past the frames picks nothing") << 0 << QList<int>{Qt::Key_3} << 0;
        QTest::newRow("right from none") << 2 << QList<int>{Qt::Key_Right} << 1;
        // With no frame picked, left wraps to the last frame, which is 4 in layout 2.
        QTest::newRow("left from none: the last") << 2 << QList<int>{Qt::Key_Left} << 4;
        // Layout 1 has three frames, so down from frame 3 wraps to frame 1.
        QTest::newRow("down past the last: the first") << 1 << QList<int>{Qt::Key_3, Qt::Key_Down} << 1;
        QTest::newRow("up") << 1 << QList<int>{Qt::Key_3, Qt::Key_Up} << 2;
    }

    void framesByKeys()
    {
        QFETCH(int, layout);
        QFETCH(QList<int>, keys);
        QFETCH(int, frame);
        EditorProgram p;
        frameSets().FrameSetLayout = layout;
        frmFillFrames d;
        showAndWait(d);
        // The drawing must be reachable with Tab for keyboard-only use.
        QVERIFY(d.Picture1->focusPolicy() & Qt::TabFocus);
        QVERIFY(d.Picture1->accessibleName().contains(LayoutDescription(layout)));
        for (int key : keys)
            QTest::keyClick(d.Picture1, Qt::Key(key));
        QCOMPARE(d.CurrentFrame(), frame);
        // The source field is enabled exactly when a frame is picked.
        QCOMPARE(d.txtSourceURL->isEnabled(), frame != 0);
        if (frame != 0) {
            QCOMPARE(d.lblMarker->text(), QString::number(frame));
            // Picking a frame moves the keyboard to the source field.
            QCOMPARE(d.focusWidget(), d.txtSourceURL);
        }
    }

    // Keys only: a frame picked by its number, then Tab round the window with
    // "7z" typed at every stop. Folded, the advanced boxes are hidden: Tab
    // never stops where the window shows nothing, and nothing typed reaches
    // the frame set unseen.
    void tabAndTypeRoundTheWindow_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QStringList>("typedAttributes");
        // Folded, only the source field takes the typed text, so the page holds one typed
        // attribute.
        QTest::newRow("folded") << false << QStringList{u"SRC=\"7z\""_qs};
        QTest::newRow("advanced shown")
            << true
            << QStringList{u"SRC=\"7z\""_qs, u"NAME=\"7z\""_qs, u"MARGINWIDTH=7z"_qs, u"MARGINHEIGHT=7z"_qs,
                           u"FRAMESPACING=7z"_qs};
    }

    void tabAndTypeRoundTheWindow()
    {
        QFETCH(bool, advanced);
        QFETCH(QStringList, typedAttributes);
        EditorProgram p;
        frameSets().FrameSetLayout = 2;
        // Read by the window on construction; the next check shows the advanced box follows it
        // before the window is shown.
        frameSets().AdvancedShown = advanced;
        frmFillFrames d;
        QCOMPARE(d.chkAdvanced->isChecked(), advanced);
        showAndWait(d);
        d.activateWindow();
        // Keys sent through windowHandle() go to the active window's focus widget, so the window
        // must be active first.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Picture1->setFocus();
        // The key reaches the focused drawing and picks frame 1 by its number.
        QTest::keyClick(d.windowHandle(), Qt::Key_1);
        QCOMPARE(d.CurrentFrame(), 1);
        // Each of 40 Tab presses is checked for a stop that is visible and wholly inside the
        // window, and then gets "7z" typed into it.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(d.windowHandle(), Qt::Key_Tab);
            QWidget *stop = QApplication::focusWidget();
            QVERIFY(stop);
            // The stop's rectangle is mapped into window coordinates to test it against the
            // window's own rectangle.
            const QRect place(stop->mapTo(&d, QPoint(0, 0)), stop->size());
            QVERIFY2(stop->isVisible() && d.rect().contains(place),
                     qPrintable(stop->objectName() + u" is not shown whole"_qs));
            QTest::keyClick(d.windowHandle(), '7');
            QTest::keyClick(d.windowHandle(), 'z');
        }
        d.cmdCreateFrameSet->click();
        const QString page = frameSets().FrameSetPage;
        QStringList found;
        // Matches an attribute name followed by =7z, with or without quotes; the name is
        // upper-cased so lower-case output compares the same.
        static const QRegularExpression typed(u"\\b([A-Z]+)(=\"?7z\"?)"_qs, QRegularExpression::CaseInsensitiveOption);
        for (const QRegularExpressionMatch &m : typed.globalMatch(page))
            found << m.captured(1).toUpper() + m.captured(2);
        // An exact, ordered comparison, so each listed attribute holds the typed text once and no
        // other attribute does.
        QCOMPARE(found, typedAttributes);
    }

    void browseAndKeptOptions()
    {
        EditorProgram p;
        p.f.ctx.settings.LowerCaseFlag = true;
        // The folder name has a space, so the browsed URL must show percent encoding.
        const QString file = p.f.tempPath(QStringLiteral("Site Pages/Intro.html"));
        // The file is created so that it exists when the open-file prompt hands it back.
        writeBytes(file, "<p>");
        {
            frmFillFrames d;
            showAndWait(d);
            clickFrame(d, 0.5, 0.2);
            // The next open-file prompt answers with this file.
            p.f.prompter.expectOpenFile(file);
            d.cmdBrowse->click();
            QCOMPARE(d.txtSourceURL->text(),
                     QStringLiteral("file://") + QString::fromUtf8(QUrl::toPercentEncoding(file, "/")));
            QVERIFY(!d.txtSourceURL->text().startsWith(QStringLiteral("file:////")));
            // The browsed URL is written into frame 1's entry in the shared table at once, without
            // switching frames.
            QCOMPARE(frameSets().FrameTable[1].src, d.txtSourceURL->text());
            d.optPrefix[1]->click();
            d.optFullPath[1]->click();
            d.chkConvertToLowerCase->click();
            d.chkAdvanced->click();
            // Checking Advanced grows the window to its expanded height.
            QCOMPARE(d.height(), frmFillFrames::ExpandedHeight);
            d.cmdClose->click();
        }
        // A second window, built after the first is destroyed, must show the options chosen in the
        // first.
        frmFillFrames again;
        QVERIFY(again.optPrefix[1]->isChecked());
        QVERIFY(again.optFullPath[1]->isChecked());
        QVERIFY(again.chkConvertToLowerCase->isChecked());
        QVERIFY(again.chkAdvanced->isChecked());
        QCOMPARE(again.height(), frmFillFrames::ExpandedHeight);
        showAndWait(again);
        clickFrame(again, 0.5, 0.2);
        p.f.prompter.expectOpenFile(file);
        again.cmdBrowse->click();
        QCOMPARE(again.txtSourceURL->text(), QStringLiteral("http://intro.html"));
        QVERIFY(p.f.prompter.unexpected().isEmpty());
    }
};

QTEST_MAIN(TestFrameWindows)
#include "tst_framewindows.moc"
