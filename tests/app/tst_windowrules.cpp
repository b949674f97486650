// What every window of the running program does without a line of its own:
// the keyboard comes back to the window that had it when a window it opened
// closes, every window opens whole on the screen, the palettes belong to the
// main window and never take the keyboard, a clicked window keeps it, each
// window's letters press its own controls, and a letter shown on a label and
// on a button presses nothing.

#include "EditorProgram.h"
#include "ShownWindows.h"
#include "AppContext.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "Document.h"
#include "EditorControl.h"
#include "FileIO.h"
#include "HelpService.h"
#include "QtPrompter.h"
#include "frmQuickPublish.h"
#include "frmSiteAidlet.h"
#include "modUtilities.h"
#include "modToolWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {

QString controlName(QWidget *w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return QString();
}

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 (%2) %3x%4+%5+%6")
        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
        .arg(w->frameGeometry().width())
        .arg(w->frameGeometry().height())
        .arg(w->frameGeometry().x())
        .arg(w->frameGeometry().y());
}

bool transientType(const QWidget *w)
{
    const Qt::WindowType type = w->windowType();
    return type == Qt::Tool || type == Qt::Dialog;
}

// Notes, for each palette shown, whether the main window was already shown to the
// window system then: a window shown before its owner is not yet known to be owned.
class ShownAfterOwner : public QObject {
public:
    QStringList before;
    QStringList after;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (!w->isWindow() || !hasApp() || !app().mainWindow || w == app().mainWindow)
            return false;
        QWindow *owner = app().mainWindow->windowHandle();
        (owner && owner->isVisible() ? after : before) << w->objectName();
        return false;
    }
};

} // namespace

class TestWindowRules : public QObject {
    Q_OBJECT

private slots:
    void keyboardComesBackToTheDialog_data();
    void keyboardComesBackToTheDialog();
    void closingThatBringsAWindowForwardKeepsIt_data();
    void closingThatBringsAWindowForwardKeepsIt();
    void everyWindowOpensOnTheScreen_data();
    void everyWindowOpensOnTheScreen();
    void helpOpensOnTheScreenAndClosesOnEscape();
    void palettesBelongToTheMainWindow();
    void palettesNeverTakeTheKeyboard_data();
    void palettesNeverTakeTheKeyboard();
    void clickedHelpKeepsTheKeyboard();
    void boxAfterAClosedWindowGivesTheDialogTheKeyboard();
    void boxFromAMenuBelongsToItsWindow_data();
    void boxFromAMenuBelongsToItsWindow();
    void ownedWindowTakesItsOwnLetters_data();
    void ownedWindowTakesItsOwnLetters();
    void letterAWindowDoesNotShowDoesNothing_data();
    void letterAWindowDoesNotShowDoesNothing();
    void letterOnALabelAndAButtonPressesNone_data();
    void letterOnALabelAndAButtonPressesNone();
};

// Each kind of window a dialog opens, closed with Esc from the keyboard: the
// dialog has the keyboard again where it was, with the real boxes and help.
void TestWindowRules::keyboardComesBackToTheDialog_data()
{
    QTest::addColumn<QString>("opener"); // the control that opens it; "F1" and "message" from the box
    QTest::addColumn<QString>("kind");   // the class of window that opens
    QTest::newRow("help") << "F1" << "QTextBrowser";
    QTest::newRow("message box") << "message" << "QMessageBox";
    QTest::newRow("file window") << "cmdBrowseForBgImage" << "QFileDialog";
    QTest::newRow("colour picker") << "cmdSelectColor(0)" << "QColorDialog";
    QTest::newRow("its own window") << "cmdCreateTableTemplate" << "frmTableTemplate";
}

