#pragma once
#include <map>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CItem;
class CItemControl;
class CListControl;
class CTabEnhanceSocketListPanel;

// The socket tab of the enhance window (frame 1357): a host for the gem socket sub-tab (1686,
// "CTabSocketEquip") and the gem synthesis sub-tab (1690), and the owner of the gem list both use: one
// row per gem of the inventory, the highest grade first. A touched row hands its gem to the current
// sub-tab.
//
// Rows whose count the synthesis slots took to 0 leave the list and are kept (one reference held on
// each) until their gem comes back or the list is made again. Rows name their gems by id: a message may
// free a gem while its row shows.
class CTabEnhanceSocketCreate : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabEnhanceSocketCreate)
public:
    static constexpr int kFrameId = 1357;
    enum : int { kTabEquip = 1686, kTabSynthesis = 1690, kGemList = 1423, kSubTabPlace = 1035 };

    ~CTabEnhanceSocketCreate() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnShortcutClick(plat::core::Ref* sender, int position, int other) override;

    void BeginTab();
    void UpdateItemChangeCheck(bool changed);
    void UpdateStatus() {}
    void UpdateGemList();
    CTabEnhanceSocketListPanel* GetGemPanel(CItem* gem);
    bool AddDeleteGemPanel(CItem* gem);
    void DeleteGemList(CTabEnhanceSocketListPanel* row);
    void RemoveDelMap();
    void RefreshBaseAni();
    CFrameLayer* SetCurrentTapLayer(int tabId);
    int GetCurrentTab() const { return m_nCurrentTab; }

private:
    void OnTab1();
    void OnTab2();
    void OnList_Listctrl1(CEvent* event);
    CListControl* GemList();

    CFrameLayer* m_pCurrentFrame = nullptr;                      // not owned
    std::map<unsigned, CTabEnhanceSocketListPanel*> m_mapDelete; // by gem id
    plat::core::Vec2 m_vSubTabOrigin;
    int m_nCurrentTab = kTabEquip;
};

// A gem row of the socket tab's list (frame 1233): the gem with its count, its name, its first option.
class CTabEnhanceSocketListPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabEnhanceSocketListPanel)
public:
    static constexpr int kFrameId = 1233;
    static CTabEnhanceSocketListPanel* create();
    ~CTabEnhanceSocketListPanel() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    void Make(int index, CItem* gem, plat::scene::Node* panel);
    // The shown count moves by delta; at 0 the row leaves the list.
    void UpdateItemCount(int delta);
    CItem* GetItem() const;
    unsigned GetItemId() const { return m_nItemId; }
    plat::scene::Node* GetPanelControl() const { return m_pPanel; }
    int GetIndex() const { return m_nIndex; }
    int GetShownCount();

private:
    int m_nIndex = 0;
    unsigned m_nItemId = 0;                 // the inventory's gem
    CItemControl* m_pItemControl = nullptr; // not owned
    plat::scene::Node* m_pPanel = nullptr;  // not owned: the list's panel holding the row
};

// An equipment row of the gem socket tab's list (frame 1225): the item, its name, a worn mark and up to
// four socket images by gem colour.
class CTabEnhanceSocketEquipPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabEnhanceSocketEquipPanel)
public:
    static constexpr int kFrameId = 1225;
    static constexpr int kSocketImages[4] = {1518, 1529, 1540, 1548};
    static constexpr int kOpenMarks[4] = {1549, 1550, 1551, 1552};
    static constexpr int kWornMarkTag = 218;
    static CTabEnhanceSocketEquipPanel* create();
    ~CTabEnhanceSocketEquipPanel() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    void Make(int index, CItem* item);
    CItem* GetItem() const;
    unsigned GetItemId() const { return m_nItemId; }
    int GetIndex() const { return m_nIndex; }
    void UpdateSocketImg();
    void UpdateEquipItemImg();

private:
    int m_nIndex = 0;
    unsigned m_nItemId = 0; // the item, looked up in the player's packs at each use
};
