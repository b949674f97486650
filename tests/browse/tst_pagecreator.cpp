// The browser page creator: the pieces of a page, the dialog as a user drives
// it from the URL menu, append and undo, and the formatted-link command.

#include "EditorProgram.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "PageCreator.h"
#include "UrlToolsState.h"
#include "frmAutoPageCreate.h"
#include "frmURLData.h"
#include "frmImageEntry.h"
#include "modImages.h"
#include "DocumentRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <QMainWindow>

namespace {

// The META line every generated page carries just before </HEAD>. Its address part matches only
// because the tests pass or set the same address, as the third argument of NewPageText or as
// ProductWebAddress.
const QString Meta = QStringLiteral("<META NAME=\"EDITOR\" CONTENT=\"Markwell Quire 97 - http://m.example/\">\r\n");

using Steps = std::function<void(frmAutoPageCreate &)>;

// The page creator opened from the URL menu, driven by `steps`.
void runCreator(EditorProgram &p, const Steps &steps)
{
    // The expectation is registered before the menu command runs, because the dialog is opened
    // from inside RunCommand. The handler shows the dialog so that isVisible and window-activation
    // checks in `steps` see a real window.
    p.f.prompter.expectDialog(QStringLiteral("frmAutoPageCreate"), [steps](QDialog &dialog) {
        // The prompter hands this handler only the dialog registered under the name
        // "frmAutoPageCreate", so the downcast matches.
        auto &d = static_cast<frmAutoPageCreate &>(dialog);
        d.show();
        steps(d);
        // Whatever the steps' button clicks set as the dialog's result is passed back as the
        // dialog's outcome.
        return d.result();
    });
    // A QVERIFY failure here returns only from runCreator. The calling test goes on, so its later
    // checks report the failure too.
    QVERIFY(RunCommand(Cmd::Main::mnuUrlAutoCreateBrowserPage));
}

// Returns the full editor text of the active window, or an empty string when no window is active,
// so a comparison fails with a diff instead of a null dereference.
QString activeText()
{
    Document *w = ActiveDocument();
    return w ? w->Editor()->TextAll() : QString();
}

} // namespace

// Each private slot is one test case. pages and pages_data are a data-driven pair: QtTest runs
// pages once for each row added in pages_data.
class TestPageCreator : public QObject {
    Q_OBJECT
private slots:
    void pages_data();
    void pages();
    void createFromTheMenu();
    void appendAndUndo();
    void refusedAndClosed();
    void urlFileHandedOver();
    void urlFileHandedOverAfterUndo();
    void fieldButtons();
    void hints();
    void formattedLink();
    void f4OpensIt();
};

// Columns: `lower` sets the preferred tag case, `field` chooses which settings pages() fills in,
// and `expected` is the whole CRLF page text.
void TestPageCreator::pages_data()
{
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    // Without a typed title the TITLE element holds a single blank, as every row except "typed
    // title" shows.
    const QString head = QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE> </TITLE>\r\n") + Meta
                         + QStringLiteral("</HEAD>\r\n<BODY>\r\n");
    const QString tail = QStringLiteral("</BODY>\r\n</HTML>\r\n");
    // The '&' in the heading is copied as it is. By contrast, a quote in the image file name
    // becomes &quot; in the "everything" row.
    QTest::newRow("heading only") << false << "heading" << head + "<H1>News & Views</H1>\r\n" + tail;
    QTest::newRow("typed title") << false << "title"
                                 << QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>My Page</TITLE>\r\n") + Meta
                                        + "</HEAD>\r\n<BODY>\r\n" + tail;
    // Section order: image with ALT, heading, rule, subheading, rule, the text with each line
    // break turned into CRLF followed by <P>, rule, and the list. The link tag `a href` stays
    // lower case even in this upper-case row.
    QTest::newRow("everything") << false << "all"
                                << head + "<IMG SRC=\"a&quot;b.gif\" ALT=\"Logo\"><P>\r\n<H1>News & Views</H1>\r\n<HR>\r\n"
                                       "<H2>Sub</H2>\r\n<HR>\r\nSome\r\ntext\r\n<P>\r\n<HR>\r\n<UL>\r\n<LI>"
                                       "<a href=\"x.html\">X</a><P>\r\n</UL>\r\n" + tail;
    // Tag words follow the preferred case; the product title, the address and
    // the user's texts do not.
    QTest::newRow("lower case") << true << "all"
                                << QStringLiteral("<html>\r\n<head>\r\n<title> </title>\r\n<meta name=\"editor\" "
                                                  "content=\"Markwell Quire 97 - http://m.example/\">\r\n</head>\r\n"
                                                  "<body>\r\n<img src=\"a&quot;b.gif\" alt=\"Logo\"><p>\r\n"
                                                  "<h1>News & Views</h1>\r\n<hr>\r\n<h2>Sub</h2>\r\n<hr>\r\nSome\r\ntext\r\n"
                                                  "<p>\r\n<hr>\r\n<ul>\r\n<li><a href=\"x.html\">X</a><p>\r\n</ul>\r\n"
                                                  "</body>\r\n</html>\r\n");
}

