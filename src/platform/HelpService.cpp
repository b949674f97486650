#include "HelpService.h"

#include "QtPrompter.h"

#include <QEvent>
#include <QShortcut>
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

const HelpPage kNoTopic = {0, "No help topic", "<p>There is no help topic for this window.</p>"};

QString pageHtml(int context)
{
    const HelpPage *page = &kNoTopic;
    for (const HelpPage &p : kPages)
        if (p.context == context)
            page = &p;
    return QStringLiteral("<h2>%1</h2>%2<p><a href=\"#501\">Contents</a></p>")
        .arg(QString::fromUtf8(page->title), QString::fromUtf8(page->body));
}

// Re-parenting hides a window and may move it: put it back as it was (a window
// not placed yet keeps having no place, so that it opens where windows open).
void moveUnder(QWidget *window, QWidget *owner)
{
    const QRect geometry = window->geometry();
    const bool visible = window->isVisible();
    const bool placed = window->testAttribute(Qt::WA_Moved);
    window->setParent(owner, Qt::Window);
    if (placed)
        window->setGeometry(geometry);
    else
        window->resize(geometry.size());
    if (visible)
        window->show();
}

} // namespace

// The help window stays in front of the window that asked: it is that window's
// own window until the asker closes, and then its owner's (or its own).
class HelpOwnerWatch : public QObject {
public:
    explicit HelpOwnerWatch(QWidget *help) : QObject(help), m_help(help) {}

    void follow(QWidget *owner)
    {
        if (m_owner)
            m_owner->removeEventFilter(this);
        m_owner = owner;
        if (owner)
            owner->installEventFilter(this);
        if (m_help->parentWidget() != owner)
            moveUnder(m_help, owner);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Closed, not minimised.
        if (watched == m_owner && event->type() == QEvent::Hide && !event->spontaneous()) {
            QWidget *next = m_owner->parentWidget() ? m_owner->parentWidget()->window() : nullptr;
            follow(next && next->isVisible() ? next : nullptr);
        }
        return false;
    }

private:
    QWidget *m_help;
    QPointer<QWidget> m_owner;
};

HelpWindowService::~HelpWindowService() { delete m_window; }

void HelpWindowService::showContext(const QString &, int context)
{
    m_lastContext = context;
    // Asked from the modal window open, else the active one; F1 in help keeps its owner.
    QWidget *asker = PromptOwner(nullptr);
    if (!m_window) {
        m_window = new QTextBrowser;
        m_window->setObjectName(QStringLiteral("helpWindow"));
        m_window->setWindowTitle(QStringLiteral("Markwell Quire 97 Help"));
        m_window->setProperty(kHelpProperty, 501);
        m_window->setOpenLinks(false);
        m_window->resize(560, 420);
        QObject::connect(m_window.data(), &QTextBrowser::anchorClicked, m_window.data(), [this](const QUrl &url) {
            m_window->setHtml(pageHtml(url.fragment().toInt()));
        });
        m_watch = new HelpOwnerWatch(m_window);
        auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), m_window);
        QObject::connect(close, &QShortcut::activated, m_window.data(), &QWidget::close);
    }
    if (asker != m_window)
        m_watch->follow(asker);
    m_window->setHtml(pageHtml(context));
    // The window is its text: without this, activating it leaves the keyboard
    // nowhere and a reader hears of no focus.
    m_window->setFocus(Qt::OtherFocusReason);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void HelpWindowService::quit(const QString &)
{
    if (m_window)
        m_window->close();
    delete m_window;
}

bool HelpWindowService::isOpen() const { return m_window && m_window->isVisible(); }
