#pragma once
#include <type_traits>
#include <unordered_map>

#include "net/NetHandler.h"

class CAr;
class CArException;

// One dispatch entry: the object that handles a message code and the member function to call on it.
// Each connection class keeps one static map from code to entry; a code bound again replaces its entry.
// The object is not owned. An empty entry (no object or no function) handles nothing.
template <typename... Args> struct TNetTargetPair {
    using Function = void (QUORINNET::CNetHandler::*)(Args...);

    QUORINNET::CNetHandler* m_pObject = nullptr;
    Function m_pfnHandler = nullptr;

    TNetTargetPair() = default;
    TNetTargetPair(QUORINNET::CNetHandler* object, Function handler) : m_pObject(object), m_pfnHandler(handler) {}

    // An entry for a member function of a class derived from CNetHandler.
    template <typename T> static TNetTargetPair Make(T* object, void (T::*handler)(Args...)) {
        static_assert(std::is_base_of_v<QUORINNET::CNetHandler, T>, "handlers derive from CNetHandler");
        return TNetTargetPair(object, static_cast<Function>(handler));
    }

    bool IsEmpty() const { return !m_pObject || !m_pfnHandler; }
    void Call(Args... args) const { (m_pObject->*m_pfnHandler)(args...); }
};

// The code map of one connection class, hashed: every incoming message and zone record looks its code up.
template <typename Pair> using TNetTargetMap = std::unordered_map<unsigned long, Pair>;

// The entry for a code, or an empty one.
template <typename Pair> Pair NetFindTarget(const TNetTargetMap<Pair>& entries, unsigned long code) {
    auto found = entries.find(code);
    return found == entries.end() ? Pair() : found->second;
}
