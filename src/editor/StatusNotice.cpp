#include "StatusNotice.h"

#include "AppContext.h"
#include "MDIfrmMainForm.h"
#include "StatusLine.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace {

MDIfrmMainForm *statusWindow()
{
    return hasApp() ? qobject_cast<MDIfrmMainForm *>(app().mainWindow) : nullptr;
}

// Watches the application's events while a lasting text is shown.
class LastingStatus : public QObject {
public:
    explicit LastingStatus(const QString &text) : m_text(text)
    {
        qApp->installEventFilter(this);
        ShowMainStatusLine(text);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            // The user does something else: the text is no longer news.
            if (event->spontaneous())
                finish();
            break;
        case QEvent::ActivationChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // These clear the line after this filter has seen them: look once they are done.
            if (!m_checkQueued) {
                m_checkQueued = true;
                QTimer::singleShot(0, this, &LastingStatus::showAgain);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void showAgain()
    {
        m_checkQueued = false;
        MDIfrmMainForm *main = statusWindow();
        if (m_done || !main)
            return finish();
        const QString shown = main->statusLine();
        if (shown.isEmpty())
            main->SetStatusLine(m_text);
        else if (shown != m_text)
            finish(); // another text took the line
    }

    // Done at once; the object goes when the event loop next runs.
    void finish()
    {
        m_done = true;
        qApp->removeEventFilter(this);
        deleteLater();
    }

    QString m_text;
    bool m_checkQueued = false;
    bool m_done = false;
};

// The one text kept lasting; a newer one replaces it.
struct LastingStatusState {
    QPointer<LastingStatus> current;
    ~LastingStatusState() { delete current; }
};

} // namespace

void ShowLastingStatus(const QString &text)
{
    if (!statusWindow() || !qApp)
        return;
    LastingStatusState &state = app().state<LastingStatusState>();
    delete state.current;
    state.current = new LastingStatus(text);
}
