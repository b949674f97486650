/*
 * Builds three dialogs that insert tags into the active editor: an embed dialog and a script
 * dialog shown modally through the prompter, and an applet dialog kept as one modeless window.
 * Each dialog copies its widgets into a settings struct held in app state on Apply or Close, and
 * its constructor copies that struct back on every opening after the first, which the state's
 * loadedBefore flag tracks. Apply saves first, then passes the kept struct to a builder and
 * inserts the result or wraps it around the selection. The applet dialog also stores PARAM lines
 * from DefineParameters straight into its kept settings.
 */
#include "frmEmbed.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "ElementWidgets.h"
#include "PlainText.h"
#include "Prompter.h"
#include "frmDefParams.h"
#include "modTagInsert.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Builds the "URL Prefixes" combo for one target box. It starts with no current item, so it shows
// blank rather than a prefix. Choosing an entry inserts its text at the target's cursor and sends
// focus back there, so the user can keep typing after the prefix.
QComboBox *prefixList(QWidget *parent, QLineEdit *target)
{
    auto *list = new QComboBox(parent);
    list->setMinimumContentsLength(10);
    // The prefix list is read once, when the combo is built, using the LowerCaseFlag setting in
    // effect at that moment.
    list->addItems(UrlPrefixes(app().settings.LowerCaseFlag));
    list->setCurrentIndex(-1);
    // The target is the connection's context object, so the connection ends when the target box is
    // destroyed.
    QObject::connect(list, &QComboBox::activated, target, [list, target](int index) {
        target->insert(list->itemText(index));
        target->setFocus();
    });
    return list;
}

// A narrow box for the numeric fields. It has no validator, so any text is accepted and saved
// exactly as typed.
QLineEdit *numberBox(QWidget *parent)
{
    auto *b = new QLineEdit(parent);
    b->setMaximumWidth(70);
    return b;
}

// Runs a dialog modally through the app's prompter. Without a prompter it returns silently and
// nothing is shown. The dialog lives on the stack and is destroyed when execDialog returns, so
// only the kept state in app() carries values to the next opening.
template <class Dialog> void showModal(const QString &name)
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    Dialog dialog(prompter->parentWidget());
    dialog.adjustSize();
    CenterForm(&dialog);
    prompter->execDialog(dialog, name);
}
} // namespace

// --- EMBED ----------------------------------------------------------------------

EmbedDialogState &embedDialogState()
{
    // The state lives in app() rather than in the dialog, so the kept fields outlast each
    // short-lived modal instance.
    return app().state<EmbedDialogState>();
}

