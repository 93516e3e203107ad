/*
 * Fills a player character from the server's records and runs its combat, guild, party and login
 * state on top of the mover. SerializeClient reads the player's own login record, SerializeAround
 * that of a user met in the zone, and SerializeInfo a shorter one; the fields carry no tags, so
 * the order of the reads is the format. Login blocks are read by a chain of methods, each calling
 * the next at its end, and an unreadable block stops the chain. Damage and death go through the
 * mover first and then reach auto-hunting's aggro. InstallUser2D hands other modules their queries
 * about the active character.
 */
#include "world/User2D.h"
#include "features/PropDestroyedSanctuary.h"

#include "data/ContentsOpenMgr.h"
#include "shell/ClientOption.h"
#include "world/PlayerBot.h"
#include "world/Zone2D.h"

#include "world/HudEvents.h"

#include "net/ChatService.h"
#include "net/ChatSpeaker.h"
#include "world/AutoPlay.h"
#include "world/LoginGuildBlock.h"
#include "world/LoginRecordBlocks.h"
#include "world/ObjectEventHandler.h"
#include "world/Wallet.h"

#include <set>

#include "controls/KeyReleasedManager.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropMover.h"
#include "edition/PlayerFacts.h"
#include "render/AniSpritePack.h"
#include "render/CharacterViews.h"
#include "shell/ClientOption.h"
#include "shell/SystemNotice.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "world/BuffElem.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/ZoneLayer2D.h"

// One timer for the whole class: SetCombatMode restarts it whenever combat mode is switched on,
// and UpdateCombatModeHold asks whether it has run out.
CTimer<double> CUser2D::m_combatModeTimer(7.0, true);

namespace {
// Negative, so that the ring is drawn behind the character.
constexpr int kFocusRingZOrder = -999;
}
// Whether ActiveUserAttackBack may strike the attacker itself when no object is selected.
bool CUser2D::m_counterattack = true;
// Name of the block where reading of the latest login record stopped. SerializeClient clears it
// first, so it stays empty after a full read.
std::string CUser2D::m_strLoginStop;

namespace {

// The authorization that makes SerializeHead switch bot mode on.
constexpr int kBotAuthorization = 1;

} // namespace

void CTierLevel::SerializeClient(CAr& ar) {
    m_nGroup = ar.GetByte();
    m_nLevel = ar.GetByte();
}

CUser2D::CUser2D() : CMover2D(OBJTYPE_USER) {
    Init();
}

CUser2D::~CUser2D() {
    if (m_pTreasureEffect) m_pTreasureEffect->release();
}

void CUser2D::Init() {
    m_nClassType = OBJTYPE_USER;
    m_nContentType = CONTENT_PLAYER;
    m_nAuthorization = 0;
    CVelocityInputs::Touch();
    NoteSortKey();
}

void CUser2D::DestroyGuild() {
    m_idGuild = 0;
    m_nGuildAuthority = 0;
    m_nUserGuildMark = -1;
    m_nGuildMantleColor = -1;
    m_nGuildLevel = 0;
    m_strUserGuildName.clear();
    m_nSiegeType = 0;
}

// The pet's time is also the length of its buff: a time of 300 adds the pet buff with 300, while 0
// or less removes the buff if it is there. The pet's number plays no part in that choice.
void CUser2D::SetPetInfo(int pet, int time) {
    m_nSummonPet = pet;
    m_nSummonPetTime = time;
    if (time > 0)
        m_buff.Add(kPetBuff, static_cast<float>(time));
    else if (m_buff.Find(kPetBuff, 0))
        m_buff.Delete(kPetBuff, 0);
}

bool CUser2D::InPartyRaidZone() const {
    CWorld* world = CWorld::m_pInstance;
    return world && world->IsPartyRaidInstance(m_wZoneIdNormal);
}

