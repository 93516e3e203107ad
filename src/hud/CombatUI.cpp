/*
 * Runs the combat side of the field HUD: it makes the looting and attack buttons and turns taps
 * and timed updates into attack, pick-up, talk and pet-looting orders. The searches share one
 * path: Collect gathers the objects of a box through a filter, they are sorted by distance, and
 * the caller takes the front entry. Those searches are static and work from the active user, so
 * they need no layer; the buttons, the blink state and the notice flag belong to the instance.
 * OnUpdate makes the attack button, hands drops to the summoned pet and switches the blink, while
 * OnButtonClick leads to the orders given by hand.
 */
#include "hud/CombatUI.h"

#include "hud/ComingManager.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "combat/AIAutoHunt.h"
#include "combat/ReservedTrigger.h"
#include "combat/UserPet.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "hud/HudInstance.h"
#include "hud/PetLooting.h"
#include "hud/TargetStatusBar.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "net/NetGameRequests.h"
#include "platform/scene/actions.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "shell/GuideService.h"
#include "shell/Resolution.h"
#include "shell/SystemNotice.h"
#include "ui/ButtonControl.h"
#include "ui/FactoryControl.h"
#include "ui/RootLayer.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/ItemRes2D.h"
#include "world/Mover2D.h"
#include "world/ObjArray.h"
#include "world/PlayerBot.h"
#include "world/PlayerQuests.h"
#include "world/User2D.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

using plat::core::Vec2;

CCombatUI* CCombatUI::m_pInstance = nullptr;

RTTI_IMPLEMENT(CCombatUI, CFrameLayer, &CCombatUI::CreateObject, &CCombatUI::ClearInstance)

namespace {

// The search box's most objects; a field holds far fewer within 600 of the player.
constexpr int kSearchCapacity = 512;

// A refusal: the text in orange with a black outline, copied to the chat, behind other notices.
void Notice(const char* key, float seconds) {
    ShowSystemNotice(LocalText(key), plat::core::Color3B(255, 162, 2), 0, plat::core::Color3B(0, 0, 0), true, seconds,
                     false);
}

// The bot's automatic move gives way to the player's own order; the server forgets the quest route.
void StopAutoMove() {
    // Does nothing unless the bot is moving by itself, so the clear request goes to the server
    // just when an automatic move is really ended.
    CPlayerBot* bot = CPlayerBot::GetInstance();
    if (!bot || !bot->IsAutoMove()) return;
    bot->SetAutoMove(false);
    NetGame().SendClearNavQuest();
}

// The objects of the box of half-width `range` around the player that the filter takes, into `out`;
// the number stored (0 without a player or zone).
// The box of half-width `range` around the player, in whole units.
CRectF BoxAround(const CUser2D& player, int range) {
    // The casts cut each edge toward zero. With at.x = 100.7 and a range of 600 the left edge is
    // -499.3, stored as -499, and the right edge is 700.7, stored as 700.
    const CVector3& at = player.GetPosition();
    return CRectF(static_cast<float>(static_cast<int>(at.x - static_cast<float>(range))),
                  static_cast<float>(static_cast<int>(at.z - static_cast<float>(range))),
                  static_cast<float>(static_cast<int>(at.x + static_cast<float>(range))),
                  static_cast<float>(static_cast<int>(at.z + static_cast<float>(range))));
}

// Every search by filter in this layer comes through here. The filter also decides what the
// callers may cast the results to, so it has to test the type of the object.
int Collect(int range, bool (*filter)(CObj2D*), CObj2D** out, int capacity) {
    CUser2D* player = CUser2D::GetActiveUser();
    CZone2D* zone = player ? player->GetZone() : nullptr;
    if (!zone) return 0;
    return CObjSearcher::CollectObj(zone, out, capacity, BoxAround(*player, range), filter);
}

} // namespace

// ---- life ---------------------------------------------------------------------------------------------

CRTTI* CCombatUI::CreateObject() {
    return new (std::nothrow) CCombatUI;
}

CCombatUI* CCombatUI::create() {
    CCombatUI* layer = CreateHudInstance<CCombatUI>();
    if (!layer) return nullptr;
    // The field runs the layer's update in the third turn of its delayed updates (slot 3, at most every
    // 0.09 s); slot 0 is the auto-play driver's.
    CZoneLayer2D::SetDelayTarget(3,
                                 {"CCombatUI::GetInstance()->OnUpdate", [] { return static_cast<void*>(m_pInstance); },
                                  [](float dt) {
                                      // The instance is read again at each turn instead of being
                                      // captured, so a turn that comes after ClearInstance does
                                      // nothing.
                                      if (CCombatUI* instance = m_pInstance) instance->OnUpdate(dt);
                                  }});
    return layer;
}