void TestWindowRules::keyboardComesBackToTheDialog()
{
    QFETCH(QString, opener);
    QFETCH(QString, kind);
    HelpWindowService help;
    QtPrompter prompter;
    EditorProgram p;
    Document *page = p.open(QStringLiteral("<P>base</P>"));
    prompter.setParentWidget(p.main);
    p.f.ctx.services.prompter = &prompter;
    p.f.ctx.services.help = &help;
    const auto fakesBack = qScopeGuard([&p] {
        p.f.ctx.services.prompter = &p.f.prompter;
        p.f.ctx.services.help = &p.help;
    });
    QVERIFY(chooseDocumentCommand(page, Cmd::Doc::mnuTableAttributes));
    QWidget *dialog = shownWindow(QStringLiteral("frmSetupTable"));
    QVERIFY(dialog);
    QVERIFY(becomesActive(dialog));
    auto *caption = dialog->findChild<QLineEdit *>(QStringLiteral("txtCaption"));
    QVERIFY(caption);
    QTest::keyClicks(caption, QStringLiteral("ab"));

    // Whatever opens is closed with Esc once it has the keyboard.
    QString opened;
    bool closed = false;
    QTimer::singleShot(0, dialog, [&] {
        if (!QTest::qWaitFor([&] {
                QWidget *a = QApplication::activeWindow();
                return a && a != dialog && a != p.main;
            }))
            return;
        QWidget *w = QApplication::activeWindow();
        opened = QString::fromLatin1(w->metaObject()->className());
        if (opened != kind)
            opened += QLatin1Char('/') + w->objectName();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
        closed = !w->isVisible();
    });
    QString focus = opener;
    if (opener == QLatin1String("F1")) {
        focus = caption->objectName();
        QTest::keyClick(caption, Qt::Key_F1);
    } else if (opener == QLatin1String("message")) {
        focus = caption->objectName();
        ShowMessage(MsgIcon::Information, MsgButtons::OK, QStringLiteral("A note"));
    } else {
        auto *button = dialog->findChild<QAbstractButton *>(opener);
        QVERIFY2(button, qPrintable(opener));
        // The colour and picture rows are in the part the dialog shows on request.
        if (!button->isVisible())
            dialog->findChild<QAbstractButton *>(QStringLiteral("cmdResize"))->click();
        QVERIFY(button->isVisible());
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    }
    QTRY_COMPARE(opened, kind);
    QVERIFY(closed);

    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    QTRY_COMPARE(QGuiApplication::focusWindow(), dialog->windowHandle());
    QCOMPARE(controlName(QApplication::focusWidget()), focus);
    if (focus == caption->objectName()) {
        for (const char c : {'H', 'L', 'P'})
            QTest::keyClick(QGuiApplication::focusWindow(), c);
        QCOMPARE(caption->text(), QStringLiteral("abHLP"));
    }
    QCOMPARE(page->Editor()->TextAll(), QStringLiteral("<P>base</P>"));
}

// A dialog whose closing brings another window forward (opens it, or raises and
// activates one already open) leaves the keyboard there: the window that opened
// the dialog does not take it back.
void TestWindowRules::closingThatBringsAWindowForwardKeepsIt_data()
{
    QTest::addColumn<bool>("alreadyOpen"); // else opened by the closing
    QTest::newRow("a window opened") << false;
    QTest::newRow("a window open raised") << true;
}

void TestWindowRules::closingThatBringsAWindowForwardKeepsIt()
{
    QFETCH(bool, alreadyOpen);
    EditorProgram p;
    Document *page = p.open(QStringLiteral("<P>base</P>"));
    QWidget other;
    other.setObjectName(QStringLiteral("other"));
    other.setWindowTitle(QStringLiteral("Another window"));
    other.resize(200, 100);
    if (alreadyOpen) {
        other.show();
        QVERIFY(becomesActive(&other));
    }
    p.main->activateWindow();
    QVERIFY(becomesActive(p.main));
    QVERIFY(chooseDocumentCommand(page, Cmd::Doc::mnuTableAttributes));
    QWidget *dialog = shownWindow(QStringLiteral("frmSetupTable"));
    QVERIFY(dialog);
    QVERIFY(becomesActive(dialog));

    dialog->close();
    if (alreadyOpen)
        other.raise();
    else
        other.show();
    other.activateWindow();
    // The keyboard would be handed back once the closing is done: after that, and
    // after whatever activation it asked for has come.
    bool done = false;
    QTimer::singleShot(0, p.main, [&done] { done = true; });
    QTRY_VERIFY(done);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), &other);
}

