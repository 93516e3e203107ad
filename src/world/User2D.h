#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/BitArray.h"
#include "core/Timer.h"
#include "world/Mover2D.h"
#include "world/RelicsMgr.h"

class CAr;
class CLabel;
class CParty;
namespace plat::scene {
class Sprite;
class ParticleSystem;
}

// A player's tier group and level (and the ones before, kept by the tier messages).
class CTierLevel {
public:
    // u8 group | u8 level
    void SerializeClient(CAr& ar);
    int GetGroup() const { return m_nGroup; }
    int GetLevel() const { return m_nLevel; }
    int GetBeforeGroup() const { return m_nBeforeGroup; }
    int GetBeforeLevel() const { return m_nBeforeLevel; }
    void SetBeforeGroup(int group) { m_nBeforeGroup = group; }
    void SetBeforeLevel(int level) { m_nBeforeLevel = level; }
    void Set(int group, int level) {
        m_nGroup = group;
        m_nLevel = level;
    }

private:
    int m_nGroup = 0;
    int m_nLevel = 0;
    int m_nBeforeGroup = 0;
    int m_nBeforeLevel = 0;
};

// A player character: the local player's own (the active user) and every other player in view.
//
// Login record (SerializeClient, loading; the local player only):
//   u8 authorization (1: bot) | u16 category | u16 index | i16 x | i16 z | u8 direction |
//   u16 zone id | str name | u8 combat (ignored) | u64 user id | i16 full-set effect | u32 party id |
//   u8 guild authority | u64 guild id |
//   bot body: attributes (CAttrMover::SerializeClient), then the quest block
//   full body: [guild block when the guild id is not 0 (CGuild::SerializeClient, through
//     ReadLoginGuild)] | 12 bytes guide-start flags | 12 bytes
//     guide-finish flags | u64 client option word | f64 chat limit time | shortcut block
//     (CShortcutManager::Serialize) | friends block (CFriends::SerializeClient) | i32 battle-match
//     attribute base | i32 battle-match window value | i32, bool, i32 own arena values (dropped) |
//     battlefield block (CBattleFieldManager) | territory-war block (CAgitWarManager) |
//     bool returning user | attributes (CAttrMover::SerializeClient) | item packs (CContainer::
//     SerializeClient) | buffs (CBuff::Serialize) | wallet (CWallet::SerializeClient) | skills
//     (CSkillManager::Serialize) | daily missions ... achievements | coin items (CCoinItemManager) |
//     guild settings and guild missions (CGuildManager) | u8 infinite-tower remaining count |
//     package cash items (CPackageCashItemMgr) | own rankings (CMyRankingMgr) | cash-shop buy limits
//     (CCashShopSpecial) | relics (CRelicsMgr) | event buffs ...
// The blocks after these belong to subsystems still to come: reading stops at the first of them
// (logged once) and the record's own length frames the rest.
//
// Around record (SerializeAround, loading):
//   u8 authorization | u16 category | u16 index | i16 x | i16 z | u8 direction | str name |
//   u64 user id | u16 user number | u32 party id | u8 guild authority | u64 guild id |
//   with a guild: u16 mark, str guild name, u16 mantle colour, u8 siege type |
//   u8 flags (bit 0 combat, read and dropped; 1 invincible; 2 PvP; 3 avatar; 4 hide legacy) |
//   u32 owner id | i16 full-set effect | i32 battle-match attribute base | u8 battlefield team |
//   u32 persona | u8 party-invite state | attribute around block | visible equipment block |
//   buff block | u16 summoned pet | i32 pet time | u8 tier group | u8 tier level | bool wanted |
//   u16 transform id | i32 transform time
// Info record (SerializeInfo, loading):
//   u16 category | u16 primary index | str name | i32 persona | attribute block (as the login
//   record's) | equipment pack (CContainer::SerializeInfo)
class CUser2D : public CMover2D {
public:
    static constexpr int kPetBuff = 21614;

    CUser2D();
    ~CUser2D() override;

    void SerializeClient(CAr& ar) override;
    void SerializeAround(CAr& ar) override;
    void SerializeAroundName(CAr&, int) override {}
    virtual void SerializeInfo(CAr& ar);
    void ApplyInit() override;

