#pragma once
#include <functional>
#include <map>
#include <string>

class CEvent;

// Named listeners: a window or control that reports a decision to the code that opened it dispatches a
// control event under a name ("key", or "confirm" and "cancel") to whatever the opener registered there.
// A name holds either a void listener or an answering one, never both. Registering never replaces a
// listener of the same kind: a caller that changes the callback of a name deletes it first. Mixed in
// beside a control or window base. Main thread only.
class CEventDispatcher {
public:
    using Listener = std::function<void(CEvent*)>;
    using AnsweringListener = std::function<bool(CEvent*)>;

    // Drops the answering listener of the name; keeps a void listener already there, else stores fn.
    void AddEventListener(const char* name, const Listener& fn);
    // Drops the void listener of the name; keeps an answering listener already there, else stores fn.
    void AddEventListener2(const char* name, const AnsweringListener& fn);
    // Drops both listeners of the name (either may be absent).
    void DeleteEventListner(const char* name);
    // Calls the void listener of the name (the answer is false), else the answering listener (its
    // answer); false when neither is there or the callback is empty. The event belongs to the caller.
    bool DispatchEvent(const char* name, CEvent* event);

private:
    static std::string Key(const char* name) { return name ? name : ""; }

    std::map<std::string, Listener> m_mapListener;
    std::map<std::string, AnsweringListener> m_mapAnsweringListener;
};
