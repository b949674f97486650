// Where the keyboard goes after a palette or builder dialog puts markup into
// the document: back to the document's own window, at the caret.

#include "EditorProgram.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "Document.h"

#include <QAbstractButton>
#include <QApplication>
#include <QtTest>
#include <QMainWindow>

class TestInsertFocus : public QObject {
    Q_OBJECT

private slots:
    void keyboardGoesBackToTheDocument_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("table palette, Table") << Cmd::Main::cmdTables << "frmTableAidlet" << "cmdTable(0)" << "<TABLE";
        QTest::newRow("table palette, Data") << Cmd::Main::cmdTables << "frmTableAidlet" << "cmdTable(3)" << "<TD>";
        QTest::newRow("Table Header Tags, Apply") << Cmd::Doc::mnuHeaderattributes << "frmSetTableHeader" << "cmdOK"
                                                  << "<TH>";
        QTest::newRow("form palette") << Cmd::Main::cmdForms << "frmFormTools" << "cmdForm(0)" << "<FORM";
        QTest::newRow("basic tags palette") << Cmd::Main::cmdToggleToolBar2 << "frmToolBar2" << "cmdTag(1)"
                                            << "<BR>";
    }
    void keyboardGoesBackToTheDocument()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, inserted);
        EditorProgram p;
        Document *w = p.open();
        QWidget *tool = nullptr;
        for (int tries = 0; tries < 2 && !tool; ++tries) { // the toggle may first hide a shown palette
            QVERIFY(RunCommand(command));
            for (QWidget *t : QApplication::topLevelWidgets())
                if (t->objectName() == window && t->isVisible())
                    tool = t;
        }
        QVERIFY2(tool, qPrintable(window));
        auto *b = tool->findChild<QAbstractButton *>(button);
        QVERIFY2(b, qPrintable(button));
        tool->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tool));

        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY2(w->Editor()->TextAll().contains(inserted), qPrintable(w->Editor()->TextAll()));
        QTRY_COMPARE(QApplication::activeWindow(), p.main);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && w->View()->isAncestorOf(focus));
        QCOMPARE(p.f.prompter.unexpected(), QStringList());
    }
};

QTEST_MAIN(TestInsertFocus)
#include "tst_insertfocus.moc"
