// The real message and input boxes, driven offscreen: what they show and
// what each button answers.

#include "QtPrompter.h"
#include "ShownText.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Runs `handle` on the first modal dialog that shows, then leaves it to
// `handle` to close it. Gives up (closing whatever is open) after 10 s.
template <class Dialog> void whenShown(std::function<void(Dialog *)> handle)
{
    // The timer and the counter live on the heap because the polling lambda outlives this
    // function. Whichever branch ends the polling stops the timer, schedules it for deletion and
    // frees the counter. The prompter call that follows must not return until its box closes, so
    // whenShown has to be armed before that call; its timer then fires inside the call's modal
    // wait.
    auto *timer = new QTimer;
    auto *waited = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, handle] {
        // This polls every 10 ms. The cast gives null while no modal widget is up, and also while
        // the modal widget is of another class. In both cases polling goes on until the limit.
        if (auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            delete waited;
            // The handler runs only after polling has stopped, so a second box that opens later is
            // not caught. Each box needs its own whenShown call, as inputBox does for its rejected
            // second call.
            handle(d);
        } else if (++*waited > 1000) {
            timer->stop();
            timer->deleteLater();
            delete waited;
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        }
    });
    timer->start(10);
}

} // namespace

// These registrations let the QTest data columns and QFETCH carry the prompter's enums, the Qt
// button enum and the optional answer.
Q_DECLARE_METATYPE(MsgButtons)
Q_DECLARE_METATYPE(MsgIcon)
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(std::optional<Answer>)

class TestPrompter : public QObject {
    Q_OBJECT

private slots:
    void messageBox_data();
    void messageBox();
    void enterPressesTheDefault_data();
    void enterPressesTheDefault();
    void inputBox_data();
    void inputBox();
    void boxBelongsToTheAskingWindow_data();
    void boxBelongsToTheAskingWindow();
    void askingWindowGoesWhileAsking();
    void fontDialogControlsAreNamed();
};

void TestPrompter::messageBox_data()
{
    QTest::addColumn<MsgIcon>("icon");
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<Answer>("answer");
    // Each text holds tag-like or entity-like pieces. messageBox requires shownText of the label
    // to give the text back unchanged, so none of these pieces may be altered on display.
    const QString file = QStringLiteral("Cannot open keep<b>me.txt");
    QTest::newRow("OK, file name") << MsgIcon::Exclamation << MsgButtons::OK << file << QMessageBox::Ok << Answer::OK;
    QTest::newRow("OK/Cancel, tag first") << MsgIcon::Information << MsgButtons::OKCancel
                                          << QStringLiteral("<P> and <BR> are tags") << QMessageBox::Cancel
                                          << Answer::Cancel;
    QTest::newRow("Abort/Retry/Ignore") << MsgIcon::Critical << MsgButtons::AbortRetryIgnore
                                        << QStringLiteral("Line one<BR>\nline two") << QMessageBox::Ignore
                                        << Answer::Ignore;
    QTest::newRow("Yes/No/Cancel") << MsgIcon::Question << MsgButtons::YesNoCancel
                                   << QStringLiteral("Save changes to keep<b>me.txt?") << QMessageBox::No
                                   << Answer::No;
    QTest::newRow("Yes/No, entity") << MsgIcon::None << MsgButtons::YesNo << QStringLiteral("&lt;x&gt; & &amp;")
                                    << QMessageBox::Yes << Answer::Yes;
    QTest::newRow("Retry/Cancel") << MsgIcon::Exclamation << MsgButtons::RetryCancel
                                  << QStringLiteral("(<P>) is full") << QMessageBox::Retry << Answer::Retry;
}

