#pragma once
// The Submit Button and Reset Button dialogs, one code for both: each inserts
// the kind of button it was loaded for, with a caption shown on a sample
// button and an end-of-line mark.

#include "FormDialog.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

class frmButtonInput : public FormDialog {
    Q_OBJECT
public:
    // `kind` "SUBMIT" (frmAddSubmitButton) or "RESET" (frmAddCommandButton).
    explicit frmButtonInput(const QString &kind);
    // Sets ButtonKind and gives the loaded dialog of that kind, or a new one (hidden).
    static frmButtonInput *Load(const QString &kind);
    static QString WindowName(const QString &kind);

    const QString &kind() const { return m_kind; }

    QPushButton *cmdSampleButton = nullptr;
    QLineEdit *txtCaption = nullptr;
    QRadioButton *optEOL[3] = {};

    void cmdSampleButton_Click();
    // The sample button's width for a caption of `textWidth` pixels: the designed
    // width, or the caption and four blanks, held within the panel less four blanks.
    static int SampleButtonWidth(int textWidth, int designedWidth, int panelWidth, int blankWidth);

protected:
    void apply() override;
    void changeEvent(QEvent *event) override;

private:
    void txtCaption_Change();
    QString m_kind;
    QWidget *m_samplePanel = nullptr;
    int m_designedWidth = 0;
};
