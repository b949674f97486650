// Tab and Shift+Tab in every window a menu item or tool bar button opens
// walk its controls in the order they stand on the screen: from the top row
// down, left to right within a row (two controls share a row when their tops
// are closer than half the smaller height), the controls of one frame or
// panel one after another at that frame's place; a set of options is one
// stop (the arrows move within it). Text boxes let Tab go on, and a control
// with the keyboard that shows no caret or current line is marked.

#include "EditorProgram.h"
#include "ShownWindows.h"
#include "CommandIds.h"
#include "Document.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>

namespace {

// The options that exclude one another with `w` (none when `w` is no such option).
QList<QAbstractButton *> optionSet(const QWidget *w)
{
    const auto *option = qobject_cast<const QAbstractButton *>(w);
    QList<QAbstractButton *> set;
    if (!option || !option->isCheckable())
        return set;
    if (option->group() && option->group()->exclusive())
        return option->group()->buttons();
    if (option->autoExclusive() && option->parentWidget())
        for (QAbstractButton *b : option->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            if (b->isCheckable() && b->autoExclusive() && !b->group())
                set << b;
    return set;
}

bool stopOf(const QWidget *window, const QWidget *w)
{
    return w->window() == window && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled()
        && w->isVisibleTo(window);
}

// The widgets from the window down to `w`, the window first.
QList<const QWidget *> lineage(const QWidget *w)
{
    QList<const QWidget *> up;
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        up.prepend(w);
    return up;
}

// Whether `a` stands before `b`: compared where their lines part, at the
// places of the two frames (or controls) that hold them side by side.
bool standsBefore(const QWidget *a, const QWidget *b)
{
    const QList<const QWidget *> la = lineage(a), lb = lineage(b);
    int i = 0;
    while (i < la.size() && i < lb.size() && la[i] == lb[i])
        ++i;
    if (i == la.size())
        return true; // `b` lies inside the control `a`
    if (i == lb.size())
        return false;
    const QRect pa = la[i]->geometry(), pb = lb[i]->geometry();
    const int half = std::max(1, std::min(pa.height(), pb.height()) / 2);
    if (std::abs(pa.top() - pb.top()) < half)
        return pa.left() < pb.left() || (pa.left() == pb.left() && pa.top() < pb.top());
    return pa.top() < pb.top();
}

// The controls Tab can reach, in the order of their places.
QList<QWidget *> byPlace(QWidget *window)
{
    QList<QWidget *> rest;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (stopOf(window, w))
            rest << w;
    QList<QWidget *> order;
    while (!rest.isEmpty()) {
        QWidget *first = rest.first();
        for (QWidget *w : std::as_const(rest))
            if (standsBefore(w, first))
                first = w;
        order << first;
        rest.removeOne(first);
        // A set of options is one stop: Tab enters it once, the arrows move within.
        for (QAbstractButton *option : optionSet(first))
            rest.removeOne(option);
    }
    return order;
}

QString nameOf(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(none)");
    QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) {
        if (auto *b = qobject_cast<const QAbstractButton *>(w))
            name = QString::fromLatin1(w->metaObject()->className()) + QLatin1String(" '") + b->text() + QLatin1Char('\'');
        else if (!w->accessibleName().isEmpty())
            name = QString::fromLatin1(w->metaObject()->className()) + QLatin1String(" '") + w->accessibleName()
                + QLatin1Char('\'');
        else
            name = QString::fromLatin1(w->metaObject()->className());
    }
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return name + QStringLiteral("@%1,%2").arg(at.x()).arg(at.y());
}

QStringList names(const QList<QWidget *> &widgets)
{
    QStringList out;
    for (const QWidget *w : widgets)
        out << nameOf(w);
    return out;
}

// The control that has the keyboard, as one of `stops` (the line of a number
// or drop-down box stands for its box, an option for its set).
QWidget *focusedStop(const QList<QWidget *> &stops)
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (stops.contains(w))
            return w;
        for (QAbstractButton *option : optionSet(w))
            if (stops.contains(option))
                return option;
    }
    return QApplication::focusWidget();
}

