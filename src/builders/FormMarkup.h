#pragma once
// The markup of HTML forms, free of widgets: the keyword table in the
// preferred case and the builders of FORM, text inputs, text areas,
// selection lists, check boxes, radio buttons and buttons. Every attribute
// value is written in double quotes (EscapeAttributeValue); texts between
// tags go in as typed.

#include <QList>
#include <QString>

// The form keywords, refilled in the preferred case before each build. The
// four type words of choices and buttons are stored with their quotes.
struct FormKeywords {
    QString NAME, ROWS, COLS, TEXTAREA;
    QString TYPE, SIZE, MAXLENGTH, VALUE, INPUT;
    QString TEXT, HIDDEN, PASSWORD;
    QString RADIO, CHECKBOX, CHECKED, RESET, SUBMIT;
    QString SELECT, SELECTED, MULTIPLE, OPTION;
    QString FORM, METHOD, ACTION;
    QString BR, P;
    QString Quote = QStringLiteral("\"");
    QString CrLf = QStringLiteral("\r\n");
};

// Upper case; with `lowerCase` every keyword but the quote and the line break is lower-cased.
FormKeywords InitFormKeywords(bool lowerCase);

// The end-of-line mark of a code: 0 one blank, 2 the paragraph keyword, any other the break keyword.
QString EndOfLineMark(int code, const FormKeywords &kw);
// ` KEYWORD="value"`.
QString FormAttribute(const QString &keyword, const QString &value, const FormKeywords &kw);

// A piece of markup and how far the caret steps back from its end (to stand
// before the end-of-line mark).
struct BuiltInput {
    QString text;
    int caretBack = 0;
};

// The FORM pair around a selection: the start tag passes through the tag case
// rule with its method, the action keeps its case.
struct FormTagPair {
    QString prefix;
    QString suffix;
};
FormTagPair BuildFormTags(const QString &method, const QString &action, bool hasSelection, bool lowerCase);

// Where a text input's caption goes.
enum class TextCaption { Left = 0, Right = 1, Above = 2, Below = 3 };

struct TextInputArgs {
    QString name;
    QString kind; // "TEXTAREA" (any case) for a text area, else an INPUT
    int width = 20;
    int height = 3;
    int maxLength = 0;
    QString defaultText;
    QString caption;
    int captionPosition = 0; // TextCaption
    bool hidden = false;
    bool password = false;
    int endOfLine = 1;
};
BuiltInput BuildTextInput(const TextInputArgs &args, const FormKeywords &kw);
// The caption placed by a TextCaption position, no blank between.
QString PlaceCaption(const QString &element, const QString &caption, int position, const FormKeywords &kw);

// One item of a selection list.
struct ListOption {
    QString text;
    bool selected = false;
};
QString BuildSelectionList(const QString &name, const QString &caption, const QList<ListOption> &items, int size,
                           bool multiple, const FormKeywords &kw);

enum class ChoiceKind { CheckBox, Radio };
// The dialogs' convention: caption position 1 puts the caption first, any other after.
inline constexpr int ChoiceCaptionFirst = 1;
BuiltInput BuildChoice(ChoiceKind kind, const QString &value, const QString &name, const QString &caption,
                       int captionPosition, bool checked, int endOfLine, const FormKeywords &kw);

// A submit button, or a reset button when `kind` is "RESET" in any case.
QString BuildButton(const QString &kind, const QString &caption, const QString &endOfLineText, const FormKeywords &kw);
