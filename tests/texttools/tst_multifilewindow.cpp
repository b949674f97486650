// The multiple-file replace window in the running program: collecting the
// list, the confirmation, a run with backups and its summary, Stop, and a file
// with unsaved edits left alone.

#include "EditorProgram.h"
#include "ShownText.h"
#include "FileIO.h"
#include "QtPrompter.h"
#include "ShownWindows.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "Document.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "frmMultiFile.h"
#include "modFileOps.h"
#include "modMultiFile.h"
#include "modToolWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cstdio>

class TestMultiFileWindow : public QObject {
    Q_OBJECT
private slots:
    void collectsTheList();
    void runWithBackups();
    void emptyListAndEmptyFind();
    void escapeIsClose();
    void stopTellsWhatWasDone_data();
    void stopTellsWhatWasDone();
    void unsavedDocumentIsLeftAlone();
    void savedDocumentShowsTheReplacement();
    void patternIsWhatWasTyped();
    void copiesAndNamesNotUtf8AreNotListed();
    void boxesBelongToTheWindow_data();
    void boxesBelongToTheWindow();
};

namespace {

frmMultiFile *openIn(const QString &folder)
{
    // Gets the window, points Dir1 at the folder and refreshes File1 for the current pattern, so
    // each test starts from a listed folder.
    auto *w = ShowMultiFileReplace();
    w->Dir1->setText(folder);
    w->refreshFiles();
    return w;
}

} // namespace

