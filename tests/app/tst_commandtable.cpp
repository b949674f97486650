// The command table's places: a subsystem's declared rows go where the
// surface's layout names them, in the order declared, whenever the surface is
// added; a wrong place or another subsystem's command is refused.

#include "AppContext.h"
#include "CommandIds.h"
#include "CommandPlaces.h"
#include "CommandTable.h"

#include <QtTest>

using namespace CommandRows;

namespace {

QStringList names(Surface surface)
{
    QStringList out;
    for (const CommandRow &r : Commands().rows(surface))
        out << r.name;
    return out;
}

CommandRow popupItem(const char *name) { return item(QString::fromLatin1(name), QStringLiteral("m"), QStringLiteral("x")); }

// A layout with two places side by side and one at its end.
QList<CommandRow> layout()
{
    return {menu(QStringLiteral("m"), {}, QStringLiteral("M")), place("first"), place("second"),
            item(QStringLiteral("own"), QStringLiteral("m"), QStringLiteral("Own")), place("last")};
}

} // namespace

class TestCommandTable : public QObject {
    Q_OBJECT
private slots:
    void declaredRowsGoInTheirPlaces_data();
    void declaredRowsGoInTheirPlaces();
    void refusals();
};

void TestCommandTable::declaredRowsGoInTheirPlaces_data()
{
    QTest::addColumn<int>("addedAfter"); // declarations made before the surface is added
    for (int i = 0; i <= 5; ++i)
        QTest::addRow("surface added after %d declarations", i) << i;
}

void TestCommandTable::declaredRowsGoInTheirPlaces()
{
    QFETCH(int, addedAfter);
    AppContext ctx;
    const QList<std::pair<const char *, QList<CommandRow>>> declarations = {
        {"second", {popupItem("b1")}},
        {"first", {popupItem("a1"), sep(QStringLiteral("a2"), QStringLiteral("m"))}},
        {"last", {popupItem("z1")}},
        {"first", {popupItem("a3")}},
        {"second", {popupItem("b2")}},
    };
    for (int i = 0; i <= declarations.size(); ++i) {
        if (i == addedAfter)
            Commands().addRows(Surface::Popup, layout());
        if (i < declarations.size())
            QVERIFY(DeclareRows(Subsystem::Preview, Surface::Popup, declarations[i].first, declarations[i].second));
    }
    QCOMPARE(names(Surface::Popup), QStringList({"m", "a1", "a2", "a3", "b1", "b2", "own", "z1"}));
    for (const CommandRow &r : Commands().rows(Surface::Popup)) {
        QCOMPARE(r.surface, Surface::Popup);
        QVERIFY(r.kind != CommandKind::Place);
        QCOMPARE(r.owner, r.name == QLatin1String("m") || r.name == QLatin1String("own") ? Subsystem::App
                                                                                           : Subsystem::Preview);
    }
    // The declared commands are known: their routines register.
    QVERIFY(RegisterCommand(QStringLiteral("b2"), [] {}));
    QCOMPARE(Commands().owner(QStringLiteral("b2")), Subsystem::Preview);
    // A subsystem registered again declares nothing twice.
    QVERIFY(DeclareRows(Subsystem::Preview, Surface::Popup, "first", {popupItem("a1")}));
    QCOMPARE(names(Surface::Popup).count(QStringLiteral("a1")), 1);
}

void TestCommandTable::refusals()
{
    AppContext ctx;
    Commands().addRows(Surface::Popup, layout());
    // A place the surface lacks.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("DeclareRows: no place \"nowhere\"")));
    QVERIFY(!DeclareRows(Subsystem::Preview, Surface::Popup, "nowhere", {popupItem("lost")}));
    QVERIFY(!Commands().hasCommand(QStringLiteral("lost")));
    // A command another subsystem owns, even on another surface.
    QVERIFY(DeclareRows(Subsystem::Preview, Surface::Popup, "first", {popupItem("shared")}));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("DeclareRows: .*another subsystem")));
    CommandRow other = item(QStringLiteral("other"), QStringLiteral("mnuFile"), QStringLiteral("Other"), 0, {},
                            QStringLiteral("shared"));
    QVERIFY(!DeclareRows(Subsystem::Publishing, Surface::MainMenu, Place::mainPublishing, {other}));
    QCOMPARE(Commands().owner(QStringLiteral("shared")), Subsystem::Preview);
    QVERIFY(!Commands().find(Surface::MainMenu, QStringLiteral("other")));
    // So is a command of the layout's own layer.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("DeclareRows: ")));
    QVERIFY(!DeclareRows(Subsystem::Publishing, Surface::MainMenu, Place::mainPublishing,
                         {item(Cmd::Main::mnuFExit, QStringLiteral("mnuPublish"), QStringLiteral("Exit"))}));
    QCOMPARE(Commands().owner(Cmd::Main::mnuFExit), Subsystem::App);
    // A place missing from a surface added later is reported when it is added.
    QVERIFY(DeclareRows(Subsystem::Preview, Surface::Palette, "nowhere", {popupItem("late")}));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("DeclareRows: the surface has no place \"nowhere\"")));
    Commands().addRows(Surface::Palette, layout());
    QVERIFY(!Commands().find(Surface::Palette, QStringLiteral("late")));
}

QTEST_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
