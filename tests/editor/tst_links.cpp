// Link and anchor tags, the link URL dialog and the URL pick list; the quoted
// values of the editor's link and image tags.

#include "EditorProgram.h"
#include "CommandTable.h"
#include "FileSizeLimit.h"
#include "HostileValues.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "MainCommands.h"
#include "UrlPickList.h"
#include "frmTextEntry.h"
#include "frmURLEntry.h"
#include "modEditor.h"
#include "modImages.h"
#include "modLinks.h"
#include "modTagInsert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

namespace {

// A program with its main window and one document window.
struct Program : EditorProgram {
    // Opens a document window holding the text with from..to selected and returns its editor. For
    // example, 4..8 of "see here now" selects "here".
    EditorControl *edit(const QString &text, int from, int to) { return open(text, from, to)->Editor(); }

    // The link dialog answered with this URL and target, by OK.
    void acceptLink(const QString &url, const QString &target = QString())
    {
        // Queues a handler for the next frmURLEntry dialog. The handler fills the URL box and the
        // editable target combo, clicks OK and returns the dialog's result code, which the code
        // under test then receives as the dialog's outcome.
        f.prompter.expectDialog(QStringLiteral("frmURLEntry"), [url, target](QDialog &d) {
            auto &form = static_cast<frmURLEntry &>(d);
            form.txtURL->setText(url);
            form.txtTargetFrame->setEditText(target);
            form.cmdOK->click();
            return form.result();
        });
    }
    // Types a URL before cancelling, so a test can show that typed text is dropped on Cancel.
    void cancelLink()
    {
        f.prompter.expectDialog(QStringLiteral("frmURLEntry"), [](QDialog &d) {
            auto &form = static_cast<frmURLEntry &>(d);
            form.txtURL->setText(QStringLiteral("typed but cancelled"));
            form.cmdCancel->click();
            return form.result();
        });
    }
    // std::nullopt means Cancel. Any other value, an empty string included, is typed into Text1
    // and accepted with Command1.
    void answerAnchor(const std::optional<QString> &name)
    {
        f.prompter.expectDialog(QStringLiteral("frmTextEntry"), [name](QDialog &d) {
            auto &form = static_cast<frmTextEntry &>(d);
            if (!name) {
                form.cmdCancel->click();
            } else {
                form.Text1->setText(*name);
                form.Command1->click();
            }
            return form.result();
        });
    }
};

} // namespace

class TestLinks : public QObject {
    Q_OBJECT
private slots:
    void linkTag_data();
    void linkTag();
    void anchorTag_data();
    void anchorTag();
    void quotedValues_data();
    void quotedValues();
    void browseText_data();
    void browseText();

    void insertLinkAroundSelectionAndRepeat();
    void cancelInsertsNothingAndKeepsRepeat();
    void insertAnchor();
    void createUrlLinkCancelKeepsSelection();
    void toolButtonsRunLinkAndAnchor();
    void dialogKeepsRecordAndGrowsPickList();
    void dialogBrowseNameOnly();
    void dialogPrefixAndPickListClicks();
    void dialogLoadsPickListFile();
    void dialogResizeToggles();

    void parseUrlFile();
    void loadUrlPickList();
    void loadMissingFileReported();
    void fifoIsNotRead();
    void saveFullDiskKeepsOldFile();
    void saveUrlPickList();
    void saveFailureReported();
};

void TestLinks::linkTag_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("tag");
    // The target goes in a TARGET attribute after HREF. An empty target leaves TARGET out
    // entirely.
    QTest::newRow("url and target") << "page.html" << "_top" << false << R"(<A HREF="page.html" TARGET="_top">)";
    QTest::newRow("no target") << "page.html" << "" << false << R"(<A HREF="page.html">)";
    // LowerCaseFlag changes only the keywords; the URL and the target keep their case.
    QTest::newRow("lower case keywords, values as typed")
        << "Page.HTML" << "Main" << true << R"(<a href="Page.HTML" target="Main">)";
    QTest::newRow("empty url") << "" << "" << false << R"(<A HREF="">)";
    // A double quote inside the value is written as &quot;, so it cannot end the attribute early.
    QTest::newRow("quote stays inside the value") << R"(a"b)" << "" << false << R"(<A HREF="a&quot;b">)";
}

