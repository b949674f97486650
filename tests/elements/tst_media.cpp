// The background sound dialog, its test window and the real playback of a
// short WAV made here.

#include "EditorProgram.h"
#include "Document.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "ElementWidgets.h"
#include "MediaPlayback.h"
#include "TestSounds.h"
#include "frmSelectWebRoot.h"
#include "frmSound.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// Opens test documents and scripts dialogs for this file. A dialog answer is queued with the
// prompter under the dialog's name, and the value it returns is d.result(), so the steps must
// click a button such as OK or Close to set that result.
struct Program : EditorProgram {
    // The caret defaults to -1, so a call with only an anchor opens the text with no selection
    // given.
    EditorControl *edit(const QString &text, int anchor, int caret = -1) { return open(text, anchor, caret)->Editor(); }
    void dialog(const QString &name, std::function<void(QDialog &)> steps)
    {
        // The lambda holds its own copy of steps because the prompter calls it later, when the
        // command opens the dialog, after dialog() has returned.
        f.prompter.expectDialog(name, [steps](QDialog &d) {
            steps(d);
            return d.result();
        });
    }
};

} // namespace

class TstMedia : public QObject {
    Q_OBJECT
private slots:
    // The media module is loaded once, before any test. If loading fails, every later test is
    // skipped.
    void initTestCase() { QVERIFY(UseMediaModule(QStringLiteral(QUIRE97_MEDIA_MODULE))); }
    void applyBeforeFirstOpening();
    void browseAndLoop_data();
    void browseAndLoop();
    void loopSpin();
    void testRefusesOtherTypes_data();
    void testRefusesOtherTypes();
    void testPlaysChosenFile();
    void testFindsNameInChosenWebRoot();
    void noDocumentInsertsNothing();
};

// No sound dialog has been opened yet, so the apply command uses default settings: an empty SRC
// and no LOOP. The selection from 2 to 6 ("word") is replaced by the tag, and no prompt of any
// kind appears.
void TstMedia::applyBeforeFirstOpening()
{
    Program p;
    EditorControl *e = p.edit(QStringLiteral("a word"), 2, 6);
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Doc::mnuSpecialSoundTags)));
    QCOMPARE(e->TextAll(), QStringLiteral("a <BGSOUND SRC=\"\">"));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

// The expected text for the full-path row holds a %1 placeholder, because the temporary folder's
// path is only known when the test runs.
void TstMedia::browseAndLoop_data()
{
    QTest::addColumn<bool>("fullPath");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("expected");
    QTest::newRow("name only, lower") << false << true << "<BGSOUND SRC=\"tune.wav\" LOOP=INFINITE>";
    QTest::newRow("full path as chosen") << true << false << "<BGSOUND SRC=\"%1/Tune.WAV\" LOOP=INFINITE>";
}

// The steps run inside frmSound when the attributes command opens it. The name-only option is
// checked by default. Browsing takes its file from the prompter's queued answer, so Tune.WAV never
// has to exist. Checking "infinite" also checks the loop box and disables the count field.
void TstMedia::browseAndLoop()
{
    QFETCH(bool, fullPath);
    QFETCH(bool, lower);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/Tune.WAV");
    Program p;
    EditorControl *e = p.edit(QString(), 0);
    p.dialog(QStringLiteral("frmSound"), [&](QDialog &d) {
        auto &w = static_cast<frmSound &>(d);
        QCOMPARE(w.windowTitle(), QStringLiteral("Background Sound"));
        QVERIFY(w.optFullPath[1]->isChecked());
        w.optFullPath[0]->setChecked(fullPath);
        w.chkLowerCase->setChecked(lower);
        p.f.prompter.expectOpenFile(file);
        w.cmdBrowse->click();
        QVERIFY(!w.chkUseLoop->isChecked());
        w.chkInfinite->click();
        QVERIFY(w.chkUseLoop->isChecked());
        QVERIFY(!w.txtLoop->isEnabled());
        w.cmdOK->click();
    });
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Doc::mnuSpecialSoundAttributes)));
    QCOMPARE(e->TextAll(), expected.contains(QLatin1String("%1")) ? expected.arg(dir.path()) : expected);
    // The kept settings come back at the next opening and serve the apply command.
    e->setTextAll(QString());
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Doc::mnuSpecialSoundTags)));
    QCOMPARE(e->TextAll(), expected.contains(QLatin1String("%1")) ? expected.arg(dir.path()) : expected);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstMedia::loopSpin()
{
    Program p;
    p.edit(QString(), 0);
    frmSound w;
    // The spin control is stepped directly, without opening the dialog, and starts with a count of
    // 1.
    w.spnLoop->down(); // at 1: stays, beeps
    QCOMPARE(w.txtLoop->text(), QStringLiteral("1"));
    w.spnLoop->up();
    QCOMPARE(w.txtLoop->text(), QStringLiteral("2"));
    QVERIFY(w.chkUseLoop->isChecked());
    // A typed count is held within the 16-bit range when the box is left.
    w.txtLoop->setText(QStringLiteral("99999999"));
    // The editingFinished signal is emitted by hand because QLineEdit::setText does not emit it.
    // The count is clamped only when editing finishes: 99999999 becomes kLoopMax and 0 becomes 1.
    emit w.txtLoop->editingFinished();
    QCOMPARE(w.txtLoop->text(), QString::number(kLoopMax));
    w.txtLoop->setText(QStringLiteral("0"));
    emit w.txtLoop->editingFinished();
    QCOMPARE(w.txtLoop->text(), QStringLiteral("1"));
}

