// The game connection's character-state, buff, skill and combat-effect messages. Every handler reads
// its whole body whatever the addressed object is (null when the zone does not have the id), so that
// a zone packet's later records stay aligned; it then changes only an object of the right kind.
#include "combat/AIAutoHunt.h"
#include "controls/WndProgressBar.h"
#include "core/Ar.h"
#include "core/Language.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "core/ServerClock.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropItemAttribute.h"
#include "edition/TargetSDK.h"
#include "messages/NetGame.h"
#include "messages/NetGameHooks.h"
#include "net/ChatService.h"
#include "net/NetGameNotice.h"
#include "platform/scene/actions.h"
#include "render/EarthQuake.h"
#include "shell/ClientOption.h"
#include "shell/Config.h"
#include "shell/SceneHooks.h"
#include "shell/SoundPlayer.h"
#include "shell/WindowLayer.h"
#include "world/AttrMask.h"
#include "world/Buff.h"
#include "world/HitDisplay.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/PlayerBot.h"
#include "world/Siege.h"
#include "world/Skill.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/WorldEffects.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace act = plat::scene;

namespace {

// The required-level offsets that buffs grant: weapons, armour, accessories, assistant items.
constexpr int kAttrWeaponLevelOffset = 93, kAttrAssistLevelOffset = 96;

CMover2D* AsMover(CObj2D* obj) {
    return obj && (obj->GetClassType() == OBJTYPE_MOVER || obj->GetClassType() == OBJTYPE_USER)
               ? static_cast<CMover2D*>(obj)
               : nullptr;
}

using netgame::AsUser;

CWallet* Wallet() {
    return CWallet::GetInstance();
}

// The object a currency message means: the addressed user, or the player's own with none given.
bool IsWalletOwner(CObj2D* obj) {
    return obj ? AsUser(obj) != nullptr : true;
}

using netgame::ShortRead;

LevelQuestsHook s_pfnLevelQuests = nullptr;

} // namespace

LevelQuestsHook SetLevelQuestsHook(LevelQuestsHook pfnHook) {
    return std::exchange(s_pfnLevelQuests, pfnHook);
}

// ---- Character state ----------------------------------------------------------------------------------

// 521 in: bool on.
void CNetGame::OnCombatMode(CAr& ar, CObj2D* obj) {
    const bool on = ar.GetBool();
    if (ShortRead(ar, "combat mode")) return;
    if (CMover2D* mover = AsMover(obj)) mover->SetCombatMode(on, false);
}

// 564 in: nothing.
void CNetGame::OnFreezePlayer(CAr&, CObj2D*) {}

