// F1 opens help at the topic of the control that has the keyboard, else of
// its window, in every kind of window; a window without one asks for none.

#include "EditorProgram.h"
#include "ShownWindows.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "Document.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QtTest>

namespace {

// F1 pressed where the keyboard is in the window, or on its child `focus`.
void pressF1(QWidget *window, const QString &focus)
{
    // The key reaches the focus widget only in the active window; if activation never comes the
    // press is skipped and the context comparison fails instead.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return;
    // A named child that is not found leaves the focus where it is.
    if (!focus.isEmpty())
        if (auto *child = window->findChild<QWidget *>(focus))
            child->setFocus();
    // With no focus widget, the window itself takes the key.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, Qt::Key_F1);
}

} // namespace

class TestHelpKey : public QObject {
    Q_OBJECT

private slots:
    void topicOfTheWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("context");
        // Each row runs a command, presses F1 on the named window or its child and expects exactly
        // one help request; in the same window cmdClose gives a different context than cmdOK.
        QTest::newRow("Table Tags") << Cmd::Doc::mnuTableAttributes << "frmSetupTable" << "cmdOK" << 653;
        QTest::newRow("Table Tags, on Close") << Cmd::Doc::mnuTableAttributes << "frmSetupTable" << "cmdClose" << 121;
        QTest::newRow("Table Row Tags") << Cmd::Doc::mnuRowAttributes << "frmSetTableRow" << "cmdOK" << 654;
        QTest::newRow("Table Header Tags") << Cmd::Doc::mnuHeaderattributes << "frmSetTableHeader" << "cmdOK" << 655;
        QTest::newRow("Table Data Tags") << Cmd::Doc::mnuTableData << "frmSetTableData" << "cmdOK" << 655;
        QTest::newRow("Font attributes") << Cmd::Doc::mnuSpecialFontAttributes << "frmFonts" << "" << 602;
        QTest::newRow("table palette: none") << Cmd::Main::cmdTables << "frmTableAidlet" << "" << 0;
        QTest::newRow("Image Mapper, modal") << Cmd::Doc::mnuQuickMap << "frmQMAP" << "" << 671;
    }
    void topicOfTheWindow()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, focus);
        QFETCH(int, context);
        EditorProgram p;
        p.open();
        p.f.prompter.record();
        // Modal dialogs go through the prompter; each is shown, gets F1 inside it and is rejected
        // so that RunCommand can return.
        p.f.prompter.everyDialog = [&](QDialog &dialog) {
            dialog.show();
            pressF1(&dialog, focus);
            return int(QDialog::Rejected);
        };
        QVERIFY(RunCommand(command));
        // Windows still shown once the command returns get the key here; a dialog handled by the
        // prompter got it above.
        if (QWidget *w = shownWindow(window))
            pressF1(w, focus);
        // Exactly one request per row, so a window that got F1 both in the prompter and here would
        // fail.
        QCOMPARE(p.help.contexts, QList<int>{context});
    }

    void mainWindowWithoutDocuments()
    {
        EditorProgram p;
        pressF1(p.main, QString());
        // With no document open, F1 on the main window asks for this one context.
        QCOMPARE(p.help.contexts, QList<int>{624});
    }
};

QTEST_MAIN(TestHelpKey)
#include "tst_helpkey.moc"
