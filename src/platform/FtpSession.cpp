#include "FtpSession.h"

#include "CurlApi.h"
#include "FileIO.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <mutex>
#include <vector>
#include <sys/socket.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The password passes through memory we own and memory the transfer library
// owns; both are zeroed before they are given back.
void wipe(QByteArray &bytes)
{
    if (!bytes.isEmpty())
        explicit_bzero(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

void wipe(QString &text)
{
    if (!text.isEmpty())
        explicit_bzero(text.data(), size_t(text.size()) * sizeof(QChar));
    text.clear();
}

void wipingFree(void *block)
{
    if (block)
        explicit_bzero(block, malloc_usable_size(block));
    std::free(block);
}

void *wipingRealloc(void *block, size_t size)
{
    if (!block)
        return std::malloc(size);
    const size_t old = malloc_usable_size(block);
    if (size <= old)
        return block;
    void *moved = std::malloc(size);
    if (moved) {
        std::memcpy(moved, block, old);
        wipingFree(block);
    }
    return moved;
}

char *libraryStrdup(const char *text)
{
    const size_t n = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(std::malloc(n));
    if (copy)
        std::memcpy(copy, text, n);
    return copy;
}

void *libraryMalloc(size_t size)
{
    return std::malloc(size);
}

void *libraryCalloc(size_t count, size_t size)
{
    return std::calloc(count, size);
}
} // namespace

class FtpSession::Worker {
public:
    Worker(FtpSession *session, const CurlApi *api) : m_session(session), m_api(api) {}
    ~Worker() { close(); }

    // A handle set up for one request to `url`; the connection stays open between requests.
    CURL *begin(const QString &url)
    {
        if (!m_curl)
            m_curl = m_api->easy_init();
        m_api->easy_reset(m_curl);
        // The library keeps its own copies of these strings (wiped when it frees them).
        const QByteArray address = bytesOfName(url);
        m_api->easy_setopt(m_curl, CURLOPT_URL, address.constData());
        m_api->easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "ftp");
        QByteArray secret = m_session->m_user.toUtf8();
        m_api->easy_setopt(m_curl, CURLOPT_USERNAME, secret.constData());
        wipe(secret);
        secret = m_session->m_password.toUtf8();
        m_api->easy_setopt(m_curl, CURLOPT_PASSWORD, secret.constData());
        wipe(secret);
        m_api->easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        m_api->easy_setopt(m_curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
        m_api->easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, long(m_session->m_timeouts.connectSeconds));
        m_api->easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_session->m_timeouts.stallSeconds));
        m_api->easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        m_api->easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, long(m_session->m_timeouts.stallSeconds));
        m_api->easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
        m_api->easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &Worker::onProgress);
        m_api->easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
        // The server's replies come here: a refusal is kept to be told.
        m_api->easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &Worker::onReply);
        m_api->easy_setopt(m_curl, CURLOPT_HEADERDATA, this);
        m_api->easy_setopt(m_curl, CURLOPT_OPENSOCKETFUNCTION, &Worker::openSocket);
        m_api->easy_setopt(m_curl, CURLOPT_OPENSOCKETDATA, this);
        m_api->easy_setopt(m_curl, CURLOPT_CLOSESOCKETFUNCTION, &Worker::closeSocket);
        m_api->easy_setopt(m_curl, CURLOPT_CLOSESOCKETDATA, this);
        m_lastReport = {};
        m_sendTotal = -1;
        m_refusal.clear();
        m_refused = false;
        return m_curl;
    }

    // The bytes an upload puts on the wire, when they differ from what is read (text type).
    void setSendTotal(qint64 total) { m_sendTotal = total; }
    // Why the request failed in the server's words ("553 Could not create
    // file."): its reply to the command that failed; "" when the request
    // failed for another reason (a broken connection, a cancel), even if
    // the server refused an earlier command of it (EPSV before PASV).
    QString refusal() const { return m_refused ? m_refusal : QString(); }

    int finish(CURLcode code, curl_slist *list = nullptr)
    {
        if (list)
            m_api->slist_free_all(list);
        m_refused = failsByReply(code);
        if (code == CURLE_OK)
            return Ok;
        // A connection that broke, timed out or was left waiting for a reply
        // (a cancel) is never used again: its next reply could be the one
        // to an earlier command. The next request opens a new one.
        if (!m_refused)
            close();
        if (code == CURLE_ABORTED_BY_CALLBACK || m_session->m_cancel)
            return Cancelled;
        switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_GOT_NOTHING:
            return ConnectionFailed;
        default:
            return Failed;
        }
    }

    // Runs the request set up by begin(). The handle goes through a multi
    // handle of our own, which keeps the connection between requests.
    CURLcode perform()
    {
        if (!m_multi)
            m_multi = m_api->multi_init();
        if (!m_multi || m_api->multi_add_handle(m_multi, m_curl) != CURLM_OK)
            return CURLE_OUT_OF_MEMORY;
        CURLcode code = CURLE_FAILED_INIT;
        // libcurl can pass a step with no socket and no timer to wait on (after
        // a passive-mode reply that came in at once, the data connection is not
        // started until the next round), and would then sleep its full second.
        // No wait at all right after activity, then a short one growing while
        // nothing happens, keeps that to nothing; a real wait still ends as
        // soon as a socket moves.
        int waitMs = 0;
        for (;;) {
            int running = 0;
            if (m_api->multi_perform(m_multi, &running) != CURLM_OK)
                break;
            if (running == 0) {
                int left = 0;
                while (CURLMsg *msg = m_api->multi_info_read(m_multi, &left))
                    if (msg->msg == CURLMSG_DONE && msg->easy_handle == m_curl)
                        code = msg->data.result;
                break;
            }
            int ready = 0;
            if (m_api->multi_poll(m_multi, nullptr, 0, waitMs, &ready) != CURLM_OK)
                break;
            waitMs = ready > 0 ? 0 : std::clamp(waitMs * 2, 1, 16);
            // The window stays answerable (Cancel, repaints) between steps;
            // a short request of a tree goes through without a round of events.
            pumpEvents();
        }
        m_api->multi_remove_handle(m_multi, m_curl);
        return code;
    }

    // Runs the window's pending events when the last round is 15 ms old.
    std::chrono::steady_clock::time_point pumpEvents()
    {
        const auto t = std::chrono::steady_clock::now();
        if (t - m_lastPump >= std::chrono::milliseconds(15)) {
            m_lastPump = t;
            QCoreApplication::processEvents();
        }
        return t;
    }

    // Ends the connection without a QUIT: the library would wait for its
    // reply with no way to stop it, and a server that stopped answering
    // would hold the caller (a window's close, a quit) for minutes.
    void close()
    {
        cut();
        if (m_curl)
            m_api->easy_cleanup(m_curl);
        m_curl = nullptr;
        if (m_multi)
            m_api->multi_cleanup(m_multi);
        m_multi = nullptr;
        // Every connection is closed now.
        m_sockets.clear();
    }

    CURL *curl() const { return m_curl; }
    const CurlApi &api() const { return *m_api; }

