// The body colours window: what it shows on opening, its colour fields, its
// picture background with the GIF copy, and the BODY tag it puts in.

#include "EditorProgram.h"
#include "Document.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "TiledPreview.h"
#include "frmColorSelect.h"
#include "modColorTools.h"
#include "modFileOps.h"

#include <QCheckBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {

// The tag that Apply writes into an empty document on a first opening: a silver background with
// black text and links. The window's own text box shows the same tag with a blank before the
// closing bracket, as firstOpening checks.
const QString kFirstUse = QStringLiteral(
    "<BODY BGCOLOR=\"C0C0C0\" TEXT=\"000000\" LINK=\"000000\" VLINK=\"000000\" ALINK=\"000000\">");

// Each test slot builds its own Program. The slots that read a tag pass 0 and the text's length,
// so the whole tag is selected.
struct Program : EditorProgram {
    EditorControl *edit(const QString &text, int anchor = 0, int caret = -1) { return open(text, anchor, caret)->Editor(); }
    // Runs the set-colours command the way the menu does, then returns whatever
    // frmColorSelect::Instance gives. The tests wait for Instance to turn null after a window
    // closes, so this never hands back the old window.
    frmColorSelect *openWindow()
    {
        RunCommand(QString::fromLatin1(Cmd::Doc::mnuCmdSetColors));
        return frmColorSelect::Instance();
    }
    // Writes a plain dark green picture into the fixture's temporary folder. QImage::save picks
    // the format from the name's suffix, so "photo.bmp" becomes a BMP, which gifQuestion needs for
    // its wrong-type question.
    QString picture(const char *name, QSize size = QSize(40, 30))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = f.tempPath(QString::fromLatin1(name));
        image.save(path);
        return path;
    }
};

// Sends a bare FocusOut event straight to the widget, so the field's leave handling runs without
// focus moving to any other widget. colourFields and decimalBase use it to commit what they typed.
void focusOut(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(w, &out);
}

} // namespace

class TstColorSelect : public QObject {
    Q_OBJECT
private slots:
    void firstOpening();
    void readsTheSelectedBody();
    void colourFields();
    void decimalBase();
    void pickerCancelChangesNothing();
    void pictureTiled();
    void gifQuestion_data();
    void gifQuestion();
    void imageModeWithoutPicture();
    void referencesInTheSelectedBody();
    void noDocument();
};

// An empty document opens the window at its defaults: the background item chosen, colour mode (so
// loading a picture is off), and a silver swatch. OK puts kFirstUse into the document. QTRY_VERIFY
// polls because the window need not be gone yet when the click returns.
void TstColorSelect::firstOpening()
{
    Program p;
    EditorControl *e = p.edit(QString());
    frmColorSelect *w = p.openWindow();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Background Aidlet"));
    // Only the inserted tag drops the blank before ">"; the text box keeps it.
    QCOMPARE(w->txtBody->toPlainText(), kFirstUse.left(kFirstUse.size() - 1) + QStringLiteral(" >"));
    QCOMPARE(w->lblItemColor[ItemBackground]->text(), QStringLiteral("[C0C0C0]"));
    QVERIFY(w->OptItem[ItemBackground]->isChecked());
    QVERIFY(!w->cmdFileLoad->isEnabled());
    QCOMPARE(w->picBackground->color(), QColor(192, 192, 192));
    w->cmdOK->click();
    QCOMPARE(e->TextAll(), kFirstUse);
    QTRY_VERIFY(!frmColorSelect::Instance());
}

