#pragma once
// The Text Box dialog: single-line, password and hidden text inputs, and
// text areas, with a caption and an end-of-line mark.

#include "FormDialog.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// Kept for the run; the first-use values.
struct TextInputSettings {
    bool multiLine = false;
    QString caption;
    QString name;
    int captionPosition = 0;
    bool captionAsName = false;
    int endOfLine = 1;
    int maxLength = 0;
    bool password = false;
    bool hidden = false;
    int height = 3;
    QString defaultText;
    int width = 20;
};

class frmTextInput : public FormDialog {
    Q_OBJECT
public:
    explicit frmTextInput();
    static frmTextInput *Load();

    QRadioButton *optTextInputType[2] = {};
    QLineEdit *txtCaption = nullptr;
    QLineEdit *txtVariableName = nullptr;
    QRadioButton *optCaptionPosition[4] = {};
    QCheckBox *chkVariableAsCaption = nullptr;
    QRadioButton *optEndTag[3] = {};
    QGroupBox *fraSingleLine = nullptr;
    QLineEdit *txtMaxLength = nullptr;
    QCheckBox *chkPassword = nullptr;
    QCheckBox *chkHidden = nullptr;
    QGroupBox *fraMultiLine = nullptr;
    QLineEdit *txtInputHeight = nullptr;
    QLineEdit *txtDefault = nullptr;
    QLineEdit *txtInputWidth = nullptr;

protected:
    void apply() override;
    void keepOnClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TextInputSettings read() const;
    void showStyle();
    void copyCaptionToName();
    // Leaving a number box with a value below 1.
    void checkAtLeastOne(QLineEdit *box, const QString &message);
    bool m_checking = false;
};
