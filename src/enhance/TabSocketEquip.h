#pragma once
#include "ui/FrameLayer.h"

class CItem;
class CListControl;

// The gem socket sub-tab of the socket tab (frame 1709): the player's equipment that takes gems in a
// list, one item shown with up to four sockets; a closed socket opens through the opening popup, a gem
// chosen from the gem list or the grid waits in the first open empty socket until fit sends 567, and a
// fitted gem's button opens the removal popup. The server's 363, 567 and 575 play the socket's effect
// and redraw the item.
//
// The shown item and a waiting gem are kept by id and looked up in the player's packs at each use.
class CTabSocketEquip : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabSocketEquip)
public:
    static constexpr int kFrameId = 1709;
    static constexpr int kSockets = 4;
    static constexpr int kGemSlots[kSockets] = {1331, 1342, 1350, 1351};
    static constexpr int kGemButtons[kSockets] = {1055, 1058, 1060, 1044};
    static constexpr int kOpenButtons[kSockets] = {1056, 1057, 1059, 1061};
    static constexpr int kOpenEffects[kSockets] = {1263, 1071, 1073, 1083};
    static constexpr int kExtractEffects[kSockets] = {1041, 1072, 1081, 1084};
    static constexpr int kHiddenNodes[4] = {1404, 1407, 1408, 1409};
    enum : int {
        kItemSlot = 1320,
        kName = 1371,
        kClear = 1054,
        kFit = 1043,
        kGold = 1278,
        kShowAll = 1144,
        kList = 1423,
        kBaseEffect1 = 1296,
        kBaseEffect2 = 1297
    };

    ~CTabSocketEquip() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnShortcutClick(plat::core::Ref* sender, int position, int other) override;

    CItem* GetSelectedItem() const;
    int GetSelectedSocket() const { return m_nSelectSocket; }
    // The gem a socket shows: the fitted one, or the one chosen and waiting.
    CItem* GetSocketGem(int socket) const;

    void SelFirstItem();
    void InputGem(CItem* gem);
    void UpdateEquipItemPanel();
    void SelMainItembyItemId();
    void SelMainItemPanel();
    void SelItem(CItem* item, bool reload);
    void ShowAllEquipment();
    void SetStrengthenShortCut(CItem* item);
    void ItemClear();
    void UpdateStatus();
    void OnSocketPiercing(unsigned socket);
    void OnSocketEnchant(unsigned socket);
    void OnExtractSocket(bool extracted, int socket);
    void OnFailSocketPiercing() {}
    void RefreshBaseAni();
    void SetItemClearFlag(bool on) { m_bItemClearFlag = on; }

private:
    void SetGemItem(int socket, CItem* gem);
    void GemClear(int socket);
    void SetGemSlotVisible();
    void OnFit();
    void OnButton_Clear();
    void OnButton_ShowAll();
    void OnGemButton(int socket);
    void OnOpenButton();
    void OnList_Listctrl1(CEvent* event);
    void SelectRow(int index);
    void Effect(int id);
    CListControl* List();

    unsigned m_nItemId = 0;   // the remembered (and shown) item, 0 for none
    bool m_bSelected = false; // whether an item is shown
    int m_nSelectSocket = -1;
    unsigned m_anChosenGem[kSockets] = {}; // ids of gems chosen and waiting, per socket
    bool m_bItemClearFlag = true;
};
