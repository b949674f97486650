/*
 * Builds the Background Sound dialog, which turns a sound file and a loop count into a tag
 * inserted into the active editor, and the small window that plays the file as a test. Settings
 * outlive each dialog in SoundDialogState: fields are saved into kept on Close and before each
 * insert, and every construction after the first reads them back. SoundDialogState::open points at
 * the live dialog, so ApplySoundTags uses its fields or else builds a hidden one from kept. The
 * test window starts playing on its first show and stops the player whenever it closes or is
 * destroyed.
 */
#include "frmSound.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "ElementMarkup.h"
#include "ElementWidgets.h"
#include "MediaPlayback.h"
#include "PlainText.h"
#include "Prompter.h"
#include "modImages.h"
#include "modTagInsert.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Used both as the dialog's object name and as the key passed to execDialog, so the two always
// match.
const QString kSoundName = QStringLiteral("frmSound");
}

SoundDialogState &soundDialogState()
{
    // The state is held by the application context and not by the dialog, so it survives each
    // stack-allocated frmSound.
    return app().state<SoundDialogState>();
}

frmSound::frmSound(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(kSoundName);
    setWindowTitle(QStringLiteral("Background Sound"));
    cmdOK = new QPushButton(QStringLiteral("&Apply sound tags"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdOK->setDefault(true);

    auto *fileBox = new QGroupBox(QStringLiteral("Sound file"), this);
    cmdTest = new QPushButton(QStringLiteral("&Test"), fileBox);
    cmdTest->setObjectName(QStringLiteral("cmdTest"));
    cmdBrowse = new QPushButton(QStringLiteral("&Browse..."), fileBox);
    txtSoundFile = new QLineEdit(fileBox);
    txtSoundFile->setMinimumWidth(260);
    chkLowerCase = new QCheckBox(QStringLiteral("All &lower case"), fileBox);
    chkLowerCase->setChecked(true);
    // Built before optFullPath[0] so the tab order follows the layout, where "file name only"
    // comes first.
    optFullPath[1] = new QRadioButton(QStringLiteral("Use file name &only"), fileBox);
    optFullPath[0] = new QRadioButton(QStringLiteral("Use &full path"), fileBox);
    optFullPath[1]->setChecked(true);
    auto *fl = new QVBoxLayout(fileBox);
    auto *row = new QHBoxLayout;
    row->addWidget(PlainLabelFor(QStringLiteral("File name:"), txtSoundFile, fileBox));
    row->addWidget(txtSoundFile, 1);
    row->addWidget(cmdBrowse);
    row->addWidget(cmdTest);
    fl->addLayout(row);
    auto *opts = new QHBoxLayout;
    opts->addWidget(chkLowerCase);
    opts->addWidget(optFullPath[1]);
    opts->addWidget(optFullPath[0]);
    opts->addStretch();
    fl->addLayout(opts);

    auto *loopBox = new QGroupBox(QStringLiteral("Loop"), this);
    txtLoop = new QLineEdit(QStringLiteral("1"), loopBox);
    txtLoop->setAlignment(Qt::AlignCenter);
    txtLoop->setMaximumWidth(70);
    spnLoop = new SpinButtons(loopBox);
    chkInfinite = new QCheckBox(QStringLiteral("&Infinite"), loopBox);
    chkUseLoop = new QCheckBox(QStringLiteral("I&nclude attribute"), loopBox);
    auto *ll = new QHBoxLayout(loopBox);
    ll->addWidget(txtLoop);
    ll->addWidget(spnLoop);
    ll->addWidget(chkInfinite);
    ll->addWidget(chkUseLoop);
    ll->addStretch();

    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(cmdOK);
    top->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fileBox);
    layout->addWidget(loopBox);
    // The fixed size constraint keeps the dialog at its layout's size hint, so the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Inserts first and then closes through accept, which does not pass through reject.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        ApplyTaggedText();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmSound::reject);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmSound::cmdBrowse_Click);
    connect(cmdTest, &QPushButton::clicked, this, &frmSound::cmdTest_Click);
    // Any edit of the count ticks "Include attribute", including the setText done when settings
    // are restored.
    connect(txtLoop, &QLineEdit::textChanged, this, [this] { chkUseLoop->setChecked(true); });
    connect(chkInfinite, &QCheckBox::toggled, this, [this](bool infinite) {
        txtLoop->setEnabled(!infinite);
        spnLoop->setEnabled(!infinite);
        chkUseLoop->setChecked(true);
    });
    // Passes 1 and kLoopMax as the bounds of the step, then marks the attribute as wanted.
    connect(spnLoop, &SpinButtons::up, this, [this] {
        StepBox(txtLoop, 1, 1, kLoopMax);
        chkUseLoop->setChecked(true);
    });
    connect(spnLoop, &SpinButtons::down, this, [this] {
        StepBox(txtLoop, -1, 1, kLoopMax);
        chkUseLoop->setChecked(true);
    });
    // Runs when editing ends: "5" is left as typed, while "0" or a count above kLoopMax is
    // replaced by LeadingWhole's result within those same bounds. An empty box is left empty.
    connect(txtLoop, &QLineEdit::editingFinished, this, [this] {
        // A count the browser cannot hold is brought back into range.
        const QString text = txtLoop->text().trimmed();
        if (text.isEmpty())
            return;
        const QString held = QString::number(LeadingWhole(text, 1, kLoopMax));
        if (LeadingValue(text) < 1 || LeadingValue(text) > kLoopMax)
            txtLoop->setText(held);
    });
    AddHelpKey(this, 607);

    SoundDialogState &s = soundDialogState();
    // The first construction ever only sets loadedBefore, so the widget defaults stand. Each later
    // one restores the kept fields.
    if (s.loadedBefore)
        SetAttributesFromVariables();
    else
        s.loadedBefore = true;
    // Registers the dialog so Instance and ApplySoundTags can find it.
    s.open = this;
}

frmSound::~frmSound()
{
    // Clears the pointer only if it still names this dialog, so another dialog's registration is
    // kept.
    if (soundDialogState().open == this)
        soundDialogState().open = nullptr;
}

frmSound *frmSound::Instance()
{
    // Null when no sound dialog is registered.
    return soundDialogState().open;
}

void frmSound::reject()
{
    // Close, Escape and the window's close button all pass through here, so the fields are kept
    // for the next opening.
    SaveSoundSettings();
    QDialog::reject();
}

void frmSound::SaveSoundSettings()
{
    SoundSettings &k = soundDialogState().kept;
    k.loop = txtLoop->text();
    k.file = txtSoundFile->text();
    k.includeLoop = chkUseLoop->isChecked();
    k.infinite = chkInfinite->isChecked();
}

void frmSound::SetAttributesFromVariables()
{
    // A copy of kept is taken, then each field is written back into its widget.
    const SoundSettings k = soundDialogState().kept;
    txtLoop->setText(k.loop.trimmed());
    txtSoundFile->setText(k.file);
    chkUseLoop->setChecked(k.includeLoop);
    chkInfinite->setChecked(k.infinite);
    // Sets the final state after the signals: setText at 246 and a change of chkInfinite both tick
    // chkUseLoop. With includeLoop false and infinite false this leaves it unchecked, and with
    // infinite true it leaves it checked.
    chkUseLoop->setChecked(k.includeLoop || k.infinite);
}

void frmSound::ApplyTaggedText()
{
    EditorControl *editor = ActiveEditor();
    // With no active editor nothing is inserted and the fields are not saved here.
    if (!editor)
        return;
    SaveSoundSettings();
    // Saving first means the tag reflects what the dialog shows right now.
    const QString tag = BuildBgSoundTag(soundDialogState().kept, app().settings.LowerCaseFlag);
    {
        // The extra braces end the redraw pause before focus returns to the editor.
        RedrawPause pause(editor);
        InsertTextColored(editor, tag);
    }
    FocusDocumentEditor(editor);
}

void frmSound::cmdBrowse_Click()
{
    const QString path = ShowOpenDialog(QStringLiteral("Select a sound file"),
                                        QStringLiteral("Image Files (*.wav;*.mid)|*.wav;*.mid|All Files (*.*)|*.*"));
    // A cancelled dialog returns an empty path and leaves the box unchanged.
    if (path.isEmpty())
        return;
    // Full path or name only follows optFullPath[0], slashes follow the app setting, and case
    // follows the checkbox.
    const QString text = ImageUrlForFile(path, optFullPath[0]->isChecked(), app().settings.UseForwardSlashes,
                                         chkLowerCase->isChecked());
    SoundDialogState &s = soundDialogState();
    // Stores the absolute path beside the text shown in the box, so SoundFilePath can recognise
    // that text later.
    s.chosenPath = QFileInfo(path).absoluteFilePath();
    s.chosenText = text;
    txtSoundFile->setText(text);
}

QString frmSound::SoundFilePath() const
{
    const SoundDialogState &s = soundDialogState();
    const QString text = txtSoundFile->text();
    // The box may hold the name only or a lower-cased name: test the file chosen.
    if (!s.chosenPath.isEmpty() && text == s.chosenText)
        return s.chosenPath;
    // Typed text is used as is when absolute, and is otherwise resolved against app().WorkDir.
    return QDir::isAbsolutePath(text) ? text : QDir(app().WorkDir).absoluteFilePath(text);
}

void frmSound::cmdTest_Click()
{
    if (txtSoundFile->text().isEmpty())
        return;
    // Checks the text in the box, not the resolved path.
    if (!IsTestableSoundFile(txtSoundFile->text())) {
        ShowMessage(MsgIcon::None, MsgButtons::OK, QStringLiteral("File type must be .wav (wave) or .mid (midi)"));
        return;
    }
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    // Modal and on the stack, so its destructor stops the player when execDialog returns.
    frmSoundTest test(SoundFilePath(), this);
    test.adjustSize();
    CenterForm(&test);
    prompter->execDialog(test, QStringLiteral("frmSoundTest"));
}

void ApplySoundTags()
{
    if (frmSound *open = frmSound::Instance()) {
        // The open dialog inserts from its own fields, which ApplyTaggedText saves first.
        open->ApplyTaggedText();
        return;
    }
    // Loads the kept settings into hidden fields, inserts, unloads.
    frmSound hidden(app().services.prompter ? app().services.prompter->parentWidget() : nullptr);
    hidden.ApplyTaggedText();
}

void ShowSoundDialog()
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    // On the stack, so once execDialog returns the destructor clears open and Instance returns
    // null.
    frmSound dialog(prompter->parentWidget());
    dialog.adjustSize();
    CenterForm(&dialog);
    FocusFirstBox(&dialog);
    prompter->execDialog(dialog, kSoundName);
}

