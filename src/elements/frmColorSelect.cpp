/*
 * Runs the Background Aidlet window, which edits five item colours (text, three link states,
 * background) or a tiled background picture and rebuilds the BODY tag text after each change. Only
 * one window exists at a time; a guarded pointer in application state finds it. Colours, mode,
 * number base, current item and remembered picture names live in the shared colorTools() state, so
 * they survive when the window closes and deletes itself. The window itself holds only the loaded
 * picture and its path. Load seeds the state from a selected BODY tag; the scroll bars drive
 * UpdateItemColor, which updates state, labels, samples and tag text; Apply inserts the tag,
 * offering a GIF copy first when the picture type is unsuitable.
 */
#include "frmColorSelect.h"

#include "modToolWindows.h"
#include "AppContext.h"
#include "Document.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "ElementMarkup.h"
#include "ElementWidgets.h"
#include "GifWriter.h"
#include "PlainText.h"
#include "Prompter.h"
#include "TiledPreview.h"
#include "cPicBox.h"
#include "modColorTools.h"
#include "modTagInsert.h"
#include "modUtilities.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QString kAidletTitle = QStringLiteral("BACKGROUND AIDLET");
// Pairs of label and pattern separated by bars, handed unchanged to the prompter's open dialog.
const QString kImageFilter = QStringLiteral(
    "(*.gif;*.jpg;*.bmp;*.pcx;*.tif;*.wpg;*.dib)|*.gif;*.jpg;*.bmp;*.pcx;*.tif;*.wpg;*.dib|GIF (*.gif)|*.gif|"
    "JPEG (*.jpg)|*.jpg|All files (*.*)|*.*");

// QPointer clears itself when the window, deleted on close, goes away, so ShowWindow builds a
// fresh window the next time.
struct ColorSelectWindow {
    QPointer<frmColorSelect> window;
};

// Empty for no document or an untitled one; otherwise the folder of the document's file, which is
// handed to ParseBodyTag along with the selected tag.
QString documentFolder()
{
    Document *doc = ActiveDocument();
    if (!doc || doc->isUntitled())
        return {};
    return QFileInfo(doc->Caption()).absolutePath();
}

} // namespace