void TstColorSelect::readsTheSelectedBody()
{
    Program p;
    const QString body = QStringLiteral("<BODY BGCOLOR=\"FFFFFF\" TEXT=\"000080\">");
    EditorControl *e = p.edit(body, 0, int(body.size()));
    // colorTools() is shared by the whole run. The tag has no LINK, so the link keeps this value:
    // 255 blue gives 0000FF below, while BGCOLOR and TEXT come from the tag.
    colorTools().ItemComponents[ItemLink][2] = 255; // kept from earlier in the run
    frmColorSelect *w = p.openWindow();
    QVERIFY(w->optMode[0]->isChecked());
    QCOMPARE(w->lblItemColor[ItemBackground]->text(), QStringLiteral("[FFFFFF]"));
    QCOMPARE(w->lblItemColor[ItemText]->text(), QStringLiteral("[000080]"));
    QCOMPARE(w->lblItemColor[ItemLink]->text(), QStringLiteral("[0000FF]"));
    // The first sample shows the text colour: 000080 is 0,0,128.
    QCOMPARE(w->lblSamples[0]->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // Apply replaces the selected tag.
    w->cmdOK->click();
    // The whole selected tag is replaced by the full five-colour tag, not added beside it.
    QCOMPARE(e->TextAll(), QStringLiteral("<BODY BGCOLOR=\"FFFFFF\" TEXT=\"000080\" LINK=\"0000FF\" VLINK=\"000000\" "
                                          "ALINK=\"000000\">"));
}

void TstColorSelect::colourFields()
{
    Program p;
    p.edit(QString());
    frmColorSelect *w = p.openWindow();
    QLineEdit *red = w->txtColor[0];
    red->setFocus();
    red->clear();
    // The field takes hex digits only: "g" is dropped, and "a" comes out in upper case.
    QTest::keyClicks(red, QStringLiteral("g"));
    QCOMPARE(red->text(), QString());
    QTest::keyClicks(red, QStringLiteral("a"));
    QCOMPARE(red->text(), QStringLiteral("A"));
    QTest::keyClicks(red, QStringLiteral("f"));
    // The typed value reaches the bar only on focus out: "AF" is 175. Red alone changes, so the
    // background becomes AFC0C0.
    focusOut(red);
    QCOMPARE(w->scrColor[0]->value(), 0xAF);
    QCOMPARE(w->lblItemColor[ItemBackground]->text(), QStringLiteral("[AFC0C0]"));
    QVERIFY(w->txtBody->toPlainText().contains(QLatin1String("BGCOLOR=\"AFC0C0\"")));

    // Moving a bar colours the chosen item.
    w->OptItem[ItemLink]->click();
    w->scrColor[2]->setValue(255);
    QCOMPARE(w->lblItemColor[ItemLink]->text(), QStringLiteral("[0000FF]"));
    QCOMPARE(w->lblSamples[1]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(w->txtBody->toPlainText().contains(QLatin1String(" LINK=\"0000FF\"")));
    w->close();
}

void TstColorSelect::decimalBase()
{
    Program p;
    EditorControl *e = p.edit(QString());
    frmColorSelect *w = p.openWindow();
    // The second base button turns the label and the fields to decimal: C0 becomes 192.
    w->optBase[1]->click();
    QCOMPARE(w->lblItemColor[ItemBackground]->text(), QStringLiteral("[192,192,192]"));
    QCOMPARE(w->txtColor[1]->text(), QStringLiteral("192"));
    QLineEdit *green = w->txtColor[1];
    green->clear();
    // The keys 3, a, 0, b, 0 go in; the letters are dropped, which leaves "300". That is over a
    // byte, and focus out clamps it to 255.
    QTest::keyClicks(green, QStringLiteral("3a0b0"));
    QCOMPARE(green->text(), QStringLiteral("300"));
    focusOut(green);
    QCOMPARE(green->text(), QStringLiteral("255"));
    QCOMPARE(w->lblItemColor[ItemBackground]->text(), QStringLiteral("[192,255,192]"));
    w->cmdOK->click();
    // The tag stays hex whatever base is shown: 192,255,192 is written as C0FFC0.
    QVERIFY(e->TextAll().contains(QLatin1String("BGCOLOR=\"C0FFC0\"")));

    // Opened again: still decimal, same colours.
    QTRY_VERIFY(!frmColorSelect::Instance());
    w = p.openWindow();
    // The decimal base and the colours from the last opening come back on the next one.
    QVERIFY(w->optBase[1]->isChecked());
    QCOMPARE(w->lblItemColor[ItemBackground]->text(), QStringLiteral("[192,255,192]"));
    w->optBase[0]->click();
    QCOMPARE(w->txtColor[1]->text(), QStringLiteral("FF"));
    QCOMPARE(w->lblItemColor[ItemBackground]->text(), QStringLiteral("[C0FFC0]"));
    w->close();
}

void TstColorSelect::pickerCancelChangesNothing()
{
    Program p;
    p.edit(QString());
    frmColorSelect *w = p.openWindow();
    const QString before = w->txtBody->toPlainText();
    // The prompter answers the colour dialog with no colour, which stands for Cancel, and the body
    // text must not change. Then it answers with red, which colours the chosen item: the label and
    // the swatch.
    p.f.prompter.expectColor(std::nullopt);
    w->cmdColorPicker->click();
    QCOMPARE(w->txtBody->toPlainText(), before);
    p.f.prompter.expectColor(QColor(255, 0, 0));
    w->cmdColorPicker->click();
    QCOMPARE(w->lblItemColor[ItemBackground]->text(), QStringLiteral("[FF0000]"));
    QCOMPARE(w->picBackground->color(), QColor(255, 0, 0));
    w->close();
}

void TstColorSelect::pictureTiled()
{
    Program p;
    p.edit(QString());
    const QString tile = p.picture("Tile.png");
    frmColorSelect *w = p.openWindow();
    // Picture mode enables loading and the full-path box.
    w->optMode[1]->click();
    QVERIFY(w->cmdFileLoad->isEnabled() && w->chkFullPath->isEnabled());
    p.f.prompter.expectOpenFile(tile);
    w->cmdFileLoad->click();
    QCOMPARE(p.f.prompter.asked().last().title, QStringLiteral("Load image file"));
    QVERIFY(w->picBackground->hasTile());
    QCOMPARE(w->picBackground->tile().size(), QSize(40, 30));
    // By default the tag names the file without its folder, and BACKGROUND comes before TEXT, so a
    // blank follows the value.
    QVERIFY(w->txtBody->toPlainText().contains(QLatin1String(" BACKGROUND=\"Tile.png\" ")));
    w->chkFullPath->click();
    QVERIFY(w->txtBody->toPlainText().contains(QStringLiteral(" BACKGROUND=\"FILE://") + tile + u'"'));
    QCOMPARE(colorTools().BackgroundFile, tile);

    // A file that is no picture: said so, the picture stays.
    const QString bad = p.f.tempPath(QStringLiteral("bad.gif"));
    // A .gif holding text: the window reports it and keeps the picture it had.
    writeBytes(bad, "not a picture");
    p.f.prompter.expectOpenFile(bad).expectMessage(QStringLiteral("Problems loading file ") + bad);
    w->cmdFileLoad->click();
    QCOMPARE(w->ImageFile(), tile);

    // Back to colour: no picture over the colour.
    w->optMode[0]->click();
    QVERIFY(!w->picBackground->hasTile());
    w->close();
    QTRY_VERIFY(!frmColorSelect::Instance());

    // A BODY tag naming the picture opens in picture mode, tiled.
    const QString body = QStringLiteral("<BODY BACKGROUND=\"FILE://") + tile + QStringLiteral("\">");
    p.edit(body, 0, int(body.size()));
    w = p.openWindow();
    QVERIFY(w->optMode[1]->isChecked());
    QCOMPARE(w->ImageFile(), tile);
    QTRY_VERIFY(w->picBackground->hasTile());
    w->close();
}

void TstColorSelect::gifQuestion_data()
{
    // The enum is carried as an int column and cast back in gifQuestion.
    QTest::addColumn<int>("answer"); // Answer
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<QString>("named");
    // The rows give the answer, whether the document gets a tag, and the name that BACKGROUND must
    // carry.
    QTest::newRow("yes: a GIF copy") << int(Answer::Yes) << true << "copy.gif";
    QTest::newRow("no: the BMP as it is") << int(Answer::No) << true << "photo.bmp";
    QTest::newRow("cancel: nothing") << int(Answer::Cancel) << false << "";
}

void TstColorSelect::gifQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, inserted);
    QFETCH(QString, named);
    Program p;
    EditorControl *e = p.edit(QString());
    const QString bmp = p.picture("photo.bmp", QSize(64, 48));
    const QString gif = p.f.tempPath(QStringLiteral("copy.gif"));
    frmColorSelect *w = p.openWindow();
    w->optMode[1]->click();
    p.f.prompter.expectOpenFile(bmp);
    w->cmdFileLoad->click();
    p.f.prompter.expectMessage(QStringLiteral("is the wrong type for use as a background"), Answer(answer));
    if (Answer(answer) == Answer::Yes)
        p.f.prompter.expectSaveFile(gif);
    w->cmdOK->click();
    // Every queued answer was used, and no prompt came without one.
    QCOMPARE(p.f.prompter.pending(), 0);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
    // With Yes the save dialog was the last prompt asked, so the question is second from last;
    // otherwise it is the last one.
    const auto &question = p.f.prompter.asked()[p.f.prompter.asked().size() - (Answer(answer) == Answer::Yes ? 2 : 1)];
    QCOMPARE(question.title, QStringLiteral("BACKGROUND AIDLET"));
    QCOMPARE(question.buttons, MsgButtons::YesNoCancel);
    QVERIFY(question.text.startsWith(QStringLiteral("The image file you selected, \"") + bmp + u'"'));
    // Cancel leaves the document empty and the window open.
    if (!inserted) {
        QVERIFY(e->TextAll().isEmpty());
        QVERIFY(w->isVisible());
        w->close();
        return;
    }
    // Full path is off, so only the file name appears.
    QVERIFY2(e->TextAll().contains(QStringLiteral(" BACKGROUND=\"") + named + u'"'), qPrintable(e->TextAll()));
    if (Answer(answer) == Answer::Yes) {
        // The copy is a real GIF of the BMP's 64 by 48 size, and the shared state now names the
        // copy in place of the BMP.
        QImageReader reader(gif);
        QCOMPARE(reader.format(), QByteArray("gif"));
        QCOMPARE(reader.size(), QSize(64, 48));
        QCOMPARE(colorTools().BackgroundFile, gif);
    }
}