// 798 in: u8 n, n × (u8 attribute id, u32 masked f32 value).
void CNetGame::OnModifiedAttribute(CAr& ar, CObj2D* obj) {
    const unsigned count = ar.GetByte();
    CCtrl2D* ctrl = obj && obj->GetClassType() > 0 ? static_cast<CCtrl2D*>(obj) : nullptr;
    unsigned refused = 0;
    bool points = false;
    bool equipmentChanged = false;
    bool reductionEnded = false;
    bool battleUser = false; // an attribute the battle power is made of
    // Whatever ends the read, values taken as sent are held within what the screen can show.
    const auto hold = [&] {
        if (!ctrl || !ctrl->HasOwnAttr() || (!points && refused == 0)) return;
        const bool held = points && ctrl->GetAttr()->HoldPoints();
        if (held || refused)
            CLogText::LogMobile(plat::core::kInfo,
                                "game: attribute change of object %u: %u values not finite refused%s", ctrl->GetId(),
                                refused, held ? ", points held within 0 .. their maximum" : "");
    };
    // What was applied (also of a message cut short) shows on the own player's windows.
    const auto applied = [&] {
        hold();
        CMover2D* mover = AsMover(ctrl);
        if (!mover || !mover->IsActiveObj() || count == 0) return;
        if (battleUser)
            if (IQuickMenuListener* menu = CRegistered<IQuickMenuListener>::Find()) menu->OnBattlePowerChanged();
        NetGameCharacter().RefreshEquipSlot();
        if (equipmentChanged) NetGameCharacter().RefreshEquipment();
        if (reductionEnded) {
            // The bag's better items are offered again, then the worn items now out of reach are named.
            if (CUser2D* user = AsUser(mover)) NetGameMenus().OfferBetterEquipmentNow(user);
            NetGameLevelDown().OnRequiredLevelDownEnded();
        }
    };
    for (unsigned i = 0; i < count; ++i) {
        const int id = ar.GetByte();
        const float value = UnmaskAttrValue(ar.GetUnsigned());
        if (ShortRead(ar, "attribute change")) return applied();
        if (!ctrl || !ctrl->HasOwnAttr()) continue;
        if (!std::isfinite(value)) {
            ++refused;
            continue;
        }
        points = points || id == ATTR_HP || id == ATTR_MP || id == ATTR_MAX_HP || id == ATTR_MAX_MP;
        const bool revived = id == CAttrCtrl::kHP && value > 0 && ctrl->IsDeath();
        CMover2D* mover = AsMover(ctrl);
        // The own character's derived abilities follow the change of the value they derive from.
        if (mover && mover->IsActiveObj()) {
            ctrl->GetAttr()->SetAbilityValue(id, value, mover->GetAttr()->GetClass() == 7);
            if (const CPropItemAttribute* attributes = CPropItemAttribute::GetInstance())
                battleUser = battleUser || attributes->IsUseBattleUserAttr(id);
            // The required levels that buffs grant: what the player may wear changed.
            const bool reduction = id >= kAttrWeaponLevelOffset && id <= kAttrAssistLevelOffset;
            equipmentChanged = equipmentChanged || reduction;
            reductionEnded = reductionEnded || (reduction && value == 0.0f);
        }
        ctrl->GetAttr()->SetCurValue(id, value);
        if (mover && mover->IsActiveObj()) NetGameCharacter().RefreshAttribute(id);
        if (revived && mover) {
            // A mover brought back stops where it lay, loses its death mark and stands up (the pose is
            // chosen from its new life).
            mover->GetCommand()->DoStop(true);
            mover->RemoveDeadEff();
            mover->SetMotionParam(mover->GetActiveItem());
            mover->CreateShadow();
            // The own player revived at once takes up hunting again when the player asked for it.
            CPlayerBot* bot = mover->IsActiveObj() ? CPlayerBot::GetInstance() : nullptr;
            if (bot && bot->GetLastReviveKind() != 0)
                bot->SetAutoHunt(CClientOption::GetInstance()->GetForKey("RevivalAutoHunt", false));
        } else if (revived && ctrl->GetClassType() == CSiegeAltar::kClassType) {
            static_cast<CSiegeAltar*>(ctrl)->ChangeMotion();
        }
    }
    applied();
}

// 799 in: [when first joined: i32 time-zone minutes, i64 server time, u16 field boss, u16 value when
// the boss is not 0], bool one-on-one, u32 value, bool battlefield [i32 state, f64 time, i32 tower
// section], bool [f64]. What arrived before a short read stays applied.
void CNetGame::OnJoinZoneData(CAr& ar, CObj2D*) {
    if (m_bFirstJoin) {
        const int timeZone = ar.GetInt();
        const int64_t serverTime = ar.GetInt64();
        const int boss = ar.GetWord();
        const int alarm = boss != 0 ? ar.GetWord() : 0;
        if (ShortRead(ar, "zone join data")) return;
        ApplyServerClock(serverTime, &timeZone, "the zone join data (799)", true);
        if (boss != 0) {
            m_nFieldBossIndex = boss;
            m_fFieldBossAlarm = static_cast<float>(alarm);
            NetGameFieldBoss().OnFieldBossResultAlarm(boss, static_cast<float>(alarm));
        }
    }
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    if (layer) layer->SetTouchableOneAndOne(true);
    const bool oneOnOne = ar.GetBool();
    const unsigned oneOnOneValue = ar.GetUnsigned();
    if (ShortRead(ar, "zone join data")) return;
    m_bOneOnOneJoin = oneOnOne;
    if (oneOnOne) {
        // In a one-on-one match the player neither steers by touch nor hunts by itself.
        m_nOneOnOneValue = oneOnOneValue;
        if (IDuelZoneListener* duel = GetDuelZoneListener()) duel->OnDuelJoinValue(oneOnOneValue);
        if (layer) layer->SetTouchableOneAndOne(false);
        if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoHunt(false);
    }
    if (ar.GetBool()) {
        const int state = ar.GetInt();
        const double seconds = ar.GetDouble();
        const int towerSide = ar.GetInt();
        if (ShortRead(ar, "zone join data")) return;
        NetGameBattleField().OnBattleFieldState(state, seconds, towerSide);
    }
    if (ar.GetBool()) ar.GetDouble();
    CAIAutoHunt::GetInstance()->SetTargetMonIndex(0);
    ShortRead(ar, "zone join data");
}

