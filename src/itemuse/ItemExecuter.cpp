/*
 * Turns a player's request to use an item or a skill into a server request or a mover command,
 * after checking state, level, cost and cool time. A use takes up to two steps: UseItemWithArg or
 * UseSkillWithArg sends at once when the record needs no chosen target, otherwise it keeps the
 * record as the required target and a ToTarget method finishes the job. Uses that need the
 * player's consent open a box and park their data in members or in g_storedUse; the callback looks
 * the item up again by id before going on. The bot and the automatic hunt come in through the
 * relay at the end, which forwards to the same methods.
 */
#include "itemuse/ItemExecuter.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "combat/CoolTime.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "core/Singleton.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/NetMsgItem.h"
#include "messages/NetGame.h"
#include "net/ChatService.h"
#include "shell/SoundPlayer.h"
#include "shell/SystemNotice.h"
#include "ui/Event.h"
#include "ui/FrameLayer.h"
#include "ui/WndAlert.h"
#include "world/Action.h"
#include "world/Attr.h"
#include "world/Buff.h"
#include "world/Collision.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/ItemUse.h"
#include "world/MoverCommand.h"
#include "world/PlayerBot.h"
#include "world/PlayerQuests.h"
#include "world/Skill.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/Zone2D.h"

// The box callbacks capture nothing and reach the executor through this pointer when the answer
// arrives, so each of them tests it for null first.
CItemExecuter* CItemExecuter::m_pInstance = nullptr;

namespace {

// A skill the player uses takes over from the quest tracker's walk.
void DeleteQuestMoveBtn() {
    if (IPlayerQuests& quests = PlayerQuests(); quests.HasTracker()) quests.DeleteMoveBtn();
}

// UseItem's arguments, where the phasing zone's question finds them.
struct StoredUse {
    // Compared with the result of the id lookup and not dereferenced before that, since the item
    // may have been deleted while the box was open.
    CItem* item = nullptr;
    unsigned id = 0;
    bool showRefusal = false;
    bool force = false;
    int equipPos = 0;
} g_storedUse;

constexpr int kPaleYellow[] = {255, 255, 128};
constexpr int kOrange[] = {255, 162, 0};
constexpr int kNearOrange[] = {255, 162, 2};
constexpr int kPotionSound = 148;
constexpr int kFreezeAttribute = 13;

// Picks only the wording of the refusal toast in _UseItem; whether an item takes the equip route
// is decided by its equipPart.
bool IsEquipmentKind(const PropItem* prop) {
    const int kind = prop->itemKind;
    return kind == 8 || kind == 9 || kind == 39 || kind == 54 || kind == 68;
}

// The records TestGoodDeedSkill may refuse when there is nothing left to restore. The group range
// includes both ends: 4206 and 4214 count, 4215 does not.
bool IsRecoveryProp(const PropItem* prop) {
    const int kind2 = prop->itemKind2;
    if (kind2 == 14 || kind2 == 15 || kind2 == 605 || kind2 == 606 || kind2 == 615) return true;
    return prop->groupId == 4107 || (prop->groupId >= 4206 && prop->groupId <= 4214);
}

CZone2D* ActiveZone() {
    return CZone2D::GetInstance();
}

// The item an argument names, among the player's items.
CItem* Arg2Item(const CActionArg& arg, CUser2D* player) {
    // Null also when the player no longer has an item of that id, so callers must test the result.
    return arg.IsItemId() && player ? player->GetItem(arg.GetItemId()) : nullptr;
}

// The prop of a skill argument: the current record of the player's skill, else the record of its value.
PropItem* SkillPropOf(const CActionArg& arg, CUser2D* player) {
    // A skill without a current record falls through to the argument's own record, as does an
    // argument that names no skill of the player.
    if (CSkill* skill = arg.GetSkill(player))
        if (PropItem* prop = skill->GetCurrentProp()) return prop;
    return arg.GetSkillRecord();
}

// Slot 0 of an item holds its spirit; the sockets follow it.
bool HasEmptySocket(const CItem* item) {
    // Counting from 1 keeps an empty spirit slot from passing for a free socket; a pack size of 0
    // or 1 gives false.
    for (int i = 1; i < item->GetPackSize(); ++i)
        if (!item->GetItemAt(i)) return true;
    return false;
}

bool IsFrozenByAttribute(CUser2D* player) {
    return player->GetAttr()->GetValue(kFreezeAttribute) != 0;
}

bool IsRaceOneBuffed(CUser2D* player) {
    return player->GetRace() == 1 && player->GetBuff()->IsBuff(11);
}

} // namespace

IMPLEMENT_SINGLETON(CItemExecuter)

void CItemExecuter::ClearInstance() {
    // Only forgets the pointer and deletes nothing; a box answered afterwards finds null and does
    // nothing.
    m_pInstance = nullptr;
}

