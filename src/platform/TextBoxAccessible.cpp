#include "TextBoxAccessible.h"

#include "TextBoundaries.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

namespace {

QAccessibleInterface *textBoxFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("QLineEdit"))
        return nullptr;
    auto *edit = qobject_cast<QLineEdit *>(object);
    return edit ? new LineEditAccessible(edit) : nullptr;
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
    return static_cast<QLineEdit *>(widget());
}

bool LineEditAccessible::shows() const
{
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
        if (shows())
            s = lineEdit()->text();
        else if (lineEdit()->echoMode() != QLineEdit::NoEcho)
            s = QString(lineEdit()->text().size(), u'*');
    } else {
        s = QAccessibleWidget::text(t);
    }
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
    if (!lineEdit()->isReadOnly())
        lineEdit()->setText(text);
}

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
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
    return lineEdit()->text().mid(startOffset, endOffset - startOffset);
}

namespace {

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
    return int(lineEdit()->text().size());
}

QRect LineEditAccessible::characterRect(int offset) const
{
    // Measured from the caret, whose place takes the box's scrolling in.
    const QLineEdit *edit = lineEdit();
    const QString shown = edit->displayText();
    if (offset < 0 || offset > shown.size())
        return QRect();
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(edit->font());
    const int cursor = std::clamp(edit->cursorPosition(), 0, int(shown.size()));
    const int x = caret.x()
        + (offset >= cursor ? metrics.horizontalAdvance(shown.mid(cursor, offset - cursor))
                            : -metrics.horizontalAdvance(shown.mid(offset, cursor - offset)));
    const QString c = shown.mid(offset, 1);
    QRect r(x, caret.y(), metrics.horizontalAdvance(c.isEmpty() ? QStringLiteral(" ") : c), caret.height());
    r.moveTo(edit->mapToGlobal(r.topLeft()));
    return r;
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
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
    if (edit->isReadOnly() || startOffset < 0 || startOffset > endOffset || endOffset > length)
        return;
    edit->setText(edit->text().replace(startOffset, endOffset - startOffset, text));
    edit->setCursorPosition(startOffset + int(text.size()));
}
