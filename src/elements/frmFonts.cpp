/*
 * A modeless, single-instance tool window that collects FACE, COLOR and SIZE and wraps the editor
 * selection in a font start tag and a font end tag. The window is registered under kName, so
 * Instance, ShowWindow and the destructor share one lookup. Form values move into
 * FontDialogState::kept on Close and whenever the start tag is built, and come back on each later
 * construction. ApplyFontTags works with or without the window: it reads the live form when the
 * window is open, and otherwise the kept settings. Picking a value in a group ticks that group's
 * include box.
 */
#include "frmFonts.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "DocumentService.h"
#include "ElementWidgets.h"
#include "EditorControl.h"
#include "FontList.h"
#include "PlainText.h"
#include "modTagInsert.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// The registry key and object name that Instance, ShowWindow and the destructor all look up.
const QString kName = QStringLiteral("frmFonts");
}

FontDialogState &fontDialogState()
{
    return app().state<FontDialogState>();
}

// A Tool window that is deleted on every close; the kept state carries its values between
// instances.
frmFonts::frmFonts(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Font Attributes"));
    setAttribute(Qt::WA_DeleteOnClose);

    cmdOK = new QPushButton(QStringLiteral("&Apply font tags"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdOK->setDefault(true);
    auto *heading = PlainLabel(QStringLiteral("Select Font Attributes"), this);

    auto *face = new QGroupBox(QStringLiteral("FACE"), this);
    List1 = new QComboBox(face);
    List1->setEditable(true);
    List1->lineEdit()->setAccessibleName(face->title()); // where the keys go
    List1->setInsertPolicy(QComboBox::NoInsert);
    List1->setMinimumWidth(200);
    chkIncludeFace = new QCheckBox(QStringLiteral("Include attribute"), face);
    chkIncludeFace->setAccessibleName(QStringLiteral("Include attribute: ") + face->title());
    auto *faceLayout = new QVBoxLayout(face);
    faceLayout->addWidget(List1);
    faceLayout->addWidget(chkIncludeFace);

    auto *color = new QGroupBox(QStringLiteral("COLOR"), this);
    cmdColorSelect = new QPushButton(QStringLiteral("Select color..."), color);
    // The color is kept as this label's text, quotes included, and RestoreFontSettings parses it
    // back with ColorFromHexText.
    lblColor = PlainLabel(QStringLiteral("\"000000\""), color);
    Shape1 = new ColorSwatch(color);
    chkIncludeColor = new QCheckBox(QStringLiteral("Include attribute"), color);
    chkIncludeColor->setAccessibleName(QStringLiteral("Include attribute: ") + color->title());
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(cmdColorSelect);
    colorRow->addWidget(lblColor);
    colorRow->addWidget(Shape1);
    auto *colorLayout = new QVBoxLayout(color);
    colorLayout->addLayout(colorRow);
    colorLayout->addWidget(chkIncludeColor);

    auto *size = new QGroupBox(QStringLiteral("SIZE"), this);
    txtFontSize = new QLineEdit(QStringLiteral("3"), size);
    txtFontSize->setAccessibleName(size->title()); // a box reads no group title
    // Accepts one digit from 1 to 7 or nothing: "8" and "12" are refused, and the box can be left
    // empty.
    txtFontSize->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-7]?")), txtFontSize));
    txtFontSize->setAlignment(Qt::AlignCenter);
    txtFontSize->setMaximumWidth(60);
    spnFontSize = new SpinButtons(size);
    spnFontSize->stepWithKeys(txtFontSize);
    chkFontPlus = new QCheckBox(QStringLiteral("+"), size);
    chkFontMinus = new QCheckBox(QStringLiteral("-"), size);
    chkIncludeSize = new QCheckBox(QStringLiteral("Include attribute"), size);
    chkIncludeSize->setAccessibleName(QStringLiteral("Include attribute: ") + size->title());
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(txtFontSize);
    sizeRow->addWidget(spnFontSize);
    sizeRow->addWidget(chkFontPlus);
    sizeRow->addWidget(chkFontMinus);
    sizeRow->addStretch();
    auto *sizeLayout = new QVBoxLayout(size);
    sizeLayout->addLayout(sizeRow);
    sizeLayout->addWidget(chkIncludeSize);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(heading);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(face);
    layout->addWidget(color);
    layout->addWidget(size);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // ApplyFontTags runs while the window is still open, so it reads the live form. close() then
    // deletes the window.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        ApplyFontTags();
        close();
    });
    connect(cmdClose, &QPushButton::clicked, this, &frmFonts::reject);
    AddHelpKey(this, 602);
    connect(cmdColorSelect, &QPushButton::clicked, this, &frmFonts::cmdColorSelect_Click);
    connect(spnFontSize, &SpinButtons::up, this, [this] { spnFontSize_Step(1); });
    connect(spnFontSize, &SpinButtons::down, this, [this] { spnFontSize_Step(-1); });
    // Plus and minus exclude each other. Any click on either, whether checking or unchecking,
    // turns on the size attribute.
    connect(chkFontPlus, &QCheckBox::clicked, this, [this] {
        if (chkFontPlus->isChecked())
            chkFontMinus->setChecked(false);
        chkIncludeSize->setChecked(true);
    });
    connect(chkFontMinus, &QCheckBox::clicked, this, [this] {
        if (chkFontMinus->isChecked())
            chkFontPlus->setChecked(false);
        chkIncludeSize->setChecked(true);
    });
    // activated fires only when an entry is picked from the list; typing a face by hand does not
    // tick the include box.
    connect(List1, &QComboBox::activated, this, [this] { chkIncludeFace->setChecked(true); });

    // The list is filled before restoring, so a kept face replaces the current font name that
    // FillFontList puts in the edit text.
    FillFontList();
    FontDialogState &s = fontDialogState();
    if (s.loadedBefore)
        RestoreFontSettings();
    else
        s.loadedBefore = true;
    SetToolWindowOpen(kName, this);
}

