// The help window: in front of the window that asked for it, on that window's
// topic or saying there is none, and still there after the asker closes.

#include "HelpService.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTextBrowser>
#include <QWindow>
#include <QtTest>

namespace {

QTextBrowser *helpWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("helpWindow"))
            return qobject_cast<QTextBrowser *>(w);
    return nullptr;
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void topicOfTheAskingWindow_data()
    {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("shown");
        QTest::newRow("contents") << 501 << "Help contents";
        QTest::newRow("a page") << 624 << "The main window";
        QTest::newRow("no page") << 671 << "There is no help topic for this window.";
        QTest::newRow("none") << 0 << "There is no help topic for this window.";
    }
    void topicOfTheAskingWindow()
    {
        QFETCH(int, context);
        QFETCH(QString, shown);
        QMainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        HelpWindowService help;
        help.showContext(QString(), context);
        QTextBrowser *window = helpWindow();
        QVERIFY(window);
        QVERIFY2(window->toPlainText().contains(shown), qPrintable(window->toPlainText()));
        QCOMPARE(help.lastContext(), context);
    }

    // The help window has the keyboard when it comes up, and a reader is told
    // so: its text is focused, not nothing.
    void helpHasTheKeyboard()
    {
        QMainWindow main;
        auto *box = new QLineEdit(&main);
        main.setCentralWidget(box);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        box->setFocus();
        HelpWindowService help;
        for (int context : {501, 624}) { // opened, then asked again from itself
            help.showContext(QString(), context);
            QTextBrowser *window = helpWindow();
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window));
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(window);
            QVERIFY(a && a->state().focusable && a->state().focused);
        }
    }

    // A modal window asks: the help window is its own window, so it takes the
    // keyboard above it; when the asker closes, help moves to the asker's owner.
    void inFrontOfTheModalWindowThatAsked()
    {
        QMainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        auto *dialog = new QDialog(&main);
        dialog->setModal(true);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog));

        HelpWindowService help;
        help.showContext(QString(), 671);
        QTextBrowser *window = helpWindow();
        QVERIFY(window);
        QCOMPARE(window->parentWidget(), dialog);
        QVERIFY(window->isWindow());
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowHandle()->transientParent(), dialog->windowHandle());
        QTRY_COMPARE(QApplication::activeWindow(), window);

        // F1 in the help window itself keeps it where it is.
        help.showContext(QString(), 501);
        QCOMPARE(window->parentWidget(), dialog);

        dialog->close();
        delete dialog;
        QCOMPARE(helpWindow(), window);
        QCOMPARE(window->parentWidget(), &main);
        QVERIFY(window->isVisible());
        QVERIFY(help.isOpen());

        // Asked again from the main window: the same window, in front of it.
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        help.showContext(QString(), 624);
        QCOMPARE(helpWindow(), window);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        help.quit(QString());
        QVERIFY(!help.isOpen());
        QVERIFY(!helpWindow());
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
