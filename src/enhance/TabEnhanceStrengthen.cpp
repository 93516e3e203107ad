/*
 * Runs the strengthening of one item: the player taps an item and a material in the window's grid,
 * the tab shows the next level's effect, cost and success rate, sends the request and presents the
 * result. OnShortcutClick fills the two slots; ShowEnhanceInfo then sets the amounts that the
 * start button and OnStrengthenStart test. Item and material are kept as inventory ids and looked
 * up at each use, so one that has left the inventory reads as null. From a sent request until
 * ResultProcess handles its answer, m_bAniPlay blocks grid taps and further starts.
 */
#include "enhance/TabEnhanceStrengthen.h"

#include <cmath>

#include "controls/LabelControl.h"
#include "controls/TabControl.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropMisc.h"
#include "data/PropText.h"
#include "data/Script.h"
#include "enhance/EnhanceHooks.h"
#include "enhance/EnhanceResultPopups.h"
#include "enhance/WndEnhance.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "itemuse/ItemControl.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/CharacterInven.h"
#include "itemwindows/ItemTooltip.h"
#include "menus/WndConvenientMenu.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/GuideService.h"
#include "shell/SystemNotice.h"
#include "ui/ColorDefs.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using plat::core::Color3B;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CTabEnhanceStrengthen, CFrameLayer)

namespace {

constexpr int kStatLabels[] = {1371, 1404, 1407, 1408, 1373, 1378, 1409, 1410, 1379, 1380};
const Color3B kNoticeColour(255, 255, 128);
const Color3B kNoticeOutline(0, 0, 0);

// Null while no player is active; the lookups by id below then answer null or 0.
CContainer* PlayerContainer() {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetContainer() : nullptr;
}

CPropMisc* Misc() {
    return CPropMisc::GetInstance();
}

// Decides which slot a tapped item is for: OnShortcutClick puts a qualifying item in the item slot
// and tries the others as material.
bool Qualifies(CItem* item) {
    return item->IsWeaponAndArmorAndAccAndAssistant() && !item->IsUnidentified() && item->CanStrengthen();
}

// Without the tables the maximum is 0, so even a +0 item counts as being at its maximum and no
// start is possible.
int MaxLevel(CItem* item) {
    return Misc() ? Misc()->GetMaxLevel(item) : 0;
}

// The three materials of an item's next level (the seal's one; -1 for an absent one).
std::vector<int> NextMaterials(CItem* item) {
    CPropMisc* misc = Misc();
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!misc || !prop) return {};
    // Table rows are keyed by the level to be reached: a +4 item reads row 5. The -1 entries never
    // match a chosen material, whose index is above 0.
    const int next = item->GetEnhanceLevel() + 1;
    if (item->IsSeal()) {
        const EnhanceSeal* seal = misc->GetEnhanceSeal(item->GetIndex(), next);
        return {seal ? seal->sealMaterialItem : -1};
    }
    const ENHANCE* row = misc->GetEnhance(next, prop->itemKind);
    if (!row) return {-1, -1, -1};
    return {row->materialItem[0], row->materialItem[1], row->materialItem[2]};
}

// value(L) = trunc(base x rate(L) + L) in single precision.
int LevelValue(int base, int level, int kind) {
    // The cast drops the fraction only after the level is added: base 50 at rate 1.25 and level 3
    // gives 62.5 + 3 = 65.5, so 65.
    const float rate = Misc() ? Misc()->GetIncreaseRate(level, kind) : 1.0f;
    return static_cast<int>(static_cast<float>(base) * rate + static_cast<float>(level));
}

std::string Number(int value) {
    return LocalText(" %d", value);
}

} // namespace

CTabEnhanceStrengthen::CTabEnhanceStrengthen() = default;

// The enhance window hides the zone for as long as it and its tabs live: the tab asks nothing more.
CTabEnhanceStrengthen::~CTabEnhanceStrengthen() {
    // Another tab may have registered itself as the instance by now; clearing the pointer without
    // this test would lose it.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabEnhanceStrengthen::Initialize(Node* parent, unsigned long value) {
    // The base class builds the controls, so it must run before any of them is looked up or
    // written. Its result is returned only at the end; the set-up below runs either way.
    const bool built = CFrameLayer::Initialize(parent, value);
    for (int id : {1404, 1373, 1379, 1407, 1378, 1380, 1381, 1409, 1410, 1374}) SetControlText<CLabelControl>(id, "");
    EnableStart(false);
    // A blank label of the factory's, which nothing reads.
    if (CLabel* blank =
            CFactoryControl::MakeLabel(" ", plat::core::Vec2(0, 0), 6, 0, plat::core::Vec2(0.5f, 0), true, true))
        addChild(blank);
    SetControlText<CLabelControl>(kGold, IntToStr(0));
    // The slot pointers are fetched before SetSubShortcut, which draws the material slot through
    // m_pMaterialSlot. Either may be null, and each later use tests for that.
    m_pItemSlot = Control<CItemControl>(kItemSlot);
    m_pMaterialSlot = Control<CItemControl>(kMaterialSlot);
    for (CItemControl* slot : {m_pItemSlot, m_pMaterialSlot})
        if (slot) slot->SetTooltip(false);
    ClearLabel();
    SetSubShortcut();
    CheckEnhanceStoneEquip();
    if (auto* particle = Control<FRKParticleNode3D>(kParticle)) {
        particle->Stop();
        particle->SetAutoRemove(false);
    }
    return built;
}

