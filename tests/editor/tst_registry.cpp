// The document registry: slots, their reuse and growth, and the windows in them.

#include "EditorProgram.h"
#include "EditorControl.h"
#include "QsciEditorControl.h"
#include "DocumentRegistry.h"

#include <QPair>
#include "modFileOps.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest>

// Tests the document registry through its free functions: slots handed out, freed and reused, the
// document and window held in each slot, which document is active, and the signals sent as
// documents come and go. The first two tests build an AppFixture and call InitDocumentRegistry
// themselves, working on slots alone; the rest build an EditorProgram and make documents with
// windows through NewDocument. A window is closed either by deleting its view or by closing its
// sub-window and flushing deferred deletes, and either way its slot is then free.
class TestRegistry : public QObject {
    Q_OBJECT

private slots:
    void slotsAreReusedAndGrow();
    void freeingClearsAutosaveFile();
    void newDocumentsTakeTheLowestFreeSlot();
    void closedWindowFreesItsSlot();
    void activeDocumentAndItsWindow();
    void lifeCycleSignals();
};

void TestRegistry::slotsAreReusedAndGrow()
{
    AppFixture f;
    InitDocumentRegistry();
    // Two slots to begin with, yet the first one handed out is 1; taking 2 and then 3 makes the
    // count grow to 4.
    QCOMPARE(DocumentSlotCount(), 2);
    QVERIFY(!AnyDocumentOpen());
    // FindFreeDocumentSlot also takes the slot, since AnyDocumentOpen turns true without any
    // document being made.
    QCOMPARE(FindFreeDocumentSlot(), 1);
    QVERIFY(AnyDocumentOpen());
    // All slots in use: both arrays grow by one, the new state all clear.
    QCOMPARE(FindFreeDocumentSlot(), 2);
    QCOMPARE(FindFreeDocumentSlot(), 3);
    QCOMPARE(DocumentSlotCount(), 4);
    QVERIFY(!DocStateOf(3).Free && !DocStateOf(3).Changed && DocStateOf(3).AutoSaveFile.isEmpty());

    FreeDocumentSlot(1);
    // The freed slot 1 is the lowest free one, so it comes back first.
    QCOMPARE(FindFreeDocumentSlot(), 1);
    FreeDocumentSlot(2);
    FreeDocumentSlot(3);
    // With 2 and 3 both free, the lower one, 2, is handed out, and the count stays at 4.
    QCOMPARE(FindFreeDocumentSlot(), 2);
    QCOMPARE(DocumentSlotCount(), 4); // never shrinks
    FreeDocumentSlot(1);
    FreeDocumentSlot(2);
    QVERIFY(!AnyDocumentOpen());
    // No Document was ever made for slot 1, so there is none to find there.
    QCOMPARE(DocumentOf(1), nullptr);
}

void TestRegistry::freeingClearsAutosaveFile()
{
    AppFixture f;
    InitDocumentRegistry();
    const int slot = FindFreeDocumentSlot();
    DocStateOf(slot).AutoSaveFile = "/tmp/x.SAV";
    // The autosave file set by hand shows that freeing empties it as well as marking the slot
    // free.
    FreeDocumentSlot(slot);
    QVERIFY(DocStateOf(slot).Free);
    QVERIFY(DocStateOf(slot).AutoSaveFile.isEmpty());
}

void TestRegistry::newDocumentsTakeTheLowestFreeSlot()
{
    EditorProgram p;
    // An untitled caption carries its slot number, so it follows the slot: once slot 1 is freed
    // the next new document is again Untitled:1, and a third one, with 1 and 2 taken, gets slot 3.
    Document *one = NewDocument();
    Document *two = NewDocument();
    QCOMPARE(one->Caption(), QString("Untitled:1"));
    QCOMPARE(two->Caption(), QString("Untitled:2"));
    QCOMPARE(one->Slot(), 1);
    QCOMPARE(DocumentOf(2), two);
    QVERIFY(!DocStateOf(1).Changed);

    // Deleting the view alone frees the slot; no other call to the registry is made.
    delete one->View(); // the window unloads
    QVERIFY(DocStateOf(1).Free);
    Document *again = NewDocument();
    QCOMPARE(again->Caption(), QString("Untitled:1"));
    QCOMPARE(DocumentOf(1), again);
    Document *three = NewDocument();
    QCOMPARE(three->Slot(), 3);
    delete again->View();
    delete two->View();
    delete three->View();
    QVERIFY(!AnyDocumentOpen());
}

void TestRegistry::closedWindowFreesItsSlot()
{
    EditorProgram p;
    AppFixture &f = p.f;
    Document *w = NewDocument();
    QCOMPARE(ActiveDocument(), w);
    QVERIFY(subWindowOf(w));
    subWindowOf(w)->close();
    // close() only schedules the sub-window's deletion; flushing DeferredDelete events makes the
    // deletion, and with it the freeing of the slot, happen before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(DocStateOf(1).Free);
    QVERIFY(!AnyDocumentOpen());
    QVERIFY(f.prompter.unexpected().isEmpty());
}

