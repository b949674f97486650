/*
 * Builds the modeless Video Clip dialog, which inserts a video tag into the active editor, and the
 * window that previews a local clip. Only one dialog is registered at a time, in
 * VideoDialogState::open: ShowWindow reuses it, and deletion on close clears it. Fields go into
 * kept on OK and Close and come back on each later construction. kept also stores whether the
 * advanced panel is shown. Preview resolves a local path and checks it, then runs
 * frmVideoPreview's wait until the backend reports a picture, no picture or a failure. Only with a
 * picture is the preview window shown.
 */
#include "frmVideo.h"

#include "AppContext.h"
#include "ButtonNames.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "ElementWidgets.h"
#include "MediaBackend.h"
#include "MediaPlayback.h"
#include "PlainText.h"
#include "Prompter.h"
#include "modImages.h"
#include "modTagInsert.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

VideoDialogState &videoDialogState()
{
    return app().state<VideoDialogState>();
}

frmVideo::frmVideo(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("frmVideo"));
    setWindowTitle(QStringLiteral("Video Clip"));
    // The dialog is freed once closed, and its destructor then clears open, so the next ShowWindow
    // builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    cmdBrowse = new QPushButton(QStringLiteral("&Browse..."), this);
    cmdPreview = new QPushButton(QStringLiteral("&Preview"), this);
    cmdResize = new QToolButton(this);
    // Drawn collapsed here. setExpanded in the constructor then sets the arrow from the kept flag.
    SetResizeArrow(cmdResize, false);

    auto *prefixes = new QGroupBox(QStringLiteral("URL Prefixes"), this);
    lstURLPrefixes = new QComboBox(prefixes);
    lstURLPrefixes->setMinimumContentsLength(10);
    (new QVBoxLayout(prefixes))->addWidget(lstURLPrefixes);
    auto *urlBox = new QGroupBox(QStringLiteral("Video Clip URL"), this);
    txtURL = new QLineEdit(urlBox);
    txtURL->setMinimumWidth(280);
    optFullPath[0] = new QRadioButton(QStringLiteral("Use full path"), urlBox);
    optFullPath[1] = new QRadioButton(QStringLiteral("Use file name only"), urlBox);
    // Full path is the default, unlike the sound dialog.
    optFullPath[0]->setChecked(true);
    auto *ul = new QVBoxLayout(urlBox);
    ul->addWidget(txtURL);
    auto *paths = new QHBoxLayout;
    paths->addWidget(optFullPath[0]);
    paths->addWidget(optFullPath[1]);
    paths->addStretch();
    ul->addLayout(paths);

    auto *options = new QGroupBox(QStringLiteral("Video Options"), this);
    chkShowControls = new QCheckBox(QStringLiteral("Show controls?"), options);
    chkPageOpen = new QCheckBox(QStringLiteral("Page opened"), options);
    chkMouseOver = new QCheckBox(QStringLiteral("Mouse over top"), options);
    // The loop count starts at 1 and the delay at 0 until kept values are restored.
    txtLoopCount = new QLineEdit(QStringLiteral("1"), options);
    chkInfinite = new QCheckBox(QStringLiteral("Infinite"), options);
    txtLoopDelay = new QLineEdit(QStringLiteral("0"), options);
    txtLoopCount->setMaximumWidth(70);
    txtLoopDelay->setMaximumWidth(70);
    auto *ol = new QGridLayout(options);
    ol->addWidget(chkShowControls, 0, 0, 1, 3);
    ol->addWidget(PlainLabel(QStringLiteral("Start when:"), options), 1, 0);
    ol->addWidget(chkPageOpen, 1, 1);
    ol->addWidget(chkMouseOver, 1, 2);
    ol->addWidget(PlainLabelFor(QStringLiteral("Loop count:"), txtLoopCount, options), 2, 0);
    ol->addWidget(txtLoopCount, 2, 1);
    ol->addWidget(chkInfinite, 2, 2);
    ol->addWidget(PlainLabelFor(QStringLiteral("Loop delay:"), txtLoopDelay, options), 3, 0);
    ol->addWidget(txtLoopDelay, 3, 1);

    pnlAdvanced = new QWidget(this);
    chkConvertToLowerCase = new QCheckBox(QStringLiteral("Convert file name to lower case"), pnlAdvanced);
    chkForwardSlashes = new QCheckBox(QStringLiteral("Forward slashes in path name"), pnlAdvanced);
    chkConvertToLowerCase->setChecked(true);
    chkForwardSlashes->setChecked(true);
    // The five size and spacing boxes share this parent and width limit.
    const auto box = [this] {
        auto *b = new QLineEdit(pnlAdvanced);
        b->setMaximumWidth(70);
        return b;
    };
    txtWidth = box();
    txtHeight = box();
    txtHspace = box();
    txtVspace = box();
    txtBorder = box();
    TxtAltText = new QLineEdit(pnlAdvanced);
    auto *align = new QGroupBox(QStringLiteral("Video clip alignment"), pnlAdvanced);
    auto *al = new QGridLayout(align);
    // The order of the captions fixes each alignment index, which SaveVideoSettings stores. Index
    // 0 is "&Bottom".
    const char *const captions[] = {"&Bottom", "&Top", "&Middle", "&Left", "&Right",
                                    "Te&xttop", "Absm&iddle", "Ba&seline", "&Absbott&om"};
    for (int i = 0; i < 9; ++i) {
        optClipAlignment[i] = new QRadioButton(QString::fromLatin1(captions[i]), align);
        // Lays the buttons out three to a row: index 5 goes to row 5/3 = 1, column 5%3 = 2.
        al->addWidget(optClipAlignment[i], i / 3, i % 3);
    }
    auto *adv = new QGridLayout(pnlAdvanced);
    adv->setContentsMargins(0, 0, 0, 0);
    adv->addWidget(chkConvertToLowerCase, 0, 0, 1, 4);
    adv->addWidget(chkForwardSlashes, 1, 0, 1, 4);
    adv->addWidget(PlainLabelFor(QStringLiteral("Width:"), txtWidth, pnlAdvanced), 2, 0);
    adv->addWidget(txtWidth, 2, 1);
    adv->addWidget(PlainLabelFor(QStringLiteral("Height:"), txtHeight, pnlAdvanced), 2, 2);
    adv->addWidget(txtHeight, 2, 3);
    adv->addWidget(PlainLabelFor(QStringLiteral("Hspace:"), txtHspace, pnlAdvanced), 3, 0);
    adv->addWidget(txtHspace, 3, 1);
    adv->addWidget(PlainLabelFor(QStringLiteral("Vspace:"), txtVspace, pnlAdvanced), 3, 2);
    adv->addWidget(txtVspace, 3, 3);
    adv->addWidget(PlainLabelFor(QStringLiteral("Alternate text"), TxtAltText, pnlAdvanced), 4, 0);
    adv->addWidget(TxtAltText, 4, 1, 1, 3);
    adv->addWidget(PlainLabelFor(QStringLiteral("Border:"), txtBorder, pnlAdvanced), 5, 0);
    adv->addWidget(txtBorder, 5, 1);
    adv->addWidget(align, 6, 0, 1, 4);

    auto *top = new QHBoxLayout;
    top->addWidget(cmdBrowse);
    top->addWidget(cmdPreview);
    top->addStretch();
    top->addWidget(cmdOK);
    top->addWidget(cmdClose);
    top->addWidget(cmdResize);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    auto *upper = new QHBoxLayout;
    upper->addWidget(urlBox, 1);
    upper->addWidget(prefixes);
    layout->addLayout(upper);
    layout->addWidget(options);
    layout->addWidget(pnlAdvanced);
    // With a fixed size, adjustSize in setExpanded shrinks or grows the dialog when the advanced
    // panel is hidden or shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Saving must come first because BuildVideoTag reads kept, not the widgets.
        SaveVideoSettings();
        BuildVideoTag();
        accept();
    });
    connect(cmdClose, &QPushButton::clicked, this, &frmVideo::reject);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmVideo::cmdBrowse_Click);
    connect(cmdPreview, &QPushButton::clicked, this, &frmVideo::cmdPreview_Click);
    connect(cmdResize, &QToolButton::clicked, this, &frmVideo::cmdResize_Click);
    // Inserts the chosen prefix at the cursor in the URL box, replacing any selected text.
    connect(lstURLPrefixes, &QComboBox::activated, this, [this](int index) {
        txtURL->insert(lstURLPrefixes->itemText(index));
        txtURL->setFocus();
    });
    connect(chkInfinite, &QCheckBox::toggled, this, [this](bool infinite) {
        // Ticking writes "-1" and unticking writes "1". For example, a count of "5" becomes "1"
        // after ticking and unticking again. RestoreVideoSettings reads "-1" back as infinite.
        txtLoopCount->setText(infinite ? QStringLiteral("-1") : QStringLiteral("1"));
        txtLoopCount->setEnabled(!infinite);
    });
    AddHelpKey(this, 608);

    VideoDialogState &s = videoDialogState();
    // Applied before the restore and on every construction, so the panel opens as it was left.
    setExpanded(s.kept.expanded);
    if (s.loadedBefore)
        RestoreVideoSettings();
    else
        s.loadedBefore = true;
    // Refilled after the restore because the prefixes depend on the current LowerCaseFlag.
    FillUrlPrefixes();
    // txtURL takes focus so the user can type the clip's address at once.
    s.open = this;
    txtURL->setFocus();
}