// Every window a menu item or tool bar button opens, with the palettes open and
// their places in the settings off the screen, at 0,0 (none kept) or before it.
void TestWindowRules::everyWindowOpensOnTheScreen_data()
{
    QTest::addColumn<int>("twips"); // the palettes' Top and Left
    QTest::newRow("off the screen") << 600000;
    QTest::newRow("at 0,0") << 0;
    QTest::newRow("before the screen") << -30000;
}

void TestWindowRules::everyWindowOpensOnTheScreen()
{
    QFETCH(int, twips);
    EditorProgram p(EditorProgram::Later);
    QByteArray ini = "[Display]\r\n";
    for (const char *palette : {"BasicTools", "UserTools", "FormTools", "TableAidlet"})
        ini += QByteArray(palette) + "Visible=True\r\n" + palette + "Top=" + QByteArray::number(twips) + "\r\n" + palette
            + "Left=" + QByteArray::number(twips) + "\r\n";
    QVERIFY(FileIO::writeAll(p.f.home() + QStringLiteral("Quire97.ini"), ini));
    p.start();
    p.f.prompter.record();
    Document *doc = p.open(QStringLiteral("<P>text</P>"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(!area.isEmpty());

    for (const char *palette : {"frmToolBar2", "frmUserTools", "frmFormTools", "frmTableAidlet"})
        QVERIFY2(shownWindow(QString::fromLatin1(palette)), palette);
    QStringList off;
    VisitEveryOpenedWindow(p, doc, [&](QWidget *w) {
        if (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
            return;
        // A window whose smallest size is larger than the area: its top-left corner on it.
        const QRect frame = w->frameGeometry();
        const bool fits = w->minimumWidth() <= area.width() && w->minimumHeight() <= area.height();
        if (fits ? !area.contains(frame) : !area.contains(frame.topLeft()))
            off << describe(w);
    });
    QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("not whole on the %1x%2 screen: ")
                                           .arg(area.width())
                                           .arg(area.height())
                                       + off.join(QLatin1String(", "))));
}

// The help window opens whole on the screen with nothing placed yet, and Esc closes it.
void TestWindowRules::helpOpensOnTheScreenAndClosesOnEscape()
{
    HelpWindowService help;
    EditorProgram p;
    p.f.ctx.services.help = &help;
    const auto fakeBack = qScopeGuard([&p] { p.f.ctx.services.help = &p.help; });
    p.open();
    p.main->activateWindow();
    QVERIFY(becomesActive(p.main));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QWidget *window = shownWindow(QStringLiteral("helpWindow"));
    QVERIFY(window);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(area.contains(window->frameGeometry()), qPrintable(describe(window)));
    // Not in a corner: where a window of no place of its own opens, on its frame
    // once a window manager has framed it.
    QTRY_COMPARE(window->frameGeometry().topLeft(), CenteredFramePosition(area, window->frameGeometry().size()));
    QVERIFY(becomesActive(window));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), p.main);
}

