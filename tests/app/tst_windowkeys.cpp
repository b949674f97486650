// Keys typed in a window act in that window: the page's Ctrl and F keys do
// nothing to the page from a tool or publishing window in front of it, where
// the focused control takes a standard key for itself; Alt letters are the
// letters the keyboard's layout types, and one no control shows does nothing,
// in the page too.

#include "EditorProgram.h"
#include "ShownWindows.h"
#include "AppContext.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "Document.h"
#include "EditorControl.h"
#include "frmQuickPublish.h"
#include "frmSiteAidlet.h"
#include "modSettings.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

const QString kPage = QStringLiteral("<P>base</P>x");
const QByteArray kSaved = "<P>base</P>";

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// The shown control of that kind that a click gives the keyboard to.
QWidget *controlOfKind(QWidget *window, const QString &kind)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != window || !(w->focusPolicy() & Qt::ClickFocus))
            continue;
        QWidget *outer = w->parentWidget();
        const bool part = qobject_cast<QComboBox *>(outer) || qobject_cast<QAbstractSpinBox *>(outer);
        auto *box = qobject_cast<QLineEdit *>(w);
        if ((kind == QLatin1String("line edit") && box && !box->isReadOnly() && !part)
            || (kind == QLatin1String("check box") && qobject_cast<QCheckBox *>(w))
            || (kind == QLatin1String("option") && qobject_cast<QRadioButton *>(w))
            || (kind == QLatin1String("button") && qobject_cast<QPushButton *>(w))
            || (kind == QLatin1String("list") && qobject_cast<QAbstractItemView *>(w))
            || (kind == QLatin1String("text box") && qobject_cast<QPlainTextEdit *>(w))
            || (kind == QLatin1String("drop-down list") && qobject_cast<QComboBox *>(w)))
            return w;
    }
    return nullptr;
}

// A program with a saved page that has an edit since (to undo, to save), its
// "base" selected, the web root a folder of two pages, the clipboard holding text.
struct PageBehind {
    EditorProgram p;
    QString path;
    Document *page = nullptr;

    PageBehind()
    {
        p.f.prompter.record();
        const QString root = p.f.tempPath(QStringLiteral("WebRoot/"));
        QDir().mkpath(root);
        writeFile(root + QStringLiteral("a.htm"), "a");
        writeFile(root + QStringLiteral("b.htm"), "b");
        p.f.ctx.settings.WebRoot = root;
        p.f.ctx.settings.WebRootQueryPending = false;
        path = p.f.tempPath(QStringLiteral("page.htm"));
        writeFile(path, kSaved);
        page = p.open(QString::fromLatin1(kSaved), int(kSaved.size()));
        page->setCaption(path);
        page->rememberFile(path);
        page->Editor()->setSelText(QStringLiteral("x"));
        page->setChanged(true);
        select();
        QGuiApplication::clipboard()->setText(QStringLiteral("CLIP"));
    }

    void select()
    {
        page->Editor()->setSelStartOffset(3);
        page->Editor()->setSelEndOffset(7);
    }

    // What differs from the page as it was.
    QStringList changes() const
    {
        QStringList wrong;
        EditorControl *e = page->Editor();
        if (e->TextAll() != kPage)
            wrong << QStringLiteral("the page now reads: ") + e->TextAll();
        if (e->SelStartOffset() != 3 || e->SelEndOffset() != 7)
            wrong << QStringLiteral("the page's selection is now %1-%2").arg(e->SelStartOffset()).arg(e->SelEndOffset());
        if (fileBytes(path) != kSaved)
            wrong << QStringLiteral("the file now holds: ") + QString::fromUtf8(fileBytes(path));
        if (!page->Changed())
            wrong << QStringLiteral("the page counts as saved");
        return wrong;
    }
};

QWidget *openWindow(const QString &command, const QString &window)
{
    if (window == QLatin1String("frmQuickPublish")) {
        frmQuickPublish *w = frmQuickPublish::Open();
        // Unfolded: its options and its list of files shown.
        if (w && !w->pnlOptions->isVisible())
            w->cmdResize->click();
        if (w && !w->lstRfiles->isVisible())
            w->chkShowAllFiles->click();
        return w;
    }
    if (window == QLatin1String("frmSiteAidlet"))
        return frmSiteAidlet::Open();
    return RunCommand(command) ? shownWindow(window) : nullptr;
}

} // namespace

class TestWindowKeys : public QObject {
    Q_OBJECT

private slots:
    void pageKeysDoNothingInAnOwnedWindow_data();
    void pageKeysDoNothingInAnOwnedWindow();
    void altLetterOfAnotherLayoutDoesNothing_data();
    void altLetterOfAnotherLayoutDoesNothing();
    void altLetterNoMenuShowsTypesNothingInThePage_data();
    void altLetterNoMenuShowsTypesNothingInThePage();
    void letterOnAButtonAndAnOptionReachesBoth_data();
    void letterOnAButtonAndAnOptionReachesBoth();
};