void TestLinks::linkTag()
{
    QFETCH(QString, url);
    QFETCH(QString, target);
    QFETCH(bool, lower);
    QFETCH(QString, tag);
    AppFixture f;
    // The flag is set on the fixture's settings before the tag is built, because the tag function
    // reads it at call time.
    f.ctx.settings.LowerCaseFlag = lower;
    QCOMPARE(LinkOpenTagFor(url, target), tag);
}

void TestLinks::anchorTag_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("tag");
    QTest::newRow("upper") << "Top" << false << R"(<A NAME="Top">)";
    QTest::newRow("lower") << "Top" << true << R"(<a name="Top">)";
    QTest::newRow("empty name") << "" << false << R"(<A NAME="">)";
}

void TestLinks::anchorTag()
{
    QFETCH(QString, name);
    QFETCH(bool, lower);
    QFETCH(QString, tag);
    AppFixture f;
    f.ctx.settings.LowerCaseFlag = lower;
    QCOMPARE(AnchorOpenTagFor(name), tag);
}

void TestLinks::quotedValues_data()
{
    // The value and written columns and their rows all come from addHostileValueRows.
    addHostileValueRows();
}

// Every quoted value of the link, anchor and image tags goes through one rule.
void TestLinks::quotedValues()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    AppFixture f;
    // QuotedValueCheck gathers into missing each attribute that did not come out as written, so
    // one run reports all of them together.
    QuotedValueCheck check{written, {}};
    // Passing the same value as both URL and target lets one tag check both HREF and TARGET.
    for (const char *name : {"HREF", "TARGET"})
        check.expect(LinkOpenTagFor(value, value), name);
    check.expect(AnchorOpenTagFor(value), "NAME");
    ImageAttributesRecord image;
    // Src, Alt and UseMap all get the value, so one image tag checks three attributes.
    image.Src = image.Alt = image.UseMap = value;
    const QStringList words{"IMG", "ALT", "SRC", "ALIGN", "BORDER", "VSPACE", "HSPACE", "WIDTH", "HEIGHT", "ISMAP"};
    const QString tag = ComposeImageTag(image, words);
    for (const char *name : {"SRC", "ALT"})
        check.expect(tag, name);
    // USEMAP is expected with an extra leading # unless the value already contains one; the third
    // argument is that prefix.
    check.expect(tag, "USEMAP", value.contains('#') ? QString() : QStringLiteral("#"));
    // QVERIFY2 prints each missing entry on its own line.
    QVERIFY2(check.missing.isEmpty(), qPrintable(check.missing.join("\n")));
}

void TestLinks::browseText_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("nameOnly");
    QTest::addColumn<bool>("slashes");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("text");
    // Name only drops the folders, and lower makes the name lower case, so Index.HTML becomes
    // index.html.
    QTest::newRow("name only, lower") << "/web/Docs/Index.HTML" << true << true << true << "index.html";
    QTest::newRow("name only, case kept") << "/web/Docs/Index.HTML" << true << true << false << "Index.HTML";
    // A name without an extension gets no dot added, and a trailing dot is kept.
    QTest::newRow("name only, no extension gets no dot") << "/web/Docs/README" << true << true << false << "README";
    QTest::newRow("name only, trailing dot kept") << "/web/name." << true << true << false << "name.";
    // In full-path mode, lower case applies to the folders as well, so Docs becomes docs.
    QTest::newRow("full path, lower") << "/web/Docs/Index.HTML" << false << true << true << "/web/docs/index.html";
    // With slashes on, the backslash becomes a forward slash; with slashes off, the path is kept
    // as given.
    QTest::newRow("full path, backslashes turned") << R"(/web/a\b.htm)" << false << true << false << "/web/a/b.htm";
    QTest::newRow("full path, backslashes kept") << R"(/web/a\b.htm)" << false << false << false << R"(/web/a\b.htm)";
}

