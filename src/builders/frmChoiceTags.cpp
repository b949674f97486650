/*
 * One dialog class builds Check Box and Radio Button inputs; the ChoiceKind given at construction
 * picks the window name, titles, help number, value frame caption and insert function. Each kind
 * has its own ChoiceSettings in the application state. It is read into the controls at
 * construction and written back by keep on apply and on close, so the two dialogs never share
 * values. Apply saves first and then inserts from the saved record, so what goes in always matches
 * what is kept.
 */
#include "frmChoiceTags.h"

#include "AppContext.h"
#include "PlainText.h"
#include "modFormTags.h"
#include "modToolWindows.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Both records live in one application state entry; kept picks one by the dialog's kind.
struct ChoiceDialogsSettings {
    ChoiceSettings checkBox;
    ChoiceSettings radio;
};

} // namespace

QString frmChoiceTags::WindowName(ChoiceKind kind)
{
    return kind == ChoiceKind::CheckBox ? QStringLiteral("frmCheckBoxTags") : QStringLiteral("frmRadioButtonTags");
}

frmChoiceTags::frmChoiceTags(ChoiceKind kind)
    : FormDialog(WindowName(kind),
                 kind == ChoiceKind::CheckBox ? QStringLiteral("Check Box") : QStringLiteral("Radio Button"),
                 kind == ChoiceKind::CheckBox ? 660 : 659,
                 kind == ChoiceKind::CheckBox ? QStringLiteral("Check Box Input") : QStringLiteral("Radio Button Input"),
                 kind == ChoiceKind::CheckBox ? QStringLiteral("Check box tags will be inserted at the cursor.")
                                              : QStringLiteral("Radio button tags will be inserted at the cursor."),
                 QStringLiteral("Advanced")),
      m_kind(kind)
{
    auto *names = new QFormLayout;
    txtCaption = textBox(QStringLiteral("txtCaption"));
    txtName = textBox(QStringLiteral("txtName"));
    names->addRow(PlainLabelFor(QStringLiteral("Displayed Caption"), txtCaption, this), txtCaption);
    names->addRow(PlainLabelFor(QStringLiteral("Variable Name"), txtName, this), txtName);
    static_cast<QVBoxLayout *>(basicPanel()->layout())->addLayout(names);

    auto *advanced = new QGridLayout(advancedPanel());
    advanced->setContentsMargins(0, 0, 0, 0);
    auto *position = new QGroupBox(QStringLiteral("Caption Position"), advancedPanel());
    auto *positionBox = new QVBoxLayout(position);
    // Index 1 is Left (caption first) and 0 is Right; Left is added to the box first so it shows
    // on top.
    optCaptionPosition[1] = new QRadioButton(QStringLiteral("Left"), position);
    optCaptionPosition[1]->setObjectName(QStringLiteral("optCaptionPosition(1)"));
    optCaptionPosition[0] = new QRadioButton(QStringLiteral("Right"), position);
    optCaptionPosition[0]->setObjectName(QStringLiteral("optCaptionPosition(0)"));
    positionBox->addWidget(optCaptionPosition[1]);
    positionBox->addWidget(optCaptionPosition[0]);
    advanced->addWidget(position, 0, 0);
    auto *ends = new QGroupBox(QStringLiteral("Add end-of-line"), advancedPanel());
    auto *endsBox = new QVBoxLayout(ends);
    const char *const endCaptions[3] = {"None", "Line break (<BR>)", "Paragraph (<P>)"};
    for (int i = 0; i < 3; ++i) {
        optEndOfLine[i] = new QRadioButton(QString::fromLatin1(endCaptions[i]), ends);
        optEndOfLine[i]->setObjectName(QStringLiteral("optEndOfLine(%1)").arg(i));
        endsBox->addWidget(optEndOfLine[i]);
    }
    advanced->addWidget(ends, 0, 1);
    fraValue = new QGroupBox(kind == ChoiceKind::CheckBox ? QStringLiteral("Value when selected") : QStringLiteral("Value"),
                             advancedPanel());
    auto *valueBox = new QVBoxLayout(fraValue);
    txtValue = textBox(QStringLiteral("txtValue"));
    chkCaptionAsValue = new QCheckBox(QStringLiteral("Use 'Caption' as value"), fraValue);
    chkCaptionAsValue->setObjectName(QStringLiteral("chkCaptionAsValue"));
    chkDefault = new QCheckBox(QStringLiteral("Mark as preselected ('checked')"), fraValue);
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    valueBox->addWidget(txtValue);
    valueBox->addWidget(chkCaptionAsValue);
    valueBox->addWidget(chkDefault);
    advanced->addWidget(fraValue, 1, 0, 1, 2);

    const ChoiceSettings &k = kept();
    txtCaption->setText(k.caption);
    txtName->setText(k.name);
    // Any captionPosition other than ChoiceCaptionFirst checks Right.
    optCaptionPosition[k.captionPosition == ChoiceCaptionFirst ? 1 : 0]->setChecked(true);
    // 0 and 2 map to their own buttons; any other value, the default 1 or an out-of-range 7 alike,
    // checks the line-break button.
    optEndOfLine[k.endOfLine == 0 ? 0 : k.endOfLine == 2 ? 2 : 1]->setChecked(true);
    txtValue->setText(k.value);
    chkCaptionAsValue->setChecked(k.captionAsValue);
    chkDefault->setChecked(k.preselected);

    // Ticking copies the caption at once; unticking leaves the value as it stands.
    connect(chkCaptionAsValue, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            copyCaptionToValue();
    });
    // While the box is ticked the copy repeats each time caption editing finishes, so the value
    // follows later caption changes without reacting to each keystroke.
    connect(txtCaption, &QLineEdit::editingFinished, this, [this] {
        if (chkCaptionAsValue->isChecked())
            copyCaptionToValue();
    });
    finishLoad();
}

