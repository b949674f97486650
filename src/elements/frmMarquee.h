#pragma once
// The "Marquee" dialog: a MARQUEE start tag from up to ten attributes, each
// with its own Include box, wrapped with its end tag around the selection.

#include "ElementMarkup.h"

#include <QDialog>

class ColorSwatch;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpinButtons;

struct MarqueeDialogState {
    bool loadedBefore = false;
    MarqueeSettings kept;
};
MarqueeDialogState &marqueeDialogState();

class frmMarquee : public QDialog {
    Q_OBJECT
public:
    explicit frmMarquee(QWidget *parent = nullptr);
    ~frmMarquee() override;
    static frmMarquee *Instance();

    QPushButton *cmdOK;
    QPushButton *cmdClose;
    QRadioButton *optBehavior[3];
    QLineEdit *txtLoop;
    SpinButtons *spnLoop;
    QCheckBox *chkInfiniteLoop;
    QLineEdit *txtScrollAmount;
    SpinButtons *spnScrollAmount;
    QLineEdit *txtScrollDelay;
    SpinButtons *spnScrollDelay;
    QRadioButton *optDirection[2];
    QLineEdit *txtHeight;
    SpinButtons *spnHeight;
    QLineEdit *txtWidth;
    SpinButtons *spnWidth;
    QLineEdit *txtVspace;
    SpinButtons *spnVspace;
    QPushButton *cmdColorSelect;
    QLabel *lblColor;
    ColorSwatch *Shape1;
    QRadioButton *optAlign[3];
    // In the order of MarqueeAttribute.
    QCheckBox *chkUse[10];

    // Close and Esc keep the fields for the next opening.
    void reject() override;

    void SaveMarqueeSettings();
    void RestoreMarqueeSettings();
    QString sGetMarqueeStartTag();
    void cmdColorSelect_Click();
    void txtHeight_LostFocus();
};

// Wraps the selection in the MARQUEE tags of the open dialog's fields, or of
// the kept settings.
void ApplyMarqueeTags();
void ShowMarqueeDialog();
