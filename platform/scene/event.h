#pragma once
#include <string>
#include <vector>

#include "platform/scene/touch.h"

// Events handed to listeners: touches, keys, and custom events by name.
namespace plat::scene {

class Node;

class Event {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };
    explicit Event(Type type) : m_type(type) {}
    virtual ~Event() = default;
    Type getType() const { return m_type; }
    // No further listener sees the event.
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    // The node of the scene-graph listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* node) { m_currentTarget = node; }

private:
    Type m_type;
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    EventTouch(EventCode code, Touch* touch) : Event(Type::TOUCH), m_code(code), m_touches{touch} {}
    // Several fingers in one phase at once (two fingers down in the same frame, a pinch's moves).
    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), m_code(code), m_touches(std::move(touches)) {}
    EventCode getEventCode() const { return m_code; }
    const std::vector<Touch*>& getTouches() const { return m_touches; }

private:
    EventCode m_code;
    std::vector<Touch*> m_touches;
};

class EventKeyboard : public Event {
public:
    // Key codes in the game's terms. The Android back key arrives as 6; other keys pass through as
    // their number.
    enum class KeyCode : int { KEY_NONE = 0, KEY_BACK = 6, KEY_MENU = 15, KEY_ENTER = 35 };
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), m_code(code), m_pressed(pressed) {}
    KeyCode getKeyCode() const { return m_code; }
    bool isPressed() const { return m_pressed; }

private:
    KeyCode m_code;
    bool m_pressed;
};

class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& name) : Event(Type::CUSTOM), m_name(name) {}
    const std::string& getEventName() const { return m_name; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

private:
    std::string m_name;
    void* m_userData = nullptr;
};

} // namespace plat::scene