// The attack button is not made here because its image depends on the class of the player, who may
// not exist yet; OnUpdate makes it later.
bool CCombatUI::init() {
    if (!CFrameLayer::init()) return false;
    SetFrameId(kFrameId);
    setTag(kFrameId);
    MakeBackTouchBtn();
    MakeLootingBtn();
    setVisible(true);
    return true;
}

// A second call keeps the button already made. The same id serves as the button's id and as its
// tag, and OnButtonClick maps it to OnButton_Looting.
void CCombatUI::MakeLootingBtn() {
    if (m_pLootingBtn) return;
    const Vec2 at = g_hudResolution.GetLeftBottom() + Vec2(290, 10);
    m_pLootingBtn = CFactoryControl::MakeButtonControl(this, "", "main_ui/right/mainui_right_2_rooting_button00.png",
                                                       at, kLootingId, nullptr, Vec2(0, 0), 0);
    if (!m_pLootingBtn) return;
    m_pLootingBtn->setTag(kLootingId);
    addChild(m_pLootingBtn);
}

// Called at each update, but it does its work once: without a player it returns and is tried again
// at the next update, and once the button exists it returns at once.
void CCombatUI::MakeCombatBtn() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (m_pCombatBtn || !player) return;
    const char* image = "";
    // The class picks the picture at the moment the button is made. A class without a case leaves
    // the path empty, and the button is still requested.
    switch (player->GetClass()) {
    case 1: image = "main_ui/right/mainui_right_2_attack_button01.png"; break;
    case 2: image = "main_ui/right/mainui_right_2_attack_button02.png"; break;
    case 6: image = "main_ui/right/mainui_right_2_attack_button03.png"; break;
    case 7: image = "main_ui/right/mainui_right_2_attack_button04.png"; break;
    default: break;
    }
    const Vec2 at = g_hudResolution.GetRightBottom() + Vec2(-120, 18);
    m_pCombatBtn = CFactoryControl::MakeButtonControl(this, "", image, at, kCombatId, nullptr, Vec2(0, 0), 0);
    if (!m_pCombatBtn) return;
    m_pCombatBtn->setTag(kCombatId);
    addChild(m_pCombatBtn);
    // The animated finger is optional: if it can't be made the pointer stays null, which is why
    // OnUpdate tests it before use.
    if ((m_pFinger = CFactoryControl::MakeAnimateSprite(
             MakePathWithDir(PrefixPath::gui, "anisprite/ui_questcomplete_finger.bin"), 0.2f, true, false))) {
        const plat::core::Size size = m_pCombatBtn->getContentSize();
        // Placed relative to the button, as its child. On a button of 100 by 80 the finger's
        // centre lies at (80, 40).
        m_pFinger->setPosition(size.width * 0.8f, size.height * 0.5f);
        m_pFinger->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_pFinger->setVisible(false);
        m_pCombatBtn->addChild(m_pFinger);
    }
    // Nothing shows the attack button: taps on monsters attack.
    m_pCombatBtn->setVisible(false);
}

// ---- searches -----------------------------------------------------------------------------------------

bool CCombatUI::MonsterFilter(CObj2D* obj) {
    // The type test has to come before the cast: static_cast checks nothing, and IsHuntable may be
    // called just on a real CCtrl2D.
    if (!obj || obj->GetClassType() <= 0) return false;
    return static_cast<CCtrl2D*>(obj)->IsHuntable(false);
}

// The pick-up code casts what passes here straight to CItemRes2D, so loosening this test would
// make those casts invalid.
bool CCombatUI::ItemFilter(CObj2D* obj) {
    return obj && obj->GetClassType() == OBJTYPE_ITEMRES;
}

bool CCombatUI::TalkNPCFilter(CObj2D* obj) {
    // The base type is tested first because the cast to CMover2D below relies on it. The class
    // type then narrows the movers to the two kinds that can be talked to, and the character key
    // is required in addition to being peaceful.
    if (!obj || obj->GetBaseType() != OBJTYPE_MOVER || !obj->isVisible()) return false;
    if (obj->GetClassType() != OBJTYPE_MOVER && obj->GetClassType() != OBJTYPE_USER) return false;
    auto* mover = static_cast<CMover2D*>(obj);
    return mover->IsPeaceful() && !mover->GetCharacterKey().empty();
}

