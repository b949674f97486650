// Two 1280x1024 screens side by side (Qt's offscreen platform set up so by the
// test's environment): each window opens on the screen it belongs on, the one of
// its place when that is on a screen, else its owner's, else the main window's.

#include "EditorProgram.h"
#include "ShownWindows.h"
#include "AppContext.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "Document.h"
#include "FileIO.h"
#include "HelpService.h"
#include "QtPrompter.h"
#include "frmToolBar2.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int kTwips = 15;

QString describe(const QWidget *w)
{
    const QRect f = w->frameGeometry();
    return QStringLiteral("%1 %2x%3+%4+%5").arg(w->objectName()).arg(f.width()).arg(f.height()).arg(f.x()).arg(f.y());
}

QRect rightArea() { return QGuiApplication::screens().at(1)->availableGeometry(); }

QByteArray placeLines(const char *key, QPoint at)
{
    return QByteArray(key) + "Left=" + QByteArray::number(at.x() * kTwips) + "\r\n" + key
        + "Top=" + QByteArray::number(at.y() * kTwips) + "\r\n";
}

// The main window's place on the right screen, and palettes of the settings.
QByteArray settings(const QByteArray &more = {})
{
    return "[Display]\r\nWindowState=0\r\nWindowLeft=" + QByteArray::number(1400 * kTwips) + "\r\nWindowTop="
        + QByteArray::number(100 * kTwips) + "\r\nWindowWidth=" + QByteArray::number(700 * kTwips)
        + "\r\nWindowHeight=" + QByteArray::number(500 * kTwips) + "\r\n" + more;
}

} // namespace

class TestTwoScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::screens().size() != 2)
            QSKIP("needs Qt's offscreen platform set up as two screens side by side (see tests/app/CMakeLists.txt)");
    }

    // The main window and a palette with places on the right screen open there, where they were.
    void placesOnTheSecondScreenStay()
    {
        EditorProgram p(EditorProgram::Later);
        QVERIFY(FileIO::writeAll(p.f.home() + QStringLiteral("Quire97.ini"),
                                 settings("TableAidletVisible=True\r\n" + placeLines("TableAidlet", {2100, 300}))));
        p.start();
        QVERIFY2(rightArea().contains(p.main->frameGeometry()), qPrintable(describe(p.main)));
        QCOMPARE(p.main->frameGeometry().topLeft(), QPoint(1400, 100));
        QWidget *aidlet = shownWindow(QStringLiteral("frmTableAidlet"));
        QVERIFY(aidlet);
        QCOMPARE(aidlet->frameGeometry().topLeft(), QPoint(2100, 300));
        // Hidden and shown again, the main window comes back where it was.
        p.main->hide();
        p.main->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.main));
        QCOMPARE(p.main->frameGeometry().topLeft(), QPoint(1400, 100));
    }

    // Palettes whose places are on no screen (kept with another monitor) come onto
    // the main window's screen, beside it, not one over another.
    void palettesFromNoScreenComeBesideTheMainWindow()
    {
        EditorProgram p(EditorProgram::Later);
        QByteArray more;
        for (const char *palette : {"BasicTools", "UserTools", "FormTools", "TableAidlet"})
            more += QByteArray(palette) + "Visible=True\r\n" + placeLines(palette, {6000, 5000});
        QVERIFY(FileIO::writeAll(p.f.home() + QStringLiteral("Quire97.ini"), settings(more)));
        p.start();
        QList<QWidget *> palettes;
        for (const char *name : {"frmToolBar2", "frmUserTools", "frmFormTools", "frmTableAidlet"}) {
            QWidget *w = shownWindow(QString::fromLatin1(name));
            QVERIFY2(w, name);
            QVERIFY2(rightArea().contains(w->frameGeometry()), qPrintable(describe(w)));
            for (QWidget *other : std::as_const(palettes))
                QVERIFY2(!w->frameGeometry().intersects(other->frameGeometry()),
                         qPrintable(describe(w) + QLatin1String(" over ") + describe(other)));
            palettes << w;
        }
    }

    // The Basic Tags strip loaded hidden with no place kept, shown once the main
    // window has moved to the other screen: beside it there, not where it was.
    void stripShownLaterGoesBesideTheMainWindowWhereItIsThen()
    {
        EditorProgram p(EditorProgram::Later);
        QVERIFY(FileIO::writeAll(p.f.home() + QStringLiteral("Quire97.ini"),
                                 "[Display]\r\nWindowState=0\r\nWindowLeft=1500\r\nWindowTop=1500\r\nWindowWidth="
                                     + QByteArray::number(600 * kTwips) + "\r\nWindowHeight="
                                     + QByteArray::number(400 * kTwips) + "\r\nBasicToolsVisible=False\r\n"));
        p.start();
        QWidget *strip = ToolWindow(QStringLiteral("frmToolBar2"));
        QVERIFY(strip);
        QVERIFY(!strip->isVisible());
        p.main->setGeometry(1300, 100, 500, 400);
        QTRY_VERIFY(rightArea().contains(p.main->frameGeometry()));
        ToggleBasicTools();
        QVERIFY(strip->isVisible());
        QVERIFY2(rightArea().contains(strip->frameGeometry()), qPrintable(describe(strip)));
        QVERIFY2(!strip->frameGeometry().intersects(p.main->frameGeometry()),
                 qPrintable(describe(strip) + QLatin1String(" over ") + describe(p.main)));
        // Where it shows is its place from then on.
        StoreBasicToolsSettings();
        QCOMPARE(QPoint(int(p.f.ctx.settings.BasicToolsLeft), int(p.f.ctx.settings.BasicToolsTop)),
                 strip->pos() * kTwips);
    }

    // A window that a tool window on the other screen opens goes on that screen,
    // not on the main window's: help asked for from Table Tags.
    void windowOfAToolWindowOpensOnItsScreen()
    {
        HelpWindowService help;
        EditorProgram p;
        p.f.ctx.services.help = &help;
        const auto fakeBack = qScopeGuard([&p] { p.f.ctx.services.help = &p.help; });
        Document *page = p.open(QStringLiteral("<P>text</P>"));
        p.main->showNormal();
        p.main->setGeometry(100, 100, 700, 500);
        QVERIFY(chooseDocumentCommand(page, Cmd::Doc::mnuTableAttributes));
        QWidget *table = shownWindow(QStringLiteral("frmSetupTable"));
        QVERIFY(table);
        MoveFrameTo(table, rightArea().topLeft() + QPoint(300, 200));
        QTRY_VERIFY(rightArea().contains(table->frameGeometry()));
        QVERIFY(!rightArea().intersects(p.main->frameGeometry()));
        table->activateWindow();
        QVERIFY(becomesActive(table));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : table, Qt::Key_F1);
        QWidget *window = shownWindow(QStringLiteral("helpWindow"));
        QVERIFY(window);
        QVERIFY2(rightArea().contains(window->frameGeometry()), qPrintable(describe(window)));
    }

    // What the main window on the right screen opens, with no place of its own:
    // on that screen, a message box or file window centred over the main window,
    // Marquee and Table Tags centred on the screen.
    void windowsOpenOnTheirOwnersScreen_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("overOwner"); // else centred on the screen
        QTest::newRow("message box") << "message" << true;
        QTest::newRow("file window") << "file" << true;
        QTest::newRow("dialog") << "dialog" << false;
        QTest::newRow("tool window") << "tool" << false;
    }
    void windowsOpenOnTheirOwnersScreen()
    {
        QFETCH(QString, what);
        QFETCH(bool, overOwner);
        QtPrompter prompter;
        EditorProgram p;
        Document *page = p.open(QStringLiteral("<P>text</P>"));
        p.main->showNormal();
        p.main->setGeometry(1400, 100, 700, 500);
        prompter.setParentWidget(p.main);
        p.f.ctx.services.prompter = &prompter;
        const auto fakeBack = qScopeGuard([&p] { p.f.ctx.services.prompter = &p.f.prompter; });
        p.main->activateWindow();
        QVERIFY(becomesActive(p.main));
        QTRY_VERIFY(rightArea().contains(p.main->frameGeometry()));

        QRect seen;
        QString name;
        const auto look = [&](QWidget *w) {
            seen = w->frameGeometry();
            name = describe(w);
        };
        // A modal window is looked at once shown, then closed.
        QTimer::singleShot(0, p.main, [&] {
            if (!QTest::qWaitFor([&] { return QApplication::activeModalWidget() != nullptr; }))
                return;
            QWidget *w = QApplication::activeModalWidget();
            if (QTest::qWaitForWindowExposed(w))
                look(w);
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
        });
        if (what == QLatin1String("message")) {
            ShowMessage(MsgIcon::Information, MsgButtons::OK, QStringLiteral("A note"));
        } else if (what == QLatin1String("file")) {
            ShowOpenDialog(QStringLiteral("Open"), QStringLiteral("All files (*.*)|*.*"));
        } else if (what == QLatin1String("dialog")) {
            QVERIFY(chooseDocumentCommand(page, Cmd::Doc::mnuSpecialMarquee));
        } else {
            QVERIFY(chooseDocumentCommand(page, Cmd::Doc::mnuTableAttributes));
            QWidget *w = shownWindow(QStringLiteral("frmSetupTable"));
            QVERIFY(w);
            look(w);
        }
        QTRY_VERIFY(!seen.isNull());
        QVERIFY2(rightArea().contains(seen), qPrintable(name));
        const QPoint middle = overOwner ? p.main->frameGeometry().center()
                                        : QPoint(rightArea().center().x(), seen.center().y());
        QVERIFY2((seen.center() - middle).manhattanLength() <= 24,
                 qPrintable(name + QLatin1String(" not centred over ") + describe(p.main)));
    }
};

QTEST_MAIN(TestTwoScreens)
#include "tst_twoscreens.moc"