frmVideo::~frmVideo()
{
    // Clears the pointer only when it still names this dialog.
    if (videoDialogState().open == this)
        videoDialogState().open = nullptr;
}

frmVideo *frmVideo::ShowWindow()
{
    // An open dialog is reused. Otherwise a new one is parented to the main window, sized and
    // centred.
    frmVideo *w = videoDialogState().open;
    if (!w) {
        w = new frmVideo(app().mainWindow);
        MakeOwnedWindow(w);
        w->adjustSize();
        CenterForm(w);
    }
    // show, not exec, keeps the dialog modeless. raise and activateWindow bring a reused dialog
    // forward.
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void frmVideo::reject()
{
    SaveVideoSettings();
    QDialog::reject();
}

bool frmVideo::expanded() const
{
    // Read from kept rather than from a member, so the flag carries over to the next dialog.
    return videoDialogState().kept.expanded;
}

void frmVideo::setExpanded(bool on)
{
    videoDialogState().kept.expanded = on;
    pnlAdvanced->setVisible(on);
    SetResizeArrow(cmdResize, on);
    // The fixed size constraint makes this follow the panel's visibility.
    adjustSize();
}

void frmVideo::cmdResize_Click()
{
    setExpanded(!expanded());
}

void frmVideo::FillUrlPrefixes()
{
    lstURLPrefixes->clear();
    lstURLPrefixes->addItems(UrlPrefixes(app().settings.LowerCaseFlag));
    // Index -1 shows no prefix as picked, so any pick fires activated.
    lstURLPrefixes->setCurrentIndex(-1);
}

void frmVideo::SaveVideoSettings()
{
    VideoSettings &k = videoDialogState().kept;
    k.fullPath = optFullPath[0]->isChecked();
    // Stays 0 when none of buttons 1 to 8 is checked, whether Bottom is checked or no button is.
    // The restore leaves 0 unchecked, so "none checked" round-trips unchanged.
    k.alignment = 0;
    for (int i = 1; i < 9; ++i)
        if (optClipAlignment[i]->isChecked()) {
            k.alignment = i;
            break;
        }
    k.width = txtWidth->text();
    k.height = txtHeight->text();
    k.hspace = txtHspace->text();
    k.vspace = txtVspace->text();
    k.altText = TxtAltText->text();
    k.border = txtBorder->text();
    k.lowerCase = chkConvertToLowerCase->isChecked();
    k.forwardSlashes = chkForwardSlashes->isChecked();
    k.pageOpened = chkPageOpen->isChecked();
    k.mouseOver = chkMouseOver->isChecked();
    k.showControls = chkShowControls->isChecked();
    k.loopCount = txtLoopCount->text();
    k.loopDelay = txtLoopDelay->text();
    k.url = txtURL->text();
}

void frmVideo::RestoreVideoSettings()
{
    const VideoSettings k = videoDialogState().kept;
    optFullPath[k.fullPath ? 0 : 1]->setChecked(true);
    chkConvertToLowerCase->setChecked(k.lowerCase);
    chkForwardSlashes->setChecked(k.forwardSlashes);
    chkPageOpen->setChecked(k.pageOpened);
    chkMouseOver->setChecked(k.mouseOver);
    chkShowControls->setChecked(k.showControls);
    txtURL->setText(k.url);
    txtLoopDelay->setText(k.loopDelay);
    // Ticked before the text is set: its toggled handler writes "-1" or "1", and the next line
    // then puts back the stored count. For example, "5" ends as "5" and "-1" ends as "-1" with the
    // box disabled.
    chkInfinite->setChecked(k.loopCount == QLatin1String("-1"));
    txtLoopCount->setText(k.loopCount);
    txtLoopCount->setEnabled(k.loopCount != QLatin1String("-1"));
    txtWidth->setText(k.width);
    txtHeight->setText(k.height);
    txtHspace->setText(k.hspace);
    txtVspace->setText(k.vspace);
    TxtAltText->setText(k.altText);
    txtBorder->setText(k.border);
    // Out-of-range or zero values check no button.
    if (k.alignment > 0 && k.alignment < 9)
        optClipAlignment[k.alignment]->setChecked(true);
}

void frmVideo::BuildVideoTag()
{
    EditorControl *editor = ActiveEditor();
    if (!editor)
        return;
    // The global qualifier is needed because this member's own name would otherwise hide the free
    // function. The tag comes from kept, saved just before by the OK handler.
    const QString tag = ::BuildVideoTag(videoDialogState().kept, app().settings.LowerCaseFlag);
    // Held until the function returns, so the insert is done while redraw is paused.
    RedrawPause pause(editor);
    InsertTextColored(editor, tag);
}

void frmVideo::cmdBrowse_Click()
{
    const QString path = ChooseVideoFile();
    if (path.isEmpty())
        return;
    // Built the same way as in the sound dialog, with lower case taken from the advanced checkbox.
    const QString text = ImageUrlForFile(path, optFullPath[0]->isChecked(), app().settings.UseForwardSlashes,
                                         chkConvertToLowerCase->isChecked());
    VideoDialogState &s = videoDialogState();
    s.chosenPath = QFileInfo(path).absoluteFilePath();
    s.chosenText = text;
    txtURL->setText(text);
    // Measured from the file chosen: the box may hold its name only, lower-cased.
    QSize size;
    {
        WaitCursor wait;
        // Measured from the stored absolute path rather than the box text. The wait cursor lasts
        // only while the clip is measured.
        size = MeasureVideo(s.chosenPath);
    }
    txtWidth->setText(SizeText(size.width()));
    txtHeight->setText(SizeText(size.height()));
}

QString frmVideo::LocalClipPath() const
{
    const VideoDialogState &s = videoDialogState();
    const QString text = txtURL->text().trimmed();
    // Both sides are trimmed, so stray spaces around the Browse text still count as a match.
    if (!s.chosenPath.isEmpty() && text == s.chosenText.trimmed())
        return s.chosenPath;
    // A local file URL is converted to a path, and an absolute path is used as is. Anything else,
    // such as a web address or a relative name, gives an empty result, which cmdPreview_Click
    // refuses.
    const QUrl url(text);
    if (url.isLocalFile())
        return url.toLocalFile();
    if (QDir::isAbsolutePath(text))
        return text;
    return QString();
}

void frmVideo::cmdPreview_Click()
{
    const QString url = txtURL->text();
    if (url.trimmed().isEmpty()) {
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, QStringLiteral("You haven't specified a video clip to preview yet"));
        return;
    }
    const QString path = LocalClipPath();
    // Checks run in order: empty box, non-local clip, LocalMediaProblem's reason, missing media
    // backend, then no prompter.
    const QString problem = path.isEmpty() ? QStringLiteral("Only local video files can be previewed.")
                                           : LocalMediaProblem(path);
    if (!problem.isEmpty()) {
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, problem);
        return;
    }
    if (!Media()) {
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, MediaMissingText());
        return;
    }
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    // startPlaying runs its own event loop, so Preview can be clicked again while one preview is
    // still waiting. This guard drops that second click.
    if (m_previewing)
        return;
    // Resets m_previewing to false on every way out of this function.
    const QScopedValueRollback previewing(m_previewing, true);
    frmVideoPreview preview(path, this);
    bool picture = false;
    {
        WaitCursor wait;
        // Blocks in startPlaying's local loop until the clip reports its outcome or the time limit
        // passes.
        picture = preview.startPlaying();
    }
    // A sound alone or a file that fails never shows the window (nor takes the keyboard).
    if (picture) {
        preview.adjustSize();
        CenterForm(&preview);
        prompter->execDialog(preview, QStringLiteral("frmVideoPreview"));
    }
    // Reports the outcome after the window closes, or when it never showed. A timeout with limitMs
    // 4500 yields "Error (no picture within 5 s) occurred when previewing" followed by the URL.
    if (preview.noPicture())
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK,
                    url + QStringLiteral(" has no picture to preview: it holds sound only, not a video clip."));
    else if (!preview.failure().isEmpty())
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK,
                    QStringLiteral("Error ") + preview.failure() + QStringLiteral(" occurred when previewing ") + url);
}

