// Auto-hunting's skills in rotation over the shortcut slots, its potions and the out-of-potion boxes.
#include "combat/AIAutoHunt.h"

#include <algorithm>

#include "combat/CoolTime.h"
#include "combat/ReservedTrigger.h"
#include "combat/Shortcut.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/ItemUse.h"
#include "world/NetMsgUserAddInfo.h"
#include "world/Skill.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

// Cool-time groups of the two potions.
constexpr int kHpPotionGroup = 14, kMpPotionGroup = 15;
// Client re-alert flags of the out-of-potion boxes.
constexpr int kHpLackFlag = 3, kMpLackFlag = 4, kPetMpLackFlag = 7;
// Action numbers for IsPrimaryAction: GetUsableSkill tests the first, AutoUseSkill the second.
constexpr int kActMove = 8, kActSkill = 4;

// A player without a zone, or in a zone without an instance, counts as outside a battle match.
bool InBattleMatch(const CUser2D* player) {
    const CZone2D* zone = player->GetZone();
    const CZoneInstance* instance = zone ? zone->GetZoneInstance() : nullptr;
    return instance && instance->IsBattleMatchInstance();
}

// The skill kinds auto-hunting never uses.
bool IsManualSkillKind(int kind) {
    return kind == 0 || kind == 1 || kind == 9;
}

} // namespace

// Gives 0 for a known active skill and -1 for no player or no match. Position 0 maps to no bit in
// GetFlagFromPos, so IsAbleAutoHuntFlag reads false for it and setting the flag changes nothing.
int CAIAutoHunt::GetSkillPos(int baseIndex) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return -1;
    CSkillManager* skills = player->GetSkill();
    for (int i = 0; i < skills->GetActiveLength(); ++i) {
        CSkill* skill = skills->GetActiveSkill(i);
        if (!skill || skill->GetBaseIndex() != baseIndex) continue;
        // The item record has no skill-bar position: every skill sits at position 0 (no option bit).
        return skill->GetPropBaseSkill() ? 0 : -1;
    }
    return -1;
}

// Judges the slot by its shortcut alone: a value of 0 or a missing shortcut means disabled. The
// option bits in m_info are not consulted.
bool CAIAutoHunt::IsAbleSkillFlag(int slot) {
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    const CShortcut* shortcut = shortcuts ? shortcuts->GetAt(slot) : nullptr;
    return shortcut && shortcut->m_nValue != 0;
}

// Runs the slot's skill through a chain of checks and returns null at the first that fails. It
// changes none of the hunt's own state, so a caller may probe slots freely. A positive lead
// accepts a skill whose cool time ends within that time, which lets a caller see that one is about
// to be ready.
CSkill* CAIAutoHunt::GetUsableSkill(int slot, double lead) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return nullptr;
    CSkillManager* skills = player->GetSkill();
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    const CShortcut* shortcut = shortcuts ? shortcuts->GetAt(slot) : nullptr;
    CSkill* skill = shortcut ? skills->GetActiveSkill(shortcut->m_nValue) : nullptr;
    if (!skill) return nullptr;
    // A shortcut value of 0 is refused here even when the lookup above found a skill for it; in a
    // battle match it is let through.
    if (!IsAbleSkillFlag(slot) && !InBattleMatch(player)) return nullptr;
    // No null check is needed: a skill was found, so both the shortcut and its manager exist.
    if (!shortcuts->GetAutoHuntCheck(slot)) return nullptr;
    const PropItem* current = skill->GetCurrentProp();
    const PropItem* base = skill->GetPropBaseSkill();
    if (!current || !base || IsManualSkillKind(current->skillType)) return nullptr;
    if (!skill->IsEnableAndLevel(player->GetLevel())) return nullptr;
    // A skill with range 0 is held back while moving is the primary action.
    if (base->range == 0 && player->GetCommand()->IsPrimaryAction(kActMove)) return nullptr;
    // With range 0 and an area, the area is measured from the character, so the selected target
    // must already stand inside it, its own radius included. The distance is cut to a whole number
    // first: with an area of 100 and a radius of 20, 120.9 becomes 120 and passes, while 121
    // fails.
    if (base->range == 0 && base->areaRange != 0) {
        CCtrl2D* target = CZone2D::GetSelectObj();
        if (!target) return nullptr;
        const int distance = static_cast<int>(GetDistanceWithPoint(player->GetPosition(), target->GetPosition()));
        if (static_cast<float>(distance) > static_cast<float>(base->areaRange) + target->GetRadius()) return nullptr;
    }
    CCoolTime* cool = CCoolTime::PeekInstance();
    // The cool time is looked up by the current record's itemKind2. With 1.5 remaining, a lead of
    // 2 passes and a lead of 0 does not. Without a cool-time object this check is skipped.
    if (cool && cool->GetRemainingTime(current->itemKind2) - lead > 0) return nullptr;
    const int cost = skill->GetRquireMP();
    // Race 1 pays the cost from MP, the others from HP. The pool is cut to a whole number before
    // comparing, so 49.9 does not cover a cost of 50.
    const double pool = player->GetRace() == 1 ? player->GetAttr()->GetMP() : player->GetAttr()->GetHP();
    if (static_cast<int>(pool) < cost) return nullptr;
    return skill;
}