void TestLinks::browseText()
{
    QFETCH(QString, path);
    QFETCH(bool, nameOnly);
    QFETCH(bool, slashes);
    QFETCH(bool, lower);
    QFETCH(QString, text);
    QCOMPARE(BrowseUrlText(path, nameOnly, slashes, lower), text);
}

void TestLinks::insertLinkAroundSelectionAndRepeat()
{
    Program p;
    EditorControl *e = p.edit(QStringLiteral("see here now"), 4, 8);
    // The spaces around the URL and the target are trimmed in the tag, but not in the pick list.
    p.acceptLink(QStringLiteral("  page.html "), QStringLiteral(" _top "));
    InsertLinkTag();
    const QString open = QStringLiteral(R"(<A HREF="page.html" TARGET="_top">)");
    QCOMPARE(e->TextAll(), QStringLiteral("see ") + open + QStringLiteral("here</A> now"));
    // The kind, prefix and suffix are stored so that RepeatLastCommand can rebuild the tag later
    // without asking.
    QCOMPARE(tagInsert().LastCommandKind, 2);
    QCOMPARE(tagInsert().LastCommandPrefix, open);
    QCOMPARE(tagInsert().LastCommandSuffix, QStringLiteral("</A>"));
    // The pick list gets the box's text as typed.
    QCOMPARE(UrlPickList(), QStringList{QStringLiteral("  page.html ")});

    // Repeat brackets again without asking.
    e->setTextAll(QStringLiteral("x"));
    // Selecting the single x gives RepeatLastCommand a selection to bracket.
    e->setSelStartOffset(0);
    e->setSelEndOffset(1);
    RepeatLastCommand(2, e);
    QCOMPARE(e->TextAll(), open + QStringLiteral("x</A>"));
    // pending() of 0 and no unexpected dialog show that the repeat opened no dialog.
    QCOMPARE(p.f.prompter.pending(), 0);
    QVERIFY(p.f.prompter.unexpected().isEmpty());

    // Nothing selected: the caret goes between the tags.
    p.f.ctx.settings.LowerCaseFlag = true;
    // Emptying the text leaves nothing selected. With LowerCaseFlag on, both tags come out in
    // lower case.
    e->setTextAll(QString());
    p.acceptLink(QStringLiteral("a.htm"));
    InsertLinkTag();
    QCOMPARE(e->TextAll(), QStringLiteral(R"(<a href="a.htm"></a>)"));
    // <a href="a.htm"> is 16 characters long, so the caret is expected at offset 16, between the
    // two tags.
    QCOMPARE(e->CaretOffset(), int(QStringLiteral(R"(<a href="a.htm">)").size()));
}

void TestLinks::cancelInsertsNothingAndKeepsRepeat()
{
    Program p;
    EditorControl *e = p.edit(QStringLiteral("keep"), 0, 4);
    // Preset so the test can see that Cancel leaves the stored last command untouched.
    tagInsert().LastCommandKind = 7;
    tagInsert().LastCommandText = QStringLiteral("earlier");
    p.cancelLink();
    InsertLinkTag();
    QCOMPARE(e->TextAll(), QStringLiteral("keep"));
    // On Cancel, the stored URL becomes the fixed text TEXT CANCELLED and LinkCancelled is set.
    // The box's typed text never reaches the pick list.
    QCOMPARE(linkTags().LinkUrl, QStringLiteral("TEXT CANCELLED"));
    QVERIFY(linkTags().LinkCancelled);
    QCOMPARE(tagInsert().LastCommandKind, 7);
    QCOMPARE(tagInsert().LastCommandText, QStringLiteral("earlier"));
    QVERIFY(UrlPickList().isEmpty());

    // A dialog closed without its buttons counts as Cancel too.
    p.f.prompter.expectDialog(QStringLiteral("frmURLEntry"), [](QDialog &) { return int(QDialog::Rejected); });
    // The handler returns Rejected without touching the form, and BuildLinkTag then returns an
    // empty string.
    QCOMPARE(BuildLinkTag(QStringLiteral("t")), QString());
    QVERIFY(linkTags().LinkCancelled);
}

