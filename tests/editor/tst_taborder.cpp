// Tab and Shift+Tab in the program's windows go the way a person reads the
// window: the boxes of one column one after another, a column of buttons or a
// list after the boxes it stands beside, a frame's controls together; a set
// of options is one stop (the arrows move within it). The orders expected are
// written down from the windows as they look. Text boxes let Tab go on, and a
// control with the keyboard that shows no caret or current line is marked.

#include "EditorProgram.h"
#include "ShownWindows.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "Document.h"
#include "EditorControl.h"
#include "frmQuickPublish.h"
#include "frmSiteAidlet.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

namespace {

// The options that exclude one another with `w` (none when `w` is no such option).
QList<QAbstractButton *> optionSet(const QWidget *w)
{
    const auto *option = qobject_cast<const QAbstractButton *>(w);
    QList<QAbstractButton *> set;
    if (!option || !option->isCheckable())
        return set;
    if (option->group() && option->group()->exclusive())
        return option->group()->buttons();
    if (option->autoExclusive() && option->parentWidget())
        for (QAbstractButton *b : option->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            if (b->isCheckable() && b->autoExclusive() && !b->group())
                set << b;
    return set;
}

bool stopOf(const QWidget *window, const QWidget *w)
{
    return w->window() == window && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled()
        && w->isVisibleTo(window);
}

QString withoutMarks(QString caption)
{
    return caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// What the table calls a control: the name it has in the program, else the
// name a reader hears, else its caption, else the label beside it, else the
// title of its frame. A set of options goes by one name (its name without the
// number, or its captions); the text line of a drop-down box by the box's.
QString callName(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(none)");
    while (w->parentWidget() && w->parentWidget()->focusProxy() == w)
        w = w->parentWidget();
    const QString name = w->objectName().startsWith(QLatin1String("qt_")) ? QString() : w->objectName();
    if (const QList<QAbstractButton *> set = optionSet(w); set.size() > 1) {
        if (!name.isEmpty())
            return name.section(QLatin1Char('('), 0, 0);
        QStringList captions;
        for (const QAbstractButton *option : set)
            captions << withoutMarks(option->text());
        return captions.join(QLatin1Char('/'));
    }
    if (!name.isEmpty())
        return name;
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w); button && !button->text().isEmpty())
        return withoutMarks(button->text());
    // The caption beside it: the label that names it, else the one to its left in its row.
    const QLabel *beside = nullptr;
    for (const QLabel *label : w->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const QRect at = label->geometry();
        if (label->buddy() == w)
            return withoutMarks(label->text());
        if (!label->isHidden() && !label->text().isEmpty() && at.right() < w->x() && at.center().y() >= w->y()
            && at.center().y() <= w->geometry().bottom() && (!beside || at.right() > beside->geometry().right()))
            beside = label;
    }
    if (beside)
        return withoutMarks(beside->text());
    if (const auto *frame = qobject_cast<const QGroupBox *>(w->parentWidget()); frame && !frame->title().isEmpty())
        return withoutMarks(frame->title());
    return QString::fromLatin1(w->metaObject()->className());
}

QWidget *stopCalled(QWidget *window, const QString &name)
{
    for (QWidget *w : window->findChildren<QWidget *>())
        if (stopOf(window, w) && callName(w) == name)
            return w;
    return nullptr;
}

// Asks for the window and waits until it has the keyboard.
bool activates(QWidget *window)
{
    window->activateWindow();
    return becomesActive(window);
}

// The names of where `count` presses of `key` from `from` lead.
QStringList walk(QWidget *from, qsizetype count, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QStringList seen;
    from->setFocus(Qt::TabFocusReason);
    for (qsizetype i = 0; i < count; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        seen << callName(QApplication::focusWidget());
    }
    return seen;
}

// The stops Tab can reach, a set of options once.
QList<QWidget *> stopsOf(QWidget *window)
{
    QList<QWidget *> stops;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!stopOf(window, w))
            continue;
        bool setSeen = false;
        for (QAbstractButton *option : optionSet(w))
            setSeen = setSeen || stops.contains(option);
        if (!setSeen)
            stops << w;
    }
    return stops;
}