frmColorSelect::frmColorSelect(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("frmColorSelect"));
    // Each close destroys the window; anything meant to outlast it has to be written to
    // colorTools().
    setAttribute(Qt::WA_DeleteOnClose);

    picBackground = new TiledPreview(this);
    picBackground->setMinimumSize(420, 170);
    static const char *const samples[4] = {"Text Color Sample", "Link Color Sample", "Visited Link Color Sample",
                                           "Active Link Color Sample"};
    auto *sampleLayout = new QVBoxLayout(picBackground);
    // Index 0 is the text sample, 24 points and not underlined; 1 to 3 are the link samples, 12
    // points and underlined. Clicks on them are handled in eventFilter.
    for (int i = 0; i < 4; ++i) {
        lblSamples[i] = PlainLabel(QString::fromLatin1(samples[i]), picBackground);
        QFont f(QStringLiteral("Times New Roman"), i == 0 ? 24 : 12);
        f.setBold(true);
        f.setUnderline(i > 0);
        lblSamples[i]->setFont(f);
        lblSamples[i]->setAlignment(Qt::AlignCenter);
        lblSamples[i]->installEventFilter(this);
        sampleLayout->addWidget(lblSamples[i]);
    }

    auto *background = new QGroupBox(QStringLiteral("Background"), this);
    optMode[0] = new QRadioButton(QStringLiteral("Color"), background);
    optMode[1] = new QRadioButton(QStringLiteral("Image"), background);
    optMode[0]->setChecked(true);
    cmdFileLoad = new QPushButton(QStringLiteral("&Load Image..."), background);
    chkFullPath = new QCheckBox(QStringLiteral("Use full path"), background);
    picView = new QLabel(background);
    picView->setFixedSize(96, 72);
    picView->setFrameShape(QFrame::StyledPanel);
    picView->setAlignment(Qt::AlignCenter);
    // The thumbnail is filtered so a double click can open the file dialog in picture mode.
    picView->installEventFilter(this);
    auto *bl = new QGridLayout(background);
    bl->addWidget(optMode[0], 0, 0);
    bl->addWidget(optMode[1], 1, 0);
    bl->addWidget(cmdFileLoad, 2, 0);
    bl->addWidget(chkFullPath, 3, 0);
    bl->addWidget(picView, 0, 1, 4, 1);

    auto *colors = new QGroupBox(QStringLiteral("Colors"), this);
    auto *cl = new QGridLayout(colors);
    static const char *const items[5] = {"Text", "Link", "Visited link", "Active link", "Background"};
    int row = 0;
    // Background is put on the top row but keeps index 4, so OptItem, lblItemColor and the item
    // components use the same numbering whatever the row order.
    for (int i : {4, 0, 1, 2, 3}) {
        OptItem[i] = new QRadioButton(QString::fromLatin1(items[i]), colors);
        lblItemColor[i] = PlainLabel(QString(), colors);
        cl->addWidget(OptItem[i], row, 0);
        cl->addWidget(lblItemColor[i], row, 1);
        connect(OptItem[i], &QRadioButton::clicked, this, [this, i] { OptItem_Click(i); });
        ++row;
    }
    OptItem[4]->setChecked(true);
    // Items and bases share one frame: each set is its own choice.
    auto *itemGroup = new QButtonGroup(this);
    for (QRadioButton *b : OptItem)
        itemGroup->addButton(b);
    cmdColorPicker = new QPushButton(QStringLiteral("Color &picker..."), colors);
    optBase[0] = new QRadioButton(QStringLiteral("Hex"), colors);
    optBase[1] = new QRadioButton(QStringLiteral("Decimal"), colors);
    optBase[0]->setChecked(true);
    auto *baseGroup = new QButtonGroup(this);
    baseGroup->addButton(optBase[0]);
    baseGroup->addButton(optBase[1]);
    auto *baseRow = new QHBoxLayout;
    baseRow->addWidget(cmdColorPicker);
    baseRow->addWidget(optBase[0]);
    baseRow->addWidget(optBase[1]);
    cl->addLayout(baseRow, row++, 0, 1, 3);
    static const char *const channels[3] = {"Red (R)", "Green (G)", "Blue (B)"};
    for (int k = 0; k < 3; ++k) {
        scrColor[k] = new QScrollBar(Qt::Horizontal, colors);
        // Each bar's value is one 0 to 255 channel of the current item; the field beside it shows
        // the same value in the current base.
        scrColor[k]->setRange(0, 255);
        scrColor[k]->setPageStep(16);
        scrColor[k]->setMinimumWidth(160);
        txtColor[k] = new QLineEdit(colors);
        txtColor[k]->setAlignment(Qt::AlignCenter);
        // Two characters fit a hex channel; Load and optBase_Click raise the limit to 3 for
        // decimal.
        txtColor[k]->setMaxLength(2);
        txtColor[k]->setFixedWidth(48);
        txtColor[k]->installEventFilter(this);
        cl->addWidget(PlainLabel(QString::fromLatin1(channels[k]), colors), row, 0);
        cl->addWidget(scrColor[k], row, 1);
        cl->addWidget(txtColor[k], row, 2);
        ++row;
        // m_settingBars mutes this while the code moves a bar itself. The caller then runs
        // UpdateItemColor exactly once, even when setValue leaves the value unchanged and emits
        // nothing.
        connect(scrColor[k], &QScrollBar::valueChanged, this, [this, k] {
            if (!m_settingBars)
                UpdateItemColor(k);
        });
    }
    for (int b = 0; b < 2; ++b)
        connect(optBase[b], &QRadioButton::clicked, this, [this, b] { optBase_Click(b); });

    // The text stays editable, and Apply inserts whatever it holds, so hand edits survive until
    // the next rebuild overwrites them.
    txtBody = new QPlainTextEdit(this);
    txtBody->setAccessibleName(QStringLiteral("BODY tag"));
    txtBody->setFixedHeight(64);
    txtBody->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtBody->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cmdOK = new QPushButton(QStringLiteral("&Apply"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdOK->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *left = new QVBoxLayout;
    left->addWidget(picBackground);
    left->addWidget(background);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(colors);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(txtBody);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The window closes only when cmdOK_Click returns true; stopping at the GIF question leaves it
    // open.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (cmdOK_Click())
            close();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdColorPicker, &QPushButton::clicked, this, &frmColorSelect::cmdColorPicker_Click);
    connect(cmdFileLoad, &QPushButton::clicked, this, &frmColorSelect::cmdFileLoad_Click);
    // The checkbox is an argument of BuildBodyTag, so toggling it only needs the text rebuilt.
    connect(chkFullPath, &QCheckBox::clicked, this, &frmColorSelect::RebuildBody);
    for (int m = 0; m < 2; ++m)
        connect(optMode[m], &QRadioButton::clicked, this, [this, m] {
            SetColorMode(m);
            RebuildBody();
        });
    // In colour mode a click on the preview selects the background item; in picture mode a click
    // does nothing.
    connect(picBackground, &TiledPreview::clicked, this, [this] {
        if (colorTools().ColorMode == 0)
            OptItem_Click(ItemBackground);
    });
    // A double click edits what the preview shows: the colour in colour mode, the picture file in
    // picture mode.
    connect(picBackground, &TiledPreview::doubleClicked, this, [this] {
        if (colorTools().ColorMode == 0)
            cmdColorPicker_Click();
        else
            cmdFileLoad_Click();
    });

    AddHelpKey(this, 635);
    Load();
}