void CTabEnhanceStrengthen::EnableStart(bool enable) {
    if (auto* start = Control<CBaseControl>(kStart)) start->SetEnabled(enable);
}

// Id 0 stands for an empty slot. An id whose item is gone gives null too, so callers must test the
// result even when m_nSlottedId is set.
CItem* CTabEnhanceStrengthen::GetSlotted() const {
    CContainer* container = PlayerContainer();
    return container && m_nSlottedId ? container->GetItem(m_nSlottedId) : nullptr;
}

CItem* CTabEnhanceStrengthen::GetMaterial() const {
    CContainer* container = PlayerContainer();
    return container && m_nMaterialId ? container->GetItem(m_nMaterialId) : nullptr;
}

int CTabEnhanceStrengthen::HeldCount() const {
    CContainer* container = PlayerContainer();
    if (!container || !m_nMaterialId) return 0;
    // Counts the chosen stack alone: with two stacks of 3 and one of them chosen, the answer is 3
    // and not 6.
    CItem* stack = container->GetInventory()->FindItemId(m_nMaterialId);
    return stack ? stack->GetItemNum() : 0;
}

void CTabEnhanceStrengthen::SelectInWindow(CItem* item) {
    if (CWndEnhance* window = CWndEnhance::GetInstance()) window->SetSelectedSprite(item);
}

// The flag and the window's tab buttons change together. Each raise needs a later lowering, or the
// tabs stay unclickable and grid taps stay ignored; every branch of ResultProcess ends in one.
void CTabEnhanceStrengthen::SetAniPlay(bool on) {
    m_bAniPlay = on;
    if (CWndEnhance* window = CWndEnhance::GetInstance()) window->SetTabEnableClick(!on);
}

void CTabEnhanceStrengthen::ClearLabel() {
    for (int id : kStatLabels) SetControlText<CLabelControl>(id, "");
}

// Empties the item slot only. The labels, the start button and the chosen material are left to the
// caller.
void CTabEnhanceStrengthen::ShowEmptySlot() {
    m_nSlottedId = 0;
    ShowControl(kItemEmpty, true);
    if (m_pItemSlot) m_pItemSlot->SetItem(nullptr, true, true, false, false, false);
}

// Puts an item in the slot, or empties the slot on null, and refreshes everything that depends on
// it. UpdateStatus also calls it with the item already slotted, so it must cope with being
// repeated for the same item.
void CTabEnhanceStrengthen::SetStrengthenShortCut(CItem* item) {
    if (!item) {
        if (CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance()) slots->SelectIconOff();
        if (CWndCharacterEquipSlotEx* more = CWndCharacterEquipSlotEx::GetInstance()) more->SelectIconOff();
    }
    // The amounts go back to 0 first, so that no figure of the former item survives on the paths
    // that return early.
    m_nLevel = m_nGold = m_nNeeded = m_nHeld = 0;
    if (!item) {
        ShowEmptySlot();
        SetStrengthenBtn(false);
        SelectInWindow(nullptr);
        ClearLabel();
        return;
    }
    ShowControl(kItemEmpty, false);
    if (!Qualifies(item)) {
        if (m_pItemSlot) m_pItemSlot->SetItem(item, true, true, false, false, false);
        EnableStart(false);
        SelectInWindow(item);
        return;
    }
    const PropItem* prop = item->GetProp();
    // Only a change of item clears the labels and questions the material; a refresh of the same
    // item keeps the player's choice. The id is stored before UpdateStoneItem, which finds the
    // item through GetSlotted.
    if (item->GetId() != m_nSlottedId) {
        m_nSlottedId = item->GetId();
        ClearLabel();
        if (!Misc() || !Misc()->IsEnhanceMaterial(prop->itemKind, m_nMaterialIndex, item->GetEnhanceLevel() + 1))
            UpdateStoneItem();
    }
    // An item with no level left is not kept in the slot: the player is told, the id goes back to
    // 0 and the grid changes its filter.
    if (item->GetEnhanceLevel() >= MaxLevel(item)) {
        ShowSystemNotice(LocalText("강화 레벨이 최대치 입니다"), kNoticeColour, 0, kNoticeOutline, false, 1.5f, false);
        ShowEmptySlot();
        if (CWndEnhance* window = CWndEnhance::GetInstance()) window->SetInventoryFilter(1001);
        m_nFilterTab = 1001;
        return;
    }
    // The selection is set here because UpdateStoneItem may have just cleared it.
    SelectInWindow(item);
    ShowEnhanceInfo();
    if (m_pItemSlot) m_pItemSlot->SetItem(item, true, true, false, false, false);
    ShowEnhanceExpectInfo(item);
}