// Where Tab does not go once round every control, or Shift+Tab does not go
// back the same way.
QStringList walkFaults(QWidget *window)
{
    const QList<QWidget *> stops = stopsOf(window);
    if (stops.size() < 2)
        return {};
    QStringList all;
    for (const QWidget *w : stops)
        all << callName(w);
    const QString title = window->objectName() + QLatin1String(": ");
    const QStringList forward = walk(stops.first(), stops.size());
    QStringList wrong;
    if (forward.last() != callName(stops.first()) || QSet<QString>(forward.begin(), forward.end()) != QSet<QString>(all.begin(), all.end()))
        wrong << title + QLatin1String("Tab: ") + forward.join(QLatin1String(", ")) + QLatin1String(" of ")
                + all.join(QLatin1String(", "));
    QStringList back = walk(stops.first(), stops.size(), Qt::ShiftModifier);
    std::reverse(back.begin(), back.end());
    back = back.mid(1) << back.first();
    if (back != forward)
        wrong << title + QLatin1String("Shift+Tab: ") + back.join(QLatin1String(", "));
    return wrong;
}

// Runs `check` on the window `name` that the command opens, shown and active
// (the layout chooser before the frames' window is answered with Enter).
bool onWindow(EditorProgram &p, Document *doc, const QString &command, const QString &name,
              const std::function<void(QWidget *)> &check)
{
    bool done = false;
    p.f.prompter.record();
    p.f.prompter.everyDialog = [&](QDialog &dialog) {
        dialog.show();
        if (dialog.objectName() == QLatin1String("frmFrames") && name != dialog.objectName() && activates(&dialog)) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return dialog.result();
        }
        if (dialog.objectName() == name && activates(&dialog)) {
            check(&dialog);
            done = true;
        }
        dialog.hide();
        return int(QDialog::Rejected);
    };
    // "right:" names a tool bar button used with the right mouse button.
    const bool right = command.startsWith(QLatin1String("right:"));
    const QString id = right ? command.mid(6) : command;
    const bool chosen = documentMenuItem(doc, id) ? chooseDocumentCommand(doc, id) : Commands().run(id, right);
    p.f.prompter.everyDialog = nullptr;
    if (chosen && !done)
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible() && activates(w)) {
                check(w);
                return true;
            }
    return done;
}

// Readies a window as a user would before reading it: `click:name` presses
// that button, `tick:name` ticks that box, `key:name:text` types into that control.
void prepare(QWidget *window, const QStringList &steps)
{
    for (const QString &step : steps) {
        const QStringList part = step.split(QLatin1Char(':'));
        QWidget *w = stopCalled(window, part.value(1));
        QVERIFY2(w, qPrintable(step));
        auto *button = qobject_cast<QAbstractButton *>(w);
        if (part.first() == QLatin1String("click") && button)
            button->click();
        else if (part.first() == QLatin1String("tick") && button && !button->isChecked())
            button->click();
        else if (part.first() == QLatin1String("key"))
            QTest::keyClicks(w, part.value(2));
        QCoreApplication::processEvents();
    }
}

// A button that does something when pressed (not one ticked or chosen).
bool pushButton(const QWidget *w)
{
    const auto *button = qobject_cast<const QAbstractButton *>(w);
    return button && !button->isCheckable() && (qobject_cast<const QPushButton *>(w) || qobject_cast<const QToolButton *>(w));
}

