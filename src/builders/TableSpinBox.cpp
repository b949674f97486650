/*
 * A free-text number box: a line edit with a SpinButtons pair beside it, whose up and down signals
 * step the text by one within the limits given at construction. Typing and an accepted arrow step
 * both end in the edited signal, so a caller needs only that one signal for either.
 */
#include "TableSpinBox.h"

#include "ElementWidgets.h"

#include <QHBoxLayout>
#include <QLineEdit>

TableSpinBox::TableSpinBox(const QString &name, SpinLimits limits, QWidget *parent) : QWidget(parent), m_limits(limits)
{
    setObjectName(name);
    text = new QLineEdit(this);
    text->setObjectName(name);
    text->setMaximumWidth(70);
    arrows = new SpinButtons(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(text);
    row->addWidget(arrows);
    row->addStretch();
    connect(arrows, &SpinButtons::up, this, [this] { step(1); });
    connect(arrows, &SpinButtons::down, this, [this] { step(-1); });
    connect(text, &QLineEdit::textEdited, this, &TableSpinBox::edited);
}

QString TableSpinBox::value() const
{
    return text->text();
}

void TableSpinBox::setValue(const QString &value)
{
    text->setText(value);
}

void TableSpinBox::step(int delta)
{
    // The edited signal goes out only when StepBox returns true, so a press it refuses reaches no
    // listener.
    if (StepBox(text, delta, m_limits.low, m_limits.high, true))
        emit edited();
}