// Chooses a material from the inventory for the slotted item. The three fields are cleared first,
// so when nothing is found the material slot ends up empty instead of keeping the former choice.
void CTabEnhanceStrengthen::UpdateStoneItem() {
    m_nMaterialIndex = 0;
    m_nMaterialId = 0;
    m_bMaterialBound = false;
    CItem* item = GetSlotted();
    CContainer* container = PlayerContainer();
    CPropMisc* misc = Misc();
    if (item && container && misc && item->GetProp()) {
        auto choose = [&](CItem* stack) {
            if (!stack) return false;
            m_nMaterialIndex = stack->GetIndex();
            m_nMaterialId = stack->GetId();
            m_bMaterialBound = stack->IsBelonging();
            return true;
        };
        if (item->IsSeal()) {
            if (const EnhanceSeal* seal = misc->GetEnhanceSeal(item->GetIndex(), 1))
                choose(container->FindItem(seal->sealMaterialItem, true, false, false));
        } else if (const ENHANCE* row = misc->GetEnhance(1, item->GetProp()->itemKind)) {
            // Only the first two materials are tried, in table order, and the first stack found
            // wins. The third is never chosen here: the player has to tap it in the grid.
            for (int material = 0; material < 2; ++material) {
                const int index = row->materialItem[material];
                if (index <= 0) continue;
                if (choose(container->FindItemCheckBelonging(index, true, false, false, true)) ||
                    choose(container->FindItemCheckBelonging(index, true, false, false, false)))
                    break;
            }
        }
    }
    SetSubShortcut();
    if (item) ShowEnhanceInfo();
    SelectInWindow(nullptr);
}

// Redraws the material slot from the index and the bound flag. The slot shows an item made for
// display, not the inventory's stack, so it does not depend on how long that stack lives.
void CTabEnhanceStrengthen::SetSubShortcut() {
    if (m_nMaterialIndex > 0) {
        // Assigning destroys the former copy, so the slot must be given the new pointer below
        // before this method returns.
        m_pMaterialCopy = std::make_unique<CItem>(m_nMaterialIndex);
        if (m_bMaterialBound) m_pMaterialCopy->SetBelongingType(1);
    } else {
        m_pMaterialCopy.reset();
    }
    ShowControl(kMaterialEmpty, m_nMaterialIndex <= 0);
    if (m_pMaterialSlot) m_pMaterialSlot->SetItem(m_pMaterialCopy.get(), true, true, false, false, false);
}

// Reloads level, cost and count for the slotted item's next level, then the button and the labels.
// Call it after any change of item, level or material. An item at its maximum is taken out of the
// slot instead, which ends in SetStrengthenShortCut with null.
void CTabEnhanceStrengthen::ShowEnhanceInfo() {
    CItem* item = GetSlotted();
    CPropMisc* misc = Misc();
    if (!CUser2D::GetActiveUser() || !item || !misc || !item->GetProp()) return;
    if (item->GetEnhanceLevel() >= MaxLevel(item)) {
        ClearToEquipment();
        return;
    }
    m_nLevel = item->GetEnhanceLevel();
    int gold = 0, needed = 0, third = -1;
    if (item->IsSeal()) {
        const EnhanceSeal* seal = misc->GetEnhanceSeal(item->GetIndex(), m_nLevel + 1);
        // With no row for the next level there is nothing to pay or reach. The material is
        // dropped, and without its copy OnStrengthenStartEx sends nothing.
        if (!seal) {
            ShowEnhanceExpectInfo(item);
            SetStoneAndGold(0, 0, 0, false);
            m_nMaterialIndex = 0, m_nMaterialId = 0;
            SetSubShortcut();
            return;
        }
        gold = seal->sealGold;
        needed = seal->sealMaterialCount;
    } else {
        const ENHANCE* row = misc->GetEnhance(m_nLevel + 1, item->GetProp()->itemKind);
        if (!row) {
            ShowEnhanceExpectInfo(item);
            SetStoneAndGold(0, 0, 0, false);
            m_nMaterialIndex = 0, m_nMaterialId = 0;
            SetSubShortcut();
            return;
        }
        gold = row->gold;
        // The count belongs to the chosen material: if the row asks for 5 of the first and 2 of
        // the second, choosing the second sets needed to 2. A material that matches neither the
        // second nor the third takes the first one's count, as does an empty slot.
        if (m_nMaterialIndex == row->materialItem[1])
            needed = row->materialCount[1];
        else if (m_nMaterialIndex == row->materialItem[2])
            needed = row->materialCount[2];
        else
            needed = row->materialCount[0];
        third = row->materialItem[2];
    }
    m_nNeeded = needed;
    // The adjusted price is the one kept, so the label, CheckGold and the wallet test in
    // OnStrengthenStart all use the same figure.
    m_nGold = CEnhanceHooks::EventValue(6, gold);
    m_nHeld = HeldCount();
    // Must come after m_nNeeded is set, since SetStrengthenBtn compares the held count with it.
    SetStrengthenBtn(true);
    ShowEnhanceExpectInfo(item);
    SetStoneAndGold(m_nGold, m_nNeeded, third, m_nLevel < MaxLevel(item));
}

