#pragma once
#include <cstdint>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CTabControl;
namespace plat::scene {
class Layer;
}

// The relic window (frame 1409): a help button and one page tab (1691) over an empty layer placed at
// the layout's entry 1087. The relics themselves live in the player's relic state; nothing in the client
// opens this window by name (its frame id does) and its refreshes show nothing yet.
class CWndNatuerWindow : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndNatuerWindow)
public:
    static constexpr int kFrameId = 1409;
    static constexpr int kHelp = 1043, kTab = 1691, kLayerPlace = 1087;

    ~CWndNatuerWindow() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void OnTouchClose(plat::core::Ref* sender) override;
    void OnUpdate(float) override {}

    // The page tab marked and its page taken as the current one.
    void SetBeginTab();
    void SetCurrentTapLayer(int tabId);
    void AddChildTab(int tabId);
    void OnBnClickedTab3() { SetCurrentTapLayer(kTab); }

    // The relic messages' refreshes and the help: nothing to show yet.
    void SetCollectionUi(int) {}
    void UpdateAlrm() {}
    void ClearTab() {}
    void OnClickedHelp() {}
    void OnUpdateCompound(uint64_t) {}
    void OnUpdateCreateRelics(uint64_t, int) {}
    void OnUpdateEquipRelics(uint64_t, int, bool) {}

    const plat::core::Vec2& GetLayerPlace() const { return m_vLayerPlace; }
    plat::scene::Layer* GetLayer() const { return m_pLayer; }
    int GetCurrentTabId() const { return m_nCurrentTab; }
    CFrameLayer* GetCurrentTabWindow() const { return m_pCurrentTabWindow; }

private:
    plat::core::Vec2 m_vLayerPlace{0, 0};
    plat::scene::Layer* m_pLayer = nullptr; // a child of the window
    CTabControl* m_pTab = nullptr;
    CFrameLayer* m_pCurrentTabWindow = nullptr; // the page the tab control opened, not owned
    int m_nCurrentTab = -1;
};
