#pragma once
// What a screen reader sees of a document window's editor: its text, caret
// and selection in UTF-16 offsets, taken from the control's line index so
// that no query or event walks the document from its start; pieces of the
// text (words, sentences, lines) come from TextBoundaries.

#include <QAccessibleWidget>
#include <QPointer>

class QsciEditorControl;
namespace TextBoundaries {
enum class Side;
}

class EditorAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    EditorAccessible(QWidget *widget, QsciEditorControl *control);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(QAccessible::Text t) const override;
    QString text(int startOffset, int endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QString piece(int offset, QAccessible::TextBoundaryType boundaryType, TextBoundaries::Side side,
                  int *startOffset, int *endOffset) const;

    QPointer<QsciEditorControl> m_control;
};
