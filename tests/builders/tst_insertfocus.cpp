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
#include <QWindow>

class TestInsertFocus : public QObject {
    Q_OBJECT

private slots:
    void keyboardGoesBackToTheDocument_data()
    {
        paletteRows();
        QTest::newRow("Table Header Tags, Apply") << Cmd::Doc::mnuHeaderattributes << "frmSetTableHeader" << "cmdOK"
                                                  << "<TH>";
    }
    void keyboardGoesBackToTheDocument()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, inserted);
        EditorProgram p;
        Document *w = p.open();
        QAbstractButton *b = toolButton(command, window, button);
        QVERIFY(b);
        QWidget *tool = b->window();
        tool->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tool));

        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY2(w->Editor()->TextAll().contains(inserted), qPrintable(w->Editor()->TextAll()));
        QTRY_COMPARE(QApplication::activeWindow(), p.main);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && w->View()->isAncestorOf(focus));
        QCOMPARE(p.f.prompter.unexpected(), QStringList());
    }

    // A tap (press and release at once) is handled before the window
    // manager's activation of the palette arrives: the program still counts
    // the main window as active, and the palette's activation follows.
    void keyboardGoesBackAfterAQuickClick_data() { keyboardGoesBackToTheDocument_data(); }
    void keyboardGoesBackAfterAQuickClick()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, inserted);
        EditorProgram p;
        Document *w = p.open();
        QAbstractButton *b = toolButton(command, window, button);
        QVERIFY(b);
        QWidget *tool = b->window();
        p.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.main));

        // The manager's activation of the clicked palette, still on its way.
        tool->windowHandle()->requestActivate();
        QCOMPARE(QApplication::activeWindow(), p.main);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY2(w->Editor()->TextAll().contains(inserted), qPrintable(w->Editor()->TextAll()));
        QTest::qWait(20); // the activations arrive
        QCOMPARE(QApplication::activeWindow(), p.main);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && w->View()->isAncestorOf(focus));
    }

    // An activation of the clicked palette asked for after the click's insertion
    // has asked for the document's window: a palette never takes the keyboard.
    // (A dialog that takes keys keeps them when the window manager activates it.)
    void keyboardStaysAfterALateActivation_data() { paletteRows(); }
    void keyboardStaysAfterALateActivation()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, inserted);
        EditorProgram p;
        Document *w = p.open();
        QAbstractButton *b = toolButton(command, window, button);
        QVERIFY(b);
        QWidget *tool = b->window();
        p.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.main));

        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY2(w->Editor()->TextAll().contains(inserted), qPrintable(w->Editor()->TextAll()));
        tool->windowHandle()->requestActivate();
        QTest::qWait(50); // the activations arrive
        QCOMPARE(QApplication::activeWindow(), p.main);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && w->View()->isAncestorOf(focus));
    }

private:
    // The palettes' buttons that put markup in: the command that shows the palette, its
    // name, the button's and what it inserts.
    static void paletteRows()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("table palette, Table") << Cmd::Main::cmdTables << "frmTableAidlet" << "cmdTable(0)" << "<TABLE";
        QTest::newRow("table palette, Data") << Cmd::Main::cmdTables << "frmTableAidlet" << "cmdTable(3)" << "<TD>";
        QTest::newRow("form palette") << Cmd::Main::cmdForms << "frmFormTools" << "cmdForm(0)" << "<FORM";
        QTest::newRow("basic tags palette") << Cmd::Main::cmdToggleToolBar2 << "frmToolBar2" << "cmdTag(1)"
                                            << "<BR>";
    }

    // The button of the tool window the command shows.
    static QAbstractButton *toolButton(const QString &command, const QString &window, const QString &button)
    {
        QWidget *tool = nullptr;
        for (int tries = 0; tries < 2 && !tool; ++tries) { // the toggle may first hide a shown palette
            if (!RunCommand(command))
                return nullptr;
            for (QWidget *t : QApplication::topLevelWidgets())
                if (t->objectName() == window && t->isVisible())
                    tool = t;
        }
        return tool ? tool->findChild<QAbstractButton *>(button) : nullptr;
    }
};

QTEST_MAIN(TestInsertFocus)
#include "tst_insertfocus.moc"
