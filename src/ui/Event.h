#pragma once

namespace plat::core {
class Ref;
}

// The event a control reports to its window (and a message box to its caller's callback): what
// happened, which control (its id from the layout) and the node that sent it. Built as a local value by
// the producer; the receiver uses it only during the call.
class CEvent {
public:
    CEvent(int controlId = 0, plat::core::Ref* sender = nullptr, int eventValue = 0)
        : m_nControlId(controlId), m_pSender(sender), m_nEventValue(eventValue) {}
    // Events of some controls carry more (a list's carries the control touched in a row).
    virtual ~CEvent() = default;
    CEvent(const CEvent&) = default;
    CEvent& operator=(const CEvent&) = default;

    int GetControlId() const { return m_nControlId; }
    plat::core::Ref* GetSender() const { return m_pSender; }
    int GetEventValue() const { return m_nEventValue; }
    void SetEventValue(int value) { m_nEventValue = value; }

private:
    int m_nControlId;
    plat::core::Ref* m_pSender;
    int m_nEventValue;
};