namespace {
std::vector<CNetGame::LevelRefresher>& LevelRefreshers();
} // namespace

// 824 in: u16 level, u64 experience, u64 experience needed for the next level.
void CNetGame::OnUpdateMainParam(CAr& ar, CObj2D* obj) {
    const int level = ar.GetWord();
    const int64_t experience = static_cast<int64_t>(ar.GetUInt64());
    const uint64_t needed = ar.GetUInt64();
    if (ShortRead(ar, "main parameters")) return;
    CUser2D* user = AsUser(obj);
    if (!user) return;
    user->GetAttr()->SetExperience(experience);
    user->GetAttr()->SetSecondCounter(needed);
    if (level != user->GetLevel()) {
        m_nFirstCharLevel = level;
        user->SetLevel(level);
        user->UpdateTitle();
        const std::vector<CSkill> enabled = user->GetSkill()->Update(user);
        // Another player's level is neither celebrated here nor reported as this player's.
        if (user->IsActiveObj()) LevelReached(level, enabled);
        if (user->IsActiveObj()) NetGameMenus().OfferBetterEquipment(user);
    }
    user->SetLevel(level);
    if (ICharacterBarListener* bar = CRegistered<ICharacterBarListener>::Find(); bar && user->IsActiveObj()) {
        bar->OnStatusChanged();
        bar->OnPotionsChanged();
    }
    if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find(); panel && user->IsActiveObj())
        panel->OnSkillEnableCheck();
    if (user->IsActiveObj())
        for (LevelRefresher refresher : LevelRefreshers()) refresher();
    if (auto sequence = GetSceneHooks().updateSequenceEvents) sequence();
}

// The own player reached a new level: the celebration (or the fly-in on screen keeps it for later), the
// publisher's reports, hunting with the skills the level brought, the outrage slots.
void CNetGame::LevelReached(int level, const std::vector<CSkill>& enabled) {
    if (!NetGameHud().DeferLevelUp())
        if (IGrowthCelebration* celebration = CWindowLayer::GetCelebration()) {
            celebration->LevelUpAni(level);
            netgame::Track(1007, level);
        }
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    if (sdk) sdk->SendPlayerInfo("");
    if (sdk && CConfig::GetInstance() && CConfig::GetInstance()->m_eIPTarget == 5)
        sdk->SendAdjustEvent("Adjust Level up");
    CAIAutoHunt* hunt = CAIAutoHunt::GetInstance();
    bool changed = false;
    for (const CSkill& skill : enabled) {
        if (!skill.IsActiveSkill()) continue;
        const int position = hunt->GetSkillPos(skill.GetBaseIndex());
        if (position < 0) continue;
        changed = hunt->IsChangedSkillFlagFromPos(position, true);
        if (GetLanguage() == 0) hunt->SetAutoHuntingFlagFromSkillPos(position, true);
    }
    if (changed) SendAutoHuntSaveFlag(*CAIAutoHunt::GetInstance()->GetAutoHuntingInfo());
    NetGameCharacter().RefreshEquipment();
    if (sdk) sdk->SendNativeCall("OnPlayerInfo");
    if (s_pfnLevelQuests) s_pfnLevelQuests(CUser2D::GetActiveUser());
    if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find()) panel->OnOutrageSkillShown(true);
}

