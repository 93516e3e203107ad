/*
 * Shows rewards as a centred row of item slots in a horizontally scrolling layer. A fill widens
 * the layer, makes or reuses slots, sets their contents and then places them. SetReward keeps
 * running totals and lists, so several rewards can share one popup, and it reuses the slots held
 * in m_vecSlots. Make and SetRewardTier add slots outside that vector and clear m_bOwnSlotsOnly,
 * which tells the next SetReward to empty the row first. Quest code and the HUD reach the popup
 * through functions handed over at install.
 */
#include "event/WndRewardPopup.h"

#include <algorithm>

#include "controls/LabelControl.h"
#include "controls/ScrollControl.h"
#include "data/LocalText.h"
#include "features/PropTier.h"
#include "growth/CollectionManager.h"
#include "hud/UILayer.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "platform/scene/actions.h"
#include "platform/scene/layer.h"
#include "quest/QuestWindowLink.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"
#include "ui/ScrollViewEx.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndRewardPopup, CFrameLayer)

namespace {

constexpr int kGoldItem = 5431; // the gold pseudo-item of the tier rewards
constexpr int kBlockTouchPriority = -123;
constexpr int kBlockZOrder = 999;

// Amount n of SetReward's order as its pseudo-item.
void ShowAmount(CItemControl& slot, int n, int amount) {
    // n is an index into m_anAmounts. The default takes index 7 and anything beyond it, so another
    // kind of amount needs a case of its own or it shows as achievement points.
    switch (n) {
    case 0: slot.SetGold(amount); break;
    case 1: slot.SetExp(amount); break;
    case 2: slot.SetCash(amount); break;
    case 3: slot.SetTier(amount); break;
    case 4: slot.SetTierExp(amount); break;
    case 5: slot.SetMileage(amount); break;
    case 6: slot.SetStatpoint(amount); break;
    default: slot.SetAchievementPoint(amount); break;
    }
}

// The quest rewards (daily and local quests, the accumulated daily rewards): centred, guide on, opening
// animation; the item is listed when it has an index and a number.
void OpenQuestReward(int item, int number, int gold, int exp, int tierPoints, bool clear) {
    OPEN_UIFRAME("CWndRewardPopup", 0, true, true);
    CWndRewardPopup* popup = CWndRewardPopup::GetInstance();
    if (!popup) return;
    std::vector<ITEM_INDEX> items;
    if (item != 0 && number != 0) items.push_back({item, number, false, 0});
    // The tier points go in as the fourth amount (tier), not as tierExp. With clear false the
    // reward is added to what the open popup already holds. The local list may end here because
    // SetReward copies its entries.
    popup->SetReward(nullptr, &items, gold, exp, 0, tierPoints, 0, 0, 0, 0, clear);
}

// A monster-collection coin that can still raise a monster lights the collection's notice (7).
void CheckCollectionNotice(CItemControl& slot) {
    CCollectionManager::OnNewItem(slot.GetItem());
}

// The tier promotion's popup, opened by the HUD's celebration.
void FillTierReward(int beforeGroup, int beforeLevel, int group, int level, int race) {
    // This only fills a popup that is already open, and does nothing without one; OpenQuestReward
    // opens its own.
    if (CWndRewardPopup* popup = CWndRewardPopup::GetInstance())
        popup->SetRewardTier(beforeGroup, beforeLevel, group, level, race);
}

} // namespace

