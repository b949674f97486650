/*
 * Tests the conversion of non-ASCII characters to decimal character references, and the ISO list
 * window that inserts them. ConvertToIsoEntities is checked on its own over edge cases, and
 * stopped through a FilterProgress whose step declines to go on. The ISO list is checked first as
 * data, then as the frmISOList tool window in a running EditorProgram: its placing, the size of
 * its popup, insertion at the caret by activation and by keys, and the prompt when no document is
 * open. The last test runs the same conversion through a document window command.
 */
#include "EditorProgram.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "frmISOList.h"
#include "modEntities.h"
#include "modSettings.h"
#include "modToolWindows.h"
#include "Document.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QMainWindow>
#include <QScreen>

namespace {

// step is asked whether to go on at each percent and says yes only below the set value, so
// StopAt(50) lets 0 to 49 pass and stops at 50, and StopAt(0) stops at the first report.
class StopAt final : public FilterProgress {
public:
    explicit StopAt(int percent) : m_stop(percent) {}
    bool step(int percent) override { return percent < m_stop; }

private:
    int m_stop;
};

} // namespace

class TstEntities : public QObject {
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
    void convertStopped();
    void isoListEntries();
    void isoWindowInserts_data();
    void isoWindowInserts();
    void isoWindowWithoutDocument();
    void isoListKeys_data();
    void isoListKeys();
    void filterFromMenu();
};

void TstEntities::convert_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");

    // Only spaces are trimmed, from both ends; the CRLF before the trailing spaces stays.
    QTest::newRow("ascii only, trimmed") << u"  plain <b>text</b>\r\n  "_qs << u"plain <b>text</b>\r\n"_qs;
    QTest::newRow("between letters") << u"caf\u00e9s"_qs << u"caf&#233;s"_qs;
    QTest::newRow("two in a row") << u"\u00e9\u00e8"_qs << u"&#233;&#232;"_qs;
    // The leading spaces are trimmed away, and é after them becomes a single reference.
    QTest::newRow("leading blanks converted once") << u"   \u00e9a"_qs << u"&#233;a"_qs;
    // Every code from 128 up becomes &#N; in decimal, while 127 is kept as it is.
    QTest::newRow("code 128 and 255") << u"\u0080\u00ff"_qs << u"&#128;&#255;"_qs;
    QTest::newRow("code 127 stays") << u"\u007f"_qs << u"\u007f"_qs;
    QTest::newRow("above 255") << u"\u20ac \u0416"_qs << u"&#8364; &#1046;"_qs;
    // U+1F600 takes two UTF-16 units but is one code point, 128512, so it gives one reference; a
    // lone high surrogate is written as its unit value, 0xD83D = 55357.
    QTest::newRow("surrogate pair is one character") << u"a\U0001F600b"_qs << u"a&#128512;b"_qs;
    QTest::newRow("half a pair") << u"a"_qs + QChar(0xD83D) + u"b"_qs << u"a&#55357;b"_qs;
    QTest::newRow("tabs and line ends are not blanks") << u"\t\u00e9\r\n"_qs << u"\t&#233;\r\n"_qs;
    QTest::newRow("empty") << QString() << QString();
}

void TstEntities::convert()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    // FilterOutput is tested as a truth value before it is read; convertStopped shows it false
    // when the filter was stopped.
    const FilterOutput out = ConvertToIsoEntities(text);
    QVERIFY(out);
    QCOMPARE(*out, html);
}

void TstEntities::convertStopped()
{
    StopAt stop(0);
    // StopAt(0) refuses at the first step, so even a one-character text gives no output.
    QVERIFY(!ConvertToIsoEntities(u"\u00e9"_qs, &stop));
}