// Walks the table row by row for a record of the character's present zone, skipping rows without a
// record. Before the table exists the answer is false.
bool CUser2D::IsBossDungeon() const {
    const CPropDestroyedSanctuary* table = CPropDestroyedSanctuary::GetInstance();
    if (!table) return false;
    for (int row = 0; row < table->GetSize(); ++row)
        if (const PropDestroyedSanctuary* record = table->GetPropDestroyedSanctuary(row);
            record && record->zoneId == m_wZoneIdNormal)
            return true;
    return false;
}

void CUser2D::SerializeHead(CAr& ar) {
    SetAuthorization(ar.GetByte());
    // SerializeClient relies on this flag being set while the head is read, because it later
    // chooses between the bot's record and the full one by it. Other authorizations leave the flag
    // as it was.
    if (m_nAuthorization == kBotAuthorization) m_bBotMode = true;
    SerializePlace(ar);
}

// Notes the block and leaves the archive where it is. Callers return at once after it, since the
// bytes that follow would be taken for the wrong fields. It returns nothing so that a void reader
// can stop and leave in a single statement.
void CUser2D::StopLoginRecord(CAr& ar, const char* block) {
    m_strLoginStop = block;
    static std::set<std::string> logged;
    // insert reports true only for a name not yet in the set, so each block is logged once per run
    // of the program, however many logins stop there.
    if (logged.insert(block).second)
        CLogText::LogMobile(plat::core::kInfo, "login record: reading stops at the %s block (%llu bytes not read yet)",
                            block, ar.GetBytesLeft());
}

bool CUser2D::ReadLoginGuildBlock(CAr& ar) {
    LoginGuildView guild;
    const bool present = m_idGuild != 0;
    // A failed read counts as a failure only when a guild was due: with guild id 0 the method
    // still answers true and the login record goes on.
    if (!ReadLoginGuild(ar, present, m_idUser, guild)) return !present;
    if (!present) return true;
    // The fields are copied only after the whole block was read, so a failure leaves the earlier
    // guild values untouched.
    m_idGuild = guild.idGuild;
    m_strUserGuildName = guild.strName;
    m_nUserGuildMark = guild.nMark;
    m_nGuildMantleColor = guild.nMantleColor;
    m_nGuildLevel = guild.nLevel;
    return true;
}

void CUser2D::SetCombatMode(bool on, bool send) {
    CMover2D::SetCombatMode(on, send);
    if (on) m_combatModeTimer.Reset();
}

bool CUser2D::OnUpdate(float dt) {
    UpdatePvpModeSprite(dt);
    UpdateEffectSprite(dt);
    CMover2D::OnUpdate(dt);
    RenderLegacy(dt);
    UpdateCombatModeHold();
    return true;
}

// A timer that has run out does not end combat mode during an attack or a skill. With the limit at
// 7, a skill lasting from 6.5 to 8 keeps the mode until 8, and the first frame with another
// primary action then ends it, without sending.
void CUser2D::UpdateCombatModeHold() {
    if (!IsCombatMode() || !m_combatModeTimer.IsTimeOut()) return;
    const int primary = m_command.GetPrimaryActionType();
    if (primary == CAction::TYPE_ATTACK || primary == CAction::TYPE_SKILL) return;
    SetCombatMode(false, false);
}

bool CUser2D::ApplyDamage(CCtrl2D* attacker, AttackResult& result) {
    if (!CMover2D::ApplyDamage(attacker, result)) return false;
    if (IsActiveObj()) {
        // The blow enters the aggro before the handler is asked, so it is counted even when the
        // handler refuses and the method ends with false.
        AutoPlay().AddAggro(attacker, result.nDamage);
        if (!CObjectEventHandler::GetInstance()->OnApplyDamage(this, attacker)) return false;
    }
    // Another player's blow (or its servant's) keeps players among auto-hunting's candidates for 60 s.
    const auto* attackingMover = dynamic_cast<const CMover2D*>(attacker);
    const CMover2D* master = attackingMover ? attackingMover->GetSelfMaster() : nullptr;
    if (master && (master->GetClassType() == 5 || master->GetClassType() == 6) && master->IsPlayer())
        AutoPlay().ResetPKTimer();
    // The player's own character strikes back, as the attack-back option allows.
    const CClientOption* options = CClientOption::m_pInstance;
    // Without an options object striking back is allowed. An attacker that is not a mover has
    // failed the cast above: it can still add aggro but is not struck back.
    if (IsActiveObj() && attackingMover && (!options || options->m_bAttackBack))
        ActiveUserAttackBack(const_cast<CMover2D*>(attackingMover), &result);
    return true;
}

