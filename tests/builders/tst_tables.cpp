// The table palette and dialogs in the running program: left and right
// clicks, apply into a document, Default boxes, reset, colours, the template
// and what survives closing.

#include "EditorProgram.h"
#include "AppContext.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "FileIO.h"
#include "MainCommands.h"
#include "TableColourPanel.h"
#include "ElementWidgets.h"
#include "TableSpinBox.h"
#include "frmSetTableData.h"
#include "frmSetTableHeader.h"
#include "frmSetTableRow.h"
#include "frmSetupTable.h"
#include "frmTableAidlet.h"
#include "frmFormTools.h"
#include "frmTableBgSelector.h"
#include "frmTableTemplate.h"
#include "TiledPreview.h"
#include "frmToolBar2.h"
#include "modTableTags.h"
#include "modTables.h"
#include "modColorTools.h"
#include "modShutdown.h"
#include "modToolWindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Draws a solid picture of the given size and colour and saves it, letting QImage pick the format
// from the file suffix. It returns the path on success and an empty string on failure, so callers
// can check the result with isEmpty().
QString writePicture(const QString &path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path) ? path : QString();
}

// Sends a whole click to the widget at its centre: a press, then a release. Both are delivered
// synchronously through sendEvent, so the click's effects are in place when this returns. The
// release carries Qt::NoButton as the held-buttons state because nothing is held after it. Tests
// pass LeftButton or RightButton to pick the palette's action.
void release(QWidget *button, Qt::MouseButton which)
{
    const QPoint at = button->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), which, which, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QMouseEvent up(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), which, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &up);
}

// Looks the palette up by its tool-window name and casts it. The result is null when no such
// window exists or it is not a frmTableAidlet, which is how tests check that closing destroyed it.
frmTableAidlet *palette()
{
    return qobject_cast<frmTableAidlet *>(ToolWindow(QStringLiteral("frmTableAidlet")));
}

// The template dialog as a user fills it: header option, columns, rows, then OK or Cancel.
std::function<int(QDialog &)> fillTemplate(int option, const QString &columns, const QString &rows, bool ok = true)
{
    // The lambda captures by value, so the strings stay alive after fillTemplate returns and the
    // prompter runs it later. It returns the dialog's result after the OK or Cancel click.
    return [=](QDialog &d) {
        // The cast is unchecked: it relies on the prompter handing over the dialog registered
        // under "frmTableAidlet"'s template name, frmTableTemplate.
        auto &t = static_cast<frmTableTemplate &>(d);
        t.OptHeadingPlacement[option]->click();
        t.txtNumberOfColumns->setValue(columns);
        t.txtNumberOfRows->setValue(rows);
        (ok ? t.cmdOK : t.cmdCancel)->click();
        return d.result();
    };
}

} // namespace