void TstEntities::isoListEntries()
{
    const QStringList entries = IsoListEntries();
    // 94 entries, codes 162 to 255 inclusive; IsoListEntity(i) is the reference for code 162 + i,
    // e.g. 93 → 255, and 71 → 233 in the rows below.
    QCOMPARE(entries.size(), 94);
    QCOMPARE(entries.first(), u"\u00a2"_qs);
    QCOMPARE(entries.last(), u"\u00ff"_qs);
    QCOMPARE(IsoListEntity(0), u"&#162;"_qs);
    QCOMPARE(IsoListEntity(93), u"&#255;"_qs);
}

void TstEntities::isoWindowInserts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("text");

    QTest::newRow("first") << 0 << false << u"a&#162;b"_qs;
    QTest::newRow("last") << 93 << false << u"a&#255;b"_qs;
    // LowerCaseFlag is set, but the reference is digits only, so the inserted text is the same.
    QTest::newRow("lower case preferred") << 71 << true << u"a&#233;b"_qs;
}

void TstEntities::isoWindowInserts()
{
    QFETCH(int, index);
    QFETCH(bool, lower);
    QFETCH(QString, text);

    EditorProgram p;
    p.f.ctx.settings.LowerCaseFlag = lower;
    // The caret sits at offset 1, between a and b, where the entry goes in.
    Document *w = p.open(u"ab"_qs, 1);
    QVERIFY(Commands().run(QString::fromLatin1(Cmd::Doc::mnuOptShowIsoList)));
    frmISOList *iso = frmISOList::Loaded();
    QVERIFY(iso);
    QVERIFY(iso->isVisible());
    QVERIFY(IsToolWindowOpen(u"frmISOList"_qs));
    QCOMPARE(iso->windowTitle(), u"ISO"_qs);
    QCOMPARE(iso->lstISO->count(), 94);
    QCOMPARE(iso->lstISO->currentIndex(), 0);
    // It has the keyboard, in its list.
    QVERIFY(QTest::qWaitForWindowActive(iso));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(iso->lstISO));
    // Opening selected the first entry, and inserted nothing.
    QCOMPARE(w->Editor()->TextAll(), u"ab"_qs);
    // Its right edge lies inside the main window's, an inch below its top.
    const QRect main = p.main->frameGeometry();
    // 1440 twips make an inch and 144 a tenth of one; at 15 twips per pixel, integer division
    // gives 96 px down and 9 px in.
    QCOMPARE(iso->frameGeometry().right(), main.right() - 144 / TwipsPerPixel());
    QCOMPARE(iso->frameGeometry().top(), main.top() + 1440 / TwipsPerPixel());

    // Opened, the list drops down a drop-down's rows, not as tall as the screen.
    iso->lstISO->showPopup();
    QWidget *open = iso->lstISO->view()->window();
    QTRY_VERIFY(open->isVisible());
    // Rows shown = the viewport height over one row's height; this must stay within
    // maxVisibleItems, and the popup must stay under half of the screen's usable height.
    const int rows = iso->lstISO->view()->viewport()->height() / iso->lstISO->view()->sizeHintForRow(0);
    QVERIFY2(rows <= iso->lstISO->maxVisibleItems(), qPrintable(QString::number(rows)));
    QVERIFY(open->height() < iso->screen()->availableGeometry().height() / 2);
    iso->lstISO->hidePopup();
    QCOMPARE(w->Editor()->TextAll(), u"ab"_qs);

    iso->lstISO->setCurrentIndex(index);
    // The activated signal is emitted by hand, as choosing an entry does; the entry then goes in
    // at the caret.
    emit iso->lstISO->activated(index);
    QCOMPARE(w->Editor()->TextAll(), text);

    // The menu item hides it again; the window stays loaded.
    QVERIFY(Commands().run(QString::fromLatin1(Cmd::Doc::mnuOptShowIsoList)));
    QVERIFY(!iso->isVisible());
    QCOMPARE(frmISOList::Loaded(), iso);
    // Only close() takes it off the open tool windows.
    iso->close();
    QVERIFY(!IsToolWindowOpen(u"frmISOList"_qs));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstEntities::isoWindowWithoutDocument()
{
    EditorProgram p;
    frmISOList::Toggle();
    frmISOList *iso = frmISOList::Loaded();
    QVERIFY(iso);
    QCOMPARE(p.windows(), 0);
    // With no document, activating an entry asks for an edit window; Cancel leaves no window
    // created.
    p.f.prompter.expectMessage(u"edit window must be open"_qs, Answer::Cancel);
    emit iso->lstISO->activated(5);
    QCOMPARE(p.windows(), 0);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

// Keys as the window system delivers them to the shown list: moving through
// the closed list inserts nothing; Enter, there or in the open list, inserts
// the entry once; Esc inserts nothing.
void TstEntities::isoListKeys_data()
{
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("current");

    const QKeyCombination down(Qt::Key_Down), up(Qt::Key_Up), enter(Qt::Key_Return), esc(Qt::Key_Escape);
    const QKeyCombination open(Qt::AltModifier, Qt::Key_Down);
    // Down, Down, Up ends at entry 1, and PageDown then End reach the last entry, 93; neither
    // inserts anything.
    QTest::newRow("arrows move") << QList{down, down, up} << u"ab"_qs << 1;
    QTest::newRow("page and end move") << QList{QKeyCombination(Qt::Key_PageDown), QKeyCombination(Qt::Key_End)}
                                       << u"ab"_qs << 93;
    // Entry 2 is code 164 and entry 3 is code 165.
    QTest::newRow("enter inserts the entry shown") << QList{down, down, enter} << u"a&#164;b"_qs << 2;
    QTest::newRow("keypad enter at the first") << QList{QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter)}
                                               << u"a&#162;b"_qs << 0;
    QTest::newRow("esc inserts nothing") << QList{down, esc} << u"ab"_qs << 1;
    QTest::newRow("enter in the open list") << QList{open, down, down, down, enter} << u"a&#165;b"_qs << 3;
    // Moving inside the open list and then pressing Esc leaves the current entry at 0.
    QTest::newRow("esc in the open list") << QList{open, down, esc} << u"ab"_qs << 0;
}