// Tries the slots in a circle from m_nSkillPos and returns the first usable one; with 4 active
// skills and position 2 the order is 2, 3, 0, 1. outSlot is written on success only, so UseSkill
// can pass m_nSkillPos itself and keep its place when nothing is usable. Half mode finds no skill.
CSkill* CAIAutoHunt::FindValidSkill(int* outSlot, double lead) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || m_bHalf) return nullptr;
    CSkillManager* skills = player->GetSkill();
    const int count = skills->GetActiveLength();
    // Each use moves the position one past the slot used, so after the last slot it stands at the count:
    // the rotation starts again from slot 0 then, or the last slot would never be tried again.
    if (m_nSkillPos < 0 || m_nSkillPos >= count) m_nSkillPos = 0;
    int n = m_nSkillPos;
    for (int tried = 0; tried < count; ++tried) {
        if (CSkill* skill = GetUsableSkill(n, lead)) {
            if (outSlot) *outSlot = n;
            return skill;
        }
        n = n + 1 >= count ? 0 : n + 1;
    }
    return nullptr;
}

// Uses a reserved skill first, else the next one in the rotation. Nothing happens while the timer
// from the last use runs, a command awaits the server's answer, or the current motion cannot be
// cancelled.
bool CAIAutoHunt::UseSkill() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || !m_skillTimer.IsTimeOut() || player->GetCommand()->IsWaitingServerResponseCommand() ||
        !player->IsCancelableMotion())
        return false;
    CRTSkill* reservation = CRTSkill::GetTrigger();
    CSkill* skill = nullptr;
    bool reserved = false;
    // A reservation still cooling down does not block the hunt: the rotation goes on and the
    // reservation stays in place.
    if (reservation && reservation->IsCoolTimeOver()) {
        reserved = true;
        const CShortcut& shortcut = reservation->GetShortcut();
        if (shortcut.m_nType == CShortcut::SHORTCUT_SKILL)
            skill = player->GetSkill()->GetActiveSkill(shortcut.m_nValue);
        // A reservation that yields no skill falls back to the rotation, but reserved stays true:
        // a successful use then clears the reservation and leaves m_nSkillPos on the slot found.
        if (!skill) skill = FindValidSkill(&m_nSkillPos, 0);
    } else {
        skill = FindValidSkill(&m_nSkillPos, 0);
    }
    IItemUser* user = CRegistered<IItemUser>::Find();
    const bool ready = user && user->IsReady();
    // On failure the reservation and the timer stay untouched, so a later step can try again at
    // once.
    if (!skill || !ready || !user->UseSkill(skill, false)) return false;
    if (reserved) {
        if (CReservedTrigger* trigger = CReservedTrigger::m_pInstance) trigger->Clear();
    } else {
        ++m_nSkillPos;
    }
    // Set only after a successful use; the check at the top of this method waits for it.
    m_skillTimer.Set(player->GetAttr()->GetAttackSpeed(), false);
    return true;
}

