#pragma once
#include "ui/BaseControl.h"

class CPanelPartyList;

// The column of five party rows in the field's left pane: the player's own row first, then the other
// members in party order, then one empty (invite) row; without a party only the first row shows, empty.
// It assigns the members to the rows every frame and keeps at most one row selected.
class CUIPartyMemberList : public CBaseControl {
public:
    static constexpr int kFrameId = 34;
    static constexpr int kRows = 5;
    static constexpr int kPaneZOrder = -100;
    static constexpr float kTop = 203;

    static CUIPartyMemberList* create();
    static CUIPartyMemberList* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }

    bool init() override;
    virtual int GetFrameId() const { return kFrameId; }
    void onEnter() override;
    void onExit() override;
    ~CUIPartyMemberList() override;

    void OnUpdate(float dt) override;
    // The touched row becomes the selected one (a touch on the selected row unselects it).
    void OnSelectPanel(CPanelPartyList* clicked);

    CPanelPartyList* GetPanel(int i) const { return i >= 0 && i < kRows ? m_pPanel[i] : nullptr; }

    static CUIPartyMemberList* m_pInstance;

private:
    CPanelPartyList* m_pPanel[kRows] = {};
};
