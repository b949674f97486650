#pragma once
// A fresh program context for one test: program folder and configuration
// folder in a temp folder, a scripted prompter and recording fakes.

#include "AppContext.h"
#include "FakeDocuments.h"
#include "HelpService.h"
#include "PrinterService.h"
#include "ProcessLauncher.h"
#include "Registry.h"
#include "ScriptedPrompter.h"

#include <QTemporaryDir>

class RecordingLauncher : public ProcessLauncher {
public:
    struct Start {
        QString program;
        QStringList arguments;
    };
    QList<Start> starts;
    bool succeed = true;
    bool startDetached(const QString &program, const QStringList &arguments, const QString &) override
    {
        starts.append({program, arguments});
        return succeed;
    }
};

class FakeRegistry : public Registry {
public:
    QMap<QString, QString> values; // "keyPath|subKey" -> value
    QString readValue(RegistryRoot, const QString &keyPath, const QString &subKey) override
    {
        return values.value(keyPath + QLatin1Char('|') + subKey);
    }
};

class FakePrinter : public PrinterService {
public:
    bool installed = false;
    QStringList fonts;
    bool hasPrinter() override { return installed; }
    QStringList fontNames() override { return fonts; }
};

class RecordingHelp : public HelpService {
public:
    QList<int> contexts;
    void showContext(const QString &, int context) override { contexts << context; }
    void quit(const QString &) override {}
    bool isOpen() const override { return false; }
};

class AppFixture {
public:
    AppFixture();
    ~AppFixture();

    QString home() const { return m_dir.path() + QStringLiteral("/program/"); }
    QString configHome() const { return m_dir.path() + QStringLiteral("/config/"); }
    QString tempPath(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }
    // Sets AppPath, IniDir and IniPath to the program folder without running start-up.
    void usePlainFolders();
    // Registers `documents` as the program's document subsystem and returns it.
    FakeDocuments &fakeDocuments()
    {
        ctx.provide<DocumentService>(&documents);
        return documents;
    }

    AppContext ctx;
    ScriptedPrompter prompter;
    RecordingLauncher launcher;
    FakeRegistry registry;
    FakePrinter printer;
    FakeDocuments documents;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome, m_oldConfig;
};

// Reads a file's bytes ("" when missing); writes bytes, creating folders.
QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);
