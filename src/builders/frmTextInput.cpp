/*
 * The FormDialog for a text-input box. Its basic panel holds the single or multiple line style,
 * the caption and the variable name. Its advanced panel holds the caption position, the
 * end-of-line tag, the single-line and multi-line frames, the default text and the width. The
 * settings live in an app-held TextInputSettings. The constructor fills the controls from it,
 * apply() reads the controls back, stores them and turns them into TextInputArgs for
 * InsertTextInputTags, and keepOnClose stores them with defaults in place of zero sizes. Hidden
 * and Password exclude each other and both force single-line, and the caption can be copied into
 * the variable name.
 */
#include "frmTextInput.h"

#include "AppContext.h"
#include "PlainText.h"
#include "modFormTags.h"
#include "modImages.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Returns a reference, so assigning through it changes the app's state and not a copy.
TextInputSettings &keptText() { return app().state<TextInputSettings>(); }

QRadioButton *textOption(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Gives the index of the first checked option, or fallback when none is checked; with no caption
// position checked, read() gets 0.
int firstChecked(QRadioButton *const *options, int count, int fallback)
{
    for (int i = 0; i < count; ++i)
        if (options[i]->isChecked())
            return i;
    return fallback;
}

} // namespace

frmTextInput::frmTextInput()
    : FormDialog(QStringLiteral("frmTextInput"), QStringLiteral("Text Box"), 658, QStringLiteral("Text Box Input"),
                 QStringLiteral("Text input tags will be inserted at the cursor."), QStringLiteral("Advanced"))
{
    // Assumes FormDialog gave the basic panel a QVBoxLayout; the static_cast does not check this.
    auto *basic = static_cast<QVBoxLayout *>(basicPanel()->layout());
    auto *style = new QGroupBox(QStringLiteral("Style"), basicPanel());
    auto *styleRow = new QHBoxLayout(style);
    auto *styles = new QButtonGroup(style);
    optTextInputType[0] = textOption(QStringLiteral("Single line"), QStringLiteral("optTextInputType(0)"), style);
    optTextInputType[1] = textOption(QStringLiteral("Multiple line"), QStringLiteral("optTextInputType(1)"), style);
    for (QRadioButton *b : optTextInputType) {
        styles->addButton(b);
        styleRow->addWidget(b);
    }
    basic->addWidget(style);
    auto *names = new QFormLayout;
    txtCaption = textBox(QStringLiteral("txtCaption"));
    txtVariableName = textBox(QStringLiteral("txtVariableName"));
    names->addRow(PlainLabelFor(QStringLiteral("Displayed caption"), txtCaption, this), txtCaption);
    names->addRow(PlainLabelFor(QStringLiteral("Variable name"), txtVariableName, this), txtVariableName);
    basic->addLayout(names);

    auto *advanced = new QGridLayout(advancedPanel());
    advanced->setContentsMargins(0, 0, 0, 0);
    auto *position = new QGroupBox(QStringLiteral("Caption Position"), advancedPanel());
    auto *positionBox = new QVBoxLayout(position);
    // The index is the stored captionPosition: 0 Left, 1 Right, 2 Above, 3 Below.
    const char *const positions[4] = {"Left", "Right", "Above", "Below"};
    for (int i = 0; i < 4; ++i) {
        optCaptionPosition[i] = textOption(QString::fromLatin1(positions[i]),
                                       QStringLiteral("optCaptionPosition(%1)").arg(i), position);
        positionBox->addWidget(optCaptionPosition[i]);
    }
    chkVariableAsCaption = new QCheckBox(QStringLiteral("Use caption as variable name:"), position);
    chkVariableAsCaption->setObjectName(QStringLiteral("chkVariableAsCaption"));
    positionBox->addWidget(chkVariableAsCaption);
    advanced->addWidget(position, 0, 0);

    auto *ends = new QGroupBox(QStringLiteral("Add end-of-line"), advancedPanel());
    auto *endsBox = new QVBoxLayout(ends);
    // The index is the stored endOfLine: 0 none, 1 <BR>, 2 <P>.
    const char *const endCaptions[3] = {"None", "Line break (<BR>)", "Paragraph (<P>)"};
    for (int i = 0; i < 3; ++i) {
        optEndTag[i] = textOption(QString::fromLatin1(endCaptions[i]), QStringLiteral("optEndTag(%1)").arg(i), ends);
        endsBox->addWidget(optEndTag[i]);
    }
    advanced->addWidget(ends, 0, 1);

    // The single-line and the multi-line frames share one place.
    fraSingleLine = new QGroupBox(QStringLiteral("Style - Single line text box"), advancedPanel());
    auto *single = new QGridLayout(fraSingleLine);
    txtMaxLength = textBox(QStringLiteral("txtMaxLength"));
    single->addWidget(PlainLabelFor(QStringLiteral("Maximum length (characters):"), txtMaxLength, fraSingleLine), 0, 0);
    single->addWidget(txtMaxLength, 0, 1);
    single->addWidget(PlainLabel(QStringLiteral("(0 = No limit)"), fraSingleLine), 0, 2);
    chkPassword = new QCheckBox(QStringLiteral("Password field"), fraSingleLine);
    chkPassword->setObjectName(QStringLiteral("chkPassword"));
    chkHidden = new QCheckBox(QStringLiteral("Hidden field"), fraSingleLine);
    chkHidden->setObjectName(QStringLiteral("chkHidden"));
    single->addWidget(chkPassword, 1, 0);
    single->addWidget(chkHidden, 1, 1);
    fraMultiLine = new QGroupBox(QStringLiteral("Style - Multiline text box"), advancedPanel());
    auto *multi = new QHBoxLayout(fraMultiLine);
    txtInputHeight = textBox(QStringLiteral("txtInputHeight"));
    multi->addWidget(PlainLabelFor(QStringLiteral("Textbox height (lines):"), txtInputHeight, fraMultiLine));
    multi->addWidget(txtInputHeight);
    // The two frames sit in separate grid rows, and showStyle hides one of them.
    advanced->addWidget(fraSingleLine, 1, 0, 1, 2);
    advanced->addWidget(fraMultiLine, 2, 0, 1, 2);

    auto *rest = new QFormLayout;
    txtDefault = textBox(QStringLiteral("txtDefault"));
    txtInputWidth = textBox(QStringLiteral("txtInputWidth"));
    rest->addRow(PlainLabelFor(QStringLiteral("Default text (if any):"), txtDefault, advancedPanel()), txtDefault);
    rest->addRow(PlainLabelFor(QStringLiteral("Textbox width (characters):"), txtInputWidth, advancedPanel()), txtInputWidth);
    advanced->addLayout(rest, 3, 0, 1, 2);

    const TextInputSettings &k = keptText();
    optTextInputType[k.multiLine ? 1 : 0]->setChecked(true);
    txtCaption->setText(k.caption);
    txtVariableName->setText(k.name);
    // An out-of-range stored position is clamped; 7 becomes 3 (Below).
    optCaptionPosition[qBound(0, k.captionPosition, 3)]->setChecked(true);
    chkVariableAsCaption->setChecked(k.captionAsName);
    // Any value other than 0 or 2 falls back to a line break; 5 shows as 1.
    optEndTag[k.endOfLine == 0 ? 0 : k.endOfLine == 2 ? 2 : 1]->setChecked(true);
    txtMaxLength->setText(QString::number(k.maxLength));
    chkPassword->setChecked(k.password);
    chkHidden->setChecked(k.hidden);
    // A zero height is shown as 3 and a zero width as 20; a zero maxLength stays 0, meaning no
    // limit.
    txtInputHeight->setText(QString::number(k.height == 0 ? 3 : k.height));
    txtDefault->setText(k.defaultText);
    txtInputWidth->setText(QString::number(k.width == 0 ? 20 : k.width));
    // Called before the signal is connected, so the starting frames match the stored style.
    showStyle();

    // toggled fires both when the first button turns on and when it turns off, so this one
    // connection covers every style change in the pair.
    connect(optTextInputType[0], &QRadioButton::toggled, this, [this] { showStyle(); });
    // Turning Hidden on clears Password and selects single-line; that selection in turn shows the
    // single-line frame through showStyle.
    connect(chkHidden, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        chkPassword->setChecked(false);
        optTextInputType[0]->setChecked(true);
    });
    connect(chkPassword, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        chkHidden->setChecked(false);
        optTextInputType[0]->setChecked(true);
    });
    connect(chkVariableAsCaption, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            copyCaptionToName();
    });
    // Keeps the name in step with the caption after each edit while the checkbox is on.
    connect(txtCaption, &QLineEdit::editingFinished, this, [this] {
        if (chkVariableAsCaption->isChecked())
            copyCaptionToName();
    });
    // Height and width are checked on focus-out in eventFilter.
    txtInputHeight->installEventFilter(this);
    txtInputWidth->installEventFilter(this);
    finishLoad();
}