// Each slot builds its own EditorProgram, so no test sees another's settings, windows or dialogs.
// Slots ending in _data feed rows to the slot of the same name. prompter.unexpected() being empty
// means no message, colour, file or dialog prompt appeared that the test had not registered.
class TestTables : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the starting text, one step (+1 or -1), the low and high limits, whether the
    // step changed the value and emitted edited, and the text afterwards. A step that cannot move
    // keeps the text and emits nothing: "100%" up with high 100 stays "100%". Text below the range
    // goes to the low limit, not one above its own value: "5%" up becomes "10%", not "6%". A
    // percent sign is kept, kNoSpinLimit lifts the upper bound ("250%" becomes "251%"), and text
    // with no number counts as 0.
    void spinStep_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<bool>("stepped");
        QTest::addColumn<QString>("after");
        QTest::newRow("table width 100% up beeps") << "100%" << 1 << 10 << 100 << false << "100%";
        QTest::newRow("table width 11% down") << "11%" << -1 << 10 << 100 << true << "10%";
        QTest::newRow("typed below the range comes back into it") << "5%" << 1 << 10 << 100 << true << "10%";
        QTest::newRow("table width 10 down beeps") << "10" << -1 << 10 << 100 << false << "10";
        QTest::newRow("cell width 250% up, no limit") << "250%" << 1 << 1 << kNoSpinLimit << true << "251%";
        QTest::newRow("border 0 down beeps") << "0" << -1 << 0 << 999 << false << "0";
        QTest::newRow("border 998 up") << "998" << 1 << 0 << 999 << true << "999";
        QTest::newRow("border 999 up beeps") << "999" << 1 << 0 << 999 << false << "999";
        QTest::newRow("text without a number counts as 0") << "wide" << 1 << 0 << 999 << true << "1";
        QTest::newRow("leading blanks and a fraction") << " 2.5" << 1 << 0 << 999 << true << "3";
        QTest::newRow("span 1 down beeps") << "1" << -1 << 1 << 500 << false << "1";
    }
    // The spy is created after setValue, so only an edited signal from step() is counted.
    void spinStep()
    {
        QFETCH(QString, text);
        QFETCH(int, delta);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(bool, stepped);
        QFETCH(QString, after);
        // The braces give the box its low and high limits.
        TableSpinBox box(QStringLiteral("box"), {low, high});
        box.setValue(text);
        QSignalSpy edited(&box, &TableSpinBox::edited);
        box.step(delta);
        QCOMPARE(box.value(), after);
        QCOMPARE(edited.size(), stepped ? 1 : 0);
    }

    // Maps each command id to the object name of the top-level window it must show. Two different
    // commands open the same palette.
    void commandsOpenPaletteAndDialogs_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("main Tables button") << Cmd::Main::cmdTables << "frmTableAidlet";
        QTest::newRow("Table tool bar") << Cmd::Doc::mnuTableAidlet << "frmTableAidlet";
        QTest::newRow("Table...") << Cmd::Doc::mnuTableAttributes << "frmSetupTable";
        QTest::newRow("Row...") << Cmd::Doc::mnuRowAttributes << "frmSetTableRow";
        QTest::newRow("Header...") << Cmd::Doc::mnuHeaderattributes << "frmSetTableHeader";
        QTest::newRow("Data...") << Cmd::Doc::mnuTableData << "frmSetTableData";
    }
    // Runs the command, then scans the visible top-level widgets for one with the expected object
    // name; if there are several, the last one wins. For the palette it also checks the title,
    // that it is registered as an open tool window, and that the visible flag in the settings is
    // set.
    void commandsOpenPaletteAndDialogs()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        EditorProgram p;
        p.open();
        QVERIFY(RunCommand(command));
        QWidget *shown = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == window && w->isVisible())
                shown = w;
        QVERIFY2(shown, qPrintable(window));
        if (window == QLatin1String("frmTableAidlet")) {
            QCOMPARE(shown->windowTitle(), QStringLiteral("Table Aidlet"));
            QVERIFY(IsToolWindowOpen(window));
            QVERIFY(app().settings.TableAidletVisible);
        }
        QVERIFY(p.f.prompter.unexpected().isEmpty());
    }

    // Columns: the palette button index (0 Table, 1 Header, 2 Row, 3 Data), the whole document
    // text afterwards, and the caret offset. The caret lands inside the new tags. For example, 16
    // is the length of "<TABLE BORDER>\r\n" (14 + 2), which puts it on the blank line. For Header,
    // 4 is just past "<TH>".
    void leftClickAppliesWithoutShowingTheDialog_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::newRow("Table") << 0 << "<TABLE BORDER>\r\n\r\n</TABLE>\r\n" << 16;
        QTest::newRow("Header") << 1 << "<TH></TH>\r\n" << 4;
        QTest::newRow("Row") << 2 << "<TR>\r\n\r\n</TR>\r\n" << 6;
        QTest::newRow("Data") << 3 << "<TD></TD>\r\n" << 4;
    }
    // A left click inserts the tags straight away. The dialog can be loaded, yet it stays hidden.
    void leftClickAppliesWithoutShowingTheDialog()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        QFETCH(int, caret);
        EditorProgram p;
        Document *w = p.open();
        frmTableAidlet *pal = ShowTableAidlet();
        release(pal->cmdTable[button], Qt::LeftButton);
        QCOMPARE(w->Editor()->TextAll(), text);
        QCOMPARE(w->Editor()->CaretOffset(), caret);
        // Orders the dialog ids to match the button indices, so ids[button] is the dialog behind
        // the clicked button.
        const TableDialogId ids[4] = {TableDialogId::Table, TableDialogId::Header, TableDialogId::Row, TableDialogId::Data};
        TableDialog *d = LoadTableDialog(ids[button]);
        QVERIFY(!d->isVisible());
        // A later right click shows it, compact where it can be, with the reset values.
        release(pal->cmdTable[button], Qt::RightButton);
        QVERIFY(d->isVisible());
        // Only the Row dialog (button 2) opens expanded; the others open compact.
        QCOMPARE(d->isExpanded(), button == 2);
        QVERIFY(p.f.prompter.unexpected().isEmpty());
    }

    // The lower-case flag is set after the program is open, and the tags still come out lower
    // case. The tag builder therefore reads the setting each time it builds, not once at start.
    void lowerCaseOptionShowsAtTheNextBuild()
    {
        EditorProgram p;
        Document *w = p.open();
        app().settings.LowerCaseFlag = true;
        release(ShowTableAidlet()->cmdTable[0], Qt::LeftButton);
        QCOMPARE(w->Editor()->TextAll(), QStringLiteral("<table border>\r\n\r\n</table>\r\n"));
    }

    // Builds eight rows, one per button for each answer. addRow formats the row names from the
    // names array.
    void leftClickWithoutDocumentOffersOneAndInsertsNothing_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("answer");
        const char *const names[4] = {"Table", "Header", "Row", "Data"};
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("%s, declined", names[i]) << i << int(Answer::Cancel);
            QTest::addRow("%s, accepted", names[i]) << i << int(Answer::OK);
        }
    }
    // With no document open, the click must show the "an edit window must be open" message. The
    // given answer is returned for it. OK leaves one window open and Cancel leaves none. Even when
    // a document appears, it stays empty, so the click itself inserts nothing. pending() being 0
    // shows that the registered message really was shown.
    void leftClickWithoutDocumentOffersOneAndInsertsNothing()
    {
        QFETCH(int, button);
        QFETCH(int, answer);
        EditorProgram p;
        p.f.prompter.expectMessage(QStringLiteral("an edit window must be open"), Answer(answer));
        release(ShowTableAidlet()->cmdTable[button], Qt::LeftButton);
        QCOMPARE(p.windows(), answer == int(Answer::OK) ? 1 : 0);
        if (Document *d = ActiveDocument())
            QCOMPARE(d->Editor()->TextAll(), QString());
        QCOMPARE(p.f.prompter.pending(), 0);
        QVERIFY(p.f.prompter.unexpected().isEmpty());
    }

    // The selection runs from 0 to 11 and covers all of "<TR>\r\n</TR>" (4 + 2 + 5 characters).
    // With Center chosen, the table is wrapped in CENTER tags even though the Default box is still
    // ticked. Afterwards the caret sits at the start of "</TABLE>" and nothing is selected.
    void tableAroundSelection()
    {
        EditorProgram p;
        Document *w = p.open(QStringLiteral("<TR>\r\n</TR>"), 0, 11);
        auto *d = static_cast<frmSetupTable *>(ShowTableDialog(TableDialogId::Table));
        d->optHAlign[1]->click(); // Center, with Default still ticked
        d->cmdOK->click();
        const QString expected = QStringLiteral("<CENTER>\r\n<TABLE BORDER>\r\n<TR>\r\n</TR></TABLE>\r\n</CENTER>\r\n");
        QCOMPARE(w->Editor()->TextAll(), expected);
        QCOMPARE(w->Editor()->CaretOffset(), int(expected.indexOf(QStringLiteral("</TABLE>"))));
        QCOMPARE(w->Editor()->SelText(), QString());
    }

    // The selection runs backwards, from 6 down to 0, and is wrapped exactly as a forward one
    // would be. The caret ends at 12: "<TR>\r\n" (6) plus "ab\r\ncd" (6). That is just after the
    // wrapped text and before the added "\r\n</TR>".
    void backwardSelectionIsWrappedAsIs()
    {
        EditorProgram p;
        Document *w = p.open(QStringLiteral("ab\r\ncd"), 6, 0);
        ShowTableDialog(TableDialogId::Row)->cmdOK->click();
        const QString expected = QStringLiteral("<TR>\r\nab\r\ncd\r\n</TR>\r\n");
        QCOMPARE(w->Editor()->TextAll(), expected);
        QCOMPARE(w->Editor()->CaretOffset(), 12);
    }

    // The dialog's cell contents "x" are put in front of the selected "S", inside the TH tags.
    void cellContentsGoBeforeTheSelection()
    {
        EditorProgram p;
        Document *w = p.open(QStringLiteral("S"), 0, 1);
        auto *d = static_cast<frmSetTableHeader *>(ShowTableDialog(TableDialogId::Header));
        d->txtCellContents->setPlainText(QStringLiteral("x"));
        d->cmdOK->click();
        QCOMPARE(w->Editor()->TextAll(), QStringLiteral("<TH>xS</TH>\r\n"));
    }

    // Checks that a user's click on an option or spin arrow, or a typed key, unticks the matching
    // Default box. Filling controls from code, by reset or by reopening, must leave the boxes
    // ticked. The table dialog's vertical alignment is the exception: clicking it keeps its
    // Default box ticked.
    void userChoicesUntickDefaultsProgramFillsNever()
    {
        EditorProgram p;
        auto *row = static_cast<frmSetTableRow *>(ShowTableDialog(TableDialogId::Row));
        QVERIFY(row->chkRowDefaultVAlignment->isChecked());
        row->optVAlign[1]->click();
        QVERIFY(!row->chkRowDefaultVAlignment->isChecked());
        QVERIFY(row->chkRowDefaultAlignment->isChecked());
        row->optHAlign[2]->click();
        QVERIFY(!row->chkRowDefaultAlignment->isChecked());

        auto *table = static_cast<frmSetupTable *>(ShowTableDialog(TableDialogId::Table));
        table->optVAlign[1]->click();
        QVERIFY(table->chkDefaultValign->isChecked());

        auto *data = static_cast<frmSetTableData *>(ShowTableDialog(TableDialogId::Data));
        // An arrow step takes the Data width from its reset value to "21%", and because this is a
        // user edit it unticks Use default width.
        emit data->txtWidth->arrows->up();
        QCOMPARE(data->txtWidth->value(), QStringLiteral("21%"));
        QVERIFY(!data->chkUseDefaultWidth->isChecked());
        data->chkUseDefaultWidth->setChecked(true);
        // Typing into the spin box text counts as a user edit too, so it unticks the box that was
        // ticked again just before.
        QTest::keyClick(data->txtWidth->text, Qt::Key_5);
        QVERIFY(!data->chkUseDefaultWidth->isChecked());

        // Reset and reopening fill every control: no Default box may lose its tick.
        data->cmdResetDefaults->click();
        row->cmdResetDefaults->click();
        QVERIFY(data->chkUseDefaultWidth->isChecked());
        QVERIFY(data->chkTEDefaultAlignment->isChecked());
        QVERIFY(data->chkUseDefaultValignment->isChecked());
        QVERIFY(row->chkRowDefaultAlignment->isChecked());
        QVERIFY(row->chkRowDefaultVAlignment->isChecked());
        // A value set from code survives closing and reopening the dialog, and its Default box
        // stays ticked.
        data->txtWidth->setValue(QStringLiteral("33%"));
        data->close();
        auto *again = static_cast<frmSetTableData *>(ShowTableDialog(TableDialogId::Data));
        QCOMPARE(again->txtWidth->value(), QStringLiteral("33%"));
        QVERIFY(again->chkUseDefaultWidth->isChecked());
    }

    // Seeds the stored row settings directly. Marking rowKeep as initialised makes the dialog load
    // these values instead of its reset ones.
    void unknownAlignmentWordChoosesTheLastOption()
    {
        EditorProgram p;
        tableDialogs().row.HAlign = QStringLiteral("justify");
        tableDialogs().row.VAlign = QStringLiteral("middle");
        tableDialogs().rowKeep.Initialised = true;
        auto *row = static_cast<frmSetTableRow *>(ShowTableDialog(TableDialogId::Row));
        // "justify" matches no option, so the last horizontal option (index 2) is chosen. "middle"
        // matches option 1 even though it is lower case.
        QVERIFY(row->optHAlign[2]->isChecked());
        QVERIFY(row->optVAlign[1]->isChecked());
        // Storing the settings writes the words back from the chosen options, in upper case.
        // "justify" therefore comes back as "RIGHT".
        row->RememberSettings();
        QCOMPARE(tableDialogs().row.HAlign, QStringLiteral("RIGHT"));
        QCOMPARE(tableDialogs().row.VAlign, QStringLiteral("MIDDLE"));
    }

    // Reset puts the numbers back to 90%, 2, 2 and 1, ticks all six Default boxes and unticks No
    // border. It leaves the caption the user typed as it was.
    void resetKeepsCaption()
    {
        EditorProgram p;
        auto *d = static_cast<frmSetupTable *>(ShowTableDialog(TableDialogId::Table));
        d->txtCaption->setText(QStringLiteral("Prices"));
        d->txtTableWidth->setValue(QStringLiteral("50%"));
        d->chkDefaultTableWidth->setChecked(false);
        d->txtBorderWidth->setValue(QStringLiteral("7"));
        d->chkDefaultCellPadding->setChecked(false);
        d->cmdResetDefaults->click();
        QCOMPARE(d->txtCaption->text(), QStringLiteral("Prices"));
        QCOMPARE(d->txtTableWidth->value(), QStringLiteral("90%"));
        QCOMPARE(d->txtBorderWidth->value(), QStringLiteral("2"));
        QCOMPARE(d->txtCellSpacing->value(), QStringLiteral("2"));
        QCOMPARE(d->txtCellPadding->value(), QStringLiteral("1"));
        for (QCheckBox *c : {d->chkDefaultTableWidth, d->chkDefaultBorderWidth, d->chkDefaultCellSpacing,
                             d->chkDefaultCellPadding, d->chkDefaultHAlign, d->chkDefaultValign})
            QVERIFY2(c->isChecked(), qPrintable(c->objectName()));
        QVERIFY(!d->chkNoBorder->isChecked());
    }

    // With No border ticked, the Default border box decides between a bare BORDER and none at all.
    // With No border unticked and Default unticked, the width is written out: 2 is the reset
    // border width.
    void noBorderAndDefaultBorder_data()
    {
        QTest::addColumn<bool>("noBorder");
        QTest::addColumn<bool>("useDefault");
        QTest::addColumn<QString>("tag");
        QTest::newRow("no border, default ticked") << true << true << "<TABLE BORDER>";
        QTest::newRow("no border, default unticked") << true << false << "<TABLE>";
        QTest::newRow("width 2, default unticked") << false << false << "<TABLE BORDER=2>";
    }
    // Each row gets a fresh program, so the dialog starts from its reset values before the two
    // boxes are set.
    void noBorderAndDefaultBorder()
    {
        QFETCH(bool, noBorder);
        QFETCH(bool, useDefault);
        QFETCH(QString, tag);
        EditorProgram p;
        Document *w = p.open();
        auto *d = static_cast<frmSetupTable *>(ShowTableDialog(TableDialogId::Table));
        d->chkNoBorder->setChecked(noBorder);
        d->chkDefaultBorderWidth->setChecked(useDefault);
        d->cmdOK->click();
        QCOMPARE(w->Editor()->TextAll(), tag + QStringLiteral("\r\n\r\n</TABLE>\r\n"));
    }

    // The prompter answers the first colour dialog with red. The label shows the colour as quoted
    // hex, and its use box becomes ticked.
    void colourChoice()
    {
        EditorProgram p;
        Document *w = p.open();
        auto *d = static_cast<frmSetTableData *>(ShowTableDialog(TableDialogId::Data));
        p.f.prompter.expectColor(QColor(255, 0, 0));
        d->colours->cmdSelectColor[0]->click();
        QCOMPARE(d->colours->lblColor[0]->text(), QStringLiteral("\"FF0000\""));
        QVERIFY(d->colours->chkUseColor[0]->isChecked());
        // A cancelled colour dialog changes nothing.
        p.f.prompter.expectColor(std::nullopt);
        d->colours->cmdSelectColor[1]->click();
        QCOMPARE(d->colours->lblColor[1]->text(), QStringLiteral("\"000000\""));
        QVERIFY(!d->colours->chkUseColor[1]->isChecked());
        d->cmdOK->click();
        // Only the ticked colour reaches the tag, as BGCOLOR with a leading #.
        QCOMPARE(w->Editor()->TextAll(), QStringLiteral("<TD BGCOLOR=#FF0000></TD>\r\n"));
        QVERIFY(p.f.prompter.unexpected().isEmpty());
    }

    // The colour panel's Forward slashes box writes straight to the program-wide setting on each
    // click, without waiting for OK. The setting starts out true.
    void forwardSlashBoxSetsTheSharedOption()
    {
        EditorProgram p;
        auto *d = static_cast<frmSetTableRow *>(ShowTableDialog(TableDialogId::Row));
        QVERIFY(app().settings.UseForwardSlashes);
        d->colours->chkForwardSlashes->click();
        QVERIFY(!app().settings.UseForwardSlashes);
        d->colours->chkForwardSlashes->click();
        QVERIFY(app().settings.UseForwardSlashes);
    }

    // Opens the Table and Data dialogs with right clicks. It expands Table and types a caption and
    // two lines of Data contents, then closes the palette.
    void closingThePaletteKeepsSettingsAndSizes()
    {
        EditorProgram p;
        frmTableAidlet *pal = ShowTableAidlet();
        release(pal->cmdTable[0], Qt::RightButton);
        release(pal->cmdTable[3], Qt::RightButton);
        auto *table = static_cast<frmSetupTable *>(LoadTableDialog(TableDialogId::Table));
        auto *data = static_cast<frmSetTableData *>(LoadTableDialog(TableDialogId::Data));
        table->cmdResize->click();
        QVERIFY(table->isExpanded());
        table->txtCaption->setText(QStringLiteral("kept"));
        data->txtCellContents->setPlainText(QStringLiteral("one\ntwo"));
        QVERIFY(TableToolsLoaded());
        pal->close();
        // Runs the pending deferred deletions. Only after that are the palette and both dialogs
        // gone, and only then are the table tools unloaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!palette());
        QVERIFY(!tableDialogs().setupTable);
        QVERIFY(!tableDialogs().tableData);
        QVERIFY(!TableToolsLoaded());
        // The stored contents use \r\n line ends, while the text box uses \n.
        QCOMPARE(tableDialogs().data.Contents, QStringLiteral("one\r\ntwo"));

        // Reopening restores the Table dialog's expanded state and caption. The Data dialog comes
        // back compact, as it was, with its two lines back in the box.
        table = static_cast<frmSetupTable *>(ShowTableDialog(TableDialogId::Table));
        QVERIFY(table->isExpanded());
        QCOMPARE(table->txtCaption->text(), QStringLiteral("kept"));
        data = static_cast<frmSetTableData *>(ShowTableDialog(TableDialogId::Data));
        QVERIFY(!data->isExpanded());
        QCOMPARE(data->txtCellContents->toPlainText(), QStringLiteral("one\ntwo"));
    }

    // The tools stay loaded while any dialog is still open. Closing the Row dialog leaves the
    // Header dialog open, so the tools stay loaded. Closing Header, the last dialog, unloads them;
    // LoadTableDialog hands back the Header dialog that is already open.
    void toolsStayLoadedWhileAnyDialogIs()
    {
        EditorProgram p;
        ShowTableDialog(TableDialogId::Header);
        ShowTableDialog(TableDialogId::Row)->close();
        QVERIFY(TableToolsLoaded());
        LoadTableDialog(TableDialogId::Header)->close();
        QVERIFY(!TableToolsLoaded());
    }

    // Closing stores the position in units of 15 per pixel, so 150 becomes 2250 and 90 becomes
    // 1350. It also clears the visible flag. A palette created after deletion opens at the stored
    // place.
    void paletteKeepsItsPlace()
    {
        EditorProgram p;
        frmTableAidlet *pal = ShowTableAidlet();
        pal->move(150, 90);
        pal->close();
        QCOMPARE(app().settings.TableAidletLeft, 150.0 * 15);
        QCOMPARE(app().settings.TableAidletTop, 90.0 * 15);
        QVERIFY(!app().settings.TableAidletVisible);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pal = ShowTableAidlet();
        QCOMPARE(pal->pos(), QPoint(150, 90));
    }

    // Rows give a button index and the status text that hovering over that button must show.
    void statusLineFollowsTheMouse_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("status");
        QTest::newRow("Table") << 0 << "Left Button: Insert table tags   Right Button: Open Table Tags dialog";
        QTest::newRow("Row") << 2 << "Left Button: Insert tags for table row   Right Button: Open Table Row dialog";
    }
    // Sends a single mouse move, with no button held, at (3,3) inside the button. That move alone
    // must set the program's status line.
    void statusLineFollowsTheMouse()
    {
        QFETCH(int, button);
        QFETCH(QString, status);
        EditorProgram p;
        frmTableAidlet *pal = ShowTableAidlet();
        QWidget *b = pal->cmdTable[button];
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), b->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(b, &move);
        QCOMPARE(p.statusLine(), status);
    }

    // Later keeps the program from starting, so the ini file can be written first. Dividing by 15
    // turns Top 1500 into y 100 and Left 3000 into x 200. Since the palette was visible when the
    // file was written, it opens at start at (200, 100). Closing it then clears both the open
    // state and the visible flag.
    void paletteOpensAtStartWhereItWas()
    {
        EditorProgram p(EditorProgram::Later);
        QVERIFY(FileIO::writeAll(p.f.home() + QStringLiteral("Quire97.ini"),
                                 QByteArrayLiteral("[Display]\r\nTableAidletVisible=True\r\nTableAidletTop=1500\r\n"
                                                   "TableAidletLeft=3000\r\n")));
        p.start();
        frmTableAidlet *pal = palette();
        QVERIFY(pal);
        QVERIFY(pal->isVisible());
        QCOMPARE(pal->pos(), QPoint(200, 100));
        pal->close();
        QVERIFY(!IsToolWindowOpen(QStringLiteral("frmTableAidlet")));
        QVERIFY(!app().settings.TableAidletVisible);
    }

    // Exiting tears down the palette and the tools. Because the palette was open at exit, the ini
    // still records it as visible. Its place is stored as 45 × 15 = 675 and 60 × 15 = 900.
    void exitKeepsAnOpenPaletteOpen()
    {
        EditorProgram p;
        ShowTableAidlet()->move(60, 45);
        ShowTableDialog(TableDialogId::Header);
        QVERIFY(MainFormQueryUnload());
        QVERIFY(!palette());
        QVERIFY(!TableToolsLoaded());
        QFile ini(p.f.home() + QStringLiteral("Quire97.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray text = ini.readAll();
        QVERIFY(text.contains("TableAidletVisible=True"));
        QVERIFY(text.contains("TableAidletTop=675"));
        QVERIFY(text.contains("TableAidletLeft=900"));
    }

    // A palette shown where the program put it, never moved, is kept there at exit.
    void exitKeepsPalettesNeverMoved()
    {
        // Moving the main window first changes the spot where the program puts new palettes.
        // Neither palette is moved by the test, and their y values must be above 0. At exit, each
        // one's shown position must be stored times 15 under its own name.
        EditorProgram p;
        ToolWindows().MainHwnd->move(140, 110);
        const QPoint table = ShowTableAidlet()->pos();
        const QPoint form = ShowFormTools()->pos();
        QVERIFY(table.y() > 0 && form.y() > 0);
        QVERIFY(MainFormQueryUnload());
        QFile ini(p.f.home() + QStringLiteral("Quire97.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray text = ini.readAll();
        // Each pair holds an ini key prefix and a shown position. Adding the const char* prefix to
        // a QByteArray builds keys such as "TableAidletTop=".
        for (const auto &[name, at] : {std::pair("TableAidlet", table), std::pair("FormTools", form)}) {
            QVERIFY2(text.contains(name + QByteArray("Top=") + QByteArray::number(at.y() * 15)), text.constData());
            QVERIFY2(text.contains(name + QByteArray("Left=") + QByteArray::number(at.x() * 15)), text.constData());
        }
    }

    // The file text uses \r\n line ends. The cursor is placed between "[" and "]", so the file
    // text goes in at that point, and the dialog stays open.
    void insertFileText()
    {
        EditorProgram p;
        const QString file = p.f.tempPath(QStringLiteral("cell.txt"));
        QVERIFY(FileIO::writeAll(file, QByteArrayLiteral("from\r\nfile")));
        auto *d = static_cast<frmSetTableData *>(ShowTableDialog(TableDialogId::Data));
        d->txtCellContents->setPlainText(QStringLiteral("[]"));
        QTextCursor c = d->txtCellContents->textCursor();
        c.setPosition(1);
        d->txtCellContents->setTextCursor(c);
        p.f.prompter.expectOpenFile(file);
        d->CmdInsertTextFile->click();
        QVERIFY(d->isVisible());
        // RememberSettings copies the box into the stored contents, which is where the result is
        // read from.
        d->RememberSettings();
        QCOMPARE(tableDialogs().data.Contents, QStringLiteral("[from\r\nfile]"));
        // Cancelled: nothing changes.
        p.f.prompter.expectOpenFile(QString());
        d->CmdInsertTextFile->click();
        d->RememberSettings();
        QCOMPARE(tableDialogs().data.Contents, QStringLiteral("[from\r\nfile]"));
        QVERIFY(d->isVisible());
    }

    // The lower-case flag, the Data contents "mine" and a colspan of 2 are set before the template
    // is made. The template is then filled with option 0, 1 column and 2 rows.
    void templateGoesInAsBuilt()
    {
        EditorProgram p;
        Document *w = p.open();
        app().settings.LowerCaseFlag = true;
        auto *data = static_cast<frmSetTableData *>(ShowTableDialog(TableDialogId::Data));
        data->txtCellContents->setPlainText(QStringLiteral("mine"));
        data->txtColSpan->setValue(QStringLiteral("2"));
        auto *table = static_cast<frmSetupTable *>(ShowTableDialog(TableDialogId::Table));
        p.f.prompter.expectDialog(QStringLiteral("frmTableTemplate"), fillTemplate(0, QStringLiteral("1"), QStringLiteral("2")));
        table->cmdCreateTableTemplate->click();
        // Two rows give one header row and one data row, labelled "row 2". The Data dialog's
        // colspan is carried into the td, but the cell text is the template's placeholder, not
        // "mine". Rows are indented 5 spaces and cells 10, and the text starts with a blank line.
        const QString expected = QStringLiteral("\r\n<table border>\r\n<caption>Table caption goes here</caption>\r\n"
                                                "     <tr>\r\n          <th>Insert HEADER for column 1</th>\r\n     </tr>\r\n"
                                                "     <tr>\r\n          <td colspan=2>Insert DATA for row 2, column 1</td>\r\n"
                                                "     </tr>\r\n</table>\r\n");
        QCOMPARE(w->Editor()->TextAll(), expected);
        // After deferred deletions the table dialog is gone: a successful template closes it. The
        // Data dialog keeps its own contents, and the row count is kept.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!tableDialogs().setupTable);
        // The user's own contents stay.
        QCOMPARE(data->txtCellContents->toPlainText(), QStringLiteral("mine"));
        QCOMPARE(tableTools().TemplateRows, 2);
        QVERIFY(p.f.prompter.unexpected().isEmpty());
    }

    // Each row has one value out of the 1 to 999 range and the message it must bring up. An empty
    // rows box counts as out of range, the same as 0 or 1000.
    void templateRanges_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("rows 0") << "1" << "0" << "Number of rows must be in the range 1 to 999.";
        QTest::newRow("rows empty") << "3" << "" << "Number of rows must be in the range 1 to 999.";
        QTest::newRow("rows 1000") << "3" << "1000" << "Number of rows must be in the range 1 to 999.";
        QTest::newRow("columns 0") << "0" << "2" << "Number of columns must be in the range 1 to 999.";
    }
    // Inside the template dialog, OK with a bad value shows the message. The dialog stays
    // unaccepted and the stored result reads "CANCEL"; a Cancel click then closes it. The message
    // is registered just before that OK, so it is expected from that click only. Afterwards
    // nothing has been inserted, exactly one message was shown, titled "Table Aidlet", and the
    // table dialog is still open.
    void templateRanges()
    {
        QFETCH(QString, columns);
        QFETCH(QString, rows);
        QFETCH(QString, message);
        EditorProgram p;
        Document *w = p.open();
        auto *table = static_cast<frmSetupTable *>(ShowTableDialog(TableDialogId::Table));
        bool stayed = false;
        p.f.prompter.expectDialog(QStringLiteral("frmTableTemplate"), [&](QDialog &d) {
            auto &t = static_cast<frmTableTemplate &>(d);
            t.txtNumberOfColumns->setValue(columns);
            t.txtNumberOfRows->setValue(rows);
            p.f.prompter.expectMessage(message);
            t.cmdOK->click();
            stayed = d.result() != QDialog::Accepted && tableTools().TemplateDialogResult == QLatin1String("CANCEL");
            t.cmdCancel->click();
            return d.result();
        });
        table->cmdCreateTableTemplate->click();
        QVERIFY(stayed);
        QCOMPARE(w->Editor()->TextAll(), QString());
        QCOMPARE(p.f.prompter.messages().size(), 1);
        QCOMPARE(p.f.prompter.asked().last().title, QStringLiteral("Table Aidlet"));
        QVERIFY(tableDialogs().setupTable);
        QVERIFY(p.f.prompter.unexpected().isEmpty());
    }

    // The first template run picks option 1 with 2 columns and 2 rows, then cancels, which leaves
    // the result "CANCEL". The second run only reads what the dialog shows and cancels again.
    void templateOptionKeptAfterCancel()
    {
        EditorProgram p;
        p.open();
        auto *table = static_cast<frmSetupTable *>(ShowTableDialog(TableDialogId::Table));
        p.f.prompter.expectDialog(QStringLiteral("frmTableTemplate"),
                                  fillTemplate(1, QStringLiteral("2"), QStringLiteral("2"), false));
        table->cmdCreateTableTemplate->click();
        QCOMPARE(tableTools().TemplateDialogResult, QStringLiteral("CANCEL"));
        bool rowOption = false;
        QString rows;
        p.f.prompter.expectDialog(QStringLiteral("frmTableTemplate"), [&](QDialog &d) {
            auto &t = static_cast<frmTableTemplate &>(d);
            rowOption = t.OptHeadingPlacement[1]->isChecked();
            rows = t.txtNumberOfRows->value();
            t.cmdCancel->click();
            return d.result();
        });
        table->cmdCreateTableTemplate->click();
        // The heading option survives the cancel, but the row count does not. With no OK in this
        // program, rows shows "1".
        QVERIFY(rowOption);
        // Numbers come from the last OK only.
        QCOMPARE(rows, QStringLiteral("1"));
    }

    // Writes two pictures of different sizes, to check that the selector's own browse replaces the
    // first choice.
    void backgroundThroughTheSelector()
    {
        EditorProgram p;
        const QString first = writePicture(p.f.tempPath(QStringLiteral("Tile.PNG")), {8, 6}, Qt::red);
        const QString second = writePicture(p.f.tempPath(QStringLiteral("Other.png")), {5, 5}, Qt::blue);
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        auto *d = static_cast<frmSetupTable *>(ShowTableDialog(TableDialogId::Table));
        QVERIFY(d->colours->chkPreview->isChecked());
        p.f.prompter.expectOpenFile(first);
        bool tiled = false;
        p.f.prompter.expectDialog(QStringLiteral("frmTableBgSelector"), [&](QDialog &dialog) {
            auto &s = static_cast<frmTableBgSelector &>(dialog);
            // The picture chosen from the panel is shown tiled in the selector at its own 8 × 6
            // size.
            tiled = s.picBackground->hasTile() && s.picBackground->tile().size() == QSize(8, 6);
            // Another image, chosen inside the selector, is the one that counts.
            p.f.prompter.expectOpenFile(second);
            s.cmdBrowseForBgImage->click();
            s.cmdOK->click();
            return dialog.result();
        });
        d->colours->cmdBrowseForBgImage->click();
        QVERIFY(tiled);
        // Preview is on, so the file goes through the selector. The box shows the bare file name
        // in lower case, and the include box is ticked. The full path of the second picture is
        // kept in colorTools().BackgroundFile.
        QCOMPARE(d->colours->txtBgImage->text(), QStringLiteral("other.png"));
        QVERIFY(d->colours->chkIncludeBgAttr->isChecked());
        // The table dialog's settings take it at once.
        QCOMPARE(tableDialogs().table.BgImage, QStringLiteral("other.png"));
        QVERIFY(tableDialogs().table.UseBgImage);
        QCOMPARE(colorTools().BackgroundFile, second);
        QVERIFY(p.f.prompter.unexpected().isEmpty());
    }

    // First, cancelling in the selector leaves the box empty and the include box unticked.
    void backgroundCancelledOrWithoutPreview()
    {
        EditorProgram p;
        const QString file = writePicture(p.f.tempPath(QStringLiteral("Back.PNG")), {4, 4}, Qt::green);
        auto *d = static_cast<frmSetTableRow *>(ShowTableDialog(TableDialogId::Row));
        p.f.prompter.expectOpenFile(file);
        p.f.prompter.expectDialog(QStringLiteral("frmTableBgSelector"), [](QDialog &dialog) {
            static_cast<frmTableBgSelector &>(dialog).cmdCancel->click();
            return dialog.result();
        });
        d->colours->cmdBrowseForBgImage->click();
        QCOMPARE(d->colours->txtBgImage->text(), QString());
        QVERIFY(!d->colours->chkIncludeBgAttr->isChecked());

        // Without Preview, full path, as typed case.
        d->colours->chkPreview->setChecked(false);
        d->colours->optFullPath[0]->setChecked(true);
        d->colours->chkConvertToLowerCase->setChecked(false);
        p.f.prompter.expectOpenFile(file);
        d->colours->cmdBrowseForBgImage->click();
        QCOMPARE(d->colours->txtBgImage->text(), file);
        QVERIFY(d->colours->chkIncludeBgAttr->isChecked());
        // The row dialog's settings follow at its next apply.
        Document *w = p.open();
        d->cmdOK->click();
        QCOMPARE(w->Editor()->TextAll(), QStringLiteral("<TR BACKGROUND=\"%1\">\r\n\r\n</TR>\r\n").arg(file));
        QVERIFY(p.f.prompter.unexpected().isEmpty());
    }

    // The file holds plain text under a .gif name. The prompter expects a message with the text
    // "Error: ", and the background box stays empty.
    void unreadableBackgroundIsReported()
    {
        EditorProgram p;
        const QString bad = p.f.tempPath(QStringLiteral("broken.gif"));
        QVERIFY(FileIO::writeAll(bad, QByteArrayLiteral("not a picture")));
        auto *d = static_cast<frmSetTableHeader *>(ShowTableDialog(TableDialogId::Header));
        p.f.prompter.expectOpenFile(bad);
        p.f.prompter.expectMessage(QStringLiteral("Error: "));
        d->colours->cmdBrowseForBgImage->click();
        QCOMPARE(d->colours->txtBgImage->text(), QString());
        QVERIFY(p.f.prompter.unexpected().isEmpty());
    }
};

// QTEST_MAIN builds the application object and runs every slot. The moc include is needed because
// a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTables)
#include "tst_tables.moc"
