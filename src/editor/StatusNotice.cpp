#include "StatusNotice.h"

#include "AppContext.h"
#include "StatusLine.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace {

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
        case QEvent::Leave:
            // These clear the line, or end the hover help, after this filter
            // has seen them: look once they are done.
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
        if (m_done || !hasApp())
            return finish();
        const QString shown = MainStatusLine();
        if (shown.isEmpty() || shown == DocumentHoverHelp())
            ShowMainStatusLine(m_text);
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

QString DocumentHoverHelp()
{
    return QStringLiteral("Click the right mousebutton to see a menu");
}

void ShowLastingStatus(const QString &text)
{
    if (!hasApp() || !app().mainWindow || !qApp)
        return;
    LastingStatusState &state = app().state<LastingStatusState>();
    delete state.current;
    state.current = new LastingStatus(text);
}
