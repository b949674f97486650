/*
 * Builds the colour and background-image panel the table dialogs share. Each colour row keeps its
 * value only in its label, as the digits between double quotes: setColour writes the label and
 * swatch, and colourDigits reads the label back. remember() copies every control into a
 * TableColours and display() copies one back. The select and browse handlers change the controls
 * directly. When `immediate` is set, the browse handler also writes the new image into those
 * settings.
 */
#include "TableColourPanel.h"

#include "AppContext.h"
#include "ElementWidgets.h"
#include "frmTableBgSelector.h"
#include "modImages.h"
#include "modTableTags.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Row captions, indexed like lblColor, swatch, cmdSelectColor and chkUseColor.
const char *const kRows[4] = {"Background", "Border", "Border Light", "Border Dark"};

// The '#' lets QColor read the digits as hex RGB, so "FF8000" gives (255, 128, 0). Anything it
// rejects, such as an empty or five-digit string, shows as black.
QColor colourOf(const QString &digits)
{
    const QColor c(QLatin1Char('#') + digits);
    return c.isValid() ? c : QColor(Qt::black);
}

} // namespace

TableColourPanel::TableColourPanel(QWidget *parent) : QWidget(parent)
{
    auto *colours = new QGroupBox(QStringLiteral("Colors"), this);
    auto *grid = new QGridLayout(colours);
    for (int i = 0; i < 4; ++i) {
        auto *name = new QLabel(QString::fromLatin1(kRows[i]), colours);
        name->setTextFormat(Qt::PlainText);
        lblColor[i] = new QLabel(colours);
        lblColor[i]->setObjectName(QStringLiteral("lblColor(%1)").arg(i));
        lblColor[i]->setTextFormat(Qt::PlainText);
        lblColor[i]->setMinimumWidth(70);
        swatch[i] = new ColorSwatch(colours);
        swatch[i]->setFixedSize(28, 18);
        cmdSelectColor[i] = new QPushButton(QStringLiteral("Select..."), colours);
        cmdSelectColor[i]->setObjectName(QStringLiteral("cmdSelectColor(%1)").arg(i));
        chkUseColor[i] = new QCheckBox(QStringLiteral("Use color"), colours);
        chkUseColor[i]->setObjectName(QStringLiteral("chkUseColor(%1)").arg(i));
        // One caption on every row: a reader hears which colour each is for.
        cmdSelectColor[i]->setAccessibleName(QStringLiteral("Select color: ") + name->text());
        chkUseColor[i]->setAccessibleName(QStringLiteral("Use color: ") + name->text());
        grid->addWidget(name, i, 0);
        grid->addWidget(lblColor[i], i, 1);
        grid->addWidget(swatch[i], i, 2);
        grid->addWidget(cmdSelectColor[i], i, 3);
        grid->addWidget(chkUseColor[i], i, 4);
        // `i` is captured by value, so each button opens the picker for its own row.
        connect(cmdSelectColor[i], &QPushButton::clicked, this, [this, i] { cmdSelectColor_Click(i); });
        // setColour touches only the label and swatch, so Use color is cleared on its own line.
        // Every row starts at 000000, unticked, until display() fills it.
        setColour(i, QStringLiteral("000000"));
        chkUseColor[i]->setChecked(false);
    }

    auto *background = new QGroupBox(QStringLiteral("Background image"), this);
    auto *bg = new QVBoxLayout(background);
    auto *line = new QHBoxLayout;
    txtBgImage = new QLineEdit(background);
    txtBgImage->setObjectName(QStringLiteral("txtBgImage"));
    cmdBrowseForBgImage = new QPushButton(QStringLiteral("Browse..."), background);
    cmdBrowseForBgImage->setObjectName(QStringLiteral("cmdBrowseForBgImage"));
    chkIncludeBgAttr = new QCheckBox(QStringLiteral("Include attribute"), background);
    chkIncludeBgAttr->setObjectName(QStringLiteral("chkIncludeBgAttr"));
    line->addWidget(txtBgImage, 1);
    line->addWidget(cmdBrowseForBgImage);
    line->addWidget(chkIncludeBgAttr);
    bg->addLayout(line);
    auto *options = new QHBoxLayout;
    chkConvertToLowerCase = new QCheckBox(QStringLiteral("Lower case file name"), background);
    chkConvertToLowerCase->setObjectName(QStringLiteral("chkConvertToLowerCase"));
    chkForwardSlashes = new QCheckBox(QStringLiteral("Forward slashes"), background);
    chkForwardSlashes->setObjectName(QStringLiteral("chkForwardSlashes"));
    // Only these two are radio buttons inside the background box, so Qt keeps them exclusive.
    // "File name only" is added first and shows first.
    optFullPath[1] = new QRadioButton(QStringLiteral("File name only"), background);
    optFullPath[0] = new QRadioButton(QStringLiteral("Full path"), background);
    optFullPath[1]->setObjectName(QStringLiteral("optFullPath(1)"));
    optFullPath[0]->setObjectName(QStringLiteral("optFullPath(0)"));
    chkPreview = new QCheckBox(QStringLiteral("Preview"), background);
    chkPreview->setObjectName(QStringLiteral("chkPreview"));
    for (QWidget *w : std::initializer_list<QWidget *>{chkConvertToLowerCase, chkForwardSlashes, optFullPath[1],
                                                       optFullPath[0], chkPreview})
        options->addWidget(w);
    options->addStretch();
    bg->addLayout(options);
    connect(cmdBrowseForBgImage, &QPushButton::clicked, this, [this] { cmdBrowseForBgImage_Click(); });
    // The box is the dialog's own, and it sets the option every file chooser shares.
    connect(chkForwardSlashes, &QCheckBox::clicked, this, [](bool on) { app().settings.UseForwardSlashes = on; });

    auto *all = new QVBoxLayout(this);
    // The panel adds no margin of its own inside the dialog's layout.
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(colours);
    all->addWidget(background);
}

