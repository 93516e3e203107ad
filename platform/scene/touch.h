#pragma once
#include "platform/core/geometry.h"
#include "platform/core/ref.h"

// One finger on the screen. Locations are in design units with the origin at the lower left (the
// scene's space); the "in view" forms keep the screen's top-left origin.
namespace plat::scene {

class Touch : public core::Ref {
public:
    Touch() = default;
    int getID() const { return m_id; }
    core::Vec2 getLocation() const { return m_location; }
    core::Vec2 getPreviousLocation() const { return m_previous; }
    core::Vec2 getStartLocation() const { return m_start; }
    core::Vec2 getDelta() const { return m_location - m_previous; }
    core::Vec2 getLocationInView() const { return m_locationInView; }

    // Set by the view as the finger goes down and moves.
    void setTouchInfo(int id, const core::Vec2& location, const core::Vec2& locationInView, bool start) {
        m_id = id;
        m_previous = start ? location : m_location;
        if (start) m_start = location;
        m_location = location;
        m_locationInView = locationInView;
    }

private:
    int m_id = 0;
    core::Vec2 m_location, m_previous, m_start, m_locationInView;
};

} // namespace plat::scene
