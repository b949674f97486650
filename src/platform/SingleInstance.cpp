#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString &key)
{
    // Per user: the runtime folder is the user's own, so no one else can block us.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    m_path = dir + QStringLiteral("/quire97-") + QString::fromLatin1(hash) + QStringLiteral(".lock");
}

SingleInstance::~SingleInstance() { release(); }

bool SingleInstance::tryAcquire()
{
    if (m_lock && m_lock->isLocked())
        return true;
    m_lock = std::make_unique<QLockFile>(m_path);
    // A lock whose process is gone counts as stale and is taken over at once;
    // a live copy's lock never goes stale with age.
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(0);
}

qint64 SingleInstance::holder() const
{
    qint64 pid = 0;
    QString host, application;
    if (m_lock && m_lock->getLockInfo(&pid, &host, &application))
        return pid;
    return 0;
}

void SingleInstance::release()
{
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}
