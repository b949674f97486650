// The whole program started as main() starts it: the file named on the command line.

#include "EditorProgram.h"
#include "EditorControl.h"
#include "DocumentRegistry.h"

#include <QDir>
#include <QtTest>
#include <QMainWindow>

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void commandLineFile();
    void badCommandLineFileIsReportedOverMainWindow();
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

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