// In the window, each push button Tab reaches from the first control, Enter
// pressed on it: the buttons that were pressed when it should be that one
// alone. What the buttons do is cut off first, so that none closes the window
// or opens another; the presses are counted.
QStringList enterFaults(QWidget *window)
{
    const QList<QWidget *> stops = stopsOf(window);
    if (stops.isEmpty())
        return {};
    QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    buttons.removeIf([window](QAbstractButton *b) { return b->window() != window; });
    QHash<QAbstractButton *, int> pressed;
    for (QAbstractButton *b : std::as_const(buttons)) {
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::disconnect(b, &QAbstractButton::pressed, nullptr, nullptr);
        QObject::disconnect(b, &QAbstractButton::released, nullptr, nullptr);
        QObject::connect(b, &QAbstractButton::clicked, window, [&pressed, b] { ++pressed[b]; });
    }
    QList<QWidget *> reached;
    stops.first()->setFocus(Qt::TabFocusReason);
    for (qsizetype i = 0; i < stops.size(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (pushButton(focus) && !reached.contains(focus))
            reached << focus;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QStringList wrong;
    for (QWidget *button : std::as_const(reached)) {
        // Reached by Tab again, as a user comes to it.
        for (qsizetype i = 0; i < stops.size() && QApplication::focusWidget() != button; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() != button)
            continue;
        pressed.clear();
        QTest::keyClick(button, Qt::Key_Return);
        QStringList which;
        for (auto it = pressed.cbegin(); it != pressed.cend(); ++it)
            for (int n = 0; n < it.value(); ++n)
                which << callName(it.key());
        if (which != QStringList{callName(button)})
            wrong << window->objectName() + QLatin1String(": Enter on ") + callName(button) + QLatin1String(" pressed ")
                    + (which.isEmpty() ? QStringLiteral("nothing") : which.join(QLatin1String(", ")));
        if (QWidget *popup = QApplication::activePopupWidget()) {
            wrong << window->objectName() + QLatin1String(": Enter on ") + callName(button) + QLatin1String(" opened a menu");
            popup->close();
        }
    }
    for (QAbstractButton *b : std::as_const(buttons))
        QObject::disconnect(b, &QAbstractButton::clicked, window, nullptr);
    return wrong;
}

} // namespace

class TestTabOrder : public QObject {
    Q_OBJECT

private slots:
    void windowsAreReadInOrder_data();
    void windowsAreReadInOrder();
    void innerWindowsAreReadInOrder_data();
    void innerWindowsAreReadInOrder();
    void tabGoesOnceRoundEveryWindow();
    void enterPressesTheButtonTabReaches();
    void replacementTypedAfterTab();
    void urlManagerEntryTypedWithTab();
    void tabLeavesMultiLineBoxes_data();
    void tabLeavesMultiLineBoxes();
    void emptyControlShowsFocus_data();
    void emptyControlShowsFocus();
};

void TestTabOrder::windowsAreReadInOrder_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("order");
    const auto row = [](const char *title, const char *command, const char *window, const QStringList &steps,
                        const QStringList &order) {
        QTest::newRow(title) << QString::fromLatin1(command) << QString::fromLatin1(window) << steps << order;
    };
    // The boxes, then the column of buttons beside them.
    row("Replace", Cmd::Doc::mnuReplace, "frmReplace", {"key:text1:weak"},
        {"text1", "txtReplace", "P3dchkCase", "chkWholeWord", "cmdFind", "cmdReplace", "cmdcancel"});
    // Find and Cancel, two buttons one under the other at the right: a column, read after the boxes.
    row("Find", Cmd::Doc::mnuFind, "frmFind", {"key:txtFind:weak"},
        {"txtFind", "P3dchkCase", "chkWholeWord", "cmdFind", "cmdcancel"});
    row("Multiple File Replace", Cmd::Main::mnuMultiplefilereplace, "frmMultiFile", {},
        {"txtFind", "txtReplace", "chkMatchCase", "chkWholeWord", "cmdOK", "cmdCancel", "cmdResize", "lstPatterns",
         "Dir1", "cmdBrowse", "File1", "cmdSelectAll", "cmdTransfer", "chkCreateBackups", "lstSelected",
         "cmdSelectAllSelected", "cmdRemoveSelected", "cmdEdit"});
    // The buttons along the top; the site's boxes, then the list of sites beside them.
    row("Site Definition", Cmd::Main::mnuDefineRemoteSites, "frmSiteDef", {},
        {"Cancel", "Exit & Save Changes", "Site name:", "Site Address:", "Username:", "Password:", "Save password",
         "Web root:", "Sites", "New", "Delete"});
    row("Quick Publish", Cmd::Main::mnuQuickPublish, "frmQuickPublish", {},
        {"Close", "Publish", "More options", "Source File on Local Site", "Browse...",
         "Destination File on Remote Site", "on"});
    row("Quick Publish, more", Cmd::Main::mnuQuickPublish, "frmQuickPublish", {"click:More options"},
        {"Close", "Publish", "Fewer options", "Source File on Local Site", "Browse...",
         "Destination File on Remote Site", "on", "Strip web root on upload", "Use full path",
         "Force lower case file names", "Text/Binary/Auto", "Show referenced files", "Local web root...",
         "Define sites..."});
    row("Site Aidlet", Cmd::Main::mnuSiteAidlet, "frmSiteAidlet", {},
        {"Site Name:", "Username:", "Address:", "Password:", "Close", "Connect", "Local web root...", "Define sites...",
         "Status", "Strip web root on upload", "Force lower case file names", "Text/Binary/Auto",
         "Hide UNIX dot files", "Current directory on local site", "Local Site", "Up Dir", "Mk Dir", "Refresh",
         "Current directory on remote site", "Remote Site"});
    // The prefixes with Browse beside them, the address, then OK and Cancel at the right; more below.
    row("Link", Cmd::Main::cmdLink, "frmURLEntry", {},
        {"lstURLPrefixes", "cmdBrowse", "txtURL", "optFullPath", "cmdOK", "cmdCancel", "cmdResize"});
    row("Link, more", Cmd::Main::cmdLink, "frmURLEntry", {"click:cmdResize"},
        {"lstURLPrefixes", "cmdBrowse", "txtURL", "optFullPath", "cmdOK", "cmdCancel", "cmdResize", "lstURLs",
         "cmdLoadFile", "cmdSaveFile", "chkForwardSlashes", "chkConvertToLowerCase", "txtTargetFrame"});
    row("Image", Cmd::Main::cmdImage, "frmImageEntry", {},
        {"lstURLPrefixes", "cmdBrowse", "chkPreview", "txtURL", "chkIsMap", "optFullPath", "cmdOK", "cmdCancel",
         "cmdResize"});
    row("Image, more", Cmd::Main::cmdImage, "frmImageEntry", {"click:cmdResize"},
        {"lstURLPrefixes", "cmdBrowse", "chkPreview", "txtURL", "chkIsMap", "optFullPath", "cmdOK", "cmdCancel",
         "cmdResize", "lstURLs", "cmdSaveFile", "cmdLoadFile", "txtUseMap", "chkConvertToLowerCase",
         "chkForwardSlashes", "txtWidth", "txtHeight", "txtHspace", "txtVspace", "TxtAltText", "txtBorder",
         "optImagePosition"});
    row("Table Tags", Cmd::Doc::mnuTableAttributes, "frmSetupTable", {},
        {"cmdClose", "cmdResetDefaults", "cmdOK", "cmdResize", "txtCaption", "optCaptionPosition",
         "cmdCreateTableTemplate"});
    // Each colour's row read across: its button, then its box.
    row("Table Tags, more", Cmd::Doc::mnuTableAttributes, "frmSetupTable", {"click:cmdResize"},
        {"cmdClose", "cmdResetDefaults", "cmdOK", "cmdResize", "txtCaption", "optCaptionPosition",
         "cmdCreateTableTemplate", "txtTableWidth", "chkDefaultTableWidth", "txtBorderWidth", "chkDefaultBorderWidth",
         "chkNoBorder", "txtCellSpacing", "chkDefaultCellSpacing", "txtCellPadding", "chkDefaultCellPadding",
         "optHAlign", "chkDefaultHAlign", "optVAlign", "chkDefaultValign", "cmdSelectColor(0)", "chkUseColor(0)",
         "cmdSelectColor(1)", "chkUseColor(1)", "cmdSelectColor(2)", "chkUseColor(2)", "cmdSelectColor(3)",
         "chkUseColor(3)", "txtBgImage", "cmdBrowseForBgImage", "chkIncludeBgAttr", "chkConvertToLowerCase",
         "chkForwardSlashes", "optFullPath", "chkPreview"});
    row("Text Box", Cmd::Doc::mnuSpecialTextBox, "frmTextInput", {},
        {"cmdClose", "cmdOK", "cmdResize", "optTextInputType", "txtCaption", "txtVariableName", "chkAdvanced"});
    row("Text Box, advanced", Cmd::Doc::mnuSpecialTextBox, "frmTextInput", {"tick:chkAdvanced"},
        {"cmdClose", "cmdOK", "cmdResize", "optTextInputType", "txtCaption", "txtVariableName", "chkAdvanced",
         "optCaptionPosition", "chkVariableAsCaption", "optEndTag", "txtMaxLength", "chkPassword", "chkHidden",
         "txtDefault", "txtInputWidth"});
    // The left column (sample and background) before the colours beside it.
    row("Background Aidlet", Cmd::Doc::mnuCmdSetColors, "frmColorSelect", {},
        {"Color/Image", "Text/Link/Visited link/Active link/Background", "Color picker...", "Hex/Decimal", "Red (R)",
         "Green (G)", "Blue (B)", "BODY tag", "Apply", "Close"});
    // The two boxes of the column, then Browse and the prefixes as tall as both.
    row("Embed", Cmd::Doc::mnuEmbegTag, "frmEmbed", {},
        {"Close", "Reset defaults", "Apply", "Source URL:", "Name:", "Browse...", "URL Prefixes",
         "Optional Parameters:", "Convert file names to lower case", "Forward slashes in path names", "Width:",
         "Height:", "Palette:", "Foreground/Background"});
    row("Frames Setup", Cmd::Main::mnuQuickFrames, "frmFillFrames", {"key:Picture1:1", "tick:chkAdvanced"},
        {"Picture1", "cmdCreateFrameSet", "cmdClose", "chkAdvanced", "optScrolling", "chkResizeable", "txtSourceURL",
         "cmdBrowse", "optPrefix", "optFullPath", "chkForwardSlashes", "chkConvertToLowerCase", "txtName",
         "txtMarginWidth", "chkBorder", "txtMarginHeight", "txtFrameSpacing"});
    // The buttons at the top, then each panel's frames row by row.
    row("Marquee", Cmd::Doc::mnuSpecialMarquee, "frmMarquee", {},
        {"Apply marquee tags", "Close", "Scroll/Slide/Alternate", "Include attribute: Behavior", "Infinite",
         "Include attribute: Loop", "Scroll Amount", "Include attribute: Scroll Amount", "Scroll Delay",
         "Include attribute: Scroll Delay", "Left/Right", "Include attribute: Direction", "Height (%):",
         "Include attribute: Height", "Width (%):", "Include attribute: Width", "Vspace", "Include attribute: Vspace",
         "Top/Middle/Bottom", "Include attribute: Alignment", "Select background color...",
         "Include attribute: Background color"});
    // The two boxes an entry is typed into, side by side under their titles, then the lists below them.
    row("URL Manager", Cmd::Doc::mnuURLEditBuildURLFiles, "frmURLData", {},
        {"txtURL", "txtComment", "lstURLs", "lstComments", "Clear before loading new file/Append new file", "cmdOK",
         "cmdExit"});
    row("File search", Cmd::Main::mnufileusefilesearch, "frmFindFile", {},
        {"cmbPattern", "folderBox", "cmdBrowse", "lstFiles", "Command1(0)", "Command1(2)", "cmdOpenFiles"});
    row("Edit User Tools", Cmd::Main::mnuoptEditUserTools, "frmEditUserTools", {},
        {"txtEditStart", "txtEditEnd", "chkAutosetHTMLTags", "cmdInsert", "cmdReplace", "cmdAppend", "lstTools",
         "cmdDelete", "cmdCancel", "cmdOK"});
    row("User Tools", Cmd::Main::cmdUserTools, "frmUserTools", {},
        {"cmdApplytags", "txtEditStart", "txtEditEnd", "cmdResize", "cmdClose", "cmdFile", "cmdEdit", "lstUserTools"});
    // The two boxes, then the column of buttons at their right.
    row("Horizontal line", Cmd::Doc::mnuHorizontalLine, "frmHrule", {},
        {"Size", "Width", "Left/Center/Right", "No shade", "Apply", "Close"});
    // The left column whole before the regions beside it. There "Load Picture..." and Delete stand in
    // a row above the tools: Delete, one button alone at the right edge, is no column of buttons
    // to read after the rest.
    row("Image map", Cmd::Doc::mnuQuickMap, "frmQMAP", {},
        {"cmdOK", "cmdCreateMap", "cmdResize", "txtMapName", "lstHotSpots", "cmdMoveUp", "cmdMoveDown", "txtHotSpot",
         "cmdLoad", "btnTool"});
    row("Form", Cmd::Doc::mnuSpecialFormattributes, "frmFormInput", {},
        {"cmdClose", "cmdOK", "cmdResize", "txtMethod", "txtAction", "cmdCreateFormTemplate"});
    row("Radio button", Cmd::Doc::mnuSpecialradiobutton, "frmRadioButtonTags", {},
        {"cmdClose", "cmdOK", "cmdResize", "txtCaption", "txtName", "chkAdvanced"});
    row("Check box", Cmd::Doc::mnuSpecialCheckbox, "frmCheckBoxTags", {},
        {"cmdClose", "cmdOK", "cmdResize", "txtCaption", "txtName", "chkAdvanced"});
    row("Font attributes", Cmd::Doc::mnuSpecialFontAttributes, "frmFonts", {},
        {"Apply font tags", "Close", "FACE", "Include attribute: FACE", "Select color...", "Include attribute: COLOR",
         "SIZE", "+", "-", "Include attribute: SIZE"});
    row("Sound", Cmd::Doc::mnuSpecialSoundAttributes, "frmSound", {},
        {"Apply sound tags", "Close", "File name:", "Browse...", "cmdTest", "All lower case",
         "Use file name only/Use full path", "Loop", "Infinite", "Include attribute"});
    // The buttons along the top, the clip's box with its options, the prefixes beside it, then the options below.
    row("Video Clip", Cmd::Doc::mnuVideoClip, "frmVideo", {},
        {"Browse...", "Preview", "OK", "Close", "More options", "Video Clip URL", "Use full path/Use file name only",
         "URL Prefixes", "Show controls?", "Page opened", "Mouse over top", "Loop count:", "Infinite", "Loop delay:"});
    row("Page creator", Cmd::Main::mnuUrlAutoCreateBrowserPage, "frmAutoPageCreate", {},
        {"HTML Document Title:", "Image...", "Image file", "Main Heading:", "Horizontal Line after: Main Heading",
         "Subheading:", "Horizontal Line after: Subheading", "Descriptive Text:", "Use text from File ...",
         "Horizontal Line after: Descriptive Text", "URL File:", "Select URL File...", "Create URL File...",
         "Unnumbered List/Numbered List", "Double Space", "Append to previous page", "Create Browser Page", "Close"});
    row("ActiveX object", Cmd::Doc::mnuOLE, "frmObjects", {},
        {"Close", "Reset defaults", "Apply object tags", "More options", "Use file name only/Use full path", "ID:",
         "Declare", "Shapes", "URL Prefixes", "Class ID:", "cmdBrowseForClassID", "cmdInsClsid", "Code Base:",
         "Browse...", "Code Type:", "Data:", "Browse...", "Type:", "cmdDefineParameters"});
    row("Applet", Cmd::Doc::mnuAppletTag, "frmAppletTag", {},
        {"Close", "Reset defaults", "Apply", "Code:", "Browse...", "Code Base:", "Include base from ", "URL Prefixes",
         "Name:", "Alt Text:", "cmdDefineParameters", "Convert file names to lower case",
         "Forward slashes in path names", "Width:", "Height:", "Hspace:", "Vspace:"});
    // A user button used with the right mouse button: its editor.
    row("User button editor", "right:cmdUser(2)", "frmEditUserDefinedButtons", {},
        {"cmdCancel", "cmdOK", "txtEditStart", "txtEditEnd", "chkAutosetHTMLTags", "txtButtonCaption"});
    row("Text search", Cmd::Main::mnuFileUseTextSearch, "frmFindText", {},
        {"txtFind", "chkCaseSensitive", "cmbPattern", "folderBox", "cmdBrowse", "lstFiles", "Command1(0)",
         "Command1(2)", "cmdOpenFiles"});
}