// Palettes open at start and those opened later are owned windows of the main
// window, shown once the main window is: the window manager keeps them above it.
void TestWindowRules::palettesBelongToTheMainWindow()
{
    ShownAfterOwner order;
    qApp->installEventFilter(&order);
    const auto stop = qScopeGuard([&order] { qApp->removeEventFilter(&order); });
    EditorProgram p(EditorProgram::Later);
    QVERIFY(FileIO::writeAll(p.f.home() + QStringLiteral("Quire97.ini"),
                             QByteArrayLiteral("[Display]\r\nBasicToolsVisible=True\r\nFormToolsVisible=True\r\n"
                                               "TableAidletVisible=True\r\nUserToolsVisible=True\r\n")));
    p.start();
    QStringList palettes{QStringLiteral("frmToolBar2"), QStringLiteral("frmFormTools"), QStringLiteral("frmTableAidlet"),
                         QStringLiteral("frmUserTools")};
    for (const QString &name : palettes)
        QVERIFY2(order.after.contains(name) && !order.before.contains(name),
                 qPrintable(name + QLatin1String(" shown before the main window: ") + order.before.join(u' ')));
    QVERIFY(frmSiteAidlet::Open());
    palettes << QStringLiteral("frmSiteAidlet");
    for (const QString &name : std::as_const(palettes)) {
        QWidget *w = shownWindow(name);
        QVERIFY2(w, qPrintable(name));
        QVERIFY2(transientType(w), qPrintable(name));
        QVERIFY(w->windowHandle());
        QCOMPARE(w->windowHandle()->transientParent(), p.main->windowHandle());
    }
}

// "Find &What:" and "&Whole word": Alt+W moves between the box and the option
// and ticks nothing; back in the box, its text is selected as Tab does, and
// what is typed goes into it.
void TestWindowRules::letterOnALabelAndAButtonPressesNone_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("Find") << Cmd::Doc::mnuFind << "frmFind" << "txtFind";
    QTest::newRow("Replace") << Cmd::Doc::mnuReplace << "frmReplace" << "text1";
}

void TestWindowRules::letterOnALabelAndAButtonPressesNone()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, box);
    EditorProgram p;
    p.f.prompter.record();
    Document *page = p.open(QStringLiteral("text"));
    QVERIFY(chooseDocumentCommand(page, command));
    QWidget *shown = shownWindow(window);
    QVERIFY2(shown, qPrintable(window));
    QVERIFY(becomesActive(shown));
    auto *findBox = shown->findChild<QLineEdit *>(box);
    auto *whole = shown->findChild<QCheckBox *>(QStringLiteral("chkWholeWord"));
    QVERIFY(findBox && whole);
    const bool ticked = whole->isChecked();
    findBox->setFocus(Qt::ShortcutFocusReason);
    findBox->clear();
    QTest::keyClicks(findBox, QStringLiteral("ab"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), whole);
    QCOMPARE(whole->isChecked(), ticked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), findBox);
    QCOMPARE(whole->isChecked(), ticked);
    QCOMPARE(findBox->selectedText(), QStringLiteral("ab"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cd"));
    QCOMPARE(findBox->text(), QStringLiteral("cd"));
    QVERIFY(shown->isVisible());
}

// A tap on a palette's picture button with the page active: the tag goes in,
// and the page keeps the keyboard. The window manager never activates such a
// palette (it asks not to take the keyboard, and shows without taking it), and
// none of its buttons takes the focus, so nothing has to hand the keys back.
void TestWindowRules::palettesNeverTakeTheKeyboard_data()
{
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("inserted"); // the page after the tap and "ab" typed
    QTest::newRow("Basic Tags") << "frmToolBar2" << "cmdTag(1)" << "<P>base</P><BR>\r\nab";
    QTest::newRow("Table Aidlet") << "frmTableAidlet" << "cmdTable(3)" << "<P>base</P><TD>ab</TD>\r\n";
    QTest::newRow("Form Aidlet") << "frmFormTools" << "cmdForm(0)" << "<P>base</P><FORM METHOD=\"POST\" ACTION=\"\">\r\n\r\nab</FORM>\r\n";
}

void TestWindowRules::palettesNeverTakeTheKeyboard()
{
    QFETCH(QString, palette);
    QFETCH(QString, button);
    QFETCH(QString, inserted);
    EditorProgram p(EditorProgram::Later);
    QVERIFY(FileIO::writeAll(p.f.home() + QStringLiteral("Quire97.ini"),
                             QByteArrayLiteral("[Display]\r\nBasicToolsVisible=True\r\nFormToolsVisible=True\r\n"
                                               "TableAidletVisible=True\r\n")));
    p.start();
    p.f.prompter.record();
    Document *page = p.open(QStringLiteral("<P>base</P>"), 11);
    p.main->activateWindow();
    QVERIFY(becomesActive(p.main));
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor);

    QWidget *window = shownWindow(palette);
    QVERIFY2(window, qPrintable(palette));
    QVERIFY(window->windowHandle());
    QVERIFY(window->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(window->testAttribute(Qt::WA_ShowWithoutActivating));
    for (QWidget *w : window->findChildren<QWidget *>())
        QVERIFY2(w->focusPolicy() == Qt::NoFocus, qPrintable(w->objectName()));
    // Hidden and shown again (as with the main window's minimising), it still takes nothing.
    window->hide();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));

    auto *tap = window->findChild<QAbstractButton *>(button);
    QVERIFY2(tap, qPrintable(button));
    QTest::mouseClick(tap, Qt::LeftButton);
    QCOMPARE(QApplication::activeWindow(), p.main);
    QCOMPARE(QApplication::focusWidget(), editor);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
    QCOMPARE(page->Editor()->TextAll(), inserted);
}