// Builds the effect lines of the item as it would be at the given level, which lets
// ShowEnhanceExpectInfo set the present level beside the next one. An item kind not listed in the
// switch gives no lines.
std::vector<std::string> CTabEnhanceStrengthen::GetEffectInfoWithNum(CItem* item, int level) {
    std::vector<std::string> lines;
    const PropItem* prop = item ? item->GetProp() : nullptr;
    CPropMisc* misc = Misc();
    if (!prop || !misc) return lines;
    const int kind = prop->itemKind, kind2 = prop->itemKind2;
    const int base14 = prop->GetValue(14), base15 = prop->GetValue(15);
    int bonus14 = 0, bonus15 = 0;
    // The bonus is the growth over level 0. With base 50, rate 1.25 at level 3 and rate 1 at level
    // 0, it is 65 - 50 = 15, and the line shows 65. Level 0 and levels above the maximum add
    // nothing.
    if (level >= 1 && level <= misc->GetMaxLevel(item)) {
        bonus14 = LevelValue(base14, level, kind) - LevelValue(base14, 0, kind);
        bonus15 = LevelValue(base15, level, kind) - LevelValue(base15, 0, kind);
    }
    const int v14 = base14 + bonus14, v15 = base15 + bonus15;
    auto line = [&](int attribute, int value) { lines.push_back(CScript::GetAttribute(attribute) + Number(value)); };
    switch (kind) {
    case 8: lines.push_back(CScript::GetAttribute(22) + LocalText(" %d~%d", v14, v15)); break;
    case 9:
        // The test is on the base value and not on v14: a base of 0 still gains the level itself,
        // so at +3 an attribute the item does not have would be shown as 3.
        if (base14 > 0) line(25, v14);
        if (base15 > 0) {
            if (kind2 >= 10 && kind2 <= 13)
                line(kind2 == 10 ? 9 : 8, v15);
            else if (kind2 == 638)
                line(75, v15);
        }
        break;
    case 54:
        // A seal's values come straight from the row of that level and the bonus above is not
        // used; without a row there are no lines.
        if (const EnhanceSeal* seal = misc->GetEnhanceSeal(item->GetIndex(), level))
            for (const ItemAttrModif& attr : seal->sealAttrs) {
                // Whole values are written without decimals: 5.0 becomes 5, while 2.5 becomes
                // 2.50.
                const double whole = std::trunc(attr.dValue);
                lines.push_back(CScript::GetAttribute(attr.nAttribute) +
                                (attr.dValue == whole ? LocalText(" %d", static_cast<int>(whole))
                                                      : LocalText(" %0.2f", attr.dValue)));
            }
        break;
    case 39:
        if (!item->CanStrengthen()) break;
        if (base14 > 0) line(9, v14);
        if (base15 > 0) {
            if (kind2 == 29)
                line(8, v15);
            else if (kind2 == 25)
                line(26, v15);
            else if (kind2 == 27)
                line(25, v15);
        }
        break;
    case 68:
        if (base14 > 0) line(57, v14);
        if (base15 > 0) line(8, v15);
        break;
    default: break;
    }
    return lines;
}

// The argument serves only to ask for clearing with null; what is shown is always the slotted
// item.
void CTabEnhanceStrengthen::ShowEnhanceExpectInfo(CItem* given) {
    CItem* item = GetSlotted();
    if (!given || !item) {
        ClearLabel();
        return;
    }
    std::string name;
    if (item->GetEnhanceLevel() > 0) name = StringFormat("+%d ", item->GetEnhanceLevel());
    if (item->IsBelonging()) name += LocalText("[귀속]");
    name += item->GetName(true);
    SetControlText<CLabelControl>(kName, name);
    if (auto* label = Control<CLabelControl>(kName))
        label->SetColor(CColorDefs::GetTextColor(item->GetProp() ? item->GetProp()->grade : 0));
    // Blanked before filling, because an item with fewer lines than the last one would leave old
    // text behind. Lines beyond the fourth are not shown.
    for (int i = 0; i < 4; ++i) {
        SetControlText<CLabelControl>(kNowLines[i], "");
        SetControlText<CLabelControl>(kNextLines[i], "");
    }
    const int level = item->GetEnhanceLevel();
    const std::vector<std::string> now = GetEffectInfoWithNum(item, level);
    for (size_t i = 0; i < now.size() && i < 4; ++i) SetControlText<CLabelControl>(kNowLines[i], now[i]);
    // At the maximum level the right-hand lines stay blank.
    if (level + 1 <= MaxLevel(item)) {
        const std::vector<std::string> next = GetEffectInfoWithNum(item, level + 1);
        for (size_t i = 0; i < next.size() && i < 4; ++i) SetControlText<CLabelControl>(kNextLines[i], next[i]);
    }
}