// Tab from the first control goes through the rest in the order of the table
// and back to the first; Shift+Tab goes the other way.
void TestTabOrder::windowsAreReadInOrder()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, order);
    EditorProgram p;
    app().settings.WebRootQueryPending = false;
    Document *doc = p.open(QStringLiteral("<P>text</P>"));
    if (window == QLatin1String("frmSiteAidlet") || window == QLatin1String("frmQuickPublish")) {
        p.f.prompter.expectMessage(QStringLiteral("Do you want to save it"), Answer::No);
        p.f.prompter.expectMessage(QStringLiteral("not yet defined any remote sites"), Answer::No);
    }
    QStringList forward, back;
    const bool opened = onWindow(p, doc, command, window, [&](QWidget *w) {
        prepare(w, steps);
        QWidget *first = stopCalled(w, order.first());
        QVERIFY2(first, qPrintable(order.first()));
        forward = walk(first, order.size());
        back = walk(first, order.size(), Qt::ShiftModifier);
    });
    QVERIFY(opened);
    QStringList expected = order.mid(1) << order.first();
    QCOMPARE(forward, expected);
    expected = order;
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(back, expected);
}

// The same for the windows a dialog's own button opens.
void TestTabOrder::innerWindowsAreReadInOrder_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button"); // of the window, opens the inner one
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QStringList>("order");
    // The name and value boxes, then the list of parameters below them.
    QTest::newRow("Applet's parameters") << QString::fromLatin1(Cmd::Doc::mnuAppletTag) << "frmAppletTag"
                                         << "cmdDefineParameters" << "frmDefParams"
                                         << QStringList{"Name", "Value", "Value Type", "Data Type", "Insert", "Replace",
                                                        "Append", "Parameters", "Delete", "Cancel", "OK"};
}