void TestLinks::insertAnchor()
{
    Program p;
    EditorControl *e = p.edit(QStringLiteral("Intro"), 0, 5);
    p.answerAnchor(QStringLiteral("top"));
    // The anchor wraps the selected Intro, and kind 3 is stored for repeat.
    InsertAnchorTag();
    QCOMPARE(e->TextAll(), QStringLiteral(R"(<A NAME="top">Intro</A>)"));
    QCOMPARE(tagInsert().LastCommandKind, 3);
    // The last prompt recorded is the name entry dialog, not the link dialog.
    QCOMPARE(p.f.prompter.asked().last().text, QStringLiteral("frmTextEntry"));

    // An empty name is taken as typed; Cancel inserts nothing.
    QCOMPARE((p.answerAnchor(QString()), BuildAnchorOpenTag()), QStringLiteral(R"(<A NAME="">)"));
    // Queuing the Cancel before setTextAll works because the handler runs only when
    // InsertAnchorTag opens the dialog.
    p.answerAnchor(std::nullopt);
    e->setTextAll(QStringLiteral("same"));
    InsertAnchorTag();
    QCOMPARE(e->TextAll(), QStringLiteral("same"));
    // Kind 3 is still the one stored by the first insert; the Cancel did not change it.
    QCOMPARE(tagInsert().LastCommandKind, 3);
}

void TestLinks::createUrlLinkCancelKeepsSelection()
{
    Program p;
    EditorControl *e = p.edit(QStringLiteral("go there"), 3, 8);
    p.cancelLink();
    // After Cancel, both the text and the selection 3..8, "there", stay as they were.
    CreateUrlLink(e);
    QCOMPARE(e->TextAll(), QStringLiteral("go there"));
    QCOMPARE(e->SelText(), QStringLiteral("there"));

    p.acceptLink(QStringLiteral("t.htm"));
    CreateUrlLink(e);
    QCOMPARE(e->TextAll(), QStringLiteral(R"(go <A HREF="t.htm">there</A>)"));
}

void TestLinks::toolButtonsRunLinkAndAnchor()
{
    Program p;
    EditorControl *e = p.edit(QStringLiteral("w"), 0, 1);
    p.acceptLink(QStringLiteral("u.htm"));
    // RunCommand looks the command up by name, and true is expected for both tool buttons. cmdLink
    // wraps the one-character selection.
    QVERIFY(RunCommand(QStringLiteral("cmdLink")));
    QCOMPARE(e->TextAll(), QStringLiteral(R"(<A HREF="u.htm">w</A>)"));
    // An empty selection at offset 0 makes the anchor an empty pair, put in front of the existing
    // text.
    e->setSelStartOffset(0);
    e->setSelEndOffset(0);
    p.answerAnchor(QStringLiteral("a"));
    QVERIFY(RunCommand(QStringLiteral("cmdAnchor")));
    QVERIFY(e->TextAll().startsWith(QStringLiteral(R"(<A NAME="a"></A>)")));
}