void CUser2D::ActiveUserAttackBack(CMover2D* attacker, AttackResult*) {
    if (!attacker || attacker->IsSiege() || !attacker->IsAttackable()) return;
    CPlayerBot* bot = CPlayerBot::m_pInstance;
    // A character that is moving or dead, or whose bot is carrying out an action of the user, lets
    // the blow go unanswered; nothing is reserved for later, unlike in the busy case below.
    if (!IsStop() || !IsLive() || (bot && bot->IsActiveUserAction())) return;
    if (bot && (bot->IsAutoMove(false) || bot->IsAutoHunting())) return;
    // Busy: the blow is answered once the character is free.
    const int primary = m_command.GetPrimaryActionType();
    if (IsFreezing() || primary == CAction::TYPE_ATTACK || primary == CAction::TYPE_SKILL ||
        m_command.IsWaitingServerResponseCommand()) {
        AutoPlay().ReserveCounterAttack(attacker);
        return;
    }
    CObjectEventHandler::GetInstance()->OnAttackBack(this, attacker);
    // The selected object comes before the attacker: with one monster selected and another
    // striking, the character attacks the selected one.
    if (CCtrl2D* selected = CZone2D::GetSelectObj())
        m_command.AutoAttack(selected);
    else if (m_counterattack)
        m_command.CmdAttack(attacker);
}

bool CUser2D::ApplyDeath(CCtrl2D* killer, AttackResult& result) {
    if (!CMover2D::ApplyDeath(killer, result)) return false;
    if (IsActiveObj()) CObjectEventHandler::GetInstance()->OnApplyDeath(this, killer);
    // The player's own death empties the whole aggro list, while another user's death takes only
    // that user off it.
    if (IsActiveObj())
        AutoPlay().InitAggro();
    else
        AutoPlay().DeleteAggro(this);
    return true;
}

// Reads the login record of the player's own character. After the shared fields, a bot reads its
// attributes and quests, and a player goes on through the guild block into the chain of blocks. A
// chain that stops does not end the login: the steps from ApplyInit down still run with whatever
// was read up to there.
void CUser2D::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return;
    m_strLoginStop.clear();
    // A new entry into the world starts without attackers.
    AutoPlay().InitAggro();
    SerializeHead(ar);
    InitProp(true);
    for (int pack = 0; pack < CContainer::kPackCount; ++pack)
        m_container.GetBag(pack)->SetPackSize(CContainer::kLoginPackSizes[pack], true);
    m_container.LinkingAllItem();
    m_container.AddAllItemId();
    m_wZoneIdNormal = ar.GetWord();
    m_strName = ar.GetString();
    // Read only to move past it; without this call every later field would start one byte too
    // early.
    ar.GetByte();
    m_bCombatMode = false;
    m_idUser = ar.GetId64();
    m_nFullSetItemEffect = ar.GetShort();
    m_idParty = static_cast<int>(ar.GetUnsigned());
    m_nGuildAuthority = ar.GetByte();
    // Has to be known before ReadLoginGuildBlock, which decides by it whether guild data is due.
    m_idGuild = ar.GetId64();

    if (m_bBotMode) {
        m_attr.SerializeClient(ar);
        SerializeBotQuestBlocks(ar);
    } else if (!ReadLoginGuildBlock(ar)) {
        StopLoginRecord(ar, "guild");
    } else {
        m_guideStart.Serialize(ar);
        m_guideFinish.Serialize(ar);
        const uint64_t options = ar.GetUInt64();
        if (CClientOption* option = CClientOption::GetInstance()) option->SetUInt64(options);
        // Both switches are bits of the same 64-bit word that went to the client options. A word
        // of 0x4000 has bit 14 alone, so the avatar shows and the legacy is not hidden.
        m_bShowAvatar = (options >> 14) & 1;
        m_bHideLegacy = (options >> 21) & 1;
        m_dChatLimitTime = ar.GetDouble();
        GetChatService().SetChatLimitTimer(m_dChatLimitTime); // the chat ban, when a chat log exists
        ReadLoginBlock(ELoginBlock::kShortcuts, ar);
        SerializeClientUpToAttributes(ar);
    }
    if (!m_bBotMode) ApplyClassWeapon();
    ApplyInit();
    // The contents open to the character are asked anew: an operator's opening of the last one goes.
    if (CContentsOpenMgr* contents = CContentsOpenMgr::m_pInstance) contents->Init();
    m_container.UpdateWeight();
    // Comes last, so that the listeners find the weight, the looks and the open contents already
    // brought up to date.
    RunLoginTailListeners();
}