void TestTabOrder::innerWindowsAreReadInOrder()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, inner);
    QFETCH(QStringList, order);
    EditorProgram p;
    Document *doc = p.open(QStringLiteral("<P>text</P>"));
    QStringList forward, back;
    bool shown = false;
    p.f.prompter.expectDialog(inner, [&](QDialog &d) {
        d.show();
        if ((shown = activates(&d))) {
            if (QWidget *first = stopCalled(&d, order.first())) {
                forward = walk(first, order.size());
                back = walk(first, order.size(), Qt::ShiftModifier);
            }
        }
        d.hide();
        return int(QDialog::Rejected);
    });
    QVERIFY(chooseDocumentCommand(doc, command));
    QWidget *opener = shownWindow(window);
    QVERIFY(opener && activates(opener));
    auto *b = opener->findChild<QAbstractButton *>(button);
    QVERIFY2(b, qPrintable(button));
    b->click();
    QVERIFY(shown);
    QStringList expected = order.mid(1) << order.first();
    QCOMPARE(forward, expected);
    expected = order;
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(back, expected);
}

// In every window a menu item or tool bar button opens, Tab goes once round
// all its controls and Shift+Tab goes back the same way.
void TestTabOrder::tabGoesOnceRoundEveryWindow()
{
    EditorProgram p;
    p.f.prompter.record();
    Document *doc = p.open(QStringLiteral("<P>text</P>"));
    QStringList wrong;
    QStringList visited;
    VisitEveryOpenedWindow(p, doc, [&](QWidget *window) {
        if (window == static_cast<QWidget *>(p.main) || !activates(window))
            return;
        visited << window->objectName();
        wrong << walkFaults(window);
    });
    qInfo().noquote() << "visited:" << visited.join(QLatin1Char(' '));
    QVERIFY(visited.size() > 20);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// In every window a menu item or tool bar button opens, dialogs and tool
// windows alike: Enter on a push button Tab has reached presses that button
// and no other (not the window's default button), and never nothing.
void TestTabOrder::enterPressesTheButtonTabReaches()
{
    EditorProgram p;
    app().settings.WebRootQueryPending = false;
    p.f.prompter.record();
    Document *doc = p.open(QStringLiteral("<P>text</P>"));
    QStringList wrong;
    QStringList visited;
    VisitEveryOpenedWindow(p, doc, [&](QWidget *window) {
        if (window == static_cast<QWidget *>(p.main) || !activates(window))
            return;
        visited << window->objectName();
        wrong << enterFaults(window);
    });
    // The publishing windows as they open once the first-use questions are past.
    for (const std::function<QWidget *()> &open : {std::function<QWidget *()>(&frmQuickPublish::Open),
                                                    std::function<QWidget *()>(&frmSiteAidlet::Open)}) {
        QWidget *window = open();
        QVERIFY(window && activates(window));
        visited << window->objectName();
        wrong << enterFaults(window);
    }
    qInfo().noquote() << "visited:" << visited.join(QLatin1Char(' '));
    QVERIFY(visited.size() > 20);
    for (const char *toolWindow : {"frmQuickPublish", "frmSiteAidlet", "frmMultiFile", "frmFind", "frmReplace"})
        QVERIFY2(visited.contains(QLatin1String(toolWindow)), toolWindow);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// Typed as a user types: the find text, Tab, the replacement. Tab goes to the
// replacement box, so the blank of the replacement presses nothing.
void TestTabOrder::replacementTypedAfterTab()
{
    EditorProgram p;
    Document *doc = p.open(QStringLiteral("<P>one weak two weak three</P>"));
    p.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.main));
    doc->FocusEditor();
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::ControlModifier);
    QPointer<QWidget> replace;
    QVERIFY(QTest::qWaitFor([&] { return (replace = shownWindow(QStringLiteral("frmReplace"))); }));
    QVERIFY(becomesActive(replace));
    // Each key goes where the keyboard is then, as a typist's do.
    const auto type = [](const QString &text) {
        for (const QChar c : text)
            if (QWidget *to = QApplication::focusWidget())
                QTest::keyClick(to, c.toLatin1());
    };
    type(QStringLiteral("weak"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    type(QStringLiteral("every week"));
    QVERIFY2(p.f.prompter.unexpected().isEmpty(), qPrintable(p.f.prompter.unexpected().join(QLatin1Char('\n'))));
    QVERIFY(replace);
    auto *box = replace->findChild<QLineEdit *>(QStringLiteral("txtReplace"));
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("every week"));
    QCOMPARE(replace->findChild<QLineEdit *>(QStringLiteral("text1"))->text(), QStringLiteral("weak"));
    QCOMPARE(doc->Editor()->TextAll(), QStringLiteral("<P>one weak two weak three</P>"));
}

