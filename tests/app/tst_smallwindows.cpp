/*
 * Drives the small dialogs and window-placing helpers through their public functions and widgets.
 * Each test gets a fresh AppContext whose services.prompter points at a ScriptedPrompter. A modal
 * dialog opened by AskText is therefore handed to the queued expectDialog handler instead of
 * blocking; the handler fills in or clicks the form and returns its result. The geometry tests
 * first check CenteredFramePosition and FramePositionOnScreen as pure functions over table rows.
 * They then check CenterForm and MoveFrameTo on real widgets against the primary screen's
 * available area.
 */
#include "AppContext.h"
#include "ScriptedPrompter.h"
#include "frmFilterProgress.h"
#include "frmProgress.h"
#include "frmShowText.h"
#include "frmTextEntry.h"
#include "modUtilities.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

class TestSmallWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void askTextOkThenCancel();
    void askTextEscIsCancel();
    void showPercent_data();
    void showPercent();
    void progressWindow();
    void showTextTakesHandOver();
    void showTextTransfer();
    void centeredFramePosition_data();
    void centeredFramePosition();
    void framePositionOnScreen_data();
    void framePositionOnScreen();
    void centerForm();
    void centerFormUsesTheShownSize();
    void moveFrameToKeepsWindowOnScreen();
    void pollUserAbort();

private:
    std::unique_ptr<AppContext> m_app;
    // Owned here, but the context keeps only a raw pointer to it, so the prompter must outlive
    // m_app.
    std::unique_ptr<ScriptedPrompter> m_prompter;
};

void TestSmallWindows::init()
{
    m_app = std::make_unique<AppContext>();
    m_prompter = std::make_unique<ScriptedPrompter>();
    // Every prompt or dialog the code under test raises goes to the scripted prompter from here
    // on; an unscripted one is recorded as a failure.
    m_app->services.prompter = m_prompter.get();
}

void TestSmallWindows::cleanup()
{
    // The context goes first so it never holds a pointer to a destroyed prompter.
    m_app.reset();
    m_prompter.reset(); // fails the test on an unused answer or an unscripted prompt
}

void TestSmallWindows::askTextOkThenCancel()
{
    QString shownPrompt;
    m_prompter->expectDialog(QStringLiteral("frmTextEntry"), [&](QDialog &d) {
        auto &form = static_cast<frmTextEntry &>(d);
        shownPrompt = form.p3dPrompt->text();
        form.Text1->setText(QStringLiteral("top"));
        form.Command1->click();
        // The dialog's own result after the click is what AskText sees, so Accepted versus
        // Rejected decides between a value and nullopt.
        return form.result();
    });
    const std::optional<QString> first = AskText(QStringLiteral("Enter name for anchor: "));
    QCOMPARE(shownPrompt, QStringLiteral("Enter name for anchor: "));
    QCOMPARE(first, std::optional<QString>(QStringLiteral("top")));
    QVERIFY(!m_app->TextEntryCancelled);

    // The box starts empty again; Cancel gives nothing and keeps the last accepted text.
    QString startText = QStringLiteral("unset");
    m_prompter->expectDialog(QStringLiteral("frmTextEntry"), [&](QDialog &d) {
        auto &form = static_cast<frmTextEntry &>(d);
        startText = form.Text1->text();
        form.Text1->setText(QStringLiteral("typed"));
        form.cmdCancel->click();
        return form.result();
    });
    // Cancel returns nullopt even though text was typed; TextEntryText keeps the previous accepted
    // value, as the next lines check.
    QCOMPARE(AskText(QStringLiteral("Enter name for anchor: ")), std::nullopt);
    QCOMPARE(startText, QString());
    QVERIFY(m_app->TextEntryCancelled);
    QCOMPARE(m_app->TextEntryText, QStringLiteral("top"));
}

void TestSmallWindows::askTextEscIsCancel()
{
    m_app->TextEntryText = QStringLiteral("kept");
    m_prompter->expectDialog(QStringLiteral("frmTextEntry"), [](QDialog &d) {
        auto &form = static_cast<frmTextEntry &>(d);
        // The form must be shown for key events to reach it and its default buttons.
        form.show();
        QTest::keyClicks(form.Text1, QStringLiteral("abc"));
        // Escape on a QDialog rejects it, which AskText treats exactly like Cancel.
        QTest::keyClick(&form, Qt::Key_Escape);
        return form.result();
    });
    QCOMPARE(AskText(QStringLiteral("Name:")), std::nullopt);
    QVERIFY(m_app->TextEntryCancelled);
    QCOMPARE(m_app->TextEntryText, QStringLiteral("kept"));

    QString title;
    QSize size;
    m_prompter->expectDialog(QStringLiteral("frmTextEntry"), [&](QDialog &d) {
        auto &form = static_cast<frmTextEntry &>(d);
        title = form.windowTitle();
        size = form.size();
        form.show();
        QTest::keyClicks(form.Text1, QStringLiteral("abc"));
        // Return triggers the default button, so the typed text is accepted.
        QTest::keyClick(form.Text1, Qt::Key_Return);
        return form.result();
    });
    QCOMPARE(AskText(QStringLiteral("Name:")), std::optional<QString>(QStringLiteral("abc")));
    QCOMPARE(title, QStringLiteral("Markwell Quire"));
    // The entry box has a fixed size, so this is exact rather than a minimum.
    QCOMPARE(size, QSize(482, 105));
}

