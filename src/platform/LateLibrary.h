#pragma once
// A system library opened on first use instead of at start. Some libraries
// bring dozens of their own (the transfer library: TLS, Kerberos, LDAP), and
// every library loaded at start costs start-up time for all users, also those
// who never publish or check spelling. The library is named by its soname,
// fixed at build time; only the functions we call are looked up.

#include <QString>

#include <mutex>

class LateLibrary {
public:
    explicit LateLibrary(const char *soname) : m_soname(soname) {}
    LateLibrary(const LateLibrary &) = delete;
    LateLibrary &operator=(const LateLibrary &) = delete;

    // Opens the library and has `bindAll` bind its functions, once for all
    // callers and threads; false, with `error` set, when the library or one
    // of the functions is missing.
    template <class BindAll> bool load(BindAll bindAll, QString *error)
    {
        std::call_once(m_once, [&] {
            if (open())
                bindAll(*this);
        });
        if (failed() && error)
            *error = m_error;
        return !failed();
    }
    // Sets `f` to the function `name`; a missing one fails the load for good.
    template <class F> void bind(F &f, const char *name) { f = reinterpret_cast<F>(symbol(name)); }

private:
    bool open();
    bool failed() const { return !m_error.isEmpty(); }
    void *symbol(const char *name);

    const char *m_soname;
    void *m_handle = nullptr;
    QString m_error;
    std::once_flag m_once;
};
