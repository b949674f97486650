#include "frmSetTableRow.h"

#include "TableAlignBoxes.h"
#include "TableApply.h"
#include "TableColourPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>

frmSetTableRow::frmSetTableRow(QWidget *parent)
    : TableDialog(QStringLiteral("frmSetTableRow"), QStringLiteral("Table Row Tags"), QStringLiteral("&Apply row tags"),
                  654, tableDialogs().rowKeep, false, parent)
{
    auto *h = new TableAlignBoxes(QStringLiteral("Horizontal alignment"), {"LEFT", "CENTER", "RIGHT"},
                                  {"&Left", "&Center", "&Right"}, QStringLiteral("chkRowDefaultAlignment"), lowerPart);
    auto *v = new TableAlignBoxes(QStringLiteral("Vertical alignment"), {"TOP", "MIDDLE", "BOTTOM", "BASELINE"},
                                  {"Top", "Middle", "Bottom", "Baseline"}, QStringLiteral("chkRowDefaultVAlignment"),
                                  lowerPart);
    for (int i = 0; i < 3; ++i) {
        optHAlign[i] = h->options.at(i);
        optHAlign[i]->setObjectName(QStringLiteral("optHAlign(%1)").arg(i));
    }
    for (int i = 0; i < 4; ++i) {
        optVAlign[i] = v->options.at(i);
        optVAlign[i]->setObjectName(QStringLiteral("optVAlign(%1)").arg(i));
    }
    chkRowDefaultAlignment = h->chkDefault;
    chkRowDefaultVAlignment = v->chkDefault;
    colours = new TableColourPanel(lowerPart);
    auto *lower = new QGridLayout(lowerPart);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(h, 0, 0);
    lower->addWidget(v, 0, 1);
    lower->addWidget(colours, 1, 0, 1, 2);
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
    RememberSettings();
    ApplyRowTags(tableDialogs().row, ActiveTableEditor());
}