CItemExecuter::~CItemExecuter() {
    // The copied argument is owned here while its question is unanswered. g_storedUse outlives the
    // executor, so its item pointer and id are cleared as well.
    delete m_pEqualBufArg;
    g_storedUse = {};
}

// ---- refusal channels --------------------------------------------------------------------------------

void CItemExecuter::Toast(const std::string& key, int r, int g, int b) {
    ShowSystemNotice(LocalText(key.c_str()), plat::core::Color3B(r, g, b), 6, plat::core::Color3B(0, 0, 0), true, 3.0f,
                     false);
}

void CItemExecuter::ChatLine(const std::string& key, int r, int g, int b) {
    // Packs the colour as 0xRRGGBB: 255, 162, 0 becomes 0xFFA200. Each part must lie in 0 to 255
    // or it spills into its neighbour.
    const unsigned colour =
        (static_cast<unsigned>(r) << 16) | (static_cast<unsigned>(g) << 8) | static_cast<unsigned>(b);
    GetChatService().AddChat(LocalText(key.c_str()), colour, 6, 0, "", 0, 0, true, "", 0, -1, false, false);
}

// Shows nothing while no skill panel is registered.
void CItemExecuter::Balloon(const std::string& key) {
    if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find())
        panel->ShowSystemBalloon(LocalText(key.c_str()), 3, true);
}

// A plain message: the callback is null, so no code here waits for the box to close.
void CItemExecuter::Notice(const std::string& key) {
    CWndAlert::OpenWindow(LocalText(key.c_str()), 1, nullptr, 300, 144, false, true, false, 0);
}

// ---- item use ---------------------------------------------------------------------------------------------

void CItemExecuter::UseItem(CItem* item, bool showRefusal, bool force, int equipPos) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!item || !player) return;
    if (IsFrozenByAttribute(player) || IsRaceOneBuffed(player)) return;
    // Filled before the zone test because the callback below captures nothing and can get the
    // arguments only from here.
    g_storedUse = {item, item->GetId(), showRefusal, force, equipPos};
    const PropItem* prop = item->GetProp();
    if (!prop) return;
    CZone2D* zone = ActiveZone();
    // Only items of kind 17 used in a phasing zone need the question; all others go straight to
    // _UseItem.
    if (zone && zone->IsPhasingStatus() && prop->itemKind == 17) {
        CWndAlert::OpenWindow(CScript::GetEnterContentsFromPhasingZoneString(), 3, [](CEvent* event) {
            // This answer is read from the event's value, with 2 as the consent, while the other
            // boxes of the executor compare the control id with kYesControlId.
            if (!event || event->GetEventValue() != 2 || !m_pInstance) return;
            // The item is looked up again by its id: it may have gone while the box was open.
            CUser2D* user = CUser2D::GetActiveUser();
            CItem* stored = user && g_storedUse.id ? user->GetItem(g_storedUse.id) : nullptr;
            // Both the id and the object must match: an item that has gone gives null, which
            // differs from the stored pointer, and the use is dropped.
            if (stored != g_storedUse.item) return;
            m_pInstance->_UseItem(stored, g_storedUse.showRefusal, g_storedUse.force, g_storedUse.equipPos);
        });
        return;
    }
    _UseItem(item, showRefusal, force, equipPos);
}

// Slots through which the guild code plugs in. While the first is empty, a guild rename item is
// refused as if the player had no guild; while the second is empty, as if the player lacked the
// right.
IMPLEMENT_REGISTERED_SLOT_GETTER(CItemExecuter::InGuildHook, s_pfnInGuild, CItemExecuter::SetInGuildHook,
                                 CItemExecuter::GetInGuildHook)

IMPLEMENT_REGISTERED_SLOT_GETTER(CItemExecuter::GuildRenameHook, s_pfnGuildRename, CItemExecuter::SetGuildRenameHook,
                                 CItemExecuter::GetGuildRenameHook)