// --- the test window -----------------------------------------------------------

frmSoundTest::frmSoundTest(const QString &path, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_path(path)
    , m_player(new SoundPlayer(this))
{
    // Matches the key passed to execDialog by cmdTest_Click.
    setObjectName(QStringLiteral("frmSoundTest"));
    // No caption: an empty title would show the program's name instead.
    setWindowTitle(QStringLiteral(" "));
    cmdPlay = new QPushButton(QStringLiteral("&Play"), this);
    cmdStop = new QPushButton(QStringLiteral("&Stop"), this);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    // Wraps so that a long failure reason grows the window in height rather than in width.
    lblStatus = PlainLabel(QString(), this);
    lblStatus->setWordWrap(true);
    lblStatus->setMinimumWidth(260);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdPlay);
    buttons->addWidget(cmdStop);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PlainLabel(QFileInfo(path).fileName(), this));
    layout->addWidget(lblStatus);
    layout->addLayout(buttons);
    connect(cmdPlay, &QPushButton::clicked, this, &frmSoundTest::PlaySoundFile);
    connect(cmdStop, &QPushButton::clicked, this, [this] {
        m_player->stop();
        setStatus(QStringLiteral("Stopped."));
    });
    connect(cmdClose, &QPushButton::clicked, this, &frmSoundTest::reject);
    // Player signals replace the status with the result of playback.
    connect(m_player, &SoundPlayer::finished, this, [this] { setStatus(QStringLiteral("Finished.")); });
    connect(m_player, &SoundPlayer::failed, this, [this](const QString &text) { setStatus(text); });
}