// Help is a window of text alone. A click in it (the window manager activates
// it, then the press and release come) leaves the keyboard there: Space and
// letters reach help, not the page under it, and Esc closes help.
void TestWindowRules::clickedHelpKeepsTheKeyboard()
{
    HelpWindowService help;
    EditorProgram p;
    p.f.ctx.services.help = &help;
    const auto fakeBack = qScopeGuard([&p] { p.f.ctx.services.help = &p.help; });
    Document *page = p.open(QStringLiteral("<P>base</P>"));
    p.main->activateWindow();
    QVERIFY(becomesActive(p.main));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    auto *window = qobject_cast<QTextBrowser *>(shownWindow(QStringLiteral("helpWindow")));
    QVERIFY(window);
    QVERIFY(becomesActive(window));
    p.main->activateWindow();
    QVERIFY(becomesActive(p.main));

    window->activateWindow();
    QVERIFY(becomesActive(window));
    QTest::mouseClick(window->viewport(), Qt::LeftButton, {}, QPoint(10, window->viewport()->height() - 10));
    // Whatever the click set going has run.
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), window);
    for (const int key : {int(Qt::Key_Z), int(Qt::Key_Q), int(Qt::Key_Space)})
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(key));
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QCOMPARE(page->Editor()->TextAll(), QStringLiteral("<P>base</P>"));
    QTRY_COMPARE(QApplication::activeWindow(), p.main);
}

// A dialog's modal window closes while it has the keyboard (a preview that
// finds nothing to show), leaving no window active, and the dialog at once asks
// a question: the closed window is no opener, and closing the box gives the
// dialog the keyboard back.
void TestWindowRules::boxAfterAClosedWindowGivesTheDialogTheKeyboard()
{
    QtPrompter prompter;
    EditorProgram p;
    Document *page = p.open(QStringLiteral("<P>base</P>"));
    prompter.setParentWidget(p.main);
    p.f.ctx.services.prompter = &prompter;
    const auto fakeBack = qScopeGuard([&p] { p.f.ctx.services.prompter = &p.f.prompter; });
    QDialog dialog(p.main);
    dialog.setObjectName(QStringLiteral("asker"));
    auto *box = new QLineEdit(&dialog);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(becomesActive(&dialog));
    box->setFocus();

    QDialog shortLived(&dialog);
    shortLived.setModal(true);
    shortLived.show();
    QVERIFY(becomesActive(&shortLived));
    shortLived.hide();

    bool answered = false;
    QTimer::singleShot(0, &dialog, [&answered] {
        QWidget *asked = nullptr;
        if (!QTest::qWaitFor([&asked] { return (asked = qobject_cast<QMessageBox *>(QApplication::activeWindow())); }))
            return;
        QTest::keyClick(asked, Qt::Key_Return);
        answered = true;
    });
    ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, QStringLiteral("Nothing to show."));
    QVERIFY(answered);
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ok"));
    QCOMPARE(box->text(), QStringLiteral("ok"));
    QCOMPARE(page->Editor()->TextAll(), QStringLiteral("<P>base</P>"));
}