void CItemExecuter::_UseItem(CItem* item, bool showRefusal, bool force, int equipPos) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!item || !player) return;
    // Tested again although UseItem did so, because this may run from the box's callback, when the
    // player's state can have changed.
    if (IsFrozenByAttribute(player) || IsRaceOneBuffed(player)) return;
    PropItem* prop = item->GetProp();
    if (!prop) return;
    if (!item->CanUseItem(player)) {
        if (showRefusal)
            Toast(IsEquipmentKind(prop) ? "장착이 불가능합니다" : "사용이 불가능합니다", kPaleYellow[0], kPaleYellow[1],
                  kPaleYellow[2]);
        return;
    }
    // Marks the current use as an item's; UseSkill sets the flag to true.
    m_bSkillUse = false;
    // An equipPart of -1 means the item is not worn. The three routes are: worn items, the rename
    // items of kind 45, and everything else, which is used through an argument.
    if (prop->equipPart != -1) {
        // The equip route.
        m_dwEquipItemId = item->GetId();
        // The id and the place are handed to SendUseItem through members, both when it is called
        // directly and when the box's callback calls it.
        m_nEquipPos = equipPos;
        // Wearing such an item binds it to the player, so an unbound, identified item of binding
        // type 2 is sent only after a yes.
        if (!item->IsBelonging() && item->GetBelongingType() == 2 && !item->IsUnidentified()) {
            CWndAlert::OpenWindow(
                LocalText("해당 장비는 착용 시 귀속됩니다. 귀속 시 경매장 거래가 불가능합니다.\n사용하시겠습니까?"), 3,
                [](CEvent* event) {
                    if (m_pInstance) m_pInstance->SendUseItem(event);
                });
        } else if (player->GetContainer()->CanUnequipItem(item) && canEquipItem(item)) {
            // The null event says that no question was asked, so SendUseItem skips its test for
            // the yes button.
            SendUseItem(nullptr);
        }
    } else if (prop->itemKind == 45) {
        if (prop->itemKind2 == 825) {
            NetGame().SendUseItemNameChange(static_cast<int>(item->GetId()));
        } else if (prop->itemKind2 == 641) {
            if (!(s_pfnInGuild && s_pfnInGuild())) {
                Notice("가입된 길드가 없어 사용할 수 없습니다.");
            } else if (!s_pfnGuildRename || !s_pfnGuildRename(static_cast<int>(item->GetId()))) {
                // Reached both without a rename hook and when the hook answers false.
                Notice("권한이 없으므로 사용할 수 없습니다.");
            }
        }
        // The rename items leave here, so neither the item-used hook nor the potion sound below
        // runs for them.
        return;
    } else {
        CPlayerBot* bot = CPlayerBot::m_pInstance;
        // During automatic hunting a recovery item at full attributes is refused without the
        // message, which would otherwise come up again and again.
        if (!TestGoodDeedSkill(player, prop, !(bot && bot->IsAutoHunting()))) return;
        CActionArg arg;
        arg.SetItem(item);
        // Asks only if a buff of the same second kind is running and the item gives a timed one.
        // With buffTimeStack 1 the question is about adding time; with another value and a coin
        // price it is about replacing the effect; with another value and no price the item is used
        // unasked.
        const bool asks = (item->GetCoinPrice() != 0 || prop->buffTimeStack == 1) && prop->buffTime > 0 &&
                          player->GetBuff()->FindWithKind2(prop->itemKind2);
        if (asks) {
            m_dwEqualBufItemId = item->GetId();
            delete m_pEqualBufArg;
            // The argument is a local and would be gone by the time of the answer, so a heap copy
            // is kept. The copy of an earlier unanswered question is deleted first.
            m_pEqualBufArg = CopyArg(arg);
            const char* question =
                prop->buffTimeStack == 1
                    ? "아이템 사용 시 같은 계열의 효과에 시간이 누적됩니다. \n사용하시겠습니까?"
                    : "같은 계열의 효과가 이미 적용 중입니다. \n아이템을 사용하여 새로운 효과로 대체 하시겠습니까?";
            // The cool time is not tested before asking; OnEqualBufItemUse tests it once the
            // answer is in.
            CWndAlert::OpenWindow(LocalText(question), 3, [](CEvent* event) {
                if (m_pInstance) m_pInstance->OnEqualBufItemUse(event);
            });
        } else if (!coolTime(prop, force)) {
            UseItemWithArg(arg, force);
        }
    }
    // The open equipment tab shows the bag as it is now (the server's answer refreshes it again).
    if (auto used = CNetMsgItem::GetHooks().pfnItemUsed) used();
    if (prop->itemKind == 15)
        if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(kPotionSound, 1.0f, false);
}