// Asks for the window and waits until it has the keyboard.
bool activates(QWidget *window)
{
    window->activateWindow();
    return becomesActive(window);
}

// Where `count` presses of `key` from the first control lead.
QList<QWidget *> walk(const QList<QWidget *> &stops, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QList<QWidget *> seen;
    stops.first()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        seen << focusedStop(stops);
    }
    return seen;
}

// Where Tab and Shift+Tab from the first control lead, when not along the places.
QStringList misplaced(QWidget *window)
{
    const QString title = window->objectName();
    const QString opened = nameOf(QApplication::focusWidget());
    const QList<QWidget *> order = byPlace(window);
    qInfo().noquote() << title << "opens on" << opened << "places:" << names(order).join(QLatin1String(", "));
    if (order.size() < 2)
        return {};
    QStringList wrong;
    QList<QWidget *> forward = order.mid(1);
    forward << order.first();
    const QList<QWidget *> tabbed = walk(order, Qt::Key_Tab);
    if (tabbed != forward)
        wrong << title + QLatin1String(" Tab: ") + names(tabbed).join(QLatin1String(", "));
    QList<QWidget *> back;
    for (qsizetype i = order.size() - 1; i >= 0; --i)
        back << order[i];
    const QList<QWidget *> backed = walk(order, Qt::Key_Tab, Qt::ShiftModifier);
    if (backed != back)
        wrong << title + QLatin1String(" Shift+Tab: ") + names(backed).join(QLatin1String(", "));
    return wrong;
}

// Runs `check` on the window `name` that the document command opens, shown and active.
bool onWindow(EditorProgram &p, Document *doc, const QString &command, const QString &name,
              const std::function<void(QWidget *)> &check)
{
    bool done = false;
    p.f.prompter.record();
    p.f.prompter.everyDialog = [&](QDialog &dialog) {
        dialog.show();
        if (dialog.objectName() == name && activates(&dialog)) {
            check(&dialog);
            done = true;
        }
        dialog.hide();
        return int(QDialog::Rejected);
    };
    const bool chosen = chooseDocumentCommand(doc, command);
    p.f.prompter.everyDialog = nullptr;
    if (chosen && !done)
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible() && activates(w)) {
                check(w);
                return true;
            }
    return done;
}

} // namespace

class TestTabOrder : public QObject {
    Q_OBJECT

private slots:
    void everyWindowWalksItsPlaces();
    void publishingWindowsWalkTheirPlaces();
    void tabLeavesMultiLineBoxes_data();
    void tabLeavesMultiLineBoxes();
    void emptyControlShowsFocus_data();
    void emptyControlShowsFocus();
};

