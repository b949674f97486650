#include "HelpService.h"

#include <QTextBrowser>

namespace {

struct HelpPage {
    int context;
    const char *title;
    const char *body;
};

// The program's own help pages, by context number.
const HelpPage kPages[] = {
    {501, "Help contents",
     "<p>Markwell Quire 97 is an editor for people who write their web pages by hand.</p>"
     "<ul><li><a href=\"#624\">The main window</a></li>"
     "<li><a href=\"#545\">Document windows</a></li></ul>"},
    {624, "The main window",
     "<p>The main window holds the document windows, the two tool bars and the status line. "
     "Its File menu opens and creates documents; the Options menu sets how tags are written; "
     "files dropped on the window are opened.</p>"},
    {545, "Document windows",
     "<p>Each document has its own window with a tool bar and a full menu bar. "
     "Markup goes in at the caret or around the selection.</p>"},
};

QString pageHtml(int context)
{
    const HelpPage *page = &kPages[0];
    for (const HelpPage &p : kPages)
        if (p.context == context)
            page = &p;
    return QStringLiteral("<h2>%1</h2>%2<p><a href=\"#501\">Contents</a></p>")
        .arg(QString::fromUtf8(page->title), QString::fromUtf8(page->body));
}

} // namespace

HelpWindowService::~HelpWindowService() { delete m_window; }

void HelpWindowService::showContext(const QString &, int context)
{
    m_lastContext = context;
    if (!m_window) {
        m_window = new QTextBrowser;
        m_window->setWindowTitle(QStringLiteral("Markwell Quire 97 Help"));
        m_window->setOpenLinks(false);
        m_window->resize(560, 420);
        QObject::connect(m_window.data(), &QTextBrowser::anchorClicked, m_window.data(), [this](const QUrl &url) {
            m_window->setHtml(pageHtml(url.fragment().toInt()));
        });
    }
    m_window->setHtml(pageHtml(context));
    m_window->show();
    m_window->raise();
}

void HelpWindowService::quit(const QString &)
{
    if (m_window)
        m_window->close();
    delete m_window;
}

bool HelpWindowService::isOpen() const { return m_window && m_window->isVisible(); }