void TestRegistry::activeDocumentAndItsWindow()
{
    EditorProgram p;
    AppFixture &f = p.f;
    QMdiArea *area = p.mdiArea();
    QCOMPARE(ActiveDocument(), nullptr);
    Document *one = NewDocument();
    Document *two = NewDocument();
    QCOMPARE(ActiveDocument(), two);
    // Documents are listed in slot order.
    QCOMPARE(OpenDocuments(), QList<Document *>({one, two}));
    area->setActiveSubWindow(subWindowOf(one));
    QCOMPARE(ActiveDocument(), one);
    QCOMPARE(DocumentOfView(subWindowOf(one)->widget()), one);

    // The document holds what the window shows.
    QCOMPARE(DocumentOf(2), two);
    QCOMPARE(DocumentOfEditor(two->Editor()), two);
    auto *shown = dynamic_cast<QsciEditorControl *>(two->Editor());
    QVERIFY(shown && two->View()->isAncestorOf(shown->widget()));
    // Caption, coloured tags and changed state are set on the document and checked in the window
    // title, the window's button and the slot's state.
    two->setCaption(QStringLiteral("/srv/page.html"));
    QCOMPARE(subWindowOf(two)->windowTitle(), QStringLiteral("/srv/page.html"));
    two->setColoredTags(true);
    QVERIFY(documentButton(two, QStringLiteral("cmdUseColoredTags"))->isChecked());
    QVERIFY(!one->ColoredTags());
    two->Editor()->setSelText(QStringLiteral("x"));
    QVERIFY(two->Changed() && DocStateOf(2).Changed && !DocStateOf(1).Changed);

    // A closed document is no longer found; its reused slot starts over.
    two->setChanged(false);
    subWindowOf(two)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(DocumentOf(2), nullptr);
    QCOMPARE(OpenDocuments(), QList<Document *>({one}));
    // The reused slot starts over: default caption and unchecked coloured-tags button, not what
    // the closed document had.
    Document *again = NewDocument();
    QCOMPARE(again->Slot(), 2);
    QCOMPARE(again->Caption(), QStringLiteral("Untitled:2"));
    QVERIFY(!again->ColoredTags() && !documentButton(again, QStringLiteral("cmdUseColoredTags"))->isChecked());
    QCOMPARE(DocumentOfEditor(again->Editor()), again);
    QVERIFY(f.prompter.unexpected().isEmpty());
}

void TestRegistry::lifeCycleSignals()
{
    EditorProgram p;
    AppFixture &f = p.f;
    DocumentEvents &events = documentEvents();
    QList<Document *> created, active;
    // At the close the document is still open; its slot is free right after.
    QList<QPair<Document *, bool>> closing;
    // Locals are destroyed in reverse order, so the listener goes before the lists and takes its
    // connections with it; signals sent when p's windows close later then reach no lambda holding
    // a dead list.
    QObject listener; // goes before the lists: the program's windows close after this test
    QObject::connect(&events, &DocumentEvents::created, &listener, [&](Document *d) { created << d; });
    QObject::connect(&events, &DocumentEvents::activeChanged, &listener, [&](Document *d) { active << d; });
    QObject::connect(&events, &DocumentEvents::aboutToClose, &listener,
                     [&](Document *d) { closing << qMakePair(d, DocumentOf(d->Slot()) == d); });

    Document *one = NewDocument();
    Document *two = NewDocument();
    QCOMPARE(created, QList<Document *>({one, two}));
    QCOMPARE(active.last(), two);
    active.clear();
    p.mdiArea()->setActiveSubWindow(subWindowOf(one));
    QCOMPARE(active, QList<Document *>({one}));
    QCOMPARE(ActiveEditor(), one->Editor());

    subWindowOf(two)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(closing, (QList<QPair<Document *, bool>>{{two, true}}));
    QVERIFY(DocStateOf(2).Free);

    // A file that can't be read leaves no window: its document is announced and closed again.
    created.clear();
    closing.clear();
    // The prompter is told to expect the failure message; pending() being 0 afterwards shows it
    // was shown.
    f.prompter.expectMessage("Unable to continue.");
    QVERIFY(!OpenDocument(f.tempPath("missing.html")));
    QCOMPARE(created.size(), 1);
    QCOMPARE(closing.size(), 1);
    QCOMPARE(closing.first().first, created.first());
    QCOMPARE(OpenDocuments(), QList<Document *>({one}));
    QCOMPARE(f.prompter.pending(), 0);
    QVERIFY(f.prompter.unexpected().isEmpty());
}

QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