// Adds two conditions to UseSkill: a target must be selected, and no skill action may be the
// primary one.
bool CAIAutoHunt::AutoUseSkill() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!CZone2D::GetSelectObj() || !player || player->GetCommand()->IsPrimaryAction(kActSkill)) return false;
    return UseSkill();
}

// Divides the frame count of the attack motion's section by the pack's frame rate: 12 frames at a
// rate of 8 give 1.5. The result is 0 when there is no player, pack or section.
double CAIAutoHunt::GetAttackPlayTime() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return 0;
    const int motion = player->GetMotionWithTool(14) + player->GetCommand()->GetAttackMotionCount();
    CModelManager2D* models = CModelManager2D::GetInstance();
    CSprPack* pack = models ? models->LoadSprPackByThread(player->GetCategory(), player->GetPrimaryIndex(), motion,
                                                          player->GetPromotion() - 1, -1)
                            : nullptr;
    const SprSection* section = pack ? pack->GetSection(player->GetAnimation().GetSection()) : nullptr;
    const float rate = pack ? pack->GetFramePer(1.0f) : 0;
    // A rate of 0 must leave here, before the division.
    if (!section || rate == 0) return 0;
    return static_cast<double>(section->wFrameCount) / static_cast<double>(rate);
}

// ---- potions -----------------------------------------------------------------------------------------

void CAIAutoHunt::AutoUseItem() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    const CZone2D* zone = player->GetZone();
    const CZoneInstance* instance = zone ? zone->GetZoneInstance() : nullptr;
    // No potions are drunk in battle matches or boss raids.
    if (instance && (instance->IsBattleMatchInstance() || instance->IsBossRaidInstance())) return;
    const bool lowFirst = IsAbleAutoHuntFlag(AutoHuntingInfo::kLowGradeFirst);
    // HP comes first; a maximum HP of 0 ends the step before MP is looked at.
    if (!UsePotion(false, lowFirst)) return;
    if (player->GetRace() == 1) UsePotion(true, lowFirst);
}

// True covers every outcome except a maximum of 0, including those where nothing was drunk.
bool CAIAutoHunt::UsePotion(bool mp, bool lowFirst) {
    CUser2D* player = CUser2D::GetActiveUser();
    const int group = mp ? kMpPotionGroup : kHpPotionGroup;
    CTimer<double>& timer = mp ? m_mpPotionTimer : m_hpPotionTimer;
    CCoolTime* cool = CCoolTime::PeekInstance();
    // Three gates must open: the option bit, the potion group's cool time and this kind's own
    // timer.
    if (!IsAbleAutoHuntFlag(mp ? AutoHuntingInfo::kMpPotion : AutoHuntingInfo::kHpPotion) ||
        (cool && !cool->IsTimeOut(group)) || !timer.IsTimeOut())
        return true;
    const CAttrMover* attr = player->GetAttr();
    // A current value below 1 counts as 1.
    const int current = std::max(1, static_cast<int>(mp ? attr->GetMP() : attr->GetHP()));
    const int maximum = static_cast<int>(mp ? attr->GetMaxMP() : attr->GetMaxHP());
    if (maximum == 0) return false;
    // Whole-number division rounds down: 299 of 1000 is 29 and triggers a threshold of 30, while
    // 300 of 1000 is 30 and does not.
    const int percent = current * 100 / maximum;
    const int threshold = mp ? m_info.m_nMpPercent : m_info.m_nHpPercent;
    // A threshold of 0 or less turns this potion off even with its option bit set.
    if (threshold <= 0 || percent >= threshold) return true;
    CItem* inventory = player->GetContainer()->GetInventory();
    // The cool-time group number doubles as the item kind to search for.
    CItem* item = lowFirst ? inventory->FindKindLowObj(group, 0, player->GetLevel())
                           : inventory->FindKindHighObj(group, 0, player->GetLevel());
    if (item) {
        HuntLog("CAIAutoHunt::AutoUseItem item = " + item->GetName(true) +
                " itemIndex = " + std::to_string(item->GetIndex()) + " itemId = " + std::to_string(item->GetId()) +
                " num = " + std::to_string(item->GetItemNum()));
        if (IItemUser* user = CRegistered<IItemUser>::Find()) user->UseItem(item, true, false, 0);
        // Spaces out the attempts on its own, whether or not an item user was there to take the
        // item.
        timer.Set(1.0, false);
        return true;
    }
    // A reference, so setting it below marks the member and later steps stay quiet. It is set
    // before the re-alert flag is read, so a suppressed box uses up the alert too.
    bool& alerted = mp ? m_bMpLackAlerted : m_bHpLackAlerted;
    if (alerted) return true;
    alerted = true;
    CUserAddInfo* info = CUserAddInfo::m_pInstance;
    if (!info || info->GetDataClientReAlert(mp ? kMpLackFlag : kHpLackFlag)) return true;
    const char* key = mp ? "마나물약을 모두 소모하였습니다. 상점에서 구입해주시기 바랍니다."
                         : "치유물약을 모두 소모하였습니다. 상점에서 구입해주시기 바랍니다.";
    CWndAlert* box = CWndAlert::OpenWindow(LocalText(key), 1,
                                           mp ? &CAIAutoHunt::OnClickLackMPButton : &CAIAutoHunt::OnClickLackHPButton,
                                           300, 144, true, true, false, 0);
    if (box) {
        box->SetCheckBtnString(LocalText("오늘 하루 다시 보지 않기"));
        box->SetCheckBtnPos(70, 60);
    }
    return true;
}

