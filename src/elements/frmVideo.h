#pragma once
// The "Video Clip" dialog: an IMG tag with a DYNSRC clip, its size measured
// from the chosen file, and a preview of the clip.

#include "MediaMarkup.h"

#include <QDialog>
#include <QEventLoop>
#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class VideoOutput;
class frmVideo;

struct VideoDialogState {
    bool loadedBefore = false;
    VideoSettings kept;
    QString chosenPath; // the clip Browse chose, full path
    QString chosenText; // the text Browse put into the URL box for it
    QPointer<frmVideo> open;
};
VideoDialogState &videoDialogState();

class frmVideo : public QDialog {
    Q_OBJECT
public:
    explicit frmVideo(QWidget *parent = nullptr);
    ~frmVideo() override;
    static frmVideo *ShowWindow();

    QPushButton *cmdClose;
    QPushButton *cmdOK;
    QPushButton *cmdBrowse;
    QPushButton *cmdPreview;
    QToolButton *cmdResize;
    QComboBox *lstURLPrefixes;
    QLineEdit *txtURL;
    QRadioButton *optFullPath[2]; // 0 "Use full path", 1 "Use file name only"
    QCheckBox *chkShowControls;
    QCheckBox *chkPageOpen;
    QCheckBox *chkMouseOver;
    QLineEdit *txtLoopCount;
    QCheckBox *chkInfinite;
    QLineEdit *txtLoopDelay;
    QWidget *pnlAdvanced;
    QCheckBox *chkConvertToLowerCase;
    QCheckBox *chkForwardSlashes;
    QLineEdit *txtWidth;
    QLineEdit *txtHeight;
    QLineEdit *txtHspace;
    QLineEdit *txtVspace;
    QLineEdit *TxtAltText;
    QLineEdit *txtBorder;
    QRadioButton *optClipAlignment[9];

    void reject() override;
    void SaveVideoSettings();
    void RestoreVideoSettings();
    void BuildVideoTag();
    void cmdBrowse_Click();
    void cmdPreview_Click();
    void cmdResize_Click();
    void FillUrlPrefixes();
    // The local file the URL box names: the clip chosen, a path, or a file URL;
    // "" for anything else.
    QString LocalClipPath() const;
    bool expanded() const;

private:
    void setExpanded(bool on);
    bool m_previewing = false; // a preview is starting or showing
};

// Plays a local clip in a small window of its own until it ends or is closed.
class frmVideoPreview : public QDialog {
    Q_OBJECT
public:
    // Needs the media module (Media()).
    explicit frmVideoPreview(const QString &path, QWidget *parent = nullptr);
    ~frmVideoPreview() override;
    VideoOutput *video() const { return m_video.get(); }
    // The failure of the last play, "" while it went well.
    QString failure() const { return m_failure; }
    // The file played was a sound alone, no clip.
    bool noPicture() const { return m_noPicture; }
    // Starts the clip while the window is hidden and waits until the clip is
    // known to hold a picture (true), or to hold none or fail (false): the
    // window is shown only for a clip it can show. A player that tells
    // nothing within `limitMs` has failed.
    bool startPlaying(int limitMs = 30000);
    QPushButton *cmdClose;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    std::unique_ptr<VideoOutput> m_video;
    QString m_path;
    QString m_failure;
    bool m_noPicture = false;
    bool m_picture = false;
    QEventLoop *m_waiting = nullptr;
};