// 823 in: u8 level.
void CNetGame::OnLevel(CAr& ar, CObj2D* obj) {
    const int level = ar.GetByte();
    if (ShortRead(ar, "level")) return;
    if (CMover2D* mover = AsMover(obj)) mover->SetLevel(level);
}

// 861 in: u8 promotion.
void CNetGame::OnPromotion(CAr& ar, CObj2D* obj) {
    const int promotion = ar.GetByte();
    if (ShortRead(ar, "promotion")) return;
    if (CMover2D* mover = AsMover(obj)) {
        mover->GetAttr()->SetPromotion(promotion);
        mover->GetSkill()->Update(mover);
        if (IGrowthCelebration* celebration = CWindowLayer::GetCelebration();
            celebration && mover == CUser2D::GetActiveUser())
            celebration->ClassUpAni();
    }
}

// 802 in: u64 experience, u32 source id (not used), u32 amount gained.
void CNetGame::OnExperience(CAr& ar, CObj2D* obj) {
    const int64_t experience = static_cast<int64_t>(ar.GetUInt64());
    ar.GetUnsigned();
    const unsigned gained = ar.GetUnsigned();
    if (ShortRead(ar, "experience")) return;
    CMover2D* mover = AsMover(obj);
    if (!mover) return;
    mover->GetAttr()->SetExperience(experience);
    if (ICharacterBarListener* bar = CRegistered<ICharacterBarListener>::Find(); bar && mover->IsActiveObj())
        bar->OnExpChanged();
    if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find(); panel && gained != 0)
        panel->ShowGainBalloon(ISkillPanelListener::kExpBalloon, "+" + NumberToComma(gained), 3.0f);
}

namespace {
std::vector<CNetGame::LevelRefresher>& LevelRefreshers() {
    static std::vector<CNetGame::LevelRefresher> refreshers;
    return refreshers;
}
} // namespace

void CNetGame::AddLevelRefresher(LevelRefresher refresher) {
    std::vector<LevelRefresher>& list = LevelRefreshers();
    if (refresher && std::find(list.begin(), list.end(), refresher) == list.end()) list.push_back(refresher);
}

void CNetGame::UpdateGold() {
    CWallet::TellBalanceChanged(EWalletBalance::kGold);
}

void CNetGame::UpdateCash() {
    CWallet::TellBalanceChanged(EWalletBalance::kCash);
}

void CNetGame::UpdateSapphire() {
    CWallet::TellBalanceChanged(EWalletBalance::kSapphire);
}

namespace {

// The change of a balance as the currency messages weigh it: new minus old on the low 32 bits, signed.
int32_t BalanceChange(uint64_t before, uint64_t after) {
    return static_cast<int32_t>(static_cast<uint32_t>(after) - static_cast<uint32_t>(before));
}

std::string Comma(int64_t amount) {
    const auto bits = static_cast<unsigned long long>(amount);
    return NumberToComma(amount < 0 ? 0ull - bits : bits);
}

bool IsVornEdition() {
    const CConfig* config = CConfig::GetInstance();
    return config && config->m_eIPTarget == IP_TARGET_VORN;
}

// A floating number of a currency over the object (the player's own without one).
void FloatCurrency(CHitDisplay::ECurrency kind, CObj2D* over, int32_t change) {
    if (!over) over = CUser2D::GetActiveUser();
    if (!over || change == 0) return;
    // The size of the change taken unsigned: a fall of INT32_MIN has no positive int.
    const uint32_t size = change > 0 ? static_cast<uint32_t>(change) : 0u - static_cast<uint32_t>(change);
    CHitDisplay::Get()->AddCurrency(kind, over->GetPosition(), size,
                                    change > 0 ? CHitDisplay::HITCOLOR_GREEN : CHitDisplay::HITCOLOR_RED);
}

} // namespace