// Writes rate, note, price, count and material name. It also stores m_nSuccessRate, which
// OnEnhanceResult later uses to choose how the result is shown, so a call between request and
// result can change that choice.
void CTabEnhanceStrengthen::SetStoneAndGold(int gold, int needed, int thirdMaterial, bool belowMaximum) {
    CItem* item = GetSlotted();
    CPropMisc* misc = Misc();
    int rate = 0;
    if (misc) {
        if (item && item->IsSeal()) {
            if (const EnhanceSeal* seal = misc->GetEnhanceSeal(item->GetIndex(), item->GetEnhanceLevel() + 1))
                rate = static_cast<int>(seal->sealSuccessRate * 0.01);
        } else {
            const int kind = item && item->GetProp() ? item->GetProp()->itemKind : 8;
            // The row is found through m_nLevel and not through the item, so ShowEnhanceInfo has
            // to set m_nLevel beforehand. Kind 8 is used when the slot is empty.
            if (const ENHANCE* row = misc->GetEnhance(m_nLevel + 1, kind))
                rate = static_cast<int>(row->successRate * 0.01);
        }
    }
    // The table holds hundredths of a percent and the fraction is cut: 9950 gives 99, which still
    // counts as a strengthening that may fail.
    m_nSuccessRate = rate;
    SetControlText<CLabelControl>(kRate, StringFormat("%d%%", rate));
    if (rate > 99) {
        SetControlText<CLabelControl>(kNote, "");
    } else if (CPropText* texts = CPropText::GetInstance()) {
        SetControlText<CLabelControl>(
            kNote, texts->GetText(m_nMaterialIndex > 0 && m_nMaterialIndex == thirdMaterial ? 4538 : 276));
    }
    // Brings the copy in line with m_nMaterialIndex before its name and colour are read below.
    SetSubShortcut();
    SetControlText<CLabelControl>(kGold, NumberToComma(static_cast<unsigned long long>(std::max(0, gold))));
    m_nHeld = HeldCount();
    SetControlText<CLabelControl>(kCount, StringFormat("%d/%d", m_nHeld, needed));
    // Red while the stack is too small, green from the exact amount on: 3/5 is red, 5/5 green.
    if (auto* count = Control<CLabelControl>(kCount))
        count->SetColor(m_nHeld < needed ? Color3B(255, 0, 0) : Color3B(0, 255, 0));
    std::string materialName;
    if (m_nMaterialIndex > 0 && m_pMaterialCopy) {
        materialName = m_pMaterialCopy->GetNameWithBelonging();
        if (auto* label = Control<CLabelControl>(kMaterialName))
            label->SetColor(
                CColorDefs::GetTextColor(m_pMaterialCopy->GetProp() ? m_pMaterialCopy->GetProp()->grade : 0));
    }
    SetControlText<CLabelControl>(kMaterialName, materialName);
    // Blanked last, since the lines above have already written figures for a level that cannot be
    // bought.
    if (!belowMaximum)
        for (int id :
             {static_cast<int>(kNote), static_cast<int>(kRate), static_cast<int>(kGold), static_cast<int>(kCount)})
            SetControlText<CLabelControl>(id, "");
}

// Turns the grid to the materials of the item's next level. It is called when a material is
// missing or too few are held, and when the player opens that tab.
void CTabEnhanceStrengthen::SetInventoryFilter() {
    CWndEnhance* window = CWndEnhance::GetInstance();
    CInventoryControl* grid = window ? window->GetInventory() : nullptr;
    // The grid is null without a window as well, so this one test covers both pointers below.
    if (!grid) return;
    window->SetInventoryFilter(CInventoryControl::kTabEnhance);
    if (CTabControl* tabs = grid->GetTabControl()) tabs->CheckBtnState(CInventoryControl::kTabEtc);
    m_nFilterTab = CInventoryControl::kTabEtc;
    if (CItem* item = GetSlotted()) {
        std::vector<int> indexes = NextMaterials(item);
        // Without a usable index, as with a missing row that gives -1 three times, the index
        // filter is left alone.
        if (std::any_of(indexes.begin(), indexes.end(), [](int index) { return index > 0; })) {
            grid->SetFilterIndex(indexes);
            grid->SelectItemAllCancel();
            grid->ItemAllSetting(nullptr);
        }
    }
    if (m_pMaterialCopy && m_pMaterialCopy->GetProp())
        if (CItem* stack = GetMaterial()) window->SetSelectedSprite(stack);
}

