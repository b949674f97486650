// One 800x600 screen (Qt's offscreen platform set up so by the test's
// environment): every window of the program opens whole on it with every
// control in reach, also after it grows, and no text widens the main window.

#include "EditorProgram.h"
#include "ShownWindows.h"
#include "AppContext.h"
#include "CommandIds.h"
#include "Document.h"
#include "DocumentRegistry.h"
#include "FileIO.h"
#include "modFileOps.h"
#include "modSiteDefs.h"
#include "modToolWindows.h"
#include "StatusNotice.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QToolTip>
#include <QtTest>

namespace {

QString describe(const QWidget *w)
{
    const QRect f = w->frameGeometry();
    return QStringLiteral("%1 (%2) %3x%4+%5+%6")
        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
        .arg(f.width())
        .arg(f.height())
        .arg(f.x())
        .arg(f.y());
}

QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

constexpr int kTwips = 15;

// The palettes by their settings' names, with their windows' names.
const std::pair<const char *, const char *> kPalettes[] = {
    {"BasicTools", "frmToolBar2"}, {"UserTools", "frmUserTools"}, {"FormTools", "frmFormTools"},
    {"TableAidlet", "frmTableAidlet"}};

// The main window's title bar and menu bar, on the screen.
QRect menuBand(QMainWindow *main)
{
    const QWidget *bar = main->menuWidget();
    return QRect(main->frameGeometry().topLeft(), QPoint(main->frameGeometry().right(),
                                                         bar->mapToGlobal(QPoint(0, bar->height() - 1)).y()));
}

// A palette's place as the settings keep it, in pixels.
QPoint keptPlace(const Settings &s, const QString &palette)
{
    const std::pair<double, double> place = palette == QLatin1String("BasicTools") ? std::pair(s.BasicToolsLeft, s.BasicToolsTop)
        : palette == QLatin1String("UserTools")                                   ? std::pair(s.UserToolsLeft, s.UserToolsTop)
        : palette == QLatin1String("FormTools")                                   ? std::pair(s.FormToolsLeft, s.FormToolsTop)
                                                                                  : std::pair(s.TableAidletLeft, s.TableAidletTop);
    return QPoint(qRound(place.first / kTwips), qRound(place.second / kTwips));
}

// A part of a window a user works with: a control that takes the keyboard, a button, a text.
bool isControl(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) || qobject_cast<const QAbstractButton *>(w)
        || (qobject_cast<const QLabel *>(w) && !static_cast<const QLabel *>(w)->text().isEmpty());
}

