#pragma once
// Remembers a text box's selection when it loses the focus (Qt clears it
// then), so that text put in from a list or a button beside the box (a URL
// prefix, a browsed name) still replaces the selected part at the caret.

#include <QObject>

class QLineEdit;

class SelectionKeeper : public QObject {
public:
    explicit SelectionKeeper(QLineEdit *box);

    // Puts `text` in place of the box's selection (or at its caret).
    void insert(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_box;
    int m_start = 0;
    int m_length = 0;
};
