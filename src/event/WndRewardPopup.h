#pragma once
#include <vector>

#include "itemuse/NetMsgItem.h"
#include "ui/FrameLayer.h"

class CItem;
class CItemControl;
class CScrollControl;

// A reward entry naming an item the player already holds: its object id and the count to show (not the
// item's own stack count).
struct ITEM_ID {
    ITEM_ID() = default;
    ITEM_ID(int id, int count) : m_nId(id), m_nCount(count) {}
    int m_nId = 0;
    int m_nCount = 0;
};

// The one popup that shows what a claim or a server event has just given: a row of item slots holding
// the amounts (gold, experience, cash, tier points, tier experience, mileage, stat points, achievement
// points), the held items and the items named by table index. Opened by class name, then filled through
// GetInstance; a fill without reset adds to what is shown since the last clear. It plays its effect and
// sound on opening and closes on the next touch. It only displays.
class CWndRewardPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndRewardPopup)
public:
    static constexpr int kScroll = 1609;
    static constexpr int kTitle = 1404;
    static constexpr int kUnused = 1518;
    static constexpr int kParticles[3] = {1156, 1152, 1139};
    static constexpr float kSlotWidth = 104;
    static constexpr float kSlotGap = 20;
    static constexpr int kAmountCount = 8;

    ~CWndRewardPopup() override;
    int GetFrameId() const override { return 1007; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    // A reward slot's touch opens the item's tooltip over the popup; every other control event (the
    // blocking layer, the layout's button or list) closes the popup.
    bool OnControlEventHandler(CEvent* event) override;

    // Either list may be null. Amounts add to those shown since the last clear.
    void SetReward(std::vector<ITEM_ID>* ids, std::vector<ITEM_INDEX>* indexes, int gold, int exp, int cash, int tier,
                   int tierExp, int mileage, int statPoint, int achievementPoint, bool reset);
    // One slot per item with the item's own count, after the slots shown; the amounts stay.
    void Make(std::vector<CItem*>& items);
    // The rewards of every tier step of the race above the earlier tier up to the new one.
    void SetRewardTier(int beforeGroup, int beforeLevel, int group, int level, int race);
    void ClearData();
    void ProcessOver() { Delete(); }
    void OnButton_Button1() { Delete(); }
    void OnList_Listctrl1() {}

    const std::vector<ITEM_ID>& GetItemIds() const { return m_vecItemIds; }
    const std::vector<ITEM_INDEX>& GetItemIndexes() const { return m_vecItemIndexes; }
    // In the order of SetReward's amount arguments.
    int GetAmount(int n) const { return n >= 0 && n < kAmountCount ? m_anAmounts[n] : 0; }

private:
    CScrollControl* Scroll();
    // Widens the row's content layer to hold `slots` slots; it never shrinks.
    void Widen(CScrollControl* scroll, size_t slots);
    // A slot tagged with the running slot number, on the row's content layer; null without the row.
    CItemControl* MakeSlot(CScrollControl* scroll, int& number);
    // SetReward's slot of the running slot number: the row's slot of that number from the fill
    // before, or one made.
    CItemControl* FillSlot(CScrollControl* scroll, int& number);
    // Takes every slot off the row but the fill's own from the fill before (all of them when another
    // fill put slots of its own there), which a fill shows its entries on again.
    void KeepOwnSlots(CScrollControl* scroll);
    // Takes the fill's slots from `count` on off the row.
    void DropSlotsFrom(size_t count);
    void LayOut(CScrollControl* scroll, const std::vector<plat::scene::Node*>& slots);
    void StartParticles();

    std::vector<ITEM_ID> m_vecItemIds;
    std::vector<ITEM_INDEX> m_vecItemIndexes;
    int m_anAmounts[kAmountCount] = {};
    // The slots SetReward shows, slot n tagged n, each held once: the next fill shows its entries on
    // them again (a slot redraws only what changed), makes only those it lacks and takes the rest off.
    std::vector<CItemControl*> m_vecSlots;
    // False once Make or SetRewardTier put slots of their own on the row.
    bool m_bOwnSlotsOnly = true;
};
