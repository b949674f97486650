/*
 * Shows one spelling question at a time in a modal dialog and turns the user's choice into a
 * SpellAnswer. setQuestion() fills in the word, selects it in its context and lists the
 * suggestions, which also seed the Change to box. Each action button and a double click on a
 * suggestion go through finish(), which stores the action with the Change to text and closes the
 * dialog, rejecting only for Cancel.
 */
#include "frmSpellCheck.h"

#include "PlainText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextCursor>
#include <QVBoxLayout>

frmSpellCheck::frmSpellCheck(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSpellCheck"));
    setWindowTitle(QStringLiteral("Spell Check"));
    setModal(true);

    lblWord = PlainLabel(QString(), this);
    lblWord->setObjectName(QStringLiteral("lblWord"));
    txtContext = new QPlainTextEdit(this);
    txtContext->setObjectName(QStringLiteral("txtContext"));
    txtContext->setReadOnly(true);
    txtContext->setAccessibleName(QStringLiteral("Context"));
    txtContext->setFixedHeight(fontMetrics().lineSpacing() * 4);
    txtChangeTo = new QLineEdit(this);
    txtChangeTo->setObjectName(QStringLiteral("txtChangeTo"));
    lstSuggestions = new QListWidget(this);
    lstSuggestions->setObjectName(QStringLiteral("lstSuggestions"));

    // Each button's click calls finish() with the action captured when the button was made.
    auto button = [this](const char *name, const QString &text, SpellAction action) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, action] { finish(action); });
        return b;
    };
    cmdChange = button("cmdChange", QStringLiteral("&Change"), SpellAction::Change);
    cmdChangeAll = button("cmdChangeAll", QStringLiteral("Change A&ll"), SpellAction::ChangeAll);
    cmdIgnore = button("cmdIgnore", QStringLiteral("&Ignore"), SpellAction::Ignore);
    cmdIgnoreAll = button("cmdIgnoreAll", QStringLiteral("I&gnore All"), SpellAction::IgnoreAll);
    cmdAdd = button("cmdAdd", QStringLiteral("&Add"), SpellAction::Add);
    cmdCancel = button("cmdCancel", QStringLiteral("Cancel"), SpellAction::Cancel);
    // Change starts as the default button; setQuestion() may hand that role to Ignore.
    cmdChange->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(PlainLabel(QStringLiteral("Not in dictionary:"), this), 0, 0);
    grid->addWidget(lblWord, 0, 1);
    grid->addWidget(txtContext, 1, 0, 1, 3);
    grid->addWidget(PlainLabelFor(QStringLiteral("Change to:"), txtChangeTo, this), 2, 0);
    grid->addWidget(txtChangeTo, 2, 1);
    grid->addWidget(PlainLabelFor(QStringLiteral("Suggestions:"), lstSuggestions, this), 3, 0);
    grid->addWidget(lstSuggestions, 4, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdChange, cmdChangeAll, cmdIgnore, cmdIgnoreAll, cmdAdd, cmdCancel})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 2, 2, 3, 1);

    // Picking a suggestion copies it into Change to; editing that box does not touch the list.
    connect(lstSuggestions, &QListWidget::currentTextChanged, txtChangeTo, &QLineEdit::setText);
    // A double click answers Change with whatever Change to holds at that moment.
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, this, [this] { finish(SpellAction::Change); });
    // Change needs a word to change to.
    connect(txtChangeTo, &QLineEdit::textChanged, this, [this](const QString &text) {
        cmdChange->setEnabled(!text.isEmpty());
        cmdChangeAll->setEnabled(!text.isEmpty());
    });
}

void frmSpellCheck::setQuestion(const SpellQuestion &question)
{
    lblWord->setText(question.word);
    txtContext->setPlainText(question.context);
    QTextCursor cursor = txtContext->textCursor();
    // wordStart and the word's length are in UTF-16 units: wordStart 4 and the word "teh" select
    // characters 4 to 7 of the context.
    cursor.setPosition(int(question.wordStart));
    cursor.setPosition(int(question.wordStart + question.word.size()), QTextCursor::KeepAnchor);
    txtContext->setTextCursor(cursor);
    txtContext->ensureCursorVisible();
    lstSuggestions->clear();
    lstSuggestions->addItems(question.suggestions);
    // Making the first row current fires currentTextChanged, so Change to gets the first
    // suggestion; with no suggestions it gets the word itself.
    if (!question.suggestions.isEmpty())
        lstSuggestions->setCurrentRow(0);
    else
        txtChangeTo->setText(question.word);
    // Set again here because textChanged does not fire when the new text equals the old one; an
    // empty word with no suggestions leaves both Change buttons off.
    const bool canChange = !txtChangeTo->text().isEmpty();
    cmdChange->setEnabled(canChange);
    cmdChangeAll->setEnabled(canChange);
    // Without suggestions, Ignore is the likelier answer.
    (question.suggestions.isEmpty() ? cmdIgnore : cmdChange)->setDefault(true);
}

// Centred across the screen, high up, so that the document stays in view.
void frmSpellCheck::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows started by the window system, such as a restore, leave the window where it is.
    if (event->spontaneous())
        return;
    const QScreen *s = screen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    const QSize frame = frameGeometry().size();
    // An area of 1920 by 1080 at the origin and a frame of 600 by 400 give x = 660 and y = 0.3 ×
    // 680 / 2 = 102; std::max keeps a frame taller than the area at the top edge.
    move(area.x() + (area.width() - frame.width()) / 2,
         area.y() + int(0.3 * std::max(0, area.height() - frame.height()) / 2));
}

void frmSpellCheck::finish(SpellAction action)
{
    m_answer.action = action;
    m_answer.replacement = txtChangeTo->text();
    // The Change to text is stored whatever the action, Ignore and Cancel included.
    if (action == SpellAction::Cancel)
        reject();
    else
        accept();
}