// Passing true asks for the button but does not ensure it: a material must be chosen and its stack
// must cover m_nNeeded. If either is lacking, the grid turns to the materials instead.
void CTabEnhanceStrengthen::SetStrengthenBtn(bool enable) {
    if (m_nMaterialIndex <= 0) {
        EnableStart(false);
        if (enable) SetInventoryFilter();
        return;
    }
    if (!enable) {
        EnableStart(false);
        return;
    }
    // Counted afresh because ResultProcess comes here without updating m_nHeld first.
    const bool enough = HeldCount() >= m_nNeeded;
    EnableStart(enough);
    if (!enough) SetInventoryFilter();
}

void CTabEnhanceStrengthen::OnStart() {
    CWallet* wallet = CWallet::GetInstance();
    // A failed gold check ends the tap here, before the grid's tabs are unblocked.
    if (!wallet || !wallet->CheckGold(m_nGold, true)) return;
    if (CItem* item = GetSlotted()) OnStrengthenStart(item);
    if (CWndEnhance* window = CWndEnhance::GetInstance())
        if (CInventoryControl* grid = window->GetInventory()) grid->SetBlockTabs(false);
}

void CTabEnhanceStrengthen::OnStrengthenStart(CItem* item) {
    if (m_bAniPlay || !item) return;
    m_nHeld = HeldCount();
    CWallet* wallet = CWallet::GetInstance();
    // Checked again at the tap, since stack, level and gold may have changed since the labels were
    // written. The price is held at 0 or more before the cast: -1 as an unsigned 64-bit number
    // would exceed any purse.
    const bool possible = m_nHeld >= m_nNeeded && item->GetEnhanceLevel() < MaxLevel(item) && wallet &&
                          wallet->GetGold() >= static_cast<uint64_t>(std::max(0, m_nGold));
    if (!possible) {
        if (GetGuideService().GetId() != 1)
            CWndAlert::OpenWindow(LocalText("골드가 부족합니다."), 1, nullptr, 300, 144);
        return;
    }
    // The flag and the disabled button stand only for a request that went out: a start that sends
    // nothing leaves the tab usable.
    if (OnStrengthenStartEx(item)) {
        EnableStart(false);
        SetAniPlay(true);
    }
}

// Returns true only when a request was sent; the caller raises m_bAniPlay on that answer. Raising
// it before the call would make the first test here refuse every start.
bool CTabEnhanceStrengthen::OnStrengthenStartEx(CItem* item) {
    if (m_bAniPlay || !m_pMaterialCopy) return false;
    const std::vector<int> materials = NextMaterials(item);
    const int index = m_pMaterialCopy->GetIndex();
    CContainer* container = PlayerContainer();
    // The material was chosen earlier and may not fit the level the item has now, so it is
    // compared with the next level's list.
    if (!container || std::find(materials.begin(), materials.end(), index) == materials.end()) {
        CLogText::LogMobile(plat::core::kInfo,
                            "strengthening: material %d is not one of the item's next level; nothing is sent", index);
        return false;
    }
    std::vector<unsigned> held;
    container->GetItemIndexList(index, held);
    if (held.empty()) {
        CLogText::LogMobile(plat::core::kInfo, "strengthening: no material %d in the inventory; nothing is sent",
                            index);
        return false;
    }
    // The list above only shows that some stack of this material exists; the request names the
    // chosen stack by its id.
    CNetMsgItem::GetInstance()->SendEnhanceItem(item, m_nMaterialId);
    return true;
}

// Takes the answer to a sent request. The tests run in order and the first match wins: 0 and 512
// are compared as whole values, the rest as bits, so 516 (512 + 4) goes to the branch for bit 4.
void CTabEnhanceStrengthen::ResultProcess(unsigned code) {
    m_nResultCode = code;
    if (CWndEnhance* window = CWndEnhance::GetInstance()) {
        if (CInventoryControl* grid = window->GetInventory()) grid->SelectItemAllCancel();
        if (CItem* stack = GetMaterial()) window->SetSelectedSprite(stack);
        if (CItem* item = GetSlotted()) window->SetSelectedSprite(item);
    }
    // The one answer that leaves the item icon in view: the button is worked out again from the
    // stack and the tab is released.
    if (code == 8192) {
        SetStrengthenBtn(true);
        SetAniPlay(false);
        return;
    }
    // Hidden while the result is shown. TouchResultProcess, or the branch that opens no popup,
    // brings it back.
    if (m_pItemSlot) m_pItemSlot->setVisible(false);
    if (code == 0 || code == 512) {
        EnableStart(false);
        OnEnhanceResult();
    } else if (code & 0x400) {
        EnableStart(false);
        // The result comes before the clearing: ClearToEquipment empties the slot and recalculates
        // m_nSuccessRate, and OnEnhanceResult reads both.
        OnEnhanceResult();
        ClearToEquipment();
        ClearMaterial();
    } else if (code & 4) {
        EnableStart(false);
        OnEnhanceResult();
    } else if (code & 0x83C) {
        UpdateItemChangeCheck(false);
        SetAniPlay(false);
        if (m_pItemSlot) m_pItemSlot->setVisible(true);
    } else {
        SetAniPlay(false);
        if (m_pItemSlot) m_pItemSlot->setVisible(true);
    }
}