void TstColorSelect::imageModeWithoutPicture()
{
    Program p;
    EditorControl *e = p.edit(QString());
    frmColorSelect *w = p.openWindow();
    w->optMode[1]->click();
    p.f.prompter.expectMessage(QStringLiteral("WARNING: No image file has been selected."));
    // Picture mode with no file gets a warning only. The colour-only first-use tag is still put
    // in.
    w->cmdOK->click();
    QCOMPARE(p.f.prompter.asked().last().icon, MsgIcon::Exclamation);
    QCOMPARE(e->TextAll(), kFirstUse);
}

// A BACKGROUND written with a character reference names its picture; what
// the window can't read stays in the tag as it was written.
void TstColorSelect::referencesInTheSelectedBody()
{
    Program p;
    const QString picture = p.picture("a&b.jpg");
    // A saved document gives a folder for the relative name "a&b.jpg" to be found in.
    const QString page = p.f.tempPath(QStringLiteral("page.html"));
    writeBytes(page, "x");
    QVERIFY(OpenDocument(page));
    EditorControl *e = ActiveEditor();
    // &amp; reads as "&", so the window finds a&b.jpg and opens in picture mode.
    const QString body = QStringLiteral("<BODY BACKGROUND=\"a&amp;b.jpg\" TEXT=\"FF0000\">");
    e->setTextAll(body);
    e->setSelStartOffset(0);
    e->setSelEndOffset(int(body.size()));
    frmColorSelect *w = p.openWindow();
    QVERIFY(w->optMode[1]->isChecked());
    QCOMPARE(w->ImageFile(), picture);
    QCOMPARE(w->lblItemColor[ItemText]->text(), QStringLiteral("[FF0000]"));
    w->cmdOK->click();
    // On writing, the name is percent-encoded: "&" becomes %26. TEXT keeps its colour.
    QVERIFY2(e->TextAll().contains(QLatin1String(" BACKGROUND=\"a%26b.jpg\" TEXT=\"FF0000\"")), qPrintable(e->TextAll()));
    QTRY_VERIFY(!frmColorSelect::Instance());

    // A web address and a colour by name: kept as written, until changed.
    const QString other = QStringLiteral("<BODY BACKGROUND=\"http://example.org/a&amp;b.gif\" TEXT=red LINK='navy'>");
    e->setTextAll(other);
    e->setSelStartOffset(0);
    e->setSelEndOffset(int(other.size()));
    w = p.openWindow();
    QVERIFY(w->ImageFile().isEmpty());
    QVERIFY2(w->txtBody->toPlainText().contains(
                 QLatin1String(" BACKGROUND=\"http://example.org/a&amp;b.gif\" TEXT=red LINK='navy' VLINK=")),
             qPrintable(w->txtBody->toPlainText()));
    w->OptItem[ItemLink]->click();
    // The value is moved to whichever of 254 and 255 differs from the current one, so the bar
    // really changes and LINK is rewritten as quoted hex. TEXT=red stays.
    w->scrColor[2]->setValue(w->scrColor[2]->value() == 255 ? 254 : 255);
    QVERIFY(w->txtBody->toPlainText().contains(QLatin1String(" TEXT=red LINK=\"")));
    // Picture mode with no loaded file brings the warning again, yet the unread BACKGROUND is
    // still written.
    p.f.prompter.expectMessage(QStringLiteral("WARNING: No image file has been selected."));
    w->cmdOK->click();
    QVERIFY(e->TextAll().contains(QLatin1String(" BACKGROUND=\"http://example.org/a&amp;b.gif\" TEXT=red LINK=\"")));
    QTRY_VERIFY(!frmColorSelect::Instance());

    // Opened again on no tag: nothing of the last one is kept.
    e->setTextAll(QString());
    w = p.openWindow();
    QVERIFY(!w->txtBody->toPlainText().contains(QLatin1String("red")));
    QVERIFY(!w->txtBody->toPlainText().contains(QLatin1String("example")));
    w->close();
}

void TstColorSelect::noDocument()
{
    Program p;
    // The window is opened directly, with no document at all.
    frmColorSelect *w = frmColorSelect::ShowWindow();
    p.f.prompter.expectMessage(QString());
    w->cmdOK->click();
    // OK with no document brings a critical message and closes the window, and no document window
    // is made.
    QCOMPARE(p.f.prompter.asked().last().icon, MsgIcon::Critical);
    QTRY_VERIFY(!frmColorSelect::Instance());
    QCOMPARE(p.windows(), 0);
}

QTEST_MAIN(TstColorSelect)
#include "tst_colorselect.moc"
