/*
 * Shared pieces of the element dialogs: the spin-button pair and its key filter, a colour swatch,
 * the colour prompt, and helpers that find where markup goes and put it there. WrapSelection is
 * the insertion path. It writes the start, the selection or a placeholder, and the end as one undo
 * step. It then records the wrap in the tag-insert state and gives the keyboard back to the
 * document.
 */
#include "ElementWidgets.h"

#include "AppContext.h"
#include "EditorControl.h"
#include "ElementMarkup.h"
#include "Prompter.h"
#include "DocumentRegistry.h"
#include "HelpService.h"
#include "Document.h"
#include "modTagInsert.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

SpinButtons::SpinButtons(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
        auto *b = new QToolButton(this);
        b->setArrowType(arrow);
        b->setAutoRepeat(true);
        // The buttons never take focus, so focus stays in the box they step. Auto-repeat lets a
        // held button keep stepping.
        b->setFixedSize(18, 12);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAccessibleName(arrow == Qt::UpArrow ? QStringLiteral("Up") : QStringLiteral("Down"));
        connect(b, &QToolButton::clicked, this, arrow == Qt::UpArrow ? &SpinButtons::up : &SpinButtons::down);
        layout->addWidget(b);
    }
}

void SpinButtons::stepWithKeys(QWidget *box)
{
    // The filter moves from the previous box to the new one; a null box only removes it.
    if (m_box)
        m_box->removeEventFilter(this);
    m_box = box;
    if (box)
        box->installEventFilter(this);
}

bool SpinButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad modifier is ignored so that keypad arrows step too. Any other modifier lets
        // the key through to the box.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (key->key() == Qt::Key_Up) {
                emit up();
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                emit down();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

ColorSwatch::ColorSwatch(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setMinimumSize(24, 18);
}

void ColorSwatch::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent *event)
{
    // The colour is filled first and the frame is drawn over it, so the border stays visible.
    QPainter(this).fillRect(contentsRect(), m_color);
    QFrame::paintEvent(event);
}

std::optional<QColor> PickColor(const QColor &initial)
{
    Prompter *prompter = app().services.prompter;
    // With no prompter service there is no dialog, and the result is the same as a cancel.
    if (!prompter)
        return std::nullopt;
    std::optional<QColor> chosen = prompter->chooseColor(QStringLiteral("Color"), initial);
    if (chosen && !chosen->isValid())
        return std::nullopt;
    // The chosen colour is made fully opaque.
    if (chosen)
        chosen->setAlpha(255);
    return chosen;
}

int InsertionColumn(EditorControl *editor)
{
    if (editor->SelTextAll().isEmpty())
        return editor->CaretX();
    // A selection made backwards has its end before its start. Comparing lines first and then
    // columns picks whichever end comes first.
    const bool forwards = editor->SelStartY() < editor->SelEndY() ||
                          (editor->SelStartY() == editor->SelEndY() && editor->SelStartX() <= editor->SelEndX());
    return forwards ? editor->SelStartX() : editor->SelEndX();
}

bool StepBox(QLineEdit *box, int step, int low, int high, bool keepPercent)
{
    const std::optional<int> next = SpinStep(box->text(), step, low, high);
    if (!next) {
        Beep();
        return false;
    }
    // The '%' is kept only when asked for and the box's text ended in one, so "50%" stepped up by
    // 1 gives "51%".
    const bool percent = keepPercent && box->text().trimmed().endsWith(u'%');
    box->setText(QString::number(*next) + (percent ? QStringLiteral("%") : QString()));
    return true;
}

void AddHelpKey(QWidget *window, int context)
{
    window->setProperty(kHelpProperty, context);
}

void Beep()
{
    QApplication::beep();
}

void FocusDocumentEditor(EditorControl *editor)
{
    if (Document *d = editor ? DocumentOfEditor(editor) : nullptr)
        d->FocusEditor();
}

void WrapSelection(EditorControl *editor, const QString &start, const QString &end, const QString &emptyMiddle)
{
    if (!editor)
        return;
    {
        // The redraw pause ends with this block, before the repeat state is set and focus moves.
        // The insertion and the caret move form one undo group.
        RedrawPause pause(editor);
        editor->beginUndoGroup();
        const QString selected = editor->SelTextAll();
        const QString middle = selected.isEmpty() ? emptyMiddle : selected;
        InsertTextColored(editor, start + middle + end);
        // The caret goes back over the end text, and over the placeholder too when nothing was
        // selected. With start "<B>", end "</B>" and placeholder "x", it moves back 5 from the end
        // of the insert and lands just after "<B>".
        const int back = int(end.size()) + (selected.isEmpty() ? int(emptyMiddle.size()) : 0);
        editor->setCaretOffset(editor->CaretOffset() - back);
        editor->endUndoGroup();
    }
    TagInsertState &t = tagInsert();
    // Kind 9, with the prefix and suffix kept, lets a repeat wrap the same way; the command text
    // is cleared because a wrap has none.
    t.LastCommandKind = 9;
    t.LastCommandText.clear();
    t.LastCommandPrefix = start;
    t.LastCommandSuffix = end;
    FocusDocumentEditor(editor);
}