// True means the request went out, a target is now required, or the item sits in a socket. False
// means a refusal, or that the time-limit question was opened instead. The second parameter is
// ignored.
bool CItemExecuter::UseItemWithArg(CActionArg& arg, bool) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || player->IsDeath()) return false;
    CItem* item = Arg2Item(arg, player);
    // The item's own record comes first; an argument holding a plain value gets its record without
    // an item. An item id the player no longer has gives null and ends the use.
    PropItem* prop = item ? item->GetProp() : (arg.IsValue() ? arg.GetItemProp(player) : nullptr);
    if (!prop) return false;
    // A soul item (second kind 741) is refused while the wallet is full of souls.
    if (prop->itemKind2 == 741)
        if (const CWallet* wallet = CWallet::GetInstance(); wallet && !wallet->IsAddSoul()) {
            Toast("더이상 소울을 획득할 수 없습니다.", kPaleYellow[0], kPaleYellow[1], kPaleYellow[2]);
            return false;
        }
    // An expire time of 0 means the item's period has not started. This call then only asks; a yes
    // leads to OnUseTimeTime, which sends the start request.
    if (item && prop->IsUseTimeItem() && item->GetExpireTime() == 0) {
        m_dwTimeItemId = item->GetId();
        CWndAlert::OpenWindow(
            LocalText("시간제 아이템을 이용하시겠습니까?\r만료시간 동안 해당 아이템을 사용할 수 있습니다."), 3,
            [](CEvent* event) {
                if (m_pInstance) m_pInstance->OnUseTimeTime(event);
            });
        return false;
    }
    CNetMsgItem* requests = CNetMsgItem::GetInstance();
    // The arguments go into the array in the order listed, so a direction must follow the item it
    // belongs to.
    auto send = [&](std::initializer_list<CActionArg> args) {
        CActionArgArray array;
        for (const CActionArg& a : args) array.Add(a);
        if (requests) requests->SendUseItem(array);
    };
    const int target = prop->useTarget;
    // Target type 0 cannot be used directly, except that an unidentified item is still sent.
    if (target == 0) {
        if (item && item->IsUnidentified()) {
            m_pUnidentifiedItem = item;
            SetRequireTarget(nullptr);
            send({arg});
            return true;
        }
        Toast("지금은 사용할 수 없는 아이템 입니다.", kOrange[0], kOrange[1], kOrange[2]);
        return false;
    }
    // Using an item that sits in a socket does not consume it: a damage crystal is switched on or
    // off, and any other one returns true with nothing sent. The local flag flips right after the
    // request, without waiting for the answer.
    if (item && item->IsDockedSocket()) {
        if (item->IsDamageCrystal()) {
            const bool enabled = item->IsDamageCrystalEnable();
            NetGame().SendDamageCrystalEnable(item->GetId(), !enabled);
            item->SetDamageCrystalEnable(!enabled);
        }
        return true;
    }
    if (target == 1) {
        SetRequireTarget(nullptr);
        send({arg});
    } else if (target == 2) {
        // The direction goes out as its raw step number, unlike in UseSkillWithArg, which turns it
        // into degrees.
        CActionArg direction;
        direction.SetValue(player->GetDirection());
        SetRequireTarget(nullptr);
        send({arg, direction});
    } else if (item && item->IsUnidentified()) {
        m_pUnidentifiedItem = item;
        SetRequireTarget(nullptr);
        send({arg});
    } else {
        // Nothing is sent yet. The record is kept as the required target, and the request follows
        // when a target is given, as in UseItemToTargetItem.
        SetRequireTarget(prop);
    }
    return true;
}

// Uses one item on another. True means the request was made, or that the target type is 9, for
// which nothing is sent here. Socket items return false even after their own request has gone out,
// so false does not prove that nothing was sent.
bool CItemExecuter::UseItemToTargetItem(CItem* target, CItem* used, bool addUsedArg) {
    if (!target || !used || !target->CanInsertToSocket(used)) return false;
    const PropItem* prop = used->GetProp();
    if (!prop) return false;
    if (prop->itemKind2 == 41 && target->IsQuestItem()) {
        ChatLine("퀘스트 전용 아이템은 분해할 수 없습니다.", kOrange[0], kOrange[1], kOrange[2]);
        return false;
    }
    CNetMsgItem* requests = CNetMsgItem::GetInstance();
    if (used->IsSocketItem()) {
        if (!requests) return false;
        // A stack of damage crystals goes in whole: 5 crystals are sent with count 5, but only if
        // the target has a free socket. A single crystal or another socket item is sent with count
        // 1.
        if (used->IsDamageCrystal() && used->GetItemNum() > 1) {
            if (HasEmptySocket(target)) requests->SendIntoSocket(target, used, used->GetItemNum(), -1);
        } else {
            requests->SendIntoSocket(target, used, 1, -1);
        }
        return false;
    }
    CActionArgArray array;
    // The used item, when wanted, comes before the item it is used on.
    if (addUsedArg) {
        CActionArg usedArg;
        usedArg.SetItem(used);
        array.Add(usedArg);
    }
    if (prop->useTarget == 9) return true;
    if (prop->useTarget != 12) return false;
    CItem* on = target;
    // These items act on a spirit. If the target is not one itself, the spirit in slot 0 of spirit
    // equipment takes its place; with no spirit there the use is refused.
    if ((used->GetIndex() == 5009 || prop->itemKind2 == 45) && !target->IsSpiritItem())
        on = target->IsSpiritEquipItem() ? target->GetItemAt(0) : nullptr;
    if (!on) return false;
    CActionArg onArg;
    onArg.SetItem(on);
    array.Add(onArg);
    if (requests) requests->SendUseItem(array);
    return true;
}