// A question a menu item asks sits over the window of that menu, also while
// another window has the keyboard (under no window manager does a click on a
// menu move the keyboard): File > Clear backup directory with User Tools active.
void TestWindowRules::boxFromAMenuBelongsToItsWindow_data()
{
    QTest::addColumn<bool>("page");
    QTest::newRow("the main window's menu") << false;
    QTest::newRow("a page's menu") << true;
}

void TestWindowRules::boxFromAMenuBelongsToItsWindow()
{
    QFETCH(bool, page);
    QtPrompter prompter;
    EditorProgram p;
    Document *doc = page ? p.open(QStringLiteral("<P>base</P>")) : nullptr;
    prompter.setParentWidget(p.main);
    p.f.ctx.services.prompter = &prompter;
    const auto fakeBack = qScopeGuard([&p] { p.f.ctx.services.prompter = &p.f.prompter; });
    p.f.ctx.settings.BackupDirectory = p.f.tempPath(QStringLiteral("backups/"));
    QVERIFY(QDir().mkpath(p.f.ctx.settings.BackupDirectory));
    QVERIFY(RunCommand(Cmd::Main::cmdUserTools));
    QWidget *tools = shownWindow(QStringLiteral("frmUserTools"));
    QVERIFY(tools);
    tools->activateWindow();
    QVERIFY(becomesActive(tools));
    QAction *item = page ? documentMenuItem(doc, QStringLiteral("mnuClearBackupDirectory"))
                         : p.menuItem(QString::fromLatin1(Cmd::Main::mnuclearBackupDirectory));
    QVERIFY(item);
    QString owner = QStringLiteral("no box");
    QTimer::singleShot(0, p.main, [&owner] {
        QMessageBox *box = nullptr;
        if (!QTest::qWaitFor([&box] { return (box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())); }))
            return;
        owner = box->parentWidget() ? box->parentWidget()->objectName() : QStringLiteral("none");
        box->reject();
    });
    item->trigger();
    QCOMPARE(owner, p.main->objectName());
}

// Each owned window, opened with a document window behind it (whose menus
// share many letters: File, Edit, Command, URL, Publish...): Alt and a letter
// the window shows press that window's button or menu, or put the keyboard in
// the box its label names, and open no menu of the document window.
void TestWindowRules::ownedWindowTakesItsOwnLetters_data()
{
    QTest::addColumn<QString>("command"); // opens the window ("" opens it as its own window does)
    QTest::addColumn<QString>("window");
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("control"); // the caption of what the letter presses, or of the box's label
    QTest::newRow("Quick Publish: Publish") << "" << "frmQuickPublish" << 'P' << "&Publish";
    QTest::newRow("Quick Publish: Close") << "" << "frmQuickPublish" << 'C' << "&Close";
    QTest::newRow("Quick Publish: Browse") << "" << "frmQuickPublish" << 'B' << "&Browse...";
    QTest::newRow("Site Aidlet: Connect") << "" << "frmSiteAidlet" << 'C' << "&Connect";
    QTest::newRow("Site Aidlet: Close") << "" << "frmSiteAidlet" << 'E' << "Clos&e";
    QTest::newRow("Site Aidlet: force lower case") << "" << "frmSiteAidlet" << 'F'
                                                   << "&Force lower case file names";
    QTest::newRow("Find: Match Case") << Cmd::Doc::mnuFind << "frmFind" << 'C' << "Match &Case";
    QTest::newRow("Replace: Close") << Cmd::Doc::mnuReplace << "frmReplace" << 'L' << "C&lose";
    QTest::newRow("Font attributes: Close") << Cmd::Doc::mnuSpecialFontAttributes << "frmFonts" << 'C' << "&Close";
    QTest::newRow("Table Tags: Reset defaults") << Cmd::Doc::mnuTableAttributes << "frmSetupTable" << 'R'
                                                << "&Reset defaults";
    QTest::newRow("Text box: Close") << Cmd::Doc::mnuSpecialTextBox << "frmTextInput" << 'C' << "&Close";
    QTest::newRow("Video Clip: Preview") << Cmd::Doc::mnuVideoClip << "frmVideo" << 'P' << "&Preview";
    QTest::newRow("Background Aidlet: Close") << Cmd::Doc::mnuCmdSetColors << "frmColorSelect" << 'C' << "&Close";
    QTest::newRow("User Tools: Close") << Cmd::Main::cmdUserTools << "frmUserTools" << 'C' << "&Close";
    QTest::newRow("Edit User Tools: its File menu") << Cmd::Main::mnuoptEditUserTools << "frmEditUserTools" << 'F'
                                                    << "&File";
    QTest::newRow("URL Aidlet: its File menu") << Cmd::Doc::mnuURLOpenURLAidlet << "frmListBox" << 'F' << "&File";
    QTest::newRow("Multiple File Replace: Replace with") << Cmd::Main::mnuMultiplefilereplace << "frmMultiFile" << 'P'
                                                         << "Re&place with:";
}