frmChoiceTags *frmChoiceTags::Load(ChoiceKind kind)
{
    if (auto *loaded = qobject_cast<frmChoiceTags *>(ToolWindow(WindowName(kind))))
        return loaded;
    return new frmChoiceTags(kind);
}

// The reference points into the application state, so writes through it outlast the dialog even
// though this method is const.
ChoiceSettings &frmChoiceTags::kept() const
{
    ChoiceDialogsSettings &all = app().state<ChoiceDialogsSettings>();
    return m_kind == ChoiceKind::CheckBox ? all.checkBox : all.radio;
}

void frmChoiceTags::copyCaptionToValue()
{
    // A caption of only blanks is not copied, so the value already typed survives.
    if (!txtCaption->text().trimmed().isEmpty())
        txtValue->setText(txtCaption->text());
}

void frmChoiceTags::keep()
{
    ChoiceSettings &k = kept();
    k.caption = txtCaption->text();
    k.name = txtName->text();
    k.captionPosition = optCaptionPosition[1]->isChecked() ? ChoiceCaptionFirst : 0;
    // Written in the same coding that the constructor reads, so a reopened dialog shows the same
    // choice.
    k.endOfLine = optEndOfLine[0]->isChecked() ? 0 : optEndOfLine[2]->isChecked() ? 2 : 1;
    k.value = txtValue->text();
    k.captionAsValue = chkCaptionAsValue->isChecked();
    k.preselected = chkDefault->isChecked();
}

void frmChoiceTags::apply()
{
    keep();
    // The insert reads the just-saved record rather than the controls, so the inserted tags and
    // the kept settings cannot differ.
    const ChoiceSettings &k = kept();
    if (m_kind == ChoiceKind::CheckBox)
        InsertCheckBoxTags(k.value, k.name, k.caption, k.captionPosition, k.preselected, k.endOfLine);
    else
        InsertRadioButtonTags(k.value, k.name, k.caption, k.captionPosition, k.preselected, k.endOfLine);
}

// Closing also saves, so edits made without applying are shown again next time.
void frmChoiceTags::keepOnClose()
{
    keep();
}