// Shared by the three boxes. The flag is stored and sent to the server only when the box was
// answered with OK and its check mark was set; UsePotion reads it back before opening a box.
void CAIAutoHunt::OnClickLackButton(CEvent* event, int flag) {
    CWndAlert* box = CWndAlert::GetInstance();
    if (!event || event->GetEventValue() != CWndAlert::ANSWER_OK || !box || !box->GetCheck()) return;
    if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->SetDataClientReAlert(flag, true);
    CNetMsgUserAddInfo::GetInstance()->SendAddInfoClientReAlert(flag);
}

void CAIAutoHunt::OnClickLackHPButton(CEvent* event) {
    OnClickLackButton(event, kHpLackFlag);
}

void CAIAutoHunt::OnClickLackMPButton(CEvent* event) {
    OnClickLackButton(event, kMpLackFlag);
}

void CAIAutoHunt::OnClickLackPetMPButton(CEvent* event) {
    OnClickLackButton(event, kPetMpLackFlag);
}

// Rebuilds both lists from the bag, one entry per item index: two stacks of the same potion give
// one entry. UsePotion does not read these lists but searches the bag itself.
void CAIAutoHunt::SetAutoUsePotion() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    CBag* inventory = player->GetContainer()->GetInventory();
    m_info.m_vecHpPotion.clear();
    m_info.m_vecMpPotion.clear();
    for (int i = 0; i < inventory->GetPackCount(); ++i) {
        CItem* item = inventory->GetItemAt(i);
        const PropItem* record = item ? item->GetProp() : nullptr;
        if (!record) continue;
        std::vector<int>* list = record->itemKind2 == kHpPotionGroup   ? &m_info.m_vecHpPotion
                                 : record->itemKind2 == kMpPotionGroup ? &m_info.m_vecMpPotion
                                                                       : nullptr;
        if (list && !haveSameItem(item, *list)) list->push_back(item->GetIndex());
    }
}

// Compares by item index, not by item id; a null item is in no list.
bool CAIAutoHunt::haveSameItem(CItem* item, const std::vector<int>& indices) {
    return item && std::find(indices.begin(), indices.end(), item->GetIndex()) != indices.end();
}

bool CAIAutoHunt::DoAutoHuntingFixing() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!m_bHunting || !IsAbleAutoHuntFlag(AutoHuntingInfo::kAutoRepair) || !player) return false;
    // What auto repair should do is not known: the durability is read and nothing is done.
    CBag* equipment = player->GetContainer()->GetEquipment();
    for (int i = 0; equipment && i < equipment->GetPackCount(); ++i)
        if (CItem* item = equipment->GetItemAt(i)) (void)(item->GetDurabilityPercentage() < 65);
    return equipment != nullptr;
}
