/*
 * Holds one context per run, reachable through app() while it lives: the constructor registers it
 * as current and the destructor clears that. Services and states sit in lists keyed by type, at
 * most one entry per type, each held by a shared_ptr<void>. On destruction all services go before
 * all states, each list newest first.
 */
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
    // Services may still use the run's states while they go.
    destroyInReverse(m_services);
    destroyInReverse(m_states);
    if (g_current == this)
        g_current = nullptr;
}

void *AppContext::find(std::type_index type, const Owned &list)
{
    for (const auto &entry : list)
        if (entry.first == type)
            return entry.second.get();
    return nullptr;
}

// Dropping the old entry first moves the new one to the end, so it is destroyed before older
// entries.
void AppContext::keep(std::type_index type, Owned &list, std::shared_ptr<void> object)
{
    drop(type, list);
    list.emplace_back(type, std::move(object));
}

void AppContext::drop(std::type_index type, Owned &list)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first == type) {
            // Out of the list before it goes, so its destructor sees a consistent context.
            std::shared_ptr<void> gone = std::move(it->second);
            list.erase(it);
            return;
        }
    }
}

// Each object leaves the list before its reset, so its destructor never finds itself still listed.
void AppContext::destroyInReverse(Owned &list)
{
    while (!list.empty()) {
        std::shared_ptr<void> last = std::move(list.back().second);
        list.pop_back();
        last.reset();
    }
}

AppContext &app()
{
    Q_ASSERT_X(g_current, "app()", "no AppContext");
    return *g_current;
}

bool hasApp() { return g_current != nullptr; }
