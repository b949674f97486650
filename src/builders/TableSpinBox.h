#pragma once
// A number box of the table dialogs: free text (so that "90%" keeps its "%")
// with up and down arrows beside it. At a limit the text stays and the
// system beeps; a text that ends in "%" keeps it.

#include <QWidget>

class QLineEdit;
class SpinButtons;

// How far the arrows go: down while the number is above `low`, up while it
// is below `high`.
struct SpinLimits {
    int low = 0;
    int high = 0;
};
// For a box whose number has no upper limit.
inline constexpr int kNoSpinLimit = 1 << 29;

class TableSpinBox : public QWidget {
    Q_OBJECT
public:
    TableSpinBox(const QString &name, SpinLimits limits, QWidget *parent = nullptr);

    QLineEdit *text = nullptr;
    SpinButtons *arrows = nullptr;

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