void TstEntities::isoListKeys()
{
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, text);
    QFETCH(int, current);

    EditorProgram p;
    Document *w = p.open(u"ab"_qs, 1);
    QVERIFY(Commands().run(QString::fromLatin1(Cmd::Doc::mnuOptShowIsoList)));
    frmISOList *iso = frmISOList::Loaded();
    QVERIFY(iso);
    QVERIFY(QTest::qWaitForWindowActive(iso));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(iso->lstISO));
    for (const QKeyCombination key : keys) {
        QTest::keyClick(iso->windowHandle(), key.key(), key.keyboardModifiers());
        // After Alt+Down the loop waits until the popup view shows, so the keys that follow reach
        // the open list.
        if (key.key() == Qt::Key_Down && key.keyboardModifiers() == Qt::AltModifier)
            QTRY_VERIFY(iso->lstISO->view()->isVisible());
    }
    QCOMPARE(w->Editor()->TextAll(), text);
    QCOMPARE(iso->lstISO->currentIndex(), current);
    iso->close();
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstEntities::filterFromMenu()
{
    EditorProgram p;
    // é becomes 233, ï becomes 239 and the emoji 128512, while both CRLFs are kept.
    Document *w = p.open(u"caf\u00e9\r\nna\u00efve \U0001F600\r\n"_qs);
    p.f.prompter.expectMessage(u"Filter operation complete."_qs);
    QVERIFY(Commands().run(QString::fromLatin1(Cmd::Doc::mnuFilConvertIso)));
    QCOMPARE(w->Editor()->TextAll(), u"caf&#233;\r\nna&#239;ve &#128512;\r\n"_qs);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

QTEST_MAIN(TstEntities)
#include "tst_entities.moc"
