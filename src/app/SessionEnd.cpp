#include "SessionEnd.h"

#include "AppContext.h"
#include "modShutdown.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <iterator>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// The signal handler can reach nothing but this: the pipe's end it writes to.
std::atomic<int> g_termPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free atomic");

// Only async-signal-safe calls: one byte into the pipe. The event loop reads it.
void onTerminate(int)
{
    const int saved = errno;
    if (const int fd = g_termPipe.load(); fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    }
    errno = saved;
}

} // namespace

class SessionEndWatch : public QObject {
public:
    SessionEndWatch();
    ~SessionEndWatch() override;

    // True when a user could close the main window now: it is there, no modal
    // window blocks it, and no nested event loop (a modal dialog's, a context
    // menu's) is on the stack, whose caller would resume after the close.
    bool canCloseNow() const;
    void request();
    bool waiting() const { return m_held; }
    bool signalUnread() const;

private:
    void hold();
    void onLoopTurn();

    int m_pipe[2] = {-1, -1};
    // The session's end comes as any of these: a logout's SIGTERM, the
    // terminal closed under the program (SIGHUP), Ctrl+C in it (SIGINT).
    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
    struct sigaction m_previous[std::size(kSignals)] {};
    bool m_installed[std::size(kSignals)] {};
    bool m_held = false;
    // The loop level start-up runs at: the program's own loop is one deeper.
    int m_baseLevel = 0;
    QList<QMetaObject::Connection> m_loopTurns;
};

SessionEndWatch::SessionEndWatch() : m_baseLevel(QThread::currentThread()->loopLevel())
{
#if QT_CONFIG(sessionmanager)
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &CommitSessionData, Qt::DirectConnection);
#endif
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Without the pipe the signals keep their default: the program ends at once.
        m_pipe[0] = m_pipe[1] = -1;
        return;
    }
    auto *notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[64];
        while (::read(m_pipe[0], bytes, sizeof bytes) > 0) {
        }
        request();
    });
    g_termPipe.store(m_pipe[1]);
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        m_installed[i] = ::sigaction(kSignals[i], &action, &m_previous[i]) == 0;
}

SessionEndWatch::~SessionEndWatch()
{
    for (size_t i = 0; i < std::size(kSignals); ++i)
        if (m_installed[i])
            ::sigaction(kSignals[i], &m_previous[i], nullptr);
    g_termPipe.store(-1);
    for (int fd : m_pipe)
        if (fd >= 0)
            ::close(fd);
}

bool SessionEndWatch::signalUnread() const
{
    pollfd p{m_pipe[0], POLLIN, 0};
    return m_pipe[0] >= 0 && ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

bool SessionEndWatch::canCloseNow() const
{
    return app().mainWindow && !QApplication::activeModalWidget()
        && QThread::currentThread()->loopLevel() <= m_baseLevel + 1;
}

void SessionEndWatch::request()
{
    // The questions already on the screen answer this request too.
    if (app().state<ShutdownState>().closing)
        return;
    if (!canCloseNow()) {
        hold();
        return;
    }
    CloseMainWindowNow();
}

void SessionEndWatch::hold()
{
    if (m_held)
        return;
    m_held = true;
    // Every turn of any event loop, a pump's included, looks whether the
    // modal window or the nested loop has gone.
    if (auto *dispatcher = QAbstractEventDispatcher::instance()) {
        m_loopTurns << connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &SessionEndWatch::onLoopTurn);
        m_loopTurns << connect(dispatcher, &QAbstractEventDispatcher::awake, this, &SessionEndWatch::onLoopTurn);
    }
}

void SessionEndWatch::onLoopTurn()
{
    if (!m_held || !canCloseNow())
        return;
    m_held = false;
    for (const QMetaObject::Connection &c : std::as_const(m_loopTurns))
        disconnect(c);
    m_loopTurns.clear();
    // Out of the dispatcher's own call: the close may ask, and so run loops of its own.
    QMetaObject::invokeMethod(this, &SessionEndWatch::request, Qt::QueuedConnection);
}

void WatchSessionEnd()
{
    SessionEndState &state = app().state<SessionEndState>();
    if (!state.watch)
        state.watch = std::make_unique<SessionEndWatch>();
}

void RequestSessionEnd()
{
    WatchSessionEnd();
    app().state<SessionEndState>().watch->request();
}

bool SessionEndWaiting()
{
    const auto &watch = app().state<SessionEndState>().watch;
    return watch && watch->waiting();
}

bool SessionEndSignalUnread()
{
    const auto &watch = app().state<SessionEndState>().watch;
    return watch && watch->signalUnread();
}

bool SessionMayEnd()
{
    WatchSessionEnd();
    const SessionEndWatch &watch = *app().state<SessionEndState>().watch;
    // A close already asking, or a modal window still to be finished: the
    // user's answer is not known, so the session does not end under it.
    if (app().state<ShutdownState>().closing || !watch.canCloseNow())
        return false;
    return CloseMainWindowNow() != CloseOutcome::Cancelled;
}

#if QT_CONFIG(sessionmanager)
void CommitSessionData(QSessionManager &manager)
{
    // Without leave to ask, nothing is asked or closed here.
    if (!manager.allowsInteraction())
        return;
    const bool mayEnd = SessionMayEnd();
    manager.release();
    if (!mayEnd)
        manager.cancel();
}
#endif