// 768 in: u64 gold, u32 (not used). A gain shows its balloon, gold spent its chat line.
void CNetGame::OnGold(CAr& ar, CObj2D* obj) {
    const int64_t gold = static_cast<int64_t>(ar.GetUInt64());
    ar.GetUnsigned();
    if (ShortRead(ar, "gold") || !IsWalletOwner(obj)) return;
    if (CWallet* wallet = Wallet()) {
        const int32_t change = BalanceChange(wallet->GetGold(), static_cast<uint64_t>(gold));
        wallet->SetGold(gold);
        if (change > 0) {
            if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find())
                panel->ShowGainBalloon(ISkillPanelListener::kGoldBalloon, "+" + Comma(change), 3.0f);
            if (IsVornEdition()) netgame::Track("Earn Gold", 0);
        } else if (change < 0) {
            GetChatService().AddChat(LocalText("%s 골드를 사용하였습니다.", Comma(change).c_str()),
                                     CNetGame::kGoldSpentColour, 6, 0, "", 0, 0, false, "", 0, -1, false, false);
            if (IsVornEdition()) netgame::Track("Use Gold", 0);
        }
    }
    UpdateGold();
}

IMPLEMENT_REGISTERED_SLOT(CashSpentHook, s_pfnCashSpent, SetCashSpentHook)

// 767 in: u64 cash, bool show a gain. A balance below the one kept is rubies spent.
void CNetGame::OnCoin(CAr& ar, CObj2D* obj) {
    const int64_t cash = static_cast<int64_t>(ar.GetUInt64());
    const bool showGain = ar.GetBool();
    if (ShortRead(ar, "cash") || !IsWalletOwner(obj)) return;
    if (CWallet* wallet = Wallet()) {
        const uint64_t before = wallet->GetCash();
        wallet->SetCash(cash);
        const uint64_t after = wallet->GetCash();
        // The rubies spent count whole; the floating number shows the change as the balance's low 32 bits.
        if (after < before && s_pfnCashSpent) s_pfnCashSpent(before - after);
        const int32_t change = BalanceChange(before, after);
        if (change > 0 && showGain) FloatCurrency(CHitDisplay::CURRENCY_COIN, nullptr, change);
        if (change < 0) {
            FloatCurrency(CHitDisplay::CURRENCY_COIN, nullptr, change);
            if (IsVornEdition()) netgame::Track("Use Rubies", 0);
        }
    }
    UpdateCash();
}

// 807, 766, 765, 764, 763 in: u64 balance.
void CNetGame::OnSoul(CAr& ar, CObj2D* obj) {
    const int64_t value = static_cast<int64_t>(ar.GetUInt64());
    if (ShortRead(ar, "soul") || !IsWalletOwner(obj)) return;
    if (CWallet* wallet = Wallet()) {
        const int32_t change = BalanceChange(wallet->GetSoul(), static_cast<uint64_t>(value));
        wallet->SetSoul(value);
        FloatCurrency(CHitDisplay::CURRENCY_SOUL, nullptr, change);
    }
}

void CNetGame::OnSapphire(CAr& ar, CObj2D* obj) {
    const int64_t value = static_cast<int64_t>(ar.GetUInt64());
    if (ShortRead(ar, "sapphire") || !IsWalletOwner(obj)) return;
    CWallet* wallet = Wallet();
    if (!wallet) return;
    const uint64_t before = wallet->GetSapphire();
    wallet->SetSapphire(value);
    FloatCurrency(CHitDisplay::CURRENCY_SAPPHIRE, obj, BalanceChange(before, wallet->GetSapphire()));
    if (wallet->GetSapphire() != before) UpdateSapphire();
}

void CNetGame::OnPetPoint(CAr& ar, CObj2D*) {
    ar.GetUInt64();
}

void CNetGame::OnDevilPoint(CAr& ar, CObj2D*) {
    ar.GetUInt64();
}