frmColorSelect::~frmColorSelect() = default;

// Null when no window is open, because the guarded pointer resets itself on deletion.
frmColorSelect *frmColorSelect::Instance()
{
    return app().state<ColorSelectWindow>().window;
}

frmColorSelect *frmColorSelect::ShowWindow()
{
    QPointer<frmColorSelect> &window = app().state<ColorSelectWindow>().window;
    // Ownership and centring are set only for a new window; an existing one is just shown, raised
    // and activated where it is.
    if (!window) {
        window = new frmColorSelect(app().mainWindow);
        MakeOwnedWindow(window);
        window->adjustSize();
        CenterForm(window);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// Fills shared state from a selected BODY tag and loads the remembered picture, then pushes the
// state into every control. Nothing between setting and restoring the wait cursor returns early.
void frmColorSelect::Load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(QStringLiteral("Background Aidlet"));
    ColorToolsState &s = colorTools();

    bool parsed = false;
    s.Unread = {}; // what an earlier tag held goes with it
    if (EditorControl *editor = ActiveEditor()) {
        const QString selected = editor->SelTextAll();
        // A blank or whitespace-only selection is not parsed, so the remembered colours stay.
        if (!selected.trimmed().isEmpty())
            parsed = ParseBodyTag(selected, documentFolder(), s);
    }
    const auto load = [this](const QString &file) {
        if (!file.isEmpty() && !LoadImage(file))
            ShowErrorText(QStringLiteral("Problems loading file ") + file);
    };
    // In colour mode the remembered picture is loaded only into the thumbnail. In picture mode a
    // picture named by a parsed tag wins over the remembered one, and both names are then made
    // equal.
    if (s.ColorMode == 0) {
        load(s.BackgroundFile);
    } else if (!s.ParsedBackgroundFile.isEmpty()) {
        load(s.ParsedBackgroundFile);
        s.BackgroundFile = s.ParsedBackgroundFile;
    } else if (!s.BackgroundFile.isEmpty()) {
        load(s.BackgroundFile);
        s.ParsedBackgroundFile = s.BackgroundFile;
    }
    // Light grey becomes the background only on first use, in colour mode, with no parsed tag.
    // FirstUse is cleared in every case, so this happens once for the shared state.
    if (s.FirstUse && s.ColorMode == 0 && !parsed)
        SetItemComponents(s, ItemBackground, QColor(192, 192, 192));
    s.FirstUse = false;

    // NumberBase and ColorMode index two-element arrays directly, so both must be 0 or 1.
    optBase[s.NumberBase]->setChecked(true);
    for (int k = 0; k < 3; ++k)
        txtColor[k]->setMaxLength(s.NumberBase == 0 ? 2 : 3);
    optMode[s.ColorMode]->setChecked(true);
    chkFullPath->setChecked(false);
    // Item colours are rebuilt from the components before any label or sample is drawn.
    for (int i = 0; i < 5; ++i)
        s.ItemColors[i] = ItemColorFromComponents(s, i);
    SetColorMode(s.ColorMode);
    // Selecting items 0 to 3 in turn paints each sample label in its colour. Only then is the
    // starting item selected and checked: background in colour mode, text in picture mode.
    for (int i = 0; i < 4; ++i)
        OptItem_Click(i);
    const int current = s.ColorMode == 0 ? int(ItemBackground) : int(ItemText);
    OptItem[current]->setChecked(true);
    OptItem_Click(current);
    RebuildBody();
    QApplication::restoreOverrideCursor();
}

void frmColorSelect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const ColorToolsState &s = colorTools();
    // The preview is retiled on show only in picture mode, and only when the loaded picture is the
    // remembered or the parsed one.
    if (s.ColorMode == 1 && !m_imageFile.isEmpty() &&
        (m_imageFile == s.ParsedBackgroundFile || m_imageFile == s.BackgroundFile))
        TileBackgroundPreview();
}