    bool IsPlayer() const final { return true; }
    // The mover's mode change; switching combat mode on (even when it is on already) restarts the
    // 7-second hold every player shares.
    void SetCombatMode(bool on, bool send) override;
    // The mover's update, then the combat-mode hold.
    bool OnUpdate(float dt) override;
    // Once the shared hold has run out, a player that is neither attacking nor using a skill leaves
    // combat mode (the server is not told).
    void UpdateCombatModeHold();
    // The local player's own focus ring, a child of the player.
    static constexpr int kFocusRingTag = 77001;
    // The mover's damage handling; a hit on the player's own character puts its attacker on the aggro
    // list with the hit's damage, and the character strikes back (ActiveUserAttackBack) while the
    // client option "m_bAttackBack" is on.
    bool ApplyDamage(CCtrl2D* attacker, AttackResult& result) override;
    // The player's own character, hit by an attackable mover (not a siege object) while it stands and
    // lives with no auto-play acting: busy (frozen, attacking, using a skill, waiting for the server),
    // it reserves the counter-attack; else it attacks the selected object, or the attacker while the
    // counter-attack flag is set.
    void ActiveUserAttackBack(CMover2D* attacker, AttackResult* result);
    // Registers the outrage-attack buff's look with the buffs (race 1 buff 20253, race 2 buff 20255;
    // other races none): while it lasts a colour shader sprite of program 9, named "OutRageAttackBuff",
    // stands on the player at z 59 (tag 60), with the parts map's aura node at z 60 (tag 60) made first.
    void SetOutRageAttackBuffCallback();
    static constexpr int kOutRageAttackBuffRace1 = 20253, kOutRageAttackBuffRace2 = 20255;
    static constexpr const char* kOutRageAttackBuffName = "OutRageAttackBuff";
    // The mover's death handling; the player's own death empties the aggro list, another player's
    // takes that player off it.
    bool ApplyDeath(CCtrl2D* killer, AttackResult& result) override;

    // ---- PvP rules, asked of this player from the local player's side -----------------------------
    static constexpr int kBuffCrimeMode = 5014;
    static constexpr int kBuffCriminalFirst = 5016;
    static constexpr int kBuffCriminalLast = 5021;
    static constexpr int kBuffUntouchable = 5032;
    static constexpr int kBuffKindPeace = 636;
    // Zone attributes: a PvP area, and an area where players do not fight.
    static constexpr unsigned kZoneAttrPVP = 2048;
    static constexpr unsigned kZoneAttrNoPVP = 256;
    bool IsAttackable() const override;
    bool IsHuntable(bool flag) const override;
    bool IsAttackableInBattleField() const override;
    bool IsAttackableInSiege() const override;
    bool IsAttackableInAgitWar() const override;
    bool IsAttackableInDevilDungeon() const override { return false; }
    // The player stands in a zone with the PvP attribute.
    bool IsPVPEnvironment() const;
    // The local player (not this one) is in crime mode.
    static bool IsCrimeMode();
    // Any of the six criminal buffs.
    bool IsCriminal() const override;
    // Red and blue for teams and sides, the other-race colour, crime mode, party and normal.
    plat::core::Color3B GetNameColor() override;
    CRectI GetAdjustArea() const override { return CRectI(-12, -12, 12, 12); }
    // The avatar look: in a siege zone only the siege guild's leader wears it; elsewhere a player who
    // shows avatars and has a persona, a morph or a persona buff.
    bool IsPersona() const override;
    // The body's pack in the promotion's variant (promotion - 1, at least 0), with the transformation's
    // sheet first while transformed; a morph buff naming this index takes the plain pack.
    CSprPack* LoadSprPack(int category, int index, int motion) override;
    // The player's footprint in both collision maps of its zone; a fallen player's is only cleared.
    void DrawCollision(bool draw) override;
    // The player's own character, or null.
    static CUser2D* GetActiveUser() {
        CObj2D* active = CObj2D::m_pActiveObj;
        return (active && active->GetClassType() == OBJTYPE_USER) ? static_cast<CUser2D*>(active) : nullptr;
    }
    // Whether the player's own character lies dead; then the player is told so (a system notice) and the
    // caller, a tap or a button that would make it act, does nothing.
    static bool RefuseWhileDead();

    // Whether the character's sprite is drawn (UpdateSprVisible decides it each frame).
    bool IsSprVisible() const { return m_bSprVisible; }

