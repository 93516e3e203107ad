#pragma once
#include "platform/core/geometry.h"
#include "ui/MainMenuFrameLayer.h"

class CCheckControl;
class CTabControl;

// The settings window (frame 1486): seven tabs, each of which makes its settings page on its first
// choice and then only hides and shows it; the pages go with the window. The auto-hunting page (1686)
// opens first. While the window is open the zone is not drawn. The pages live on the scrolling layer
// ("scrolltooltip") of the page area 1609, at the page place the layout marks with control 1087; the
// window going deletes them in tab order, the auto-hunting page first.
//
//   1686 auto-hunting "CWndAutoHunting"        1690 targeting "CWndSystemTarget"
//   1691 game "CWndSystemSystemGamesetting"     1692 interface "CWndSystemSystemUisetting"
//   1693 graphics "CWndSystemSystemGraphicsetting"  1694 sound "CWndSystemSystemSoundsetting"
//   1695 account "CWndSystemAccountSetting" (hidden in a bible-war zone)
class CWndSystem : public CMainMenuFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSystem)
public:
    static constexpr int kFrameId = 1486;
    enum : int {
        kTabAutoHunting = 1686,
        kTabTarget = 1690,
        kTabGame = 1691,
        kTabInterface = 1692,
        kTabGraphics = 1693,
        kTabSound = 1694,
        kTabAccount = 1695,
        kPageArea = 1609,
        kPagePlace = 1087
    };
    static constexpr const char* kPageLayerName = "scrolltooltip";

    CWndSystem();
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent*) override { return false; }

    // "On" or "Off" on a settings check box's caption, by its state.
    static void UpdateCheckControlString(CCheckControl* check);
    void AlramUpdate() {}
    // The auto-hunting tab chosen.
    void SetBeginTab();
    CTabControl* GetBaseTab() const { return m_pBaseTab; }
    const plat::core::Vec2& GetPageOrigin() const { return m_vPageOrigin; }

protected:
    ~CWndSystem() override;

private:
    CTabControl* m_pBaseTab = nullptr;
    plat::core::Vec2 m_vPageOrigin;
    bool m_bZoneHidden = false;
};