// Gives back the reference FillSlot took on each slot. The instance pointer is cleared only when
// it is this popup, so another one registered since then stays reachable.
CWndRewardPopup::~CWndRewardPopup() {
    for (CItemControl* slot : m_vecSlots) slot->release();
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndRewardPopup::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    // A reward shown while a draw result is up waits for that window, which shows the popup when it goes.
    if (CRootLayer* root = CRootLayer::PeekInstance())
        if (root->FindFrame("CWndItemSelectResultWindow")) setVisible(false);
    if (CScrollControl* scroll = Scroll()) scroll->setVisible(true);
    (void)GetNodeAt(kUnused);
    // The particles are stopped here and started by the delayed action below, which looks them up
    // again by id instead of keeping these pointers.
    for (int id : kParticles)
        if (auto* particle = Control<FRKParticleNode3D>(id)) {
            particle->Stop();
            particle->SetAutoRemove(false);
        }
    runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(0.05f),
                                            plat::scene::CallFunc::create([this] { StartParticles(); }), nullptr));
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayWithFileName("snd_reward.mp3", 1.0f, false);
    // The blocking layer reaches a screen's size past each side of the popup, so that it covers the whole
    // screen wherever the popup is placed (after this) and any touch closes it.
    const float width = static_cast<float>(RES_HUD.width), height = static_cast<float>(RES_HUD.height);
    // With a HUD 1280 wide the layer is 3840 wide and starts at -1280. For a popup standing at x =
    // 300 it runs from -980 to 2860, past both screen edges.
    if (CMenuEx* block = CFactoryControl::MakeBlockTouchLayer(plat::core::Size(3 * width, 3 * height), this, -1)) {
        block->setTouchPriority(kBlockTouchPriority);
        block->setPosition(-width, -height);
        addChild(block, kBlockZOrder);
    }
    return built;
}

void CWndRewardPopup::StartParticles() {
    for (int id : kParticles)
        if (auto* particle = Control<FRKParticleNode3D>(id)) particle->Start();
}

// The first touch closes the popup, wherever it lands.
bool CWndRewardPopup::OnControlEventHandler(CEvent*) {
    Delete();
    return true;
}

// Fetching the control also sets its view to horizontal, so each fill that starts here gets the
// right direction. The result can be null, which the helpers taking a scroll accept.
CScrollControl* CWndRewardPopup::Scroll() {
    auto* scroll = Control<CScrollControl>(kScroll);
    if (scroll && scroll->GetScrollView())
        scroll->GetScrollView()->setDirection(plat::scene::ScrollView::Direction::HORIZONTAL);
    return scroll;
}

// Only ever grows the layer, so a short row after a long one is centred in the wider layer. It has
// to run before LayOut, which takes the centre from the layer's size.
void CWndRewardPopup::Widen(CScrollControl* scroll, size_t slots) {
    if (!scroll || !scroll->GetLayer()) return;
    const plat::core::Size size = scroll->GetLayer()->getContentSize();
    const float width = static_cast<float>(slots) * kSlotWidth;
    if (size.width < width) scroll->SetLayerSize(plat::core::Size(width, size.height));
}

// number serves as the new control's id and moves on only when a slot was made, so a failure
// leaves no gap. The slot starts at 0,0 until LayOut places it, and the popup keeps no reference
// of its own.
CItemControl* CWndRewardPopup::MakeSlot(CScrollControl* scroll, int& number) {
    if (!scroll || !scroll->GetLayer()) return nullptr;
    CItemControl* slot = CFactoryControl::MakeItemControl(this, plat::core::Vec2(0, 0), number, scroll,
                                                          plat::core::Vec2(0, 0), "ui_item_default_slot.png", 0);
    if (!slot) return nullptr;
    ++number;
    scroll->GetLayer()->addChild(slot);
    return slot;
}

// number is also the index into m_vecSlots. With three slots kept, numbers 0 to 2 reuse them, and
// number 3 makes a fourth and appends it, so index and number stay in step.
CItemControl* CWndRewardPopup::FillSlot(CScrollControl* scroll, int& number) {
    if (static_cast<size_t>(number) < m_vecSlots.size()) return m_vecSlots[static_cast<size_t>(number++)];
    CItemControl* slot = MakeSlot(scroll, number);
    if (!slot) return nullptr;
    // The vector's own reference keeps the pointer valid even if the layer lets go of the slot;
    // DropSlotsFrom or the destructor releases it.
    slot->retain();
    m_vecSlots.push_back(slot);
    return slot;
}