// First link of the chain that follows the shortcuts. Because the quest, shop and event blocks are
// reached only through the call at the end, returning early here leaves all of them unread.
void CUser2D::SerializeClientUpToAttributes(CAr& ar) {
    if (!ReadLoginBlock(ELoginBlock::kFriends, ar)) return StopLoginRecord(ar, "friends");
    m_nBattleMatchAttrBase = ar.GetInt();
    // The arena's window value and three values of its own record.
    ReadLoginBlock(ELoginBlock::kBattleMatchWindow, ar);
    ReadLoginBlock(ELoginBlock::kBattleField, ar);
    if (!ReadLoginBlock(ELoginBlock::kTerritoryWar, ar)) return StopLoginRecord(ar, "territory war");
    m_bReturnUser = ar.GetBool();
    m_attr.SerializeClient(ar);
    if (!m_container.SerializeClient(ar)) return StopLoginRecord(ar, "item packs");
    m_buff.Serialize(ar);
    if (CWallet* wallet = CWallet::GetInstance()) wallet->SerializeClient(ar);
    m_skill.Serialize(ar, this);
    SerializeClientQuestBlocks(ar);
}

void CUser2D::SerializeClientQuestBlocks(CAr& ar) {
    if (!ReadLoginBlock(ELoginBlock::kDailyMissions, ar)) return StopLoginRecord(ar, "daily missions");
    if (!ReadLoginBlock(ELoginBlock::kQuests, ar)) return StopLoginRecord(ar, "quests");
    if (!ReadLoginBlock(ELoginBlock::kAutoHunt, ar)) return StopLoginRecord(ar, "auto-hunt settings");
    if (!ReadLoginBlock(ELoginBlock::kAttendance, ar)) return StopLoginRecord(ar, "attendance");
    if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->SerializeClientDungeonClearZone(ar);
    // Whether the cleared dungeons were complete is learned from the archive, which knows if its
    // bytes ran out.
    if (ar.IsShortRead()) return StopLoginRecord(ar, "cleared dungeons");
    if (!ReadLoginBlock(ELoginBlock::kComboExperience, ar)) return StopLoginRecord(ar, "combo experience");
    if (!ReadLoginBlock(ELoginBlock::kAchievements, ar)) return StopLoginRecord(ar, "achievements");
    SerializeClientShopBlocks(ar);
}

void CUser2D::SerializeClientShopBlocks(CAr& ar) {
    if (!ReadLoginBlock(ELoginBlock::kCoinItems, ar)) return StopLoginRecord(ar, "coin items");
    if (!ReadLoginBlock(ELoginBlock::kGuildSettings, ar)) return StopLoginRecord(ar, "guild settings");
    if (!ReadLoginBlock(ELoginBlock::kGuildMissions, ar)) return StopLoginRecord(ar, "guild missions");
    // A bare byte between two blocks, with no reader to report a failure, so the archive is asked
    // before the next block begins.
    m_nInfiniteTowerRemainCount = ar.GetByte();
    if (ar.IsShortRead()) return StopLoginRecord(ar, "infinite-tower count");
    if (!ReadLoginBlock(ELoginBlock::kPackageCashItems, ar)) return StopLoginRecord(ar, "package cash items");
    if (!ReadLoginBlock(ELoginBlock::kOwnRankings, ar)) return StopLoginRecord(ar, "own rankings");
    if (!ReadLoginBlock(ELoginBlock::kCashShopSpecial, ar)) return StopLoginRecord(ar, "cash-shop buy limits");
    if (!ReadLoginBlock(ELoginBlock::kRelics, ar)) return StopLoginRecord(ar, "relics");
    SerializeClientEventBlocks(ar);
}

