#pragma once
// The "Background Sound" dialog (a BGSOUND tag with an optional loop count)
// and the window that plays the chosen sound to test it.

#include "MediaMarkup.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SoundPlayer;
class SpinButtons;

class frmSound;
struct SoundDialogState {
    QPointer<frmSound> open;
    bool loadedBefore = false;
    SoundSettings kept;
    QString chosenPath; // the file Browse chose, full path, for the test
    QString chosenText; // the text Browse put into the file box for it
};
SoundDialogState &soundDialogState();

class frmSound : public QDialog {
    Q_OBJECT
public:
    explicit frmSound(QWidget *parent = nullptr);
    ~frmSound() override;
    static frmSound *Instance();

    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdTest;
    QPushButton *cmdBrowse;
    QLineEdit *txtSoundFile;
    QCheckBox *chkLowerCase;
    QRadioButton *optFullPath[2]; // 0 "Use full path", 1 "Use file name only"
    QLineEdit *txtLoop;
    SpinButtons *spnLoop;
    QCheckBox *chkInfinite;
    QCheckBox *chkUseLoop;

    void reject() override;
    void ApplyTaggedText();
    void SetAttributesFromVariables();
    void SaveSoundSettings();
    void cmdBrowse_Click();
    void cmdTest_Click();
    // The file the test plays: the path Browse chose, or the box's text.
    QString SoundFilePath() const;
};

// Inserts the BGSOUND tag of the kept settings (or of the open dialog).
void ApplySoundTags();
void ShowSoundDialog();

class frmSoundTest : public QDialog {
    Q_OBJECT
public:
    explicit frmSoundTest(const QString &path, QWidget *parent = nullptr);
    ~frmSoundTest() override;

    QPushButton *cmdPlay;
    QPushButton *cmdStop;
    QPushButton *cmdClose;
    QLabel *lblStatus;

    void PlaySoundFile();
    QString status() const;
    SoundPlayer *player() const { return m_player; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void setStatus(const QString &text);

    QString m_path;
    SoundPlayer *m_player;
    bool m_started = false;
};