// What keeps a user from a window's controls: its frame not whole on the screen,
// a window squeezed below the size its layout needs, or a control cut off by
// what holds it (inside a scrolled area the scroll bars reach it).
QStringList outOfReach(QWidget *window)
{
    QStringList faults;
    if (!screenArea().contains(window->frameGeometry()))
        faults << QStringLiteral("off the %1x%2 screen").arg(screenArea().width()).arg(screenArea().height());
    const QSize least = window->minimumSizeHint();
    if (least.isValid() && (window->width() < least.width() || window->height() < least.height()))
        faults << QStringLiteral("smaller than its layout needs (%1x%2)").arg(least.width()).arg(least.height());
    for (QWidget *c : window->findChildren<QWidget *>()) {
        if (c->window() != window || !c->isVisibleTo(window) || !isControl(c))
            continue;
        QRect r = c->rect();
        for (QWidget *w = c; w != window; w = w->parentWidget()) {
            QWidget *holder = w->parentWidget();
            if (qobject_cast<QAbstractScrollArea *>(holder ? holder->parentWidget() : nullptr)
                && static_cast<QAbstractScrollArea *>(holder->parentWidget())->viewport() == holder)
                break;
            r.translate(w->pos());
            if (!holder->rect().contains(r)) {
                faults << QStringLiteral("%1 (%2) cut off").arg(c->objectName(), QString::fromLatin1(c->metaObject()->className()));
                break;
            }
        }
    }
    return faults;
}

} // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (screenArea().size() != QSize(800, 600))
            QSKIP("needs Qt's offscreen platform set up as one 800x600 screen (see tests/app/CMakeLists.txt)");
    }

    // Every window a menu item or tool bar button opens, and again with the other
    // state of its "More options" arrow.
    void everyWindowFitsWithItsControlsInReach()
    {
        EditorProgram p;
        p.f.prompter.record();
        // Publishing set up as a finished first use leaves it (a web root, a
        // site), and the page in a file saved without a question: the
        // publishing windows open too.
        Settings &s = p.f.ctx.settings;
        s.WebRoot = p.f.tempPath(QStringLiteral("WebRoot/"));
        QVERIFY(QDir().mkpath(s.WebRoot));
        s.WebRootQueryPending = false;
        s.SaveOnClose = true;
        SiteDefsState &sites = siteDefs();
        SiteRecord site;
        site.SiteName = QStringLiteral("Home");
        site.Address = QStringLiteral("127.0.0.1");
        site.WebRoot = QStringLiteral("www");
        sites.Sites = {site};
        sites.SiteCount = 1;
        QVERIFY(SaveSiteDefs());
        const QString page = s.WebRoot + QStringLiteral("page.html");
        QVERIFY(FileIO::writeAll(page, QByteArrayLiteral("<P>text</P>")));
        QVERIFY(OpenDocument(page));
        Document *doc = ActiveDocument();
        QVERIFY(doc);
        QStringList faults;
        QStringList visited;
        const auto check = [&](QWidget *w, const QString &how) {
            const QStringList found = outOfReach(w);
            if (!found.isEmpty())
                faults << describe(w) + how + QLatin1String(": ") + found.join(QLatin1String(", "));
        };
        VisitEveryOpenedWindow(p, doc, [&](QWidget *w) {
            if (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup || qobject_cast<QMenu *>(w))
                return;
            visited << w->objectName();
            check(w, QString());
            auto *arrow = w->findChild<QAbstractButton *>(QStringLiteral("cmdResize"));
            if (!arrow || !arrow->isVisible())
                return;
            arrow->click();
            // Once the window has grown and been placed again.
            (void)QTest::qWaitFor([&] { return outOfReach(w).isEmpty(); }, 2000);
            check(w, QLatin1String(" after its arrow"));
            arrow->click();
            QCoreApplication::processEvents();
        });
        for (const char *window : {"frmQuickPublish", "frmSiteAidlet"})
            QVERIFY2(visited.contains(QLatin1String(window)), window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The four palettes open at the start, the main window as large as the screen:
    // each whole on the screen, none on another or on the main window's title bar
    // or menus, a place kept partly past an edge pulled in; and the place kept
    // afterwards is where each palette is.
    void palettesAtStartLieApart_data()
    {
        QTest::addColumn<QList<QPoint>>("places"); // in the order of kPalettes; none when empty
        QTest::newRow("no places kept") << QList<QPoint>{};
        QTest::newRow("past the left edge")
            << QList<QPoint>{{-60, 200}, {-60, 212}, {-60, 224}, {-60, 236}};
        QTest::newRow("past the top edge")
            << QList<QPoint>{{100, -20}, {150, -20}, {200, -20}, {250, -20}};
        QTest::newRow("past the top left corner")
            << QList<QPoint>{{-40, -10}, {-40, -10}, {-40, -10}, {-40, -10}};
    }
    void palettesAtStartLieApart()
    {
        QFETCH(QList<QPoint>, places);
        EditorProgram p(EditorProgram::Later);
        QByteArray ini = "[Display]\r\nWindowState=0\r\nWindowLeft=0\r\nWindowTop=0\r\nWindowWidth="
            + QByteArray::number(800 * kTwips) + "\r\nWindowHeight=" + QByteArray::number(600 * kTwips) + "\r\n";
        for (qsizetype i = 0; i < std::ssize(kPalettes); ++i) {
            const QByteArray key = kPalettes[i].first;
            ini += key + "Visible=True\r\n";
            if (!places.isEmpty())
                ini += key + "Left=" + QByteArray::number(places[i].x() * kTwips) + "\r\n" + key
                    + "Top=" + QByteArray::number(places[i].y() * kTwips) + "\r\n";
        }
        QVERIFY(FileIO::writeAll(p.f.home() + QStringLiteral("Quire97.ini"), ini));
        p.start();
        const QRect menus = menuBand(p.main);
        QList<QWidget *> shown;
        for (const auto &[key, name] : kPalettes) {
            QWidget *w = shownWindow(QString::fromLatin1(name));
            QVERIFY2(w, name);
            QVERIFY2(screenArea().contains(w->frameGeometry()), qPrintable(describe(w)));
            QVERIFY2(!w->frameGeometry().intersects(menus), qPrintable(describe(w) + QLatin1String(" over the menus")));
            for (QWidget *other : std::as_const(shown))
                QVERIFY2(!w->frameGeometry().intersects(other->frameGeometry()),
                         qPrintable(describe(w) + QLatin1String(" over ") + describe(other)));
            shown << w;
        }
        StoreToolWindowPlaces();
        for (qsizetype i = 0; i < std::ssize(kPalettes); ++i)
            QCOMPARE(keptPlace(p.f.ctx.settings, QString::fromLatin1(kPalettes[i].first)), shown[i]->pos());
    }

    // Table Tags grows in place with "More options": brought whole onto the screen again.
    void tableTagsWithMoreOptionsFits()
    {
        EditorProgram p;
        Document *doc = p.open(QStringLiteral("<P>text</P>"));
        QVERIFY(chooseDocumentCommand(doc, Cmd::Doc::mnuTableAttributes));
        QWidget *dialog = shownWindow(QStringLiteral("frmSetupTable"));
        QVERIFY(dialog);
        auto *more = dialog->findChild<QAbstractButton *>(QStringLiteral("cmdResize"));
        QVERIFY(more);
        const QSize compact = dialog->size();
        more->click();
        QTRY_VERIFY(dialog->height() > compact.height());
        QTRY_VERIFY2(outOfReach(dialog).isEmpty(),
                     qPrintable(describe(dialog) + QLatin1String(": ") + outOfReach(dialog).join(QLatin1String(", "))));
    }

    // A notice longer than the window is wide (the autosave names many files) is
    // elided: the window keeps its width, and the tool tip tells the whole text.
    void longStatusNoticeKeepsTheWindowsWidth()
    {
        EditorProgram p;
        p.main->showNormal();
        p.main->setGeometry(30, 40, 600, 400);
        QTRY_COMPARE(p.main->width(), 600);
        QString notice = QStringLiteral("Not saved by autosave:");
        for (int i = 0; i < 40; ++i)
            notice += QStringLiteral(" page%1.html").arg(i);
        auto *line = p.main->findChild<QLabel *>(QStringLiteral("p3dStatus"));
        QVERIFY(line);
        // As the timed autosave tells what it left.
        ShowLastingStatus(notice);
        QTRY_COMPARE(p.statusLine(), notice);
        // Once the layouts have taken the new text in.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QVERIFY2(p.main->minimumSizeHint().width() <= 600, qPrintable(QString::number(p.main->minimumSizeHint().width())));
        QCOMPARE(p.main->width(), 600);
        QVERIFY(screenArea().contains(p.main->frameGeometry()));
        QTRY_COMPARE(p.statusLine(), notice);
        QHelpEvent tip(QEvent::ToolTip, line->rect().center(), line->mapToGlobal(line->rect().center()));
        QCoreApplication::sendEvent(line, &tip);
        QTRY_COMPARE(QToolTip::text(), notice);
    }
};

QTEST_MAIN(TestSmallScreen)
#include "tst_smallscreen.moc"