void TestLinks::dialogKeepsRecordAndGrowsPickList()
{
    AppFixture f;
    f.ctx.settings.UseForwardSlashes = false;
    QString shownUrl, shownTarget;
    bool shownSlashes = false, shownOption0 = false, allSelected = false;
    for (int i = 0; i < 2; ++i) {
        // Capturing by reference works because the handler runs inside AskLinkUrl, while these
        // locals are alive. Each pass records what the dialog shows on opening, then accepts with
        // the same URL and target.
        f.prompter.expectDialog(QStringLiteral("frmURLEntry"), [&](QDialog &d) {
            auto &form = static_cast<frmURLEntry &>(d);
            shownUrl = form.txtURL->text();
            shownTarget = form.txtTargetFrame->currentText();
            shownSlashes = form.chkForwardSlashes->isChecked();
            shownOption0 = form.optFullPath[0]->isChecked();
            // Checks that the URL box opens with its whole text selected.
            allSelected = form.txtURL->selectedText() == form.txtURL->text();
            form.txtURL->setText(QStringLiteral("same.htm"));
            form.txtTargetFrame->setEditText(QStringLiteral("_blank"));
            // The second path option chosen here is found restored on the next opening, which
            // shownOption0 being false confirms.
            form.optFullPath[1]->setChecked(true);
            form.chkForwardSlashes->click();
            form.cmdOK->click();
            return form.result();
        });
        // AskLinkUrl returns the URL accepted by OK.
        QCOMPARE(AskLinkUrl(), QStringLiteral("same.htm"));
    }
    // The second opening shows what the first accepted.
    QCOMPARE(shownUrl, QStringLiteral("same.htm"));
    QCOMPARE(shownTarget, QStringLiteral("_blank"));
    QVERIFY(!shownSlashes);
    QVERIFY(!shownOption0);
    QVERIFY(allSelected);
    QCOMPARE(linkTags().LinkTarget, QStringLiteral("_blank"));
    // Each OK adds its URL, so the same URL appears twice rather than once.
    QCOMPARE(UrlPickList(), QStringList({QStringLiteral("same.htm"), QStringLiteral("same.htm")}));
    QCOMPARE(f.ctx.settings.UseForwardSlashes, true);

    // Cancel keeps the record of the last OK.
    f.prompter.expectDialog(QStringLiteral("frmURLEntry"), [](QDialog &d) {
        auto &form = static_cast<frmURLEntry &>(d);
        form.txtURL->setText(QStringLiteral("other"));
        // reject() closes the dialog as a Cancel without clicking any button.
        form.reject();
        return form.result();
    });
    QCOMPARE(AskLinkUrl(), QStringLiteral("TEXT CANCELLED"));
    // UrlEntry keeps the URL of the last OK, not the "other" typed before reject.
    QCOMPARE(linkTags().UrlEntry.Url, QStringLiteral("same.htm"));
    QCOMPARE(UrlPickList().size(), 2);
}

void TestLinks::dialogBrowseNameOnly()
{
    AppFixture f;
    QString url;
    QString filter;
    f.prompter.expectDialog(QStringLiteral("frmURLEntry"), [&](QDialog &d) {
        auto &form = static_cast<frmURLEntry &>(d);
        form.txtURL->setText(QStringLiteral("docs/OLD"));
        // setSelection(5, 3) selects "OLD", the part that Browse replaces.
        form.txtURL->setSelection(5, 3);
        form.optFullPath[1]->setChecked(true);
        // Browse opens a file dialog, answered by the expectOpenFile queued below. The handler
        // reads the box right after, before cancelling.
        form.cmdBrowse->click();
        url = form.txtURL->text();
        form.cmdCancel->click();
        return form.result();
    });
    // With name only chosen, the folder Web is dropped and only the lower-cased file name replaces
    // the selection, which gives docs/index.html.
    f.prompter.expectOpenFile(f.tempPath(QStringLiteral("Web/Index.HTML")));
    AskLinkUrl();
    QCOMPARE(url, QStringLiteral("docs/index.html"));
    // Index 0 of asked() is the link dialog and index 1 the open-file request, whose text names an
    // HTML Files filter.
    QCOMPARE(f.prompter.asked().at(1).text.contains(QStringLiteral("HTML Files")), true);
}

void TestLinks::dialogPrefixAndPickListClicks()
{
    AppFixture f;
    f.ctx.settings.LowerCaseFlag = true;
    // The backslash entry lets the pick click show the slash conversion.
    UrlPickList() = QStringList{QStringLiteral(R"(a\b.htm)"), QStringLiteral("c.htm")};
    QStringList prefixes;
    QString afterPrefix, afterPick;
    int pickCount = -1, pickCurrent = -1;
    f.prompter.expectDialog(QStringLiteral("frmURLEntry"), [&](QDialog &d) {
        auto &form = static_cast<frmURLEntry &>(d);
        for (int i = 0; i < form.lstURLPrefixes->count(); ++i)
            prefixes << form.lstURLPrefixes->itemText(i);
        pickCount = form.lstURLs->count();
        pickCurrent = form.lstURLs->currentIndex();
        form.txtURL->setText(QStringLiteral("XXsite.org"));
        // Selecting XX makes the prefix choice replace just those two characters.
        form.txtURL->setSelection(0, 2);
        emit form.lstURLPrefixes->activated(1);
        afterPrefix = form.txtURL->text();
        emit form.lstURLs->activated(0); // forward slashes are on by default
        // The pick replaces the whole box text, not only a selection.
        afterPick = form.txtURL->text();
        form.cmdCancel->click();
        return form.result();
    });
    AskLinkUrl();
    QCOMPARE(pickCount, 2);
    // The pick list opens with its first entry current.
    QCOMPARE(pickCurrent, 0);
    QCOMPARE(prefixes.size(), 12);
    QCOMPARE(prefixes.first(), QStringLiteral("file:///"));
    QCOMPARE(prefixes.last(), QStringLiteral("#"));
    QCOMPARE(afterPrefix, QStringLiteral("http://site.org"));
    QCOMPARE(afterPick, QStringLiteral("a/b.htm"));
}