// When nothing is found `out` is left untouched, so callers pass a fresh vector. They also test it
// for being empty after a true result before they take the front.
bool CCombatUI::BoxSearch(int range, bool (*filter)(CObj2D*), std::vector<DistanceTarget>& out) {
    // A fixed array on the stack, so a search allocates nothing until something is found. Its size
    // is passed along as the limit of what may be stored.
    CObj2D* found[kSearchCapacity];
    const int n = Collect(range, filter, found, kSearchCapacity);
    if (n <= 0) return false;
    CObjSearcher::SortTargetVector(CUser2D::GetActiveUser(), std::vector<CObj2D*>(found, found + n), out);
    return true;
}

CCtrl2D* CCombatUI::FindMonster(int range) {
    std::vector<DistanceTarget> sorted;
    if (!BoxSearch(range, &MonsterFilter, sorted) || sorted.empty()) return nullptr;
    // The front entry is taken without a look at its distance, unlike in the pet search: a monster
    // without a path to it is still a valid target.
    return sorted.front().pTarget;
}

CCtrl2D* CCombatUI::FindAttackTarget() {
    return FindMonster(kAttackRange);
}

CCtrl2D* CCombatUI::FindRaidBossTarget() {
    return FindMonster(kRaidBossRange);
}

CCtrl2D* CCombatUI::FindTalkNPC(int range) {
    std::vector<DistanceTarget> sorted;
    if (!BoxSearch(range, &TalkNPCFilter, sorted) || sorted.empty()) return nullptr;
    return sorted.front().pTarget;
}

// The result of the search is not needed, since an empty `out` already says that nothing was
// found.
void CCombatUI::FindRangeLootingItem(int range, std::vector<DistanceTarget>& out) {
    BoxSearch(range, &ItemFilter, out);
}

// Order is kept, so the front of `out` is still the nearest drop that may be taken.
// NormalItemLooting compares the list before and after this step to choose between its two
// refusals.
void CCombatUI::CheckLootingItemOwner(std::vector<DistanceTarget> in, std::vector<DistanceTarget>& out) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    for (const DistanceTarget& entry : in)
        if (entry.pTarget && entry.pTarget->GetClassType() == OBJTYPE_ITEMRES &&
            static_cast<CItemRes2D*>(entry.pTarget)->IsPickUp(player, false))
            out.push_back(entry);
}

bool CCombatUI::CheckLootingItem() {
    CUser2D* player = CUser2D::GetActiveUser();
    CZone2D* zone = player ? player->GetZone() : nullptr;
    if (!zone) return false;
    // The zone's drops alone, each against the box of the looting range around the player.
    const CRectF box = BoxAround(*player, kLootingRange);
    // Stops at the first match, which matters because OnUpdate repeats this check. The casts rely
    // on the zone's drop list holding CItemRes2D objects and nothing else.
    for (CObj2D* drop : zone->GetDrops())
        if (drop->ObjIntersectRect(&box) && static_cast<CItemRes2D*>(drop)->IsPickUp(player, false)) return true;
    return false;
}

// The pet looting code is reached through this slot. The slot can be empty, so each user here
// tests it for null first.
IMPLEMENT_REGISTERED_SLOT_GETTER(IPetLooting*, s_petLooting, SetPetLooting, GetPetLooting)

namespace {
constexpr double kPetInvenFullSeconds = 8.0;

// These item kinds are measured against the equipment grade of the pet's filter; other kinds use
// the general item grade.
bool IsEquipmentKind(int kind) {
    return kind == 8 || kind == 9 || kind == 39 || kind == 54 || kind == 68;
}
} // namespace

// Differs from CheckLootingItemOwner in the flag given to IsPickUp: true asks on behalf of a pet,
// false on behalf of the player.
void CCombatUI::CheckPetLootingItemOwner(CObjArray in, CObjArray& out) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    for (int i = 0; i < in.GetCount(); ++i)
        if (CObj2D* obj = in.GetAt(i);
            obj && obj->GetClassType() == OBJTYPE_ITEMRES && static_cast<CItemRes2D*>(obj)->IsPickUp(player, true))
            out.Add(obj);
}