void TestSmallWindows::showPercent_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("closes");
    QTest::newRow("within") << 42 << 42 << false;
    QTest::newRow("below") << -5 << 0 << false;
    // Values above 100 are clamped to 100, and reaching 100 closes the form; 99 leaves it open.
    QTest::newRow("above") << 130 << 100 << true;
    QTest::newRow("done") << 100 << 100 << true;
    QTest::newRow("almost") << 99 << 99 << false;
}

void TestSmallWindows::showPercent()
{
    QFETCH(int, percent);
    frmFilterProgress form;
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Filtering"));
    // ShowPercent is expected to clamp the caller's variable as well, since the next line compares
    // percent itself with the shown value (-5 becomes 0).
    form.ShowPercent(percent);
    QTEST(percent, "shown");
    QTEST(form.ProgBar->value(), "shown");
    QFETCH(bool, closes);
    QCOMPARE(form.isVisible(), !closes);
}

void TestSmallWindows::progressWindow()
{
    frmProgress form;
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Reading Data"));
    QCOMPARE(form.lblCount->text(), QStringLiteral("Links extracted: 0 "));
    // The OK button starts hidden; it is made visible here only so that its click, which hides the
    // form, can be tested.
    QVERIFY(!form.cmdOK->isVisible());
    form.cmdOK->setVisible(true);
    form.cmdOK->click();
    QVERIFY(!form.isVisible());
}

void TestSmallWindows::showTextTakesHandOver()
{
    m_app->TransferText = QStringLiteral("http://a/\r\nhttp://b/\r\n");
    frmShowText form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Text to be copied"));
    // The constructor takes the hand-over text and empties TransferText, so a second form cannot
    // show the same text again.
    QCOMPARE(m_app->TransferText, QString());
    QCOMPARE(form.text1->x(), 0);
    QCOMPARE(form.text1->width(), form.width());
    QCOMPARE(form.transferredText(), QStringLiteral("http://a/\r\nhttp://b/\r\n"));
}

void TestSmallWindows::showTextTransfer()
{
    m_app->TransferText = QStringLiteral("one\r\ntwo");

    // No document window: Transfer does nothing and the window stays.
    {
        frmShowText form;
        form.show();
        // With no insertText callback set, Copy has nothing to send the text to and leaves the
        // dialog open.
        form.CmdCopy->click();
        QVERIFY(form.isVisible());
        form.cmdClose->click();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }

    // The first form consumed TransferText, so it is set again for the second.
    m_app->TransferText = QStringLiteral("one\r\ntwo");
    QStringList inserted;
    frmShowText form;
    // The callback stands in for the document window; Copy passes it the whole text once, then
    // accepts and closes.
    form.insertText = [&](const QString &text) { inserted << text; };
    form.show();
    form.CmdCopy->click();
    QCOMPARE(inserted, QStringList{QStringLiteral("one\r\ntwo")});
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
}

void TestSmallWindows::centeredFramePosition_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("expected");
    // Across the middle, and 0.85 of the free height halved above it.
    QTest::newRow("small window") << QRect(0, 0, 1024, 768) << QSize(200, 100) << QPoint(412, 283);
    // x = 100 + (800 − 400) / 2 = 300; y = 30 + int(0.85 × 400 / 2) = 30 + 170 = 200.
    QTest::newRow("area not at origin") << QRect(100, 30, 800, 600) << QSize(400, 200) << QPoint(300, 200);
    // Integer halving drops the odd pixel: x = 825 / 2 = 412; y = int(0.85 × 669 / 2) = int(284.3)
    // = 284.
    QTest::newRow("odd free space") << QRect(0, 0, 1025, 769) << QSize(200, 100) << QPoint(412, 284);
    QTest::newRow("exactly the area") << QRect(0, 0, 800, 600) << QSize(800, 600) << QPoint(0, 0);
    // Larger than the area: its top-left corner stays reachable.
    QTest::newRow("taller than the area") << QRect(0, 0, 1024, 768) << QSize(400, 900) << QPoint(312, 0);
    // x clamps to the area's left edge; y = 20 + int(0.85 × (748 − 300) / 2) = 20 + int(190.4) =
    // 210.
    QTest::newRow("wider than the area") << QRect(0, 20, 1024, 748) << QSize(1200, 300) << QPoint(0, 210);
}

