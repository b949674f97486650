// The libraries of sound and video, publishing and spelling are not loaded
// when the program starts with a document, only when first used.

#include "EditorProgram.h"
#include "CurlApi.h"
#include "HunspellApi.h"
#include "MediaBackend.h"
#include "MediaPlayback.h"

#include <QFile>
#include <QTest>

namespace {

bool mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace

class TstStartLibraries : public QObject {
    Q_OBJECT
private slots:
    void loadedOnFirstUse();
};

void TstStartLibraries::loadedOnFirstUse()
{
    QVERIFY(UseMediaModule(QStringLiteral(QUIRE97_MEDIA_MODULE)));
    EditorProgram p;
    p.open(QStringLiteral("<P>text</P>"));
    QCoreApplication::processEvents();
    for (const char *library : {"libQt6Multimedia", "libcurl", "libhunspell", "quire97-media"})
        QVERIFY2(!mapped(library), library);

    QVERIFY(Media());
    QVERIFY(mapped("quire97-media") && mapped("libQt6Multimedia"));
    QString error;
    QVERIFY2(LoadCurl(&error), qPrintable(error));
    QVERIFY(mapped("libcurl"));
    QVERIFY2(LoadHunspell(&error), qPrintable(error));
    QVERIFY(mapped("libhunspell"));
}

QTEST_MAIN(TstStartLibraries)
#include "tst_startlibraries.moc"