void TestTabOrder::everyWindowWalksItsPlaces()
{
    EditorProgram p;
    p.f.prompter.record();
    Document *doc = p.open(QStringLiteral("<P>text</P>"));
    QStringList wrong;
    QStringList visited;
    VisitEveryOpenedWindow(p, doc, [&](QWidget *window) {
        if (window == static_cast<QWidget *>(p.main) || !activates(window))
            return;
        visited << window->objectName();
        wrong << misplaced(window);
    });
    qInfo().noquote() << "visited:" << visited.join(QLatin1Char(' '));
    QVERIFY(visited.size() > 20);
    for (const QString &w : std::as_const(wrong))
        qInfo().noquote() << "out of place:" << w;
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// The publishing windows, past the questions of their first use.
void TestTabOrder::publishingWindowsWalkTheirPlaces()
{
    EditorProgram p;
    app().settings.WebRootQueryPending = false;
    Document *doc = p.open();
    QStringList wrong;
    for (const char *command : {Cmd::Main::mnuSiteAidlet, Cmd::Main::mnuQuickPublish}) {
        p.f.prompter.expectMessage(QStringLiteral("Do you want to save it"), Answer::No);
        p.f.prompter.expectMessage(QStringLiteral("not yet defined any remote sites"), Answer::No);
        const QString name = QLatin1String(command) == QLatin1String(Cmd::Main::mnuSiteAidlet)
            ? QStringLiteral("frmSiteAidlet") : QStringLiteral("frmQuickPublish");
        QVERIFY2(onWindow(p, doc, QLatin1String(command), name, [&wrong](QWidget *w) { wrong << misplaced(w); }),
                 command);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void TestTabOrder::tabLeavesMultiLineBoxes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("Embed tag's parameters") << Cmd::Doc::mnuEmbegTag << "frmEmbed";
    QTest::newRow("Background Aidlet's BODY tag") << Cmd::Doc::mnuCmdSetColors << "frmColorSelect";
    QTest::newRow("Table header's contents") << Cmd::Doc::mnuHeaderattributes << "frmSetTableHeader";
    QTest::newRow("Text search's text") << Cmd::Main::mnuFileUseTextSearch << "frmFindText";
}

// Tab and Shift+Tab in a box of several lines move to the next and back; no
// tab character goes in (and from there into the tag).
void TestTabOrder::tabLeavesMultiLineBoxes()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    EditorProgram p;
    Document *doc = p.open();
    QString wrong = QStringLiteral("not checked");
    const bool opened = onWindow(p, doc, command, window, [&wrong](QWidget *w) {
        auto *box = w->findChild<QPlainTextEdit *>();
        if (!box) {
            wrong = QStringLiteral("no box");
            return;
        }
        box->setPlainText(QStringLiteral("a=1"));
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Tab);
        const bool left = !box->hasFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        const bool back = box->hasFocus();
        QTest::keyClick(box, Qt::Key_Tab, Qt::ShiftModifier);
        const bool leftBack = !box->hasFocus();
        wrong = !left ? QStringLiteral("Tab stayed") : !back ? QStringLiteral("Shift+Tab went elsewhere")
                : !leftBack ? QStringLiteral("Shift+Tab stayed") : box->toPlainText() != QLatin1String("a=1")
                ? QStringLiteral("typed: ") + box->toPlainText() : QString();
    });
    QVERIFY(opened);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestTabOrder::emptyControlShowsFocus_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control"); // its object name, reader's name or class
    QTest::newRow("Selection list's items") << Cmd::Doc::mnuSpecialSelectionList << "frmSelectionListInput"
                                            << "lstButtons";
    QTest::newRow("URL Manager's comments") << Cmd::Doc::mnuURLEditBuildURLFiles << "frmURLData"
                                            << "Comment / Description";
    QTest::newRow("Site Aidlet's log") << Cmd::Main::mnuSiteAidlet << "frmSiteAidlet" << "QPlainTextEdit";
}

// An empty list, or a text box that shows no caret, is marked while it has
// the keyboard, as a list with lines marks its current line.
void TestTabOrder::emptyControlShowsFocus()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, control);
    EditorProgram p;
    app().settings.WebRootQueryPending = false;
    Document *doc = p.open();
    if (window == QLatin1String("frmSiteAidlet")) {
        p.f.prompter.expectMessage(QStringLiteral("Do you want to save it"), Answer::No);
        p.f.prompter.expectMessage(QStringLiteral("not yet defined any remote sites"), Answer::No);
    }
    QImage focused, unfocused;
    const bool opened = onWindow(p, doc, command, window, [&](QWidget *w) {
        QWidget *box = nullptr;
        for (QWidget *c : w->findChildren<QWidget *>())
            if (c->objectName() == control || c->accessibleName() == control
                || QLatin1String(c->metaObject()->className()) == control) {
                box = c;
                break;
            }
        auto *area = qobject_cast<QAbstractScrollArea *>(box);
        QVERIFY(area);
        if (auto *list = qobject_cast<QAbstractItemView *>(area))
            QCOMPARE(list->model()->rowCount(list->rootIndex()), 0);
        if (auto *text = qobject_cast<QPlainTextEdit *>(area))
            text->clear();
        area->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(area->hasFocus());
        focused = area->viewport()->grab().toImage();
        QTest::keyClick(area, Qt::Key_Tab);
        QTRY_VERIFY(!area->hasFocus());
        unfocused = area->viewport()->grab().toImage();
    });
    QVERIFY(opened);
    QVERIFY(!focused.isNull());
    QVERIFY(focused != unfocused);
}

QTEST_MAIN(TestTabOrder)
#include "tst_taborder.moc"
