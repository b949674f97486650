// The object, parameter, class-id, embed, applet and script dialogs as the
// document window's Objects menu opens them.

#include "EditorProgram.h"
#include "Document.h"
#include "AppContext.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "ParamList.h"
#include "frmDefParams.h"
#include "frmEmbed.h"
#include "frmObjects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

struct Program : EditorProgram {
    // Opens a document holding text with the selection from anchor to caret and returns its
    // editor; a caret of -1 is handed to open unchanged, so open decides what it means.
    EditorControl *edit(const QString &text, int anchor, int caret = -1) { return open(text, anchor, caret)->Editor(); }
    void dialog(const QString &name, std::function<void(QDialog &)> steps)
    {
        // The queued script runs when the program shows a dialog of this name, and the dialog's
        // result becomes the prompter's answer. The steps therefore choose Accepted or Rejected by
        // clicking OK or Cancel, and they must be queued before the action that opens the dialog.
        f.prompter.expectDialog(name, [steps](QDialog &d) {
            steps(d);
            return d.result();
        });
    }
    // Returns RunCommand's result so that callers can wrap it in QVERIFY.
    bool run(const char *id) { return RunCommand(QString::fromLatin1(id)); }
};

// Writes a classids.ini into app().AppPath, replacing any earlier one, since QFile's WriteOnly
// truncates. Each bracketed section is a class id, followed by its Name and its Control or
// Insertable keys.
void writeClassIds(const QString &text)
{
    QFile f(app().AppPath + QStringLiteral("classids.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

} // namespace

class TstObjectDialogs : public QObject {
    Q_OBJECT
private slots:
    void objectWithPickedClass();
    void pickerCacheAndCancel();
    void pickerSaysWhereTheListComesFrom();
    void parameterEditor();
    void appendLeavesTheSelection();
    void objectReopensCompact();
    void appletWrapsAndRepeats();
    void embedReplacesSelection();
    void scriptWithoutSelection();
};

// The OLE command opens frmObjects, and its class button opens the nested picker. Choosing the
// first row fills Class ID with the id behind "clsid:", without the braces. OK then wraps the
// selected text in an OBJECT tag.
void TstObjectDialogs::objectWithPickedClass()
{
    Program p;
    // One class is a Control and the other is Insertable, so the picker lists two rows.
    writeClassIds(QStringLiteral("[{AAA-1}]\nName=Calendar\nControl=1\n[{BBB-2}]\nName=Sheet\nInsertable=1\n"));
    // The selection 0..4 is the whole word "body", which ends up inside the tag.
    EditorControl *e = p.edit(QStringLiteral("body"), 0, 4);
    p.dialog(QStringLiteral("frmObjects"), [&p](QDialog &d) {
        auto &o = static_cast<frmObjects &>(d);
        QCOMPARE(o.windowTitle(), QStringLiteral("Object tag"));
        // The picker's script is queued inside the outer steps, just before cmdInsClsid opens it,
        // so it answers the nested dialog and not the outer one.
        p.dialog(QStringLiteral("frmClsid"), [](QDialog &c) {
            auto &picker = static_cast<frmClsid &>(c);
            QCOMPARE(picker.lstNames->count(), 2);
            QVERIFY(!picker.cmdOK->isEnabled()); // nothing chosen yet
            picker.lstNames->setCurrentRow(0);
            QVERIFY(picker.cmdOK->isEnabled());
            picker.cmdOK->click();
        });
        o.cmdInsClsid->click();
        QCOMPARE(o.txtClassID->text(), QStringLiteral("clsid:AAA-1"));
        o.cmdOK->click();
    });
    QVERIFY(p.run(Cmd::Doc::mnuOLE));
    // The open tag puts each attribute on its own four-space-indented line and ends every line in
    // CRLF. The former selection sits between ">" and </OBJECT>.
    QCOMPARE(e->TextAll(), QStringLiteral("<OBJECT\r\n    CLASSID=\"clsid:AAA-1\"\r\n>\r\nbody</OBJECT>\r\n"));
    // The caret lands after the wrapped text, right before </OBJECT>.
    QCOMPARE(e->CaretOffset(), int(e->TextAll().indexOf(QLatin1String("</OBJECT>"))));
    // unexpected() lists every prompt that nothing was queued for; an empty list means each dialog
    // and message came as scripted.
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstObjectDialogs::pickerCacheAndCancel()
{
    Program p;
    // One class that is both a Control and Insertable is listed once per kind, which gives two
    // rows.
    writeClassIds(QStringLiteral("[{AAA-1}]\nName=Both\nControl=1\nInsertable=1\n"));
    p.edit(QString(), 0);
    // frmObjects is built directly rather than through the menu, so only its own buttons are
    // driven.
    frmObjects o;
    for (int round = 0; round < 2; ++round) {
        p.dialog(QStringLiteral("frmClsid"), [](QDialog &c) {
            auto &picker = static_cast<frmClsid &>(c);
            // Listed once per kind; the cache does not grow with each OK.
            QCOMPARE(picker.lstNames->count(), 2);
            picker.lstNames->setCurrentRow(1);
            picker.cmdOK->click();
        });
        o.cmdInsClsid->click();
        // The second opening reads the cache, not the file.
        QVERIFY(QFile::remove(app().AppPath + QStringLiteral("classids.ini")) || round == 1);
    }
    // A value set after both picks lets the Cancel check tell "left alone" apart from "picked
    // again".
    o.txtClassID->setText(QStringLiteral("kept"));
    p.dialog(QStringLiteral("frmClsid"), [](QDialog &c) { static_cast<frmClsid &>(c).cmdCancel->click(); });
    o.cmdInsClsid->click();
    QCOMPARE(o.txtClassID->text(), QStringLiteral("kept"));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstObjectDialogs::pickerSaysWhereTheListComesFrom()
{
    Program p;
    p.edit(QString(), 0);
    frmObjects o;
    const QString file = app().AppPath + QStringLiteral("classids.ini");
    // The slots run in declaration order, and pickerCacheAndCancel, which runs before this one,
    // ends by deleting the file.
    QVERIFY(!QFile::exists(file));
    p.dialog(QStringLiteral("frmClsid"), [&file](QDialog &c) {
        auto &picker = static_cast<frmClsid &>(c);
        QCOMPARE(picker.lstNames->count(), 0);
        QVERIFY(!picker.cmdOK->isEnabled());
        const QString note = picker.lblSource->text();
        // With no file the list is empty and OK stays off; the label must name the full path and
        // the word "Control" so the user can see what file and keys are expected.
        QVERIFY2(note.contains(file) && note.contains(QLatin1String("Control")), qPrintable(note));
        // isVisibleTo judges visibility relative to the picker itself, so the check holds even
        // though the picker is never shown on screen.
        QVERIFY(picker.lblSource->isVisibleTo(&picker));
        picker.cmdCancel->click();
    });
    o.cmdInsClsid->click();
    QVERIFY(o.txtClassID->text().isEmpty());
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstObjectDialogs::parameterEditor()
{
    Program p;
    EditorControl *e = p.edit(QString(), 0);
    frmObjects o;
    p.dialog(QStringLiteral("frmDefParams"), [&p](QDialog &d) {
        auto &ed = static_cast<frmDefParams &>(d);
        // The expected message is queued before the click that should raise it: Append with an
        // empty name must refuse.
        p.f.prompter.expectMessage(QStringLiteral("Please define a name for the parameter"));
        ed.cmdAppend->click();
        ed.txtName->setText(QStringLiteral("autoplay"));
        ed.txtValue->setText(QStringLiteral("true"));
        // Value type index 1 puts the DATA keyword before VALUE, as the stored line shows; index
        // 0, used below, adds no keyword.
        ed.comValueType->setCurrentIndex(1);
        ed.comParamType->setCurrentText(QStringLiteral("text/plain"));
        // Insert into an empty list gives row 0, just as Append would.
        ed.cmdInsert->click(); // into the empty list
        ed.txtName->setText(QStringLiteral("loop"));
        ed.txtValue->clear();
        ed.comValueType->setCurrentIndex(0);
        // An empty value and an empty type leave only NAME in the line: "<PARAM NAME=loop>".
        ed.comParamType->setCurrentText(QString());
        ed.cmdAppend->click();
        QCOMPARE(ed.lstParams->count(), 2);
        ed.lstParams->clearSelection();
        p.f.prompter.expectMessage(QStringLiteral("Please select a list item to replace."));
        ed.cmdReplace->click();
        ed.cmdOK->click();
    });
    o.cmdDefineParameters->click();
    // objectDialogState().kept holds what frmObjects keeps between openings. The lines are stored
    // in list order, with the name unquoted and the value and type quoted.
    QCOMPARE(objectDialogState().kept.parameters,
             QStringList({"<PARAM NAME=autoplay DATA VALUE=\"true\" TYPE=\"text/plain\">", "<PARAM NAME=loop>"}));
    // Cancel keeps the object's list; the editor keeps its changes for next time.
    p.dialog(QStringLiteral("frmDefParams"), [&p](QDialog &d) {
        auto &ed = static_cast<frmDefParams &>(d);
        // Two rows again: the editor reopens with the list it had when OK was pressed.
        QCOMPARE(ed.lstParams->count(), 2);
        ed.lstParams->setCurrentRow(1);
        p.f.prompter.expectMessage(QStringLiteral("Delete list item?"), Answer::OK);
        ed.cmdDelete->click();
        QCOMPARE(ed.lstParams->count(), 1);
        ed.cmdCancel->click();
    });
    o.cmdDefineParameters->click();
    // Cancel left the object's copy at two lines while the editor's own state kept its deletion,
    // so the two hold separate lists.
    QCOMPARE(objectDialogState().kept.parameters.size(), 2);
    QCOMPARE(paramEditorState().list.size(), 1);
    // OK on the object dialog writes each kept PARAM line on its own CRLF line, between the open
    // tag's ">" and </OBJECT>.
    o.cmdOK->click();
    QVERIFY(e->TextAll().contains(QLatin1String(">\r\n<PARAM NAME=autoplay DATA VALUE=\"true\" TYPE=\"text/plain\">\r\n"
                                                "<PARAM NAME=loop>\r\n</OBJECT>\r\n")));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstObjectDialogs::appendLeavesTheSelection()
{
    Program p;
    p.edit(QString(), 0);
    frmObjects o;
    // Starting from the defaults keeps the single row that parameterEditor left in the editor's
    // kept state out of this test.
    ResetParameterDefaults();
    p.dialog(QStringLiteral("frmDefParams"), [&p](QDialog &d) {
        auto &ed = static_cast<frmDefParams &>(d);
        const auto append = [&ed](const char *name) {
            ed.txtName->setText(QString::fromLatin1(name));
            ed.cmdAppend->click();
        };
        append("first");
        QVERIFY(ed.lstParams->selectedItems().isEmpty());
        // Nothing chosen, so Delete right after Append asks for a line.
        p.f.prompter.expectMessage(QStringLiteral("Please select a list item to delete."));
        ed.cmdDelete->click();
        ed.lstParams->setCurrentRow(0);
        append("second");
        // Trace: the list is [first] with row 0 chosen. Appending "second" gives [first, second],
        // and row 0 is still the one selected.
        QCOMPARE(ed.lstParams->selectedItems().size(), 1);
        QCOMPARE(ed.lstParams->currentRow(), 0);
        // Insert still lands before the chosen line, Delete takes the chosen line.
        ed.txtName->setText(QStringLiteral("zero"));
        // Insert before row 0 gives [zero, first, second]. Delete then removes row 0, "zero",
        // which is why OK leaves only first and second.
        ed.cmdInsert->click();
        p.f.prompter.expectMessage(QStringLiteral("Delete list item?"), Answer::OK);
        ed.cmdDelete->click();
        ed.cmdOK->click();
    });
    o.cmdDefineParameters->click();
    QCOMPARE(objectDialogState().kept.parameters, QStringList({"<PARAM NAME=first>", "<PARAM NAME=second>"}));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstObjectDialogs::objectReopensCompact()
{
    Program p;
    p.edit(QString(), 0);
    {
        frmObjects o;
        // A fresh dialog starts compact; cmdResize shows the advanced panel.
        QVERIFY(!o.pnlAdvanced->isVisibleTo(&o));
        o.cmdResize->click();
        QVERIFY(o.pnlAdvanced->isVisibleTo(&o));
        o.txtObjWidth->setText(QStringLiteral("40"));
        // The alignment choices form an array of radio buttons; index 3 is checked here and looked
        // up again by index after reopening.
        o.optObjAlignment[3]->setChecked(true);
        o.cmdClose->click();
    }
    frmObjects again;
    // The panel is hidden again after reopening even though the last dialog closed expanded, while
    // the field values carry over.
    QVERIFY(!again.pnlAdvanced->isVisibleTo(&again));
    QCOMPARE(again.txtObjWidth->text(), QStringLiteral("40"));
    QVERIFY(again.optObjAlignment[3]->isChecked());
    again.cmdResize->click();
    QVERIFY(again.pnlAdvanced->isVisibleTo(&again));
}

void TstObjectDialogs::appletWrapsAndRepeats()
{
    Program p;
    // The selection 0..3 is "one" in "one two".
    EditorControl *e = p.edit(QStringLiteral("one two"), 0, 3);
    QVERIFY(p.run(Cmd::Doc::mnuAppletTag));
    // The applet dialog stays open after the command and is fetched by openAppletDialog, not
    // answered through the prompter.
    frmAppletTag *w = openAppletDialog();
    QVERIFY(w);
    p.f.prompter.expectOpenFile(QStringLiteral("/srv/Java/Hello.class"));
    w->cmdBrowseForCode->click();
    // From /srv/Java/Hello.class, the file name goes to CODE and the folder, with its trailing
    // slash, goes to CODEBASE; both are lower-cased.
    QCOMPARE(w->txtCode->text(), QStringLiteral("hello.class"));
    QCOMPARE(w->txtCodeBase->text(), QStringLiteral("/srv/java/"));
    w->txtAppWidth->setText(QStringLiteral("100"));
    w->cmdOK->click();
    const QString start = QStringLiteral("<APPLET\r\n    CODEBASE=\"/srv/java/\"\r\n    CODE=\"hello.class\"\r\n    WIDTH=100\r\n>\r\n");
    QCOMPARE(e->TextAll(), start + QStringLiteral("one</APPLET>\r\n two"));
    // The caret sits after the wrapped "one", just before </APPLET>: start.size() + 3.
    QCOMPARE(e->CaretOffset(), int(start.size()) + 3);
    // Repeat wraps another selection the same way.
    const int from = int(e->TextAll().size()) - 3;
    e->setSelStartOffset(from);
    e->setSelEndOffset(from + 3);
    QVERIFY(p.run(Cmd::Doc::mnuCmdRepeatLastCommand));
    QVERIFY(e->TextAll().endsWith(start + QStringLiteral("two</APPLET>\r\n")));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstObjectDialogs::embedReplacesSelection()
{
    Program p;
    // "old" is fully selected, so the first tag replaces it rather than wrapping it.
    EditorControl *e = p.edit(QStringLiteral("old"), 0, 3);
    for (int round = 0; round < 2; ++round) {
        // Only round 0 fills the fields. Round 1 reopens with the kept values and just clicks OK.
        p.dialog(QStringLiteral("frmEmbed"), [round](QDialog &d) {
            auto &w = static_cast<frmEmbed &>(d);
            if (round == 0) {
                w.txtSrcURL->setText(QStringLiteral("clip.mid"));
                // Blank and whitespace-only lines are dropped; each remaining line becomes an
                // indented attribute line.
                w.txtParameters->setPlainText(QStringLiteral("\n  \nautostart=true\n"));
            }
            w.cmdOK->click();
        });
        QVERIFY(p.run(Cmd::Doc::mnuEmbegTag));
        // Applied twice: no blank lines gathered in the kept parameters.
        QCOMPARE(e->TextAll(), QStringLiteral("<EMBED\r\n    SRC=\"clip.mid\"\r\n    autostart=true\r\n>\r\n"));
        // Selecting the whole text lets round 1 replace the first tag, so the comparison above
        // holds in both rounds.
        e->setSelStartOffset(0);
        e->setSelEndOffset(int(e->TextAll().size()));
    }
    // Three CRLFs in a row would mean the blank lines given in round 0 were stored with the
    // parameters.
    QVERIFY(!embedDialogState().kept.parameters.contains(QLatin1String("\r\n\r\n\r\n")));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstObjectDialogs::scriptWithoutSelection()
{
    Program p;
    EditorControl *e = p.edit(QString(), 0);
    p.dialog(QStringLiteral("frmScriptTag"), [](QDialog &d) {
        auto &w = static_cast<frmScriptTag &>(d);
        QCOMPARE(w.windowTitle(), QStringLiteral("Script tag"));
        // optLanguage[1] yields LANGUAGE=JSCRIPT.
        w.optLanguage[1]->setChecked(true);
        w.cmdOK->click();
    });
    QVERIFY(p.run(Cmd::Doc::mnuScriptTag));
    const QString start = QStringLiteral("<SCRIPT LANGUAGE=JSCRIPT>\r\n<!-- Script starts here ----\r\n");
    // With nothing selected, an empty script body goes inside an HTML comment within the SCRIPT
    // tags.
    QCOMPARE(e->TextAll(), start + QStringLiteral("\r\n---- Script ends here -->\r\n</SCRIPT>\r\n"));
    // The caret rests on the empty line between the two comment lines.
    QCOMPARE(e->CaretOffset(), int(start.size()));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

QTEST_MAIN(TstObjectDialogs)
#include "tst_objectdialogs.moc"
