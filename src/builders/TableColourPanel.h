#pragma once
// The colour rows and the background image controls that all four table
// dialogs share: each colour shows its digits between double quotes, a
// swatch, "Select..." and "Use color"; the background has its box, "Include
// attribute", Browse and the options for the reference it writes.

#include "TableMarkup.h"

#include <QWidget>

class ColorSwatch;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TableColourPanel : public QWidget {
    Q_OBJECT
public:
    explicit TableColourPanel(QWidget *parent = nullptr);

    // Rows: 0 Background, 1 Border, 2 Border Light, 3 Border Dark.
    QLabel *lblColor[4] = {};
    ColorSwatch *swatch[4] = {};
    QPushButton *cmdSelectColor[4] = {};
    QCheckBox *chkUseColor[4] = {};
    QLineEdit *txtBgImage = nullptr;
    QCheckBox *chkIncludeBgAttr = nullptr;
    QPushButton *cmdBrowseForBgImage = nullptr;
    QCheckBox *chkConvertToLowerCase = nullptr;
    QCheckBox *chkForwardSlashes = nullptr;
    QRadioButton *optFullPath[2] = {}; // 0 "Full path", 1 "File name only"
    QCheckBox *chkPreview = nullptr;

    void remember(TableColours &s) const;
    void display(const TableColours &s);
    // Shows the colour with its digits in row `index` and ticks Use color.
    void setColour(int index, const QString &digits);
    QString colourDigits(int index) const;

    void cmdSelectColor_Click(int index);
    // Asks for an image and puts its reference into the box. With `immediate`
    // the settings take it at once (BgImage, UseBgImage).
    void cmdBrowseForBgImage_Click();
    TableColours *immediate = nullptr;
};
