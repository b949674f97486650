/*
 * Builds the row dialog from the TableDialog frame with only alignment and colour controls, and
 * moves values between them and the shared tableDialogs().row record. RememberSettings reads the
 * widgets into it, SetDisplayFromVariables writes it back, ResetDefaults resets it, and
 * cmdOK_Click remembers it and then applies it to the active editor.
 */
#include "frmSetTableRow.h"

#include "DocumentRegistry.h"
#include "TableAlignBoxes.h"
#include "ElementWidgets.h"
#include "TableApply.h"
#include "TableColourPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

frmSetTableRow::frmSetTableRow(QWidget *parent)
    : TableDialog(QStringLiteral("frmSetTableRow"), QStringLiteral("Table Row Tags"), QStringLiteral("&Apply row tags"),
                  654, tableDialogs().rowKeep, false, parent)
{
    auto *h = TableAlignBoxes::horizontal(QStringLiteral("chkRowDefaultAlignment"), lowerPart);
    auto *v = TableAlignBoxes::vertical(QStringLiteral("chkRowDefaultVAlignment"), lowerPart);
    std::copy_n(h->options.begin(), 3, optHAlign);
    std::copy_n(v->options.begin(), 4, optVAlign);
    chkRowDefaultAlignment = h->chkDefault;
    chkRowDefaultVAlignment = v->chkDefault;
    colours = new TableColourPanel(lowerPart);
    auto *lower = new QGridLayout(lowerPart);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(h, 0, 0);
    lower->addWidget(v, 0, 1);
    lower->addWidget(colours, 1, 0, 1, 2);
    // A row has no contents, so the top part used by the table and cell dialogs is hidden.
    topPart->hide();
    m_h = h;
    m_v = v;
    finishLoad();
}

void frmSetTableRow::RememberSettings()
{
    RowSettings &s = tableDialogs().row;
    s.HAlign = m_h->word();
    s.VAlign = m_v->word();
    s.UseDefaultHAlign = chkRowDefaultAlignment->isChecked();
    s.UseDefaultVAlign = chkRowDefaultVAlignment->isChecked();
    colours->remember(s);
}

void frmSetTableRow::SetDisplayFromVariables()
{
    const RowSettings &s = tableDialogs().row;
    m_h->setWord(s.HAlign);
    m_v->setWord(s.VAlign);
    chkRowDefaultAlignment->setChecked(s.UseDefaultHAlign);
    chkRowDefaultVAlignment->setChecked(s.UseDefaultVAlign);
    colours->display(s);
}

void frmSetTableRow::ResetDefaults()
{
    ResetRowSettings(tableDialogs().row);
}

void frmSetTableRow::cmdOK_Click()
{
    // Like the other dialogs, without a document it offers a new one.
    if (!TableDocumentReady())
        return;
    // The record is refreshed from the widgets before it is applied, so the tags follow what is on
    // screen.
    RememberSettings();
    ApplyRowTags(tableDialogs().row, ActiveEditor());
}
