#pragma once
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CListControl;
class CTabControl;
class CTextBox;
struct PropCharacteristic;

// One trait slot of a row: its name, icon and level (or "비활성화" while the loaded page lacks it).
class CWndCharacteristicSlotPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacteristicSlotPanel)
public:
    static constexpr int kFrameId = 1080;
    static constexpr int kName = 1371, kIcon = 1518, kLevel = 1382;
    static CWndCharacteristicSlotPanel* create();
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }
    void Make(int key);
    void UpdateStatus() { Make(m_nKey); }
    int GetKey() const { return m_nKey; }

private:
    ~CWndCharacteristicSlotPanel() override;
    int m_nKey = -1;
};

// One row of the traits window: the traits that open at one character level, side by side.
class CWndCharacteristicPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacteristicPanel)
public:
    static constexpr int kFrameId = 1052;
    static constexpr int kList = 1423, kLevel = 1371;
    static CWndCharacteristicPanel* create();
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    // Trait keys of the row's level-1 records, in key order.
    void Make(const std::vector<const PropCharacteristic*>& records);
    void UpdateStatus();
    void ClearRadioBtn();
    CListControl* GetListControl();
    int GetOpenLevel() const { return m_nOpenLevel; }
    const std::vector<CWndCharacteristicSlotPanel*>& GetSlots() const { return m_vecSlotPanel; }
    // The slot last chosen, kept per character under one key for every row and page: saved on each
    // refresh, and chosen again (its popup opened) when a row is built.
    static std::string GetStringLastSelStat();
    void SaveListLastPanel();
    int GetSelectIndex() const { return m_nSelectIndex; }

private:
    // A touched trait row opens its popup.
    void OnList_List(CEvent* event);
    ~CWndCharacteristicPanel() override;
    void SelListLastPanel(const std::vector<const PropCharacteristic*>& records);
    std::vector<CWndCharacteristicSlotPanel*> m_vecSlotPanel;
    std::vector<int> m_vecKey;
    int m_nOpenLevel = -1;
    int m_nSelectIndex = 0;
};

// The traits tab of the character window: one trait page at a time as rows of slots, the unspent
// points, three page tabs and the reset button; a slot opens the detail popup.
class CWndCharacteristicInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacteristicInfo)
public:
    static constexpr int kFrameId = 1049;
    static constexpr int kList = 1423, kPoints = 1404, kReset = 1043, kPopupPlace = 1087;
    static constexpr int kPageTabs[3] = {1686, 1690, 1691};
    static constexpr int kGreyTag = 1004; // the grey copy over a page tab not loaded
    int GetFrameId() const override { return kFrameId; }
    ~CWndCharacteristicInfo() override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    // A touch on a worn item's slot, handed on by the character inventory: the item's tooltip.
    void OnShortcutClick(plat::core::Ref* sender, int id, int bag) override;

    void SetPage(int page);
    void MakeList();
    // The page's first row, the item list and the applied page change nothing here; the description
    // only looks its controls (1518, 1407, 1703) up.
    void FirstPanel() {}
    void MakeItemList() {}
    void SetDesc();
    void OnCharacteristicPageApply() {}
    void UpdateStatus();
    void UpdateLabelInfo();
    void UpdatePageBtn();
    void CheckClearBtn();
    void ClearPanelRadioBtn(int level);
    // The page reset's question with its price: reset tickets while the player carries one, else rubies.
    static std::string ResetQuestion();
    void OpenCharacteristicPopup(const PropCharacteristic* record);
    int GetSelectPage() const { return m_nSelectPage; }
    const std::vector<CWndCharacteristicPanel*>& GetRows() const { return m_vecPanel; }

    // The reset button: with something spent, the question of the page reset, whose yes sends it.
    void ResetStats();

private:
    void OnTab(int tab);

    plat::core::Vec2 m_vPopupPos{0, 0};
    CTabControl* m_pPageTab = nullptr;
    int m_nCurTabId = 1686;
    int m_nSelectPage = 1;
    std::vector<CWndCharacteristicPanel*> m_vecPanel;
};

// One trait of the loaded page in detail, with the button that activates it or raises its level.
class CWndCharacteristicPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacteristicPopup)
public:
    static constexpr int kFrameId = 1377;
    static constexpr int kName = 1371, kIcon = 1518, kLevel = 1382, kCaption = 1393, kEffect = 1703, kNextEffect = 1704,
                         kPoints = 1410, kGold = 1278, kButton = 1043, kEffectA = 1296, kEffectB = 1297;
    static constexpr const char* kLevelUpSound = "sound_ui_cha_stat_levelup.mp3";
    int GetFrameId() const override { return kFrameId; }
    ~CWndCharacteristicPopup() override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnTouchClose(plat::core::Ref* sender) override;

    void Make(int key);
    void UpdateStatus();
    void OnLevelUp();
    int GetKey() const { return m_nKey; }

private:
    void OnButton();
    void SetEffectText(int id, const PropCharacteristic* record);
    int m_nKey = -1;
};