void TestMultiFileWindow::collectsTheList()
{
    EditorProgram p;
    QTemporaryDir dir;
    const QString d = dir.path();
    writeBytes(d + "/b.htm", "x");
    writeBytes(d + "/A.html", "x");
    writeBytes(d + "/a.html", "x");
    writeBytes(d + "/c.txt", "x");
    // The menu command must succeed the same way a user's menu choice would.
    QVERIFY(Commands().run(QString::fromLatin1(Cmd::Main::mnuMultiplefilereplace)));
    frmMultiFile *w = openIn(d);
    // The default pattern leaves out c.txt, so three pages are listed.
    QCOMPARE(w->lstPatterns->currentText(), QString("*.htm;*.html"));
    QCOMPARE(w->File1->count(), 3);
    // Item 2 is b.htm. Selecting and transferring it twice leaves a single entry, so a name
    // already in the list is not added again, and File1 keeps the name after a transfer.
    w->File1->item(2)->setSelected(true);
    w->cmdTransfer->click();
    w->File1->item(2)->setSelected(true);
    w->cmdTransfer->click();
    QCOMPARE(w->selectedFiles(), QStringList{d + "/b.htm"});
    w->cmdSelectAll->click();
    // Select All transfers every listed name. The selected list is ordered with "A.html" before
    // "a.html", lblCount follows it, and File1's selection is cleared.
    QCOMPARE(w->selectedFiles(), (QStringList{d + "/A.html", d + "/a.html", d + "/b.htm"}));
    QCOMPARE(w->lblCount->text(), QString("3"));
    QVERIFY(w->File1->selectedItems().isEmpty());
    w->lstSelected->item(0)->setSelected(true);
    // Removing the first entry, A.html, brings the count to 2.
    w->cmdRemoveSelected->click();
    QCOMPARE(w->lblCount->text(), QString("2"));
    // Compact and back.
    w->cmdResize->click();
    QVERIFY(!w->isExpanded());
    QCOMPARE(w->cmdResize->arrowType(), Qt::DownArrow);
    w->cmdResize->click();
    QVERIFY(w->isExpanded());
    // Close keeps the list; Clear then Close empties it.
    w->cmdCancel->click();
    QTRY_VERIFY(!IsToolWindowOpen("frmMultiFile"));
    w = ShowMultiFileReplace();
    QCOMPARE(w->selectedFiles().size(), 2);
    QCOMPARE(w->folder(), d);
    // Clearing the selected list asks first. The answer OK empties it, and Close then keeps it
    // empty when the window is reopened.
    p.f.prompter.expectMessage("Remove all file names from the list of files to be searched?", Answer::OK);
    w->cmdSelectAllSelected->click();
    w->cmdCancel->click();
    QTRY_VERIFY(!IsToolWindowOpen("frmMultiFile"));
    w = ShowMultiFileReplace();
    QCOMPARE(w->lstSelected->count(), 0);
    QCOMPARE(w->lblCount->text(), QString("0"));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestMultiFileWindow::runWithBackups()
{
    EditorProgram p;
    QTemporaryDir dir;
    const QString d = dir.path();
    writeBytes(d + "/page.htm", "old htm");
    writeBytes(d + "/page.html", "Old html");
    writeBytes(d + "/same.htm", "nothing");
    frmMultiFile *w = openIn(d);
    w->cmdSelectAll->click();
    w->txtFind->setText("old");
    w->txtReplace->setText("new");
    w->chkCreateBackups->setChecked(true);
    // With match case on, "Old html" does not match "old", so only page.htm changes. The prompter
    // expects the question (answered OK) and then the summary, and pending() being 0 proves both
    // were shown.
    w->chkMatchCase->setChecked(true);
    p.f.prompter.expectMessage("will be replaced with \"new\".", Answer::OK);
    p.f.prompter.expectMessage("3 files have been searched.\r\n\r\nOne file has been modified.");
    w->cmdOK->click();
    QCOMPARE(p.f.prompter.pending(), 0);
    QCOMPARE(readBytes(d + "/page.htm"), QByteArray("new htm"));
    QCOMPARE(readBytes(d + "/page.html"), QByteArray("Old html"));
    QCOMPARE(readBytes(d + "/page.BAK"), QByteArray("old htm"));
    // same.htm has no match, so it gets no backup even though backups are on.
    QVERIFY(!QFileInfo::exists(d + "/same.BAK"));
    // After the run, the progress window is gone, Edit is enabled again and Stop is disabled.
    QVERIFY(!IsToolWindowOpen("frmMFProgress"));
    QVERIFY(w->cmdEdit->isEnabled());
    QVERIFY(!w->cmdStopSearch->isEnabled());
    // Cancel at the question changes nothing.
    w->chkMatchCase->setChecked(false);
    p.f.prompter.expectMessage("Would you like to continue?", Answer::Cancel);
    w->cmdOK->click();
    QCOMPARE(readBytes(d + "/page.html"), QByteArray("Old html"));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestMultiFileWindow::emptyListAndEmptyFind()
{
    EditorProgram p;
    QTemporaryDir dir;
    writeBytes(dir.path() + "/a.htm", "x");
    frmMultiFile *w = openIn(dir.path());
    // The empty-list check comes first for both OK and Edit. After Select All, Edit needs a
    // selected entry, and OK with an empty Find box is refused.
    p.f.prompter.expectMessage("There are no files in the search list.");
    w->cmdOK->click();
    p.f.prompter.expectMessage("There are no files in the search list.");
    w->cmdEdit->click();
    w->cmdSelectAll->click();
    p.f.prompter.expectMessage("No file has been selected.");
    w->cmdEdit->click();
    p.f.prompter.expectMessage("There is no text in the \"Find:\" box. There is nothing to replace.");
    w->cmdOK->click();
    QCOMPARE(p.f.prompter.pending(), 0);
    QVERIFY(p.f.prompter.messages().last().startsWith("Markwell Quire 97|"));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

// Esc from any box is the Close button: the window goes, keeping the list.
void TestMultiFileWindow::escapeIsClose()
{
    EditorProgram p;
    QTemporaryDir dir;
    writeBytes(dir.path() + "/a.htm", "x");
    frmMultiFile *w = openIn(dir.path());
    w->cmdSelectAll->click();
    // The window must be active so that Esc, sent to whatever box has focus, reaches it.
    QTRY_COMPARE(QApplication::activeWindow(), w);
    w->txtFind->setFocus();
    QTest::keyClicks(w->txtFind, "word");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!IsToolWindowOpen("frmMultiFile"));
    // Esc outside a run only closes the window: UserAbort stays false, and the list and the typed
    // find text are kept.
    QVERIFY(!p.f.ctx.UserAbort);
    w = ShowMultiFileReplace();
    QCOMPARE(w->selectedFiles(), QStringList{dir.path() + "/a.htm"});
    QCOMPARE(w->txtFind->text(), QString("word"));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestMultiFileWindow::stopTellsWhatWasDone_data()
{
    QTest::addColumn<bool>("escape"); // Esc in the window instead of Stop
    QTest::newRow("Stop") << false;
    QTest::newRow("Esc stops, closes nothing") << true;
}

void TestMultiFileWindow::stopTellsWhatWasDone()
{
    QFETCH(bool, escape);
    EditorProgram p;
    QTemporaryDir dir;
    const QString d = dir.path();
    for (int i = 0; i < 20; ++i)
        writeBytes(d + QStringLiteral("/p%1.htm").arg(i, 2, 10, QChar('0')), "word");
    frmMultiFile *w = openIn(d);
    w->cmdSelectAll->click();
    // The Replace box is left empty, so each replaced file becomes empty, which is how the loop
    // below counts changed files.
    w->txtFind->setText("word");
    p.f.prompter.expectMessage("Would you like to continue?", Answer::OK);
    p.f.prompter.expectMessage("Search interrupted by user.");
    QTimer stopper;
    // A zero-interval timer fires whenever the event loop runs during the run. It acts only while
    // Stop is enabled, that is, while a run is in progress.
    connect(&stopper, &QTimer::timeout, w, [w, escape] {
        if (!w->cmdStopSearch->isEnabled())
            return;
        if (escape)
            QTest::keyClick(w->txtFind, Qt::Key_Escape);
        else
            w->cmdStopSearch->click();
    });
    stopper.start(0);
    // The click returns only after the run and its summary. The timer must already be running so
    // that it can fire during the run.
    w->cmdOK->click();
    stopper.stop();
    QCOMPARE(p.f.prompter.pending(), 0);
    int changed = 0;
    for (int i = 0; i < 20; ++i)
        changed += readBytes(d + QStringLiteral("/p%1.htm").arg(i, 2, 10, QChar('0'))) == "";
    // Fewer than 20 emptied files proves the stop took effect before the end. The summary's
    // modified sentence must match the count found on disk.
    QVERIFY(changed < 20);
    QVERIFY(p.f.prompter.messages().last().contains(ModifiedSentence(changed)));
    // Unlike escapeIsClose, Esc during a run only stops the run, and the window stays open.
    QVERIFY(IsToolWindowOpen("frmMultiFile"));
    QVERIFY(w->isVisible());
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestMultiFileWindow::unsavedDocumentIsLeftAlone()
{
    EditorProgram p;
    QTemporaryDir dir;
    const QString d = dir.path();
    writeBytes(d + "/open.htm", "word");
    writeBytes(d + "/shut.htm", "word");
    QVERIFY(OpenDocument(d + "/open.htm"));
    Document *doc = ActiveDocument();
    // open.htm is open in a document and edited without saving, so the run must pass over it.
    doc->Editor()->setTextAll("word typed");
    QVERIFY(doc->Changed());
    frmMultiFile *w = openIn(d);
    w->cmdSelectAll->click();
    w->txtFind->setText("word");
    w->txtReplace->setText("w");
    p.f.prompter.expectMessage("Would you like to continue?", Answer::OK);
    // The summary names the file with the reason it was skipped. Afterwards the disk still holds
    // "word" for open.htm, while shut.htm is replaced.
    p.f.prompter.expectMessage("open.htm: open in a document window with unsaved changes");
    w->cmdOK->click();
    QCOMPARE(p.f.prompter.pending(), 0);
    QCOMPARE(readBytes(d + "/open.htm"), QByteArray("word"));
    QCOMPARE(readBytes(d + "/shut.htm"), QByteArray("w"));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

// A window that shows a replaced file without unsaved edits shows the new
// text, so that typing and saving there keeps the replacement.
void TestMultiFileWindow::savedDocumentShowsTheReplacement()
{
    EditorProgram p;
    QTemporaryDir dir;
    const QString d = dir.path();
    // Three documents are opened: find.html, its existing backup find.BAK ("older"), and an
    // untitled document whose text also contains "dog".
    writeBytes(d + "/find.html", "the dog\r\nbarks\r\n");
    writeBytes(d + "/find.BAK", "older");
    QVERIFY(OpenDocument(d + "/find.html"));
    Document *doc = ActiveDocument();
    QVERIFY(OpenDocument(d + "/find.BAK"));
    Document *backup = ActiveDocument();
    Document *untitled = p.open("the dog");
    frmMultiFile *w = openIn(d);
    // The last listed item is find.html, and only that file is transferred.
    w->File1->item(w->File1->count() - 1)->setSelected(true); // find.html
    w->cmdTransfer->click();
    QCOMPARE(w->selectedFiles(), QStringList{d + "/find.html"});
    w->txtFind->setText("dog");
    w->txtReplace->setText("cow");
    w->chkCreateBackups->setChecked(true);
    p.f.prompter.expectMessage("Would you like to continue?", Answer::OK);
    p.f.prompter.expectMessage("One file has been modified.");
    w->cmdOK->click();
    QCOMPARE(p.f.prompter.pending(), 0);
    // The open document shows the replaced text and is not marked changed.
    QCOMPARE(doc->Editor()->TextAll(), QString("the cow\r\nbarks\r\n"));
    QVERIFY(!doc->Changed());
    // The document showing find.BAK now shows the text the new backup holds, the page's text
    // before replacement, in place of "older".
    QCOMPARE(backup->Editor()->TextAll(), QString("the dog\r\nbarks\r\n"));
    // The untitled document has no file, so its matching text is untouched.
    QCOMPARE(untitled->Editor()->TextAll(), QString("the dog"));

    // Inserting at the start and saving must keep "cow", proving the document holds the replaced
    // text rather than its earlier text.
    doc->Editor()->setCaretOffset(0);
    doc->Editor()->setSelText("!");
    QVERIFY(SaveDocument(doc, doc->Caption()));
    QCOMPARE(readBytes(d + "/find.html"), QByteArray("!the cow\r\nbarks\r\n"));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

// Typed and ended with Enter, a pattern lists what it matches as typed.
void TestMultiFileWindow::patternIsWhatWasTyped()
{
    EditorProgram p;
    QTemporaryDir dir;
    // Patterns "*.h" and "*.t" are prefixes of the longer extensions here, so these names show
    // whether a pattern matches the whole name.
    for (const char *name : {"a.h", "a.htm", "a.html", "n.t", "n.txt"})
        writeBytes(dir.path() + u'/' + QString::fromLatin1(name), "x");
    frmMultiFile *w = openIn(dir.path());
    QLineEdit *box = w->lstPatterns->lineEdit();
    // Keys as a person types them: the box has the focus of the active window.
    QVERIFY(QTest::qWaitForWindowActive(w, 30000));
    for (const QString typed : {"*.h", "*.t"}) {
        box->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), 30000);
        // Selecting all first makes the typed pattern replace the current one.
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(w->lstPatterns->currentText(), typed);
        // "*.h" lists only a.h, and "*.t" only n.t, so the pattern must match the whole name, not
        // a prefix of it.
        QCOMPARE(shownItems(w->File1), QStringList{typed == "*.h" ? "a.h" : "n.t"});
    }
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

// "*.htm;*.html" lists pages, not their backups or numbered copies; a name
// that is not UTF-8 is named below the files and never transferred; a run
// over all that was listed leaves the others as they were.
void TestMultiFileWindow::copiesAndNamesNotUtf8AreNotListed()
{
    EditorProgram p;
    QTemporaryDir dir;
    const QString d = dir.path();
    // These names carry extra text after a page extension, so none of them matches "*.htm;*.html".
    const QStringList others{"g.htm~", "k.htm-old", "index.htm_1", "page.html~"};
    for (const QString &name : others + QStringList{"page.htm", "page.html"})
        writeBytes(d + u'/' + name, "old");
    const QString bad = d + u'/' + FileIO::pathFromNative("bad\xFF.htm");
    // The file is created through the C library from the native path bytes, so its name is not
    // UTF-8.
    FILE *f = std::fopen(FileIO::nativePath(bad).constData(), "wb");
    QVERIFY(f);
    std::fputs("old", f);
    std::fclose(f);
    frmMultiFile *w = openIn(d);
    QCOMPARE(shownItems(w->File1),
             (QStringList{"page.htm", "page.html", "Left out (names not UTF-8):", u"bad\u00FF.htm"_qs}));
    w->cmdSelectAll->click();
    // Select All transfers only the two pages, not the heading or the name below it.
    QCOMPARE(w->selectedFiles(), (QStringList{d + "/page.htm", d + "/page.html"}));
    w->txtFind->setText("old");
    w->txtReplace->setText("new");
    p.f.prompter.expectMessage("Would you like to continue?", Answer::OK);
    p.f.prompter.expectMessage("2 files have been searched.\r\n\r\n2 files have been modified.");
    w->cmdOK->click();
    QCOMPARE(p.f.prompter.pending(), 0);
    QCOMPARE(readBytes(d + "/page.html"), QByteArray("new"));
    for (const QString &name : others)
        QCOMPARE(readBytes(d + u'/' + name), QByteArray("old"));
    // The file is read back by its native path. value_or gives "<unread>" if the read fails, which
    // would make the compare fail.
    QCOMPARE(FileIO::readAll(bad).value_or("<unread>"), QByteArray("old"));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

// The question and the closing summary are the window's own boxes, over it,
// not over the main window (the progress window has come and gone between),
// also when the window manager gives the keyboard to the progress window's
// owner as that closes.
void TestMultiFileWindow::boxesBelongToTheWindow_data()
{
    QTest::addColumn<bool>("ownerTakesTheKeyboard");
    QTest::newRow("the keyboard left where it was") << false;
    QTest::newRow("the progress window's owner given the keyboard") << true;
}

void TestMultiFileWindow::boxesBelongToTheWindow()
{
    QFETCH(bool, ownerTakesTheKeyboard);
    QtPrompter prompter;
    EditorProgram p;
    // A real QtPrompter, parented to the main window, shows actual boxes. The scope guard puts the
    // test prompter back even if a check fails.
    prompter.setParentWidget(p.main);
    p.f.ctx.services.prompter = &prompter;
    const auto fakeBack = qScopeGuard([&p] { p.f.ctx.services.prompter = &p.f.prompter; });
    QTemporaryDir dir;
    writeBytes(dir.path() + "/page.htm", "old");
    frmMultiFile *w = openIn(dir.path());
    w->cmdSelectAll->click();
    w->txtFind->setText("old");
    w->txtReplace->setText("new");
    // The window must be active before the run, as it would be for a user.
    QVERIFY(becomesActive(w));

    // Each box, once shown, is noted with the window it belongs to and answered OK.
    struct Boxes : QObject {
        QStringList seen;
        QWidget *activatedOnClose = nullptr; // as a window manager does with the window's owner
        bool eventFilter(QObject *o, QEvent *e) override
        {
            // When the progress window hides, its owner is activated first, as some window
            // managers do, to check that the summary still goes to this window.
            if (activatedOnClose && e->type() == QEvent::Hide && o->objectName() == QLatin1String("frmMFProgress")) {
                activatedOnClose->activateWindow();
                (void)becomesActive(activatedOnClose);
            }
            auto *box = qobject_cast<QMessageBox *>(o);
            if (box && e->type() == QEvent::Show) {
                // Each box is noted by the first line of its text, up to '\r', and by its parent's
                // objectName, or "none".
                seen << box->text().section(QLatin1Char('\r'), 0, 0) + QLatin1String(" | ")
                        + (box->parentWidget() ? box->parentWidget()->objectName() : QStringLiteral("none"));
                // The click is queued so that the box finishes showing and enters its own event
                // loop before OK is pressed.
                QMetaObject::invokeMethod(box, [box] { box->button(QMessageBox::Ok)->click(); }, Qt::QueuedConnection);
            }
            // Returning false lets every event continue to its receiver.
            return false;
        }
    } boxes;
    if (ownerTakesTheKeyboard)
        boxes.activatedOnClose = p.main;
    // The filter is installed only for the run, which returns after both boxes are answered.
    qApp->installEventFilter(&boxes);
    w->cmdOK->click();
    qApp->removeEventFilter(&boxes);
    QCOMPARE(readBytes(dir.path() + "/page.htm"), QByteArray("new"));
    const QString asker = w->objectName();
    // Both boxes must be parented to this window. The summary's first line ends with a space,
    // hence the two spaces before "|".
    QCOMPARE(boxes.seen, (QStringList{"The text, \"old\", in all files in the search list will be replaced with \"new\". | " + asker,
                                      "Multiple file search and replace complete.  | " + asker}));
}

QTEST_MAIN(TestMultiFileWindow)
#include "tst_multifilewindow.moc"
