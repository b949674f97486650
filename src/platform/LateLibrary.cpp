#include "LateLibrary.h"

#include <dlfcn.h>

bool LateLibrary::open()
{
    // Kept open for the rest of the run: its functions are held in tables.
    m_handle = dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        m_error = QString::fromLocal8Bit(dlerror());
    return m_handle != nullptr;
}

void *LateLibrary::symbol(const char *name)
{
    void *f = m_handle ? dlsym(m_handle, name) : nullptr;
    if (!f && !failed())
        m_error = QStringLiteral("%1: no function %2").arg(QString::fromLatin1(m_soname), QString::fromLatin1(name));
    return f;
}
