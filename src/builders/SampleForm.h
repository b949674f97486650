#pragma once
// The sample form: fixed records of every kind of input, their record
// builders and the whole sample text, free of widgets. The records' text
// fields are read with their trailing blanks cut.

#include "FormMarkup.h"

#include <QList>

// Caption positions of the records: 0 puts the caption first.
struct FormTagInfo {
    QString method;
    QString action;
};
struct ButtonInputInfo {
    QString kind; // "SUBMIT" or "RESET"
    QString caption;
    int endOfLine = 0;
};
struct ChoiceInputInfo {
    QString name;
    QString value;
    QString caption;
    bool checked = false;
    int captionPosition = 0;
    int endOfLine = 0;
};
using CheckBoxInputInfo = ChoiceInputInfo;
struct TextAreaInputInfo {
    QString name;
    QString caption;
    int captionPosition = 0; // TextCaption
    QString text;
    int columns = 0;
    int rows = 0;
    int endOfLine = 0;
};
struct TextBoxInputInfo {
    QString name;
    QString caption;
    int captionPosition = 0; // TextCaption
    QString defaultText;
    int size = 0;
    int maxLength = 0;
    bool hidden = false;
    bool password = false;
    int endOfLine = 0;
};
struct SelectionListInfo {
    static constexpr int kItems = 65;
    QString name;
    QString caption;
    int size = 0;
    bool multiple = false;
    QList<ListOption> items = QList<ListOption>(kItems);
};

QString BuildTemplateFormTag(const FormTagInfo &info, const FormKeywords &kw);
QString BuildTemplateButton(const ButtonInputInfo &info, const FormKeywords &kw);
QString BuildTemplateRadio(const ChoiceInputInfo &info, const FormKeywords &kw);
QString BuildTemplateCheckBox(const CheckBoxInputInfo &info, const FormKeywords &kw);
QString BuildTemplateSelect(const SelectionListInfo &info, const FormKeywords &kw);
QString BuildTemplateTextArea(const TextAreaInputInfo &info, const FormKeywords &kw);
QString BuildTemplateTextBox(const TextBoxInputInfo &info, const FormKeywords &kw);

// Which kinds of input the sample holds.
struct SampleFormChoices {
    bool textBox = true;
    bool textArea = true;
    bool radioButtons = true;
    bool checkBoxes = true;
    bool selectionList = true;
};

// The address of the sample's ACTION, for the user to replace.
inline const QString SampleFormAddress = QStringLiteral("name@example.com");

// The whole sample, not re-cased beyond its keywords.
QString SampleFormText(const SampleFormChoices &choices, const FormKeywords &kw,
                       const QString &address = SampleFormAddress);