void TestPageCreator::pages()
{
    QFETCH(bool, lower);
    QFETCH(QString, field);
    // A fresh fixture for each row, so the LowerCaseFlag set here does not carry over to the next
    // row.
    AppFixture f;
    f.ctx.settings.LowerCaseFlag = lower;
    PageCreatorSettings s;
    QString alt, list;
    // The "title" row sets only Title. Every other row sets Heading, and "all" adds the rest of
    // the fields on top.
    if (field == QLatin1String("title")) {
        s.Title = QStringLiteral("My Page");
    } else {
        s.Heading = QStringLiteral("News & Views");
    }
    if (field == QLatin1String("all")) {
        // The embedded quote checks that SRC is escaped to a&quot;b.gif.
        s.ImageFile = QStringLiteral("a\"b.gif");
        alt = QStringLiteral("Logo");
        s.Subheading = QStringLiteral("Sub");
        // A bare "\n" in the input comes out as CRLF, then <P>, in the expected page.
        s.Text = QStringLiteral("Some\ntext");
        s.RuleAfterHeading = s.RuleAfterSubheading = s.RuleAfterText = true;
        s.Unnumbered = true;
        // Unnumbered on and Numbered off gives a <UL> list. The dialog's default, seen in
        // createFromTheMenu, is numbered (<OL>).
        s.Numbered = false;
        // The list is built apart from the page from "url,label" entries; the trailing <P> after
        // the link in the expected text goes with the `true` passed here. NewPageText only
        // receives the finished lines, with the ALT text passed separately.
        list = PageLinkLines({QStringLiteral("x.html,X")}, true);
    }
    // QTEST compares the result with this row's "expected" column; the last argument becomes the
    // address inside the META line.
    QTEST(NewPageText(s, alt, list, QStringLiteral("http://m.example/")), "expected");
}

void TestPageCreator::createFromTheMenu()
{
    EditorProgram p;
    // The start template is on: the page comes without it, and the option stays on.
    p.f.ctx.settings.InsertTemplateOnNew = true;
    p.f.ctx.settings.TemplateHead = QStringLiteral("<HTML><BODY>~~");
    p.f.ctx.settings.TemplateTail = QStringLiteral("</BODY></HTML>");
    p.f.ctx.ProductWebAddress = QStringLiteral("http://m.example/");
    const QString urls = p.f.tempPath(QStringLiteral("links.url"));
    // The first line gives a URL and a label. The second has only a URL, which becomes its own
    // label ("b.html").
    writeBytes(urls, "a.html,Alpha\r\nb.html\r\n");
    const int before = p.windows();
    runCreator(p, [&](frmAutoPageCreate &d) {
        d.txtHeading1->setText(QStringLiteral("Links"));
        d.txtURLFileName->setText(urls);
        // With this toggled, each <LI> line ends without the <P> seen in the pages() rows.
        d.chkUseSpaces->click(); // single spaced
        QVERIFY(d.optNumbered->isChecked());
        d.cmdCreatePage->click();
    });
    // Each Create opens one new window, which becomes the active one.
    QCOMPARE(p.windows(), before + 1);
    QCOMPARE(activeText(), QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE> </TITLE>\r\n") + Meta
                               + "</HEAD>\r\n<BODY>\r\n<H1>Links</H1>\r\n<OL>\r\n<LI><a href=\"a.html\">Alpha</a>\r\n"
                                 "<LI><a href=\"b.html\">b.html</a>\r\n</OL>\r\n</BODY>\r\n</HTML>\r\n");
    QVERIFY(p.f.ctx.settings.InsertTemplateOnNew);

    // A URL file without links: the message, and the page without a list.
    writeBytes(urls, ",nothing\r\n");
    // The file's only entry has an empty URL, so it counts as holding no links.
    runCreator(p, [&](frmAutoPageCreate &d) {
        QCOMPARE(d.txtURLFileName->text(), urls); // kept from the last opening
        d.cmdCreatePage->click();
        p.f.prompter.expectMessage(urls + QStringLiteral(" could not be converted to HTML."));
    });
    // The conversion message does not stop the page: a window is still added, and the heading kept
    // from the last opening is in it.
    QCOMPARE(p.windows(), before + 2);
    QVERIFY(!activeText().contains(QLatin1String("<OL>")));
    QVERIFY(activeText().contains(QLatin1String("<H1>Links</H1>")));
    // unexpected() lists prompts that no expectation matched; joining them makes the failure text
    // show which prompt arrived.
    QVERIFY2(p.f.prompter.unexpected().isEmpty(), qPrintable(p.f.prompter.unexpected().join(QLatin1Char('|'))));
}

