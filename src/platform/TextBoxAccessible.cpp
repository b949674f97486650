/*
 * Gives screen readers the text, selection, caret and editing of the program's one-line and
 * multi-line text boxes, and window or dialog roles to plain top-level widgets, through a factory
 * Qt asks while it builds accessible interfaces. LineEditAccessible reads and writes through its
 * QLineEdit, and counts any echo mode other than Normal as a box whose text is hidden.
 * TextAreaAccessible reaches either a QPlainTextEdit or a QTextEdit through asTextBox, because the
 * two share member names but no base class. Both answer before, at and after queries by handing a
 * copy of the text and the caret to TextBoundaries::piece. Edits and selections check read-only
 * state and offsets before changing the box, and only selection index 0 exists.
 */
#include "TextBoxAccessible.h"

#include "TextBoundaries.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

// A window of its own that is neither a dialog nor a main window: Qt names
// it a part of a window ("filler" to a reader), which tells a reader nothing.
QAccessibleInterface *plainWindow(QWidget *widget)
{
    // Returning null lets Qt's own interface answer for this widget.
    if (!widget || !widget->isWindow())
        return nullptr;
    // Qt::Tool carries the window bit, so it needs its own case here, and Qt::Sheet is given the
    // dialog role.
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Tool:
        return new QAccessibleWidget(widget, QAccessible::Window);
    case Qt::Dialog:
    case Qt::Sheet:
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    default: // popups, tips and splash screens keep Qt's
        return nullptr;
    }
}

QAccessibleInterface *textBoxFactory(const QString &className, QObject *object)
{
    // Asked with each class name from the object's own up to QObject:
    // ours are asked before Qt's at each step.
    if (className == QLatin1String("QLineEdit")) {
        // The cast returns null when the object is not a QLineEdit, so a lookup that reaches this
        // name for such an object gets nothing from this factory.
        auto *edit = qobject_cast<QLineEdit *>(object);
        return edit ? new LineEditAccessible(edit) : nullptr;
    }
    // Any kind of multi-line box, at its own class name: Qt has one of its own
    // for the browser, asked before the box it derives from.
    if (qobject_cast<QPlainTextEdit *>(object) || qobject_cast<QTextEdit *>(object))
        return new TextAreaAccessible(static_cast<QWidget *>(object));
    // The multi-line check above ignores the class name, so it answers at the first name asked,
    // the object's own class. This branch is only reached for other widgets, and only when no
    // factory has already answered for one of the more derived names.
    if (className == QLatin1String("QWidget"))
        return plainWindow(qobject_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void installTextBoxAccessibility()
{
    // Factories installed later are asked first: ours before Qt's own.
    QAccessible::installFactory(&textBoxFactory);
}

LineEditAccessible::LineEditAccessible(QLineEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit *LineEditAccessible::lineEdit() const
{
    // The static cast holds because the factory builds this interface only from a QLineEdit.
    return static_cast<QLineEdit *>(widget());
}

bool LineEditAccessible::shows() const
{
    // Password, NoEcho and PasswordEchoOnEdit all count as hidden, so PasswordEchoOnEdit stays
    // hidden even while the user types.
    return lineEdit()->echoMode() == QLineEdit::Normal;
}

void *LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State LineEditAccessible::state() const
{
    // Starts from the widget's state and adds the text-box flags on top of it.
    QAccessible::State s = QAccessibleWidget::state();
    if (lineEdit()->isReadOnly())
        s.readOnly = true;
    else
        s.editable = true;
    s.selectableText = true;
    s.passwordEdit = !shows();
    if (lineEdit()->hasSelectedText())
        s.selected = true;
    return s;
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    QString s;
    if (t == QAccessible::Value) {
        // A hidden box gives one '*' per UTF-16 unit, so "abc" reads as "***". NoEcho gives an
        // empty value, so even the text's length is not told.
        if (shows())
            s = lineEdit()->text();
        else if (lineEdit()->echoMode() != QLineEdit::NoEcho)
            s = QString(lineEdit()->text().size(), u'*');
    } else {
        s = QAccessibleWidget::text(t);
    }
    // The placeholder stands in only when no description is set, and it is shown even in a hidden
    // box.
    if (s.isEmpty() && t == QAccessible::Description)
        s = lineEdit()->placeholderText();
    return s;
}

void LineEditAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // A value set on a read-only box is dropped without any error.
    if (!lineEdit()->isReadOnly())
        lineEdit()->setText(text);
}

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Any index but 0, or no selection, leaves the range at 0 to 0. Otherwise start 2 with length
    // 3 gives 2 to 5.
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = *startOffset + lineEdit()->selectionLength();
}

int LineEditAccessible::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    // The box has only one selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    if (!shows() || startOffset > endOffset)
        return QString();
    // mid() clips a range that runs past the text's end, so "abc" with 1 to 10 gives "bc".
    return lineEdit()->text().mid(startOffset, endOffset - startOffset);
}