void TableColourPanel::setColour(int index, const QString &digits)
{
    // Example: "00FF00" shows as "00FF00" with its quotes, and colourDigits reads the six
    // characters back.
    lblColor[index]->setText(QLatin1Char('"') + digits + QLatin1Char('"'));
    swatch[index]->setColor(colourOf(digits));
}

// Anything past six characters is cut off on the way back.
QString TableColourPanel::colourDigits(int index) const
{
    // The six characters after the opening quote.
    return lblColor[index]->text().mid(1, 6);
}

void TableColourPanel::remember(TableColours &s) const
{
    s.BKColor = colourDigits(0);
    s.UseBKColor = chkUseColor[0]->isChecked();
    s.BorderColor = colourDigits(1);
    s.UseBorderColor = chkUseColor[1]->isChecked();
    s.BorderColorLight = colourDigits(2);
    s.UseBorderColorLight = chkUseColor[2]->isChecked();
    s.BorderColorDark = colourDigits(3);
    s.UseBorderColorDark = chkUseColor[3]->isChecked();
    s.BgImage = txtBgImage->text();
    s.UseBgImage = chkIncludeBgAttr->isChecked();
    s.LowerCaseFileName = chkConvertToLowerCase->isChecked();
    s.ForwardSlashes = chkForwardSlashes->isChecked();
    // Stored as "not full path", so if neither option is checked the setting counts as file name
    // only.
    s.FileNameOnly = !optFullPath[0]->isChecked();
    s.PreviewImage = chkPreview->isChecked();
}

void TableColourPanel::display(const TableColours &s)
{
    // Pairs each colour string with its Use flag in row order. The loop then fills rows 0 to 3 in
    // the same order that remember() reads them.
    const std::pair<const QString *, bool> rows[4] = {{&s.BKColor, s.UseBKColor},
                                                      {&s.BorderColor, s.UseBorderColor},
                                                      {&s.BorderColorLight, s.UseBorderColorLight},
                                                      {&s.BorderColorDark, s.UseBorderColorDark}};
    for (int i = 0; i < 4; ++i) {
        setColour(i, *rows[i].first);
        chkUseColor[i]->setChecked(rows[i].second);
    }
    txtBgImage->setText(s.BgImage);
    chkIncludeBgAttr->setChecked(s.UseBgImage);
    chkConvertToLowerCase->setChecked(s.LowerCaseFileName);
    chkForwardSlashes->setChecked(s.ForwardSlashes);
    // Both options are set explicitly, so exactly one ends up checked whatever the stored flag
    // was.
    optFullPath[1]->setChecked(s.FileNameOnly);
    optFullPath[0]->setChecked(!s.FileNameOnly);
    chkPreview->setChecked(s.PreviewImage);
}

void TableColourPanel::cmdSelectColor_Click(int index)
{
    // The picker opens on the row's current colour, or on black if the label's digits can't be
    // read.
    const std::optional<QColor> c = PickColor(colourOf(colourDigits(index)));
    // A cancelled colour dialog leaves the row as it was.
    if (!c)
        return;
    // Picking a colour also ticks Use color, so the next Apply writes it.
    setColour(index, ColourDigits(c->red(), c->green(), c->blue()));
    chkUseColor[index]->setChecked(true);
}

void TableColourPanel::cmdBrowseForBgImage_Click()
{
    // Cleared first, so the flag stays false when the file choice is cancelled or the preview is
    // turned down. It becomes true only on the path without a preview.
    imageState().ImagePreviewAccepted = false;
    QString file = ChooseImageFile();
    if (file.isEmpty())
        return;
    if (chkPreview->isChecked()) {
        // The selector reads the file from BgPreviewFile and may replace it there. A false return
        // leaves the box and the settings unchanged.
        tableTools().BgPreviewFile = file;
        if (!ShowTableBgSelector())
            return;
        file = tableTools().BgPreviewFile;
    } else {
        imageState().ImagePreviewAccepted = true;
    }
    // A full path is written only when "Full path" is checked. The slash form follows the app-wide
    // setting, which the Forward slashes box updates on each click.
    const QString reference = ImageUrlForFile(file, optFullPath[0]->isChecked(), app().settings.UseForwardSlashes,
                                              chkConvertToLowerCase->isChecked());
    txtBgImage->setText(reference);
    chkIncludeBgAttr->setChecked(true);
    // Only set when the settings must follow at once; otherwise the box waits for remember().
    if (immediate) {
        immediate->BgImage = reference;
        immediate->UseBgImage = true;
    }
}