void TestPageCreator::appendAndUndo()
{
    EditorProgram p;
    p.f.ctx.ProductWebAddress = QStringLiteral("http://m.example/");
    runCreator(p, [](frmAutoPageCreate &d) {
        d.txtHeading1->setText(QStringLiteral("One"));
        // Undo is disabled until an append has happened.
        QVERIFY(!d.cmdUndoLastAppend->isEnabled());
        d.cmdCreatePage->click();
    });
    const QString first = activeText();
    QVERIFY(first.endsWith(QLatin1String("<H1>One</H1>\r\n</BODY>\r\n</HTML>\r\n")));

    // The appended image carries no ALIGN while none was chosen in the image dialog.
    imageState().ImageAlignWord.clear();
    runCreator(p, [](frmAutoPageCreate &d) {
        // The append box starts unchecked at every opening, so each append run must click it
        // again.
        QVERIFY(!d.chkAppendPage->isChecked());
        d.txtHeading1->setText(QStringLiteral("Two"));
        d.txtImageFile->setText(QStringLiteral("b.gif"));
        d.chkAppendPage->click();
        d.cmdCreatePage->click();
    });
    // chopped(18) drops "</BODY>\r\n</HTML>\r\n" (9 + 9 characters). The new section goes in front
    // of those closing tags, with no second HEAD, and with no ALT because none was given.
    const QString appended = first.chopped(18) + "<IMG SRC=\"b.gif\"><P>\r\n<H1>Two</H1>\r\n</BODY>\r\n</HTML>\r\n";
    QCOMPARE(activeText(), appended);

    imageState().ImageAlignWord = QStringLiteral("top");
    // No fields are typed in this run: the heading and image file kept from the last opening are
    // appended again, now with the ALIGN word placed unquoted before SRC.
    runCreator(p, [](frmAutoPageCreate &d) {
        d.chkAppendPage->click();
        d.cmdCreatePage->click();
    });
    QCOMPARE(activeText(), appended.chopped(18) + "<IMG ALIGN=top SRC=\"b.gif\"><P>\r\n<H1>Two</H1>\r\n</BODY>\r\n</HTML>\r\n");

    // Undo gives back the page before the last append, in a new window; the dialog stays.
    const int before = p.windows();
    // The dialog is opened again, so the undo state must survive between openings.
    runCreator(p, [&](frmAutoPageCreate &d) {
        QVERIFY(d.cmdUndoLastAppend->isEnabled());
        d.cmdUndoLastAppend->click();
        // A single undo disables the button again, so only the last append can be taken back.
        QVERIFY(!d.cmdUndoLastAppend->isEnabled());
        QVERIFY(d.isVisible());
        d.cmdExit->click();
    });
    // The restored page opens in a new window instead of replacing the appended one.
    QCOMPARE(p.windows(), before + 1);
    QCOMPARE(activeText(), appended);
    QVERIFY2(p.f.prompter.unexpected().isEmpty(), qPrintable(p.f.prompter.unexpected().join(QLatin1Char('|'))));
}

