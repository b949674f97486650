// Undo after a save: what was typed before the save stays, the undo lands on
// the saved text.

#include "EditorProgram.h"
#include "Document.h"
#include "EditorControl.h"
#include "QsciEditorControl.h"
#include "modFileOps.h"

#include <QFile>
#include <QtTest>

// Types abc, saves the document with SaveCommand, then types def, and checks that one undo removes
// only def and lands on the text the save wrote to disk, as the file's bytes confirm. A second
// undo empties the buffer, so saving kept the earlier history, and two redos bring all six
// characters back.
class TestUndoAfterSave : public QObject
{
    Q_OBJECT

private slots:
    void undoStopsAtTheSavedText()
    {
        EditorProgram p;
        const QString path = p.f.tempPath(QStringLiteral("page.html"));
        Document *doc = p.open();
        doc->setCaption(path);
        auto *editor = static_cast<QsciEditorControl *>(doc->Editor());
        QTest::keyClicks(editor->widget(), QStringLiteral("abc"));
        SaveCommand(doc);
        QTest::keyClicks(editor->widget(), QStringLiteral("def"));
        QCOMPARE(editor->TextAll(), QStringLiteral("abcdef"));
        editor->action(EditorControl::Undo);
        QCOMPARE(editor->TextAll(), QStringLiteral("abc"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("abc"));
        editor->action(EditorControl::Undo);
        QCOMPARE(editor->TextAll(), QString());
        // Each redo replays one typed run in order, so one redo alone would stop at abc.
        editor->action(EditorControl::Redo);
        editor->action(EditorControl::Redo);
        QCOMPARE(editor->TextAll(), QStringLiteral("abcdef"));
    }
};

QTEST_MAIN(TestUndoAfterSave)
#include "tst_undoaftersave.moc"