// The form is reset to defaults first. On the first opening it keeps those defaults and only sets
// loadedBefore. Every later opening then overwrites each field from the kept settings.
frmEmbed::frmEmbed(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEmbed"));
    setWindowTitle(QStringLiteral("Embed Tag"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdResetDefaults = new QPushButton(QStringLiteral("&Reset defaults"), this);
    cmdOK = new QPushButton(QStringLiteral("&Apply"), this);
    txtSrcURL = new QLineEdit(this);
    txtSrcURL->setMinimumWidth(280);
    cmdBrowseForSrc = new QPushButton(QStringLiteral("Browse..."), this);
    auto *prefixes = new QGroupBox(QStringLiteral("URL Prefixes"), this);
    lstURLPrefixes = prefixList(prefixes, txtSrcURL);
    (new QVBoxLayout(prefixes))->addWidget(lstURLPrefixes);
    txtName = new QLineEdit(this);
    txtParameters = new QPlainTextEdit(this);
    txtParameters->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtParameters->setFixedHeight(90);
    chkConvertToLowerCase = new QCheckBox(QStringLiteral("Convert file names to lower case"), this);
    chkForwardSlashes = new QCheckBox(QStringLiteral("Forward slashes in path names"), this);
    txtWidth = numberBox(this);
    txtHeight = numberBox(this);
    chkPalette = new QCheckBox(QStringLiteral("Palette:"), this);
    optPalette[0] = new QRadioButton(QStringLiteral("Foreground"), this);
    optPalette[1] = new QRadioButton(QStringLiteral("Background"), this);

    auto *top = new QHBoxLayout;
    top->addWidget(cmdClose);
    top->addWidget(cmdResetDefaults);
    top->addStretch();
    top->addWidget(cmdOK);
    auto *g = new QGridLayout;
    g->addWidget(PlainLabelFor(QStringLiteral("Source URL:"), txtSrcURL, this), 0, 0);
    g->addWidget(txtSrcURL, 0, 1);
    g->addWidget(cmdBrowseForSrc, 0, 2);
    g->addWidget(prefixes, 0, 3, 2, 1);
    g->addWidget(PlainLabelFor(QStringLiteral("Name:"), txtName, this), 1, 0);
    g->addWidget(txtName, 1, 1);
    g->addWidget(PlainLabelFor(QStringLiteral("Optional Parameters:"), txtParameters, this), 2, 0, 1, 2);
    g->addWidget(txtParameters, 3, 0, 1, 4);
    g->addWidget(chkConvertToLowerCase, 4, 0, 1, 2);
    g->addWidget(chkForwardSlashes, 5, 0, 1, 2);
    auto *size = new QHBoxLayout;
    size->addWidget(PlainLabelFor(QStringLiteral("Width:"), txtWidth, this));
    size->addWidget(txtWidth);
    size->addWidget(PlainLabelFor(QStringLiteral("Height:"), txtHeight, this));
    size->addWidget(txtHeight);
    size->addSpacing(20);
    size->addWidget(chkPalette);
    size->addWidget(optPalette[0]);
    size->addWidget(optPalette[1]);
    size->addStretch();
    g->addLayout(size, 6, 0, 1, 4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(g);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmEmbed::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmEmbed::reject);
    connect(cmdResetDefaults, &QPushButton::clicked, this, &frmEmbed::ResetEmbedDefaults);
    connect(cmdBrowseForSrc, &QPushButton::clicked, this, &frmEmbed::cmdBrowseForSrc_Click);
    AddHelpKey(this, 616);

    ResetEmbedDefaults();
    EmbedDialogState &s = embedDialogState();
    if (s.loadedBefore)
        RestoreEmbedSettings();
    else
        s.loadedBefore = true;
    txtSrcURL->setFocus();
}

// Close and Escape both come here. Saving at this point means the next opening restores what was
// typed, even when nothing was inserted.
void frmEmbed::reject()
{
    SaveEmbedSettings();
    QDialog::reject();
}

// The single-line fields are trimmed before they are kept. Width and height stay text, so an empty
// box is kept as an empty string.
void frmEmbed::SaveEmbedSettings()
{
    EmbedSettings &k = embedDialogState().kept;
    k.srcUrl = txtSrcURL->text().trimmed();
    k.width = txtWidth->text().trimmed();
    k.height = txtHeight->text().trimmed();
    k.lowerCase = chkConvertToLowerCase->isChecked();
    k.forwardSlashes = chkForwardSlashes->isChecked();
    k.palette = chkPalette->isChecked();
    k.name = txtName->text().trimmed();
    // The box shows bare line ends; the kept text has CR LF between lines.
    QString params = txtParameters->toPlainText();
    // Only spaces are stripped from the two ends; blank lines and tabs stay. For example, "  a\nb
    // " is kept as "a\r\nb".
    while (params.startsWith(u' '))
        params.remove(0, 1);
    while (params.endsWith(u' '))
        params.chop(1);
    k.parameters = params.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Only the Foreground choice is tested. Because the two radio buttons are exclusive, false
    // means Background.
    k.foreground = optPalette[0]->isChecked();
}

// Reverses the line-end conversion in SaveEmbedSettings, so a kept "a\r\nb" shows as two lines in
// the box.
void frmEmbed::RestoreEmbedSettings()
{
    const EmbedSettings k = embedDialogState().kept;
    txtSrcURL->setText(k.srcUrl);
    txtName->setText(k.name);
    chkConvertToLowerCase->setChecked(k.lowerCase);
    chkForwardSlashes->setChecked(k.forwardSlashes);
    chkPalette->setChecked(k.palette);
    txtWidth->setText(k.width);
    txtHeight->setText(k.height);
    // A kept foreground of false checks Background (index 1).
    optPalette[k.foreground ? 0 : 1]->setChecked(true);
    txtParameters->setPlainText(QString(k.parameters).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Changes only the widgets; the kept settings still hold the old values until the next save.
void frmEmbed::ResetEmbedDefaults()
{
    txtSrcURL->clear();
    txtName->clear();
    txtParameters->clear();
    chkConvertToLowerCase->setChecked(true);
    chkForwardSlashes->setChecked(true);
    chkPalette->setChecked(false);
    optPalette[0]->setChecked(true);
    txtWidth->clear();
    txtHeight->clear();
}

// Saving first lets BuildEmbedTag read the form exactly as it stands. With no active editor
// nothing is inserted, but the dialog still closes with accept.
void frmEmbed::cmdOK_Click()
{
    SaveEmbedSettings();
    if (EditorControl *editor = ActiveEditor()) {
        const QString text = BuildEmbedTag(embedDialogState().kept, app().settings.LowerCaseFlag);
        {
            // The pause lasts only for the insertion; the inner block ends it before focus moves
            // back to the editor.
            RedrawPause pause(editor);
            InsertTextColored(editor, text);
        }
        FocusDocumentEditor(editor);
    }
    accept();
}

// An empty path means the chooser was cancelled, and the box is left alone. The path is inserted
// at the cursor, so a prefix chosen earlier stays in front of it.
void frmEmbed::cmdBrowseForSrc_Click()
{
    QString path = ChooseAnyFile();
    if (path.isEmpty())
        return;
    // Lower-casing follows this dialog's check box.
    if (chkConvertToLowerCase->isChecked())
        path = path.toLower();
    // Slash conversion follows the app setting UseForwardSlashes, not chkForwardSlashes.
    if (app().settings.UseForwardSlashes)
        path = BackslashToSlash(path);
    txtSrcURL->insert(path);
}

void ShowEmbedDialog()
{
    showModal<frmEmbed>(QStringLiteral("frmEmbed"));
}

// --- APPLET ---------------------------------------------------------------------

AppletDialogState &appletDialogState()
{
    return app().state<AppletDialogState>();
}

// A guarded pointer to the single applet window. It reads null once the window is deleted, which
// ShowWindow tests before creating a new one.
QPointer<frmAppletTag> &openAppletDialog()
{
    return app().state<QPointer<frmAppletTag>>();
}

// A modeless window with a minimize button. WA_DeleteOnClose deletes it on every close, so
// reopening always builds a fresh instance. Unlike the embed dialog, it does not call
// ResetAppletDefaults here.
frmAppletTag::frmAppletTag(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("frmAppletTag"));
    setWindowTitle(QStringLiteral("Applet tag"));
    setAttribute(Qt::WA_DeleteOnClose);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdResetDefaults = new QPushButton(QStringLiteral("&Reset defaults"), this);
    cmdOK = new QPushButton(QStringLiteral("&Apply"), this);
    cmdOK->setDefault(true);
    txtCode = new QLineEdit(this);
    txtCode->setMinimumWidth(240);
    cmdBrowseForCode = new QPushButton(QStringLiteral("Browse..."), this);
    txtCodeBase = new QLineEdit(this);
    chkIncludeBase = new QCheckBox(QStringLiteral("Include base from "), this);
    auto *prefixes = new QGroupBox(QStringLiteral("URL Prefixes"), this);
    lstURLPrefixes = prefixList(prefixes, txtCodeBase);
    (new QVBoxLayout(prefixes))->addWidget(lstURLPrefixes);
    txtAppName = new QLineEdit(this);
    txtAltText = new QLineEdit(this);
    cmdDefineParameters = new QPushButton(QStringLiteral("Define Parameters"), this);
    cmdDefineParameters->setObjectName(QStringLiteral("cmdDefineParameters"));
    chkConvertToLowerCase = new QCheckBox(QStringLiteral("Convert file names to lower case"), this);
    chkForwardSlashes = new QCheckBox(QStringLiteral("Forward slashes in path names"), this);
    txtAppWidth = numberBox(this);
    txtAppHeight = numberBox(this);
    txtHspace = numberBox(this);
    txtVspace = numberBox(this);

    auto *top = new QHBoxLayout;
    top->addWidget(cmdClose);
    top->addWidget(cmdResetDefaults);
    top->addStretch();
    top->addWidget(cmdOK);
    auto *g = new QGridLayout;
    g->addWidget(PlainLabelFor(QStringLiteral("Code:"), txtCode, this), 0, 0);
    g->addWidget(txtCode, 0, 1);
    g->addWidget(cmdBrowseForCode, 0, 2);
    g->addWidget(PlainLabelFor(QStringLiteral("Code Base:"), txtCodeBase, this), 1, 0);
    g->addWidget(txtCodeBase, 1, 1);
    auto *base = new QHBoxLayout;
    base->addWidget(chkIncludeBase);
    base->addWidget(PlainLabel(QStringLiteral("Code file name"), this));
    g->addLayout(base, 2, 1);
    g->addWidget(prefixes, 1, 2, 2, 1);
    g->addWidget(PlainLabelFor(QStringLiteral("Name:"), txtAppName, this), 3, 0);
    g->addWidget(txtAppName, 3, 1);
    g->addWidget(PlainLabelFor(QStringLiteral("Alt Text:"), txtAltText, this), 4, 0);
    g->addWidget(txtAltText, 4, 1);
    g->addWidget(cmdDefineParameters, 4, 2);
    g->addWidget(chkConvertToLowerCase, 5, 0, 1, 2);
    g->addWidget(chkForwardSlashes, 6, 0, 1, 2);
    auto *size = new QHBoxLayout;
    // Pairs each caption with its box, so each label is tied to the box it names.
    for (auto [label, box] : {std::pair{"Width:", txtAppWidth}, std::pair{"Height:", txtAppHeight},
                              std::pair{"Hspace:", txtHspace}, std::pair{"Vspace:", txtVspace}}) {
        size->addWidget(PlainLabelFor(QString::fromLatin1(label), box, this));
        size->addWidget(box);
    }
    size->addStretch();
    g->addLayout(size, 7, 0, 1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(g);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmAppletTag::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmAppletTag::reject);
    connect(cmdResetDefaults, &QPushButton::clicked, this, &frmAppletTag::ResetAppletDefaults);
    connect(cmdBrowseForCode, &QPushButton::clicked, this, &frmAppletTag::cmdBrowseForCode_Click);
    connect(cmdDefineParameters, &QPushButton::clicked, this, &frmAppletTag::cmdDefineParameters_Click);
    AddHelpKey(this, 615);

    // These check-box defaults show only on the first opening; after that, RestoreAppletSettings
    // overwrites them.
    chkIncludeBase->setChecked(true);
    chkConvertToLowerCase->setChecked(true);
    chkForwardSlashes->setChecked(true);
    AppletDialogState &s = appletDialogState();
    if (s.loadedBefore)
        RestoreAppletSettings();
    else
        s.loadedBefore = true;
    // Registering here lets ShowWindow find this window and bring it forward instead of creating a
    // second one.
    openAppletDialog() = this;
    txtCode->setFocus();
}

// Clears the registration only when it still names this window, so a window deleted late cannot
// unregister a newer one.
frmAppletTag::~frmAppletTag()
{
    if (openAppletDialog() == this)
        openAppletDialog() = nullptr;
}

// Returns the open applet window, or creates one parented to the main window, sizes it, and
// centers it. In both cases the window is shown, raised and activated.
frmAppletTag *frmAppletTag::ShowWindow()
{
    frmAppletTag *w = openAppletDialog();
    if (!w) {
        w = new frmAppletTag(app().mainWindow);
        MakeOwnedWindow(w);
        w->adjustSize();
        CenterForm(w);
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void frmAppletTag::reject()
{
    SaveAppletSettings();
    QDialog::reject();
}

// Unlike the embed dialog, the text is kept untrimmed. The parameters field is not touched here:
// only cmdDefineParameters_Click and ResetAppletDefaults change it.
void frmAppletTag::SaveAppletSettings()
{
    AppletSettings &k = appletDialogState().kept;
    k.width = txtAppWidth->text();
    k.height = txtAppHeight->text();
    k.hspace = txtHspace->text();
    k.vspace = txtVspace->text();
    k.altText = txtAltText->text();
    k.code = txtCode->text();
    k.name = txtAppName->text();
    k.codeBase = txtCodeBase->text();
    k.includeBase = chkIncludeBase->isChecked();
    k.lowerCase = chkConvertToLowerCase->isChecked();
    k.forwardSlashes = chkForwardSlashes->isChecked();
}

void frmAppletTag::RestoreAppletSettings()
{
    const AppletSettings k = appletDialogState().kept;
    txtAppName->setText(k.name);
    txtCode->setText(k.code);
    txtCodeBase->setText(k.codeBase);
    chkIncludeBase->setChecked(k.includeBase);
    chkConvertToLowerCase->setChecked(k.lowerCase);
    chkForwardSlashes->setChecked(k.forwardSlashes);
    txtAppWidth->setText(k.width);
    txtAppHeight->setText(k.height);
    txtHspace->setText(k.hspace);
    txtVspace->setText(k.vspace);
    txtAltText->setText(k.altText);
}

// The form has no parameter widget, so the kept PARAM lines are cleared directly.
// ResetParameterDefaults also gives the parameter editor a new, empty list.
void frmAppletTag::ResetAppletDefaults()
{
    for (QLineEdit *b : {txtAppName, txtCodeBase, txtCode, txtAppWidth, txtAppHeight, txtHspace, txtVspace, txtAltText})
        b->clear();
    chkIncludeBase->setChecked(true);
    chkConvertToLowerCase->setChecked(true);
    chkForwardSlashes->setChecked(true);
    appletDialogState().kept.parameters.clear();
    ResetParameterDefaults();
}

// BuildAppletTag returns a start and an end, which are placed around the editor's current
// selection.
void frmAppletTag::cmdOK_Click()
{
    SaveAppletSettings();
    if (EditorControl *editor = ActiveEditor()) {
        const WrapMarkup m = BuildAppletTag(appletDialogState().kept, app().settings.LowerCaseFlag);
        WrapSelection(editor, m.start, m.end);
    }
    // close() rather than accept(): WA_DeleteOnClose deletes the window, and the destructor clears
    // openAppletDialog.
    close();
}

// The chosen file is split into a code part and a code base. The code is inserted at the cursor,
// and the code base replaces the box only when "Include base" is checked.
void frmAppletTag::cmdBrowseForCode_Click()
{
    const QString path = ChooseAppletFile();
    if (path.isEmpty())
        return;
    const AppletPath parts = SplitAppletPath(path, chkConvertToLowerCase->isChecked(), app().settings.UseForwardSlashes);
    txtCode->insert(parts.code);
    if (chkIncludeBase->isChecked())
        txtCodeBase->setText(parts.codeBase);
}

// Cancel gives no value and leaves the kept PARAM lines as they were. OK replaces them entirely,
// even with an empty list.
void frmAppletTag::cmdDefineParameters_Click()
{
    if (std::optional<QStringList> lines = DefineParameters(this))
        appletDialogState().kept.parameters = *lines;
}

// --- SCRIPT ---------------------------------------------------------------------

ScriptDialogState &scriptDialogState()
{
    return app().state<ScriptDialogState>();
}

// The dialog has no reset button. The first opening shows VBScript with comments on; later
// openings restore the kept choice.
frmScriptTag::frmScriptTag(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmScriptTag"));
    setWindowTitle(QStringLiteral("Script tag"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdOK = new QPushButton(QStringLiteral("&Apply"), this);
    cmdOK->setDefault(true);
    // The order of these captions fixes the index stored in ScriptSettings::option.
    const char *const captions[] = {"VBScript", "JavaScript", "LiveScript", "Other:"};
    for (int i = 0; i < 4; ++i)
        optLanguage[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
    optLanguage[0]->setChecked(true);
    txtLanguage = new QLineEdit(this);
    txtLanguage->setAccessibleName(QStringLiteral("Other language"));
    chkIncludeComments = new QCheckBox(QStringLiteral("Include bracketing comments"), this);
    chkIncludeComments->setChecked(true);
    auto *top = new QHBoxLayout;
    top->addWidget(cmdClose);
    top->addStretch();
    top->addWidget(cmdOK);
    auto *languages = new QHBoxLayout;
    languages->addWidget(PlainLabel(QStringLiteral("Language:"), this));
    for (QRadioButton *o : optLanguage)
        languages->addWidget(o);
    languages->addWidget(txtLanguage);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(languages);
    layout->addWidget(chkIncludeComments);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, &frmScriptTag::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmScriptTag::reject);
    AddHelpKey(this, 617);
    ScriptDialogState &s = scriptDialogState();
    if (s.loadedBefore)
        RestoreScriptSettings();
    else
        s.loadedBefore = true;
    // The keyboard starts on Apply: Enter wraps the selection as the dialog stands.
    cmdOK->setFocus();
}

void frmScriptTag::reject()
{
    SaveScriptSettings();
    QDialog::reject();
}

// The option falls back to 0 when no button is checked. The loop keeps the last checked index,
// which with exclusive buttons is the only one.
void frmScriptTag::SaveScriptSettings()
{
    ScriptSettings &k = scriptDialogState().kept;
    k.language = txtLanguage->text();
    k.option = 0;
    for (int i = 0; i < 4; ++i)
        if (optLanguage[i]->isChecked())
            k.option = i;
    k.includeComments = chkIncludeComments->isChecked();
}

void frmScriptTag::RestoreScriptSettings()
{
    const ScriptSettings k = scriptDialogState().kept;
    txtLanguage->setText(k.language);
    // The kept index is clamped to 0..3 so it cannot run past optLanguage; a kept 5, for example,
    // selects index 3.
    optLanguage[qBound(0, k.option, 3)]->setChecked(true);
    chkIncludeComments->setChecked(k.includeComments);
}

// Saves first so the builder sees the current form. The start and end go around the selection,
// with CR LF passed as the third argument to WrapSelection. The dialog closes with accept even
// when no editor is active.
void frmScriptTag::cmdOK_Click()
{
    SaveScriptSettings();
    if (EditorControl *editor = ActiveEditor()) {
        const WrapMarkup m = BuildScriptTag(scriptDialogState().kept, app().settings.LowerCaseFlag);
        WrapSelection(editor, m.start, m.end, QStringLiteral("\r\n"));
    }
    accept();
}

void ShowScriptDialog()
{
    showModal<frmScriptTag>(QStringLiteral("frmScriptTag"));
}
