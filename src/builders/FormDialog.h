#pragma once
// What the seven form element dialogs share: a top bar with Close, a note,
// Apply and the arrow button that folds the dialog to its top bar; a basic
// panel, and an advanced panel shown while Advanced is ticked. Each keeps its
// place, its folded state and Advanced for the run, and sets its open flag.

#include <QPoint>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// A dialog's window state, kept for the run.
struct FormDialogPlace {
    bool Initialised = false;
    bool Expanded = true;
    bool Advanced = false;
    QPoint place; // frame position
};

// Message boxes of the form tools carry this title.
inline const QString FormAidletTitle = QStringLiteral("Form Aidlet");

class FormDialog : public QWidget {
    Q_OBJECT
public:
    ~FormDialog() override;

    QPushButton *cmdClose = nullptr;
    QPushButton *cmdOK = nullptr;
    QToolButton *cmdResize = nullptr;
    QCheckBox *chkAdvanced = nullptr; // none on the Form dialog

    // Apply: offers a new document when none is active, else reads the controls and builds.
    void cmdOK_Click();
    void cmdClose_Click();
    void cmdResize_Click();
    bool isExpanded() const;
    // The window state this dialog keeps.
    FormDialogPlace &place() const;
    QWidget *basicPanel() const { return m_basic; }
    // Nothing on a dialog without Advanced.
    QWidget *advancedPanel() const { return m_advanced; }

protected:
    // `advancedCaption` empty: the dialog has no advanced panel.
    FormDialog(const QString &name, const QString &caption, int helpId, const QString &title, const QString &note,
               const QString &advancedCaption = QString());
    // Called by the derived constructor when its controls are made: places the
    // dialog, first use or not, and makes it an owned window.
    void finishLoad();
    // Reads the controls, keeps them, and builds; a document is active.
    virtual void apply() = 0;
    // Close keeps the settings (where the dialog keeps them on Close).
    virtual void keepOnClose() {}

    // A text box that selects its whole text when entered.
    QLineEdit *textBox(const QString &name);

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setExpanded(bool expanded);
    void updatePanels();

    QWidget *m_basic = nullptr;
    QWidget *m_advanced = nullptr;
    bool m_unloaded = false;
};

// Clears the main window's status line.
void ClearFormStatus();
// Shows a dialog modeless, loaded when it is not, in front and owned by the main window.
void ShowFormDialog(QWidget *dialog);
