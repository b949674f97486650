#pragma once
// What the Find and Replace dialogs share: the text to find, the case and
// whole-word boxes, the (hidden) direction, and what each keeps between its
// openings in one run.

#include "EditorSearch.h"

#include <QDialog>
#include <QPoint>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QPushButton;

// What a search dialog keeps for the run.
struct SearchDialogMemory {
    bool loaded = false;
    QPoint position;
    QString text;
    QString replacement;
    bool matchCase = false;
    bool wholeWord = false;
    int direction = 1;
};

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    QFrame *Panel3D1 = nullptr;
    QCheckBox *P3dchkCase = nullptr;
    QCheckBox *chkWholeWord = nullptr;
    QGroupBox *Frame3D1 = nullptr;
    QRadioButton *p3doptDirection[2] = {};
    QPushButton *cmdcancel = nullptr;

protected:
    // `name` is the window's name in the tool-window registry.
    SearchDialog(const QString &name, SearchDialogMemory &memory, QWidget *parent);
    ~SearchDialog() override;

    // Makes the box for the text to find, inside Panel3D1.
    QLineEdit *makeFindBox(const QString &objectName);
    // Puts the kept values back and registers the window; call at the end of construction.
    void load(QLineEdit *findBox);
    // Fills the options of the dialog (origin, direction, whole word, target, case).
    void fillOptions(SearchOptions &options) const;
    virtual void remember() {}

    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void showEvent(QShowEvent *event) override;

    SearchDialogMemory &m_memory;

private:
    QString m_name;
    QLineEdit *m_findBox = nullptr;
};

// The text a search starts with: the first line of the active document's
// selection, trimmed of blanks.
QString SearchTextFromSelection();