// Each owned window, a control of each kind it has clicked, and a key of the
// page's: the page keeps its text, its selection and its file; the control
// takes the key where it has a use for it.
void TestWindowKeys::pageKeysDoNothingInAnOwnedWindow_data()
{
    QTest::addColumn<QString>("command"); // opens the window ("" opens it as its own window does)
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("kind");    // of the control that has the keyboard
    QTest::addColumn<QString>("key");
    const struct {
        const char *name;
        const char *command;
        const char *window;
        QStringList kinds;
    } windows[] = {
        {"Find", Cmd::Doc::mnuFind, "frmFind", {"line edit", "check box", "button"}},
        {"Replace", Cmd::Doc::mnuReplace, "frmReplace", {"line edit", "check box", "button"}},
        {"Table Tags", Cmd::Doc::mnuTableAttributes, "frmSetupTable", {"line edit", "option", "button"}},
        {"Text Box", Cmd::Doc::mnuSpecialTextBox, "frmTextInput", {"line edit", "check box", "option", "button"}},
        {"Table Header Tags", Cmd::Doc::mnuHeaderattributes, "frmSetTableHeader", {"text box", "button"}},
        {"URL Aidlet", Cmd::Doc::mnuURLOpenURLAidlet, "frmListBox", {"check box", "button", "list"}},
        {"Quick Publish", "", "frmQuickPublish",
         {"line edit", "check box", "option", "button", "list", "drop-down list"}},
        {"Site Aidlet", "", "frmSiteAidlet", {"line edit", "check box", "option", "button", "list", "drop-down list"}},
    };
    const QStringList keys = {"Ctrl+A", "Ctrl+V", "Ctrl+X", "Ctrl+Z", "Ctrl+W", "Ctrl+K", "F12", "Ctrl+S"};
    for (const auto &w : windows)
        for (const QString &kind : w.kinds)
            for (const QString &key : keys)
                QTest::addRow("%s, %s, %s", w.name, qPrintable(kind), qPrintable(key))
                    << QString::fromLatin1(w.command) << QString::fromLatin1(w.window) << kind << key;
}

void TestWindowKeys::pageKeysDoNothingInAnOwnedWindow()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, kind);
    QFETCH(QString, key);
    PageBehind behind;
    QWidget *shown = openWindow(command, window);
    QVERIFY2(shown, qPrintable(window));
    shown->activateWindow();
    QVERIFY(becomesActive(shown));
    QWidget *control = controlOfKind(shown, kind);
    if (!control) {
        QStringList kinds;
        for (QWidget *w : shown->findChildren<QWidget *>())
            if (w->isVisible() && (w->focusPolicy() & Qt::ClickFocus))
                kinds << QString::fromLatin1(w->metaObject()->className());
        QFAIL(qPrintable(QStringLiteral("no %1 shown, only: ").arg(kind) + kinds.join(QLatin1String(", "))));
    }
    auto *box = qobject_cast<QLineEdit *>(control);
    auto *text = qobject_cast<QPlainTextEdit *>(control);
    if (box)
        box->setText(QStringLiteral("ab"));
    if (text)
        text->setPlainText(QStringLiteral("ab"));
    control->setFocus(Qt::MouseFocusReason);
    QVERIFY(QApplication::focusWidget() == control || control->isAncestorOf(QApplication::focusWidget()));
    const qsizetype asked = behind.p.f.prompter.asked().size();

    const QKeyCombination typed = QKeySequence(key)[0];
    QTest::keyClick(QApplication::focusWidget(), typed.key(), typed.keyboardModifiers());
    QCoreApplication::processEvents();

    QStringList wrong = behind.changes();
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        wrong << QStringLiteral("the menu opened: ") + menu->title();
        menu->close();
    }
    if (QApplication::activeWindow() != shown)
        wrong << QStringLiteral("the window lost the keyboard");
    for (qsizetype i = asked; i < behind.p.f.prompter.asked().size(); ++i)
        wrong << QStringLiteral("asked: ") + behind.p.f.prompter.asked().at(i).text;
    // The control's own use of the key.
    if (key == QLatin1String("Ctrl+A")) {
        if ((box && box->selectedText() != QLatin1String("ab"))
            || (text && text->textCursor().selectedText() != QLatin1String("ab")))
            wrong << QStringLiteral("the box's text was not selected");
        auto *list = qobject_cast<QAbstractItemView *>(control);
        const bool several = list && (list->selectionMode() == QAbstractItemView::ExtendedSelection
                                      || list->selectionMode() == QAbstractItemView::MultiSelection);
        const int rows = list && list->model() ? list->model()->rowCount(list->rootIndex()) : 0;
        if (several && list->selectionModel()->selectedRows().size() != rows)
            wrong << QStringLiteral("the list selected %1 of its %2 entries")
                         .arg(list->selectionModel()->selectedRows().size())
                         .arg(rows);
        if (list && window == QLatin1String("frmSiteAidlet") && rows < 2)
            wrong << QStringLiteral("the list shows no web root");
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// Alt and a key of a Cyrillic layout, in Find's box: no control shows the
// letter, so nothing happens: no menu opens and the box doesn't type it.
void TestWindowKeys::altLetterOfAnotherLayoutDoesNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("Cyrillic U (the E key)") << 0x0423 << QStringLiteral("\u0443");
    QTest::newRow("Cyrillic A (the F key)") << 0x0410 << QStringLiteral("\u0430");
    QTest::newRow("Greek epsilon") << 0x0395 << QStringLiteral("\u03b5");
}