void CNetGame::OnMileage(CAr& ar, CObj2D* obj) {
    const int64_t value = static_cast<int64_t>(ar.GetUInt64());
    if (ShortRead(ar, "mileage") || !IsWalletOwner(obj)) return;
    CWallet* wallet = Wallet();
    if (!wallet) return;
    const int32_t change = BalanceChange(wallet->GetMileage(), static_cast<uint64_t>(value));
    const bool changed = wallet->GetMileage() != static_cast<uint64_t>(value);
    wallet->SetMileage(value);
    if (change > 0) netgame::ShowNotice(LocalText("%s 마일리지를 획득하였습니다.", Comma(change).c_str()));
    if (change < 0) netgame::ShowNotice(LocalText("%s 마일리지를 사용되었습니다.", Comma(change).c_str()));
    if (changed) UpdateGold();
}

// ---- Buffs ----------------------------------------------------------------------------------------------

// 785 in: u16 buff item id, f32 duration, i64 key, u32 (not used).
void CNetGame::OnAddBuff(CAr& ar, CObj2D* obj) {
    const int id = ar.GetWord();
    const float duration = ar.GetFloat();
    const uint64_t key = static_cast<uint64_t>(ar.GetInt64());
    ar.GetUnsigned();
    if (ShortRead(ar, "buff")) return;
    // A buff the item table has no record of is not added. The overlap the record would give is 0 for
    // every buff (the table carries none).
    CPropItem* items = CPropItem::GetInstance();
    if (!items || !items->GetPropItem(id)) {
        CLogText::LogMobile(plat::core::kWarn, "buff %d: no item record, not added", id);
        return;
    }
    CMover2D* mover = AsMover(obj);
    if (!mover) return;
    // A renewed buff starts a fresh icon: the old one goes first.
    if (IBuffDisplayListener* display = CRegistered<IBuffDisplayListener>::Find())
        display->OnBuffRemoved(mover, id, key);
    mover->GetBuff()->Add(id, duration, key, 0, true, false);
}

// 786 in: u16 buff item id, u64 key.
void CNetGame::OnRemoveBuff(CAr& ar, CObj2D* obj) {
    const int id = ar.GetWord();
    const uint64_t key = ar.GetUInt64();
    if (ShortRead(ar, "buff removal")) return;
    CMover2D* mover = AsMover(obj);
    if (!mover) return;
    mover->GetBuff()->Delete(id, key);
    if (IBuffDisplayListener* display = CRegistered<IBuffDisplayListener>::Find())
        display->OnBuffRemoved(mover, id, key);
}

// 2810 in: u16 buff item id, f32 duration, u64 key.
void CNetGame::OnUpdateBuff(CAr& ar, CObj2D* obj) {
    const int id = ar.GetWord();
    const float duration = ar.GetFloat();
    const uint64_t key = ar.GetUInt64();
    if (ShortRead(ar, "buff update")) return;
    CMover2D* mover = AsMover(obj);
    CBuffElem* buff = mover ? mover->GetBuff()->Find(id, key) : nullptr;
    if (!buff) return;
    buff->Restart(duration);
    if (IBuffDisplayListener* display = CRegistered<IBuffDisplayListener>::Find())
        display->OnBuffTime(mover, duration, id, key);
}

// 2811 in: u32, bool; not used.
void CNetGame::OnEnableApplyBuff(CAr& ar, CObj2D*) {
    ar.GetUnsigned();
    ar.GetBool();
}

// ---- Skills ---------------------------------------------------------------------------------------------

namespace {
void PlaySkillLevelUp() {
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->Play(CNetGame::kSkillLevelUpSound, 1.0f, false);
}
} // namespace

IMPLEMENT_REGISTERED_SLOT_GETTER(CNetGame::SkillLevelHook, s_pfnSkillLevel, CNetGame::SetSkillLevelHook,
                                 CNetGame::GetSkillLevelHook)

