// The module quire97-media.so: sound and video on the multimedia layer
// (MediaBackend.h says why it is a module). Media are opened from a local
// file by URL, never through command texts built from names.

#include "MediaBackend.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace {

// Plays one sound at a time on its own player. finished is called at the end of the media, and
// failed is called for invalid media or a player error. Both callbacks are optional and are
// checked before each call.
class PlayerSound : public SoundOutput {
public:
    PlayerSound()
    {
        // Using the player as the context object removes these connections when the player goes
        // away.
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia) {
                if (finished)
                    finished();
            } else if (status == QMediaPlayer::InvalidMedia && failed) {
                failed(QStringLiteral("%1 cannot be played on this system.").arg(QFileInfo(m_path).fileName()));
            }
        });
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player, [this](QMediaPlayer::Error, const QString &text) {
            // Only the suffix "mid" in any case gets the MIDI message, so "x.MID" gets it but
            // "x.midi" does not.
            const bool midi = QFileInfo(m_path).suffix().compare(QLatin1String("mid"), Qt::CaseInsensitive) == 0;
            if (failed)
                failed(midi ? QStringLiteral("MIDI files cannot be played on this system (%1).").arg(text)
                            : QStringLiteral("The sound could not be played: %1").arg(text));
        });
    }
    ~PlayerSound() override
    {
        // Stops before disconnecting, so a signal sent while stopping still reaches the handlers.
        m_player.stop();
        // No callbacks from the player's own teardown.
        QObject::disconnect(&m_player, nullptr, &m_player, nullptr);
    }

    void play(const QString &absolutePath) override
    {
        // The output is made once and is reused by every later play.
        if (!m_output) {
            m_output = std::make_unique<QAudioOutput>();
            m_player.setAudioOutput(m_output.get());
        }
        // m_path is set before the new source, so a failure reported for it names the new file.
        m_path = absolutePath;
        m_player.stop();
        m_player.setSource(QUrl::fromLocalFile(absolutePath));
        m_player.play();
    }
    void stop() override { m_player.stop(); }
    bool isPlaying() const override { return m_player.playbackState() == QMediaPlayer::PlayingState; }

private:
    std::unique_ptr<QAudioOutput> m_output; // made on the first play; outlives the player
    QMediaPlayer m_player;
    QString m_path;
};

// The widget is parented to the caller's widget, and the player is a child of the widget. Both are
// held by QPointer, so once the parent window deletes them, every method here does nothing or
// returns empty.
class PlayerVideo : public VideoOutput {
public:
    explicit PlayerVideo(QWidget *parent) : m_widget(new QVideoWidget(parent)), m_player(new QMediaPlayer(m_widget.data()))
    {
        m_player->setVideoOutput(m_widget.data());
        // Made after the player, so that it outlives it in the widget.
        m_player->setAudioOutput(new QAudioOutput(m_widget.data()));
        QObject::connect(m_player.data(), &QMediaPlayer::errorOccurred, m_widget.data(), [this](QMediaPlayer::Error error, const QString &text) {
            if (failed)
                failed(QString::number(int(error)) + QStringLiteral(" (") + text + QLatin1Char(')'), false);
        });
        QObject::connect(m_player.data(), &QMediaPlayer::mediaStatusChanged, m_widget.data(), [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::InvalidMedia && failed)
                failed(QString::number(int(QMediaPlayer::FormatError)), true);
            // Once the streams are known (or it ended unseen): a sound alone is no clip to show.
            const bool known = status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia ||
                               status == QMediaPlayer::EndOfMedia;
            // LoadedMedia is usually followed by BufferedMedia. m_told lets only the first of them
            // decide between picture, noPicture and failed for each play.
            if (!known || m_told)
                return;
            m_told = true;
            if (m_player->hasVideo()) {
                if (picture)
                    picture();
            } else if (m_player->hasAudio()) {
                m_player->stop();
                if (noPicture)
                    noPicture();
            } else {
                m_player->stop();
                if (failed)
                    failed(QString::number(int(QMediaPlayer::FormatError)), true);
            }
        });
    }
    ~PlayerVideo() override
    {
        // The widget (and the player in it) belongs to its parent window.
        if (m_player)
            QObject::disconnect(m_player.data(), nullptr, m_widget.data(), nullptr);
    }

    QWidget *widget() const override { return m_widget; }
    void play(const QString &absolutePath) override
    {
        if (m_player) {
            // Reset so that the new source gets its own picture report.
            m_told = false;
            m_player->setSource(QUrl::fromLocalFile(absolutePath));
            m_player->play();
        }
    }
    void stop() override
    {
        if (m_player)
            m_player->stop();
    }
    bool isPlaying() const override { return m_player && m_player->playbackState() == QMediaPlayer::PlayingState; }
    qint64 position() const override { return m_player ? m_player->position() : 0; }
    QString source() const override { return m_player ? m_player->source().toLocalFile() : QString(); }

private:
    QPointer<QVideoWidget> m_widget;
    QPointer<QMediaPlayer> m_player;
    bool m_told = false; // whether the clip has a picture, told once a play
};

class PlayerBackend : public MediaBackend {
public:
    // Builds a throwaway player just to ask whether the multimedia layer works.
    bool isAvailable() override { return QMediaPlayer().isAvailable(); }
    bool haveAudioOutput() override { return !QMediaDevices::audioOutputs().isEmpty(); }
    std::unique_ptr<SoundOutput> sound() override { return std::make_unique<PlayerSound>(); }
    std::unique_ptr<VideoOutput> video(QWidget *parent) override { return std::make_unique<PlayerVideo>(parent); }

    // Takes the size from the resolution metadata if it has one, or else from the first decoded
    // frame. It waits in a local loop until it has a size, the media proves invalid, an error
    // occurs or the timeout expires, and it returns an empty QSize on failure.
    QSize measureVideo(const QString &absolutePath, int timeoutMs) override
    {
        QMediaPlayer player;
        QVideoSink sink;
        player.setVideoSink(&sink);
        QSize size;
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        const auto fromMetaData = [&] {
            const QSize s = player.metaData().value(QMediaMetaData::Resolution).toSize();
            if (s.isValid() && !s.isEmpty()) {
                size = s;
                loop.quit();
            }
        };
        QObject::connect(&player, &QMediaPlayer::metaDataChanged, &loop, fromMetaData);
        QObject::connect(&sink, &QVideoSink::videoFrameChanged, &loop, [&](const QVideoFrame &frame) {
            if (frame.isValid() && !frame.size().isEmpty()) {
                size = frame.size();
                loop.quit();
            }
        });
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::InvalidMedia)
                loop.quit();
            else if (status == QMediaPlayer::LoadedMedia) {
                fromMetaData();
                // No size in the description: play silently up to the first frame.
                if (size.isEmpty())
                    player.play();
            }
        });
        QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
        player.setSource(QUrl::fromLocalFile(absolutePath));
        timeout.start(timeoutMs);
        // A quit sent before exec has no effect, so when setSource has already produced a size or
        // an error, the loop is skipped instead of waiting out the whole timeout.
        if (size.isEmpty() && player.error() == QMediaPlayer::NoError)
            loop.exec();
        player.stop();
        return size;
    }
};

} // namespace

// The exported entry point of the module. It returns the same static backend on every call.
extern "C" Q_DECL_EXPORT MediaBackend *quire97_media_backend()
{
    static PlayerBackend backend;
    return &backend;
}