void TestWindowKeys::altLetterOfAnotherLayoutDoesNothing()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    PageBehind behind;
    QWidget *find = openWindow(QString::fromLatin1(Cmd::Doc::mnuFind), QStringLiteral("frmFind"));
    QVERIFY(find);
    find->activateWindow();
    QVERIFY(becomesActive(find));
    auto *box = find->findChild<QLineEdit *>(QStringLiteral("txtFind"));
    QVERIFY(box);
    box->setText(QStringLiteral("ab"));
    box->setFocus(Qt::MouseFocusReason);
    // As the window system gives it: with the letter's text.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key(key), text, Qt::AltModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (menu)
        menu->close();
    QVERIFY2(!menu, qPrintable(menu ? menu->title() : QString()));
    QCOMPARE(box->text(), QStringLiteral("ab"));
    QCOMPARE(QApplication::activeWindow(), find);
    QCOMPARE(behind.changes(), QStringList());
}

// In the page, Alt and a letter no menu of the main window shows types nothing.
void TestWindowKeys::altLetterNoMenuShowsTypesNothingInThePage_data()
{
    QTest::addColumn<char>("letter");
    for (const char c : QByteArray("AGJKQVXYZ19"))
        QTest::addRow("Alt+%c", c) << c;
}

void TestWindowKeys::altLetterNoMenuShowsTypesNothingInThePage()
{
    QFETCH(char, letter);
    PageBehind behind;
    behind.p.main->activateWindow();
    QVERIFY(becomesActive(behind.p.main));
    behind.page->FocusEditor();
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor);
    QVERIFY(!editor->isWindow());
    const QString typed(QChar(QLatin1Char(letter)).toLower());
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key(letter), typed, Qt::AltModifier);
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        menu->close();
        QFAIL(qPrintable(QStringLiteral("a menu opened: ") + menu->title()));
    }
    QCOMPARE(behind.changes(), QStringList());
}

// Quick Publish unfolded shows B on "Browse..." and on the mode "Binary": each
// Alt+B moves the keyboard to the next of them, neither pressed nor chosen,
// the option also where Tab passes it by (as an option not chosen may be).
void TestWindowKeys::letterOnAButtonAndAnOptionReachesBoth_data()
{
    QTest::addColumn<bool>("tabStop");
    QTest::newRow("option a Tab stop") << true;
    QTest::newRow("option no Tab stop") << false;
}

void TestWindowKeys::letterOnAButtonAndAnOptionReachesBoth()
{
    QFETCH(bool, tabStop);
    PageBehind behind;
    QWidget *shown = openWindow(QString(), QStringLiteral("frmQuickPublish"));
    QVERIFY(shown);
    shown->activateWindow();
    QVERIFY(becomesActive(shown));
    QAbstractButton *browse = nullptr;
    QAbstractButton *binary = nullptr;
    for (QAbstractButton *b : shown->findChildren<QAbstractButton *>()) {
        if (b->text() == QLatin1String("&Browse..."))
            browse = b;
        if (b->text() == QLatin1String("&Binary"))
            binary = b;
    }
    QVERIFY(browse && binary && binary->isVisible());
    if (!tabStop)
        binary->setFocusPolicy(Qt::ClickFocus);
    const bool chosen = binary->isChecked();
    QStringList reached;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        QWidget *focus = QApplication::focusWidget();
        reached << (focus == browse ? QStringLiteral("Browse") : focus == binary ? QStringLiteral("Binary")
                                                                                 : QStringLiteral("other"));
    }
    QCOMPARE(reached.join(QLatin1Char(' ')), QStringLiteral("Browse Binary Browse Binary"));
    QCOMPARE(binary->isChecked(), chosen);
    QCOMPARE(behind.p.f.prompter.asked().size(), 0);
}

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
