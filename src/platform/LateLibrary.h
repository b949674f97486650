#pragma once
// A system library opened on first use instead of at start. Some libraries
// bring dozens of their own (the transfer library: TLS, Kerberos, LDAP), and
// every library loaded at start costs start-up time for all users, also those
// who never publish or check spelling. The library is named by its soname,
// fixed at build time; only the functions we call are looked up.

#include <QString>

class LateLibrary {
public:
    explicit LateLibrary(const char *soname) : m_soname(soname) {}
    LateLibrary(const LateLibrary &) = delete;
    LateLibrary &operator=(const LateLibrary &) = delete;

    // Opens the library once; false (with error()) when it or a function is missing.
    bool open();
    // Sets `f` to the function `name`; a missing one fails open() for good.
    template <class F> void bind(F &f, const char *name) { f = reinterpret_cast<F>(symbol(name)); }
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    void *handle() const { return m_handle; }

private:
    void *symbol(const char *name);

    const char *m_soname;
    void *m_handle = nullptr;
    QString m_error;
};
