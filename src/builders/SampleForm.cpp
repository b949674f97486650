/*
 * Builds a sample form's markup from record-like info structs, reading each field through field(),
 * which drops trailing blanks only. SampleFormText fills those records with fixed sample names and
 * captions for the parts chosen in SampleFormChoices, then joins the parts. It adds a submit and a
 * reset button and wraps everything in a FORM tag whose action is mailto: followed by the given
 * address. Unlike the FormMarkup builders, these template builders return no caret offset and add
 * no CR LF after their end-of-line mark.
 */
#include "SampleForm.h"

namespace {

// A record's text as its builder reads it.
QString field(const QString &text)
{
    // Only trailing spaces go: "  Tboxin  " becomes "  Tboxin".
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString choice(const QString &typeWord, const ChoiceInputInfo &info, const FormKeywords &kw)
{
    QString element = QLatin1Char('<') + kw.INPUT + QLatin1Char(' ') + kw.TYPE + QLatin1Char('=') + typeWord
                      + FormAttribute(kw.NAME, field(info.name), kw) + FormAttribute(kw.VALUE, field(info.value), kw);
    if (info.checked)
        element += QLatin1Char(' ') + kw.CHECKED;
    element += QLatin1Char('>');
    const QString caption = field(info.caption);
    // Here caption position 0 puts the caption before the element and any other position puts it
    // after, the reverse of BuildChoice's ChoiceCaptionFirst.
    if (!caption.isEmpty())
        element = info.captionPosition == 0 ? caption + element : element + caption;
    return element + EndOfLineMark(info.endOfLine, kw);
}

} // namespace

QString BuildTemplateFormTag(const FormTagInfo &info, const FormKeywords &kw)
{
    // The keyword case applies to FORM, METHOD and ACTION only; the method and action values keep
    // their case and are escaped as attribute values.
    return QLatin1Char('<') + kw.FORM + FormAttribute(kw.METHOD, field(info.method), kw)
           + FormAttribute(kw.ACTION, field(info.action), kw) + QLatin1Char('>');
}

QString BuildTemplateButton(const ButtonInputInfo &info, const FormKeywords &kw)
{
    // The kind is trimmed on both sides before the comparison, so " reset" also gives a reset
    // button.
    const QString type = field(info.kind).trimmed().toUpper() == QLatin1String("RESET") ? kw.RESET : kw.SUBMIT;
    return QLatin1Char('<') + kw.INPUT + QLatin1Char(' ') + kw.TYPE + QLatin1Char('=') + type
           + FormAttribute(kw.VALUE, field(info.caption), kw) + QLatin1Char('>') + EndOfLineMark(info.endOfLine, kw);
}

QString BuildTemplateRadio(const ChoiceInputInfo &info, const FormKeywords &kw)
{
    return choice(kw.RADIO, info, kw);
}

QString BuildTemplateCheckBox(const CheckBoxInputInfo &info, const FormKeywords &kw)
{
    return choice(kw.CHECKBOX, info, kw);
}

QString BuildTemplateSelect(const SelectionListInfo &info, const FormKeywords &kw)
{
    QString options;
    // At most kItems - 1 items are read. The first item that is blank after trimming ends the
    // loop, so no item after it is written.
    for (qsizetype i = 0; i < info.items.size() && i < SelectionListInfo::kItems - 1; ++i) {
        const ListOption &item = info.items.at(i);
        const QString text = item.text.trimmed();
        if (text.isEmpty())
            break;
        options += QStringLiteral("    <") + kw.OPTION;
        if (item.selected)
            options += QLatin1Char(' ') + kw.SELECTED;
        options += QLatin1Char('>') + text + kw.CrLf;
    }
    // The caption is trimmed and always followed by the break keyword, even when it is empty. The
    // list ends at its closing tag; callers add the paragraph keyword.
    QString text = info.caption.trimmed() + kw.BR + kw.CrLf + QLatin1Char('<') + kw.SELECT
                   + FormAttribute(kw.NAME, field(info.name), kw) + FormAttribute(kw.SIZE, QString::number(info.size), kw);
    if (info.multiple)
        text += QLatin1Char(' ') + kw.MULTIPLE;
    return text + QLatin1Char('>') + kw.CrLf + options + QStringLiteral("</") + kw.SELECT + QLatin1Char('>');
}

QString BuildTemplateTextArea(const TextAreaInputInfo &info, const FormKeywords &kw)
{
    QString element = QLatin1Char('<') + kw.TEXTAREA + FormAttribute(kw.NAME, field(info.name), kw)
                      + FormAttribute(kw.ROWS, QString::number(info.rows), kw)
                      + FormAttribute(kw.COLS, QString::number(info.columns), kw) + QLatin1Char('>');
    // The text area's text is trimmed on both sides, not only at the end as the record fields are.
    element += info.text.trimmed() + QStringLiteral("</") + kw.TEXTAREA + QLatin1Char('>');
    const QString caption = field(info.caption);
    if (!caption.isEmpty())
        element = PlaceCaption(element, caption, info.captionPosition, kw);
    return element + EndOfLineMark(info.endOfLine, kw);
}

QString BuildTemplateTextBox(const TextBoxInputInfo &info, const FormKeywords &kw)
{
    const QString type = info.hidden ? kw.HIDDEN : info.password ? kw.PASSWORD : kw.TEXT;
    QString element = QLatin1Char('<') + kw.INPUT + FormAttribute(kw.TYPE, type, kw)
                      + FormAttribute(kw.NAME, field(info.name), kw);
    if (info.size > 0)
        element += FormAttribute(kw.SIZE, QString::number(info.size), kw);
    if (info.maxLength > 0)
        element += FormAttribute(kw.MAXLENGTH, QString::number(info.maxLength), kw);
    // The sample's default text " " becomes empty here, so its box gets no VALUE attribute.
    const QString text = field(info.defaultText);
    if (!text.isEmpty())
        element += FormAttribute(kw.VALUE, text, kw);
    element += QLatin1Char('>');
    const QString caption = field(info.caption);
    if (!caption.isEmpty())
        element = PlaceCaption(element, caption, info.captionPosition, kw);
    return element + EndOfLineMark(info.endOfLine, kw);
}

QString SampleFormText(const SampleFormChoices &c, const FormKeywords &kw, const QString &address)
{
    QStringList parts;
    // Each single part is followed by the paragraph keyword and CR LF, and the join below adds
    // another CR LF.
    if (c.textBox) {
        TextBoxInputInfo box;
        box.name = QStringLiteral("Tboxin");
        box.caption = QStringLiteral("Textbox Caption goes here");
        box.defaultText = QStringLiteral(" ");
        box.endOfLine = 1;
        parts << BuildTemplateTextBox(box, kw) + kw.P + kw.CrLf;
    }
    if (c.textArea) {
        TextAreaInputInfo area;
        area.name = QStringLiteral("TextArea1");
        area.caption = QStringLiteral("Text area caption goes here");
        area.captionPosition = int(TextCaption::Above);
        area.text = QStringLiteral("Text can be displayed here");
        area.columns = 30;
        area.rows = 4;
        area.endOfLine = 2;
        parts << BuildTemplateTextArea(area, kw) + kw.P + kw.CrLf;
    }
    // Three choices of one record each: the third checked radio, the second checked box.
    const auto three = [&](const QString &name, const QString &value, const QString &caption, int checkedOne,
                           bool radio) {
        QString text;
        ChoiceInputInfo info;
        info.name = name;
        // Example for the radios: values RadioButton1 to RadioButton3, captions Radio Button
        // Selection 1 to 3, the third checked. The first two end with the break keyword and the
        // third with the paragraph keyword.
        for (int i = 1; i <= 3; ++i) {
            info.value = value + QString::number(i);
            info.caption = caption + QString::number(i);
            info.checked = i == checkedOne;
            info.endOfLine = i == 3 ? 2 : 1;
            text += (radio ? BuildTemplateRadio(info, kw) : BuildTemplateCheckBox(info, kw)) + kw.CrLf;
        }
        return text;
    };
    if (c.radioButtons)
        parts << three(QStringLiteral("RadioButtonVariable1"), QStringLiteral("RadioButton"),
                       QStringLiteral("Radio Button Selection "), 3, true);
    if (c.checkBoxes)
        parts << three(QStringLiteral("CheckBoxVariable1"), QStringLiteral("Checkbox"),
                       QStringLiteral("Checkbox Selection "), 2, false);
    if (c.selectionList) {
        SelectionListInfo list;
        list.name = QStringLiteral("SelectionListVariable");
        list.caption = QStringLiteral("Selection List Caption Goes Here");
        list.size = 3;
        // Five options, Option 1 to Option 5, with Option 2 selected, in a list three rows high.
        for (int i = 0; i < 5; ++i)
            list.items[i] = {QStringLiteral("Option %1").arg(i + 1), i == 1};
        parts << BuildTemplateSelect(list, kw) + kw.P + kw.CrLf;
    }

    QString body;
    for (const QString &part : parts)
        body += part + kw.CrLf;
    // The submit button ends with one blank (code 0), and the reset button with the paragraph
    // keyword (code 2).
    ButtonInputInfo button{QStringLiteral("SUBMIT"), QStringLiteral("Submit"), 0};
    body += BuildTemplateButton(button, kw) + kw.CrLf;
    button = {QStringLiteral("RESET"), QStringLiteral("Reset"), 2};
    body += BuildTemplateButton(button, kw) + kw.CrLf;

    // field() takes only trailing blanks off the action, so the blank after mailto: stays in it.
    const FormTagInfo form{QStringLiteral("POST"), QStringLiteral("mailto: ") + address};
    // The start tag is followed by an empty line, and the end tag by the paragraph keyword.
    return BuildTemplateFormTag(form, kw) + kw.CrLf + kw.CrLf + body + kw.CrLf + QStringLiteral("</") + kw.FORM
           + QLatin1Char('>') + kw.P + kw.CrLf;
}
