/*
 * Keeps the events of a frame in an array indexed by kind number, so adding, finding and clearing
 * each come down to a range check and one slot.
 */
#include "render/FrameEvent3D.h"

std::unique_ptr<FrameEvent3D> FrameEvent3Ds::CreateFrameEvent3D(int type) {
    switch (type) {
    case FrameEvent3D::TYPE_HIT: return std::make_unique<FrameEvent3D_Hit>();
    case FrameEvent3D::TYPE_CAMERA: return std::make_unique<FrameEvent3D_Camera>();
    case FrameEvent3D::TYPE_SOUND: return std::make_unique<FrameEvent3D_Sound>();
    case FrameEvent3D::TYPE_TEXT: return std::make_unique<FrameEvent3D_Text>();
    case FrameEvent3D::TYPE_SFX: return std::make_unique<FrameEvent3D_SFX>();
    case FrameEvent3D::TYPE_TRAIL: return std::make_unique<FrameEvent3D_Trail>();
    case FrameEvent3D::TYPE_EFFECT: return std::make_unique<FrameEvent3D_Effect>();
    // A new kind in the enum needs a case here; without one AddFrameEvent3D returns null even for
    // a number in range.
    default: return nullptr;
    }
}

FrameEvent3D* FrameEvent3Ds::AddFrameEvent3D(int type) {
    if (type < 0 || type >= FrameEvent3D::TYPE_COUNT) return nullptr;
    std::unique_ptr<FrameEvent3D>& slot = m_events[static_cast<size_t>(type)];
    // An event already in the slot is kept with its fields: adding kind 2 twice returns the same
    // sound event.
    if (!slot) slot = CreateFrameEvent3D(type);
    return slot.get();
}

void FrameEvent3Ds::ClearFrameEvent3D(int type) {
    if (type < 0 || type >= FrameEvent3D::TYPE_COUNT) return;
    // Pointers obtained earlier for this kind dangle afterwards.
    m_events[static_cast<size_t>(type)].reset();
}

FrameEvent3D* FrameEvent3Ds::GetFrameEvent3D(int type) const {
    if (type < 0 || type >= FrameEvent3D::TYPE_COUNT) return nullptr;
    return m_events[static_cast<size_t>(type)].get();
}