void TestPrompter::messageBox()
{
    QFETCH(MsgIcon, icon);
    QFETCH(MsgButtons, buttons);
    QFETCH(QString, text);
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(Answer, answer);
    QtPrompter prompter;
    QString shown, title;
    // The captures are by reference. The handler runs during message(), before it returns, so
    // title and shown are set by the time the comparisons read them. If no QMessageBox ever shows,
    // both stay empty and the comparisons fail.
    whenShown<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        // The label is found by its object name. If no child has that name, shown stays empty and
        // the last comparison fails.
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            shown = shownText(label);
        // If the box offers no button for press, it is closed instead, and whatever message() then
        // returns is compared with answer.
        if (QAbstractButton *b = box->button(press))
            b->click();
        else
            box->close();
    });
    // The title also contains angle brackets and must reach the window title exactly as given.
    QCOMPARE(prompter.message(icon, buttons, QStringLiteral("File <Error>"), text), answer);
    QCOMPARE(title, QStringLiteral("File <Error>"));
    QCOMPARE(shown, text);
}

void TestPrompter::enterPressesTheDefault_data()
{
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<std::optional<Answer>>("defaultAnswer");
    QTest::addColumn<Answer>("answer");
    // An empty optional means no default was asked for; in that case Return must give Yes.
    QTest::newRow("Yes/No, the first") << MsgButtons::YesNo << std::optional<Answer>() << Answer::Yes;
    QTest::newRow("Yes/No, No") << MsgButtons::YesNo << std::optional<Answer>(Answer::No) << Answer::No;
    QTest::newRow("Yes/No/Cancel, No") << MsgButtons::YesNoCancel << std::optional<Answer>(Answer::No) << Answer::No;
}

// A box asked with a default button: Enter presses it.
void TestPrompter::enterPressesTheDefault()
{
    QFETCH(MsgButtons, buttons);
    QFETCH(std::optional<Answer>, defaultAnswer);
    QFETCH(Answer, answer);
    QtPrompter prompter;
    // Return is sent to the box itself, so the answer depends only on which button the box made
    // its default.
    whenShown<QMessageBox>([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    QCOMPARE(prompter.message(MsgIcon::Exclamation, buttons, QStringLiteral("Title"), QStringLiteral("Overwrite it?"),
                              defaultAnswer),
             answer);
}

void TestPrompter::inputBox_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::newRow("tag first") << QStringLiteral("<B> text for the button");
    QTest::newRow("file name") << QStringLiteral("Rename keep<b>me.txt to");
    QTest::newRow("plain") << QStringLiteral("Enter your text");
}

void TestPrompter::inputBox()
{
    QFETCH(QString, prompt);
    QtPrompter prompter;
    QString shown;
    whenShown<QInputDialog>([&](QInputDialog *d) {
        // The text of every QLabel child is appended. An extra label, or a prompt split across
        // labels in a different way, makes shown differ from prompt.
        for (QLabel *label : d->findChildren<QLabel *>())
            shown += shownText(label);
        // The handler appends "<i>" to the field's contents. The comparison below then checks both
        // that the initial "a&b" reached the field unchanged and that the entered text comes back
        // without markup handling.
        d->setTextValue(d->textValue() + QStringLiteral("<i>"));
        d->accept();
    });
    QCOMPARE(prompter.inputBox(QStringLiteral("Title"), prompt, QStringLiteral("a&b")), QStringLiteral("a&b<i>"));
    QCOMPARE(shown, prompt);

    // The second call needs its own handler. A rejected box must give a result that tests false,
    // not the initial text.
    whenShown<QInputDialog>([](QInputDialog *d) { d->reject(); });
    QVERIFY(!prompter.inputBox(QStringLiteral("Title"), prompt, QString()));
}

// A box sits over the window that asked (the active one, else the main window).
// The keyboard going back to it is the program's rule for every window, tested
// with the whole program.
void TestPrompter::boxBelongsToTheAskingWindow_data()
{
    QTest::addColumn<QString>("asking");
    QTest::addColumn<bool>("input");
    QTest::newRow("tool window, message") << "tool" << false;
    QTest::newRow("tool window, input box") << "tool" << true;
    QTest::newRow("main window, message") << "main" << false;
    QTest::newRow("nothing active, message") << "" << false;
}

void TestPrompter::boxBelongsToTheAskingWindow()
{
    QFETCH(QString, asking);
    QFETCH(bool, input);
    QWidget main;
    main.setWindowTitle(QStringLiteral("main"));
    main.resize(300, 200);
    QWidget tool(&main, Qt::Tool);
    tool.setWindowTitle(QStringLiteral("tool"));
    tool.resize(100, 80);
    QtPrompter prompter;
    // setParentWidget supplies the window used when nothing is active. The "nothing active" row
    // never shows a window, so asker stays &main and is expected as the parent.
    prompter.setParentWidget(&main);
    QWidget *asker = asking == QLatin1String("tool") ? &tool : &main;
    if (!asking.isEmpty()) {
        main.show();
        tool.show();
        asker->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(asker));
    }
    QWidget *parent = nullptr;
    // Both QMessageBox and QInputDialog derive from QDialog, so this one handler serves the
    // message rows and the input row. The parent is read before reject().
    whenShown<QDialog>([&](QDialog *d) {
        parent = d->parentWidget();
        d->reject();
    });
    if (input)
        prompter.inputBox(QStringLiteral("Title"), QStringLiteral("Name"), QString());
    else
        prompter.message(MsgIcon::Question, MsgButtons::OKCancel, QStringLiteral("Title"), QStringLiteral("Clear?"));
    QCOMPARE(parent, asker);
}