void CTabEnhanceStrengthen::OnEnhanceResult() {
    if (!GetSlotted()) {
        // The slot was emptied before the result came: nothing to show, but the tab is usable again.
        CLogText::LogMobile(plat::core::kInfo, "strengthening result %u: the slot is empty; no popup", m_nResultCode);
        SetAniPlay(false);
        if (m_pItemSlot) m_pItemSlot->setVisible(true);
        return;
    }
    // An overlay left from an earlier result is removed first, so the one opened below starts
    // anew.
    CFrameLayer::DeleteFrame("CWndMainEnhance01StrengthenNew3");
    if (m_nSuccessRate < 100) {
        OPEN_UIFRAME("CWndMainEnhance01StrengthenNew3", 0, true, true);
        if (CWndMainEnhance01StrengthenNew3* overlay = CWndMainEnhance01StrengthenNew3::GetInstance())
            overlay->ResultProcess();
    }
    SetAniPlay(false);
    // A certain strengthening skips the overlay and goes straight to the result popup.
    if (m_nSuccessRate >= 100) TouchResultProcess();
}

// Shows the outcome and brings the tab up to date with the changed item. AfterResult must run
// first, because it opens the popup that then receives the result code.
void CTabEnhanceStrengthen::TouchResultProcess() {
    CWndEnhance* window = CWndEnhance::GetInstance();
    if (window) window->UpdateStatus();
    AfterResult();
    if (CWndMainEnhance01StrengthenNew2* popup = CWndMainEnhance01StrengthenNew2::GetInstance())
        popup->ResultProcess(m_nResultCode);
    ShowEnhanceInfo();
    if (window) {
        window->UpdateItemChangeCheck(false);
        window->UpdateStatus();
    }
    if (m_pItemSlot) m_pItemSlot->setVisible(true);
    // With the stack used up the material slot is emptied; if an item is still slotted,
    // ClearMaterial refreshes its figures as well.
    if (HeldCount() < 1) ClearMaterial();
    if (window) {
        if (m_nFilterTab == CInventoryControl::kTabEtc) {
            if (CItem* stack = GetMaterial()) window->SetSelectedSprite(stack);
        } else if (CItem* item = GetSlotted()) {
            window->SetSelectedSprite(item);
        }
    }
    // The change of combat power kept while the result showed is told now.
    if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->SetTotalAttackPower(false, m_nPendingPower);
    // Reset once told, so that the next result does not announce the same change again.
    m_nPendingPower = 0;
}

void CTabEnhanceStrengthen::AfterResult() {
    CItem* item = GetSlotted();
    if (!item) m_nSlottedId = 0;
    CFrameLayer::DeleteFrame("CWndMainEnhance01StrengthenNew2");
    OPEN_UIFRAME("CWndMainEnhance01StrengthenNew2", 0, true, true);
    if (CWndMainEnhance01StrengthenNew2* popup = CWndMainEnhance01StrengthenNew2::GetInstance()) {
        if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->setVisible(false);
        // Handed over before ShowEnhanceInfo reloads m_nLevel at the end: for an item that went
        // from +4 to +5 the field still holds 4, unless the tab was refreshed in between.
        popup->SetCurEnhanceLevel(m_nLevel);
        popup->SetSelectedIconItem(item);
    }
    if (item) {
        // The item's level may have changed, so the material is tested against the level that now
        // comes next: after reaching +5 it must serve for 6, or it is dropped.
        if (!item->IsSeal() && Misc() && item->GetProp() &&
            !Misc()->IsEnhanceMaterial(item->GetProp()->itemKind, m_nMaterialIndex, item->GetEnhanceLevel() + 1)) {
            m_nMaterialIndex = 0, m_nMaterialId = 0;
            SetSubShortcut();
        }
        // The grid was filtered for the former level's materials, so the filter is built again.
        if (m_nFilterTab == CInventoryControl::kTabEtc) SetInventoryFilter();
    } else {
        UpdateStatus();
        ItemReset();
    }
    ShowEnhanceInfo();
}

// True means the item data changed under the tab: both choices are dropped and the player is told
// to try again. False is a plain refresh that keeps them.
void CTabEnhanceStrengthen::UpdateItemChangeCheck(bool changed) {
    if (changed) {
        EnableStart(false);
        ClearToEquipment();
        ClearMaterial();
        ShowSystemNotice(LocalText("아이템 정보가 변경되었습니다. 다시 시도해주세요."), kNoticeColour, 0,
                         kNoticeOutline, false, 3.0f, false);
        return;
    }
    UpdateStatus();
}

