/*
 * Builds the Table Tags dialog on the TableDialog frame and moves values between its widgets and
 * the shared tableDialogs().table record. topPart holds the caption, its position and the template
 * button; lowerPart holds the size rows, the alignment groups and the colour panel.
 * RememberSettings reads the widgets into the record, SetDisplayFromVariables writes the record
 * back, and cmdOK_Click remembers it and then applies it to the active editor. The template button
 * instead runs RunTableTemplate and closes the dialog on success.
 */
#include "frmSetupTable.h"

#include "DocumentRegistry.h"
#include "ElementWidgets.h"
#include "PlainText.h"
#include "TableApply.h"
#include "TableColourPanel.h"
#include "TableSpinBox.h"
#include "modTableTemplate.h"
#include "modImages.h"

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

QCheckBox *check(const QString &name, const QString &caption, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QRadioButton *option(const QString &name, const QString &caption, QWidget *parent)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

} // namespace

frmSetupTable::frmSetupTable(QWidget *parent)
    : TableDialog(QStringLiteral("frmSetupTable"), QStringLiteral("Table Tags"), QStringLiteral("&Apply table tags"), 653,
                  tableDialogs().tableKeep, true, parent)
{
    // Caption and template: always shown.
    auto *top = new QGridLayout(topPart);
    top->setContentsMargins(0, 0, 0, 0);
    auto *captionLabel = new QLabel(QStringLiteral("Caption:"), topPart);
    captionLabel->setTextFormat(Qt::PlainText);
    txtCaption = new QLineEdit(topPart);
    txtCaption->setObjectName(QStringLiteral("txtCaption"));
    captionLabel->setBuddy(txtCaption);
    // Index 0 is above and index 1 is below; RememberSettings turns them into "TOP" and "BOTTOM".
    optCaptionPosition[0] = option(QStringLiteral("optCaptionPosition(0)"), QStringLiteral("Above table"), topPart);
    optCaptionPosition[1] = option(QStringLiteral("optCaptionPosition(1)"), QStringLiteral("Below table"), topPart);
    cmdCreateTableTemplate = new QPushButton(QStringLiteral("&Create a table template..."), topPart);
    cmdCreateTableTemplate->setObjectName(QStringLiteral("cmdCreateTableTemplate"));
    top->addWidget(captionLabel, 0, 0);
    top->addWidget(txtCaption, 0, 1, 1, 3);
    top->addWidget(optCaptionPosition[0], 1, 1);
    top->addWidget(optCaptionPosition[1], 1, 2);
    top->addWidget(cmdCreateTableTemplate, 1, 3);
    connect(cmdCreateTableTemplate, &QPushButton::clicked, this, [this] { cmdCreateTableTemplate_Click(); });

    // Sizes.
    auto *sizes = new QGroupBox(QStringLiteral("Size"), lowerPart);
    auto *grid = new QGridLayout(sizes);
    // Each size row puts the label, bound to the spin box's inner text field, in column 0, the box
    // in column 1 and its Default check in column 2.
    const auto numberRow = [&](int row, const QString &caption, TableSpinBox *box, QCheckBox *def) {
        grid->addWidget(PlainLabelFor(caption, box->text, sizes), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(def, row, 2);
        // One caption on every row: a reader hears which size each is for.
        def->setAccessibleName(QStringLiteral("Default: ") + caption);
    };
    // The width accepts 10 to 100, while border, spacing and padding accept 0 to 999.
    txtTableWidth = new TableSpinBox(QStringLiteral("txtTableWidth"), {10, 100}, sizes);
    chkDefaultTableWidth = check(QStringLiteral("chkDefaultTableWidth"), QStringLiteral("Default"), sizes);
    txtBorderWidth = new TableSpinBox(QStringLiteral("txtBorderWidth"), {0, 999}, sizes);
    chkDefaultBorderWidth = check(QStringLiteral("chkDefaultBorderWidth"), QStringLiteral("Default"), sizes);
    chkNoBorder = check(QStringLiteral("chkNoBorder"), QStringLiteral("No Border"), sizes);
    txtCellSpacing = new TableSpinBox(QStringLiteral("txtCellSpacing"), {0, 999}, sizes);
    chkDefaultCellSpacing = check(QStringLiteral("chkDefaultCellSpacing"), QStringLiteral("Default"), sizes);
    txtCellPadding = new TableSpinBox(QStringLiteral("txtCellPadding"), {0, 999}, sizes);
    chkDefaultCellPadding = check(QStringLiteral("chkDefaultCellPadding"), QStringLiteral("Default"), sizes);
    numberRow(0, QStringLiteral("Width"), txtTableWidth, chkDefaultTableWidth);
    numberRow(1, QStringLiteral("Border"), txtBorderWidth, chkDefaultBorderWidth);
    // No Border sits at the end of the Border row, in column 3.
    grid->addWidget(chkNoBorder, 1, 3);
    numberRow(2, QStringLiteral("Cell spacing"), txtCellSpacing, chkDefaultCellSpacing);
    numberRow(3, QStringLiteral("Cell padding"), txtCellPadding, chkDefaultCellPadding);

    auto *hAlign = new QGroupBox(QStringLiteral("Horizontal alignment"), lowerPart);
    auto *h = new QHBoxLayout(hAlign);
    const char *const hCaptions[3] = {"&Left", "&Center", "&Right"};
    for (int i = 0; i < 3; ++i)
        h->addWidget(optHAlign[i] = option(QStringLiteral("optHAlign(%1)").arg(i), QString::fromLatin1(hCaptions[i]), hAlign));
    h->addWidget(chkDefaultHAlign = check(QStringLiteral("chkDefaultHAlign"), QStringLiteral("Default"), hAlign));
    chkDefaultHAlign->setAccessibleName(QStringLiteral("Default: ") + hAlign->title());
    auto *vAlign = new QGroupBox(QStringLiteral("Vertical alignment"), lowerPart);
    auto *v = new QHBoxLayout(vAlign);
    const char *const vCaptions[2] = {"&Top", "&Bottom"};
    // Only Top and Bottom are offered, so the stored vertical value is 0 or 1.
    for (int i = 0; i < 2; ++i)
        v->addWidget(optVAlign[i] = option(QStringLiteral("optVAlign(%1)").arg(i), QString::fromLatin1(vCaptions[i]), vAlign));
    v->addWidget(chkDefaultValign = check(QStringLiteral("chkDefaultValign"), QStringLiteral("Default"), vAlign));
    chkDefaultValign->setAccessibleName(QStringLiteral("Default: ") + vAlign->title());

    colours = new TableColourPanel(lowerPart);
    // The colour panel gets the same table record that RememberSettings fills.
    colours->immediate = &tableDialogs().table;

    auto *lower = new QGridLayout(lowerPart);
    lower->setContentsMargins(0, 0, 0, 0);
    // The size group spans the two rows that hold the alignment groups, and the colour panel runs
    // across both columns below them.
    lower->addWidget(sizes, 0, 0, 2, 1);
    lower->addWidget(hAlign, 0, 1);
    lower->addWidget(vAlign, 1, 1);
    lower->addWidget(colours, 2, 0, 1, 2);

    finishLoad();
}

void frmSetupTable::RememberSettings()
{
    TableSettings &s = tableDialogs().table;
    s.TableCaption = txtCaption->text();
    // Any state other than Below checked, including neither radio checked, is stored as "TOP".
    s.CaptionPosition = optCaptionPosition[1]->isChecked() ? QStringLiteral("BOTTOM") : QStringLiteral("TOP");
    // The width is kept as the box's value without parsing; border, spacing and padding go through
    // LeadingNumber.
    s.TableWidth = txtTableWidth->value();
    s.UseDefaultWidth = chkDefaultTableWidth->isChecked();
    // A ticked No Border stores 0, whatever the border box shows.
    s.BorderWidth = chkNoBorder->isChecked() ? 0 : LeadingNumber(txtBorderWidth->value());
    s.UseDefaultBorder = chkDefaultBorderWidth->isChecked();
    s.CellSpacing = LeadingNumber(txtCellSpacing->value());
    s.UseDefaultSpacing = chkDefaultCellSpacing->isChecked();
    s.CellPadding = LeadingNumber(txtCellPadding->value());
    s.UseDefaultPadding = chkDefaultCellPadding->isChecked();
    // If no horizontal radio is checked, Halignment keeps its previous value; iCentered is set
    // separately and is true only for Center.
    for (int i = 0; i < 3; ++i)
        if (optHAlign[i]->isChecked())
            s.Halignment = i;
    s.iCentered = optHAlign[1]->isChecked();
    s.UseDefaultHAlignment = chkDefaultHAlign->isChecked();
    s.Valignment = optVAlign[1]->isChecked() ? 1 : 0;
    s.UseDefaultValignment = chkDefaultValign->isChecked();
    colours->remember(s);
}

void frmSetupTable::SetDisplayFromVariables()
{
    const TableSettings &s = tableDialogs().table;
    txtCaption->setText(s.TableCaption);
    // The position is compared case-insensitively, so "bottom" selects Below and any other text
    // selects Above.
    optCaptionPosition[s.CaptionPosition.toUpper() == QLatin1String("BOTTOM") ? 1 : 0]->setChecked(true);
    txtTableWidth->setValue(s.TableWidth);
    chkDefaultTableWidth->setChecked(s.UseDefaultWidth);
    txtBorderWidth->setValue(QString::number(s.BorderWidth));
    // No Border follows the width, so a stored 0 ticks it and the next RememberSettings stores 0
    // again.
    chkNoBorder->setChecked(s.BorderWidth == 0);
    chkDefaultBorderWidth->setChecked(s.UseDefaultBorder);
    txtCellSpacing->setValue(QString::number(s.CellSpacing));
    chkDefaultCellSpacing->setChecked(s.UseDefaultSpacing);
    txtCellPadding->setValue(QString::number(s.CellPadding));
    chkDefaultCellPadding->setChecked(s.UseDefaultPadding);
    // The index is clamped; e.g. a stored 5 selects Right and -1 selects Left.
    optHAlign[qBound(0, s.Halignment, 2)]->setChecked(true);
    chkDefaultHAlign->setChecked(s.UseDefaultHAlignment);
    // Only 1 selects Bottom; 0 and any other value select Top.
    optVAlign[s.Valignment == 1 ? 1 : 0]->setChecked(true);
    chkDefaultValign->setChecked(s.UseDefaultValignment);
    colours->display(s);
}

void frmSetupTable::ResetDefaults()
{
    ResetTableSettings(tableDialogs().table);
}

void frmSetupTable::cmdOK_Click()
{
    // Without a ready document nothing is remembered or applied.
    if (!TableDocumentReady())
        return;
    RememberSettings();
    ApplyTableTags(tableDialogs().table, ActiveEditor());
}

void frmSetupTable::cmdCreateTableTemplate_Click()
{
    if (!TableDocumentReady())
        return;
    // The dialog closes only when RunTableTemplate returns true; otherwise it stays open with its
    // values.
    if (RunTableTemplate())
        close();
}
