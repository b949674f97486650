#pragma once
// The end of the desktop session: the session manager's request to save and
// SIGTERM (what a logout or a shutdown sends), SIGHUP (the terminal closed
// under the program) and SIGINT (Ctrl+C in it) close the main window as
// File > Exit does: the settings written, each changed page asked about, and
// a Cancel keeps the program running.

#include <QtGui/qtguiglobal.h>

#include <memory>

class QSessionManager;
class SessionEndWatch;

// Kept in the program's context: the watch goes, and the signals' own handling
// comes back, with the context.
struct SessionEndState {
    std::unique_ptr<SessionEndWatch> watch;
};

// Starts answering the session's end; start-up calls it once.
void WatchSessionEnd();

// The session is ending: the main window closes as File > Exit closes it, at
// the first moment a user could have closed it (no modal window open, no
// nested event loop under way), or at once when it may. A request that comes
// while a close is asking its questions is answered by those questions.
void RequestSessionEnd();

// A request waits for a modal window or a nested event loop to end.
bool SessionEndWaiting();
// A SIGTERM, SIGHUP or SIGINT has come that the event loop has not read yet.
bool SessionEndSignalUnread();

// The session manager's request to save, with leave to ask: the same close
// runs now. False when the session must not end: a Cancel was answered, or a
// modal window (or a close's question) is still open, whose answer is not known.
bool SessionMayEnd();

#if QT_CONFIG(sessionmanager)
// The session manager asks the program to save before the session ends: with
// leave to ask, SessionMayEnd, and the session's end is cancelled when it says no.
void CommitSessionData(QSessionManager &manager);
#endif
