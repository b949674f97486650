#pragma once
// Sound and video go through a module of their own, quire97-media.so beside
// the program, opened on the first sound test or clip: the multimedia layer
// brings some twenty libraries (audio server, codecs, network) that the
// first window never needs. The module has one entry point,
// quire97_media_backend(), giving the backend below; these classes are all it
// shares with the program.

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// One sound at a time, from a local file.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const QString &absolutePath) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

    std::function<void()> finished;
    std::function<void(const QString &text)> failed; // the text shown for it
};

// A local clip playing in a widget of its own, with its sound.
class VideoOutput {
public:
    virtual ~VideoOutput() = default;
    // Owned by the parent it was made for.
    virtual QWidget *widget() const = 0;
    virtual void play(const QString &absolutePath) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual qint64 position() const = 0;
    // The local file playing, "" before play().
    virtual QString source() const = 0;

    // The player's error number and its text in parentheses; for a file that
    // is no clip at all, the format error's number alone (`unplayable`).
    std::function<void(const QString &failure, bool unplayable)> failed;
    // The file opened but holds no picture (a sound alone, or nothing to play); it is stopped.
    std::function<void()> noPicture;
    // The file opened and holds a picture: it plays.
    std::function<void()> picture;
};

class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    // The media stack has a backend to play with at all.
    virtual bool isAvailable() = 0;
    virtual bool haveAudioOutput() = 0;
    // From the clip's description or its first frame; empty when unreadable.
    virtual QSize measureVideo(const QString &absolutePath, int timeoutMs) = 0;
    virtual std::unique_ptr<SoundOutput> sound() = 0;
    virtual std::unique_ptr<VideoOutput> video(QWidget *parent) = 0;
};

using MediaBackendEntry = MediaBackend *(*)();