// Moves the stored item between equipment and inventory. A null event means go on without a
// question; any answer but yes returns before the stored id and place are touched.
void CItemExecuter::SendUseItem(CEvent* event) {
    if (event && event->GetControlId() != kYesControlId) return;
    CUser2D* player = CUser2D::GetActiveUser();
    CItem* item = player && m_dwEquipItemId ? player->GetItem(m_dwEquipItemId) : nullptr;
    // The members are copied and cleared before the remaining checks, so a stored id serves one
    // attempt, whether or not it succeeds.
    const int equipPos = m_nEquipPos;
    m_dwEquipItemId = 0;
    m_nEquipPos = -1;
    if (!item) return;
    CNetMsgItem* requests = CNetMsgItem::GetInstance();
    if (!requests) return;
    const int from = g_NetGame.GetItemFrom(item, player);
    // Only the equipment (0) and the inventory (1) trade places; an item anywhere else is not moved.
    if (from != 0 && from != 1) {
        CLogText::LogMobile(plat::core::kInfo, "use: item 0x%x is neither worn nor in the bag", item->GetId());
        return;
    }
    const PropItem* prop = item->GetProp();
    if (prop && prop->IsUseTimeItem()) requests->SendUseTimeItem(item->GetId());
    // The destination is the other side: from the inventory (1) to the equipment (0), or from the
    // equipment (0) back to the inventory (1). The start request of a time-limited item goes out
    // before the move.
    requests->SendMoveItem(item, -1, from, from == 1 ? 0 : 1, equipPos);
}

// Takes the copied argument out of the member first and deletes it at the end, whatever the answer
// was. A failed copy arrives as null and counts as a no.
void CItemExecuter::OnEqualBufItemUse(CEvent* event) {
    CActionArg* arg = m_pEqualBufArg;
    m_pEqualBufArg = nullptr;
    const unsigned id = m_dwEqualBufItemId;
    m_dwEqualBufItemId = 0;
    if (event && event->GetControlId() == kYesControlId && arg) {
        CUser2D* player = CUser2D::GetActiveUser();
        CItem* item = player && id ? player->GetItem(id) : nullptr;
        const PropItem* prop = item ? item->GetProp() : nullptr;
        CCoolTime* cool = CCoolTime::GetInstance();
        // The item may have gone or begun to cool while the box was open, so both are checked now.
        // Without a cool-time object nothing counts as cooling.
        if (prop && (!cool || cool->IsTimeOut(prop->itemKind2))) UseItemWithArg(*arg, false);
    }
    delete arg;
}

// Unlike in SendUseItem, a null event counts as a no here.
void CItemExecuter::OnUseTimeTime(CEvent* event) {
    if (!event || event->GetControlId() != kYesControlId) return;
    if (CNetMsgItem* requests = CNetMsgItem::GetInstance()) requests->SendUseTimeItem(m_dwTimeItemId);
}

// The caller owns the copy. It is null when memory runs out, which OnEqualBufItemUse allows for.
CActionArg* CItemExecuter::CopyArg(const CActionArg& arg) {
    return new (std::nothrow) CActionArg(arg);
}

// Refuses items already worn and unidentified ones silently; a failed level, race or class test
// writes a chat line through CheckAbility. The second parameter is ignored.
bool CItemExecuter::canEquipItem(CItem* item, bool) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!item || !player) return false;
    if (player->GetContainer()->IsEquipItem(item)) return false;
    if (item->IsUnidentified()) return false;
    return CheckAbility(item, true);
}

// Tests level, race and class in that order and reports only the first that fails. A reqRace of 0
// admits every race.
bool CItemExecuter::CheckAbility(CItem* item, bool showRefusal) {
    CUser2D* player = CUser2D::GetActiveUser();
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!player || !prop) return false;
    const char* refusal = nullptr;
    if (player->GetLevel() < item->GetCalcTotalReqLevel())
        refusal = "레벨이 맞지 않습니다.";
    else if (prop->reqRace != 0 && prop->reqRace != player->GetRace())
        refusal = "종족이 맞지 않습니다.";
    else if (!prop->IsReqClass(player->GetClass()))
        refusal = "직업이 맞지 않습니다.";
    if (!refusal) return true;
    if (showRefusal) ChatLine(refusal, kOrange[0], kOrange[1], kOrange[2]);
    return false;
}

// True means still cooling, so callers stop on true; the balloon is shown as part of the test. The
// wait is looked up by second kind, so records that share one share the wait.
bool CItemExecuter::coolTime(PropItem* prop, bool) {
    if (!prop) return false;
    CCoolTime* cool = CCoolTime::GetInstance();
    if (!cool || cool->IsTimeOut(prop->itemKind2)) return false;
    Balloon("쿨 타임 중입니다");
    return true;
}