void TestSmallWindows::centeredFramePosition()
{
    QFETCH(QRect, area);
    QFETCH(QSize, frame);
    QFETCH(QPoint, expected);
    QCOMPARE(CenteredFramePosition(area, frame), expected);
}

void TestSmallWindows::framePositionOnScreen_data()
{
    QTest::addColumn<QPoint>("wanted");
    QTest::addColumn<QPoint>("expected");
    // A 300 x 200 frame on a 1024 x 748 area that starts 20 pixels down.
    QTest::newRow("inside stays") << QPoint(100, 100) << QPoint(100, 100);
    // Clamped so the right edge meets the area's right edge: 1024 − 300 = 724.
    QTest::newRow("off the right") << QPoint(900, 100) << QPoint(724, 100);
    // The lowest top is 20 + 748 − 200 = 568.
    QTest::newRow("off the bottom") << QPoint(100, 700) << QPoint(100, 568);
    QTest::newRow("above the area") << QPoint(100, -40) << QPoint(100, 20);
    QTest::newRow("left of the area") << QPoint(-5000, 300) << QPoint(0, 300);
    // Both coordinates clamp at once to the bottom-right limit.
    QTest::newRow("far away") << QPoint(40000, 40000) << QPoint(724, 568);
}

void TestSmallWindows::framePositionOnScreen()
{
    QFETCH(QPoint, wanted);
    QFETCH(QPoint, expected);
    QCOMPARE(FramePositionOnScreen(QRect(0, 20, 1024, 748), QSize(300, 200), wanted), expected);
}

void TestSmallWindows::centerForm()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget w;
    w.resize(200, 100);
    CenterForm(&w);
    // Same formula as CenteredFramePosition: halve the free width, and take 0.85 of half the free
    // height, truncated.
    QCOMPARE(w.pos(), QPoint(area.x() + (area.width() - 200) / 2, area.y() + int(0.85 * (area.height() - 100) / 2)));
    QCOMPARE(w.size(), QSize(200, 100));

    // Taller than the screen: the title bar stays on it.
    w.resize(200, area.height() + 400);
    // Negative free height would put the title bar above the screen, so the top is held at the
    // area's top.
    CenterForm(&w);
    QCOMPARE(w.y(), area.y());

    QWidget outer;
    outer.resize(300, 100);
    QWidget *inner = new QWidget(&outer);
    inner->setGeometry(5, 17, 100, 20);
    // Only x changes: (300 − 100) / 2 = 100; the child's y of 17 is kept.
    CenterControlWithin(inner, &outer);
    QCOMPARE(inner->pos(), QPoint(100, 17));
}

void TestSmallWindows::centerFormUsesTheShownSize()
{
    // An owned dialog laid out by its layout, centred before it was ever shown: it is
    // centred by the size it shows with, not with its corner in the middle.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    QWidget dialog(&owner, Qt::Tool);
    auto *layout = new QVBoxLayout(&dialog);
    auto *big = new QLabel(QStringLiteral("x"), &dialog);
    big->setMinimumSize(420, 460);
    layout->addWidget(big);
    // Called before show, when the dialog's size is not yet settled by its layout; CenterForm must
    // use the size the dialog will be shown with.
    CenterForm(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect r = dialog.frameGeometry();
    QVERIFY2(area.contains(r), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    // The shown frame, title bar included, must land where the pure function puts a frame of that
    // size.
    QCOMPARE(r.topLeft(), CenteredFramePosition(area, r.size()));
}

void TestSmallWindows::moveFrameToKeepsWindowOnScreen()
{
    // A kept place goes back as it was; one from a larger screen comes back whole.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget w;
    w.resize(300, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    MoveFrameTo(&w, area.topLeft() + QPoint(40, 50));
    QCOMPARE(FramePosition(&w), area.topLeft() + QPoint(40, 50));
    const QPoint kept = FramePosition(&w);
    // Moving a hidden window must still place it where it will appear when shown again.
    w.hide();
    MoveFrameTo(&w, kept);
    w.show();
    QCOMPARE(FramePosition(&w), kept);

    // A point far beyond the bottom-right, as saved on a larger screen, is pulled back so the
    // whole frame fits.
    MoveFrameTo(&w, QPoint(area.right() + 500, area.bottom() + 500));
    QVERIFY(area.contains(w.frameGeometry()));
}

void TestSmallWindows::pollUserAbort()
{
    QVERIFY(!PollUserAbort());
    // The zero timer fires only when events are processed, so the true result shows that
    // PollUserAbort runs the event loop before reading UserAbort.
    QTimer::singleShot(0, [this] { m_app->UserAbort = true; });
    QVERIFY(PollUserAbort());
}

QTEST_MAIN(TestSmallWindows)
#include "tst_smallwindows.moc"