// Reads the rest of the login record from a table whose order is the order in the record, so an
// entry must stand where its block does. The name serves the log: a failure at "pets" is noted
// under that word, and tier points and everything after them stay unread.
void CUser2D::SerializeClientEventBlocks(CAr& ar) {
    struct Block {
        ELoginBlock block;
        const char* name;
    };
    static const Block kTail[] = {
        {ELoginBlock::kEventBuffs, "event buffs"},
        {ELoginBlock::kUserAddInfo, "additional user information"},
        {ELoginBlock::kChatMacros, "chat macros"},
        {ELoginBlock::kOneOnOneMatch, "one-on-one match"},
        {ELoginBlock::kMonsterCollection, "monster collection"},
        {ELoginBlock::kChargeEvent, "charge event"},
        {ELoginBlock::kHookConnectReward, "connection reward"},
        {ELoginBlock::kTreasureMap, "treasure map"},
        {ELoginBlock::kSpecialAttendance, "special attendance"},
        {ELoginBlock::kPlayTime, "play-time event"},
        {ELoginBlock::kPets, "pets"},
        {ELoginBlock::kIntegrationEvent, "integration event"},
        {ELoginBlock::kTierPoints, "tier points"},
        {ELoginBlock::kTierPvP, "tier PvP"},
        {ELoginBlock::kDailyQuests, "daily quests"},
        {ELoginBlock::kLocalQuests, "local quests"},
        {ELoginBlock::kCharacteristics, "characteristics"},
        {ELoginBlock::kPunitiveForce, "punitive force"},
        {ELoginBlock::kSpecialDungeon, "special dungeon"},
        {ELoginBlock::kTimeReward, "time reward"},
        {ELoginBlock::kVirtualDungeon, "virtual dungeon"},
        {ELoginBlock::kRaceMissions, "race mission"},
        {ELoginBlock::kLabyrinth, "labyrinth"},
        {ELoginBlock::kTransforms, "transforms"},
        {ELoginBlock::kEventExchange, "event exchange"},
        {ELoginBlock::kBibleWar, "bible war"},
        {ELoginBlock::kEventDungeons, "event dungeons"},
        {ELoginBlock::kCampaignEvents, "campaign events"},
        {ELoginBlock::kContentOpenSupport, "content-open support"},
    };
    for (const Block& block : kTail)
        if (!ReadLoginBlock(block.block, ar)) return StopLoginRecord(ar, block.name);
}

// Even when the quests were read well, a bot's record ends with a stop at "wallet", so
// m_strLoginStop is not empty after a bot's login.
void CUser2D::SerializeBotQuestBlocks(CAr& ar) {
    if (!ReadLoginBlock(ELoginBlock::kQuests, ar)) return StopLoginRecord(ar, "quests");
    StopLoginRecord(ar, "wallet");
}

