/*
 * Prints a document window's text on one QPrinter that is kept for the whole run. The printer is
 * made on first use in high resolution and stored in app state. PrintCommand rejects an empty
 * text, asks for confirmation, shows the print dialog, prints under a wait cursor and reports
 * success or failure. PrintEditorText lays out each editor line with QTextLayout at page width and
 * draws the wrapped parts down the page, starting a new page when the next part would not fit.
 * PrintSetup edits the same printer, so its settings carry over to the next Print.
 */
#include "modPrint.h"

#include "AppContext.h"
#include "EditorControl.h"
#include "Prompter.h"
#include "Document.h"
#include "modUtilities.h"

#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>
#include <memory>

namespace {

struct PrintState {
    // Created by the first CurrentPrinter call and kept until app state goes.
    std::unique_ptr<QPrinter> printer;
};

const QChar kQuoteChar = QLatin1Char('"');

} // namespace

QPrinter &CurrentPrinter()
{
    PrintState &s = app().state<PrintState>();
    if (!s.printer)
        s.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *s.printer;
}

bool PrintEditorText(EditorControl &editor, QPrinter &printer, QString *error)
{
    const int lines = editor.count();
    // An editor without text counts as success and prints nothing.
    if (lines <= 0 || editor.TextAll().isEmpty())
        return true;

    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = printer.outputFileName().isEmpty()
                ? QStringLiteral("The printer could not be started.")
                : QStringLiteral("The printer could not write to ") + printer.outputFileName();
        return false;
    }
    // The editor's font, at its point size on the printer's resolution.
    const QFont shown = editor.Font();
    QFont font(shown.family());
    // A font with no point size, such as one set in pixels, prints at 10 points.
    font.setPointSizeF(shown.pointSizeF() > 0 ? shown.pointSizeF() : 10.0);
    font.setBold(shown.bold());
    font.setItalic(shown.italic());
    painter.setFont(font);

    // The printable area in device units; `y` is measured from its top.
    const QRectF page = painter.viewport();
    const QFontMetricsF metrics(font, &printer);
    const qreal lineHeight = metrics.lineSpacing();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tab stops fall every eight space widths of the printed font.
    option.setTabStopDistance(metrics.horizontalAdvance(QLatin1Char(' ')) * 8);

    qreal y = 0;
    bool ok = true;
    // Long lines wrap on the paper; each printed line that does not fit starts a new page.
    for (int i = 1; i <= lines && ok; ++i) {
        editor.setTextIndex(i);
        const QString text = editor.Text();
        QTextLayout layout(text, font, &printer);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(page.width());
        layout.endLayout();
        // An empty line has no layout lines but still takes one line height.
        const int parts = std::max(1, layout.lineCount());
        for (int k = 0; k < parts; ++k) {
            // With a page height of 1000 and a line height of 40, y = 960 still fits (1000 is not
            // more than 1000), but y = 980 starts a new page. The y > 0 test keeps a part that is
            // taller than the page from asking for endless new pages.
            if (y + lineHeight > page.height() && y > 0) {
                if (!printer.newPage()) {
                    ok = false;
                    break;
                }
                y = 0;
            }
            if (layout.lineCount() > 0) {
                const QTextLine line = layout.lineAt(k);
                // Shifting by the line's own x and y draws each wrapped part at the left edge at
                // the current y.
                line.draw(&painter, QPointF(-line.x(), y - line.y()));
            }
            y += lineHeight;
        }
    }
    // A failed end also fails the job, since the output may not have been finished.
    if (!painter.end())
        ok = false;
    if (!ok && error)
        *error = QStringLiteral("The print job could not be completed.");
    return ok;
}

void PrintCommand(Document *document)
{
    EditorControl *editor = document ? document->Editor() : nullptr;
    if (!editor)
        return;
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    const QString caption = document->Caption();
    // The caption appears in double quotes in every message.
    const QString quoted = kQuoteChar + caption + kQuoteChar;
    if (editor->TextAll().isEmpty()) {
        prompter->message(MsgIcon::Question, MsgButtons::OK, QStringLiteral("Markwell"),
                          QStringLiteral("File ") + quoted + QStringLiteral(" is empty.  File not printed."));
        return;
    }
    // Any answer other than OK stops here without a message.
    if (prompter->message(MsgIcon::None, MsgButtons::OKCancel, QStringLiteral("Confirm Printing"),
                          QStringLiteral("Print ") + quoted + QStringLiteral("?"))
        != Answer::OK)
        return;
    // The printer to print on: the dialog is where a Linux desktop chooses it.
    QPrinter &printer = CurrentPrinter();
    // Cancelling the print dialog ends the command silently.
    if (!prompter->printDialog(printer))
        return;
    QString error;
    bool printed;
    {
        // The wait cursor is scoped to the printing itself, so it is gone before any message box.
        WaitCursor wait;
        printed = PrintEditorText(*editor, printer, &error);
    }
    // A job that failed is reported as such, never as printed.
    if (!printed) {
        ShowErrorText(QStringLiteral("File ") + quoted + QStringLiteral(" not printed. ") + error);
        return;
    }
    prompter->message(MsgIcon::Information, MsgButtons::OK, QStringLiteral("Markwell"),
                      QStringLiteral("File ") + quoted + QStringLiteral(" printed."));
}

// Setup changes CurrentPrinter in place, so the next Print uses it. The editor gets focus back
// even when there is no Prompter.
void PrintSetup(Document *document)
{
    if (Prompter *prompter = app().services.prompter)
        prompter->printSetup(CurrentPrinter());
    if (document)
        document->FocusEditor();
}
