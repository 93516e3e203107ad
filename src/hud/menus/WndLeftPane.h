#pragma once
#include "ui/FrameLayer.h"

// The field's left pane (frame 1926), which the HUD layer makes once per HUD: the quest tracker (its
// tab 0) two units below the tab-button row, and the party member list. The target and bible-war tabs
// come with their features.
class CWndLeftPane : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndLeftPane)
public:
    static constexpr int kFrameId = 1926;

    int GetFrameId() const override { return kFrameId; }
    static constexpr int kQuestTabButton = 1364;

    // The pane from its layout, placed 190 units (less the quest tab button's height) below the top of
    // the HUD; then the quest tracker and the party member list in it (z order -100). The tracker is
    // made even when the layout is missing, and only when none exists (one tracker).
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    // No full-area touch catcher: touches on the pane's empty areas reach the HUD and the world.
    plat::scene::MenuItem* AddTouchLayer(const plat::core::Size&, bool, const plat::core::Vec2&, const plat::core::Vec2&,
                                         float, int, const plat::core::Color3B&) override {
        return nullptr;
    }
    // The quest tab: the tracker shows and refreshes itself.
    void ShowQuest();
    // False: out to the left by its width, fading out; true: back to its place, fading in; 0.3 s each.
    // The targets are its place from Initialize, so that a slide cut short by the other never leaves
    // the pane elsewhere; asked for the side it is on (or going to), it does nothing.
    void ActionSlide(bool in);
    bool IsSlidOut() const { return m_bSlidOut; }
    const plat::core::Vec2& GetHomePosition() const { return m_vecHome; }

    // Puts the party member list into a new pane; the party (social/) registers it.
    using PartyListHook = void (*)(CWndLeftPane* pane);
    static void SetPartyListHook(PartyListHook hook) { m_pfnPartyList = hook; }
    static inline PartyListHook m_pfnPartyList = nullptr;

protected:
    ~CWndLeftPane() override;

private:
    plat::core::Vec2 m_vecHome;
    bool m_bSlidOut = false;
};