void TestWindowRules::ownedWindowTakesItsOwnLetters()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(char, letter);
    QFETCH(QString, control);
    EditorProgram p;
    p.f.prompter.record();
    Document *page = p.open(QStringLiteral("<P>base</P>"));
    // The publishing windows' commands first ask about the web root and the sites.
    if (window == QLatin1String("frmQuickPublish"))
        QVERIFY(frmQuickPublish::Open());
    else if (window == QLatin1String("frmSiteAidlet"))
        QVERIFY(frmSiteAidlet::Open());
    else
        QVERIFY(RunCommand(command));
    QWidget *shown = shownWindow(window);
    QVERIFY2(shown, qPrintable(window));
    shown->activateWindow();
    QVERIFY(becomesActive(shown));

    QAbstractButton *button = nullptr;
    for (QAbstractButton *b : shown->findChildren<QAbstractButton *>())
        if (b->text() == control && b->isVisible())
            button = b;
    QMenu *menu = nullptr;
    for (QMenuBar *bar : shown->findChildren<QMenuBar *>())
        for (QAction *a : bar->actions())
            if (a->text() == control && a->menu())
                menu = a->menu();
    QWidget *box = nullptr;
    for (QLabel *l : shown->findChildren<QLabel *>())
        if (l->text() == control && l->isVisible())
            box = l->buddy();
    QVERIFY2(button || menu || box, qPrintable(control));
    bool pressed = false;
    if (button)
        connect(button, &QAbstractButton::clicked, shown, [&pressed] { pressed = true; });

    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == shown ? focus : shown, Qt::Key(letter), Qt::AltModifier);
    QWidget *popup = QApplication::activePopupWidget();
    const auto closePopup = qScopeGuard([] {
        if (QWidget *open = QApplication::activePopupWidget())
            open->close();
    });
    if (menu) {
        QCOMPARE(popup, menu);
    } else {
        auto *opened = qobject_cast<QMenu *>(popup);
        QVERIFY2(!popup, qPrintable(QStringLiteral("a menu opened: ") + (opened ? opened->title() : QString())));
        if (button)
            QVERIFY(pressed);
        else
            QCOMPARE(QApplication::focusWidget(), box);
    }
    QCOMPARE(page->Editor()->TextAll(), QStringLiteral("<P>base</P>"));
}

