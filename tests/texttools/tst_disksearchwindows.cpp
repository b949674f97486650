// The text search and file search windows in the running program: results
// and notes, Stop, opening hits with the match selected, values kept.

#include "EditorProgram.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "Document.h"
#include "DocumentRegistry.h"
#include "frmFindFile.h"
#include "frmFindText.h"
#include "modFindReplace.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

class TestDiskSearchWindows : public QObject {
    Q_OBJECT
private slots:
    void textSearchListsAndOpens();
    void textSearchMessages();
    void textSearchStops();
    void fileSearchWalksAndKeepsFolder();
    void modalFromDocumentWindow();
};

void TestDiskSearchWindows::textSearchListsAndOpens()
{
    EditorProgram p;
    QTemporaryDir dir;
    const QString d = dir.path();
    writeBytes(d + "/Hit.htm", "<p>one\r\ntwo NEEDLE three</p>");
    writeBytes(d + "/miss.htm", "nothing");
    writeBytes(d + "/other.txt", "needle");
    QVERIFY(Commands().run(QString::fromLatin1(Cmd::Main::mnuFileUseTextSearch)));
    frmFindText *w = ShowTextSearch(false);
    QVERIFY(w);
    w->txtFind->setPlainText("needle");
    w->folderBox->setText(d);
    w->Command1[0]->click();
    QCOMPARE(texts(w->lstFiles), QStringList{d + "/Hit.htm"});
    w->chkCaseSensitive->setChecked(true);
    w->Command1[0]->click();
    QCOMPARE(texts(w->lstFiles), QStringList{"No matches found"});
    QVERIFY(!(w->lstFiles->item(0)->flags() & Qt::ItemIsSelectable));
    w->chkCaseSensitive->setChecked(false);
    w->Command1[0]->click();
    w->lstFiles->item(0)->setSelected(true);
    w->cmdOpenFiles->click();
    Document *doc = ActiveDocument();
    QVERIFY(doc);
    QCOMPARE(doc->Caption(), d + "/Hit.htm");
    QCOMPARE(doc->Editor()->SelText(), QString("NEEDLE"));
    QVERIFY(findReplace().OpenFilesSearchText.isEmpty());
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestDiskSearchWindows::textSearchMessages()
{
    EditorProgram p;
    QTemporaryDir dir;
    frmFindText *w = ShowTextSearch(false);
    w->folderBox->setText(dir.path());
    w->txtFind->clear();
    p.f.prompter.expectMessage("No search text specified.");
    w->Command1[0]->click();
    w->txtFind->setPlainText("x");
    p.f.prompter.expectMessage("No matching files.");
    w->Command1[0]->click();
    // A pattern that names another folder is no pattern.
    writeBytes(dir.path() + "/sub/a.htm", "x");
    w->folderBox->setText(dir.path());
    w->cmbPattern->setEditText("sub/*.htm");
    p.f.prompter.expectMessage("No matching files.");
    w->Command1[0]->click();
    QCOMPARE(p.f.prompter.pending(), 0);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
    // The text, the pattern and the folder come back at the next opening.
    w->cmbPattern->setEditText("*.txt");
    w->close();
    QTRY_VERIFY(!ShowTextSearch(false)->txtFind->toPlainText().isEmpty());
    w = ShowTextSearch(false);
    QCOMPARE(w->txtFind->toPlainText(), QString("x"));
    QCOMPARE(w->cmbPattern->currentText(), QString("*.txt"));
    QCOMPARE(w->folder(), dir.path());
    w->close();
}

void TestDiskSearchWindows::textSearchStops()
{
    EditorProgram p;
    QTemporaryDir dir;
    for (int i = 0; i < 40; ++i)
        writeBytes(dir.path() + QStringLiteral("/f%1.htm").arg(i, 2, 10, QChar('0')), QByteArray(200000, 'a') + "needle");
    frmFindText *w = ShowTextSearch(false);
    w->txtFind->setPlainText("needle");
    w->folderBox->setText(dir.path());
    w->PumpIntervalMs = 0;
    // Stop as soon as the first hit shows.
    QTimer poll;
    connect(&poll, &QTimer::timeout, w, [w] {
        if (w->lstFiles->count() > 0 && w->Command1[1]->isEnabled())
            w->Command1[1]->click();
    });
    poll.start(0);
    w->Command1[0]->click();
    poll.stop();
    const QStringList got = texts(w->lstFiles);
    QVERIFY(got.size() < 41);
    QCOMPARE(got.last(), QString("May be incomplete; user interrupt"));
    QVERIFY(w->Command1[0]->isEnabled());
    QVERIFY(!w->Command1[1]->isEnabled());
}

void TestDiskSearchWindows::fileSearchWalksAndKeepsFolder()
{
    EditorProgram p;
    QTemporaryDir dir;
    const QString d = dir.path();
    writeBytes(d + "/b/x.htm", "x");
    writeBytes(d + "/a/deep/y.htm", "x");
    writeBytes(d + "/a/z.htm", "x");
    writeBytes(d + "/top.htm", "x");
    writeBytes(d + "/top.txt", "x");
    QVERIFY(QFile::link(d, d + "/a/loop"));
    QVERIFY(Commands().run(QString::fromLatin1(Cmd::Main::mnufileusefilesearch)));
    frmFindFile *w = ShowFileSearch(false);
    QCOMPARE(w->cmbPattern->currentText(), QString("*.htm"));
    w->folderBox->setText(d);
    const QStringList expected{d + "/top.htm", d + "/a/z.htm", d + "/a/deep/y.htm", d + "/b/x.htm"};
    w->Command1[0]->click();
    QCOMPARE(texts(w->lstFiles), expected);
    w->Command1[0]->click();
    QCOMPARE(texts(w->lstFiles), expected);
    w->lstFiles->item(1)->setSelected(true);
    w->cmdOpenFiles->click();
    QCOMPARE(ActiveDocument()->Caption(), d + "/a/z.htm");
    QCOMPARE(ActiveDocument()->Editor()->SelText(), QString());
    w->cmbPattern->setEditText("*.txt");
    w->close();
    QTRY_VERIFY(!QApplication::topLevelWidgets().contains(w));
    w = ShowFileSearch(false);
    QCOMPARE(w->folder(), d);
    QCOMPARE(w->cmbPattern->currentText(), QString("*.htm"));
    // The text search starts in the same folder.
    QCOMPARE(ShowTextSearch(false)->folder(), d);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestDiskSearchWindows::modalFromDocumentWindow()
{
    EditorProgram p;
    Document *doc = p.open("text");
    for (const char *name : {"mnufileUseTextSearch", "mnuFileUseFileSearch"}) {
        QAction *item = documentMenuItem(doc, QString::fromLatin1(name));
        QVERIFY2(item, name);
        p.f.prompter.expectDialog(QString::fromLatin1(name).contains("Text") ? "frmFindText" : "frmFindFile",
                                  [](QDialog &d) {
                                      [&] { QCOMPARE(d.windowModality(), Qt::ApplicationModal); }();
                                      return int(QDialog::Rejected);
                                  });
        item->trigger();
    }
    QCOMPARE(p.f.prompter.pending(), 0);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

QTEST_MAIN(TestDiskSearchWindows)
#include "tst_disksearchwindows.moc"
