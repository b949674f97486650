#pragma once
// The modal editor of one user-defined button: its text as start and end
// boxes, and its caption.

#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmEditUserDefinedButtons : public QDialog {
    Q_OBJECT
public:
    explicit frmEditUserDefinedButtons(QWidget *owner = nullptr);
    ~frmEditUserDefinedButtons() override;

    QLineEdit *txtEditStart = nullptr;
    QLineEdit *txtEditEnd = nullptr;
    QCheckBox *chkAutosetHTMLTags = nullptr;
    QLineEdit *txtButtonCaption = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Puts a tool text (by default the current button's text) into the boxes,
    // each "\n" pair as a line break.
    void TextFromStructure(const std::optional<QString> &text = std::nullopt);
    // Stores the boxes in the button and closes; a text too long for the
    // buttons file is refused and the editor stays open.
    void cmdOK_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QLabel *> m_autosetLabels;
};

// Lets the user buttons open this editor.
void RegisterUserButtonEditor();
