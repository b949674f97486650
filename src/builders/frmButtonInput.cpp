/*
 * One dialog class serves both the Submit and the Reset button. The kind text, matched after
 * trimming and upper-casing, picks the window name, titles, sample face and stored kind. The
 * sample panel shows the caption on a sample button as it is typed and widens that button to fit,
 * while the advanced panel picks an end-of-line mark. Apply passes kind, caption and mark to
 * InsertButtonTags and records the dialog's frame position, which activation records too.
 */
#include "frmButtonInput.h"

#include "AppContext.h"
#include "PlainText.h"
#include "modFormTags.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Any kind other than RESET counts as Submit: " reset " is Reset, while "" or "submit" is Submit.
bool isReset(const QString &kind)
{
    return kind.trimmed().toUpper() == QLatin1String("RESET");
}

} // namespace

QString frmButtonInput::WindowName(const QString &kind)
{
    return isReset(kind) ? QStringLiteral("frmAddCommandButton") : QStringLiteral("frmAddSubmitButton");
}

// Every caption and title is chosen by isReset(kind), and m_kind is normalised, so kind() only
// ever returns RESET or SUBMIT whatever spelling came in.
frmButtonInput::frmButtonInput(const QString &kind)
    : FormDialog(WindowName(kind),
                 QLatin1Char('"') + (isReset(kind) ? QStringLiteral("Reset") : QStringLiteral("Submit"))
                     + QStringLiteral("\" Button"),
                 662,
                 isReset(kind) ? QStringLiteral("'Reset' Button") : QStringLiteral("'Submit' Button"),
                 isReset(kind) ? QStringLiteral("'Reset' button tags will be inserted at the cursor.")
                               : QStringLiteral("'Submit' button tags will be inserted at the cursor."),
                 QStringLiteral("&Advanced")),
      m_kind(isReset(kind) ? QStringLiteral("RESET") : QStringLiteral("SUBMIT"))
{
    const QString face = isReset(kind) ? QStringLiteral("Reset") : QStringLiteral("Submit");
    m_samplePanel = new QFrame(basicPanel());
    m_samplePanel->setObjectName(QStringLiteral("panSample"));
    m_samplePanel->setFixedWidth(300);
    auto *sample = new QVBoxLayout(m_samplePanel);
    cmdSampleButton = new QPushButton(face, m_samplePanel);
    cmdSampleButton->setObjectName(QStringLiteral("cmdSampleButton"));
    cmdSampleButton->setAutoDefault(false);
    // The designed width is the button's natural width for its face but at least 90 pixels;
    // txtCaption_Change never makes the sample narrower than this.
    m_designedWidth = qMax(cmdSampleButton->sizeHint().width(), 90);
    cmdSampleButton->setFixedWidth(m_designedWidth);
    sample->addWidget(cmdSampleButton, 0, Qt::AlignHCenter);
    txtCaption = textBox(QStringLiteral("txtCaption"));
    sample->addWidget(PlainLabelFor(QStringLiteral("Button caption:"), txtCaption, m_samplePanel), 0, Qt::AlignHCenter);
    txtCaption->setText(face);
    txtCaption->setFixedWidth(200);
    sample->addWidget(txtCaption, 0, Qt::AlignHCenter);
    static_cast<QVBoxLayout *>(basicPanel()->layout())->addWidget(m_samplePanel, 0, Qt::AlignHCenter);

    auto *advanced = new QVBoxLayout(advancedPanel());
    advanced->setContentsMargins(0, 0, 0, 0);
    auto *ends = new QGroupBox(QStringLiteral("Add end-of-line"), advancedPanel());
    auto *endsBox = new QVBoxLayout(ends);
    const char *const endCaptions[3] = {"None", "Line break (<BR>)", "Paragraph break (<P>)"};
    for (int i = 0; i < 3; ++i) {
        optEOL[i] = new QRadioButton(QString::fromLatin1(endCaptions[i]), ends);
        optEOL[i]->setObjectName(QStringLiteral("optEOL(%1)").arg(i));
        endsBox->addWidget(optEOL[i]);
    }
    // None starts checked, so a new dialog adds no break until the user picks one.
    optEOL[0]->setChecked(true);
    advanced->addWidget(ends, 0, Qt::AlignHCenter);

    connect(txtCaption, &QLineEdit::textChanged, this, [this] { txtCaption_Change(); });
    connect(cmdSampleButton, &QPushButton::clicked, this, &frmButtonInput::cmdSampleButton_Click);
    finishLoad();
}

frmButtonInput *frmButtonInput::Load(const QString &kind)
{
    // ButtonKind is set before the lookup, so it follows the latest Load call even when an already
    // loaded dialog is returned.
    formTags().ButtonKind = isReset(kind) ? QStringLiteral("RESET") : QStringLiteral("SUBMIT");
    if (auto *loaded = qobject_cast<frmButtonInput *>(ToolWindow(WindowName(kind))))
        return loaded;
    return new frmButtonInput(formTags().ButtonKind);
}

// With designed 90, panel 300 and blank 4: a 80-pixel caption gives 90; 120 gives min(136, 284) =
// 136; 290 gives min(306, 284) = 284.
int frmButtonInput::SampleButtonWidth(int textWidth, int designedWidth, int panelWidth, int blankWidth)
{
    if (textWidth <= designedWidth)
        return designedWidth;
    return qMin(textWidth + 4 * blankWidth, panelWidth - 4 * blankWidth);
}

void frmButtonInput::txtCaption_Change()
{
    cmdSampleButton->setText(txtCaption->text());
    // The metrics come from the sample button's font, because the width has to fit the text as
    // that button draws it.
    const QFontMetrics metrics(cmdSampleButton->font());
    cmdSampleButton->setFixedWidth(SampleButtonWidth(metrics.horizontalAdvance(txtCaption->text()), m_designedWidth,
                                                     m_samplePanel->width(), metrics.horizontalAdvance(QLatin1Char(' '))));
}

void frmButtonInput::cmdSampleButton_Click()
{
    ShowMessage(MsgIcon::Information, MsgButtons::OK,
                QStringLiteral("Please use the 'Apply tags' button to insert tags.") + QStringLiteral("\r\n\r\n")
                    + QStringLiteral("This button is for display only."),
                FormAidletTitle);
}

void frmButtonInput::apply()
{
    // With None checked the mark is a single space, not an empty string; AsciiCase then sets its
    // case from the lower-case setting.
    const QString mark = optEOL[0]->isChecked() ? QStringLiteral(" ")
                         : optEOL[1]->isChecked() ? QStringLiteral("<BR>")
                                                  : QStringLiteral("<P>");
    InsertButtonTags(m_kind, txtCaption->text(), AsciiCase(mark, app().settings.LowerCaseFlag));
    // The frame position is stored after each apply as well as on activation.
    place().place = FramePosition(this);
}

void frmButtonInput::changeEvent(QEvent *event)
{
    FormDialog::changeEvent(event);
    // ActivationChange comes both when the window gains and when it loses activation;
    // isActiveWindow keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        place().place = FramePosition(this);
}
