#include "TableSpinBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TableSpinBox::TableSpinBox(const QString &name, SpinLimits limits, QWidget *parent) : QWidget(parent), m_limits(limits)
{
    setObjectName(name);
    text = new QLineEdit(this);
    text->setObjectName(name);
    text->setMaximumWidth(70);
    up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {up, down}) {
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    auto *arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(text);
    row->addLayout(arrows);
    row->addStretch();
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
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
    QString t = text->text();
    if (!SpinStep(t, delta, m_limits)) {
        QApplication::beep();
        return;
    }
    text->setText(t);
    emit edited();
}