frmTextInput *frmTextInput::Load()
{
    // Reuses the registered instance when there is one, so its controls keep their current
    // contents.
    if (auto *loaded = qobject_cast<frmTextInput *>(ToolWindow(QStringLiteral("frmTextInput"))))
        return loaded;
    return new frmTextInput;
}

void frmTextInput::showStyle()
{
    const bool single = optTextInputType[0]->isChecked();
    fraSingleLine->setVisible(single);
    fraMultiLine->setVisible(!single);
}

void frmTextInput::copyCaptionToName()
{
    // A blank or whitespace-only caption leaves the name alone; otherwise the name gets the
    // caption untrimmed.
    if (!txtCaption->text().trimmed().isEmpty())
        txtVariableName->setText(txtCaption->text());
}

bool frmTextInput::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Only when the focus moves on within the dialog, not to another window.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Other reasons are skipped, among them the focus taken by the message box and the focus
        // given back by setFocus in checkAtLeastOne.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) {
            if (watched == txtInputHeight)
                checkAtLeastOne(txtInputHeight, QStringLiteral("Text height cannot be less than 1"));
            else if (watched == txtInputWidth)
                checkAtLeastOne(txtInputWidth, QStringLiteral("Text width cannot be less than 1"));
        }
    }
    return FormDialog::eventFilter(watched, event);
}

