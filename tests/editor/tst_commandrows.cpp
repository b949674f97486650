// Every row of every command surface of the whole program, in the order the
// user sees it, against the list kept in commandrows.txt: declaring rows in the
// subsystems must move, drop or change none of them.
//
// After an intended change of a surface, write the list anew with
// QUIRE97_RECORD_ROWS=1 set and review its diff.

#include "EditorProgram.h"
#include "CommandTable.h"
#include "GatedButton.h"
#include "ShownText.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

#include <QFile>
#include <QSet>
#include <QtTest>

namespace {

QString field(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return out;
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// One line a row: where it is, what it shows, what it runs and who owns that.
QStringList rowLines()
{
    QStringList lines;
    for (Surface surface : {Surface::MainMenu, Surface::MainToolBar, Surface::DocumentMenu, Surface::DocumentStrip,
                            Surface::Palette, Surface::Popup})
        for (const CommandRow &r : Commands().rows(surface))
            lines << QStringList{QString::number(int(r.surface)),
                                 QString::number(int(r.kind)),
                                 field(r.name),
                                 field(r.parent),
                                 field(r.caption),
                                 r.shortcut.toString(QKeySequence::PortableText),
                                 QString::number(r.helpId),
                                 flag(r.checkable) + flag(r.hidden),
                                 field(r.command),
                                 field(r.rightCommand),
                                 // A menu or separator runs nothing: its owner is not kept.
                                 r.command.isEmpty() ? QStringLiteral("-") : QString::number(int(r.owner)),
                                 field(r.toolTip),
                                 field(r.statusText),
                                 field(r.icon),
                                 QString::number(int(r.gate)) + flag(r.needsDocument) + flag(r.anyButton)}
                         .join(QLatin1Char('\t'));
    return lines;
}

} // namespace

class TestCommandRows : public QObject {
    Q_OBJECT
private slots:
    void everySurfaceKeepsItsRows();
    void mainWindowShowsEveryRow();
    void mainWindowRowsReachTheirCommands();
};

void TestCommandRows::everySurfaceKeepsItsRows()
{
    EditorProgram p;
    const QStringList lines = rowLines();
    const QString path = QStringLiteral(COMMAND_ROWS_FILE);
    if (qEnvironmentVariableIsSet("QUIRE97_RECORD_ROWS")) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray text = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
        QCOMPARE(out.write(text), qint64(text.size()));
        QVERIFY(out.flush());
        QSKIP("recorded commandrows.txt");
    }
    QFile in(path);
    QVERIFY2(in.open(QIODevice::ReadOnly), "commandrows.txt");
    const QStringList kept = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::min(lines.size(), kept.size()); ++i)
        QVERIFY2(lines[i] == kept[i], qPrintable(QStringLiteral("row %1\n now: %2\n was: %3").arg(i).arg(lines[i], kept[i])));
    QCOMPARE(lines.size(), kept.size());
    // Every surface has rows, and every later subsystem owns some.
    QSet<Subsystem> owners;
    for (const CommandRow &r : Commands().rows())
        owners.insert(r.owner);
    for (Subsystem s : {Subsystem::TextTools, Subsystem::Elements, Subsystem::Builders, Subsystem::FramesMaps,
                        Subsystem::Preview, Subsystem::UrlManager, Subsystem::Publishing})
        QVERIFY2(owners.contains(s), qPrintable(QString::number(int(s))));
}

// The main window of the whole program builds every row of its surfaces,
// each subsystem's in its place.
void TestCommandRows::mainWindowShowsEveryRow()
{
    EditorProgram p;
    for (const CommandRow &row : Commands().rows(Surface::MainMenu)) {
        QAction *a = p.menuItem(row.name); // a menu's own action too
        QVERIFY2(a, qPrintable(row.name));
        QCOMPARE(a->isSeparator(), row.kind == CommandKind::Separator);
        if (row.kind != CommandKind::Separator)
            QCOMPARE(a->text(), row.caption);
        QCOMPARE(a->shortcut(), row.shortcut);
        if (!row.parent.isEmpty())
            QVERIFY2(p.menu(row.parent)->actions().contains(a), qPrintable(row.name));
    }
    for (const CommandRow &row : Commands().rows(Surface::MainToolBar)) {
        QAbstractButton *b = p.toolButton(row.name);
        QVERIFY2(b && b->parentWidget()->objectName() == row.parent, qPrintable(row.name));
        if (row.icon.isEmpty())
            QCOMPARE(b->text(), row.caption);
        else
            QVERIFY2(!b->icon().pixmap(20, 20).toImage().isNull(), qPrintable(row.name));
        if (row.name != QLatin1String("cmdResize"))
            QCOMPARE(shownToolTip(b), row.toolTip);
        QCOMPARE(qobject_cast<GatedButton *>(b) != nullptr, row.gate != ButtonGate::None);
    }
    QCOMPARE(p.menuItem("mnuQuickFrames")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
    QCOMPARE(p.menuItem("mnuUrlAutoCreateBrowserPage")->shortcut(), QKeySequence(Qt::Key_F4));
    QCOMPARE(p.toolButton("cmdTB2(0)")->text(), QStringLiteral("Publish"));
}

// Each item and button of the whole program's main window runs its row's
// command, a gated button's right button its right command.
void TestCommandRows::mainWindowRowsReachTheirCommands()
{
    EditorProgram p;
    p.open(); // the buttons that need a document find one
    const QList<CommandRow> rows = Commands().rows(Surface::MainMenu) + Commands().rows(Surface::MainToolBar);
    QStringList ran;
    for (const CommandRow &row : rows)
        if (!row.command.isEmpty())
            QVERIFY(RegisterCommand(row.command, [&ran, id = row.command] { ran << id; },
                                    [&ran, id = row.command] { ran << id + "/right"; }));
    const auto click = [](QWidget *b, Qt::MouseButton button) {
        QTest::mousePress(b, button, Qt::NoModifier, b->rect().center());
        QTest::mouseRelease(b, button, Qt::NoModifier, b->rect().center());
    };
    for (const CommandRow &row : rows) {
        ran.clear();
        if (row.kind == CommandKind::Item) {
            QAction *a = p.menuItem(row.name);
            a->setVisible(true); // hidden items are reached the same way once shown
            a->trigger();
            QVERIFY2(ran == QStringList{row.command}, qPrintable(row.name));
        } else if (row.kind == CommandKind::Button) {
            click(p.toolButton(row.name), Qt::LeftButton);
            QVERIFY2(ran == QStringList{row.command}, qPrintable(row.name));
            if (row.gate != ButtonGate::Release)
                continue;
            ran.clear();
            click(p.toolButton(row.name), Qt::RightButton);
            const QString right = row.anyButton ? row.command
                                  : !row.rightCommand.isEmpty() ? row.rightCommand
                                                                : row.command + "/right";
            QVERIFY2(ran == QStringList{right}, qPrintable(row.name));
        }
    }
}

QTEST_MAIN(TestCommandRows)
#include "tst_commandrows.moc"