// m_image and the path change only after a successful read. The thumbnail is scaled 4 pixels
// smaller each way, e.g. to fit 92x68 inside the 96x72 viewer, keeping the aspect ratio.
bool frmColorSelect::LoadImage(const QString &path)
{
    QImage image;
    if (!LoadPictureFile(path, image))
        return false;
    m_image = image;
    m_imageFile = path;
    picView->setPixmap(QPixmap::fromImage(
        m_image.scaled(picView->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    picView->setToolTip(PlainToolTip(path));
    return true;
}

void frmColorSelect::RebuildBody()
{
    const ColorToolsState &s = colorTools();
    // s.Unread, filled by ParseBodyTag in Load, goes back into the tag each time it is rebuilt.
    txtBody->setPlainText(BuildBodyTag(s.ItemColors, m_imageFile, chkFullPath->isChecked(),
                                       app().settings.LowerCaseFlag, s.Unread));
}

// Any tile is dropped first. Colour mode then fills the preview with the background item's colour
// and hides the thumbnail. Picture mode shows the thumbnail and retiles only when a picture is
// loaded; without one, the preview keeps the colour it showed.
void frmColorSelect::SetColorMode(int mode)
{
    ColorToolsState &s = colorTools();
    s.ColorMode = mode;
    cmdFileLoad->setEnabled(mode == 1);
    chkFullPath->setEnabled(mode == 1);
    picBackground->clearTile();
    if (mode == 0) {
        OptItem[ItemBackground]->setEnabled(true);
        picBackground->setColor(ItemColor(s, ItemBackground));
        picView->hide();
    } else {
        picView->show();
        if (!m_imageFile.isEmpty())
            TileBackgroundPreview();
    }
}

void frmColorSelect::rewriteItemLabel(int item)
{
    const ColorToolsState &s = colorTools();
    if (s.NumberBase == 0) {
        // Hex mode shows the item's colour string; decimal mode lists the components, e.g. 255,
        // 128 and 0 give "[255,128,0]".
        lblItemColor[item]->setText(u'[' + ItemColorFromComponents(s, item) + u']');
    } else {
        lblItemColor[item]->setText(u'[' + DecimalDigits(s.ItemComponents[item][0]) + u',' +
                                    DecimalDigits(s.ItemComponents[item][1]) + u',' +
                                    DecimalDigits(s.ItemComponents[item][2]) + u']');
    }
}

// Stores bar k in the current item's component, then echoes it to the field, the item label, the
// sample or preview, and the tag text. Items 0 to 3 colour their sample's text; item 4 changes the
// preview only in colour mode.
void frmColorSelect::UpdateItemColor(int k)
{
    ColorToolsState &s = colorTools();
    const int item = s.CurrentItem;
    s.ItemComponents[item][k] = scrColor[k]->value();
    const int value = s.ItemComponents[item][k];
    txtColor[k]->setText(s.NumberBase == 0 ? HexDigits(value) : DecimalDigits(value));
    s.ItemColors[item] = ItemColorFromComponents(s, item);
    rewriteItemLabel(item);
    const QColor color = ItemColor(s, item);
    if (item < 4) {
        QPalette p = lblSamples[item]->palette();
        p.setColor(QPalette::WindowText, color);
        lblSamples[item]->setPalette(p);
    } else if (s.ColorMode == 0) {
        picBackground->setColor(color);
    }
    RebuildBody();
}

// Moves the three bars to the item's stored components with the bar signals muted, and runs
// UpdateItemColor for each channel itself. Preview updates are off meanwhile, so a background
// change repaints once rather than per channel.
void frmColorSelect::OptItem_Click(int index)
{
    ColorToolsState &s = colorTools();
    s.CurrentItem = index;
    picBackground->setUpdatesEnabled(false);
    for (int k = 0; k < 3; ++k) {
        m_settingBars = true;
        scrColor[k]->setValue(s.ItemComponents[index][k]);
        m_settingBars = false;
        UpdateItemColor(k);
    }
    picBackground->setUpdatesEnabled(true);
}

void frmColorSelect::optBase_Click(int base)
{
    ColorToolsState &s = colorTools();
    if (s.NumberBase == base)
        return;
    // Converts each field from the old base before NumberBase changes, e.g. hex "FF" becomes "255"
    // and decimal "255" goes back to hex. The length limit is set before the text because setText
    // cuts text that exceeds it.
    for (int k = 0; k < 3; ++k) {
        const QString text = txtColor[k]->text();
        if (base == 0) {
            txtColor[k]->setMaxLength(2);
            txtColor[k]->setText(HexDigits(LeadingWhole(text, 0, 255)));
        } else {
            txtColor[k]->setMaxLength(3);
            txtColor[k]->setText(DecimalDigits(HexToNumber(text)));
        }
    }
    s.NumberBase = base;
    // Only the labels change base; the stored components stay as they are.
    for (int i = 0; i < 5; ++i)
        rewriteItemLabel(i);
}

void frmColorSelect::cmdColorPicker_Click()
{
    // A cancelled picker changes nothing. The bars are set without the mute, so valueChanged runs
    // UpdateItemColor for each channel that actually changes.
    const std::optional<QColor> chosen = PickColor(ItemColor(colorTools(), colorTools().CurrentItem));
    if (!chosen)
        return;
    scrColor[0]->setValue(chosen->red());
    scrColor[1]->setValue(chosen->green());
    scrColor[2]->setValue(chosen->blue());
    cmdColorPicker->setFocus();
}

void frmColorSelect::colorField_LostFocus(int k)
{
    const QString text = txtColor[k]->text().trimmed();
    // The field is read in the current base and capped at 255 before it moves the bar;
    // UpdateItemColor then rewrites the field from the bar, e.g. decimal "300" comes back as
    // "255".
    const int value = colorTools().NumberBase == 0 ? HexToNumber(text) : LeadingWhole(text, 0, 255);
    m_settingBars = true;
    scrColor[k]->setValue(std::min(value, 255));
    m_settingBars = false;
    UpdateItemColor(k); // also rewrites a field that was out of range
}

bool frmColorSelect::colorField_KeyPress(int k, QKeyEvent *event)
{
    // Enter moves focus to Apply rather than reaching the field; the FocusOut this causes commits
    // the value through colorField_LostFocus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdOK->setFocus();
        return true;
    }
    // Backspace, Tab and non-printing keys pass through to the field. Every other printable key is
    // swallowed, and only digits, plus A to F in hex, are inserted, upper-cased.
    const QString text = event->text();
    if (text.size() != 1 || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Tab ||
        !text[0].isPrint())
        return false;
    const QChar c = text[0].toUpper();
    const bool hex = colorTools().NumberBase == 0;
    const bool allowed = (c >= u'0' && c <= u'9') || (hex && c >= u'A' && c <= u'F');
    if (allowed)
        txtColor[k]->insert(QString(c));
    return true;
}

bool frmColorSelect::eventFilter(QObject *watched, QEvent *event)
{
    // Each watched field and label is settled inside its own loop, so its events never reach the
    // base filter.
    for (int k = 0; k < 3; ++k) {
        if (watched != txtColor[k])
            continue;
        if (event->type() == QEvent::KeyPress)
            return colorField_KeyPress(k, static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::FocusOut)
            colorField_LostFocus(k);
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (watched != lblSamples[i])
            continue;
        if (event->type() == QEvent::MouseButtonPress) {
            // Clicking a sample selects its item just as its radio button would, checking the
            // button as well.
            OptItem[i]->setChecked(true);
            OptItem_Click(i);
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            cmdColorPicker_Click();
            return true;
        }
        return false;
    }
    // A thumbnail double click opens the file dialog only in picture mode; otherwise it falls
    // through to the base filter.
    if (watched == picView && event->type() == QEvent::MouseButtonDblClick && colorTools().ColorMode == 1) {
        cmdFileLoad_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A cancelled dialog or a failed load leaves the picture and state as they were. Only after a
// successful load are both remembered names set and the preview retiled.
void frmColorSelect::cmdFileLoad_Click()
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("Load image file");
    request.filter = kImageFilter;
    request.fileName = m_imageFile;
    if (!m_imageFile.isEmpty())
        request.initialDir = QFileInfo(m_imageFile).absolutePath();
    const QString file = prompter->openFile(request);
    if (file.isEmpty())
        return;
    if (!LoadImage(file)) {
        ShowErrorText(QStringLiteral("Problems loading file ") + file);
        return;
    }
    RebuildBody();
    ColorToolsState &s = colorTools();
    s.BackgroundFile = file;
    s.ParsedBackgroundFile = file;
    TileBackgroundPreview();
}

void frmColorSelect::TileBackgroundPreview()
{
    // Tiling with no picture only warns; the preview is left as it is.
    if (m_imageFile.isEmpty()) {
        ShowMessage(MsgIcon::Question, MsgButtons::OK, QStringLiteral("No picture to tile!"), kAidletTitle);
        return;
    }
    picBackground->setTile(m_image);
}

int frmColorSelect::OfferGifConversion()
{
    const QString q = QStringLiteral("\"");
    const QString text = QStringLiteral("The image file you selected, ") + q + m_imageFile + q +
                         QStringLiteral(" is the wrong type for use as a background.\r\n\r\n") +
                         QStringLiteral("Most browsers will accept ") + q + QStringLiteral(".gif") + q +
                         QStringLiteral(" format files for graphics operations. Some may also accept ") + q +
                         QStringLiteral(".jpg") + q + QStringLiteral(" files.\r\n\r\n") + ProductTitle +
                         QStringLiteral(" can convert the file to an appropriate format.\r\n\r\n") +
                         QStringLiteral("Would you like an opportunity to to save a copy of your file as a ") + q +
                         QStringLiteral(".gif") + q + QStringLiteral(" image?");
    // Yes returns 1 only when a GIF copy was written and reloaded; No carries on with the
    // unsuitable file; Cancel, or a failed save, stops with 0.
    switch (ShowMessage(MsgIcon::Exclamation, MsgButtons::YesNoCancel, text, kAidletTitle)) {
    case Answer::No:
        return 1;
    case Answer::Yes:
        return SaveImageAsGif().isEmpty() ? 0 : 1;
    default:
        return 0;
    }
}

// Writes the loaded image, not the source file, as GIF, then reloads the written file so the
// viewer, the path and the tag name the new copy. Only BackgroundFile is updated here, and the
// result is empty on cancel or any failure.
QString frmColorSelect::SaveImageAsGif()
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return {};
    FileDialogRequest request;
    request.title = QStringLiteral("Save image file in GIF format");
    request.filter = QStringLiteral("GIF (*.gif)|*.gif");
    request.overwritePrompt = true;
    request.defaultSuffix = QStringLiteral("gif");
    if (!m_imageFile.isEmpty())
        request.initialDir = QFileInfo(m_imageFile).absolutePath();
    const QString name = prompter->saveFile(request);
    if (name.isEmpty())
        return {};
    QString error;
    if (!WriteGifFile(m_image, name, &error)) {
        ShowErrorMessage(error);
        return {};
    }
    if (!LoadImage(name)) {
        ShowErrorText(QStringLiteral("Problems loading file ") + name);
        return {};
    }
    RebuildBody();
    colorTools().BackgroundFile = name;
    return name;
}

bool frmColorSelect::cmdOK_Click()
{
    ColorToolsState &s = colorTools();
    // The extension check ignores case: jpg, jpeg and gif pass, while e.g. "tile.BMP" brings up
    // the GIF offer in picture mode.
    const auto suitable = [](const QString &file) {
        const QString e = QFileInfo(file).suffix().toUpper();
        return e == QLatin1String("JPG") || e == QLatin1String("JPEG") || e == QLatin1String("GIF");
    };
    if (!m_imageFile.isEmpty() && s.ColorMode == 1 && !suitable(m_imageFile)) {
        if (OfferGifConversion() == 0)
            return false;
    }
    // Picture mode without a picture only warns; the tag is still inserted.
    if (m_imageFile.isEmpty() && s.ColorMode == 1)
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, QStringLiteral("WARNING: No image file has been selected."),
                    ProductTitle);
    EditorControl *editor = ActiveEditor();
    // Returning true here closes the window even though nothing was inserted.
    if (!editor) {
        ShowErrorMessage(QStringLiteral("No document window is active."));
        return true;
    }
    {
        RedrawPause pause(editor);
        InsertTextColored(editor, BodyTagForInsert(txtBody->toPlainText()));
    }
    // The remembered names are updated only after an insert and only when a picture is loaded, so
    // colour-only use keeps the earlier picture name.
    if (!m_imageFile.isEmpty()) {
        s.BackgroundFile = m_imageFile;
        s.ParsedBackgroundFile = m_imageFile;
    }
    for (int i = 0; i < 5; ++i)
        s.ItemColors[i] = ItemColorFromComponents(s, i);
    return true;
}
