// The internal viewer: the preview file is shown and loaded again at each
// activation; local links are followed, others are not.

#include "EditorProgram.h"

#include "frmWebster.h"
#include "modPreview.h"

#include <QDir>
#include <QPushButton>
#include <QtTest>
#include <QMainWindow>

namespace {

// Builds a folder whose name holds a space and a backslash. Its index.html links to a sub page
// (space written as %20, with a fragment), to an external address and to a missing page.
struct Program : EditorProgram {
    QString folder;
    Program()
    {
        folder = f.tempPath(QStringLiteral("my site\\pages/"));
        QDir().mkpath(folder + QStringLiteral("sub"));
        writeBytes(folder + QStringLiteral("index.html"),
                   "<HTML><BODY><P>Start page</P><A HREF=\"sub/next%20one.html#end\">next</A> "
                   "<A HREF=\"http://example.invalid/\">away</A> <A HREF=\"missing.html\">gone</A></BODY></HTML>");
        writeBytes(folder + QStringLiteral("sub/next one.html"), "<P>Next page</P><A NAME=\"end\">End</A>");
    }
    // Form_Activate is called directly because the viewer loads its file on activation. The result
    // is null when no viewer was created.
    frmWebster *show(const QString &file)
    {
        ShowInInternalViewer(file);
        frmWebster *viewer = preview().Viewer;
        if (viewer)
            viewer->Form_Activate();
        return viewer;
    }
};

} // namespace

class TestViewer : public QObject {
    Q_OBJECT
private slots:
    void showsThePreviewFile();
    void activationReloads();
    void followsLocalLinksOnly();
    void missingFileIsReportedOnce();
    void buttonsAndEsc();
};

void TestViewer::showsThePreviewFile()
{
    Program p;
    frmWebster *viewer = p.show(p.folder + QStringLiteral("index.html"));
    QVERIFY(viewer);
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Markwell Quire Page Viewer"));
    QTRY_VERIFY(viewer->isVisible());
    // The page's source is the local file URL of the previewed file. LoadStatus 0 follows a
    // successful load.
    QCOMPARE(viewer->Webster1->source(), QUrl::fromLocalFile(p.folder + QStringLiteral("index.html")));
    QVERIFY(viewer->Webster1->toPlainText().contains(QLatin1String("Start page")));
    QCOMPARE(viewer->LoadStatus(), 0);
    // An empty file name shows nothing.
    ShowInInternalViewer(QString());
    QCOMPARE(preview().Viewer.data(), viewer);
    QVERIFY(p.f.prompter.messages().isEmpty());
}

void TestViewer::activationReloads()
{
    Program p;
    const QString file = p.folder + QStringLiteral("index.html");
    frmWebster *viewer = p.show(file);
    // The file is changed on disk and only activation follows, which shows activation rereads the
    // file.
    writeBytes(file, "<P>Edited since</P>");
    viewer->Form_Activate();
    QVERIFY(viewer->Webster1->toPlainText().contains(QLatin1String("Edited since")));
    // Another preview replaces the page in the same window.
    frmWebster *again = p.show(p.folder + QStringLiteral("sub/next one.html"));
    QCOMPARE(again, viewer);
    QVERIFY(viewer->Webster1->toPlainText().contains(QLatin1String("Next page")));
}

void TestViewer::followsLocalLinksOnly()
{
    Program p;
    frmWebster *viewer = p.show(p.folder + QStringLiteral("index.html"));
    PageViewer *page = viewer->Webster1;
    // The external link and the missing file leave the start page in place. The local link decodes
    // %20 to the space in the file name, and the fragment is dropped before comparing.
    emit page->anchorClicked(QUrl(QStringLiteral("http://example.invalid/")));
    QVERIFY(page->toPlainText().contains(QLatin1String("Start page")));
    emit page->anchorClicked(QUrl(QStringLiteral("missing.html")));
    QVERIFY(page->toPlainText().contains(QLatin1String("Start page")));
    emit page->anchorClicked(QUrl(QStringLiteral("sub/next%20one.html#end")));
    QCOMPARE(page->source().adjusted(QUrl::RemoveFragment),
             QUrl::fromLocalFile(p.folder + QStringLiteral("sub/next one.html")));
    QVERIFY(page->toPlainText().contains(QLatin1String("Next page")));
    QVERIFY(p.f.prompter.messages().isEmpty());
}

void TestViewer::missingFileIsReportedOnce()
{
    Program p;
    const QString gone = p.folder + QStringLiteral("gone.html");
    p.f.prompter.expectMessage(QStringLiteral("Unable to load file for testing"));
    frmWebster *viewer = p.show(gone);
    // The same status as the directory case below.
    QCOMPARE(viewer->LoadStatus(), 5);
    // Closing the box activates the viewer again: no second box for the same file.
    viewer->Form_Activate();
    QCOMPARE(p.f.prompter.messages(), QStringList{"Markwell Quire 97|Unable to load file for testing"});
    QCOMPARE(p.f.prompter.asked().first().icon, MsgIcon::None);
    // A new preview of it is reported again; a good file clears the state.
    p.f.prompter.expectMessage(QStringLiteral("Unable to load file for testing"));
    // Showing the same missing file again uses the scripted message, so pending drops to 0.
    p.show(gone);
    QCOMPARE(p.f.prompter.pending(), 0);
    p.show(p.folder + QStringLiteral("index.html"));
    QCOMPARE(viewer->LoadStatus(), 0);
    // Not a regular file: refused rather than read.
    QVERIFY(QDir().mkpath(p.folder + QStringLiteral("dir.html")));
    p.f.prompter.expectMessage(QStringLiteral("Unable to load file for testing"));
    p.show(p.folder + QStringLiteral("dir.html"));
    QCOMPARE(viewer->LoadStatus(), 5);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestViewer::buttonsAndEsc()
{
    Program p;
    frmWebster *viewer = p.show(p.folder + QStringLiteral("index.html"));
    QTRY_VERIFY(viewer->isVisible());
    // Edit leaves the viewer open and the main window visible.
    viewer->cmdEdit->click();
    QVERIFY(viewer->isVisible()); // stays open beside the editor
    QVERIFY(p.main->isVisible());

    QTest::keyClick(viewer, Qt::Key_Escape);
    // The pointer to the viewer clears once the closed viewer is gone, which may happen only after
    // events run, hence the wait.
    QTRY_VERIFY(!preview().Viewer);
    // The next preview opens a new one.
    frmWebster *next = p.show(p.folder + QStringLiteral("index.html"));
    QVERIFY(next);
    next->cmdClose->click();
    QTRY_VERIFY(!preview().Viewer);
}

QTEST_MAIN(TestViewer)
#include "tst_viewer.moc"
