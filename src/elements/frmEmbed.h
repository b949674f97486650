/*
 * Declares the embed, applet and script tag dialogs and the state that outlives them. Each
 * XDialogState pairs a loadedBefore flag with a settings struct from MediaMarkup.h, which the
 * dialog fills when saving and reads back when restoring. The state accessors return references
 * into app state, so a new dialog instance can pick up what an earlier one left. openAppletDialog
 * holds the one modeless applet window, if any.
 */
#pragma once
// The "Embed Tag", "Applet tag" and "Script tag" dialogs.

#include "MediaMarkup.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

struct EmbedDialogState {
    // Stays false until the first dialog is built; every later constructor restores from kept.
    bool loadedBefore = false;
    EmbedSettings kept;
};
EmbedDialogState &embedDialogState();

class frmEmbed : public QDialog {
    Q_OBJECT
public:
    explicit frmEmbed(QWidget *parent = nullptr);

    QPushButton *cmdClose;
    QPushButton *cmdResetDefaults;
    QPushButton *cmdOK;
    QLineEdit *txtSrcURL;
    QPushButton *cmdBrowseForSrc;
    QComboBox *lstURLPrefixes;
    QLineEdit *txtName;
    QPlainTextEdit *txtParameters;
    QCheckBox *chkConvertToLowerCase;
    QCheckBox *chkForwardSlashes;
    QLineEdit *txtWidth;
    QLineEdit *txtHeight;
    QCheckBox *chkPalette;
    QRadioButton *optPalette[2]; // 0 Foreground, 1 Background

    // Saves the form before closing, so Close and Escape keep what was typed.
    void reject() override;
    void SaveEmbedSettings();
    void RestoreEmbedSettings();
    void ResetEmbedDefaults();
    void cmdOK_Click();
    void cmdBrowseForSrc_Click();
};
void ShowEmbedDialog();

struct AppletDialogState {
    bool loadedBefore = false;
    AppletSettings kept;
};
AppletDialogState &appletDialogState();
class frmAppletTag;
// Returns a reference, so assigning through it changes the registration shared by ShowWindow and
// the destructor.
QPointer<frmAppletTag> &openAppletDialog();

class frmAppletTag : public QDialog {
    Q_OBJECT
public:
    explicit frmAppletTag(QWidget *parent = nullptr);
    ~frmAppletTag() override;
    // Reuses the open window or creates one, and brings it to the front.
    static frmAppletTag *ShowWindow();

    QPushButton *cmdClose;
    QPushButton *cmdResetDefaults;
    QPushButton *cmdOK;
    QLineEdit *txtCode;
    QPushButton *cmdBrowseForCode;
    QLineEdit *txtCodeBase;
    QCheckBox *chkIncludeBase;
    QComboBox *lstURLPrefixes;
    QLineEdit *txtAppName;
    QLineEdit *txtAltText;
    QPushButton *cmdDefineParameters;
    QCheckBox *chkConvertToLowerCase;
    QCheckBox *chkForwardSlashes;
    QLineEdit *txtAppWidth;
    QLineEdit *txtAppHeight;
    QLineEdit *txtHspace;
    QLineEdit *txtVspace;

    void reject() override;
    void SaveAppletSettings();
    void RestoreAppletSettings();
    void ResetAppletDefaults();
    void cmdOK_Click();
    void cmdBrowseForCode_Click();
    void cmdDefineParameters_Click();
};

struct ScriptDialogState {
    bool loadedBefore = false;
    ScriptSettings kept;
};
ScriptDialogState &scriptDialogState();

class frmScriptTag : public QDialog {
    Q_OBJECT
public:
    explicit frmScriptTag(QWidget *parent = nullptr);

    QPushButton *cmdClose;
    QPushButton *cmdOK;
    // The index of the checked button is what is kept as ScriptSettings::option.
    QRadioButton *optLanguage[4];
    QLineEdit *txtLanguage;
    QCheckBox *chkIncludeComments;

    void reject() override;
    void SaveScriptSettings();
    void RestoreScriptSettings();
    void cmdOK_Click();
};
void ShowScriptDialog();
