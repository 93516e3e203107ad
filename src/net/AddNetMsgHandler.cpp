/*
 * Collects handler getters with an order number and later binds their instances to a connection.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "net/NetGameRequests.h"
#include "net/NetMsgHandler.h"

namespace {

using Registered = std::pair<int, NetMsgHandlerGetter>;

// Built on first use, so registration from another file's static initialiser finds a live list.
std::vector<Registered>& Registry() {
    static std::vector<Registered> registered;
    return registered;
}

} // namespace

void RegisterNetMsgHandler(int nOrder, NetMsgHandlerGetter pfnGetInstance) {
    if (pfnGetInstance) Registry().emplace_back(nOrder, pfnGetInstance);
}

void AddNetMsgHandler(CNetMobile* connection) {
    // The binding order: a code that two handlers register goes to the later one.
    std::vector<Registered> handlers = Registry();
    // Stable, so equal orders keep registration order: 2, 1, 2 becomes 1, first 2, second 2.
    std::stable_sort(handlers.begin(), handlers.end(),
                     [](const Registered& a, const Registered& b) { return a.first < b.first; });
    // NetGame comes first whatever the orders, so the others can override its codes.
    std::vector<CNetMsgHandler*> instances{&NetGame()};
    for (const Registered& handler : handlers) {
        if (CNetMsgHandler* instance = handler.second()) instances.push_back(instance);
    }
    for (CNetMsgHandler* instance : instances) instance->SetNetManager(connection, true);
}
