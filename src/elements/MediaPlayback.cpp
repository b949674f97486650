/*
 * Loads the media module at most once per run and routes sound playing and clip measuring through
 * its backend. Media() makes the one attempt and remembers its result; UseMediaModule can redirect
 * that attempt only before it happens. SoundPlayer and MeasureVideo first check the file with
 * LocalMediaProblem, then ask for the backend, and turn each failure into a message or an empty
 * result.
 */
#include "MediaPlayback.h"

#include "MediaBackend.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace {

struct MediaModule {
    QString path;
    bool tried = false;
    MediaBackend *backend = nullptr;
};

// A single instance for the whole run, built on the first call.
MediaModule &mediaModule()
{
    static MediaModule module;
    return module;
}

const QString kMediaModuleName = QStringLiteral("quire97-media.so");

} // namespace

QString MediaMissingText()
{
    return QStringLiteral("Sound and video need the file %1 beside the program.").arg(kMediaModuleName);
}

bool UseMediaModule(const QString &path)
{
    MediaModule &m = mediaModule();
    // Refused once Media() has tried, because the path would no longer be used.
    if (m.tried)
        return false;
    m.path = path;
    return true;
}

MediaBackend *Media()
{
    MediaModule &m = mediaModule();
    if (!m.tried) {
        // Set before the attempt, so a module that fails to open is not retried: every later call
        // returns nullptr at once.
        m.tried = true;
        // Only the program's own folder: never a folder named from outside.
        const QString path = !m.path.isEmpty() ? m.path
                                               : QCoreApplication::applicationDirPath() + QLatin1Char('/') + kMediaModuleName;
        // Stays loaded for the run: its objects live in windows.
        QLibrary library(path);
        const auto entry = reinterpret_cast<MediaBackendEntry>(library.resolve("quire97_media_backend"));
        if (entry)
            m.backend = entry();
        else
            qWarning("The media module cannot be opened: %s", qPrintable(library.errorString()));
    }
    return m.backend;
}

QString LocalMediaProblem(const QString &path)
{
    const QFileInfo info(path);
    // The checks run in this order, so a missing file is reported before a folder or an unreadable
    // file.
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
    MediaBackend *media = Media();
    return media && media->haveAudioOutput();
}

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer()
{
    stop();
}

QString SoundPlayer::play(const QString &path)
{
    const QString problem = LocalMediaProblem(path);
    if (!problem.isEmpty())
        return problem;
    MediaBackend *media = Media();
    if (!media)
        return MediaMissingText();
    if (!media->haveAudioOutput())
        return QStringLiteral("No sound output device is available.");
    // The output is made once and reused for later sounds. Its callbacks capture this and forward
    // to the player's signals, and the player owns the output and stops it in its destructor.
    if (!m_output) {
        m_output = media->sound();
        m_output->finished = [this] { emit finished(); };
        m_output->failed = [this](const QString &text) { emit failed(text); };
    }
    m_output->play(QFileInfo(path).absoluteFilePath());
    return QString();
}

void SoundPlayer::stop()
{
    if (m_output)
        m_output->stop();
}

bool SoundPlayer::isPlaying() const
{
    return m_output && m_output->isPlaying();
}

QSize MeasureVideo(const QString &path, int timeoutMs)
{
    if (!LocalMediaProblem(path).isEmpty())
        return QSize();
    MediaBackend *media = Media();
    return media ? media->measureVideo(QFileInfo(path).absoluteFilePath(), timeoutMs) : QSize();
}