// Clears the registration only when it still names this window.
frmFonts::~frmFonts()
{
    if (ToolWindow(kName) == this)
        SetToolWindowOpen(kName, nullptr);
}

frmFonts *frmFonts::Instance()
{
    return qobject_cast<frmFonts *>(ToolWindow(kName));
}

// Creates the window only when none is registered. Every call shows it, moves focus to its first
// box, then raises and activates it.
frmFonts *frmFonts::ShowWindow()
{
    frmFonts *w = Instance();
    if (!w) {
        w = new frmFonts(app().mainWindow);
        w->adjustSize();
        CenterForm(w);
        MakeOwnedWindow(w);
    }
    w->show();
    FocusFirstBox(w);
    w->raise();
    w->activateWindow();
    return w;
}

void frmFonts::reject()
{
    SaveFontSettings();
    QDialog::reject();
}

// With no FontList service, both the name list and the current name stay empty.
void frmFonts::FillFontList()
{
    QStringList names;
    QString current;
    if (const FontList *fonts = app().service<FontList>()) {
        names = fonts->names();
        current = fonts->current();
    }
    // Without a printer's list, the fonts the desktop has.
    if (names.isEmpty())
        names = QFontDatabase::families();
    List1->addItems(FontFaceNames(names));
    List1->setEditText(FontFaceName(current));
}

// Any size set by the spin buttons also turns on the size attribute.
void frmFonts::setSize(int number)
{
    txtFontSize->setText(QString::number(number));
    chkIncludeSize->setChecked(true);
}

// When SpinStep gives no value, the box is left unchanged and the app beeps.
void frmFonts::spnFontSize_Step(int step)
{
    const std::optional<int> next = SpinStep(txtFontSize->text(), step, 1, 7);
    if (!next) {
        Beep();
        return;
    }
    setSize(*next);
}

// The color, its quoted hex label and the include box change together, so the saved label always
// matches the swatch.
void frmFonts::cmdColorSelect_Click()
{
    const std::optional<QColor> chosen = PickColor(Shape1->color());
    if (!chosen)
        return; // cancelled: nothing changes
    Shape1->setColor(*chosen);
    lblColor->setText(u'"' + ColorHex(*chosen) + u'"');
    chkIncludeColor->setChecked(true);
}

void frmFonts::SaveFontSettings()
{
    FontSettings &k = fontDialogState().kept;
    k.face = List1->currentText();
    k.color = lblColor->text();
    // The number is bounded to 1..7 and combined with the plus or minus flag into the kept size
    // text.
    k.size = FontSizeText(LeadingWhole(txtFontSize->text(), 1, 7), chkFontPlus->isChecked(), chkFontMinus->isChecked());
    k.includeFace = chkIncludeFace->isChecked();
    k.includeColor = chkIncludeColor->isChecked();
    k.includeSize = chkIncludeSize->isChecked();
}

void frmFonts::RestoreFontSettings()
{
    const FontSettings k = fontDialogState().kept;
    List1->setEditText(k.face);
    lblColor->setText(k.color);
    Shape1->setColor(ColorFromHexText(k.color));
    // The box shows the size without its sign, and the sign comes back through the check boxes
    // from the first character of the kept text.
    txtFontSize->setText(QString::number(std::abs(LeadingWhole(k.size, -7, 7))));
    chkFontMinus->setChecked(k.size.startsWith(u'-'));
    chkFontPlus->setChecked(k.size.startsWith(u'+'));
    chkIncludeFace->setChecked(k.includeFace);
    chkIncludeColor->setChecked(k.includeColor);
    chkIncludeSize->setChecked(k.includeSize);
}

// Saves first, so the tag reflects the form as it stands. As a result, building a tag also updates
// the kept settings.
QString frmFonts::sGetFontStartTag()
{
    SaveFontSettings();
    return BuildFontStartTag(fontDialogState().kept, app().settings.LowerCaseFlag);
}

// Returns without effect when no editor is active. The open window's form takes priority over the
// kept settings.
void ApplyFontTags()
{
    EditorControl *editor = ActiveEditor();
    if (!editor)
        return;
    QString start;
    if (frmFonts *w = frmFonts::Instance())
        start = w->sGetFontStartTag();
    else
        start = BuildFontStartTag(fontDialogState().kept, app().settings.LowerCaseFlag);
    {
        RedrawPause pause(editor);
        BracketSelection(start, FontEndTag(app().settings.LowerCaseFlag), editor);
    }
    // Focus returns to the editor only when a DocumentService is available.
    if (auto *documents = app().service<DocumentService>())
        documents->focusEditor();
}