    // ---- each frame (UserRender.cpp) --------------------------------------------------------------
    // Nothing for a player of another race than the player's own; else UpdateSprVisible(true).
    void UpdateOpacity() override;
    // Body and shadow opacity (an invisible player: the player's own at 50 and 80, any other not drawn;
    // behind a cover 130 and 80), and whether the body shows: another player beyond the render count
    // for its race is not drawn unless it targets the player or carries the bible.
    void UpdateSprVisible(bool flag);
    // The PvP mark (z order -1000) shows while the player is in PvP mode in a PvP zone.
    void UpdatePvpModeSprite(float dt);
    void UpdateEffectSprite(float) {}
    // The name and guild labels by the name-label option; a player of the other race names itself only
    // while selected (with the "WANTED" label when wanted) and shows no guild.
    void RenderText() override;
    // The mover's drawing, then the set-item aura.
    void Render(float dt) override;
    // The two auras of the full set (front tag and z order 55, back 3) from the set-item table.
    void RenderSetItemAura();
    // The legacy item in slot 14: its effect (z order 54, or 10 facing 2 to 4) fading and bobbing in
    // the item's model colour, with two fires placed by the facing.
    void RenderLegacy(float dt);
    void LegacyEffectRemove();
    // The treasure-map reward effect (z order 81), once at a time.
    void AddTreasureEffect();
    // Removes the custom icon (tag 103) from the name label.
    void ClearCustomIcon();
    // The mover's, 20 higher while the guild label shows a name.
    int GetSpeechBallonHeight() override;
    CAniSpritePack* GetPvpModeSprite() const { return m_pPvpModeSprite; }
    CAniSpritePack* GetSetAuraFront() const { return m_pSetAuraFront; }
    CAniSpritePack* GetSetAuraBack() const { return m_pSetAuraBack; }
    CAniSpritePack* GetLegacyEffect() const { return m_pLegacyEffect; }
    plat::scene::ParticleSystem* GetLegacyFire(bool left) const {
        return left ? m_pLegacyFireLeft : m_pLegacyFireRight;
    }
    CAniSpritePack* GetTreasureEffect() const { return m_pTreasureEffect; }
    void SetSprVisible(bool visible) { m_bSprVisible = visible; }

    // ---- party and guild ------------------------------------------------------------------------
    int GetPartyId() const override { return m_idParty; }
    // A change tells the minimap, whose party marks follow the party ids.
    void SetPartyId(int id);
    bool IsSameParty(int id) const { return m_idParty != 0 && m_idParty == id; }
    bool IsSameParty(CParty*) const { return false; }
    virtual bool IsSamePartyWithUser(CUser2D* other) const {
        return other && m_idParty != 0 && m_idParty == other->GetPartyId();
    }
    unsigned long long GetGuildId() const override { return m_idGuild; }
    void SetGuildId(unsigned long long id) { m_idGuild = id; }
    bool IsSameGuild(unsigned long long id) const { return m_idGuild != 0 && m_idGuild == id; }
    bool IsGuildLeader() const { return m_idGuild != 0 && m_nGuildAuthority == kGuildLeaderGrade; }
    int GetGuildAuthority() const { return m_nGuildAuthority; }
    int GetUserGuildMark() const { return m_nUserGuildMark; }
    int GetGuildMantleColor() const { return m_nGuildMantleColor; }
    const std::string& GetUserGuildName() const { return m_strUserGuildName; }
    int GetSiegeType() const { return m_nSiegeType; }
    void DestroyGuild();

    // ---- state ----------------------------------------------------------------------------------
    bool IsPVPMode() const { return m_bPVPMode; }
    void SetSiegeType(int type) { m_nSiegeType = type; }
    // The player's grade (authority) in its guild; 9 is the leader's.
    static constexpr int kGuildLeaderGrade = 9;
    int GetGuildGrade() const { return m_nGuildAuthority; }
    void SetGuildGrade(int grade) { m_nGuildAuthority = grade; }

    // The player's PvP mode (282): a change plays its sound, for any player.
    void SetPVPMode(bool on);
    bool IsShowAvatar() const { return m_bShowAvatar; }
    bool IsHideLegacy() const { return m_bHideLegacy; }
    void SetShowAvatar(bool on) { m_bShowAvatar = on; }
    void SetHideLegacy(bool on) { m_bHideLegacy = on; }
    void SetChatLimitTime(double seconds) { m_dChatLimitTime = seconds; }

