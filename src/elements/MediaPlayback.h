#pragma once
// Sound and video through the multimedia layer. Media are opened from a
// local file by URL, never through command texts built from names.

#include <QObject>
#include <QSize>
#include <QString>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

// Plays one local sound file; tells when it ends or fails.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject *parent = nullptr);
    ~SoundPlayer() override;
    // Starts playing; the failure text when it cannot even start.
    QString play(const QString &path);
    void stop();
    bool isPlaying() const;

signals:
    void finished();
    void failed(const QString &text);

private:
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    QString m_path;
};

// The size of a local video clip from its description or its first frame,
// waited for at most `timeoutMs`; an empty size when it cannot be read.
QSize MeasureVideo(const QString &path, int timeoutMs = 5000);

// The reason a file cannot be played, or "" when it is a readable regular file.
QString LocalMediaProblem(const QString &path);
// A sound device is there to play on.
bool HaveAudioOutput();
