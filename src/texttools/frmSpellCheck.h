#pragma once
// The spelling dialog: one unknown word in its line, the suggestions, and
// what to do with the word.

#include "modSpelling.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class frmSpellCheck : public QDialog {
    Q_OBJECT
public:
    explicit frmSpellCheck(QWidget *parent = nullptr);

    void setQuestion(const SpellQuestion &question);
    // What the user chose; Cancel when the dialog was closed.
    SpellAnswer answer() const { return m_answer; }

    QLabel *lblWord;
    QPlainTextEdit *txtContext;
    QLineEdit *txtChangeTo;
    QListWidget *lstSuggestions;
    QPushButton *cmdChange;
    QPushButton *cmdChangeAll;
    QPushButton *cmdIgnore;
    QPushButton *cmdIgnoreAll;
    QPushButton *cmdAdd;
    QPushButton *cmdCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void finish(SpellAction action);

    SpellAnswer m_answer;
};