// True means the use may go on. Records that are not recovery ones pass at once, as does a target
// without attributes.
bool CItemExecuter::TestGoodDeedSkill(CCtrl2D* target, PropItem* prop, bool showRefusal) {
    if (!prop || !IsRecoveryProp(prop)) return true;
    CAttr* attr = target ? target->GetAttr() : nullptr;
    if (!attr) return true;
    std::vector<int> full;
    for (const ItemAttrModif& effect : prop->attrModif) {
        const int id = effect.nAttribute;
        // One attribute below its maximum is enough. With the first at 500 of 500 and the second
        // at 120 of 300, the second effect allows the use; it is refused only when the loop finds
        // none to fill.
        if (id != 0 && attr->GetValue(id) < attr->GetLinkMax(id)) return true;
        // Each full attribute is named once, in the order of the record's effects.
        if (id > 0 && std::find(full.begin(), full.end(), id) == full.end()) full.push_back(id);
    }
    if (showRefusal && !full.empty()) {
        std::string names;
        for (int id : full) {
            if (!names.empty()) names += ",";
            names += CScript::GetAttribute(id);
        }
        ShowSystemText(LocalText("현재 %s가 최대치입니다.", names.c_str()));
    }
    return false;
}

// ---- skill use ----------------------------------------------------------------------------------------

bool CItemExecuter::UseSkill(CSkill* skill, bool force) {
    // UseSkillWithArg either issues the command or leaves a required target, and the rest of this
    // method then looks for that target. True does not promise a command: target types 0, 9 and 10
    // return true without one.
    CUser2D* player = CUser2D::GetActiveUser();
    if (!skill || !player) return false;
    PropItem* prop = skill->GetCurrentProp();
    if (!force && !player->IsCancelableMotion()) {
        // Called only for its balloon; the skill is refused here either way.
        coolTime(prop);
        return false;
    }
    // Only a level that is too low gets a balloon; other reasons are refused silently.
    if (!skill->IsEnableAndLevel(player->GetLevel())) {
        if (prop && player->GetLevel() < prop->reqLevel) Balloon("레벨이 부족합니다");
        return false;
    }
    // A basic attack already under way is left to run rather than started again.
    if (skill->IsDefaultSkill() && player->GetCommand()->IsPrimaryAction(CAction::TYPE_ATTACK)) return false;
    if (!prop) return false;
    m_bSkillUse = true;
    CZone2D* zone = ActiveZone();
    // The cost is not checked in a battle match. Elsewhere race 1 pays from attribute 11 (MP) and
    // the others from attribute 10 (HP); exactly enough passes, so a cost of 50 with 50 left is
    // accepted.
    if (!zone || !zone->IsBattleMatchInstance()) {
        const bool mp = player->GetRace() == 1;
        const double have = player->GetAttr()->GetValue(mp ? 11 : 10);
        if (skill->GetRquireMP() > have) {
            const std::string text = LocalText("%s가 부족합니다", mp ? "MP" : "HP");
            Balloon(text);
            ChatLine(text, kNearOrange[0], kNearOrange[1], kNearOrange[2]);
            return false;
        }
    }
    CCtrl2D* candidate = CZone2D::GetSelectObj();
    // A harmful skill ignores a selection that cannot be attacked, so the finder below gets to
    // look for a proper target.
    if (candidate && prop->goodDeed < 0 && !candidate->IsAttackable()) candidate = nullptr;
    if (!prop->IsAttackStyle()) {
        CPlayerBot* bot = CPlayerBot::m_pInstance;
        // A supporting skill is judged on the selected object only if that cannot be attacked,
        // otherwise on the player.
        CCtrl2D* on = candidate && !candidate->IsAttackable() ? candidate : player;
        if (!TestGoodDeedSkill(on, prop, !(bot && bot->IsAutoHunting()))) return false;
    }
    // The record is the learnt skill's own (its current level's), so it is a skill record: the table
    // has no object-type column to say so, and asking it would end every learnt skill's use here
    // without a command. Target types 0, 9 and 10 are used without one.
    if (prop->useTarget == 0 || prop->useTarget == 9 || prop->useTarget == 10) return true;
    CActionArg arg;
    arg.SetSkill(skill, player);
    if (!UseSkillWithArg(arg, force)) return false;
    // No required target means UseSkillWithArg has already given the command.
    if (!IsRequireTarget()) {
        DeleteQuestMoveBtn();
        return true;
    }
    CCtrl2D* target = candidate;
    ICombatTargetFinder* finder = CRegistered<ICombatTargetFinder>::Find();
    if (!target && finder && finder->IsMade()) target = finder->FindAttackTarget();
    if (!target) {
        CHudEvents::ClearTarget();
        // Without any target a beneficial skill falls back on the player; any other skill drops
        // its required target and reports that there is none.
        if (prop->goodDeed > 0) return UseSkillToTargetWithThing(player, arg, force);
        SetRequireTarget(nullptr);
        Balloon("타겟이 없습니다");
        return false;
    }
    CHudEvents::SetTarget(target);
    if (PropItem* active = arg.GetSkillProp(player)) {
        active = active->ActiveSkillProp();
        // The selection is read again after SetTarget, and the skill goes to what is selected now,
        // not necessarily to the target found above.
        CCtrl2D* selected = CZone2D::GetSelectObj();
        if (selected && (active->useTarget == 3 || active->useTarget == 7)) {
            UseSkillToTargetWithThing(selected, arg, force);
            DeleteQuestMoveBtn();
        } else if (selected && active->useTarget == 8 && selected->IsAttackable()) {
            // Type 8 is aimed at a place, and UseSkillToTarget refuses an object for it, so the
            // selected object's position is passed instead.
            CVector3 point = selected->GetPosition();
            UseSkillToTargetWithPoint(&point, arg, force);
            DeleteQuestMoveBtn();
        }
    }
    return true;
}

