/*
 * Gives each test its own program and configuration folders inside a temporary folder. The
 * constructor saves QUIRE97_HOME and XDG_CONFIG_HOME, creates both folders, points the variables
 * at them and puts the fakes into the context's services. The destructor destroys the main window
 * and then puts the saved values back.
 */
#include "AppFixture.h"

#include <QCoreApplication>
#include <QWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>

AppFixture::AppFixture()
{
    // These are saved before anything changes, so the destructor can put back the values the
    // process had.
    m_oldHome = qgetenv("QUIRE97_HOME");
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    QDir().mkpath(home());
    QDir().mkpath(configHome());
    qputenv("QUIRE97_HOME", home().toUtf8());
    qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
    ctx.services = Services{&prompter, &launcher, nullptr, &registry, &printer};
}

AppFixture::~AppFixture()
{
    // Deferred deletions run before the window and the context go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The main window is deleted here, while the fakes and the context it may still use are alive,
    // because members are destroyed only after this body has run.
    if (ctx.mainWindow) {
        ctx.mainWindow->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ctx.mainWindow = nullptr;
    qputenv("QUIRE97_HOME", m_oldHome);
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
}

void AppFixture::usePlainFolders()
{
    ctx.AppPath = home();
    ctx.IniDir = home();
    ctx.IniPath = home() + QStringLiteral("Quire97.ini");
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array. A failed open in writeBytes writes
    // nothing and reports nothing.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}