// 526, 326, 289 in: u8 position, u8 level; nothing without the player. The skill's windows show the
// level and the level-up sound plays.
void CNetGame::OnIncActiveSkillLevel(CAr& ar, CObj2D*) {
    const int position = ar.GetByte();
    const int level = ar.GetByte();
    if (ShortRead(ar, "active skill level")) return;
    CUser2D* user = CUser2D::GetActiveUser();
    if (!user) return;
    user->GetSkill()->SetActiveLevel(user, position, level);
    if (s_pfnSkillLevel) s_pfnSkillLevel(526, position, level);
    if (IQuickMenuListener* menu = CRegistered<IQuickMenuListener>::Find()) menu->OnBattlePowerChanged();
    PlaySkillLevelUp();
    user->GetSkill()->Update(user);
}

void CNetGame::OnIncPassiveSkillLevel(CAr& ar, CObj2D*) {
    const int position = ar.GetByte();
    const int level = ar.GetByte();
    if (ShortRead(ar, "passive skill level")) return;
    CUser2D* user = CUser2D::GetActiveUser();
    if (!user) return;
    user->GetSkill()->SetPassiveLevel(user, position, level);
    if (s_pfnSkillLevel) s_pfnSkillLevel(326, position, level);
    if (IQuickMenuListener* menu = CRegistered<IQuickMenuListener>::Find()) menu->OnBattlePowerChanged();
    PlaySkillLevelUp();
    user->GetSkill()->Update(user);
}

void CNetGame::OnIncPolymorphSkillLevel(CAr& ar, CObj2D*) {
    const int position = ar.GetByte();
    const int level = ar.GetByte();
    if (ShortRead(ar, "polymorph skill level")) return;
    CUser2D* user = CUser2D::GetActiveUser();
    if (!user) return;
    user->GetSkill()->SetPolymorphLevel(position, level);
    if (s_pfnSkillLevel) s_pfnSkillLevel(289, position, level);
    PlaySkillLevelUp();
}

// 524 in: bool (not used), u8 position.
void CNetGame::OnSkillUpdate(CAr& ar, CObj2D*) {
    ar.GetBool();
    const int id = ar.GetByte();
    if (ShortRead(ar, "skill update")) return;
    if (s_pfnSkillLevel) s_pfnSkillLevel(524, id, 0);
}

// 322 in: nothing.
void CNetGame::OnInitSkill(CAr&, CObj2D*) {
    if (CUser2D* user = CUser2D::GetActiveUser()) user->GetSkill()->InitLevel();
}

// ---- PvP, progress bar and effects ------------------------------------------------------------------

// 282 in: bool on.
void CNetGame::OnPvpMode(CAr& ar, CObj2D* obj) {
    const bool on = ar.GetBool();
    if (ShortRead(ar, "PvP mode")) return;
    if (CUser2D* user = AsUser(obj)) user->SetPVPMode(on);
}

// 832 in: f32 duration, bool counter-attack.
void CNetGame::OnProgressBar(CAr& ar, CObj2D*) {
    const float seconds = ar.GetFloat();
    const bool counterAttack = ar.GetBool();
    if (ShortRead(ar, "progress bar")) return;
    auto* bar = dynamic_cast<CWndProgressBar*>(OPEN_UIFRAME("CWndProgressBar", 0, true, true));
    if (!bar) return;
    bar->SetProgressBar(seconds, counterAttack);
    bar->setLocalZOrder(0);
}

// 851 in: u16 x, u16 z, bool motion blur. The mover is carried to the point in a time that grows with
// the distance: with a trail of after-images and a little faster, or frozen and stopped meanwhile.
void CNetGame::OnBackStepSkill(CAr& ar, CObj2D* obj) {
    const float x = ar.GetWord();
    const float z = ar.GetWord();
    const bool blur = ar.GetBool();
    if (ShortRead(ar, "back step")) return;
    CMover2D* mover = AsMover(obj);
    if (!mover) return;
    const CVector3 to(x, 0, z);
    mover->DrawCollision(false);
    float seconds = GetDistanceWithPoint(mover->GetPosition(), to) * 0.3f / 128.0f;
    if (blur)
        seconds *= 0.7f;
    else {
        mover->GetAttr()->SetFreezingTime(seconds);
        mover->GetCommand()->DoStop(true);
    }
    act::MoveTo* move = act::MoveTo::create(seconds, act::Vec3{to.x, 0, to.z});
    act::EaseIn* eased = move ? act::EaseIn::create(move, 2.0f) : nullptr;
    if (!eased) {
        // No action to carry it: the mover arrives at once.
        mover->SetPosition(to);
        return;
    }
    if (!blur) {
        mover->runAction(eased);
        return;
    }
    auto* end = act::CallFuncN::create([mover](act::Node* node) { mover->OnEndMotionBlurEffect(node); });
    mover->runAction(act::Sequence::create({eased, end}));
    mover->RunMotionBlurSchedule(0, nullptr, nullptr);
}