    // ---- titles ---------------------------------------------------------------------------------
    // The three equipped title slots (0 to 2; 0 for any other slot).
    int GetUseTitle(int slot) const { return slot >= 0 && slot < 3 ? m_anUseTitle[slot] : 0; }
    void SetUseTitle(int slot, int title) {
        if (slot >= 0 && slot < 3) m_anUseTitle[slot] = title;
    }
    std::vector<int>& GetTitles() { return m_vTitles; }
    // Every title gained, in the order gained.
    std::vector<int>& GetNewTitles() { return m_vNewTitles; }
    int GetNewTitleCount() const { return m_nNewTitleCount; }
    void SetNewTitleCount(int count) { m_nNewTitleCount = count; }
    int GetTitleColor() const { return m_nUserTitleColor; }
    void SetTitleColor(unsigned colour) { m_nUserTitleColor = static_cast<int>(colour); }

    // ---- marks ------------------------------------------------------------------------------------
    void SetUserGuildName(const std::string& name) { m_strUserGuildName = name; }
    // Rebuilds the guild label (tag 42) and the guild mark beside it from the guild name and mark: no
    // label without a name, no mark for -1 or a mark the pack does not have.
    void UpdateGuildMark();
    // Rebuilds the title and tier marks: the tier icon beside the name for a tier level of 1 or more.
    void UpdateTitle();
    void UpdateTierMark();
    // Makes the hidden "WANTED" label of the tier war at the guild-label height.
    void UpdateWantedLabel();
    // The tier icon's file for the tier: "icon/tier/sl_NNN.png" (race 1) or "va_NNN.png", NNN the group
    // times 5 plus the level. Empty below level 1.
    static std::string TierMarkFile(int race, int group, int level);
    CLabel* GetWantedLabel() const { return m_pWantedLabel; }
    plat::scene::Sprite* GetTierMark() const { return m_pTierMark; }
    void SetUserGuildMark(int mark) { m_nUserGuildMark = mark; }
    void SetGuildMantleColor(int colour) { m_nGuildMantleColor = colour; }
    int GetGuildLevel() const { return m_nGuildLevel; }
    void SetGuildLevel(int level) { m_nGuildLevel = level; }
    void SetTierLevel(int group, int level) { m_tierLevel.Set(group, level); }
    void SetTierWanted(bool wanted) { m_bTierWanted = wanted; }
    // How often the guild and title marks were rebuilt (the label nodes come with the player's marks).
    int GetGuildMarkUpdates() const { return m_nGuildMarkUpdates; }
    int GetTitleUpdates() const { return m_nTitleUpdates; }
    bool IsReturnUser() const { return m_bReturnUser; }
    void SetReturnUser(bool on) { m_bReturnUser = on; }
    double GetChatLimitTime() const { return m_dChatLimitTime; }
    int GetFullSetItemEffect() const { return m_nFullSetItemEffect; }
    // The full set whose aura the user shows (0 none).
    void SetFullSetItemEffect(int set) { m_nFullSetItemEffect = set; }
    int GetBattleMatchAttrBase() const { return m_nBattleMatchAttrBase; }
    void SetBattleMatchAttrBase(int value) { m_nBattleMatchAttrBase = value; }
    int GetBattleFieldTeam() const { return m_nBattleFieldTeam; }
    void SetBattleFieldTeam(int team) { m_nBattleFieldTeam = team; }
    int GetPartyInviteState() const { return m_nPartyInviteState; }
    void SetPartyInviteState(int state) { m_nPartyInviteState = state; }
    int GetSummonPet() const { return m_nSummonPet; }
    int GetSummonPetTime() const { return m_nSummonPetTime; }
    bool IsTierWanted() const { return m_bTierWanted; }
    const CTierLevel& GetTierLevel() const { return m_tierLevel; }
    CTierLevel& GetTierLevel() { return m_tierLevel; }
    CRelicsMgr& GetRelicsMgr() { return m_relicsMgr; }
    // Time above 0: buff 21614 for that time; else that buff goes when present.
    void SetPetInfo(int pet, int time);
    void SetInfiniteTowerRemainCount(int count) { m_nInfiniteTowerRemainCount = count; }
    int GetInfiniteTowerRemainCount() const { return m_nInfiniteTowerRemainCount; }
    void SetOption() {}
    bool InPartyRaidZone() const;
    // The zone the player belongs to is a row's zone of the destroyed-sanctuary table.
    bool IsBossDungeon() const;
    // How far the last login record was read: the block it stopped at ("" when it was read whole).
    static const std::string& GetLoginStop() { return m_strLoginStop; }