// The short way for a skill known only by its index: level, cost and full attributes are not
// checked here. The motion test is done first, which is why UseSkillWithArg gets force as true.
// The result is true even when no target was found.
bool CItemExecuter::UseSkill(int skillIndex, bool force) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (skillIndex == 0 || !player) return false;
    if (!force && !player->IsCancelableMotion()) return false;
    CActionArg arg;
    arg.SetSkillIndex(skillIndex);
    if (!UseSkillWithArg(arg, true)) return false;
    if (IsRequireTarget()) {
        CCtrl2D* target = CZone2D::GetSelectObj();
        ICombatTargetFinder* finder = CRegistered<ICombatTargetFinder>::Find();
        if (!target && finder) target = finder->FindAttackTarget();
        if (target) {
            CHudEvents::SetTarget(target);
            UseSkillToTargetWithThing(target, arg, true);
        }
    }
    return true;
}

// Commands skills of target types 1 and 2 at once; for the others it only records that a target is
// needed. Callers tell the two apart with IsRequireTarget after a true result.
bool CItemExecuter::UseSkillWithArg(CActionArg& arg, bool force) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || player->IsDeath()) return false;
    PropItem* prop = SkillPropOf(arg, player);
    if (!prop) return false;
    // A frozen player can still use skills of type 6.
    if (player->IsFreezing() && prop->skillType != 6) return false;
    if (!force && !player->IsCancelableMotion()) return false;
    if (coolTime(prop)) return false;
    const PropItem* active = prop->ActiveSkillProp();
    CMoverCommand* command = player->GetCommand();
    CActionArgArray array;
    array.Add(arg);
    if (active->useTarget == 1) {
        SetRequireTarget(nullptr);
        // The self-position flag is not in the record layout: no self skill adds the caster's place.
        command->CmdSkill(array);
    } else if (active->useTarget == 2) {
        // A direction step is 22.5 degrees, so direction 4 gives 90. This facing angle holds only
        // while the player stands; walking to a point or steering by joystick replaces it with the
        // angle of movement.
        float angle = static_cast<float>(player->GetDirection()) * 22.5f;
        if (command->IsAction(CAction::TYPE_MOVE)) {
            const CVector3 way = player->GetWayPoint() - player->GetPosition();
            angle = GetAngleXZ(way.x, way.z);
        } else if (command->IsAction(CAction::TYPE_MOVE_ANGLE)) {
            if (IJoystickListener* pad = CRegistered<IJoystickListener>::Find()) angle = pad->GetAngle(angle);
        }
        CActionArg value;
        // The fraction is cut off: direction 3 is 67.5 degrees and is passed as 67.
        value.SetValue(static_cast<int>(angle));
        array.Add(value);
        SetRequireTarget(nullptr);
        command->CmdSkill(array);
    } else {
        SetRequireTarget(prop);
    }
    return true;
}

// Aims at the object if there is one, otherwise at the point; with neither it returns false.
bool CItemExecuter::UseSkillToTarget(CCtrl2D* obj, CVector3* point, CActionArg& arg, bool force) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return false;
    // A dead object is refused, and so is one that is neither attackable, nor the player, nor
    // another player.
    if (obj && (obj->IsDeath() || (!obj->IsAttackable() && obj != player && !obj->IsPlayer()))) return false;
    PropItem* prop = SkillPropOf(arg, player);
    if (!prop) return false;
    CActionArgArray array;
    array.Add(arg);
    CActionArg where;
    CCtrl2D* target = nullptr;
    if (obj) {
        // The target may be swapped here, for example for the player when a supporting skill was
        // aimed at a monster.
        target = ChangeTarget(player, obj, prop);
        where.SetObj(target);
    } else {
        if (!point) return false;
        where.SetPoint(*point);
    }
    CMoverCommand* command = player->GetCommand();
    CSkill* skill = arg.GetSkill(player);
    // The basic attack goes through CmdAttack instead of a skill command and is not repeated while
    // one is running; true is returned either way.
    if (skill && skill->IsDefaultSkill()) {
        if (!command->IsPrimaryAction(CAction::TYPE_ATTACK) && target) command->CmdAttack(target);
        SetRequireTarget(nullptr);
        return true;
    }
    const int type = prop->ActiveSkillProp()->useTarget;
    if (type == 3 || type == 7 || type == 10) {
        // Only attacks of type 3 need a clear line between target and player; types 7 and 10 skip
        // this test.
        if (type == 3 && prop->IsAttackStyle()) {
            CCtrl2D* named = where.IsObjId() ? CIdMgr::GetInstance()->GetObj(where.GetObjId()) : nullptr;
            CZone2D* zone = ActiveZone();
            if (named && zone &&
                zone->GetCollision()->IsLineCollision(CPoint3(named->GetPosition()), CPoint3(player->GetPosition()), 1,
                                                      false))
                return false;
        }
    } else if (type == 6 || type == 8 || type == 11) {
        // These types need a place, so a call that passed an object ends here.
        if (!where.IsPoint()) return false;
    } else {
        return false;
    }
    array.Add(where);
    // Cleared before the motion test, so a refusal on the next line also ends the wait for a
    // target.
    SetRequireTarget(nullptr);
    if (!force && !player->IsCancelableMotion()) return false;
    return command->CmdSkill(array);
}

