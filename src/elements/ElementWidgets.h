#pragma once
// Small pieces the element dialogs share: a spin button pair, a colour
// swatch, the colour dialog and the editor the markup goes into.

#include <QColor>
#include <QFrame>
#include <QWidget>
#include <optional>

class EditorControl;
class QLineEdit;

// Two stacked arrow buttons; the dialog decides what a step means. The
// buttons take no keyboard: the box they step takes the arrow keys for them.
class SpinButtons : public QWidget {
    Q_OBJECT
public:
    explicit SpinButtons(QWidget *parent = nullptr);
    // The Up and Down keys in `box` press the buttons.
    void stepWithKeys(QWidget *box);
signals:
    void up();
    void down();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_box = nullptr;
};

// A bordered area filled with one colour.
class ColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget *parent = nullptr);
    void setColor(const QColor &color);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color = Qt::black;
};

// The colour dialog; nothing when the user cancels it.
std::optional<QColor> PickColor(const QColor &initial);
// The column (1 = first) where an insertion starts: the caret's, or with a
// selection the column of its first character, whichever way it was made.
int InsertionColumn(EditorControl *editor);
// The step of a spin over the number in `box`: written back, or a beep
// when it would leave [low, high]. `percent` keeps a trailing "%".
bool StepBox(QLineEdit *box, int step, int low, int high, bool keepPercent = false);
void Beep();
// Gives the keyboard to the document window of the editor.
void FocusDocumentEditor(EditorControl *editor);
// start + selection + end in one step, the caret before `end`; with nothing
// selected `emptyMiddle` stands between them. Repeat wraps the same way.
void WrapSelection(EditorControl *editor, const QString &start, const QString &end,
                   const QString &emptyMiddle = QString());
// F1 in the window opens its help page (HelpKey.h).
void AddHelpKey(QWidget *window, int context);