// Narrows in three steps: drops in the box, then those a pet may take, then those that reach the
// filter grade. Sorting by walking distance comes last, so it is spent just on drops that are
// kept.
void CCombatUI::FindRangePetLootingItem(int range, std::vector<DistanceTarget>& out) {
    CUser2D* player = CUser2D::GetActiveUser();
    IPetLooting* pets = s_petLooting;
    if (!player || !pets) return;
    CObj2D* found[kSearchCapacity];
    const int n = Collect(range, &ItemFilter, found, kSearchCapacity);
    CObjArray near, owned;
    for (int i = 0; i < n; ++i) near.Add(found[i]);
    CheckPetLootingItemOwner(near, owned);
    const int itemGrade = pets->GetRootingItemGrade();
    const int equipGrade = pets->GetRootingEquipItemGrade();
    std::vector<CObj2D*> kept;
    for (int i = 0; i < owned.GetCount(); ++i) {
        auto* item = static_cast<CItemRes2D*>(owned.GetAt(i));
        const PropItem* prop = item->GetPropItem();
        const int grade = prop ? prop->grade : 0;
        // With an item grade of 2 and an equipment grade of 3, a drop of kind 8 and grade 2 is
        // left out (2 < 3), while one of kind 10 and grade 2 is kept. A drop without properties
        // counts as grade 0 and is held against the item grade.
        if (grade >= (prop && IsEquipmentKind(prop->itemKind) ? equipGrade : itemGrade)) kept.push_back(item);
    }
    if (!kept.empty()) CObjSearcher::SortTargetVector(player, kept, out);
}

bool CCombatUI::HasRoomFor(CItemRes2D* item) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return false;
    CBag* bag = player->GetContainer()->GetBag(CContainer::kInventory);
    // With fewer filled slots than the pack count there is room whatever the drop is, and the
    // stacks need not be looked at.
    if (bag->GetCountSlotInItem() < bag->GetPackCount()) return true;
    // A full bag still takes a drop that tops up a stack of it.
    const PropItem* prop = item->GetPropItem();
    // Without properties there is no index to compare with the stacks, so a full bag refuses the
    // drop.
    if (!prop) return false;
    for (int slot = 0; slot < bag->GetPackCount(); ++slot) {
        const CItem* held = bag->GetItemAt(slot);
        const PropItem* heldProp = held ? held->GetProp() : nullptr;
        // With a limit of 100, a stack of 99 of the same item counts as room and a stack of 100
        // does not.
        if (heldProp && held->GetIndex() == prop->index && held->GetItemNum() < heldProp->stackMax) return true;
    }
    return false;
}

// Settles the pending hand-off first and then picks the next drop, so a hand-off that has ended
// can be followed by a new one in the same call. OnUpdate sends the result to the server.
CItemRes2D* CCombatUI::FindPetLootingItem(UserPet* pet) {
    CUser2D* player = CUser2D::GetActiveUser();
    IPetLooting* pets = s_petLooting;
    if (!player || !pet || !pets || !pet->m_LootCoolTimer.IsTimeOut()) return nullptr;
    CZone2D* zone = player->GetZone();
    CIdMgr* ids = CIdMgr::m_pInstance;
    // The pet's object is looked up by id at each call, so an object that has gone gives null here
    // and not a stale pointer. An id of 0 means there is none.
    CCtrl2D* petObj = ids && pet->m_dwObjId ? ids->GetObj(pet->m_dwObjId) : nullptr;
    if (!zone || !petObj || petObj->GetZone() != zone) return nullptr;
    std::vector<DistanceTarget> candidates;
    FindRangePetLootingItem(pets->GetLootingRange(*pet), candidates);
    // With no candidate left, the drop handed over can't be among them either, so a pending
    // hand-off is cancelled here.
    if (candidates.empty()) {
        if (pets->IsLootingItem()) pets->InitLootingItem();
        return nullptr;
    }
    if (pets->IsLootingItem()) {
        // The drop handed over is still on the way while its wait lasts; gone or late, the pet is freed.
        bool keep = false;
        for (const DistanceTarget& c : candidates) {
            // The list is sorted nearest first, so from the first unreachable entry on the rest is
            // unreachable too, and a pending drop found there counts as lost.
            if (c.fDistance >= DistanceTarget::kUnreachable) break;
            const unsigned id = c.pTarget ? c.pTarget->GetId() : 0;
            if (id != 0 && id == pet->m_dwLootItemId) {
                // Finding the drop is not enough: the hand-off is kept while its wait still runs.
                // Keeping it does not end the call; the nearest drop is still returned, and
                // OnUpdate asks GetLootingPet before it sends anything.
                keep = !pets->IsLootWaitOver();
                break;
            }
        }
        if (!keep) pets->InitLootingItem();
    }
    // If the nearest entry is unreachable, so are those behind it.
    if (candidates.front().fDistance >= DistanceTarget::kUnreachable) return nullptr;
    auto* nearest = static_cast<CItemRes2D*>(candidates.front().pTarget);
    if (HasRoomFor(nearest)) return nearest;
    // The flag holds the notice back while the bag stays full, as this point can be reached at
    // each update. The delayed callback clears it after 8 seconds, and the next refusal then shows
    // the notice again.
    if (!m_bInvenFullNoti) {
        m_bInvenFullNoti = true;
        Notice("인벤토리가 가득차서 아이템을 획득할 수 없습니다.", 2.0f);
        runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(kPetInvenFullSeconds),
                                                plat::scene::CallFunc::create([this] { CallbackLootingNoti(); }),
                                                nullptr));
    }
    return nullptr;
}