    static void SetGuide(int n, bool on) { m_guideFinish.SetAt(n, on); }
    static bool IsGuide(int n) { return m_guideFinish.GetAt(n); }

    // The tutorial guides the player's character started and finished, by guide id.
    static C96BitArray m_guideStart;
    static C96BitArray m_guideFinish;
    // Combat mode is held 7 s after it was last switched on.
    static CTimer<double> m_combatModeTimer;
    static bool m_counterattack;
    // While set, the field takes no action of the player (a cut scene or a server freeze holds him).
    static inline bool m_bFreeze = false;
    // The user ids of the players who attacked the player's character.
    static std::set<uint64_t> m_setAttackedMeUsers;

protected:
    void Init();
    // Fields 1 to 6 of the login and around records.
    void SerializeHead(CAr& ar);
    // Stops the login record at the first block not read yet (logged once per block).
    void StopLoginRecord(CAr& ar, const char* block);
    // The guild block (when the guild id is not 0) read into the guild's record, and the player's guild
    // fields copied from it; false when the block could not be read.
    bool ReadLoginGuildBlock(CAr& ar);
    // The record's daily missions, quests and auto-hunt settings; the quests of the bot body.
    void SerializeClientQuestBlocks(CAr& ar);
    void SerializeClientShopBlocks(CAr& ar);
    void SerializeClientEventBlocks(CAr& ar);
    void SerializeBotQuestBlocks(CAr& ar);
    // The full body from the friends block to the attributes; it stops at the item packs.
    void SerializeClientUpToAttributes(CAr& ar);

    bool m_bSprVisible = true;
    int m_nGuildAuthority = 0;
    int m_nUserGuildMark = -1;
    int m_nGuildMantleColor = -1;
    int m_nGuildLevel = 0;
    std::string m_strUserGuildName;
    double m_dChatLimitTime = 0;
    int m_nPartyInviteState = 0;
    int m_nSiegeType = 0;
    bool m_bPVPMode = false;
    int m_anUseTitle[3] = {};
    int m_nNewTitleCount = 0;
    int m_nUserTitleColor = 0;
    std::vector<int> m_vTitles;
    std::vector<int> m_vNewTitles;
    int m_nBattleMatchAttrBase = 0;
    int m_nInfiniteTowerRemainCount = 0;
    int m_nBattleFieldTeam = 0;
    int m_nFullSetItemEffect = 0;
    bool m_bShowAvatar = false;
    bool m_bHideLegacy = false;
    std::string m_strLegacyEffectFile;
    CTierLevel m_tierLevel;
    CRelicsMgr m_relicsMgr;
    bool m_bTierWanted = false;
    int m_nSummonPet = 0;
    int m_nSummonPetTime = 0;
    bool m_bReturnUser = false;
    int m_nGuildMarkUpdates = 0;
    CLabel* m_pWantedLabel = nullptr;
    plat::scene::Sprite* m_pTierMark = nullptr; // a child of the name label
    int m_nTitleUpdates = 0;
    CAniSpritePack* m_pPvpModeSprite = nullptr; // a child of the player
    CAniSpritePack* m_pSetAuraFront = nullptr;  // children of the player
    CAniSpritePack* m_pSetAuraBack = nullptr;
    int m_nSetAuraFront = 0;
    int m_nSetAuraBack = 0;
    CAniSpritePack* m_pLegacyEffect = nullptr; // a child of the player
    plat::scene::ParticleSystem* m_pLegacyFireLeft = nullptr;
    plat::scene::ParticleSystem* m_pLegacyFireRight = nullptr;
    CAniSpritePack* m_pTreasureEffect = nullptr; // a child of the player

    void MakePvpModeSprite();
    void PlaySetAura(CAniSpritePack*& aura, int& shown, int number, int tag);

    static std::string m_strLoginStop;
};
