#pragma once
// The "Parameters" editor shared by the object and applet dialogs, and the
// "Controls and Insertable Objects" class picker.

#include <QDialog>
#include <QStringList>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmDefParams : public QDialog {
    Q_OBJECT
public:
    explicit frmDefParams(QWidget *parent = nullptr);

    QLineEdit *txtName;
    QLineEdit *txtValue;
    QComboBox *comValueType;
    QComboBox *comParamType;
    QPushButton *cmdInsert;
    QPushButton *cmdReplace;
    QPushButton *cmdAppend;
    QListWidget *lstParams;
    QPushButton *cmdDelete;
    QPushButton *cmdCancel;
    QPushButton *cmdOK;

    void cmdInsert_Click();
    void cmdReplace_Click();
    void cmdAppend_Click();
    void cmdDelete_Click();
    void lstParams_DblClick();

private:
    void refill(int select = -1);
    void report(const QString &message);
};

// Shows the editor modally; the PARAM lines when the user pressed OK.
std::optional<QStringList> DefineParameters(QWidget *parent);
// A new empty parameter list for the editor.
void ResetParameterDefaults();

struct ClassIdPickerState {
    bool loadedBefore = false;
    QStringList names;
    QStringList guids;
};
ClassIdPickerState &classIdPickerState();

class frmClsid : public QDialog {
    Q_OBJECT
public:
    explicit frmClsid(QWidget *parent = nullptr);

    QListWidget *lstNames;
    QStringList lstGuids;
    QLabel *lblSource; // where the list comes from
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    bool cancelled = false;
    QString itemSelected;

private:
    void scan();
    void choose();
};

// Shows the picker modally; the chosen class's GUID, nothing on Cancel.
std::optional<QString> ChooseClassId(QWidget *parent);
