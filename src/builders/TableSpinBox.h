#pragma once
// A number box of the table dialogs: free text (so that "90%" keeps its "%")
// with up and down arrows beside it. At a limit the text stays and the
// system beeps.

#include "TableMarkup.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

class TableSpinBox : public QWidget {
    Q_OBJECT
public:
    TableSpinBox(const QString &name, SpinLimits limits, QWidget *parent = nullptr);

    QLineEdit *text = nullptr;
    QToolButton *up = nullptr;
    QToolButton *down = nullptr;

    QString value() const;
    void setValue(const QString &value);
    // An arrow press: +1 or -1.
    void step(int delta);

signals:
    // The user changed the text, by typing or with an arrow.
    void edited();

private:
    SpinLimits m_limits;
};
