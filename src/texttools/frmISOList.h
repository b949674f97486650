#pragma once
// The small floating "ISO" window: choosing a character in its list inserts
// the character's numeric entity into the active document.

#include <QWidget>

class QComboBox;
class QFrame;

class frmISOList : public QWidget {
    Q_OBJECT
public:
    explicit frmISOList(QWidget *parent = nullptr);
    ~frmISOList() override;

    // Shows the window (made and placed first when it is not loaded) or hides it.
    static void Toggle();
    // The loaded window, or nullptr.
    static frmISOList *Loaded();

    QFrame *p3dISO;
    QComboBox *lstISO;

    void lstISO_Click(int index);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void place();
    bool IsoListLoading = false;
};