// Each owned window, with a document window behind it: Alt and a letter no
// control of the window shows (the letters of the page's menus the window
// doesn't carry) does nothing: no menu opens, the window keeps the keyboard,
// the box with the keyboard doesn't take the letter, and the page is as it was.
void TestWindowRules::letterAWindowDoesNotShowDoesNothing_data()
{
    QTest::addColumn<QString>("command"); // opens the window ("" opens it as its own window does)
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<QString>("letters");
    // Find's own F is its Find button, disabled while the box is empty.
    QTest::newRow("Find, its box empty") << Cmd::Doc::mnuFind << "frmFind" << false << "FEOISUPH";
    QTest::newRow("Replace") << Cmd::Doc::mnuReplace << "frmReplace" << false << "FEOISUH";
    QTest::newRow("Quick Publish, folded") << "" << "frmQuickPublish" << false << "FEOISUWH";
    QTest::newRow("Site Aidlet") << "" << "frmSiteAidlet" << false << "OIPW";
    QTest::newRow("File search, its pattern box") << Cmd::Main::mnufileusefilesearch << "frmFindFile" << true << "AEIUH";
    QTest::newRow("Multiple File Replace") << Cmd::Main::mnuMultiplefilereplace << "frmMultiFile" << false << "IUH";
    QTest::newRow("Table Tags") << Cmd::Doc::mnuTableAttributes << "frmSetupTable" << false << "FEISUPH";
    QTest::newRow("Horizontal line") << Cmd::Doc::mnuHorizontalLine << "frmHrule" << true << "FEISUPH";
}

void TestWindowRules::letterAWindowDoesNotShowDoesNothing()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(bool, modal);
    QFETCH(QString, letters);
    EditorProgram p;
    p.f.prompter.record();
    // "base" selected: Find and Replace start with it.
    Document *page = p.open(QStringLiteral("<P>base</P>"), 3, 7);
    QStringList wrong;
    bool checked = false;
    const auto check = [&](QWidget *shown) {
        if (!becomesActive(shown))
            return;
        checked = true;
        if (auto *box = shown->findChild<QLineEdit *>(QStringLiteral("txtFind")))
            box->clear();
        const auto boxText = [] {
            QWidget *focus = QApplication::focusWidget();
            if (auto *combo = qobject_cast<QComboBox *>(focus))
                return combo->currentText();
            if (auto *number = qobject_cast<QAbstractSpinBox *>(focus))
                return number->text();
            auto *box = qobject_cast<QLineEdit *>(focus);
            return box ? box->text() : QString();
        };
        for (const QChar letter : letters) {
            QWidget *focus = QApplication::focusWidget();
            const QString before = boxText();
            QTest::keyClick(focus && focus->window() == shown ? focus : shown, Qt::Key(letter.unicode()), Qt::AltModifier);
            const QString key = QStringLiteral("Alt+") + letter + QLatin1String(": ");
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                wrong << key + QLatin1String("opened the menu ") + menu->title();
                menu->close();
            }
            if (QApplication::activeWindow() != shown)
                wrong << key + QLatin1String("the window lost the keyboard");
            if (QApplication::focusWidget() == focus && boxText() != before)
                wrong << key + QLatin1String("typed into the box: ") + boxText();
        }
    };
    if (modal)
        p.f.prompter.expectDialog(window, [&check](QDialog &d) {
            QTimer::singleShot(0, &d, [&d, &check] {
                check(&d);
                d.done(QDialog::Rejected);
            });
            return d.exec();
        });
    if (window == QLatin1String("frmQuickPublish"))
        QVERIFY(frmQuickPublish::Open());
    else if (window == QLatin1String("frmSiteAidlet"))
        QVERIFY(frmSiteAidlet::Open());
    else
        QVERIFY(RunCommand(command));
    if (!modal) {
        QWidget *shown = shownWindow(window);
        QVERIFY2(shown, qPrintable(window));
        shown->activateWindow();
        check(shown);
    }
    QVERIFY(checked);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    QCOMPARE(page->Editor()->TextAll(), QStringLiteral("<P>base</P>"));
    // The main window's letters still open its menus while it is active, the window still open.
    p.main->activateWindow();
    QVERIFY(becomesActive(p.main));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : p.main, Qt::Key_F, Qt::AltModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("&File"));
    menu->close();
}

QTEST_MAIN(TestWindowRules)
#include "tst_windowrules.moc"