// ---- actions ------------------------------------------------------------------------------------------

void CCombatUI::NormalAttack() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    // The focus may be an object that is no CCtrl2D; the cast then gives null and the selection is
    // tried next.
    CCtrl2D* target = dynamic_cast<CCtrl2D*>(CZone2D::GetFocusObj());
    if (!target) target = CZone2D::GetSelectObj();
    if (target && !target->IsAttackable()) target = nullptr;
    if (!target || target->IsDeath()) target = FindAttackTarget();
    // Tested again because the search filters by IsHuntable, which is a different question from
    // IsAttackable.
    if (!target || !target->IsAttackable()) return;
    // Comes after the target is certain, so a tap with nothing to attack leaves the automatic move
    // running.
    StopAutoMove();
    CTargetStatusBar::SetTarget(target);
    player->GetCommand()->AutoAttack(target);
    if (IPlayerQuests& quests = PlayerQuests(); quests.HasTracker()) quests.DeleteMoveBtn();
}

// Takes the selected drop if there is one, otherwise the nearest drop in range that the player may
// pick up. The refusals come before the automatic move is stopped, so a refused tap changes
// nothing about the player's movement.
void CCombatUI::NormalItemLooting() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    CCtrl2D* target = nullptr;
    bool anyInRange = false;
    if (CCtrl2D* selected = CZone2D::GetSelectObj(); selected && selected->GetClassType() == OBJTYPE_ITEMRES) {
        // A chosen drop is taken wherever it lies and whoever owns it: the server decides.
        target = selected;
        anyInRange = true;
    } else {
        std::vector<DistanceTarget> near, owned;
        FindRangeLootingItem(kLootingRange, near);
        anyInRange = !near.empty();
        if (anyInRange) CheckLootingItemOwner(near, owned);
        if (!owned.empty()) target = owned.front().pTarget;
    }
    if (!target) {
        // The first text says the player has no right to the item, for when drops lie in range but
        // none may be taken; the second says there is nothing to pick up.
        Notice(anyInRange ? "해당 아이템에 소유권이 없습니다." : "습득 가능한 아이템이 존재하지 않습니다.", 1.0f);
        return;
    }
    // A selected drop can already be on its way out, for example after someone else took it, so it
    // is refused before any order is given.
    if (target->IsDestroying()) {
        Notice("이미 획득했거나 없는 아이템입니다.", 1.0f);
        return;
    }
    StopAutoMove();
    // A motion that can't be cancelled must not be cut off by a walk, so the drop is reserved and
    // no move order is given in this call.
    if (!player->IsCancelableMotion()) {
        CRTTouchControl::Reserve(target);
        return;
    }
    CMoverCommand* command = player->GetCommand();
    command->StopAutoAttack();
    // Walking to the drop picks it up.
    command->CmdMoveForControl(target);
    if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetActiveUserClickAction(true);
    CZone2D::SetSelectObj(target);
}

// The level-up call at the end does not depend on an NPC being found, but each early return skips
// it.
void CCombatUI::Talk() {
    // At most one request a send delay (a double tap sends one), none while the player moves or the
    // NPC dialogue is open.
    if (!PlayerQuests().IsSendDelayMsgTimeOver()) return;
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || !player->IsStop()) return;
    if (CRootLayer* root = CRootLayer::GetInstance(); root && root->FindFrame("CWndCharacterDialog")) return;
    if (CCtrl2D* npc = FindTalkNPC(kTalkRange)) {
        CTargetStatusBar::SetTarget(npc);
        PlayerQuests().SendRequestNPC(npc, true);
    }
    // A fly-in on screen ends with the talk, its level-up (when one waits) at once.
    if (CComingManager* coming = CComingManager::GetInstance()) coming->LevelUpEffect(true);
}