void CTabEnhanceStrengthen::UpdateStatus() {
    if (CWndEnhance* window = CWndEnhance::GetInstance()) window->UpdateStatus();
    CItem* item = GetSlotted();
    if (item && item->GetProp() && m_pItemSlot) m_pItemSlot->SetItem(item, true, true, false, false, false);
    // A slotted item that has left the inventory arrives here as null, which empties the slot.
    SetStrengthenShortCut(item);
    CheckEnhanceStoneEquip();
}

// Empties the item side but keeps the chosen material. SetStrengthenShortCut goes first: it clears
// the id and the level that the calls after it read.
void CTabEnhanceStrengthen::ItemReset() {
    if (CWndEnhance* window = CWndEnhance::GetInstance()) window->SetSelectedSprite(nullptr);
    SetStrengthenShortCut(nullptr);
    ShowEnhanceExpectInfo(nullptr);
    EnableStart(false);
    SetStoneAndGold(0, 0, 0, false);
    SetSubShortcut();
    SelectInWindow(nullptr);
}

// Also turns the grid back to equipment, so that the player can pick the next item; a tap on the
// item slot itself runs ItemReset alone and leaves the filter.
void CTabEnhanceStrengthen::ClearToEquipment() {
    ItemReset();
    if (CWndEnhance* window = CWndEnhance::GetInstance()) window->SetInventoryFilter(CInventoryControl::kTabEquipment);
    m_nFilterTab = CInventoryControl::kTabEquipment;
}

void CTabEnhanceStrengthen::ClearMaterial() {
    m_nMaterialIndex = 0;
    m_nMaterialId = 0;
    m_bMaterialBound = false;
    // Needed here for an empty item slot, where ShowEnhanceInfo is not called and would not redraw
    // the material.
    SetSubShortcut();
    if (GetSlotted()) ShowEnhanceInfo();
    SelectInWindow(nullptr);
}

void CTabEnhanceStrengthen::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CTabEnhanceStrengthen> kTaps[] = {
        {kStart, &CTabEnhanceStrengthen::OnStart},
        {kClear, &CTabEnhanceStrengthen::ClearToEquipment},
        {kClearMaterial, &CTabEnhanceStrengthen::ClearMaterial},
        {kMaterialSlot, &CTabEnhanceStrengthen::ClearMaterial},
        {kItemSlot, &CTabEnhanceStrengthen::ItemReset},
    };
    CEvent event(id);
    DispatchTap(this, &event, kTaps);
}

// The id is either a tab button or a position in the grid, so the tab range is tested before the
// number is used to fetch an item.
void CTabEnhanceStrengthen::OnShortcutClick(plat::core::Ref*, int id, int) {
    CWndEnhance* window = CWndEnhance::GetInstance();
    CInventoryControl* grid = window ? window->GetInventory() : nullptr;
    if (!grid) {
        ItemReset();
        return;
    }
    if (m_bAniPlay) return;
    if (id >= CInventoryControl::kTabAll && id <= CInventoryControl::kTabUnlocked) {
        m_nFilterTab = id;
        if (id == CInventoryControl::kTabEtc)
            SetInventoryFilter();
        else if (CItem* item = GetSlotted())
            window->SetSelectedSprite(item);
        return;
    }
    CItem* item = grid->GetItem(id);
    // An empty cell, or a second tap on the slotted item, empties the item slot.
    if (!item || item->GetId() == m_nSlottedId) {
        ItemReset();
        return;
    }
    if (Qualifies(item)) {
        // Slates and locked items qualify but are passed over: the tap does nothing, not even open
        // a tooltip.
        if (!item->IsSlate() && !item->IsLock(true)) SetStrengthenShortCut(item);
        return;
    }
    CItem* slotted = GetSlotted();
    // A second tap on the chosen material skips this block and opens its tooltip instead.
    if (slotted && item->GetId() != m_nMaterialId && Misc() && slotted->GetProp()) {
        const bool material = slotted->IsSeal()
                                  ? Misc()->IsSealEnhanceMaterial(slotted->GetIndex(), item->GetIndex())
                                  : Misc()->IsEnhanceMaterial(slotted->GetProp()->itemKind, item->GetIndex(),
                                                              slotted->GetEnhanceLevel() + 1);
        if (material) {
            // All three fields are set before ShowEnhanceInfo, which takes the needed count from
            // the index, the held count from the id and the look of the copy from the bound flag.
            m_nMaterialIndex = item->GetIndex();
            m_nMaterialId = item->GetId();
            m_bMaterialBound = item->IsBelonging();
            ShowEnhanceInfo();
            window->SetSelectedSprite(item);
            return;
        }
    }
    CWndItemTooltip::OpenWindow(12, item, this, nullptr, nullptr);
}

// ---- Installed by the floor list.
void InstallTabEnhanceStrengthen() {
    INSTALL_RTTI_CLASS(CTabEnhanceStrengthen);
}