// Decides whether the next fill can reuse its slots. They are kept only if no other fill has added
// to the row and each still sits on the current layer; otherwise the row is emptied.
void CWndRewardPopup::KeepOwnSlots(CScrollControl* scroll) {
    plat::scene::Node* layer = scroll ? scroll->GetLayer() : nullptr;
    if (!layer) return DropSlotsFrom(0);
    const bool ownOnLayer = std::all_of(m_vecSlots.begin(), m_vecSlots.end(),
                                        [layer](CItemControl* slot) { return slot->getParent() == layer; });
    if (!m_bOwnSlotsOnly || !ownOnLayer) {
        DropSlotsFrom(0);
        // Collected first, because removing a child while walking getChildren would change the
        // list under the loop.
        std::vector<plat::scene::Node*> others;
        for (plat::scene::Node* child : layer->getChildren())
            if (dynamic_cast<CItemControl*>(child)) others.push_back(child);
        for (plat::scene::Node* slot : others) slot->removeFromParent();
    }
    m_bOwnSlotsOnly = true;
}

// Drops the kept slots from index count on. Each leaves its parent before the release, so the
// reference held here keeps it alive through the removal.
void CWndRewardPopup::DropSlotsFrom(size_t count) {
    for (size_t n = count; n < m_vecSlots.size(); ++n) {
        m_vecSlots[n]->removeFromParent();
        m_vecSlots[n]->release();
    }
    // Shrinks only: a count above the size would otherwise pad the vector with null pointers.
    if (count < m_vecSlots.size()) m_vecSlots.resize(count);
}

// Centres the row across the layer, 42 below its middle: a layer 200 high puts it at y = 58.
void CWndRewardPopup::LayOut(CScrollControl* scroll, const std::vector<plat::scene::Node*>& slots) {
    if (!scroll || !scroll->GetLayer()) return;
    const plat::core::Size size = scroll->GetLayer()->getContentSize();
    AutoAlignNodeCenterHorizontal(slots, plat::core::Vec2(size.width * 0.5f, size.height * 0.5f - 42), kSlotGap);
}

// Empties the data only; the slots on screen stay until the next fill.
void CWndRewardPopup::ClearData() {
    m_vecItemIds.clear();
    m_vecItemIndexes.clear();
    std::fill(std::begin(m_anAmounts), std::end(m_anAmounts), 0);
}

// Adds to the stored reward unless reset is set, then shows the whole sum again. Gold 100 with
// reset, then gold 50 and exp 20 without it, gives two slots: 150 gold and 20 exp. Either list may
// be null.
void CWndRewardPopup::SetReward(std::vector<ITEM_ID>* ids, std::vector<ITEM_INDEX>* indexes, int gold, int exp,
                                int cash, int tier, int tierExp, int mileage, int statPoint, int achievementPoint,
                                bool reset) {
    if (reset) ClearData();
    CScrollControl* scroll = Scroll();
    // The row's slots go but for the fill's own, which show the entries again; the scroll control's
    // own parts on the layer (its menu, arrows) stay.
    KeepOwnSlots(scroll);
    // The order must match the cases in ShowAmount, since the index alone says which kind an
    // amount is.
    const int added[kAmountCount] = {gold, exp, cash, tier, tierExp, mileage, statPoint, achievementPoint};
    for (int i = 0; i < kAmountCount; ++i) m_anAmounts[i] += added[i];
    if (ids) m_vecItemIds.insert(m_vecItemIds.end(), ids->begin(), ids->end());
    if (indexes) m_vecItemIndexes.insert(m_vecItemIndexes.end(), indexes->begin(), indexes->end());

    const size_t amounts = static_cast<size_t>(
        std::count_if(std::begin(m_anAmounts), std::end(m_anAmounts), [](int amount) { return amount != 0; }));
    // Counts every listed item, including ones the player may turn out not to hold, so the layer
    // can be wider than the row needs but not too narrow.
    Widen(scroll, amounts + m_vecItemIds.size() + m_vecItemIndexes.size());

    std::vector<plat::scene::Node*> slots;
    // One counter runs through all three loops, so amounts come first, then items by id, then
    // items by index.
    int number = 0;
    for (int i = 0; i < kAmountCount; ++i) {
        if (m_anAmounts[i] == 0) continue;
        if (CItemControl* slot = FillSlot(scroll, number)) {
            ShowAmount(*slot, i, m_anAmounts[i]);
            slots.push_back(slot);
        }
    }
    // Without the player the items wait in the lists for a later call.
    if (CUser2D* player = CUser2D::GetActiveUser()) {
        for (const ITEM_ID& entry : m_vecItemIds) {
            CItem* item = player->GetItem(static_cast<unsigned long>(entry.m_nId));
            // An id the player does not hold gets no slot but stays in the list, so a later call
            // without reset tries it again.
            if (!item) continue;
            if (CItemControl* slot = FillSlot(scroll, number)) {
                slot->SetItem(item, true, true, false, false, false);
                // Shows the count from the reward entry, where Make shows the item's own number.
                slot->SetItemNum(entry.m_nCount);
                CheckCollectionNotice(*slot);
                slots.push_back(slot);
            }
        }
        for (const ITEM_INDEX& entry : m_vecItemIndexes) {
            if (CItemControl* slot = FillSlot(scroll, number)) {
                slot->SetItem(entry.m_nIndex, entry.m_nCount, true, true, false, entry.m_bBound, entry.m_nExtra);
                CheckCollectionNotice(*slot);
                slots.push_back(slot);
            }
        }
    }
    // number is now the count of slots in use. If the last fill had five and this one three, slots
    // 3 and 4 go.
    DropSlotsFrom(static_cast<size_t>(number));
    LayOut(scroll, slots);
}

