#pragma once
#include "ui/FrameLayer.h"

// The field's left pane (frame 1926). So far it holds the party member list; its quest and target
// tabs come with their features.
class CWndLeftPane : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndLeftPane)
public:
    static constexpr int kFrameId = 1926;

    int GetFrameId() const override { return kFrameId; }
    // The pane from its layout, then the party member list in it (z order -100).
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;

    // Puts the party member list into a new pane; the party (social/) registers it.
    using PartyListHook = void (*)(CWndLeftPane* pane);
    static void SetPartyListHook(PartyListHook hook) { m_pfnPartyList = hook; }
    static inline PartyListHook m_pfnPartyList = nullptr;
};