void TestPageCreator::refusedAndClosed()
{
    EditorProgram p;
    const int before = p.windows();
    const QString missing = p.f.tempPath(QStringLiteral("gone.url"));
    runCreator(p, [&](frmAutoPageCreate &d) {
        // Registered before the click, because the message is raised while the click is handled.
        p.f.prompter.expectMessage(QStringLiteral("Cannot find URL file \"") + missing + QStringLiteral("\"."));
        d.txtURLFileName->setText(missing);
        d.cmdCreatePage->click();
        // A refused file keeps the dialog open, so Exit still has to be pressed.
        QVERIFY(d.isVisible());
        d.cmdExit->click();
    });
    // The close box builds nothing either.
    runCreator(p, [](frmAutoPageCreate &d) {
        d.txtHeading1->setText(QStringLiteral("never"));
        d.close();
    });
    // Neither the refusal nor the close box added a window.
    QCOMPARE(p.windows(), before);
    // The waiting flag is cleared again once the dialog has gone, whichever way it was closed.
    QVERIFY(!urlTools().PageCreatorWaiting);
    QVERIFY2(p.f.prompter.unexpected().isEmpty(), qPrintable(p.f.prompter.unexpected().join(QLatin1Char('|'))));
}

void TestPageCreator::urlFileHandedOver()
{
    EditorProgram p;
    // A file already handed over fills the URL box when the dialog opens.
    urlTools().HandedUrlFile = QStringLiteral("/tmp/handed.url");
    bool waiting = false;
    runCreator(p, [&](frmAutoPageCreate &d) {
        QCOMPARE(d.txtURLFileName->text(), QStringLiteral("/tmp/handed.url"));
        // Read inside the steps, because the flag holds only while the dialog is open.
        waiting = urlTools().PageCreatorWaiting;
        d.cmdExit->click();
    });
    QVERIFY(waiting);
    QVERIFY(!urlTools().PageCreatorWaiting);
    // The handed file is used up by that opening.
    QVERIFY(!urlTools().HandedUrlFile);
}

// Undo Last Append leaves the dialog open and still waiting for the URL
// Manager's file.
void TestPageCreator::urlFileHandedOverAfterUndo()
{
    EditorProgram p;
    // A first page, and then an append, so that Undo Last Append has something to undo.
    runCreator(p, [](frmAutoPageCreate &d) { d.cmdCreatePage->click(); });
    runCreator(p, [](frmAutoPageCreate &d) {
        d.chkAppendPage->click();
        d.cmdCreatePage->click();
    });
    const QString made = p.f.tempPath(QStringLiteral("made.url"));
    runCreator(p, [&](frmAutoPageCreate &d) {
        // The dialog must be the active window before its buttons are driven.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.cmdUndoLastAppend->click();
        // Opened by cmdBuildURLFile. The handler adds one URL, saves it as `made`, and answers Yes
        // to using it in the page.
        p.f.prompter.expectDialog(QStringLiteral("frmURLData"), [&](QDialog &dialog) {
            auto &m = static_cast<frmURLData &>(dialog);
            m.txtURL->setText(QStringLiteral("http://a.example/"));
            m.acceptNewUrl();
            p.f.prompter.expectSaveFile(made);
            m.saveAs();
            p.f.prompter.expectMessage(QStringLiteral("Do you want to use URLs in file \"") + made
                                           + QStringLiteral("\" in your automatically created URL page?"),
                                       Answer::Yes);
            // Shown and then closed so that the close path runs. The dialog's result is Rejected,
            // so the file name reaches the creator through the handover, not through acceptance.
            m.show();
            m.close();
            return int(QDialog::Rejected);
        });
        d.cmdBuildURLFile->click();
        QCOMPARE(d.txtURLFileName->text(), made);
        d.cmdExit->click();
    });
    // Every registered expectation, including the save-file name and the Yes answer, was used.
    QCOMPARE(p.f.prompter.pending(), 0);
    QVERIFY2(p.f.prompter.unexpected().isEmpty(), qPrintable(p.f.prompter.unexpected().join(QLatin1Char('|'))));
}