namespace {

// Shared by the three offset queries. A hidden box answers -1 to -1, which is the same answer as
// "no piece". The caret is passed so that an offset of -2 can be resolved.
QString textBoxPiece(const QLineEdit *edit, bool shows, int offset, QAccessible::TextBoundaryType type,
                     TextBoundaries::Side side, int *startOffset, int *endOffset)
{
    if (!shows) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return TextBoundaries::piece(TextBoundaries::StringSource(edit->text(), edit->cursorPosition()), offset, type,
                                 side, startOffset, endOffset);
}

} // namespace

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    return textBoxPiece(lineEdit(), shows(), offset, boundaryType, TextBoundaries::Side::Before, startOffset,
                        endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    return textBoxPiece(lineEdit(), shows(), offset, boundaryType, TextBoundaries::Side::After, startOffset,
                        endOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                         int *endOffset) const
{
    return textBoxPiece(lineEdit(), shows(), offset, boundaryType, TextBoundaries::Side::At, startOffset,
                        endOffset);
}

int LineEditAccessible::characterCount() const
{
    // Counts the real text even when hidden, which matches the number of '*' that text(Value)
    // gives.
    return int(lineEdit()->text().size());
}

QRect LineEditAccessible::characterRect(int offset) const
{
    // Measured from the caret, whose place takes the box's scrolling in.
    const QLineEdit *edit = lineEdit();
    const QString shown = edit->displayText();
    // An offset equal to the length is allowed and stands for the place after the last character.
    if (offset < 0 || offset > shown.size())
        return QRect();
    // The caret rectangle is in the box's own coordinates and already includes its horizontal
    // scrolling.
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(edit->font());
    // The clamp keeps a caret past the displayed text from giving a negative width to mid().
    const int cursor = std::clamp(edit->cursorPosition(), 0, int(shown.size()));
    // With the caret at 5, offset 8 lies at caret.x plus the width of units 5 to 7, and offset 2
    // lies at caret.x minus the width of units 2 to 4.
    const int x = caret.x()
        + (offset >= cursor ? metrics.horizontalAdvance(shown.mid(cursor, offset - cursor))
                            : -metrics.horizontalAdvance(shown.mid(offset, cursor - offset)));
    const QString c = shown.mid(offset, 1);
    // At the end there is no character, so a space's width keeps the rectangle from being empty.
    QRect r(x, caret.y(), metrics.horizontalAdvance(c.isEmpty() ? QStringLiteral(" ") : c), caret.height());
    r.moveTo(edit->mapToGlobal(r.topLeft()));
    return r;
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    // cursorPositionAt takes the box's own coordinates, so the screen point is mapped first.
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Setting the end first and then the start leaves the caret at the start, after the box has
    // first moved to show the end.
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void LineEditAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    QLineEdit *edit = lineEdit();
    const int length = int(edit->text().size());
    // A read-only box or a range outside 0 to length changes nothing.
    if (edit->isReadOnly() || startOffset < 0 || startOffset > endOffset || endOffset > length)
        return;
    // "hello" with 1 to 3 replaced by "ipp" becomes "hipplo", and the caret goes to 1 + 3 = 4,
    // just after the inserted text.
    edit->setText(edit->text().replace(startOffset, endOffset - startOffset, text));
    edit->setCursorPosition(startOffset + int(text.size()));
}

// ---------------------------------------------------------------- multi-line boxes

namespace {

// Calls `f` with the box as what it is: the two kinds share their members' names, not a base.
template <typename F> decltype(auto) asTextBox(QWidget *box, F &&f)
{
    // QPlainTextEdit does not derive from QTextEdit, so it is tried first. Anything else is taken
    // to be a QTextEdit, because the factory builds this interface only for these two kinds. Both
    // calls of `f` must return the same type for decltype(auto) to compile.
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        return f(plain);
    return f(static_cast<QTextEdit *>(box));
}

} // namespace

TextAreaAccessible::TextAreaAccessible(QWidget *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

QTextDocument *TextAreaAccessible::document() const
{
    return asTextBox(widget(), [](auto *box) { return box->document(); });
}

QTextCursor TextAreaAccessible::textCursor() const
{
    return asTextBox(widget(), [](auto *box) { return box->textCursor(); });
}

void TextAreaAccessible::setTextCursor(const QTextCursor &cursor)
{
    asTextBox(widget(), [&cursor](auto *box) { box->setTextCursor(cursor); });
}

bool TextAreaAccessible::isReadOnly() const
{
    return asTextBox(widget(), [](auto *box) { return box->isReadOnly(); });
}

QString TextAreaAccessible::plainText() const
{
    // Paragraph and line separators read as '\n', one unit each: the
    // positions of the document stay the offsets.
    return document()->toPlainText();
}

void *TextAreaAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextAreaAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // Same flags as a one-line box, plus multiLine. The text is never hidden here.
    if (isReadOnly())
        s.readOnly = true;
    else
        s.editable = true;
    s.multiLine = true;
    s.selectableText = true;
    if (textCursor().hasSelection())
        s.selected = true;
    return s;
}

QString TextAreaAccessible::text(QAccessible::Text t) const
{
    // The value is the whole plain text, with no echo mode to hide it.
    if (t == QAccessible::Value)
        return plainText();
    QString s = QAccessibleWidget::text(t);
    if (s.isEmpty() && t == QAccessible::Description)
        s = asTextBox(widget(), [](auto *box) { return box->placeholderText(); });
    return s;
}

void TextAreaAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    if (!isReadOnly())
        asTextBox(widget(), [&text](auto *box) { box->setPlainText(text); });
}

void TextAreaAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

int TextAreaAccessible::selectionCount() const
{
    return textCursor().hasSelection() ? 1 : 0;
}

void TextAreaAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TextAreaAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    // textCursor() returns a copy, so the change shows only once the copy is set back on the box.
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
}

void TextAreaAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    const int length = characterCount();
    // Out-of-range offsets are ignored. A start after the end is allowed: the anchor sits at the
    // start and the caret at the end, giving a backward selection.
    if (selectionIndex != 0 || startOffset < 0 || endOffset < 0 || startOffset > length || endOffset > length)
        return;
    QTextCursor cursor = textCursor();
    cursor.setPosition(startOffset);
    cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

int TextAreaAccessible::cursorPosition() const
{
    return textCursor().position();
}

void TextAreaAccessible::setCursorPosition(int position)
{
    if (position < 0 || position > characterCount())
        return;
    QTextCursor cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}

QString TextAreaAccessible::text(int startOffset, int endOffset) const
{
    // A negative end stands for the end of the text.
    if (endOffset < 0)
        endOffset = characterCount();
    if (startOffset < 0 || startOffset > endOffset)
        return QString();
    return plainText().mid(startOffset, endOffset - startOffset);
}

QString TextAreaAccessible::piece(int offset, QAccessible::TextBoundaryType type, TextBoundaries::Side side,
                                  int *startOffset, int *endOffset) const
{
    // Each query copies the whole plain text, and passes the caret so that an offset of -2 can be
    // resolved.
    return TextBoundaries::piece(TextBoundaries::StringSource(plainText(), cursorPosition()), offset, type, side,
                                 startOffset, endOffset);
}

QString TextAreaAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    return piece(offset, boundaryType, TextBoundaries::Side::Before, startOffset, endOffset);
}

QString TextAreaAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    return piece(offset, boundaryType, TextBoundaries::Side::After, startOffset, endOffset);
}

QString TextAreaAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                         int *endOffset) const
{
    return piece(offset, boundaryType, TextBoundaries::Side::At, startOffset, endOffset);
}

int TextAreaAccessible::characterCount() const
{
    // A document holding "ab" counts 3, including its last paragraph separator, so the count here
    // is 2.
    return document()->characterCount() - 1; // the last block's end is no character
}

QRect TextAreaAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset > characterCount())
        return QRect();
    // Positions are measured in viewport coordinates through cursorRect, then mapped to the screen
    // at the end.
    return asTextBox(widget(), [this, offset](auto *box) {
        QTextCursor cursor(document());
        cursor.setPosition(offset);
        const QRect at = box->cursorRect(cursor);
        int width = 0;
        // The width is the step to the next position, but only when that position is on the same
        // visual line. A wrap to the next line changes top and leaves width at 0.
        if (offset < characterCount()) {
            cursor.setPosition(offset + 1);
            const QRect next = box->cursorRect(cursor);
            if (next.top() == at.top())
                width = next.left() - at.left();
        }
        // The last position, a wrapped position, or a right-to-left step (which gives a negative
        // width) falls back to a space's width.
        if (width <= 0)
            width = QFontMetrics(box->font()).horizontalAdvance(QLatin1Char(' '));
        QRect r(at.left(), at.top(), width, at.height());
        r.moveTo(box->viewport()->mapToGlobal(r.topLeft()));
        return r;
    });
}

int TextAreaAccessible::offsetAtPoint(const QPoint &point) const
{
    return asTextBox(widget(), [&point](auto *box) {
        const QPoint local = box->viewport()->mapFromGlobal(point);
        // A point outside the visible viewport gives -1 instead of the nearest position.
        return box->viewport()->rect().contains(local) ? box->cursorForPosition(local).position() : -1;
    });
}

void TextAreaAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // As a one-line box does: the caret goes past the end, then to the start.
    setCursorPosition(endIndex);
    // setCursorPosition ignores an out-of-range offset, so a bad end skips the first step and a
    // bad start leaves the caret at the end.
    setCursorPosition(startIndex);
}

QString TextAreaAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}

void TextAreaAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void TextAreaAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void TextAreaAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // Same checks as a one-line box, against the document's character count.
    if (isReadOnly() || startOffset < 0 || startOffset > endOffset || endOffset > characterCount())
        return;
    QTextCursor cursor = textCursor();
    cursor.setPosition(startOffset);
    cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
    // insertText replaces the selected range, with nothing to replace when start equals end. The
    // cursor ends just after the new text and is set back on the box.
    cursor.insertText(text);
    setTextCursor(cursor);
}
