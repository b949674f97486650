// The URL lists keep rows of one height for speed, yet a long row can be read
// to its end: the sideways scroll bar follows the widest row, wherever it is.
// Short rows need no sideways scroll bar, and the keys move as in any list.

#include "EditorProgram.h"
#include "frmListBox.h"
#include "UrlItemModel.h"
#include "WideListView.h"
#include "frmURLData.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringListModel>
#include <QtTest>

namespace {

// The rows change after the list was first laid out, as a loaded file does.
void setRows(WideListView *view, const QStringList &rows)
{
    if (auto *strings = qobject_cast<QStringListModel *>(view->model()))
        strings->setStringList(rows);
    else
        qobject_cast<UrlItemModel *>(view->model())->setItems(rows, UrlView::Both);
}

} // namespace

class TestUrlListWidth : public QObject {
    Q_OBJECT

private slots:
    void longRowsCanBeScrolledTo_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("longRow");
        QTest::addColumn<bool>("whileHidden");
        QTest::newRow("URL Aidlet, long row later") << "aidlet" << 2 << false;
        QTest::newRow("URL Aidlet, long row first") << "aidlet" << 0 << false;
        QTest::newRow("URL Aidlet, rows came while hidden") << "aidlet" << 1 << true;
        QTest::newRow("URL Manager URLs") << "urls" << 1 << false;
        QTest::newRow("URL Manager comments") << "comments" << 2 << false;
    }
    void longRowsCanBeScrolledTo()
    {
        QFETCH(QString, list);
        QFETCH(int, longRow);
        QFETCH(bool, whileHidden);
        EditorProgram p;
        std::unique_ptr<QWidget> window;
        WideListView *view = nullptr;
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
        // The rows change after the list was first laid out, as a loaded file
        // does; or while the window is hidden, as a search window's do.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        if (whileHidden) {
            window->hide();
            QCoreApplication::processEvents();
        }
        setRows(view, rows);
        if (whileHidden) {
            QCoreApplication::processEvents();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        }
        const int needed = view->fontMetrics().horizontalAdvance(wide);
        QTRY_VERIFY2(view->horizontalScrollBar()->maximum() + view->viewport()->width() >= needed,
                     qPrintable(QStringLiteral("%1 + %2 < %3")
                                    .arg(view->horizontalScrollBar()->maximum())
                                    .arg(view->viewport()->width())
                                    .arg(needed)));
        QCOMPARE(p.f.prompter.unexpected(), QStringList());
    }

    // Enough short rows for a vertical scroll bar: the rows fill the width left
    // beside it, with no sideways bar, also after the window is made narrower.
    void shortRowsFillTheWidthWithoutSidewaysBar()
    {
        EditorProgram p;
        frmListBox w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList rows;
        for (int k = 0; k < 500; ++k)
            rows << QStringLiteral("r%1.htm").arg(k);
        setRows(w.lstBox, rows);
        QCoreApplication::processEvents();
        for (int width : {w.width(), w.width() - 120}) {
            w.resize(width, w.height());
            QTRY_COMPARE(w.lstBox->columnWidth(0), w.lstBox->viewport()->width());
            QVERIFY(w.lstBox->verticalScrollBar()->isVisible());
            QVERIFY(!w.lstBox->horizontalScrollBar()->isVisible());
        }
        // A list that shrinks to a few rows loses its vertical bar and fills that width too.
        setRows(w.lstBox, rows.mid(0, 2));
        QTRY_VERIFY(!w.lstBox->verticalScrollBar()->isVisible());
        QTRY_COMPARE(w.lstBox->columnWidth(0), w.lstBox->viewport()->width());
        QVERIFY(!w.lstBox->horizontalScrollBar()->isVisible());
    }

    void keysMoveAsInAList_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("Home") << int(Qt::Key_Home) << 30 << 0;
        QTest::newRow("End") << int(Qt::Key_End) << 3 << 99;
        QTest::newRow("Down") << int(Qt::Key_Down) << 3 << 4;
        QTest::newRow("Up") << int(Qt::Key_Up) << 3 << 2;
        QTest::newRow("Page Down goes further") << int(Qt::Key_PageDown) << 0 << -1;
    }
    void keysMoveAsInAList()
    {
        QFETCH(int, key);
        QFETCH(int, from);
        QFETCH(int, to);
        EditorProgram p;
        frmListBox w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList rows;
        for (int k = 0; k < 100; ++k)
            rows << QStringLiteral("r%1.htm").arg(k);
        setRows(w.lstBox, rows);
        w.lstBox->setCurrentIndex(w.lstBox->model()->index(from, 0));
        QTest::keyClick(w.lstBox, Qt::Key(key));
        const int now = w.lstBox->currentIndex().row();
        if (to < 0)
            QVERIFY2(now > from + 1, qPrintable(QString::number(now)));
        else
            QCOMPARE(now, to);
        QCOMPARE(w.selectedRows(), QList<int>{now});
    }

    // Tab leaves the list for the next control rather than moving in it.
    void tabLeavesTheList()
    {
        EditorProgram p;
        frmListBox w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        setRows(w.lstBox, {QStringLiteral("a"), QStringLiteral("b")});
        w.lstBox->setFocus();
        QTRY_VERIFY(w.lstBox->hasFocus());
        QTest::keyClick(w.lstBox, Qt::Key_Tab);
        QVERIFY(!w.lstBox->hasFocus());
        QCOMPARE(p.f.prompter.unexpected(), QStringList());
    }
};

QTEST_MAIN(TestUrlListWidth)
#include "tst_urllistwidth.moc"