// 865 in: u8 effect argument, u32 source id, u32 item index.
void CNetGame::OnUseSfx(CAr& ar, CObj2D* obj) {
    const int argument = ar.GetByte();
    const unsigned sourceId = ar.GetUnsigned();
    const int item = static_cast<int>(ar.GetUnsigned());
    if (ShortRead(ar, "item-use effect") || !obj) return;
    AddUseEffect(obj, sourceId, item, argument);
}

// 795 in: u8 effect argument, u32 source id, u32 skill item index. An attack-style skill lands its hit
// on the addressed player; any other skill with an effect shows it as an item use.
void CNetGame::OnForceSkill(CAr& ar, CObj2D* obj) {
    const int argument = ar.GetByte();
    const unsigned sourceId = ar.GetUnsigned();
    const int skill = static_cast<int>(ar.GetUnsigned());
    if (ShortRead(ar, "forced skill") || !obj || !obj->IsPlayer()) return;
    CIdMgr* ids = CIdMgr::GetInstance();
    if (!ids || !ids->GetMover(sourceId)) return;
    CPropItem* items = CPropItem::GetInstance();
    PropItem* record = items && skill > 0 ? items->GetPropItem(skill) : nullptr;
    const PropItem* active = record ? record->ActiveSkillProp() : nullptr;
    if (!active) return;
    if (active->IsAttackStyle()) {
        if (CMover2D* player = AsMover(obj)) player->HitWithSkill(skill, nullptr);
    } else if (record->sfx > 0) {
        AddUseEffect(obj, sourceId, skill, argument);
    }
}

// The item-use effect of `item` from the mover `sourceId` on `obj`; nothing when no mover has the id.
void CNetGame::AddUseEffect(CObj2D* obj, unsigned sourceId, int item, int argument) {
    CIdMgr* ids = CIdMgr::GetInstance();
    CCtrl2D* source = ids ? ids->GetMover(sourceId) : nullptr;
    if (!source) return;
    WorldEffects().AddItemUseSfx(obj->GetZone(), item, source, obj, source->GetPosition(), obj->GetActionPtz(),
                                 argument, obj->GetDirection());
}

// 783 in: u16 x, u16 y, u16 z, u16 effect id, u16 motion: a free-standing effect in the player's zone.
void CNetGame::OnSfxEffect(CAr& ar, CObj2D*) {
    const float x = ar.GetWord();
    const float y = ar.GetWord();
    const float z = ar.GetWord();
    const int id = ar.GetWord();
    const int motion = ar.GetWord();
    if (ShortRead(ar, "effect")) return;
    CUser2D* player = CUser2D::GetActiveUser();
    CZone2D* zone = player ? player->GetZone() : nullptr;
    if (!zone) return;
    WorldEffects().AddSfx(zone, id, motion, nullptr, nullptr, CVector3(x, y, z), 0, 0, 0, true);
}

// 794 in: u16 amplitude, u16 frequency, f32 duration: a shake played even with shaking turned off.
void CNetGame::OnEarthQuake(CAr& ar, CObj2D*) {
    const int amplitude = ar.GetWord();
    const int frequency = ar.GetWord();
    const float seconds = ar.GetFloat();
    if (ShortRead(ar, "earthquake")) return;
    if (CEarthQuake* quake = CEarthQuake::GetInstance()) quake->Play(amplitude, frequency, seconds, 1, true);
}
