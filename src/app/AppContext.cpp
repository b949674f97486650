#include "AppContext.h"

#include <QtGlobal>

namespace {
AppContext *g_current = nullptr;
}

AppContext::AppContext()
{
    Q_ASSERT(!g_current);
    g_current = this;
    ProductWebAddress = QStringLiteral(QUIRE97_PRODUCT_WEB_ADDRESS);
}

AppContext::~AppContext()
{
    m_states.clear();
    if (g_current == this)
        g_current = nullptr;
}

AppContext &app()
{
    Q_ASSERT_X(g_current, "app()", "no AppContext");
    return *g_current;
}

bool hasApp() { return g_current != nullptr; }