// The URL Manager as a user fills it: the URL, Tab, the description, Enter.
// Both go into their lists as one entry; nothing reaches the lists' type-ahead.
void TestTabOrder::urlManagerEntryTypedWithTab()
{
    EditorProgram p;
    Document *doc = p.open();
    QStringList urls, comments;
    bool typed = false;
    p.f.prompter.expectDialog(QStringLiteral("frmURLData"), [&](QDialog &d) {
        QTimer::singleShot(0, &d, [&] {
            if (activates(&d)) {
                const auto type = [](const QString &text) {
                    for (const QChar c : text)
                        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
                };
                type(QStringLiteral("http://one.example/"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                type(QStringLiteral("the one site"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                typed = true;
                for (const char *name : {"lstURLs", "lstComments"}) {
                    auto *list = d.findChild<QAbstractItemView *>(QLatin1String(name));
                    QStringList &rows = QLatin1String(name) == QLatin1String("lstURLs") ? urls : comments;
                    for (int i = 0; list && i < list->model()->rowCount(); ++i)
                        rows << list->model()->index(i, 0).data().toString();
                }
            }
            d.done(QDialog::Rejected);
        });
        return d.exec();
    });
    QVERIFY(chooseDocumentCommand(doc, Cmd::Doc::mnuURLEditBuildURLFiles));
    QVERIFY(typed);
    QCOMPARE(urls, QStringList{QStringLiteral("http://one.example/")});
    QCOMPARE(comments, QStringList{QStringLiteral("the one site")});
}

void TestTabOrder::tabLeavesMultiLineBoxes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("Embed tag's parameters") << Cmd::Doc::mnuEmbegTag << "frmEmbed";
    QTest::newRow("Background Aidlet's BODY tag") << Cmd::Doc::mnuCmdSetColors << "frmColorSelect";
    QTest::newRow("Table header's contents") << Cmd::Doc::mnuHeaderattributes << "frmSetTableHeader";
    QTest::newRow("Text search's text") << Cmd::Main::mnuFileUseTextSearch << "frmFindText";
}

// Tab and Shift+Tab in a box of several lines move to the next and back; no
// tab character goes in (and from there into the tag).
void TestTabOrder::tabLeavesMultiLineBoxes()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    EditorProgram p;
    Document *doc = p.open();
    QString wrong = QStringLiteral("not checked");
    const bool opened = onWindow(p, doc, command, window, [&wrong](QWidget *w) {
        auto *box = w->findChild<QPlainTextEdit *>();
        if (!box) {
            wrong = QStringLiteral("no box");
            return;
        }
        box->setPlainText(QStringLiteral("a=1"));
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Tab);
        const bool left = !box->hasFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        const bool back = box->hasFocus();
        QTest::keyClick(box, Qt::Key_Tab, Qt::ShiftModifier);
        const bool leftBack = !box->hasFocus();
        wrong = !left ? QStringLiteral("Tab stayed") : !back ? QStringLiteral("Shift+Tab went elsewhere")
                : !leftBack ? QStringLiteral("Shift+Tab stayed") : box->toPlainText() != QLatin1String("a=1")
                ? QStringLiteral("typed: ") + box->toPlainText() : QString();
    });
    QVERIFY(opened);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestTabOrder::emptyControlShowsFocus_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control"); // its object name, reader's name or class
    QTest::newRow("Selection list's items") << Cmd::Doc::mnuSpecialSelectionList << "frmSelectionListInput"
                                            << "lstButtons";
    QTest::newRow("URL Manager's comments") << Cmd::Doc::mnuURLEditBuildURLFiles << "frmURLData"
                                            << "lstComments";
    QTest::newRow("Site Aidlet's log") << Cmd::Main::mnuSiteAidlet << "frmSiteAidlet" << "QPlainTextEdit";
}

// An empty list, or a text box that shows no caret, is marked while it has
// the keyboard, as a list with lines marks its current line.
void TestTabOrder::emptyControlShowsFocus()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, control);
    EditorProgram p;
    app().settings.WebRootQueryPending = false;
    Document *doc = p.open();
    if (window == QLatin1String("frmSiteAidlet")) {
        p.f.prompter.expectMessage(QStringLiteral("Do you want to save it"), Answer::No);
        p.f.prompter.expectMessage(QStringLiteral("not yet defined any remote sites"), Answer::No);
    }
    QImage focused, unfocused;
    const bool opened = onWindow(p, doc, command, window, [&](QWidget *w) {
        QWidget *box = nullptr;
        for (QWidget *c : w->findChildren<QWidget *>())
            if (c->objectName() == control || c->accessibleName() == control
                || QLatin1String(c->metaObject()->className()) == control) {
                box = c;
                break;
            }
        auto *area = qobject_cast<QAbstractScrollArea *>(box);
        QVERIFY(area);
        if (auto *list = qobject_cast<QAbstractItemView *>(area))
            QCOMPARE(list->model()->rowCount(list->rootIndex()), 0);
        if (auto *text = qobject_cast<QPlainTextEdit *>(area))
            text->clear();
        area->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(area->hasFocus());
        focused = area->viewport()->grab().toImage();
        QTest::keyClick(area, Qt::Key_Tab);
        QTRY_VERIFY(!area->hasFocus());
        unfocused = area->viewport()->grab().toImage();
    });
    QVERIFY(opened);
    QVERIFY(!focused.isNull());
    QVERIFY(focused != unfocused);
}

QTEST_MAIN(TestTabOrder)
#include "tst_taborder.moc"