void CWndRewardPopup::Make(std::vector<CItem*>& items) {
    CScrollControl* scroll = Scroll();
    // These slots are not put in m_vecSlots, so the flag makes the next SetReward clear them from
    // the layer.
    m_bOwnSlotsOnly = false;
    Widen(scroll, items.size());
    std::vector<plat::scene::Node*> slots;
    int number = 0;
    for (CItem* item : items) {
        if (!item) continue;
        if (CItemControl* slot = MakeSlot(scroll, number)) {
            slot->SetItem(item, true, true, false, false, false);
            slot->SetItemNum(item->GetItemNum());
            slots.push_back(slot);
        }
    }
    LayOut(scroll, slots);
}

// Lists the rewards of every tier passed, not just the one reached. A tier's key is group * 100 +
// level, which orders correctly while levels stay below 100. Going from group 1 level 3 to group 2
// level 1 takes the keys above 103 up to and including 201.
void CWndRewardPopup::SetRewardTier(int beforeGroup, int beforeLevel, int group, int level, int race) {
    ClearData();
    const int from = beforeGroup * 100 + beforeLevel;
    const int to = group * 100 + level;
    std::vector<std::pair<int, int>> pairs;
    if (const CPropTier* table = CPropTier::GetInstance()) {
        for (const PropTier* record : table->GetVecTier(race)) {
            if (!record) continue;
            const int key = record->group * 100 + record->level;
            // Stopping here relies on the table being in ascending key order; a lower key after
            // this record would be missed.
            if (key > to) break;
            if (key <= from) continue;
            if (record->gold != 0) pairs.emplace_back(kGoldItem, static_cast<int>(record->gold));
            // Items and counts are paired by position, so an entry without a partner in the other
            // list is left out.
            const size_t count = std::min(record->rewardItems.size(), record->rewardCounts.size());
            for (size_t i = 0; i < count; ++i) pairs.emplace_back(record->rewardItems[i], record->rewardCounts[i]);
        }
    }
    CScrollControl* scroll = Scroll();
    m_bOwnSlotsOnly = false;
    Widen(scroll, pairs.size());
    std::vector<plat::scene::Node*> slots;
    int number = 0;
    for (const auto& [index, count] : pairs)
        if (CItemControl* slot = MakeSlot(scroll, number)) {
            slot->SetItem(index, count, true, true, false, false, 0);
            slots.push_back(slot);
        }
    if (auto* title = Control<CLabelControl>(kTitle)) title->SetString(LocalText("계급 달성 보상"));
    LayOut(scroll, slots);
}

// ---- Installed by the floor list.
void InstallWndRewardPopup() {
    SetQuestRewardOpener(&OpenQuestReward);
    CUILayer::SetTierRewardFill(&FillTierReward);
    INSTALL_FRAME_WINDOW(CWndRewardPopup, 1007);
}