// Decides who really receives the skill. Harmful skills and the exempt groups and styles keep the
// given target; a supporting skill keeps it only for a player who cannot be attacked or is in the
// same party, and otherwise goes to the user.
CCtrl2D* CItemExecuter::ChangeTarget(CUser2D* user, CCtrl2D* target, PropItem* prop) {
    if (!target || !prop) return target;
    if (prop->groupId == 11 || prop->goodDeed < 0 || prop->attackStyle == 4 || prop->attackStyle == 5) return target;
    if (prop->itemKind2 == 92 && target->GetContentType() == CONTENT_MERCENARY) return target;
    const int type = prop->ActiveSkillProp()->useTarget;
    if (!target->IsPlayer() || type == 1 || type == 2) return user;
    if (!target->IsAttackable()) return target;
    // The class type is tested before the cast, which is valid only for user objects.
    if (target->GetClassType() == OBJTYPE_USER && user && user->IsSamePartyWithUser(static_cast<CUser2D*>(target)))
        return target;
    return user;
}

namespace {

// A found target that may be attacked becomes the target bar's.
void TakeTarget(CCtrl2D* target) {
    ITargetBarListener* bar = CRegistered<ITargetBarListener>::Find();
    // Without a target bar in place the found target is dropped.
    if (target && target->IsAttackable() && bar && bar->IsMade()) CHudEvents::SetTarget(target);
}

} // namespace

void CItemExecuter::AutoTarget() {
    if (ICombatTargetFinder* finder = CRegistered<ICombatTargetFinder>::Find()) TakeTarget(finder->FindAttackTarget());
}

void CItemExecuter::AutoRaidBossTarget() {
    if (ICombatTargetFinder* finder = CRegistered<ICombatTargetFinder>::Find())
        TakeTarget(finder->FindRaidBossTarget());
}

// ---- state ----------------------------------------------------------------------------------------------

void CItemExecuter::SetRequireTarget(PropItem* prop) {
    // Null ends the wait for a target.
    m_pRequireTarget = prop;
}

// 0 stands for no required target.
int CItemExecuter::GetRequireTargetIndex() const {
    return m_pRequireTarget ? m_pRequireTarget->index : 0;
}

// The name of the item kind a target must have; a kind not listed gives an empty text.
std::string CItemExecuter::GetTargetText(int kind) {
    switch (kind) {
    case 8: return "무기";
    case 9: return "방어구";
    case 31: return "수정";
    case 32: return "원소수정";
    case 39: return "장신구";
    default: return "";
    }
}

namespace {

// Lets the player's bot and the automatic hunt use skills and items (world/ItemUse.h); registered when its
// floor is installed.
struct CItemUseRelay final : IItemUser {
    bool IsReady() override { return CItemExecuter::GetInstance() != nullptr; }
    bool UseSkill(CSkill* skill, bool force) override {
        // The executor is fetched anew at each call, so the relay can stay registered while the
        // executor comes and goes; without one a skill use answers false and an item use does
        // nothing.
        CItemExecuter* executer = CItemExecuter::GetInstance();
        return executer && executer->UseSkill(skill, force);
    }
    bool UseSkill(int skillIndex, bool force) override {
        CItemExecuter* executer = CItemExecuter::GetInstance();
        return executer && executer->UseSkill(skillIndex, force);
    }
    void UseItem(CItem* item, bool showRefusal, bool force, int equipPos) override {
        if (CItemExecuter* executer = CItemExecuter::GetInstance())
            executer->UseItem(item, showRefusal, force, equipPos);
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallItemExecuter() {
    // Static because the registry is handed its address, which must stay valid after this function
    // returns.
    static CItemUseRelay g_itemUseRelay;
    CRegistered<IItemUser>::Set(&g_itemUseRelay);
}
