// Texts that arrive after a window was laid out (hints, reasons) are shown
// whole: the label holds all its wrapped lines and the window holds the label.

#include "EditorProgram.h"
#include "frmQMAP.h"
#include "frmSound.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Empty when the label shows its whole text inside its window, else what is cut.
QString cutText(QLabel *label)
{
    QWidget *window = label->window();
    const QRect inWindow(label->mapTo(window, QPoint(0, 0)), label->size());
    if (!window->rect().contains(inWindow))
        return QStringLiteral("the label reaches out of its window");
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->contentsRect().width(), 10000),
                                                           label->alignment() | Qt::TextWordWrap, label->text());
    if (needed.height() > label->contentsRect().height() || needed.width() > label->contentsRect().width())
        return QStringLiteral("%1 needs %2x%3 in %4x%5")
            .arg(label->text())
            .arg(needed.width())
            .arg(needed.height())
            .arg(label->contentsRect().width())
            .arg(label->contentsRect().height());
    return QString();
}

} // namespace

class TestTextFits : public QObject {
    Q_OBJECT

private slots:
    void labelsHoldTheirText_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("which");
        for (int hint = 1; hint <= 8; ++hint)
            QTest::addRow("image mapper hint %d", hint) << "frmQMAP" << hint;
        QTest::newRow("sound test, a folder") << "frmSoundTest" << 0;
        QTest::newRow("sound test, a long missing name") << "frmSoundTest" << 1;
    }
    void labelsHoldTheirText()
    {
        QFETCH(QString, window);
        QFETCH(int, which);
        EditorProgram p;
        QTemporaryDir dir;
        QString cut;
        if (window == QLatin1String("frmQMAP")) {
            frmQMAP d;
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            d.ShowHint(which);
            cut = cutText(d.lblHint);
        } else {
            QString path = dir.path() + QStringLiteral("/x.wav");
            if (which == 0)
                QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("x.wav")));
            else
                path = dir.path() + QStringLiteral("/a sound with a rather long name, never made.wav");
            frmSoundTest t(path);
            t.show();
            QVERIFY(QTest::qWaitForWindowExposed(&t));
            QVERIFY(!t.status().isEmpty());
            QVERIFY(t.status() != QLatin1String("Playing..."));
            // The window grows with its text once it is up.
            QTRY_VERIFY(cutText(t.lblStatus).isEmpty());
            cut = cutText(t.lblStatus);
            QCOMPARE(t.windowTitle().trimmed(), QString());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }
};

QTEST_MAIN(TestTextFits)
#include "tst_textfits.moc"
