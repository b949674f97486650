#pragma once
// Sound and video for the element dialogs, through the media module
// (MediaBackend.h), opened on first use.

#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

class MediaBackend;
class SoundOutput;

// The media module's backend; nullptr when the module cannot be opened.
MediaBackend *Media();
// Opens the module from this file instead of the one beside the program
// (tests run from their own folders); before the first Media().
bool UseMediaModule(const QString &path);
// What is said when the module cannot be opened.
QString MediaMissingText();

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
    std::unique_ptr<SoundOutput> m_output;
};

// The size of a local video clip from its description or its first frame,
// waited for at most `timeoutMs`; an empty size when it cannot be read.
QSize MeasureVideo(const QString &path, int timeoutMs = 5000);

// The reason a file cannot be played, or "" when it is a readable regular file.
QString LocalMediaProblem(const QString &path);
// A sound device is there to play on.
bool HaveAudioOutput();
