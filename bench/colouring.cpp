// Colouring the tags of a 10 MB HTML document in a document window, once
// with line breaks and once all on one line, beside the widget's own HTML
// lexer styling the same text in the same widget; then typing one character
// into the coloured document (the caret line is recoloured on each change).
// Prints milliseconds (best of three) and the ratio ours / lexer (goal: at
// most 1.0).

#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "EditorProgram.h"
#include "QsciEditorControl.h"
#include "modTagColors.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QKeyEvent>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QString makeDocument(qsizetype units, bool oneLine)
{
    QString page = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n"
        "<P ALIGN=CENTER><B>Caf\u00e9</B> \u20ac 42 &amp; <A HREF=\"x.htm\" TARGET=_top>link</A>\r\n"
        "<!-- note <P>old</P> -->\r\n"
        "<IMG SRC='a.gif'\r\n     ALT=\"two words\" WIDTH=100> \U0001F600 text text text</P>\r\n"
        "<TABLE BORDER=1><TR><TD VALIGN=TOP>cell</TD><TD>more text here</TD></TR></TABLE>\r\n");
    if (oneLine)
        page.replace(QLatin1String("\r\n"), QLatin1String(" "));
    QString doc;
    doc.reserve(units + page.size());
    while (doc.size() < units)
        doc += page;
    return doc;
}

double timeMs(const std::function<void()> &step)
{
    QElapsedTimer t;
    t.start();
    step();
    return double(t.nsecsElapsed()) / 1e6;
}

// A document of the running program holding the text, its window 900 x 700;
// closed (unchanged) when the measurement ends.
struct ShownDocument {
    ShownDocument(EditorProgram &p, const QString &text)
    {
        doc = p.open();
        if (QMdiSubWindow *sub = subWindowOf(doc))
            sub->resize(900, 700);
        QApplication::processEvents();
        doc->Editor()->setTextAll(text);
        doc->Editor()->setIsDirty(false);
        QApplication::processEvents(); // the window's own work after loading
    }
    ~ShownDocument()
    {
        doc->setChanged(false);
        closeDocument(doc);
        QApplication::processEvents();
    }
    Document *doc = nullptr;
};

// Best of a few rounds on each side: the machine's other load only adds.
constexpr int kRounds = 3;

void colouringAgainstLexer(EditorProgram &p, const char *name, const QString &text)
{
    ShownDocument shown(p, text);
    EditorControl *ed = shown.doc->Editor();
    ed->setRedraw(false);
    double first = 0, ours = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        ClearTagColors(ed);
        const double ms = timeMs([&] { ColorAllTags(ed); });
        if (round == 0)
            first = ms;
        ours = std::min(ours, ms);
    }
    ed->setRedraw(true);

    // The widget's own HTML lexer on the same text in the same widget.
    QsciScintilla *sci = static_cast<QsciEditorControl *>(ed)->widget();
    auto *lexer = new QsciLexerHTML(sci);
    sci->setLexer(lexer);
    double lexed = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        sci->SendScintilla(QsciScintillaBase::SCI_CLEARDOCUMENTSTYLE);
        lexed = std::min(lexed, timeMs([&] { sci->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L); }));
    }

    std::printf("%s (%lld UTF-16 units): ours %.1f ms (first %.1f), HTML lexer %.1f ms, ratio %.2f\n", name,
                static_cast<long long>(text.size()), ours, first, lexed, ours / lexed);
}

void typing(EditorProgram &p, const QString &text)
{
    ShownDocument shown(p, text);
    EditorControl *ed = shown.doc->Editor();
    shown.doc->setColoredTags(true);
    ColorAllTags(ed);
    QWidget *target = static_cast<QsciEditorControl *>(ed)->widget();
    target->setFocus();
    ed->setCaretOffset(int(text.size() / 2));
    constexpr int kKeys = 50;
    const double total = timeMs([&] {
        for (int i = 0; i < kKeys; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        }
    });
    const double line = timeMs([&] { ColorCaretLine(ed); });
    std::printf("typing one character in the coloured document: %.2f ms (of which the caret-line "
                "recolour %.2f ms)\n",
                total / kKeys, line);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication qapp(argc, argv);
    EditorProgram p;
    p.main->resize(1200, 960);
    constexpr qsizetype kUnits = 10 * 1024 * 1024;
    const QString lines = makeDocument(kUnits, false);
    const QString oneLine = makeDocument(kUnits, true);
    colouringAgainstLexer(p, "10 MB in lines", lines);
    colouringAgainstLexer(p, "10 MB on one line", oneLine);
    typing(p, lines);
    return 0;
}