void frmTextInput::checkAtLeastOne(QLineEdit *box, const QString &message)
{
    // m_checking stops a second message while the first one is open. A value of "0" gives
    // LeadingNumber 0, which is below 1, so the message is shown.
    if (m_checking || LeadingNumber(box->text()) >= 1)
        return;
    m_checking = true;
    ShowMessage(MsgIcon::Critical, MsgButtons::OK, message, FormAidletTitle);
    box->setFocus();
    m_checking = false;
}

TextInputSettings frmTextInput::read() const
{
    TextInputSettings s;
    s.multiLine = optTextInputType[1]->isChecked();
    s.caption = txtCaption->text();
    s.name = txtVariableName->text();
    s.captionPosition = firstChecked(optCaptionPosition, 4, 0);
    s.captionAsName = chkVariableAsCaption->isChecked();
    // The same 0/1/2 mapping the constructor uses, with a line break as the fallback.
    s.endOfLine = optEndTag[0]->isChecked() ? 0 : optEndTag[2]->isChecked() ? 2 : 1;
    s.maxLength = LeadingNumber(txtMaxLength->text());
    s.password = chkPassword->isChecked();
    s.hidden = chkHidden->isChecked();
    s.height = LeadingNumber(txtInputHeight->text());
    s.defaultText = txtDefault->text();
    s.width = LeadingNumber(txtInputWidth->text());
    return s;
}

void frmTextInput::apply()
{
    const TextInputSettings s = read();
    // Stored before the tags are inserted, so the next dialog starts from these values.
    keptText() = s;
    TextInputArgs a;
    a.name = s.name;
    // A multiple-line box becomes TEXTAREA; a single-line one becomes TEXT.
    a.kind = s.multiLine ? QStringLiteral("TEXTAREA") : QStringLiteral("TEXT");
    a.width = s.width;
    a.height = s.height;
    a.maxLength = s.maxLength;
    a.defaultText = s.defaultText;
    a.caption = s.caption;
    a.captionPosition = s.captionPosition;
    a.hidden = s.hidden;
    a.password = s.password;
    a.endOfLine = s.endOfLine;
    InsertTextInputTags(a);
}

void frmTextInput::keepOnClose()
{
    TextInputSettings s = read();
    // Zero sizes are saved as the same defaults the constructor shows: height 3 and width 20.
    if (s.height == 0)
        s.height = 3;
    if (s.width == 0)
        s.width = 20;
    keptText() = s;
}
