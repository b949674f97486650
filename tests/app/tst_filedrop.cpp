// Files dropped on the main window: last to first, dispatched by extension.

#include "AppFixture.h"
#include "EditorProgram.h"
#include "MainCommands.h"
#include "modDragDrop.h"

#include <QMainWindow>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

namespace {

// Records every call; a file named in `failing` fails.
struct Recorder {
    // Each hook call as "kind path", in the order the hooks ran; it is compared whole against the
    // expected list.
    QStringList calls;
    // Paths passed to onAddRecentFile; dispatch expects HandleFileDrop's result to equal this
    // list's size.
    QStringList recents;
    // The one path whose hook reports failure; it is set after construction because the hooks read
    // it at call time.
    QString failing;

    FakeDocuments documents;

    explicit Recorder(AppContext &ctx)
    {
        // Builds, for one kind, a hook that records the call and succeeds unless the path is
        // `failing`; hooks capture `this`, so the Recorder must stay alive while drops are
        // handled.
        const auto step = [this](const QString &kind) {
            return [this, kind](const QString &path) {
                calls << kind + ' ' + path;
                return path != failing;
            };
        };
        documents.onImportRtf = step("rtf");
        documents.onImportText = step("text");
        documents.onOpen = step("open");
        documents.onAddRecentFile = [this](const QString &path) { recents << path; };
        // Registers the fake with the context so that HandleFileDrop's document calls land in
        // these hooks.
        ctx.provide<DocumentService>(&documents);
    }
};

// Packs the paths as local-file URLs, the form a file drop carries; the caller owns the returned
// object.
QMimeData *filesData(const QStringList &paths)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    return data;
}

} // namespace

class TestFileDrop : public QObject {
    Q_OBJECT

private slots:
    void dispatch_data();
    void dispatch();
    void unsetHookStops();
    void dropOnMainWindow();
};

void TestFileDrop::dispatch_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("recents");

    // .rtf goes to the rtf import, .txt to the text import and anything else is opened; files run
    // from the last dropped to the first, and recents follow that order.
    QTest::newRow("three kinds, last first")
        << QStringList{"/w/a.rtf", "/w/b.txt", "/w/c.htm"} << QString()
        << QStringList{"open /w/c.htm", "text /w/b.txt", "rtf /w/a.rtf"}
        << QStringList{"/w/c.htm", "/w/b.txt", "/w/a.rtf"};
    // Only the final suffix counts, in any case: x.rtf.html is opened, and a dot in the folder
    // name /w.d does not make file an rtf or text file.
    QTest::newRow("extension in any case")
        << QStringList{"/w/A.RTF", "/w/B.Txt", "/w/x.rtf.html", "/w/noext", "/w.d/file"} << QString()
        << QStringList{"open /w.d/file", "open /w/noext", "open /w/x.rtf.html", "text /w/B.Txt", "rtf /w/A.RTF"}
        << QStringList{"/w.d/file", "/w/noext", "/w/x.rtf.html", "/w/B.Txt", "/w/A.RTF"};
    // b.txt fails after c.htm succeeded, so a.rtf is never tried, only c.htm joins the recents,
    // and the result is 1.
    QTest::newRow("an error stops the rest")
        << QStringList{"/w/a.rtf", "/w/b.txt", "/w/c.htm"} << "/w/b.txt"
        << QStringList{"open /w/c.htm", "text /w/b.txt"} << QStringList{"/w/c.htm"};
    // A 200-character name with a blank must reach the hook whole, neither cut nor split at the
    // space.
    const QString longName = "/w/" + QString(200, 'n') + " with blank .htm";
    QTest::newRow("long names whole") << QStringList{longName} << QString() << QStringList{"open " + longName}
                                      << QStringList{longName};
}

void TestFileDrop::dispatch()
{
    QFETCH(QStringList, dropped);
    QFETCH(QString, failing);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, recents);
    AppFixture f;
    Recorder r(f.ctx);
    r.failing = failing;
    // The return value is the count of files handled before any failure, which is also the count
    // of recents added.
    QCOMPARE(HandleFileDrop(dropped), int(recents.size()));
    QCOMPARE(r.calls, calls);
    QCOMPARE(r.recents, recents);
}

void TestFileDrop::unsetHookStops()
{
    AppFixture f;
    Recorder r(f.ctx);
    // c.htm opens, then b.txt finds no text hook and counts as a failure, so a.htm is never opened
    // and the result is 1.
    r.documents.onImportText = nullptr; // nothing there to import text
    QCOMPARE(HandleFileDrop({"/w/a.htm", "/w/b.txt", "/w/c.htm"}), 1);
    QCOMPARE(r.calls, QStringList{"open /w/c.htm"});
}

void TestFileDrop::dropOnMainWindow()
{
    EditorProgram p;
    Recorder r(p.f.ctx);
    QMainWindow &w = *p.main;
    QVERIFY(w.acceptDrops());

    std::unique_ptr<QMimeData> text(new QMimeData);
    text->setText("just text");
    // ignore() first, so that isAccepted afterwards shows what the window decided rather than the
    // event's default.
    QDragEnterEvent refuse(QPoint(50, 50), Qt::CopyAction, text.get(), Qt::LeftButton, Qt::NoModifier);
    refuse.ignore();
    QApplication::sendEvent(&w, &refuse);
    QVERIFY(!refuse.isAccepted());

    std::unique_ptr<QMimeData> files(filesData({"/w/a.rtf", "/w/b.htm"}));
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, files.get(), Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(&w, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, files.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drop);
    // The window's drop handler keeps the last-to-first order: b.htm before a.rtf.
    QCOMPARE(r.calls, (QStringList{"open /w/b.htm", "rtf /w/a.rtf"}));
    QCOMPARE(r.recents, (QStringList{"/w/b.htm", "/w/a.rtf"}));

    // A document window's editor gets the same handling.
    QWidget editor;
    // A second call must not hook the widget twice; if it did, one drop would record 4 calls
    // instead of 2.
    EnableFileDrop(&editor);
    EnableFileDrop(&editor); // once is enough
    // Only calls are cleared; the recents keep growing and are not checked again.
    r.calls.clear();
    QDragEnterEvent enterEditor(QPoint(5, 5), Qt::CopyAction, files.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &enterEditor);
    QVERIFY(enterEditor.isAccepted());
    QDropEvent onEditor(QPointF(5, 5), Qt::CopyAction, files.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &onEditor);
    QCOMPARE(r.calls.size(), 2);
}

QTEST_MAIN(TestFileDrop)
#include "tst_filedrop.moc"
