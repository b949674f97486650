#pragma once
// The previous-instance test: one lock per user and program folder.
// A lock left by a killed copy is taken over.

#include <QString>
#include <memory>

class QLockFile;

class SingleInstance {
public:
    explicit SingleInstance(const QString &key);
    ~SingleInstance();
    // True when this copy holds the lock; false when another copy runs.
    bool tryAcquire();
    void release();
    // The process number of the copy that holds the lock; 0 when not known.
    qint64 holder() const;
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
