#pragma once
// The Check Box and Radio Button dialogs, one code for both: a value, a
// variable name, a caption before or after the input, preselection and an
// end-of-line mark.

#include "FormDialog.h"
#include "FormMarkup.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// Kept for the run, one for each dialog; the first-use values.
struct ChoiceSettings {
    QString caption;
    QString name;
    int captionPosition = 0; // 1 = Left: the caption first
    int endOfLine = 1;
    QString value;
    bool captionAsValue = false;
    bool preselected = false;
};

class frmChoiceTags : public FormDialog {
    Q_OBJECT
public:
    explicit frmChoiceTags(ChoiceKind kind);
    // The loaded dialog of that kind, or a new one (hidden).
    static frmChoiceTags *Load(ChoiceKind kind);
    static QString WindowName(ChoiceKind kind);

    ChoiceKind kind() const { return m_kind; }

    QLineEdit *txtCaption = nullptr;
    QLineEdit *txtName = nullptr;
    QRadioButton *optCaptionPosition[2] = {}; // 1 "Left", 0 "Right"
    QRadioButton *optEndOfLine[3] = {};
    QGroupBox *fraValue = nullptr;
    QLineEdit *txtValue = nullptr;
    QCheckBox *chkCaptionAsValue = nullptr;
    QCheckBox *chkDefault = nullptr;

protected:
    void apply() override;
    void keepOnClose() override;

private:
    ChoiceSettings &kept() const;
    void keep();
    void copyCaptionToValue();
    ChoiceKind m_kind;
};
