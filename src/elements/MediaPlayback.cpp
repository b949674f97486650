#include "MediaPlayback.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

QString LocalMediaProblem(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QStringLiteral("The file %1 was not found.").arg(path);
    if (!info.isFile())
        return QStringLiteral("%1 is not a regular file.").arg(path);
    if (!info.isReadable())
        return QStringLiteral("The file %1 cannot be read.").arg(path);
    return QString();
}

bool HaveAudioOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

SoundPlayer::SoundPlayer(QObject *parent)
    : QObject(parent)
{
    m_player = new QMediaPlayer(this);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            emit finished();
        else if (status == QMediaPlayer::InvalidMedia)
            emit failed(QStringLiteral("%1 cannot be played on this system.").arg(QFileInfo(m_path).fileName()));
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
        const bool midi = QFileInfo(m_path).suffix().compare(QLatin1String("mid"), Qt::CaseInsensitive) == 0;
        emit failed(midi ? QStringLiteral("MIDI files cannot be played on this system (%1).").arg(text)
                         : QStringLiteral("The sound could not be played: %1").arg(text));
    });
}

SoundPlayer::~SoundPlayer()
{
    m_player->stop();
}

QString SoundPlayer::play(const QString &path)
{
    const QString problem = LocalMediaProblem(path);
    if (!problem.isEmpty())
        return problem;
    if (!HaveAudioOutput())
        return QStringLiteral("No sound output device is available.");
    if (!m_output) {
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
    }
    m_path = path;
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    m_player->play();
    return QString();
}

void SoundPlayer::stop()
{
    m_player->stop();
}

bool SoundPlayer::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

QSize MeasureVideo(const QString &path, int timeoutMs)
{
    if (!LocalMediaProblem(path).isEmpty())
        return QSize();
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
    player.setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    timeout.start(timeoutMs);
    if (size.isEmpty() && player.error() == QMediaPlayer::NoError)
        loop.exec();
    player.stop();
    return size;
}