frmSoundTest::~frmSoundTest()
{
    m_player->stop();
}

void frmSoundTest::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_started makes playback start automatically on the first show only.
    if (!m_started) {
        m_started = true;
        PlaySoundFile();
    }
}

void frmSoundTest::done(int result)
{
    // Every way of closing the window ends in done, so playback always stops.
    m_player->stop();
    QDialog::done(result);
}

void frmSoundTest::PlaySoundFile()
{
    // play returns an empty string on success and a reason otherwise, which is then shown as the
    // status.
    const QString problem = m_player->play(m_path);
    setStatus(problem.isEmpty() ? QStringLiteral("Playing...") : problem);
}

void frmSoundTest::setStatus(const QString &text)
{
    lblStatus->setText(text);
    // The window grows with a longer reason; it was sized before any text.
    // Resized once it is shown: a resize while it is being mapped is not drawn.
    QTimer::singleShot(0, this, [this] {
        // expandedTo keeps the window from shrinking below its current size.
        QSize wanted = sizeHint().expandedTo(size());
        if (layout() && layout()->hasHeightForWidth())
            wanted.setHeight(qMax(wanted.height(), layout()->totalHeightForWidth(wanted.width())));
        // Resizes only on a real change, to avoid an extra relayout.
        if (wanted != size())
            resize(wanted);
    });
}

QString frmSoundTest::status() const
{
    return lblStatus->text();
}