void CUser2D::SerializeAround(CAr& ar) {
    if (!ar.IsLoading()) return;
    SerializeHead(ar);
    m_strName = ar.GetString();
    SetContentType(CONTENT_PLAYER);
    m_idUser = ar.GetId64();
    m_nUserIdx = ar.GetWord();
    m_idParty = static_cast<int>(ar.GetUnsigned());
    m_nGuildAuthority = ar.GetByte();
    m_idGuild = ar.GetId64();
    // These four fields are in the record only for a guild id other than 0; without a guild the
    // next byte is already the flags.
    if (m_idGuild != 0) {
        m_nUserGuildMark = ar.GetWord();
        m_strUserGuildName = ar.GetString();
        m_nGuildMantleColor = ar.GetWord();
        m_nSiegeType = ar.GetByte();
    }
    // For example, 10 is 2 + 8: invincible and avatar shown, with PvP mode off and the legacy not
    // hidden. Bit 1 is not looked at.
    const unsigned flags = ar.GetByte();
    m_bCombatMode = false;
    m_byInvincible = (flags & 2) ? 1 : 0;
    m_bPVPMode = (flags & 4) != 0;
    m_bShowAvatar = (flags & 8) != 0;
    m_bHideLegacy = (flags & 16) != 0;
    m_idOwner = ar.GetUnsigned();
    m_nFullSetItemEffect = ar.GetShort();
    InitProp(true);
    m_container.GetEquipment()->SetPackSize(CContainer::kEquipmentSlots, true);
    m_container.LinkingAllItem();
    m_container.AddItemId(m_container.GetEquipment(), false);
    m_nBattleMatchAttrBase = ar.GetInt();
    m_nBattleFieldTeam = ar.GetByte();
    m_nPersona = static_cast<int>(ar.GetUnsigned());
    m_nPartyInviteState = ar.GetByte();
    m_attr.SerializeAround(ar);
    const PropMover* prop = GetPropMover(true);
    // The second argument is false both when the mover has no property record and when that record
    // has no parts model.
    m_container.SerializeAround(ar, prop && prop->partsModel);
    m_buff.Serialize(ar);
    ApplyClassWeapon();
    const int pet = ar.GetWord();
    const int petTime = ar.GetInt();
    // Follows the reading of the buffs because it adds the pet's buff to that same list or removes
    // it.
    SetPetInfo(pet, petTime);
    m_tierLevel.SerializeClient(ar);
    m_bTierWanted = ar.GetBool();
    const int transform = ar.GetWord();
    const int transformTime = ar.GetInt();
    SetTransFormInfo(transform, transformTime, false);
    ApplyInit();
    if (m_pNameLabel) m_pNameLabel->setString(m_strName);
}

// Reads a user's kind, name, persona, attributes and items, with no user id, guild or party.
void CUser2D::SerializeInfo(CAr& ar) {
    if (!ar.IsLoading()) return;
    m_wCategory = ar.GetWord();
    NoteSortKey();
    m_nPrimaryIndex = ar.GetWord();
    // The value was read as a 16-bit word, so the cast loses nothing.
    m_wIndex = static_cast<unsigned short>(m_nPrimaryIndex);
    // The record carries no motion, so the user is put in the standing one.
    m_wMotion = MTI_STAND;
    InitProp(true);
    m_strName = ar.GetString();
    m_nPersona = ar.GetInt();
    m_attr.SerializeClient(ar);
    m_container.SerializeInfo(ar);
    // With no active player the fields are filled but labels and sprites are left alone.
    if (GetActiveUser()) ApplyInit();
}

// Brings labels, guild mark and sprites in line with the fields. The readers call it after the
// fields are filled, and it can run again for the same character.
void CUser2D::ApplyInit() {
    CMover2D::ApplyInit();
    UpdateWantedLabel();
    UpdateTitle();
    UpdateGuildMark();
    MakePvpModeSprite();
    // SerializeAround assigns the flag directly, so it is passed through its setter here, once the
    // sprite has been made.
    SetPVPMode(m_bPVPMode);
    if (IsActiveObj()) {
        // The old ring is removed by its tag first; otherwise each further run would add another
        // one on top.
        removeChildByTag(kFocusRingTag);
        if (CAniSpritePack* ring = CFactoryControl::MakeAniSpritePack(
                MakePathWithDir(PrefixPath::gui, "focus/char_target_self_select_focus.bin"), 0.2f, true, true, true))
            addChild(ring, kFocusRingZOrder, kFocusRingTag);
    }
}