// The asking window is deleted while its box is up: the box goes with it and
// counts as cancelled.
void TestPrompter::askingWindowGoesWhileAsking()
{
    QWidget main;
    main.resize(300, 200);
    main.show();
    // The tool window is created on the heap so the handler can delete it. Without that delete,
    // main would delete it as its child at scope end.
    auto *tool = new QWidget(&main, Qt::Tool);
    tool->show();
    tool->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tool));
    QtPrompter prompter;
    prompter.setParentWidget(&main);
    // Cancel is expected even though a YesNo box has no Cancel button.
    whenShown<QDialog>([tool](QDialog *) { delete tool; });
    QCOMPARE(prompter.message(MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("Title"), QStringLiteral("Go?")),
             Answer::Cancel);
}

// Every control of the font dialog that Tab reaches has a name a reader speaks.
void TestPrompter::fontDialogControlsAreNamed()
{
    QtPrompter prompter;
    QStringList unnamed;
    int controls = 0;
    whenShown<QFontDialog>([&](QFontDialog *d) {
        for (QWidget *w : d->findChildren<QWidget *>()) {
            // Only controls that Tab can reach and that are visible and enabled are counted.
            // focusPolicy is a bit mask, so this test also admits StrongFocus and WheelFocus.
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
                continue;
            ++controls;
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            bool labelled = false;
            // A control counts as labelled when any of its Label relations points to an accessible
            // whose name is not blank.
            for (const auto &[label, relation] : a->relations(QAccessible::Label))
                labelled = labelled || !label->text(QAccessible::Name).trimmed().isEmpty();
            // A combo box passes only through a label relation; its own Name is not accepted.
            // Other roles may also pass on a non-blank Name. Each offender is recorded by class
            // name and numeric role, so the failure message identifies it.
            if (!labelled && (a->role() == QAccessible::ComboBox || a->text(QAccessible::Name).trimmed().isEmpty()))
                unnamed << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ')
                        + QString::number(int(a->role()));
        }
        d->accept();
    });
    const std::optional<FontChoice> chosen =
        prompter.chooseFont(QStringLiteral("Default font"), FontChoice{QStringLiteral("Sans Serif"), 10, false, false});
    // The handler accepts the dialog, so chooseFont must return a value. controls > 0 guards
    // against a scan that found nothing and so passed trivially.
    QVERIFY(chosen);
    QVERIFY(controls > 0);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestPrompter)
#include "tst_prompter.moc"
