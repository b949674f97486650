// The URL lists keep rows of one height for speed, yet a long row can be read
// to its end: the sideways scroll bar follows the widest row, wherever it is.

#include "EditorProgram.h"
#include "frmListBox.h"
#include "frmURLData.h"

#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QtTest>

class TestUrlListWidth : public QObject {
    Q_OBJECT

private slots:
    void longRowsCanBeScrolledTo_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("longRow");
        QTest::newRow("URL Aidlet, long row later") << "aidlet" << 2;
        QTest::newRow("URL Aidlet, long row first") << "aidlet" << 0;
        QTest::newRow("URL Manager URLs") << "urls" << 1;
        QTest::newRow("URL Manager comments") << "comments" << 2;
    }
    void longRowsCanBeScrolledTo()
    {
        QFETCH(QString, list);
        QFETCH(int, longRow);
        EditorProgram p;
        std::unique_ptr<QWidget> window;
        QListView *view = nullptr;
        if (list == QLatin1String("aidlet")) {
            auto *w = new frmListBox;
            view = w->lstBox;
            window.reset(w);
        } else {
            auto *w = new frmURLData;
            view = list == QLatin1String("urls") ? w->lstURLs : w->lstComments;
            window.reset(w);
        }
        QStringList rows{QStringLiteral("a.htm"), QStringLiteral("http://b/"), QStringLiteral("c")};
        const QString wide = QStringLiteral("http://example.org/") + QString(300, QLatin1Char('w')) + QStringLiteral(".html");
        rows[longRow] = wide;
        // The rows change after the list was first laid out, as a loaded file does.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        qobject_cast<QStringListModel *>(view->model())->setStringList(rows);
        const int needed = view->fontMetrics().horizontalAdvance(wide);
        QTRY_VERIFY2(view->horizontalScrollBar()->maximum() + view->viewport()->width() >= needed,
                     qPrintable(QStringLiteral("%1 + %2 < %3")
                                    .arg(view->horizontalScrollBar()->maximum())
                                    .arg(view->viewport()->width())
                                    .arg(needed)));
        QCOMPARE(p.f.prompter.unexpected(), QStringList());
    }
};

QTEST_MAIN(TestUrlListWidth)
#include "tst_urllistwidth.moc"
