// Printing a document: the questions, the PDF it makes, wrapping and failures.

#include "EditorProgram.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "modEditor.h"
#include "modPrint.h"

#include <QPrinter>
#include <QtTest>

namespace {

// Points the shared printer at a PDF file, so that printing writes that file. Tests call this
// before printing so their output can be inspected.
void printToPdf(const QString &path)
{
    QPrinter &printer = CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

// Counts pages by matching text in the PDF, since "/Type /Pages" also contains "/Type /Page". For
// example, two pages plus the page tree give 3 matches, minus 1 for the tree, which is 2.
int pdfPages(const QByteArray &pdf)
{
    // Each page object carries "/Type /Page" (the page tree says "/Pages").
    return int(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
}

} // namespace

class TestPrint : public QObject {
    Q_OBJECT

private slots:
    void printsToPdf();
    void cancelPrintsNothing_data();
    void cancelPrintsNothing();
    void emptyDocumentIsNotPrinted();
    void failureIsReportedNotAnnounced();
    void longLinesWrapOnPaper();
    void printSetupUsesThePrinter();
};

void TestPrint::printsToPdf()
{
    EditorProgram p;
    Document *w = p.open(QStringLiteral("<HTML>\r\n<BODY>Hello</BODY>\r\n</HTML>"));
    const QString pdf = p.f.tempPath(QStringLiteral("out.pdf"));
    printToPdf(pdf);
    // Three prompts are scripted in order: the confirm question for the new document, which is
    // named "Untitled:1", the print dialog accepted, and the notice that the file was printed.
    p.f.prompter.expectMessage(QStringLiteral("Print \"Untitled:1\"?"), Answer::OK)
        .expectPrint(true)
        .expectMessage(QStringLiteral("File \"Untitled:1\" printed."));
    PrintCommand(w);
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
    const auto &asked = p.f.prompter.asked();
    // All three prompts were shown. The first is a plain OK/Cancel box and the last is an
    // information box titled with the program name.
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked[0].title, QStringLiteral("Confirm Printing"));
    QCOMPARE(asked[0].buttons, MsgButtons::OKCancel);
    QCOMPARE(asked[0].icon, MsgIcon::None);
    QCOMPARE(asked[2].title, QStringLiteral("Markwell"));
    QCOMPARE(asked[2].icon, MsgIcon::Information);
    const QByteArray bytes = readBytes(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    // More than a bare header was written, which shows that a page was drawn.
    QVERIFY(bytes.size() > 500);
}

void TestPrint::cancelPrintsNothing_data()
{
    // A confirm value of false cancels the confirm box. True answers OK and then cancels the print
    // dialog.
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirm box") << false;
    QTest::newRow("print dialog") << true;
}

void TestPrint::cancelPrintsNothing()
{
    QFETCH(bool, confirm);
    EditorProgram p;
    Document *w = p.open(QStringLiteral("text"));
    const QString pdf = p.f.tempPath(QStringLiteral("out.pdf"));
    printToPdf(pdf);
    p.f.prompter.expectMessage(QStringLiteral("Print "), confirm ? Answer::OK : Answer::Cancel);
    if (confirm)
        p.f.prompter.expectPrint(false);
    PrintCommand(w);
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
    // No scripted answer is left over, so in the second row the print dialog really was reached.
    QCOMPARE(p.f.prompter.pending(), 0);
    QVERIFY(!QFile::exists(pdf));
}

void TestPrint::emptyDocumentIsNotPrinted()
{
    EditorProgram p;
    Document *w = p.open(QString());
    const QString pdf = p.f.tempPath(QStringLiteral("out.pdf"));
    printToPdf(pdf);
    // An empty document gets only this message, with no confirm question, and no file is written.
    p.f.prompter.expectMessage(QStringLiteral("File \"Untitled:1\" is empty.  File not printed."));
    PrintCommand(w);
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
    QCOMPARE(p.f.prompter.asked().first().icon, MsgIcon::Question);
    QCOMPARE(p.f.prompter.asked().first().title, QStringLiteral("Markwell"));
    QVERIFY(!QFile::exists(pdf));
}

void TestPrint::failureIsReportedNotAnnounced()
{
    EditorProgram p;
    Document *w = p.open(QStringLiteral("some text"));
    // A folder that does not exist makes writing the PDF fail after the dialog is accepted.
    printToPdf(p.f.tempPath(QStringLiteral("no/such/folder/out.pdf")));
    p.f.prompter.expectMessage(QStringLiteral("Print "), Answer::OK).expectPrint(true).expectMessage(QStringLiteral("Error: "));
    PrintCommand(w);
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
    // No message may announce success once the write has failed.
    for (const QString &m : p.f.prompter.messages())
        QVERIFY2(!m.endsWith(QLatin1String("\" printed.")), qPrintable(m));
    // The failure is shown as a critical box whose text says the file was not printed.
    QCOMPARE(p.f.prompter.asked().last().icon, MsgIcon::Critical);
    QVERIFY(p.f.prompter.asked().last().text.contains(QLatin1String("not printed")));
}

void TestPrint::longLinesWrapOnPaper()
{
    EditorProgram p;
    // One very long line: cut at the margin it would fit one page; wrapped it needs several.
    QString longLine;
    // About 3000 words of 7 to 10 units each, all on a single line with no break.
    for (int i = 0; i < 3000; ++i)
        longLine += QStringLiteral("word%1 ").arg(i);
    Document *w = p.open(longLine);
    // Wrapping in the editor is turned off, so any wrapping in the output comes from printing.
    w->Editor()->setWrapAutomatically(false);
    const QString pdf = p.f.tempPath(QStringLiteral("long.pdf"));
    printToPdf(pdf);
    QString error;
    // PrintEditorText prints with no prompts and fills in the error text when it fails.
    QVERIFY2(PrintEditorText(*w->Editor(), CurrentPrinter(), &error), qPrintable(error));
    QVERIFY(pdfPages(readBytes(pdf)) >= 2);

    // The same number of short lines fits one page.
    w->Editor()->setTextAll(QStringLiteral("short"));
    const QString shortPdf = p.f.tempPath(QStringLiteral("short.pdf"));
    printToPdf(shortPdf);
    QVERIFY(PrintEditorText(*w->Editor(), CurrentPrinter(), &error));
    QCOMPARE(pdfPages(readBytes(shortPdf)), 1);
}

void TestPrint::printSetupUsesThePrinter()
{
    EditorProgram p;
    Document *w = p.open(QStringLiteral("x"));
    // Print setup must show the setup dialog, scripted to be dismissed, and nothing else.
    p.f.prompter.expectPrint(false, ScriptedPrompter::Kind::PrintSetup);
    PrintSetup(w);
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
    QCOMPARE(p.f.prompter.pending(), 0);
}

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