void TstMedia::testRefusesOtherTypes_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("mp3") << "song.mp3";
    QTest::newRow("no extension") << "song";
}

void TstMedia::testRefusesOtherTypes()
{
    QFETCH(QString, name);
    Program p;
    p.edit(QString(), 0);
    frmSound w;
    w.txtSoundFile->setText(name);
    // The queued message must be used up, which pending() equal to 0 confirms. An .mp3 file and a
    // name with no extension are both refused before any test window opens.
    p.f.prompter.expectMessage(QStringLiteral("File type must be .wav (wave) or .mid (midi)"));
    w.cmdTest->click();
    QCOMPARE(p.f.prompter.pending(), 0);
    // An empty name does nothing at all.
    w.txtSoundFile->clear();
    w.cmdTest->click();
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstMedia::testPlaysChosenFile()
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/Beep.WAV");
    // The sound is a real WAV file written to disk, so the playback step has something to open.
    QVERIFY(writeWav(file));
    Program p;
    p.edit(QString(), 0);
    frmSound w;
    p.f.prompter.expectOpenFile(file);
    w.cmdBrowse->click();
    // With the default options, browsing writes the lower-cased bare name into the box, while
    // SoundFilePath keeps the full chosen path.
    QCOMPARE(w.txtSoundFile->text(), QStringLiteral("beep.wav")); // name only, lower case
    // The test plays the file chosen, not the lower-cased name in the box.
    QCOMPARE(w.SoundFilePath(), file);

    QString status;
    p.dialog(QStringLiteral("frmSoundTest"), [&](QDialog &d) {
        auto &t = static_cast<frmSoundTest &>(d);
        t.PlaySoundFile();
        status = t.status();
        if (HaveAudioOutput())
            QTRY_VERIFY_WITH_TIMEOUT(t.status() == QLatin1String("Finished.") || t.status() != QLatin1String("Playing..."), 5000);
        status = t.status();
        t.cmdClose->click();
    });
    w.cmdTest->click();
    QCOMPARE(p.f.prompter.pending(), 0);
    // A folder with a sound's name is not played.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("x.wav")));
    // The folder check runs before the possible skip, so it is tested whether or not an output
    // device exists.
    frmSoundTest folder(dir.path() + QStringLiteral("/x.wav"));
    folder.PlaySoundFile();
    QVERIFY(folder.status().contains(QLatin1String("not a regular file")));
    if (!HaveAudioOutput()) {
        QCOMPARE(status, QStringLiteral("No sound output device is available."));
        QSKIP("no sound output device: the playing step is not run");
    }
    // This is reached only when an output device exists.
    QCOMPARE(status, QStringLiteral("Finished."));

}

// A name without a folder is looked for in the web root the user chose.
void TstMedia::testFindsNameInChosenWebRoot()
{
    QTemporaryDir dir;
    // The web root ends with a slash. SoundFilePath joins it directly to the bare name, and the
    // stored WebRoot must keep that slash.
    const QString root = dir.path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(root));
    QVERIFY(writeWav(root + QStringLiteral("bg.wav")));
    Program p;
    p.edit(QString(), 0);
    p.dialog(QStringLiteral("frmSelectWebRoot"), [&](QDialog &d) {
        auto &chooser = static_cast<frmSelectWebRoot &>(d);
        chooser.showFolder(root);
        chooser.cmdOK->click();
    });
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Main::mnuSetWebRoot)));
    QCOMPARE(p.f.ctx.settings.WebRoot, root);
    frmSound w;
    w.txtSoundFile->setText(QStringLiteral("bg.wav"));
    QCOMPARE(w.SoundFilePath(), root + QStringLiteral("bg.wav"));
    QString status;
    p.dialog(QStringLiteral("frmSoundTest"), [&](QDialog &d) {
        auto &t = static_cast<frmSoundTest &>(d);
        t.PlaySoundFile();
        status = t.status();
        t.cmdClose->click();
    });
    w.cmdTest->click();
    QCOMPARE(p.f.prompter.pending(), 0);
    frmSoundTest found(root + QStringLiteral("bg.wav"));
    found.PlaySoundFile();
    // The status is compared with a direct play of the full path, not with a fixed string. The
    // check therefore holds with or without an output device, and it shows that the bare name
    // resolved to that same file.
    QCOMPARE(status, found.status());
}

void TstMedia::noDocumentInsertsNothing()
{
    // No document is opened here. The command must still report success and show no prompt.
    Program p;
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Doc::mnuSpecialSoundTags)));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

QTEST_MAIN(TstMedia)
#include "tst_media.moc"