void TestLinks::dialogLoadsPickListFile()
{
    AppFixture f;
    const QString path = f.tempPath(QStringLiteral("list.url"));
    // Only the text before a comma is kept on each line, so X is dropped.
    writeBytes(path, "http://x.org/, X\r\none.htm\r\n");
    QStringList listed;
    QString caption;
    f.prompter.expectDialog(QStringLiteral("frmURLEntry"), [&](QDialog &d) {
        auto &form = static_cast<frmURLEntry &>(d);
        // Load opens a file dialog, answered with path by the expectOpenFile below, and then
        // refills lstURLs.
        form.cmdLoadFile->click();
        for (int i = 0; i < form.lstURLs->count(); ++i)
            listed << form.lstURLs->itemText(i);
        caption = form.windowTitle();
        form.cmdCancel->click();
        return form.result();
    });
    f.prompter.expectOpenFile(path);
    AskLinkUrl();
    QCOMPARE(listed, QStringList({QStringLiteral("http://x.org/"), QStringLiteral("one.htm")}));
    // After loading, the window title shows the file's path, and CurrentUrlFile remembers that
    // path.
    QCOMPARE(caption, path);
    QCOMPARE(CurrentUrlFile(), path);
}

void TestLinks::dialogResizeToggles()
{
    AppFixture f;
    // No show() before the first checks: a fresh form starts compact and carries the fixed title.
    frmURLEntry first;
    QVERIFY(!first.isExpanded());
    QCOMPARE(first.windowTitle(), QStringLiteral("Link to another file"));
    // The form is shown so that height() reports the laid-out size the expanded height is compared
    // with.
    first.show();
    const int compact = first.height();
    first.cmdResize->click();
    QVERIFY(first.isExpanded());
    QCOMPARE(first.cmdResize->arrowType(), Qt::UpArrow);
    QVERIFY(first.height() > compact);
    first.hide();
    // The next opening comes back expanded.
    frmURLEntry second;
    // The expanded state outlives the first form, so it is held outside each instance.
    QVERIFY(second.isExpanded());
}

void TestLinks::parseUrlFile()
{
    QCOMPARE(ParseUrlFile(QStringLiteral(" http://a.org/ , a comment, more\r\n   \r\nb.htm\nc.htm\r, \n")),
             QStringList({QStringLiteral("http://a.org/"), QStringLiteral("b.htm"), QStringLiteral("c.htm")}));
}

void TestLinks::loadUrlPickList()
{
    AppFixture f;
    UrlPickList() = QStringList{QStringLiteral("old")};
    const QString empty = f.tempPath(QStringLiteral("empty.url"));
    writeBytes(empty, QByteArray());
    // An empty file still counts as loaded and leaves the old entries in place.
    QVERIFY(LoadUrlPickList(empty));
    QCOMPARE(UrlPickList(), QStringList{QStringLiteral("old")});

    const QString path = f.tempPath(QStringLiteral("links.url"));
    writeBytes(path, "http://a.org/ , Site A\r\n    \r\nb.htm\r\n");
    // A non-empty file replaces the list: "old" is gone, and both the text after the comma and the
    // blank line are dropped.
    QVERIFY(LoadUrlPickList(path));
    QCOMPARE(UrlPickList(), QStringList({QStringLiteral("http://a.org/"), QStringLiteral("b.htm")}));
    QCOMPARE(UrlPickListCount(), 2);
    QVERIFY(f.prompter.asked().isEmpty());
}