// The buttons that fill the image, text and URL file boxes.
void TestPageCreator::fieldButtons()
{
    EditorProgram p;
    const QString text = p.f.tempPath(QStringLiteral("about.txt"));
    writeBytes(text, "About us\r\nand more");
    runCreator(p, [&](frmAutoPageCreate &d) {
        // The image dialog fills its URL box and presses OK; its result becomes the outcome of
        // cmdImage.
        p.f.prompter.expectDialog(QStringLiteral("frmImageEntry"), [](QDialog &dialog) {
            auto &image = static_cast<frmImageEntry &>(dialog);
            image.txtURL->setText(QStringLiteral("logo.gif"));
            image.cmdOK->click();
            return image.result();
        });
        d.cmdImage->click();
        QCOMPARE(d.txtImageFile->text(), QStringLiteral("logo.gif"));
        // Cancel in the image dialog leaves the box alone.
        p.f.prompter.expectDialog(QStringLiteral("frmImageEntry"), [](QDialog &) { return int(QDialog::Rejected); });
        d.cmdImage->click();
        QCOMPARE(d.txtImageFile->text(), QStringLiteral("logo.gif"));
        p.f.prompter.expectOpenFile(text);
        d.cmdLoadFromTextFile->click();
        // The CRLF file is loaded with plain line breaks, and a line break is added after its last
        // line.
        QCOMPARE(d.txtDescriptiveText->toPlainText(), QStringLiteral("About us\nand more\n"));
        // Only the chosen name is copied into the box, so the path need not exist.
        p.f.prompter.expectOpenFile(QStringLiteral("/srv/links.url"));
        d.cmdSelectURLFile->click();
        QCOMPARE(d.txtURLFileName->text(), QStringLiteral("/srv/links.url"));
        d.cmdExit->click();
    });
    QVERIFY2(p.f.prompter.unexpected().isEmpty(), qPrintable(p.f.prompter.unexpected().join(QLatin1Char('|'))));
}

void TestPageCreator::hints()
{
    EditorProgram p;
    runCreator(p, [](frmAutoPageCreate &d) {
        // The Enter event is sent straight to each widget; the widget's hint then appears in
        // p3DStatus.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(d.chkSeparator[1], &enter);
        QCOMPARE(d.p3DStatus->text(), QStringLiteral("Insert a separator line after the text"));
        QApplication::sendEvent(d.cmdUndoLastAppend, &enter);
        QCOMPARE(d.p3DStatus->text(), QStringLiteral("Remove last appended section, recreate page and load the HTML "
                                                     "text into a new text edit window"));
        // Moving the mouse over the dialog itself, not over a hinted widget, clears the status.
        QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&d, &move);
        QVERIFY(d.p3DStatus->text().isEmpty());
        d.cmdExit->click();
    });
}

void TestPageCreator::formattedLink()
{
    EditorProgram p;
    // The 13 characters given cover "x.html,Home" (11) plus its CRLF. The link replaces all of
    // them, so "rest" follows the closing </a> directly.
    Document *w = p.open(QStringLiteral("x.html,Home\r\nrest"), 0, 13);
    QVERIFY(RunCommand(Cmd::Doc::mnuCmdCreateFormattedLink));
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("<a href=\"x.html\">Home</a>rest"));
}

// F4 in the main window without documents; in a document window F4 is its own item.
void TestPageCreator::f4OpensIt()
{
    // Fails the test if Qt warns of an ambiguous shortcut, which is what two F4 actions active in
    // the same window would cause.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
    EditorProgram p;
    // The key click needs the main window active so that its F4 shortcut receives it.
    p.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.main));
    bool opened = false;
    // The handler only records that the creator opened, and rejects it.
    p.f.prompter.expectDialog(QStringLiteral("frmAutoPageCreate"), [&opened](QDialog &) {
        opened = true;
        return int(QDialog::Rejected);
    });
    QTest::keyClick(p.main, Qt::Key_F4);
    QVERIFY(opened);
    Document *w = p.open(QStringLiteral("text"));
    // With the editor focused, F4 is handled by the document window's own item instead of the main
    // window's.
    w->FocusEditor();
    // There F4 is Quick Publish, which first asks for the web root (Cancel stops it).
    p.f.prompter.expectMessage(QStringLiteral("opening a publish related tool for the first time"), Answer::Cancel);
    // Sent to whatever widget has focus, so the shortcut context is the document window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
}

QTEST_MAIN(TestPageCreator)
#include "tst_pagecreator.moc"
