/*
 * A modal dialog that asks for the header position and the row and column counts of a simple table
 * template. It exchanges values with the caller only through tableTools(): TemplateHeaderPosition
 * ("COL" or "ROW"), TemplateColumns, TemplateRows and TemplateDialogResult ("CONTINUE" or
 * "CANCEL"). The constructor fills the controls from that state, supplying defaults where it is
 * empty or below 1. OK checks both counts against 1..kMost, then writes them all and CONTINUE;
 * Cancel writes only CANCEL.
 */
#include "frmTableTemplate.h"

#include "PlainText.h"
#include "TableSpinBox.h"
#include "modImages.h"
#include "modTableTags.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The upper bound for both the column count and the row count, in the spin boxes and in OK's
// check.
constexpr int kMost = 999;

} // namespace

frmTableTemplate::frmTableTemplate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTableTemplate"));
    setWindowTitle(QStringLiteral("Table Aidlet"));
    setProperty("HelpContextID", 653);
    setModal(true);

    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    auto *title = PlainLabel(QStringLiteral("Create a Template for a Simple Table"), this);
    QFont big = title->font();
    big.setPointSize(12);
    title->setFont(big);
    auto *bar = new QHBoxLayout;
    bar->addWidget(cmdCancel);
    bar->addStretch();
    bar->addWidget(title);
    bar->addStretch();
    bar->addWidget(cmdOK);

    auto *help = PlainLabel(QStringLiteral("Set the header position and the number of rows and columns.  Other "
                                           "information will be taken automatically from the Table Aidlet tabbed dialog."),
                            this);
    help->setWordWrap(true);

    auto *position = new QGroupBox(QStringLiteral("Header Position"), this);
    auto *p = new QVBoxLayout(position);
    OptHeadingPlacement[0] = new QRadioButton(QStringLiteral("Headers at top of columns"), position);
    OptHeadingPlacement[1] = new QRadioButton(QStringLiteral("Headers at left end of rows"), position);
    for (int i = 0; i < 2; ++i) {
        OptHeadingPlacement[i]->setObjectName(QStringLiteral("OptHeadingPlacement(%1)").arg(i));
        p->addWidget(OptHeadingPlacement[i]);
        // The choice counts at once, also when the dialog is then cancelled.
        connect(OptHeadingPlacement[i], &QRadioButton::clicked, this, [i] {
            tableTools().TemplateHeaderPosition = i == 1 ? QStringLiteral("ROW") : QStringLiteral("COL");
        });
    }

    auto *dimensions = new QGroupBox(QStringLiteral("Table Dimensions"), this);
    auto *d = new QGridLayout(dimensions);
    txtNumberOfColumns = new TableSpinBox(QStringLiteral("txtNumberOfColumns"), {1, kMost}, dimensions);
    txtNumberOfRows = new TableSpinBox(QStringLiteral("txtNumberOfRows"), {1, kMost}, dimensions);
    d->addWidget(PlainLabelFor(QStringLiteral("Number of columns"), txtNumberOfColumns->text, dimensions), 0, 0);
    d->addWidget(txtNumberOfColumns, 0, 1);
    d->addWidget(PlainLabelFor(QStringLiteral("Number of rows"), txtNumberOfRows->text, dimensions), 1, 0);
    d->addWidget(txtNumberOfRows, 1, 1);
    for (TableSpinBox *box : {txtNumberOfColumns, txtNumberOfRows}) {
        // Only digits can be typed, and an empty box is allowed while typing; OK's range check
        // makes the final decision.
        box->text->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
        SelectAllOnFocus(box->text);
    }

    auto *middle = new QHBoxLayout;
    middle->addWidget(position);
    middle->addWidget(dimensions);
    auto *all = new QVBoxLayout(this);
    all->addLayout(bar);
    all->addWidget(help);
    all->addLayout(middle);
    all->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    TableToolsState &st = tableTools();
    // With no stored position, the headers go at the top of the columns.
    if (st.TemplateHeaderPosition.isEmpty())
        st.TemplateHeaderPosition = QStringLiteral("COL");
    // Any stored value other than "COL" selects the "left end of rows" button.
    OptHeadingPlacement[st.TemplateHeaderPosition == QLatin1String("COL") ? 0 : 1]->setChecked(true);
    // Counts below 1 are raised to 1, but there is no upper clamp here; a stored 1500 is shown as
    // it is and is then rejected by OK.
    st.TemplateRows = qMax(st.TemplateRows, 1);
    st.TemplateColumns = qMax(st.TemplateColumns, 1);
    txtNumberOfColumns->setValue(QString::number(st.TemplateColumns));
    txtNumberOfRows->setValue(QString::number(st.TemplateRows));
    CenterForm(this);
}

void frmTableTemplate::cmdOK_Click()
{
    // Pairs each box with the word used in its error message.
    const std::pair<TableSpinBox *, const char *> boxes[2] = {{txtNumberOfColumns, "columns"}, {txtNumberOfRows, "rows"}};
    int values[2] = {};
    for (int i = 0; i < 2; ++i) {
        // For example, "1000" in the columns box fails and shows "Number of columns must be in the
        // range 1 to 999.".
        values[i] = LeadingNumber(boxes[i].first->value());
        if (values[i] < 1 || values[i] > kMost) {
            ShowMessage(MsgIcon::Exclamation, MsgButtons::OK,
                        QStringLiteral("Number of %1 must be in the range %2 to %3.")
                            .arg(QLatin1String(boxes[i].second))
                            .arg(1)
                            .arg(kMost),
                        QStringLiteral("Table Aidlet"));
            // Columns are checked first, so only the first failing box is reported and focused,
            // and nothing is stored.
            boxes[i].first->text->setFocus();
            return;
        }
    }
    TableToolsState &st = tableTools();
    st.TemplateColumns = values[0];
    st.TemplateRows = values[1];
    // Taken again from the radio buttons, so it matches what is shown even if neither button was
    // clicked.
    st.TemplateHeaderPosition = OptHeadingPlacement[1]->isChecked() ? QStringLiteral("ROW") : QStringLiteral("COL");
    // The caller tells OK from Cancel by this string.
    st.TemplateDialogResult = QStringLiteral("CONTINUE");
    accept();
}

void frmTableTemplate::cmdCancel_Click()
{
    // The header position may already have been changed by a click; only the result is written
    // here.
    tableTools().TemplateDialogResult = QStringLiteral("CANCEL");
    reject();
}