void TestLinks::loadMissingFileReported()
{
    AppFixture f;
    UrlPickList() = QStringList{QStringLiteral("old")};
    // One message is expected; the checks after the call look at its icon and title.
    f.prompter.expectMessage(QString());
    QVERIFY(!LoadUrlPickList(f.tempPath(QStringLiteral("missing.url"))));
    QCOMPARE(f.prompter.asked().size(), 1);
    // The failure is shown as a single exclamation message, and the list keeps its old entry.
    QCOMPARE(f.prompter.asked().first().icon, MsgIcon::Exclamation);
    QCOMPARE(f.prompter.asked().first().title, QStringLiteral("Markwell Quire 97"));
    QCOMPARE(UrlPickList(), QStringList{QStringLiteral("old")});
}

void TestLinks::fifoIsNotRead()
{
    AppFixture f;
    const QString path = f.tempPath(QStringLiteral("list.url"));
    // mkfifo returning 0 means a named pipe now stands at the path.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    UrlPickList() = QStringList{QStringLiteral("old")};
    // Would wait for a writer for ever.
    f.prompter.expectMessage(QString());
    // Both load and save refuse the pipe, showing a message and returning false, and they leave
    // the list and the pipe as they were.
    QVERIFY(!LoadUrlPickList(path));
    QCOMPARE(f.prompter.pending(), 0);
    QCOMPARE(UrlPickList(), QStringList{QStringLiteral("old")});
    f.prompter.expectMessage(QString());
    QVERIFY(!SaveUrlPickList(path));
    QCOMPARE(f.prompter.pending(), 0);
    // The path is still not a regular file, so the save did not replace the pipe.
    QVERIFY(!QFileInfo(path).isFile());
}

void TestLinks::saveFullDiskKeepsOldFile()
{
    AppFixture f;
    const QString path = f.tempPath(QStringLiteral("list.url"));
    writeBytes(path, "http://old.org/\r\n");
    UrlPickList() = QStringList{QStringLiteral("http://a.org/"), QStringLiteral("b.htm")};
    f.prompter.expectMessage(QString());
    bool saved = true;
    {
        // With a FileSizeLimit of 0 in scope, the save is expected to fail. The braces end that
        // object before the old file is read back.
        FileSizeLimit full{0};
        saved = SaveUrlPickList(path);
    }
    QVERIFY(!saved);
    QCOMPARE(f.prompter.pending(), 0);
    // The old file's bytes survive the failed save.
    QCOMPARE(readBytes(path), QByteArray("http://old.org/\r\n"));
}

void TestLinks::saveUrlPickList()
{
    AppFixture f;
    const QString path = f.tempPath(QStringLiteral("saved.url"));
    QVERIFY(SaveUrlPickList(path));
    QVERIFY(!QFile::exists(path)); // an empty list writes no file

    UrlPickList() = QStringList{QStringLiteral("http://a.org/"), QStringLiteral("b.htm")};
    QVERIFY(SaveUrlPickList(path));
    // Each entry is written followed by CR LF.
    QCOMPARE(readBytes(path), QByteArray("http://a.org/\r\nb.htm\r\n"));
    // What was written reads back the same.
    UrlPickList().clear();
    // Loading what was saved gives back the same two entries in the same order.
    QVERIFY(LoadUrlPickList(path));
    QCOMPARE(UrlPickList(), QStringList({QStringLiteral("http://a.org/"), QStringLiteral("b.htm")}));
}

void TestLinks::saveFailureReported()
{
    AppFixture f;
    UrlPickList() = QStringList{QStringLiteral("a.htm")};
    f.prompter.expectMessage(QString());
    // A folder that does not exist makes the save fail with one critical message.
    QVERIFY(!SaveUrlPickList(f.tempPath(QStringLiteral("no/such/folder/list.url"))));
    QCOMPARE(f.prompter.asked().size(), 1);
    QCOMPARE(f.prompter.asked().first().icon, MsgIcon::Critical);
}

QTEST_MAIN(TestLinks)
#include "tst_links.moc"
