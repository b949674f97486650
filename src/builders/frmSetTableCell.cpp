/*
 * Implements the cell dialog shared by the header and data variants, which differ only in the
 * CellKind passed in. The kind chooses the object name, the captions, the kept record, and the
 * header or data CellSettings in tableDialogs(). The constructor fills topPart with the contents
 * box and lowerPart with the alignment, span, width and colour controls. RememberSettings copies
 * the widgets into the record, SetDisplayFromVariables copies it back, and cmdOK_Click remembers
 * and then applies the record to the active editor once a document is ready.
 */
#include "frmSetTableCell.h"

#include "DocumentRegistry.h"
#include "TableAlignBoxes.h"
#include "ElementWidgets.h"
#include "PlainText.h"
#include "TableApply.h"
#include "TableColourPanel.h"
#include "TableSpinBox.h"
#include "modImages.h"
#include "modUtilities.h"
#include "modToolWindows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

bool isHeader(CellKind kind)
{
    return kind == CellKind::Header;
}

// The box holds lines; the contents hold CR LF line breaks like the document.
QString boxText(const QString &contents)
{
    QString t = contents;
    return t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Converts the box's line feeds back to CR LF, the inverse of boxText; e.g. "a\nb" becomes
// "a\r\nb".
QString contentsOf(const QPlainTextEdit *box)
{
    return box->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

} // namespace

frmSetTableCell::frmSetTableCell(CellKind kind, QWidget *parent)
    : TableDialog(isHeader(kind) ? QStringLiteral("frmSetTableHeader") : QStringLiteral("frmSetTableData"),
                  isHeader(kind) ? QStringLiteral("Table Header Tags") : QStringLiteral("Table Data Tags"),
                  isHeader(kind) ? QStringLiteral("&Apply header tags") : QStringLiteral("&Apply data tags"), 655,
                  isHeader(kind) ? tableDialogs().headerKeep : tableDialogs().dataKeep, true, parent),
      m_kind(kind)
{
    // The contents: always shown.
    auto *top = new QGridLayout(topPart);
    top->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(isHeader(kind) ? QStringLiteral("Table header contents:") : QStringLiteral("Table cell contents:"),
                             topPart);
    label->setTextFormat(Qt::PlainText);
    txtCellContents = new QPlainTextEdit(topPart);
    txtCellContents->setObjectName(QStringLiteral("txtCellContents"));
    txtCellContents->setProperty("HelpContextID", 125);
    txtCellContents->setFixedHeight(70);
    label->setBuddy(txtCellContents);
    CmdInsertTextFile = new QPushButton(QStringLiteral("Insert &file text..."), topPart);
    CmdInsertTextFile->setObjectName(QStringLiteral("CmdInsertTextFile"));
    CmdInsertTextFile->setProperty("HelpContextID", 125);
    top->addWidget(label, 0, 0);
    top->addWidget(CmdInsertTextFile, 0, 1, Qt::AlignRight);
    top->addWidget(txtCellContents, 1, 0, 1, 2);
    connect(CmdInsertTextFile, &QPushButton::clicked, this, [this] { CmdInsertTextFile_Click(); });

    m_h = TableAlignBoxes::horizontal(QStringLiteral("chkTEDefaultAlignment"), lowerPart);
    m_v = TableAlignBoxes::vertical(QStringLiteral("chkUseDefaultValignment"), lowerPart);
    // The public arrays only alias the first 3 horizontal and 4 vertical radio buttons of the
    // alignment boxes; the boxes must offer at least that many.
    std::copy_n(m_h->options.begin(), 3, optHAlign);
    std::copy_n(m_v->options.begin(), 4, optVAlign);
    chkTEDefaultAlignment = m_h->chkDefault;
    chkUseDefaultValignment = m_v->chkDefault;

    auto *sizes = new QWidget(lowerPart);
    auto *grid = new QGridLayout(sizes);
    grid->setContentsMargins(0, 0, 0, 0);
    // Spans accept 1 to 500; the width has a lower bound of 1 and kNoSpinLimit as its upper bound.
    txtRowSpan = new TableSpinBox(QStringLiteral("txtRowSpan"), {1, 500}, sizes);
    txtColSpan = new TableSpinBox(QStringLiteral("txtColSpan"), {1, 500}, sizes);
    txtWidth = new TableSpinBox(QStringLiteral("txtWidth"), {1, kNoSpinLimit}, sizes);
    chkUseDefaultWidth = new QCheckBox(QStringLiteral("Default width"), sizes);
    chkUseDefaultWidth->setObjectName(QStringLiteral("chkUseDefaultWidth"));
    chkNoWordWrap = new QCheckBox(QStringLiteral("No Word Wrap"), sizes);
    chkNoWordWrap->setObjectName(QStringLiteral("chkNoWordWrap"));
    const auto labelled = [&](int row, int column, const QString &caption, TableSpinBox *box) {
        // The label is tied to the spin box's inner text field, so its mnemonic moves focus into
        // the editable part.
        grid->addWidget(PlainLabelFor(caption, box->text, sizes), row, column);
        grid->addWidget(box, row, column + 1);
    };
    labelled(0, 0, QStringLiteral("Row Span"), txtRowSpan);
    labelled(0, 2, QStringLiteral("Col Span"), txtColSpan);
    labelled(1, 0, QStringLiteral("Width"), txtWidth);
    grid->addWidget(chkUseDefaultWidth, 1, 2, 1, 2);
    grid->addWidget(chkNoWordWrap, 2, 0, 1, 2);
    // Only the user's changes (typing or the arrows) untick Default width.
    connect(txtWidth, &TableSpinBox::edited, this, [this] {
        if (displayReady())
            chkUseDefaultWidth->setChecked(false);
    });

    colours = new TableColourPanel(lowerPart);
    // The colour panel gets the same header or data record that RememberSettings writes, so both
    // work on one CellSettings.
    colours->immediate = &settings();
    auto *lower = new QGridLayout(lowerPart);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(m_h, 0, 0);
    lower->addWidget(m_v, 0, 1);
    lower->addWidget(sizes, 1, 0, 1, 2);
    lower->addWidget(colours, 2, 0, 1, 2);
}

// Every dialog of the same kind returns the same shared record; header and data dialogs never
// share one.
CellSettings &frmSetTableCell::settings() const
{
    return isHeader(m_kind) ? tableDialogs().header : tableDialogs().data;
}

void frmSetTableCell::RememberSettings()
{
    CellSettings &s = settings();
    s.Contents = contentsOf(txtCellContents);
    s.HAlign = m_h->word();
    s.VAlign = m_v->word();
    s.UseDefaultHAlign = chkTEDefaultAlignment->isChecked();
    s.UseDefaultVAlign = chkUseDefaultValignment->isChecked();
    // The spans are parsed with LeadingNumber, while the width is kept as the box's value without
    // parsing.
    s.RowSpan = LeadingNumber(txtRowSpan->value());
    s.ColSpan = LeadingNumber(txtColSpan->value());
    s.NoWrap = chkNoWordWrap->isChecked();
    s.CellWidth = txtWidth->value();
    s.UseDefaultWidth = chkUseDefaultWidth->isChecked();
    colours->remember(s);
}

void frmSetTableCell::SetDisplayFromVariables()
{
    const CellSettings &s = settings();
    // Both sides are compared in CR LF form, and the box is refilled only when they differ,
    // because setPlainText would also reset its cursor and undo history.
    if (contentsOf(txtCellContents) != s.Contents)
        txtCellContents->setPlainText(boxText(s.Contents));
    m_h->setWord(s.HAlign);
    m_v->setWord(s.VAlign);
    chkTEDefaultAlignment->setChecked(s.UseDefaultHAlign);
    chkUseDefaultValignment->setChecked(s.UseDefaultVAlign);
    txtRowSpan->setValue(QString::number(s.RowSpan));
    txtColSpan->setValue(QString::number(s.ColSpan));
    chkNoWordWrap->setChecked(s.NoWrap);
    txtWidth->setValue(s.CellWidth);
    chkUseDefaultWidth->setChecked(s.UseDefaultWidth);
    colours->display(s);
}

void frmSetTableCell::ResetDefaults()
{
    ResetCellSettings(settings(), m_kind);
}

void frmSetTableCell::cmdOK_Click()
{
    // Without a ready document nothing is remembered or applied, and the widgets keep their
    // values.
    if (!TableDocumentReady())
        return;
    RememberSettings();
    ApplyCellTags(settings(), m_kind, ActiveEditor());
}

void frmSetTableCell::CmdInsertTextFile_Click()
{
    hide();
    const QString path = ShowOpenDialog(QStringLiteral("Select File to Insert"),
                                        QStringLiteral("(*.html;*.htm;*.txt)|*.html;*.htm;*.txt|All files (*.*)|*.*"));
    // An empty path means the chooser was cancelled, and an empty file inserts nothing; otherwise
    // the text goes in at the box's cursor, with CR LF turned into line feeds.
    if (!path.isEmpty()) {
        const QString text = ReadTextFile(path);
        if (!text.isEmpty())
            txtCellContents->insertPlainText(boxText(text));
    }
    // Shown again with the keyboard in the box the text goes into.
    show();
    activateWindow();
    txtCellContents->setFocus(Qt::OtherFocusReason);
}
