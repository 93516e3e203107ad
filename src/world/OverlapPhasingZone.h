#pragma once
#include <string>

#include "platform/scene/action.h"

class CZoneLayer2D;

// The fade from one phasing state to the current one, run on the zone layer: over its duration the
// phasing layers the previous state listed and the current one does not fade out (opacity 255 down
// to 0, hidden at the end), and those the current one lists and the previous one lacked fade in
// (0 up to 255). Layers both list are left alone.
class COverlapPhasingZone : public plat::scene::ActionInterval {
public:
    // Autoreleased; null for a negative duration.
    static COverlapPhasingZone* create(float duration, CZoneLayer2D* layer, const std::string& previous);

    COverlapPhasingZone* clone() const override;
    COverlapPhasingZone* reverse() const override;
    // The first step starts the fade at progress 0; later steps add their time.
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override;

    const std::string& GetPrevious() const { return m_strPrevious; }

private:
    bool m_bFirstStep = true;
    float m_fTime = 0;
    CZoneLayer2D* m_pLayer = nullptr;
    std::string m_strPrevious;
};