void CCombatUI::OnTriggerAutoHunting() {
    m_bAutoHuntingTrigger = true;
    const CAIAutoHunt* hunt = CAIAutoHunt::m_pInstance;
    // Asks for the opposite of the present state: a running hunt is switched off, and a hunt that
    // is idle or has no instance is switched on.
    if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoHunt(!(hunt && hunt->IsAutoHunting()));
}

// Call it on a change of state, as OnUpdate does. Calling it with true twice in a row would put a
// second endless fade on the same image.
void CCombatUI::SetLootingBtnAction(bool blink) {
    plat::scene::Node* image = m_pLootingBtn ? m_pLootingBtn->GetMenuItem() : nullptr;
    if (!image) return;
    if (blink) {
        // One round takes 1.2 seconds: 0.5 to fade in, 0.2 at rest and 0.5 to fade out.
        image->runAction(plat::scene::RepeatForever::create(
            plat::scene::Sequence::create(plat::scene::FadeIn::create(0.5f), plat::scene::DelayTime::create(0.2f),
                                          plat::scene::FadeOut::create(0.5f), nullptr)));
    } else {
        image->stopAllActions();
        // The fade may be stopped at any point, so without this the image would stay as faint as
        // it was at that moment.
        image->setOpacity(255);
    }
}

// ---- per update and touches ---------------------------------------------------------------------------

void CCombatUI::OnUpdate(float) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    MakeCombatBtn();
    CZone2D* zone = player->GetZone();
    // A player without a zone also takes this branch; the pet search and the drop check both test
    // the zone themselves and find nothing.
    if (!zone || !zone->IsBibleWar()) {
        // The summoned pet is handed the next drop it may loot, one at a time.
        if (IPetLooting* pets = s_petLooting) {
            // The summoned pet may be null, which FindPetLootingItem answers with null.
            CItemRes2D* item = FindPetLootingItem(pets->GetPetSummon());
            if (item && item->GetId() != 0 && pets->GetLootingPet(item->GetId()))
                pets->SendPetItemLooting(item->GetId());
        }
        const bool blink = CheckLootingItem();
        // Acts on a change alone, so the fade runs on undisturbed while drops stay in range.
        if (blink != m_bLootingBlink) {
            m_bLootingBlink = blink;
            SetLootingBtnAction(blink);
        }
    }
    if (m_pFinger) m_pFinger->setVisible(false);
}

// The table ties button ids to methods, so a new button of this layer needs a row here as well as
// its id.
void CCombatUI::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CCombatUI> kTaps[] = {
        {kTalkId, &CCombatUI::Talk},
        {kLootingId, &CCombatUI::OnButton_Looting},
        {kCombatId, &CCombatUI::OnButton_Combat},
    };
    // A guide step pointing into the zone keeps the combat buttons still.
    if (GetGuideService().IsGuideTargetTypeZone()) return;
    DispatchTap(this, id, kTaps);
}

void CCombatUI::OnButton_Looting() {
    if (!m_bAutoHuntingTrigger) NormalItemLooting();
}

void CCombatUI::OnButton_Combat() {
    if (!m_bAutoHuntingTrigger) NormalAttack();
}

namespace {

// Finds targets for the item and skill uses (world/HudEvents.h); registered when its floor is installed.
struct CCombatTargetRelay final : ICombatTargetFinder {
    // Tells whether the layer exists. The two searches below are static and don't depend on it, so
    // a caller that cares has to ask first.
    bool IsMade() override { return CCombatUI::GetInstance() != nullptr; }
    CCtrl2D* FindAttackTarget() override { return CCombatUI::FindAttackTarget(); }
    CCtrl2D* FindRaidBossTarget() override { return CCombatUI::FindRaidBossTarget(); }
};

} // namespace

// ---- Installed by the floor list.
void InstallCombatUI() {
    // A function static lives until the program ends, so the pointer registered below stays valid
    // after this function returns.
    static CCombatTargetRelay g_combatTargetRelay;
    CRegistered<ICombatTargetFinder>::Set(&g_combatTargetRelay);
    INSTALL_RTTI_CLASS(CCombatUI);
}