namespace {
// The editions' questions about the player's character and the wallet.
struct CPlayerFactsLink final : IPlayerFacts {
    bool InWorld() const override { return CUser2D::GetActiveUser() != nullptr; }
    uint64_t GetUserId() const override {
        CUser2D* user = CUser2D::GetActiveUser();
        return user ? user->GetUserId() : 0;
    }
    std::string GetName() const override {
        CUser2D* user = CUser2D::GetActiveUser();
        return user ? user->GetName(true) : std::string();
    }
    int GetLevel() const override {
        CUser2D* user = CUser2D::GetActiveUser();
        return user ? user->GetLevel() : 0;
    }
    int64_t GetExperience() const override {
        CUser2D* user = CUser2D::GetActiveUser();
        return user ? user->GetAttr()->GetExperience() : int64_t(0);
    }
    int GetClass() const override {
        CUser2D* user = CUser2D::GetActiveUser();
        return user ? user->GetClass() : 0;
    }
    int GetSex() const override {
        CUser2D* user = CUser2D::GetActiveUser();
        return user ? user->GetSex() : 0;
    }
    uint64_t GetCash() const override {
        CWallet* wallet = CWallet::GetInstance();
        return wallet ? wallet->GetCash() : 0;
    }
    // Asks for the zone layer and not for the character, so the answer can differ from InWorld.
    bool InField() const override { return CZoneLayer2D::GetInstance() != nullptr; }
    bool GetPushAlarm() const override {
        CUserAddInfo* info = CUserAddInfo::GetInstance();
        return info && info->GetPushAlarm();
    }
    void SetPushAlarm(bool on) override {
        if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->SetPushAlarm(on);
    }
};

} // namespace

// A guard for actions a dead character may not take: true means refused, with the player already
// told, so the caller only has to leave. Without an active character nothing is refused.
bool CUser2D::RefuseWhileDead() {
    CUser2D* user = GetActiveUser();
    if (!user || !user->IsDeath()) return false;
    ShowSystemText(LocalText("사망한 상태에서는 할 수 없습니다."));
    return true;
}

void CUser2D::SetPartyId(int id) {
    // An unchanged id ends here, so the minimap hears only of real changes. The id is stored
    // before the call, which lets the listener read the new one; SerializeClient and
    // SerializeAround write the field directly and notify nobody.
    if (m_idParty == id) return;
    m_idParty = id;
    if (IMinimapListener* minimap = CRegistered<IMinimapListener>::Find()) minimap->OnPartyChanged(this);
}

// ---- Installed by the floor list.
void InstallUser2D() {
    // A window's character view dresses a user as the user looks.
    CCharShaderAniView::SetUserLookQuery([](CUser2D* user) {
        CCharShaderAniView::UserLook look;
        // Both are needed: a guild leader whose siege type is not 1 is no siege lord, nor is a
        // plain member with type 1.
        look.siegeLord = user->IsGuildLeader() && user->GetSiegeType() == 1;
        look.avatar = user->GetPersona();
        if (CBuffElem* buff = user->GetBuff()->FindWithKind2(CMover2D::kBuffKindPersona))
            look.buffAvatar = buff->GetRecordValue();
        look.container = user->GetContainer();
        return look;
    });
    // The back key asks whether a player is in the world (else it asks to leave the game).
    CKeyReleasedManager::SetInWorldQuery([] { return CUser2D::GetActiveUser() != nullptr; });
    {
        // Static because only its address is handed over; a plain local would be gone once this
        // function returns.
        static CPlayerFactsLink link;
        SetPlayerFacts(&link);
    }
    // The chatting connection's lines go out as the character being played.
    SetChatSpeakerHook([](SChatSpeaker& speaker) {
        CUser2D* user = CUser2D::GetActiveUser();
        // Answering false leaves the speaker's fields as they were.
        if (!user) return false;
        speaker.nId = user->GetId();
        speaker.nLevel = user->GetLevel();
        speaker.nRace = user->GetRace();
        speaker.strName = user->GetName(true);
        return true;
    });
}
