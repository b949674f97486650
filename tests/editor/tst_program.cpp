// The whole program started as main() starts it: the file named on the command line.

#include "EditorProgram.h"
#include "EditorControl.h"
#include "DocumentRegistry.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <QMainWindow>

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void commandLineFile();
    void badCommandLineFileIsReportedOverMainWindow();
    void defaultMainWindowShowsItsWholeUpperToolBar();
};

void TestProgram::commandLineFile()
{
    EditorProgram p{EditorProgram::Later};
    writeBytes(p.f.tempPath("start/page.html"), "<P>hello\r\n");
    p.start(p.f.tempPath("start/page.html"));
    QCOMPARE(p.windows(), 1);
    Document *w = ActiveDocument();
    QVERIFY(w);
    QCOMPARE(w->Caption(), p.f.tempPath("start/page.html"));
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("<P>hello\r\n"));
    QVERIFY(p.f.prompter.asked().isEmpty());
}

void TestProgram::badCommandLineFileIsReportedOverMainWindow()
{
    EditorProgram p{EditorProgram::Later};
    // A folder where the file should be: it can't be read.
    const QString bad = p.f.tempPath("start/folder.html");
    QVERIFY(QDir().mkpath(bad));
    p.f.prompter.expectMessage(QStringLiteral("Unable to continue."));
    p.start(bad);
    QCOMPARE(p.f.prompter.asked().size(), 1);
    const auto &asked = p.f.prompter.asked().first();
    QCOMPARE(asked.title, QStringLiteral("File Error"));
    QVERIFY(asked.parent);
    QCOMPARE(asked.parent, static_cast<QWidget *>(p.main));
    QCOMPARE(p.windows(), 0);
    QVERIFY(p.main->isVisible());
}

// With every subsystem's buttons in it, the default window still shows the whole bar.
void TestProgram::defaultMainWindowShowsItsWholeUpperToolBar()
{
    EditorProgram p; // no INI: the default size
    QVERIFY(QTest::qWaitForWindowExposed(p.main));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(p.main->width() <= std::max(640, area.width()));
    // The right end of the bar: the page creator, Quit, the palette toggle and the lower-bar button.
    for (const char *name : {"cmdAutoCreateBrowserPage", "cmdQuit", "cmdToggleToolBar2", "cmdResize"}) {
        auto *b = p.main->findChild<QWidget *>(QString::fromLatin1(name));
        QVERIFY2(b, name);
        const QRect r(b->mapTo(p.main, QPoint(0, 0)), b->size());
        QVERIFY2(r.left() >= 0 && r.right() < p.main->width(), name);
    }
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
