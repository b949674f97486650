// Where windows open that have no place of their own yet: palettes beside the
// main window, clear of it and of each other; documents inside the work area.

#include "EditorProgram.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "modToolWindows.h"
#include "Document.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>
#include <QMainWindow>

class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void besidePosition_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QList<QRect>>("taken");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("room on the right") << QRect(0, 0, 700, 500) << QList<QRect>{} << QPoint(700, 0);
        QTest::newRow("below a palette already there")
            << QRect(0, 0, 700, 500) << QList<QRect>{QRect(700, 0, 200, 60)} << QPoint(700, 60);
        QTest::newRow("room on the left only") << QRect(300, 50, 700, 500) << QList<QRect>{} << QPoint(100, 50);
        QTest::newRow("no room: the right edge below the menus")
            << QRect(0, 0, 1000, 700) << QList<QRect>{} << QPoint(800, 175);
        QTest::newRow("no room, a palette there: below it")
            << QRect(0, 0, 1000, 700) << QList<QRect>{QRect(800, 175, 200, 60)} << QPoint(800, 235);
        QTest::newRow("no room at the right edge: left of the window there")
            << QRect(0, 0, 1000, 700) << QList<QRect>{QRect(800, 0, 200, 700)} << QPoint(600, 175);
        QTest::newRow("no room below the menus: above, at the right edge")
            << QRect(0, 0, 1000, 700) << QList<QRect>{QRect(0, 175, 1000, 525)} << QPoint(800, 0);
    }
    void besidePosition()
    {
        QFETCH(QRect, owner);
        QFETCH(QList<QRect>, taken);
        QFETCH(QPoint, expected);
        QCOMPARE(BesidePosition(QRect(0, 0, 1000, 700), owner, QSize(200, 60), taken), expected);
    }

    // Both builder palettes on a first run (no stored places): neither at the
    // corner, neither over the main window nor over the other.
    void palettesOpenBesideTheMainWindow()
    {
        EditorProgram p;
        p.main->showNormal();
        p.main->setGeometry(20, 40, 360, 300);
        QVERIFY(RunCommand(Cmd::Main::cmdTables));
        QVERIFY(RunCommand(Cmd::Main::cmdForms));
        QList<QWidget *> palettes;
        for (const char *name : {"frmTableAidlet", "frmFormTools"}) {
            QWidget *w = ToolWindow(QString::fromLatin1(name));
            QVERIFY2(w && w->isVisible(), name);
            palettes << w;
            QVERIFY2(!w->frameGeometry().intersects(p.main->frameGeometry()), name);
        }
        QVERIFY(!palettes[0]->frameGeometry().intersects(palettes[1]->frameGeometry()));
        QCOMPARE(p.f.prompter.unexpected(), QStringList());
    }

    // Qt would put a new document where it overlaps the others least, even
    // mostly outside the area; each one opens whole inside it.
    void documentsOpenInsideTheWorkArea()
    {
        EditorProgram p;
        p.main->showNormal();
        p.main->resize(700, 480);
        QMdiArea *area = p.mdiArea();
        for (int i = 0; i < 4; ++i) {
            Document *w = p.open(QStringLiteral("x"));
            QMdiSubWindow *sub = subWindowOf(w);
            QVERIFY(sub);
            const QRect room = area->viewport()->rect();
            if (sub->width() <= room.width() && sub->height() <= room.height())
                QVERIFY2(room.contains(sub->geometry()), qPrintable(QStringLiteral("document %1").arg(i)));
        }
    }
};

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