private:
    // The sockets of the open connections, so that cut() can reach them.
    // Each is known by its inode too: a number the library closed on its own
    // and the system gave to another file is never touched.
    struct Socket {
        int fd;
        ino_t inode;
    };

    static curl_socket_t openSocket(void *self, curlsocktype, curl_sockaddr *address)
    {
        const int fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            if (fd >= 0)
                ::close(fd);
            return CURL_SOCKET_BAD;
        }
        static_cast<Worker *>(self)->m_sockets.push_back({fd, st.st_ino});
        return fd;
    }

    static int closeSocket(void *self, curl_socket_t fd)
    {
        auto &sockets = static_cast<Worker *>(self)->m_sockets;
        std::erase_if(sockets, [fd](const Socket &s) { return s.fd == fd; });
        return ::close(fd);
    }

    // Every connection ends at once, whatever the library waits for on it.
    void cut()
    {
        for (const Socket &s : m_sockets) {
            struct stat st {};
            if (::fstat(s.fd, &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == s.inode)
                (void)::shutdown(s.fd, SHUT_RDWR);
        }
    }

    // Whether the library failed because the server refused (its reply then
    // says why), not because the connection broke or the request was stopped.
    static bool failsByReply(CURLcode code)
    {
        switch (code) {
        case CURLE_LOGIN_DENIED:
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_QUOTE_ERROR:
        case CURLE_UPLOAD_FAILED:
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_FTP_COULDNT_SET_TYPE:
        case CURLE_FTP_COULDNT_USE_REST:
        case CURLE_FTP_WEIRD_PASV_REPLY:
        case CURLE_FTP_WEIRD_SERVER_REPLY:
        case CURLE_FTP_PORT_FAILED:
        case CURLE_FTP_PRET_FAILED:
        case CURLE_PARTIAL_FILE:
        case CURLE_REMOTE_DISK_FULL:
        case CURLE_REMOTE_FILE_EXISTS:
            return true;
        default:
            return false;
        }
    }

    static size_t onReply(char *data, size_t size, size_t count, void *self)
    {
        const size_t n = size * count;
        auto *w = static_cast<Worker *>(self);
        // A reply line is "CODE text" or "CODE-text" (more lines follow);
        // 4xx and 5xx refuse. A later reply answers a later command: an
        // earlier refusal is then no longer the reason for anything.
        const QByteArrayView line(data, qsizetype(n));
        if (line.size() < 4 || !std::isdigit(uchar(line[0])) || !std::isdigit(uchar(line[1]))
            || !std::isdigit(uchar(line[2])) || (line[3] != ' ' && line[3] != '-'))
            return n;
        if (line[0] == '4' || line[0] == '5') {
            QString text = QString::fromUtf8(line.first(std::min<qsizetype>(line.size(), MaxRefusalBytes)));
            // Shown as a plain line: the line end and any control character go.
            for (QChar &c : text)
                if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                    c = QLatin1Char(' ');
            w->m_refusal = text.trimmed();
        } else if (line[3] == ' ') {
            w->m_refusal.clear();
        }
        return n;
    }

    static int onProgress(void *self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
    {
        auto *w = static_cast<Worker *>(self);
        // Some waits of the library don't come back to perform() (the reply
        // after the last byte of an upload): it still calls here, so the
        // window's events run here too.
        const auto t = w->pumpEvents();
        if (w->m_session->m_cancel)
            return 1;
        const bool up = ultotal > 0 || ulnow > 0;
        const qint64 total = up ? (w->m_sendTotal >= 0 ? w->m_sendTotal : ultotal) : dltotal;
        const qint64 now = up ? ulnow : dlnow;
        if (now == 0 && total <= 0)
            return 0;
        // The window needs a few reports a second, not one per packet.
        if (now != total && t - w->m_lastReport < std::chrono::milliseconds(50))
            return 0;
        if (now == w->m_lastCopied && total == w->m_lastTotal)
            return 0;
        w->m_lastReport = t;
        w->m_lastCopied = now;
        w->m_lastTotal = total;
        const int percent = total > 0 ? int(now * 100 / total) : 0;
        emit w->m_session->progress(now, total, percent);
        return 0;
    }

    FtpSession *m_session;
    const CurlApi *m_api;
    CURL *m_curl = nullptr;
    CURLM *m_multi = nullptr;
    std::chrono::steady_clock::time_point m_lastReport{}, m_lastPump{};
    qint64 m_lastCopied = -1, m_lastTotal = -1;
    qint64 m_sendTotal = -1;
    QString m_refusal;
    bool m_refused = false;
    std::vector<Socket> m_sockets;
    // A server's reply is told in its first bytes at most.
    static constexpr qsizetype MaxRefusalBytes = 300;
};

namespace {
size_t readFromDevice(char *buffer, size_t size, size_t count, void *device)
{
    const qint64 got = static_cast<QIODevice *>(device)->read(buffer, qint64(size * count));
    return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
}

// A download's file, written by the system's calls so that a failed write
// keeps the system's reason.
struct LocalSink {
    int fd = -1;
    int error = 0;
};

size_t writeToFile(char *data, size_t size, size_t count, void *sink)
{
    auto *out = static_cast<LocalSink *>(sink);
    const size_t n = size * count;
    for (size_t done = 0; done < n;) {
        const ssize_t wrote = ::write(out->fd, data + done, n - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            out->error = wrote < 0 ? errno : ENOSPC;
            return 0;
        }
        done += size_t(wrote);
    }
    return n;
}

// Text type: the transfer library turns each LF into CR LF as it sends (and
// would turn a CR LF into CR CR LF), so it gets every line end as a bare LF.
// CR LF, LF and a CR alone are each one line end, as in the editor.
QByteArray withBareLf(const QByteArray &in)
{
    QByteArray out(in.size(), Qt::Uninitialized);
    char *to = out.data();
    const char *from = in.constData(), *end = from + in.size();
    for (; from != end; ++from) {
        if (*from != '\r')
            *to++ = *from;
        else if (from + 1 == end || from[1] != '\n')
            *to++ = '\n';
    }
    out.truncate(to - out.constData());
    return out;
}

// An upload's data socket buffers little: the library waits for the server's
// reply after the last byte without coming back to us, and a large buffer
// would make that wait as long as the server takes to drain it.
int smallSendBuffer(void *, curl_socket_t socket, curlsocktype)
{
    const int bytes = 256 * 1024;
    (void)::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
    return CURL_SOCKOPT_OK;
}

QString parentOf(const QString &absolute)
{
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : absolute.left(slash);
}

QString join(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString partialPath(const QString &folder, const QString &name)
{
    return join(folder, FtpSession::partialName(name));
}

// A listing's bytes, kept up to FtpSession::MaxListingBytes.
struct ListingSink {
    QByteArray *bytes = nullptr;
    bool cut = false;
};

size_t appendTo(char *data, size_t size, size_t count, void *sink)
{
    auto *out = static_cast<ListingSink *>(sink);
    QByteArray &bytes = *out->bytes;
    const qsizetype n = qsizetype(size * count);
    if (bytes.size() + n > FtpSession::MaxListingBytes) {
        // What fits is kept; the rest of the listing is not read.
        bytes.append(data, FtpSession::MaxListingBytes - bytes.size());
        out->cut = true;
        return 0;
    }
    // Room grows by doubling: a large listing comes in many small pieces.
    if (bytes.size() + n > bytes.capacity())
        bytes.reserve(std::min(std::max(bytes.size() + n, 2 * bytes.capacity()), FtpSession::MaxListingBytes));
    bytes.append(data, n);
    return size * count;
}
} // namespace

FtpSession::FtpSession(QObject *parent) : QObject(parent) {}

FtpSession::~FtpSession()
{
    m_cancel = true;
    m_worker.reset();
    wipe(m_password);
}

bool FtpSession::isSafeArgument(const QString &text)
{
    return !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')) && !text.contains(QChar(0));
}

QString FtpSession::nameFromBytes(QByteArrayView bytes)
{
    return FileIO::pathFromNative(bytes);
}

QByteArray FtpSession::bytesOfName(const QString &name)
{
    return FileIO::nativePath(name);
}

QString FtpSession::displayName(const QString &name)
{
    QString out = name;
    for (QChar &c : out)
        if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
            c = QChar(char16_t(c.unicode() - 0xDC00));
    return out;
}

QString FtpSession::absolutePath(const QString &path) const
{
    const QString p = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.startsWith(QLatin1Char('/')))
        return p;
    return join(m_folder, p);
}

QString FtpSession::urlFor(const QString &absolute, bool folder) const
{
    QString url = QStringLiteral("ftp://") + m_host + QLatin1Char(':') + QString::number(m_port) + QStringLiteral("/%2F");
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList encoded;
    for (const QString &part : parts)
        encoded << QString::fromLatin1(bytesOfName(part).toPercentEncoding());
    url += encoded.join(QLatin1Char('/'));
    if (folder && !url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

int FtpSession::run(const std::function<int(Worker &)> &job)
{
    if (m_busy)
        return Failed;
    // The transfer library is opened by the first call that needs it.
    if (!m_worker) {
        QString error;
        const CurlApi *api = LoadCurl(&error);
        if (!api) {
            qWarning("The FTP transfer library cannot be opened: %s", qPrintable(error));
            return Failed;
        }
        static std::once_flag once;
        std::call_once(once, [api] {
            api->global_init_mem(CURL_GLOBAL_DEFAULT, &libraryMalloc, &wipingFree, &wipingRealloc, &libraryStrdup,
                                 &libraryCalloc);
        });
        m_worker = std::make_unique<Worker>(this, api);
    }
    m_busy = true;
    // A cancel stops the call under way, not the next one.
    m_cancel = false;
    const int result = job(*m_worker);
    m_busy = false;
    return result;
}

int FtpSession::connectTo(const QString &address, const QString &user, const QString &password)
{
    disconnectFromHost();
    QString host = address.trimmed();
    int port = 21;
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && host.indexOf(QLatin1Char(':')) == colon) {
        bool ok = false;
        const int p = host.mid(colon + 1).toInt(&ok);
        if (!ok || p <= 0 || p > 65535)
            return Failed;
        port = p;
        host.truncate(colon);
    }
    // The host goes into a URL: only the characters a host name can have.
    static const QRegularExpression hostChars(QStringLiteral("^[A-Za-z0-9._-]+$"));
    if (host.isEmpty() || !hostChars.match(host).hasMatch() || !isSafeArgument(user) || !isSafeArgument(password))
        return Failed;
    m_host = host;
    m_port = port;
    m_plainListing = false;
    m_user = user.trimmed();
    // A copy of our own, so that it can be wiped in place.
    wipe(m_password);
    const QString trimmed = password.trimmed();
    m_password = QString(trimmed.constData(), trimmed.size());
    m_error.clear();
    const QString url = QStringLiteral("ftp://") + m_host + QLatin1Char(':') + QString::number(m_port) + QLatin1Char('/');
    QString entry;
    const int r = run([&](Worker &w) {
        CURL *c = w.begin(url);
        w.api().easy_setopt(c, CURLOPT_NOBODY, 1L);
        const int res = w.finish(w.perform());
        char *path = nullptr;
        if (res == Ok && w.api().easy_getinfo(c, CURLINFO_FTP_ENTRY_PATH, &path) == CURLE_OK && path)
            entry = QString::fromUtf8(path);
        if (res == Failed)
            m_error = w.refusal();
        if (res != Ok)
            w.close();
        return res;
    });
    m_connected = r == Ok;
    m_folder = entry.startsWith(QLatin1Char('/')) ? entry : QStringLiteral("/");
    if (!m_connected)
        wipe(m_password);
    return r;
}

void FtpSession::disconnectFromHost()
{
    if (m_busy)
        return;
    if (m_worker)
        run([](Worker &w) {
            w.close();
            return int(Ok);
        });
    m_connected = false;
    wipe(m_password);
    m_folder = QStringLiteral("/");
}

int FtpSession::quote(const QStringList &commands, int budgetMs)
{
    m_error.clear();
    if (!m_connected)
        return Failed;
    for (const QString &c : commands)
        if (!isSafeArgument(c))
            return Failed;
    const QString url = QStringLiteral("ftp://") + m_host + QLatin1Char(':') + QString::number(m_port) + QLatin1Char('/');
    return run([&](Worker &w) {
        CURL *c = w.begin(url);
        w.api().easy_setopt(c, CURLOPT_NOBODY, 1L);
        curl_slist *list = nullptr;
        for (const QString &command : commands)
            list = w.api().slist_append(list, bytesOfName(command).constData());
        w.api().easy_setopt(c, CURLOPT_QUOTE, list);
        if (budgetMs > 0)
            w.api().easy_setopt(c, CURLOPT_TIMEOUT_MS, long(budgetMs));
        const int res = w.finish(w.perform(), list);
        if (res == Failed)
            m_error = w.refusal();
        return res;
    });
}

int FtpSession::changeFolder(const QString &path)
{
    const QString target = absolutePath(path);
    const int r = quote({QStringLiteral("CWD ") + target});
    if (r == Ok)
        m_folder = target;
    return r;
}

int FtpSession::makeFolder(const QString &path)
{
    return quote({QStringLiteral("MKD ") + absolutePath(path)});
}

int FtpSession::removeFolder(const QString &path)
{
    return quote({QStringLiteral("RMD ") + absolutePath(path)});
}

int FtpSession::deleteFile(const QString &path)
{
    return quote({QStringLiteral("DELE ") + absolutePath(path)});
}

int FtpSession::rename(const QString &from, const QString &to)
{
    return quote({QStringLiteral("RNFR ") + absolutePath(from), QStringLiteral("RNTO ") + absolutePath(to)});
}

int FtpSession::put(const QString &localPath, const QString &remotePath, Type type)
{
    m_error.clear();
    if (!m_connected || !isSafeArgument(remotePath))
        return Failed;
    const QString target = absolutePath(remotePath);
    const QString name = target.section(QLatin1Char('/'), -1);
    if (name.isEmpty())
        return Failed;
    const QString partial = partialPath(parentOf(target), name);

    QFile file(localPath);
    if (!FileIO::openForReading(file, &m_error))
        return Failed;
    QBuffer text;
    QIODevice *source = &file;
    if (type == Type::Text) {
        text.setData(withBareLf(file.readAll()));
        if (file.error() != QFile::NoError) {
            m_error = file.errorString();
            return Failed;
        }
        text.open(QIODevice::ReadOnly);
        source = &text;
    }
    const qint64 size = source->size();
    const QString url = urlFor(partial, false);
    QString refusal;
    int r = run([&](Worker &w) {
        CURL *c = w.begin(url);
        // Text type: the transfer library sends each LF as CR LF, and counts those bytes.
        if (type == Type::Text)
            w.setSendTotal(size + text.data().count('\n'));
        w.api().easy_setopt(c, CURLOPT_UPLOAD, 1L);
        w.api().easy_setopt(c, CURLOPT_SOCKOPTFUNCTION, &smallSendBuffer);
        w.api().easy_setopt(c, CURLOPT_TRANSFERTEXT, type == Type::Text ? 1L : 0L);
        w.api().easy_setopt(c, CURLOPT_READFUNCTION, &readFromDevice);
        w.api().easy_setopt(c, CURLOPT_READDATA, source);
        w.api().easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
        // The rename follows on the same request, sent only after the server
        // confirmed the data: one round of requests less per file.
        curl_slist *after = w.api().slist_append(nullptr, bytesOfName("RNFR " + partial).constData());
        after = w.api().slist_append(after, bytesOfName("RNTO " + target).constData());
        w.api().easy_setopt(c, CURLOPT_POSTQUOTE, after);
        const int res = w.finish(w.perform(), after);
        refusal = w.refusal();
        return res;
    });
    if (r != Ok && source->isOpen() && file.error() != QFile::NoError)
        m_error = file.errorString();
    else if (r == Failed)
        m_error = refusal;
    if (r != Ok && r != ConnectionFailed) {
        // Leave nothing half-sent behind. After a cancel the connection is
        // gone and a new one may not come at all (a dead network): the
        // attempt is kept short, and what stays is written over by the next
        // send of the file.
        const QString why = m_error;
        quote({QStringLiteral("DELE ") + partial}, r == Cancelled ? m_timeouts.tidyAfterCancelMs : 0);
        m_error = why;
    }
    return r;
}

int FtpSession::get(const QString &remotePath, const QString &localPath, Type type)
{
    m_error.clear();
    if (!m_connected || !isSafeArgument(remotePath))
        return Failed;
    const QFileInfo local(localPath);
    const QByteArray target = FileIO::nativePath(local.absoluteFilePath());
    // Whatever an interrupted download left there goes with the next one. It
    // is made afresh and exclusively: never written through a link or a file
    // someone put there.
    const QByteArray partial = FileIO::nativePath(partialPath(local.absolutePath(), local.fileName()));
    struct stat left {};
    if (::lstat(partial.constData(), &left) == 0 && !S_ISDIR(left.st_mode))
        (void)::unlink(partial.constData());
    LocalSink out;
    out.fd = ::open(partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out.fd < 0) {
        m_error = qt_error_string(errno);
        return Failed;
    }
    const QString url = urlFor(absolutePath(remotePath), false);
    QString refusal;
    int r = run([&](Worker &w) {
        CURL *c = w.begin(url);
        w.api().easy_setopt(c, CURLOPT_TRANSFERTEXT, type == Type::Text ? 1L : 0L);
        // No SIZE request first: one round trip less per file (a tree is many
        // small files); the progress then counts the bytes without a total.
        w.api().easy_setopt(c, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
        w.api().easy_setopt(c, CURLOPT_WRITEFUNCTION, &writeToFile);
        w.api().easy_setopt(c, CURLOPT_WRITEDATA, &out);
        const int res = w.finish(w.perform());
        refusal = w.refusal();
        return res;
    });
    // A write that failed (a full disk) says why, as does a server that refused.
    if (r != Ok && r != Cancelled && out.error != 0)
        m_error = qt_error_string(out.error);
    else if (r == Failed)
        m_error = refusal;
    // The temp file is owner-only; the download gets the mode of the file it
    // replaces, or that of any new file.
    struct stat old {};
    const bool replaces = ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);
    if (r == Ok && ::fchmod(out.fd, replaces ? (old.st_mode & 0777) : mode_t(FileIO::newFileMode())) != 0) {
        r = Failed;
        m_error = qt_error_string(errno);
    }
    if (::close(out.fd) != 0 && r == Ok) {
        r = Failed;
        m_error = qt_error_string(errno);
    }
    if (r == Ok && std::rename(partial.constData(), target.constData()) != 0) {
        r = Failed;
        m_error = qt_error_string(errno);
    }
    if (r != Ok)
        (void)::unlink(partial.constData());
    return r;
}

int FtpSession::list(const QString &path, QByteArray &listing)
{
    listing.clear();
    m_error.clear();
    if (!m_connected || !isSafeArgument(path))
        return Failed;
    const QString url = urlFor(absolutePath(path), true);
    ListingSink sink{&listing};
    const auto listWith = [&](const char *command) {
        listing.clear();
        sink.cut = false;
        return run([&](Worker &w) {
            CURL *c = w.begin(url);
            w.api().easy_setopt(c, CURLOPT_CUSTOMREQUEST, command);
            w.api().easy_setopt(c, CURLOPT_WRITEFUNCTION, &appendTo);
            w.api().easy_setopt(c, CURLOPT_WRITEDATA, &sink);
            const int res = w.finish(w.perform());
            if (res == Failed)
                m_error = w.refusal();
            return res;
        });
    };
    // Many servers leave dot files out of a plain listing unless asked. A
    // refusal of that form gets the plain one; when the plain one goes, the
    // form was what the server refused, and it is not asked again.
    const bool asked = !m_plainListing;
    int r = asked ? listWith("LIST -a") : int(Failed);
    if (r == Failed && !sink.cut && (!asked || !m_error.isEmpty())) {
        r = listWith("LIST");
        m_plainListing = m_plainListing || r == Ok;
    }
    return sink.cut && r != Cancelled ? int(ListingCut) : r;
}

int FtpSession::askEntry(const QString &path, Entry &entry)
{
    entry = Entry::Unknown;
    if (!isSafeArgument(path))
        return Failed;
    const QString target = absolutePath(path);
    // The reply's code: 2xx the entry is there, 550 there is none.
    const auto ask = [&](const QStringList &commands, int &code) {
        const int r = quote(commands);
        code = r == Ok ? 200 : r == Failed ? m_error.left(3).toInt() : 0;
        return r == Ok || r == Failed ? int(Ok) : r;
    };
    int listed = 0, file = 0, folder = 0;
    int r = ask({QStringLiteral("MLST ") + target}, listed);
    // No MLST: a file gives its time, a folder can be entered (and the
    // server's folder is put back, whatever came of that).
    if (r == Ok && listed != 550 && listed / 100 != 2)
        r = ask({QStringLiteral("MDTM ") + target}, file);
    if (r == Ok && file != 0 && file / 100 != 2)
        r = ask({QStringLiteral("CWD ") + target, QStringLiteral("*CWD ") + m_folder}, folder);
    if (r != Ok)
        return r;
    if (listed / 100 == 2 || file / 100 == 2 || folder / 100 == 2)
        entry = Entry::Present;
    else if (listed == 550 || (file == 550 && folder == 550))
        entry = Entry::Absent;
    m_error.clear();
    return Ok;
}

QString FtpSession::partialName(const QString &name)
{
    return FileIO::nameWithin(QStringLiteral("."), name, QStringLiteral(".quire-part"));
}

QString FtpSession::localName(const QString &name)
{
    const QString shown = displayName(name);
    if (bytesOfName(shown).size() <= NAME_MAX)
        return shown;
    // The extension stays, so that the file still opens as what it is.
    const qsizetype dot = shown.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && bytesOfName(shown.sliced(dot)).size() <= MaxKeptExtensionBytes)
        return FileIO::nameWithin(QString(), shown.first(dot), shown.sliced(dot));
    return FileIO::nameWithin(QString(), shown, QString());
}