// --- the preview window --------------------------------------------------------

frmVideoPreview::frmVideoPreview(const QString &path, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_video(Media()->video(this))
    , m_path(path)
{
    setObjectName(QStringLiteral("frmVideoPreview"));
    setWindowTitle(QFileInfo(path).fileName());
    QWidget *video = m_video->widget();
    video->setMinimumSize(320, 240);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(video, 1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdClose);
    layout->addLayout(row);
    connect(cmdClose, &QPushButton::clicked, this, &frmVideoPreview::reject);
    // An unplayable report does not replace a failure already recorded, such as the timeout
    // message. Each failure closes the window and ends any wait.
    m_video->failed = [this](const QString &failure, bool unplayable) {
        if (unplayable && !m_failure.isEmpty())
            return;
        m_failure = failure;
        reject();
        if (m_waiting)
            m_waiting->quit();
    };
    // A clip with sound only ends the wait and closes the window, so it is never shown.
    m_video->noPicture = [this] {
        m_noPicture = true;
        reject();
        if (m_waiting)
            m_waiting->quit();
    };
    m_video->picture = [this] {
        // A picture only ends the wait, so the window stays open for execDialog.
        m_picture = true;
        if (m_waiting)
            m_waiting->quit();
    };
}

bool frmVideoPreview::startPlaying(int limitMs)
{
    // Starts playback only when no source is set, so showEvent does not start it a second time.
    if (m_video->source().isEmpty())
        m_video->play(QFileInfo(m_path).absoluteFilePath());
    // Skips the wait when a callback already fired during play.
    if (!m_picture && !m_noPicture && m_failure.isEmpty()) {
        // Until the player has opened the file and tells what it holds, or
        // has kept silent too long: a stuck player must not hold the dialog.
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, &loop, [this, &loop, limitMs] {
            // Rounds the limit up to whole seconds: 4500 ms gives (4500 + 999) / 1000 = 5.
            m_failure = QStringLiteral("(no picture within %1 s)").arg((limitMs + 999) / 1000);
            m_video->stop();
            loop.quit();
        });
        limit.start(limitMs);
        // Lets the callbacks quit the loop. It is reset afterwards so later callbacks during exec
        // do not touch the finished loop.
        m_waiting = &loop;
        loop.exec();
        m_waiting = nullptr;
    }
    // True only when a picture arrived and neither a sound-only report nor a failure did.
    return m_picture && !m_noPicture && m_failure.isEmpty();
}

frmVideoPreview::~frmVideoPreview() = default;

void frmVideoPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Plays when the window is shown without startPlaying having run first.
    if (m_video->source().isEmpty())
        m_video->play(QFileInfo(m_path).absoluteFilePath());
}

void frmVideoPreview::done(int result)
{
    // Every way of closing stops the clip.
    m_video->stop();
    QDialog::done(result);
}
