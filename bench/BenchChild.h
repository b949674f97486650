#pragma once
// Runs this benchmark again as a child ("--child mode in out") with the offscreen
// platform, so each measurement starts as the program does, and returns the
// blank-separated figures the child printed.

#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace BenchChild {

inline QList<QByteArray> run(const QString &mode, const QString &in, const QString &out, int timeoutMs)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, in, out});
    p.waitForFinished(timeoutMs);
    return p.readAllStandardOutput().trimmed().split(' ');
}

} // namespace BenchChild
