/*
 * Keeps two maps under one string key, and each registration erases the name from the other map,
 * so a name is in at most one. Dispatch tries the void map first and then the answering one.
 */
#include "ui/EventDispatcher.h"

void CEventDispatcher::AddEventListener(const char* name, const Listener& fn) {
    const std::string key = Key(name);
    m_mapAnsweringListener.erase(key);
    // An empty fn also occupies the name: later void listeners are ignored until it is deleted.
    m_mapListener.emplace(key, fn);
}

void CEventDispatcher::AddEventListener2(const char* name, const AnsweringListener& fn) {
    const std::string key = Key(name);
    m_mapListener.erase(key);
    m_mapAnsweringListener.emplace(key, fn);
}

void CEventDispatcher::DeleteEventListner(const char* name) {
    const std::string key = Key(name);
    m_mapListener.erase(key);
    m_mapAnsweringListener.erase(key);
}

bool CEventDispatcher::DispatchEvent(const char* name, CEvent* event) {
    const std::string key = Key(name);
    auto plain = m_mapListener.find(key);
    if (plain != m_mapListener.end() && plain->second) {
        // The listener may replace itself (a message box's callback opening the next message): call a copy.
        Listener call = plain->second;
        call(event);
        return false;
    }
    auto answering = m_mapAnsweringListener.find(key);
    if (answering != m_mapAnsweringListener.end() && answering->second) {
        AnsweringListener call = answering->second;
        return call(event);
    }
    return false;
}
