#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "data/PropMover.h"
#include "data/QuestId.h"
#include "item/Container.h"
#include "item/Item.h"
#include "ui/ActionFactory.h"
#include "world/AttrMover.h"
#include "world/Ctrl2D.h"
#include "world/MoverCommand.h"
#include "world/PathNode.h"
#include "world/ProgressVector3.h"
#include "world/Skill.h"

struct PropItem;
class CBuffElem;
class CDamage;
class CLabel;
class CSprite;
class CCollision;
struct PATHNODE;
class CSprPack;
class CAniSpritePack;
namespace plat::scene {
class Node;
class Sprite;
class FiniteTimeAction;
}

// Motion numbers of a mover (each plus the weapon's motion offset).
enum EMoverMotion {
    MTI_STAND = 10,
    MTI_WALK = 11,
    MTI_STAND_COMBAT = 12,
    MTI_WALK_COMBAT = 13,
    MTI_DIE = 19,
    MTI_FIRST = 10,
    MTI_LAST = 27,
};

// Directions, clockwise from north in 22.5-degree steps.
extern int NORTH, NORTH_EAST, EAST, SOUTH_EAST, SOUTH, SOUTH_WEST, WEST, NORTH_WEST;

// The angle (degrees) of a direction; 0 for MAX_DIR and above.
float DirToAngle(int dir);
// Angle of a ground vector, clockwise from north (-z), in single precision with pi as 3.14159.
float GetAngleXZ(float x, float z);
// Angle of a screen vector from the upward vector (0, -1).
float GetAngleXY(float x, float y);
// The unit ground vector of an angle: (sin, 0, -cos).
CVector3 AngleToVector(float angle);
inline float GetAngleWithVecXZ(const CVector3& v) {
    return GetAngleXZ(v.x, v.z);
}
inline float GetAngleWithPointXZ(const CVector3& a, const CVector3& b) {
    return GetAngleWithVecXZ(a - b);
}
// Scale a vector in place to a length; a zero vector stays zero.
void NormalizeVector2(float* x, float* y, int length);
void NormalizeVector3(float* x, float* y, float* z, int length);

// The mode flags of a mover.
struct MoverMode {
    bool m_bCombatMode = false;
    bool m_bBotMode = false;
};

// A mover's quest visibility entry: visible (or not) once the quest reached a status.
struct QuestVisible {
    int nCategory = 0;
    int nIndex = 0;
    int nMinStatus = 0;
    bool bVisible = false;
};

// Every world object that moves and fights: monsters, NPCs, pets, servants, siege and battle-match
// characters, and (through CUser2D) every player. Its kind is its content type.
//
// Around record (SerializeAround, loading; storing writes nothing):
//   u16 category | u16 index | i16 x | i16 z | u8 direction | u8 content type |
//   kind part: NPC u8 function, u8 handling type | bandit or carriage u8 mark | monster bool has
//   trigger [trigger around record], u8 war side | battle-match str guild, i32 mark, u16 title,
//   u32 title colour, i32 transform id | siege str sprite key | five-battle u8 team | other u32 owner
//   id, then for a mercenary the container around record, else the AI record (u8 kind) |
//   u8 flags (bit 0 combat, bit 1 invincible, bit 2 preemptive) | str character key |
//   attribute around record | container around record | buff record |
//   u16 quest count n | n x (u8 category, u8 index) | u8 visibility count m |
//   when m > 0: bool default visible, m x (u8 category, u8 index, u8 minimum status, bool visible)
// Full record (Serialize, both directions): the control's, then the inventory and equipment packs
//   (CItem::SerializePack), str name, str character key, bool save flag, bool combat, u8 direction.
class CFloorEffect;
struct BibleWarBibleInfo;
class CModelNode;
class CShaderSprite;
class CShaderSpriteColor;

// The equipment a part-drawn mover (a player, a battle-match character) is dressed in: for each render
// row (equipment slots 2, 4, 11, 12, 13, 15, and one row spare) the item whose packs it holds, its packs by
// riding flag and motion 10..27 and its layer sprite; the mantle's two layers (behind and in front of the
// body) with the guild flag their packs were loaded for; the second table of slot 4; the weapon's aura.
// (The weapon track keeps its own packs on the mover.) Made zero-filled by ApplyInit when the mover's
// record asks for parts.
//
// Every pack held here is retained, and released when its row is cleared: the model cache frees packs
// that only it holds, and a part pack must not go while a row still draws from it.
struct PartsMap {
    static constexpr int kRows = 7;
    static constexpr int kMotions = 18;            // motions 10..27
    static constexpr int kRowPacks = 2 * kMotions; // riding flag x motion
    static constexpr int kSlot4Packs = 72;
    // The pack entry of (row, riding flag, motion); -1 for a motion outside 10..27.
    static int Entry(int row, int riding, int motion) {
        if (motion < 10 || motion >= 10 + kMotions || row < 0 || row >= kRows) return -1;
        return row * kRowPacks + (riding ? 1 : 0) * kMotions + (motion - 10);
    }
    // Holds `pack` in `slot` (retaining it), giving back what the slot held.
    static void Keep(CSprPack*& slot, CSprPack* pack);
    static void Drop(CSprPack** packs, int count);
    // Lets go of every pack and item (the layer sprites stay).
    void DropAll();

    unsigned short m_anRowItem[kRows] = {};
    CSprPack* m_apRowPack[kRows * kRowPacks] = {};
    CShaderSpriteColor* m_apRowNode[kRows] = {}; // children of the mover
    unsigned short m_nMantleGuild = 0;
    CSprPack* m_apMantlePack[2 * kRowPacks] = {};
    CShaderSpriteColor* m_apMantleNode[2] = {};
    CSprPack* m_apSlot4Pack[kSlot4Packs] = {};
    unsigned short m_nAuraItem = 0;
    CSprPack* m_apAuraPack[kMotions] = {};
    plat::scene::Sprite* m_pAuraNode = nullptr;
};

class CMover2D : public CCtrl2D, public MoverMode, public ISeqRotationListener {
public:
    explicit CMover2D(int classType = OBJTYPE_MOVER);
    CMover2D(const CVector3& position, int classType, int category, int index, int contentType,
             const char* characterKey);
    ~CMover2D() override;
    void PrefetchRelease() const override;

    // ---- records ----------------------------------------------------------------------------------
    void SerializeAround(CAr& ar) override;
    void SerializeAroundName(CAr& ar, int) override;
    void Serialize(CAr& ar) override;
    void SerializeClient(CAr&) override {}
    void InitProp(bool withCtrl) override;
    void ApplyInit() override;
    void ApplySprite() override;

    // The mover's record: of the primary index, or of the current one. The rules ask for it many times
    // a frame: the last one found serves while its table is the one in use and no table has let
    // records go.
    PropMover* GetPropMover(bool primary = true) const {
        const int index = primary ? GetPrimaryIndex() : GetIndex();
        const PropMoverCache& cache = m_propMoverCache;
        if (cache.table && cache.table == CPropMover::m_pInstance &&
            cache.generation == CPropCtrl::GetRecordsGeneration() && cache.index == index)
            return cache.prop;
        return FindPropMover(index);
    }

    // ---- kind (the content-type tests are the control's) ------------------------------------------
    // A monster whose record race is 15.
    bool IsBandit() const;
    bool IsMyPet() const;
    bool IsMyAllServant() const;

    // ---- rules of the local player's actions ----------------------------------------------------------
    // Whether the local player may select, pick (touch-target), attack or auto-hunt this mover: by the
    // zone kind first (destroyed sanctuary, infinity tower, battlefield, siege, territory war, devil
    // dungeon), then by kind, owner, race, party and quest mark. Players override (CUser2D). The
    // checks the rules share are final here, so the rules ask them without a virtual call.
    bool IsSelectableBase() const final;
    bool IsPickable() override;
    bool IsAttackable() const override;
    bool IsHuntable(bool flag) const override;
    virtual bool IsAttackableInSiege() const;
    virtual bool IsAttackableInBattleField() const;
    virtual bool IsAttackableInInfinityTower() const;
    virtual bool IsAttackableInDungeon() const;
    virtual bool IsAttackableInAgitWar() const;
    virtual bool IsAttackableInDevilDungeon() const;
    // The mover registered under the owner id, or the mover itself without one.
    const CMover2D* GetSelfMaster() const override;
    CMover2D* GetClone() const override;
    // Another player may be fought freely: its master is a criminal player, or the local player is in
    // PvP mode.
    bool IsFreePKMode(const CCtrl2D* other) const;
    virtual bool IsCriminal() const { return false; }
    int GetRecordRace() const;
    // Whether a hell-garden war is fought in a zone (its statues are then pickable and attackable);
    // the labyrinth registers it, and until then no zone holds that war.
    using HellgardenWarHook = bool (*)(int zone);
    static void SetHellgardenWarHook(HellgardenWarHook hook);
    static HellgardenWarHook GetHellgardenWarHook();
    bool IsMyCombatServant() const;
    bool IsAttackMotion() const { return GetMotion() >= 14 && GetMotion() <= 16; }
    bool IsSkillMotion() const { return GetMotion() >= 23 && GetMotion() <= 27; }
    void SetHuntTimer(double seconds) { m_tmHunt.Set(seconds, false); }

    // ---- damage and death ---------------------------------------------------------------------------
    // The mover takes a hit the server decided: fragments, stop and knockback as the flags say, the
    // damage number, then its hit points. A result with 0 hit points after changes neither (death comes
    // through ApplyDeath). Without a known attacker only the hit points change. False when dead.
    bool ApplyDamage(CCtrl2D* attacker, AttackResult& result) override;
    // The mover dies: the damage number of what it had left, the death pose and sound, AI messages 11 to
    // it and 10 to the killer, hit points 0, drawn under the living. False when already dead.
    bool ApplyDeath(CCtrl2D* killer, AttackResult& result) override;
    virtual void OnDeath(CCtrl2D*) {}
    // A push: the walk goes (an attack or a skill in progress keeps its place, anything else the whole
    // queue and the server's commands), the control's push runs and the mover stays frozen for as long.
    float Knockback(CCtrl2D* attacker, const CVector3& to, float seconds, float rate, bool flag) override;
    // The push's end stops a living mover, unless it attacks, uses a skill or keeps motion 20.
    void OnEndKnockbackSfx() override;
    // The first blow on a target: the object events hear of it.
    virtual void OnFirstAttack(CCtrl2D* target);
    // The client decides no damage: nothing done, true.
    int DoDamage(int, CAttackInfo*, bool) override { return 1; }
    // Neither a clone nor invincible.
    bool IsValidDamage(CMover2D*, int) const { return !IsClone() && !CCtrl2D::IsInvincible(); }
    // The reflecting and the passive buff of an attack: none, the server decides.
    CBuffElem* GetReflectBuff(CAttackInfo*, CDamage*) { return nullptr; }
    CBuffElem* GetPassiveBuff(CAttackInfo*, CDamage*) { return nullptr; }
    bool InHitAngle(CCtrl2D*) const { return true; }
    // The hook of a damage number's kind: nothing is shown by it.
    void AddShowDamageType(CMover2D*, PropItem*, int, bool) {}
    // The node sprite stays with a mover.
    void DestroyShader() override {}
    // The attacker's side of a hit that lands: the queued results of its attack in progress.
    void ApplyAttackEffectWhenApplyHit(int itemIndex) override;
    // The colour of the damage number of a hit on this mover with an item (or skill) record.
    unsigned GetEffectColor(int itemIndex, int secondIndex) const;
    void PlayHitSound(int itemIndex, bool critical) override;
    // Whether a hit of `damage` stuns the motion: for a player a tenth of its maximum hit points, for
    // others one time in three.
    bool IsMotionDelay(int damage) const;
    // The dead pose: the death section, still, on the ground.
    void DeadMotion();
    int DeathMotion() const;

    // ---- the attacker's side at a motion's action points --------------------------------------------
    // The weapon's hit on the destination object at an attack motion's first action point: the queued
    // results of the next hit order play at once with the weapon's effect (a weapon whose reach kind
    // is 2 lets its use effect carry the hit instead). Nothing without an item or a target.
    void HitWithItem(CItem* item);
    // The same for a skill by its index: nothing without its record; its use effect needs a target.
    void HitWithSkill(int skillIndex, CItem* item);
    // A skill motion's hit action point: the skill's second argument becomes the destination, then an
    // attack-style skill hits, any other shows its use effect.
    void ApplyUseSkill();
    // The hit action points of a skill: the action points of its motion's section when the mover has
    // that motion's pack, else 1.
    int GetHitCount(const PropItem* skill);
    // The weapon's track at action point 0 of an attack or skill motion of a parts-drawn mover: its
    // track pack (kept per motion slot until the weapon changes; a pack that failed to load is never
    // tried again for the mover model and slot) played in the weapon's enhance colour.
    void OnActionPoint(int index);
    CAniSpritePack* GetWeaponTrack() const { return m_pWeaponTrack; }
    // Forgets the process-wide record of track packs that failed to load.
    static void ClearWeaponTrackFailures();

    // ---- modes ----------------------------------------------------------------------------------------
    bool IsCombatMode() const { return m_bCombatMode; }
    bool IsBotMode() const { return m_bBotMode; }
    bool IsPreemptiveStrike() const { return m_bPreemptiveStrike; }
    // Nothing for an unchanged mode or a dead mover; with `send` the server hears of it (521).
    virtual void SetCombatMode(bool on, bool send);
    bool IsCancelableMotion();

    // ---- direction --------------------------------------------------------------------------------------
    int GetDirection() const override { return m_nDir; }
    int DirToSection(int dir) override;
    // Turns and shows the matching section at the same frame; nothing without a pack, for NO_DIR or the
    // current direction; above 100 means north.
    void SetDirection(int dir);
    // The facing alone, as a record gives it: no section is shown.
    void SetDir(int dir) { m_nDir = dir; }
    void SetDirToDst(const CVector3& point);
    int VecToDir(const CVector3& v) const;
    int VecToDir(const CVector3& a, const CVector3& b) const { return VecToDir(a - b); }
    int VecToDir(const CVector2& v) const { return VecToDir(CVector3(v)); }
    int VecToDir(const CVector2& a, const CVector2& b) const { return VecToDir(CVector3(a) - CVector3(b)); }
    static CPoint2 DirToVec(int dir, int length);
    // Turns, animated for the local player: a child node of this name turns from the current angle to
    // the new one over up to 0.1 s (the wider the turn the longer), and each of its steps sets the
    // direction; a new turn replaces one still running. Turns of 45 degrees or less are immediate.
    static constexpr const char* kSeqRotationNode = "SetSeqRotation";
    void SetSeqRotation(int dir);
    // The direction at or below an angle (degrees) of the turn being animated.
    void OnUpdateSeqRotation(float degrees) override;
    void SetSectionWithDir(int dir, int motion, float frame);
    void SetCharacter(int motion);

    // ---- motion -------------------------------------------------------------------------------------
    void SetMotionParam(CItem* item);
    int GetBaseMotion() const { return GetMotion(); }
    int GetMotionWithTool(int motion) const { return motion + m_nToolMotion; }
    int GetToolMotion() const { return m_nToolMotion; }

    // ---- items --------------------------------------------------------------------------------------
    // The weapon in slot 15 when its kind is 8, else the default weapon.
    CItem* GetActiveItem() override;
    PropItem* GetActiveItemProp() override;
    CItem* GetActiveAssistant() override;
    PropItem* GetActiveShieldProp() override;
    bool IsActiveHandItem(int index) { return GetActiveItem() && GetActiveItem()->GetIndex() == index; }
    void SetDefaultItem(int index);
    int GetDefaultItemIndex() const { return m_nDefaultItem; }
    CItem* GetDefaultItem() { return &m_defaultItem; }
    CBag* GetEquipment() { return m_container.GetEquipment(); }
    CBag* GetInventory() { return m_container.GetInventory(); }
    CBag* GetBank() { return m_container.GetBank(); }
    CContainer* GetContainer() { return &m_container; }
    CItem* GetItem(unsigned long id) const { return m_container.GetItem(id); }
    void AddAllItemId() { m_container.AddAllItemId(); }
    void AddItemId(CItem* item, bool clearId) { m_container.AddItemId(item, clearId); }
    void RemoveItemId(CItem* item) { m_container.RemoveItemId(item); }
    int GetEquipEnhanceValue();
    static int GetEquipToRenderable(int slot) { return slot >= 0 && slot < 16 ? m_eqipToRenderableTable[slot] : -1; }

    // ---- attributes and identity ----------------------------------------------------------------------
    CAttrMover* GetAttr() { return &m_attr; }
    const CAttrMover* GetAttr() const { return &m_attr; }
    int GetLevel() const override { return m_attr.GetLevel(); }
    void SetLevel(int level) { m_attr.SetLevel(level); }
    int GetClass() const { return m_attr.GetClass(); }
    void SetClass(int job) { m_attr.SetClass(job); }
    int GetSex() const { return m_attr.GetSex(); }
    int GetPromotion() const { return m_attr.GetPromotion(); }
    // Race code (1 slayer, 2 vampire): the one set, else the class's.
    int GetRace() const { return m_nRace != 0 ? m_nRace : GetClassRace(); }
    void SetRace(int race) { m_nRace = race; }
    std::string GetName(bool) const override;
    void SetName(const std::string& name);
    const std::string& GetAlias() const { return m_strAlias; }
    // Lower-cased as it is kept: every comparison of keys (quests, guides, searches) asks it so.
    const std::string& GetCharacterKey() const { return m_strCharacterKey; }
    void SetCharacterKey(const std::string& key);
    // The key the sprite set is looked up by, as the server sent it.
    const std::string& GetSpriteKey() const { return m_strSpriteKey; }
    int GetContentType() const final { return m_nContentType; }
    int GetHandlingType() const final { return m_nHandlingType != -1 ? m_nHandlingType : CCtrl2D::GetHandlingType(); }
    // The mover's own attribute set is asked without a virtual call.
    bool IsDeath() const final {
        return m_pAttr == &m_attr ? m_attr.GetSlotValue(CAttrCtrl::kHP) == 0 : CCtrl2D::IsDeath();
    }
    bool IsPet() const final { return m_nContentType == CONTENT_PET; }
    CMover2D* ToMover() final { return this; }
    [[gnu::always_inline]] int GetBaseType() const final { return CObj2D::GetBaseType(); }
    bool IsLive() const final {
        return m_pAttr == &m_attr ? m_attr.GetSlotValue(CAttrCtrl::kHP) != 0 : CCtrl2D::IsLive();
    }
    CMoverCommand* GetCommand() { return &m_command; }
    const CMoverCommand* GetCommand() const { return &m_command; }
    // The skills; only the player's own character fills them.
    CSkillManager* GetSkill() { return &m_skill; }
    int GetHitSlotCount() const final { return kMaxHitSlots; }
    // The 64-bit user id of a player; 0 for other movers.
    uint64_t GetUserId() const { return IsPlayer() || m_nContentType == CONTENT_PLAYER ? m_idUser : 0; }
    void SetUserId(uint64_t id) { m_idUser = id; }
    int GetUserIdx() const { return m_nUserIdx; }
    // The character's 16-bit number that arrives with its user id.
    int GetCharacterNumber() const { return m_nUserIdx; }
    void SetCharacterNumber(int number) { m_nUserIdx = number; }
    // The owner of a pet, servant, summon or mercenary (an object id); 0 for none.
    unsigned GetOwnerId() const { return m_idOwner; }
    unsigned GetMasterId() const { return m_idOwner; }
    void SetMasterId(unsigned id) { m_idOwner = id; }
    CMover2D* GetMaster() const override;
    int GetAuthorization() const { return m_nAuthorization; }
    void SetAuthorization(int authorization) {
        m_nAuthorization = authorization;
        CVelocityInputs::Touch();
    }
    bool IsAdmin() const { return m_nAuthorization == 128; }
    bool IsInvincible() const final { return !IsPlayer() && CCtrl2D::IsInvincible(); }
    bool IsDisappear() const { return m_dDisappearTime != -1.0; }
    bool IsAttackToActiveUser() const { return !m_tmAttackToActiveUser.IsTimeOut(); }
    unsigned short GetZoneIdNormal() const { return m_wZoneIdNormal; }
    void SetZoneIdNormal(unsigned short zone) { m_wZoneIdNormal = zone; }
    unsigned GetTargetId() const { return m_idTarget; }
    void SetTargetId(unsigned id) { m_idTarget = id; }
    int GetNpcFunction() const { return m_nNpcFunction; }
    int GetBanditMark() const { return m_nBanditMark; }
    int GetAgitSide() const { return m_nAgitSide; }
    void SetAgitSide(int side) { m_nAgitSide = side; }
    int GetFiveBattleTeam() const { return m_nFiveBattleTeam; }
    int GetPersona() const { return m_nPersona; }
    void SetPersona(int persona) { m_nPersona = persona; }
    int GetPartySide() const { return m_nPartySide; }
    void SetPartySide(int side) { m_nPartySide = side; }
    const std::string& GetBattleGuildName() const { return m_strGuildName; }
    int GetGuildMarkIndex() const { return m_nGuildMark; }
    int GetTitle() const { return m_nTitle; }
    int GetTitleColor() const { return m_nTitleColor; }
    int GetTransFormId() const { return m_nTransFormId; }
    int GetTransFormKind() const { return m_nTransFormKind; }
    bool GetSaveFlag() const { return m_bSaveFlag; }
    const std::vector<QuestId>& GetQuestIds() const { return m_vQuestIds; }
    const std::vector<QuestVisible>& GetQuestVisible() const { return m_vQuestVisible; }
    bool IsQuestVisibleDefault() const { return m_bQuestVisible; }
    int GetQuestMark() const { return m_nQuestMark; }
    void SetQuestMark(int mark) { m_nQuestMark = mark; }
    // Applies the transformation `id` (0 or an id without a card: none) for `time` seconds, with the
    // transformation buff; `announce` plays the transformation effect, which leaving one always plays.
    void SetTransFormInfo(int id, int time, bool announce);
    // Loads or drops the transformation sheet of the motion shown (the body's colour follows).
    void RenderTransForm();
    void RenderTransForm(int category, int index, int motion);
    // A player shows another index (its own index: back to it) in the motion it is in.
    void DoMorph(int index);
    void RecoveryMorph();

    // ---- state ------------------------------------------------------------------------------------
    int GetMoveStatus() const { return m_nMoveStatus; }
    void SetMoveStatus(int status) { m_nMoveStatus = status; }
    bool IsMove() const { return m_nMoveStatus != 0; }
    bool IsStop() const { return m_nMoveStatus == 0; }
    const CVector3& GetDst() const { return m_vDst; }
    const CVector3& GetDstPoint() const { return m_vDst; }
    // A point destination: no destination object.
    void SetDst(const CVector3& point) {
        m_idTarget = 0;
        m_vDst = point;
    }
    // An object destination (its id and its position); null clears both.
    void SetDst(CCtrl2D* obj);
    // The object registered under the id; 0 or an id not registered clears both.
    void SetDstId(unsigned id);
    // The destination object, or null.
    CCtrl2D* GetTargetObj() const;
    void ClearDst();
    // No destination point, no path, standing; the player's own character tests line of sight again.
    void ClearMove();
    // A servant whose destination is its owner.
    bool IsFollower() const { return m_idOwner != 0 && m_idOwner == m_idTarget; }
    const CVector3& GetWayPoint() const { return m_vWayPoint; }
    void SetWayPoint(const CVector3& point) { m_vWayPoint = point; }
    CPathNode* GetPath() { return &m_pathNode; }
    const CPathNode* GetPath() const { return &m_pathNode; }
    CProgressVector3& GetProgress() { return m_progress; }
    bool IsCheckAdjoin() const { return m_bCheckAdjoin; }
    void SetCheckAdjoin(bool on) { m_bCheckAdjoin = on; }
    bool IsFreezing() const { return m_attr.IsFreezing(false); }
    // Shows the walking pose toward a direction (the pose of the weapon in hand, combat or peace).
    void SetWalkMotion(int dir);

    // ---- reach and paths ----------------------------------------------------------------------------
    // The box around a cell centre every path search tests.
    static CRectI PathBody() { return CRectI(-12, -12, 12, 12); }
    static bool IsDistanceForPoint(const CVector3& a, const CVector3& b, float range) {
        return GetDistanceWithPoint(a, b) <= range;
    }
    // extra + max(64, trunc(0.6 x size of a + 0.5 x size of b)); a size is the mean of the frame's sides.
    static int ValidDistanceForControl(const CObj2D* a, const CObj2D* b, int extra);
    static bool IsDistanceForControl(const CObj2D* a, const CObj2D* b, int extra);
    // The reach of the action in progress; `kind` (when given) gets the reach kind (bits 5-6 of the
    // weapon's or skill's flag byte).
    int GetToolRange(CCtrl2D* target, int* kind = nullptr);
    // A servant's extra reach toward its owner: 64 while the owner stands, 1 while it moves.
    int GetFollowRange(CMover2D* mover) const;
    bool CheckAdjoinTarget(CCtrl2D* target, bool line);
    bool CheckAdjoinTarget(const CVector3& point, int extra) {
        return IsDistanceForPoint(point, GetPosition(), static_cast<float>(extra + GetToolRange(nullptr)));
    }
    // A walk may be planned: standing, or standing on free ground.
    bool IsPathFidingCondition();
    // Plans a walk from start to goal (around walls, shortened) onto the path; false when no walk is
    // possible. A limit of 0 is the default search limit.
    bool GeneratePath(const CVector3& start, const CVector3& goal, CCtrl2D* target, bool clearPath, int limit,
                      bool lowMap, bool straightFirst);
    // The length of the walk GeneratePath would plan, without touching the path: 0 for one cell, -1
    // without a walk.
    float TestGeneratePath(const CVector3& start, const CVector3& goal, CCtrl2D* target, bool, int limit,
                           bool lowMap) override;
    // Turns a search result into way points: the chain's cell centres (its last one replaced by the
    // goal), pulled tight along free lines from `first`.
    static bool MakeShortestDistance(const CVector3& first, const CVector3& start, const CVector3& goal,
                                     const CCollision* map, unsigned mask, const PATHNODE* result, CPathNode& path);
    // One frame of walking the path; 1 when the walk ended in this frame.
    int MoveToTarget(float dt);
    // The path ran out before the mover arrived.
    void RecommandMove(CCtrl2D* target);
    // One frame of the joystick walk toward `point` at `angle` degrees, its trace lines written and its
    // animation advanced; 1 when fully blocked.
    int MoveToTargetByAngle(float dt, const CVector3& point, float angle);
    // A move by a vector or an angle: nothing, taken.
    bool MoveVector(float, float) { return true; }
    bool MoveVector(float) { return true; }
    void ApplySyncPosition() { m_vSyncPos = GetPosition(); }
    // Entering a zone: the object's own steps, then the position the server knows is where it stands.
    void OnJoinZone(CZone2D* zone) override;
    void OnLeaveZone(CZone2D* zone, bool leaveFlag = true) override;

    // ---- drawing (MoverRender.cpp) ------------------------------------------------------------------
    // The drawing step of every frame: a part-drawn mover draws its equipment layers (RenderEquip), any
    // other mover's temporary look returns once its own model is there; then the name label and the HP
    // bar.
    virtual void Render(float dt);

    // ---- equipment layers (MoverParts.cpp) ------------------------------------------------------------
    // The record asks for the body to be dressed from equipment parts.
    bool IsPartsDrawn() const;
    PartsMap* GetPartsMap() const { return m_pPartsMap; }
    // A part pack by file name under the sprite folder: on the sprite thread with `byThread` or for any
    // mover but the player's own, else at once.
    CSprPack* LoadParts(const std::string& name, bool byThread);
    CSprPack* LoadPartsDirect(const std::string& name) { return LoadParts(name, false); }
    // Lets go of every pack and item of the map (the layer sprites stay) and removes the model nodes.
    void ClearPartsMap();
    // The equipment layers of a part-drawn mover for the frame shown: the parts of slots 2, 12, 13 and
    // 15, the mantle's two layers while slot 11 holds a mantle, and the weapon's aura.
    virtual void RenderEquip(const CPoint2& point);
    // The aura of the weapon in `slot` (tag and z order 60): the pack of the motion, tinted with the
    // weapon's enhance colour; hidden without one, while transformed and for a weapon with no aura. A
    // dead mover shows the dead-stay animation (tag 19 in the aura) until its death animation ends.
    void RenderItemAura(const CPoint2& point, int slot, int motion, int sex, CItem* item,
                        const std::string& motionName);
    // One equipment part layer (tag and z order slot + 9) at the body's frame, scaled to the part's
    // frame count and tinted with the item's colour.
    void SpriteRenderInRenderEquip(const CPoint2& point, int slot, int motion, int sex, bool riding, CItem* item,
                                   const std::string& motionName);
    // One mantle layer: z order 8 is behind the body, 30 in front (tag the same).
    void SpriteRenderInRenderMantle(const CPoint2& point, int zOrder, int motion, bool female, bool riding,
                                    const std::string& suffix);
    // Puts a part or mantle layer (made on first use, tag and z order `zOrder`) in view at the frame of
    // `pack` matching the body's frame; hides it and gives null when the pack has no sheet yet.
    CSprite* ShowLayerFrame(CShaderSpriteColor*& layer, CSprPack* pack, int zOrder);
    // The body sheet: the row of slot 4 (an avatar or transform sheet) or of slot 2 when that row holds
    // a pack for the frame shown, else the object's own.
    void ApplyTexture(CShaderSprite* sprite, CSprPack* pack, CSprite* frame, float scale) override;
    void ApplyTexture(plat::scene::Sprite* sprite, CSprPack* pack, CSprite* frame, float scale) override;
    // The frame of `transform` that matches the body's frame (scaled by the two packs' frame counts).
    virtual void ApplyTextureForTransForm(CShaderSprite* sprite, CSprPack* own, CSprite* frame, float scale,
                                          CSprPack* transform);
    // The shadow: a plain image (shadow mode 1) under the body, or a black copy of the body's frame
    // (mode 2) squashed and skewed on the zone's ground layer.
    void CreateShadow() override;
    void UpdateShadow() override;
    void UpdateShadowOfShownFrame() override;
    // The shadow node shown or hidden as the body and the mover's life say (a fallen monster's taken
    // away); its copy of the body when it shows, else null.
    CShaderSpriteColor* ShowShadowNode();
    bool IsBodyOfOwnPack() const override { return !m_pPartsMap; }
    // The part layers' map, made once the mover draws parts: the body draws from their rows now.
    void MakePartsMap() {
        m_pPartsMap = new PartsMap;
        ForgetShownFrame();
    }
    void RenderShadow();
    void SetSpriteShadowView(bool on) { m_bSpriteShadowView = on; }
    plat::scene::Node* GetShadowNode() const { return m_pShadowNode; }
    plat::scene::Sprite* GetShadowSprite() const { return m_pShadowSprite; }
    bool GetDrawOutLineShader() const { return m_bDrawOutLineShader; }
    void SetDrawOutLineShader(bool on) { m_bDrawOutLineShader = on; }
    // Motion names: the model's label of the motion, or the fixed avatar names for a persona.
    std::string GetBaseMotionString(int motion) const;
    static std::string GetBaseAvatarMotionString(int motion);
    static std::string GetRideBaseMotionString(int motion);
    // A persona's sheet file, or "" when the mover shows no persona.
    std::string GetAvatarPartsFileName(int motion) const;
    // A buff of this second kind shows a persona look (its value the look).
    static constexpr int kBuffKindPersona = 833;
    // A player-like mover with an equipment pack shows the persona (avatar) look: a siege guild's
    // leader, a persona of its own while the client option shows personas (bit 14 of the option
    // word), or a morph or a buff of second kind 833. Players answer by their own rule.
    virtual bool IsPersona() const;
    // The pack of a look (the promotion-2 variant for a promoted mover), and once the model nodes of a
    // studio scene, a skeleton or the further files of the look: children of the mover, the first of
    // which ends the mover when its animation ends.
    CSprPack* LoadSprPack(int category, int index, int motion) override;
    // Animation speed: walking follows the velocity, attacks and skills the attack speed; at least 0.1.
    void CalcMotionSpeed() override;
    void UpdateVelocity(int motion) override {
        if (motion == 16) CalcMotionSpeed();
    }
    // Transformed (and, with `checkOption`, drawn so: the hide-transform options are not set).
    virtual bool IsTransForm(bool checkOption) const;
    // The body's tint: the transform's while one is drawn, else the own model's.
    void SetSpriteColor() override;

    // ---- labels ----------------------------------------------------------------------------------
    // Height of the name above the origin, unscaled: the frame's (a persona's sheet's) plus riding and
    // HP bar allowances.
    int GetNameHeight() override;
    virtual int GetNameLabelHeight();
    virtual int GetGuildLabelHeight() { return GetNameLabelHeight() + 33; }
    virtual int GetMoverIconHeight() { return GetNameLabelHeight() + 50; }
    int GetSpeechBallonHeight() override;
    // Name label visibility, every drawn frame.
    virtual void RenderText();
    // The HP bar of battle-match and infinity-tower zones; made when wanted, removed when not.
    void RenderHPBar();
    plat::scene::Sprite* GetHpBar() const { return m_pHpBar; }
    // The icon over the mover: event icon e + 15, quest mark q - 1, NPC function f + 5, else -1.
    int GetMoverIcon() const;
    // The icon and the guide arrow over quest NPCs for new players.
    void RenderMoverIcon(float dt);
    float GetIconWave() const { return m_fIconWave; }
    void SetNpcFunction(int function) { m_nNpcFunction = function; }
    void SetEventIcon(int icon) { m_nEventIcon = icon; }
    // The shared icon pack "sprite/ui_movericon.bin" under the UI folder, frame n icon n: loaded when
    // the zone layer is made, freed when it goes.
    static void LoadMoverSpritePack();
    static void FreeMoverSpritePack();
    static CSprPack* GetMoverSpritePack() { return m_pspMoverIcon; }
    // The colour of the name: grey when dead, red for a striker or one that targets the player.
    virtual plat::core::Color3B GetNameColor();
    CLabel* GetNameLabel() const { return m_pNameLabel; }
    CLabel* GetGuildLabel() const { return m_pGuildLabel; }
    plat::scene::Sprite* GetGuildMark() const { return m_pGuildMark; }
    bool IsHpBarView() const { return m_bHpBarView; }
    void SetHpBarView(bool on) { m_bHpBarView = on; }

    // ---- party and guild (players override) -------------------------------------------------------
    virtual int GetPartyId() const { return 0; }
    virtual unsigned long long GetGuildId() const { return 0; }
    virtual bool IsRiding() const { return false; }
    bool IsMyParty() const;

    // ---- per frame -------------------------------------------------------------------------------
    // In order: a servant's or pet's visibility (a servant of a hidden player stops there), target,
    // quest visibility and mark, the icon, lifting the collision footprint, buffs, command queue,
    // animation, AI, the slide-collision watch, re-marking the footprint, the weapon's track, the event
    // icon, cover opacity, the after-image hook, the fade and the body.
    bool OnUpdate(float dt) override;
    // A lost target goes: a dead one stays while an attack or skill motion plays. Without a walk left
    // in the queue the mover stops (the player's own through the server) and forgets its destination.
    void UpdateTarget() override;
    // A servant whose owner the options hide is hidden with its ring and shadow (false: the frame
    // stops there); else it is shown (a pet as IsPetShown says) and its ring follows the owner's
    // effect visibility.
    bool UpdateServantVisibility();
    // The own pet by the own-pet switch; another by the other-pets switch, its owner's body being shown
    // and the frame's pet budget.
    bool IsPetShown() const;
    // Nothing for a mover: its knockback fragments run on their own schedule.
    void UpdateKnockbackSfx() {}
    void UpdateQuestVisible();
    // The mark over the mover from the quests of its quest-id list: 1 a quest starts here (2 daily), 4 a
    // quest is handed in here (5 daily), 6 a quest taken here is in progress, else 0. An empty list
    // keeps the mark it had.
    void UpdateQuestMark();
    // A mover is a quest's target when a quest in progress hunts it or collects from it, or a local
    // quest or race mission in progress hunts it.
    void UpdateQuestTarget() override;
    // Asks the server for a position sync when a standing mover finds itself walled in (once a second).
    void UpdateSlideCollision();
    virtual void UpdateOpacity();
    // The footprint of an agit-war collision monster, or of a type-43 mover in a hell-garden zone.
    void DrawCollision(bool draw) override;
    bool IsCollisionDrawn() const { return m_bDrawCollision; }
    const CVector3& GetSyncPos() const { return m_vSyncPos; }

    static CMover2D* GetActiveMover() {
        CObj2D* active = CObj2D::m_pActiveObj;
        return active && (active->GetClassType() == OBJTYPE_MOVER || active->GetClassType() == OBJTYPE_USER)
                   ? static_cast<CMover2D*>(active)
                   : nullptr;
    }
    static CMover2D* GetActMover() { return GetActiveMover(); }

    // ---- floor ring -------------------------------------------------------------------------------
    // The record's floor-effect colour index: the mover record has no such field, so 0 (no ring).
    int GetFloorEffectIndex() const { return 0; }
    // A ring of the index's colour under the mover (guard images for 12 and 13), unless it has one.
    void SetFloorEffect(int index);
    // The tier ring of a pet of tier 4 and above.
    void SetPetFloorEffect();
    CFloorEffect* GetFloorEffect() const { return m_pFloorEffect; }
    // Gives the ring back and forgets it (the object's destruction does).
    void DestroyFloorEffect();

    // ---- marks (MoverMarks.cpp) -------------------------------------------------------------------
    // A pet's heal-wind effect (z order 81): red for style 2, blue for style 8, its own colours else;
    // nothing while the options hide the mover's effects.
    void AddPetSkillUseEffect(int style);
    // Removes the weapon aura's dead-stay animation (a revival).
    void RemoveDeadEff();
    // Places the mover up to 32 units off the point on each ground axis and stops it; a place in a wall
    // slides out of it.
    void SetFormationPoint(const CVector3& point);
    // The bible-war mark over a bible carrier: the bible's mark at y 15, z order 1, while the mover
    // lives. Without `info` the bible the mover's user carries is looked up; none takes the mark away.
    void UpdateBibleEff(BibleWarBibleInfo* info);
    void RemoveBibleEff();
    plat::scene::Node* GetBibleEffect() const { return m_pBibleEffect; }
    // The gold a dying monster scatters as coins. No server record carries it, so it stays 0 (and the
    // burst does not run) unless a caller sets it.
    void SetGold(int gold) { m_nGold = gold; }
    int GetGold() const { return m_nGold; }
    // The coin burst: GetGoldCoinCount(gold) coins (50 from 500 gold on) fly out from over the name in
    // four random hops, turn, fade and remove themselves; nothing without gold or in a giant dungeon.
    void AniGold();
    static int GetGoldCoinCount(int gold);
    // One hop of a coin: its scale (in thousandths) and height; steps other than 0-3 change nothing.
    static void GetGoldRandomScaleAndMoveY(int step, int& scale, int& y, int& yPrev);
    // A coin's last action: fading out over 0.5 s while it turns.
    plat::scene::FiniteTimeAction* CreteaEndSequence();
    void AniGoldSound();
    void AniComplete(plat::scene::Node* node, plat::scene::Node* coin);

    // ---- after-images -----------------------------------------------------------------------------
    static constexpr const char* kMotionBlurKey = "OnUpdateMotionBlurEffect";
    // The time step of the per-frame call, told apart from the schedule's steps.
    static constexpr float kMotionBlurFrameStep = -1.0f;
    // Runs OnUpdateMotionBlurEffect every `interval` seconds (0: every frame) until
    // OnEndMotionBlurEffect; `update` replaces its after-image, `end` is told of the end.
    void RunMotionBlurSchedule(float interval, std::function<void(float)> update,
                               std::function<void(plat::scene::Node*)> end);
    // The update callback when set, else (a scheduled step of a player) one after-image of the mover
    // where it stands.
    virtual void OnUpdateMotionBlurEffect(float dt);
    void OnEndMotionBlurEffect(plat::scene::Node* node);

    static const int m_eqipToRenderableTable[16];

    // The party loot dice of the player's own mover, kept by the dice messages: the number last rolled
    // and the state (0 none; the kind of the last result; 3 once the player won the item, which the
    // item message then announces in the party chat before it clears the state).
    int m_nDiceNumber = 0;
    int m_nDiceState = 0;

protected:
    void InitVariable();
    void Free();
    // Lets the weapon track's packs go and takes its node off the mover.
    void FreeWeaponTrack();
    // u16 category | u16 index (also the primary index) | i16 x | i16 z | u8 direction; motion 10.
    void SerializePlace(CAr& ar);
    // The default weapon of the mover's class becomes its default item.
    void ApplyClassWeapon();
    // Reads the quest ids and visibility of an around record.
    void SerializeQuestInfo(CAr& ar);
    void MakeNameLabel();
    void MakeGuildLabel();
    void ApplyGuildMark();
    void MakeModelNodes(int category, int index, int motion);
    // The motion a morph or its end leaves the mover in: death, standing, or walking on.
    void ShowMorphMotion();

    // The floor ring, its own reference, given back by Destroy: only destroying reads it, with the
    // control's hit queues on the same line. Here, it puts the block below on whole cache lines.
    CFloorEffect* m_pFloorEffect = nullptr;
    // What a frame reads of a standing mover, together at the front of its own fields (three cache
    // lines, the shadow's nodes and the motion blur's flag among them): its update, the icon, the
    // labels and the draw ask these of every mover every frame, and the rest of the mover's thousands
    // of bytes stay out of the cache.
    unsigned m_idTarget = 0;
    int m_nMoveStatus = 0;
    int m_nEventIcon = 0;
    int m_nQuestMark = 0;
    int m_nNpcFunction = 0;
    int m_nIconShown = -1;
    bool m_bHpBarView = false;
    // Whether the icon and the guide arrow were made as children: a mover that never had one does not
    // search its children for it every frame. Set when the child is added; cleared when the search
    // finds it gone (taken off by anyone).
    bool m_bIconChildMade = false;
    bool m_bArrowChildMade = false;
    bool m_bDrawOutLineShader = true; // the body's program is chosen every frame
    bool m_bMotionBlurOn = false;     // m_fnMotionBlurUpdate is set: the frame asks this, not the function
    std::vector<QuestId> m_vQuestIds;
    std::vector<QuestVisible> m_vQuestVisible;
    CLabel* m_pNameLabel = nullptr;
    CLabel* m_pGuildLabel = nullptr;
    plat::scene::Sprite* m_pGuildMark = nullptr; // a child of the guild label
    plat::scene::Sprite* m_pHpBar = nullptr;     // a child of the name label (or of the mover)
    plat::scene::Node* m_pShadowNode = nullptr;  // retained; on the zone's ground layer
    // The frame and the scale the shadow's copy was last given (null: not given yet).
    CSprite* m_pShadowShownSprite = nullptr;
    float m_fShadowShownScale = 0;
    plat::scene::Sprite* m_pShadowSprite = nullptr; // a child of the mover
    PartsMap* m_pPartsMap = nullptr;                // owned; the textures' apply asks for it
    CTimer<double> m_tmSlideCollision;              // the slide test runs at most once a second
    // Then what a frame of a standing mover asks only now and then, and the walking state a frame of
    // MoveToTarget reads, side by side (with the status above).
    CVector3 m_vSyncPos;
    float m_fIconWave = 0;
    int m_nDir = 0;
    CVector3 m_vDst;
    CProgressVector3 m_progress;
    // The velocity last asked while walking, and what it was asked under (CVelocityInputs, the item
    // table and its records); a servant's follows its master and is never kept.
    struct WalkSpeed {
        unsigned generation = 0;
        unsigned records = 0;
        const void* table = nullptr;
        float speed = 0;
    };
    WalkSpeed m_walkSpeed;
    // GetVelocity as a float, from m_walkSpeed while nothing it is drawn from changed.
    float GetWalkSpeed();
    CVector3 m_vWayPoint;
    // Last, in the walking state's padding, with the weapon track's item (read only with its track):
    // the attributes and the command queue then each start on a cache line, where their first lines
    // hold what a frame reads. A queue a line off costs every frame a line more of every mover.
    bool m_bQuestVisible = true;
    bool m_bDrawCollision = false;
    int m_nWeaponTrackItem = 0;
    // A few values only packets and windows read, in the same padding (the engine's node is three
    // cache lines, and the mover's fields above end 16 bytes short of a line).
    unsigned short m_wZoneIdNormal = 0;
    unsigned short m_wZoneSubId = 0;
    int m_nDefaultItem = 0;
    int m_nPartySide = 0;
    int m_nAgitSide = 0;
    // Next, what else a frame asks: the hit points (the attributes' first lines) and the command
    // queue's counts (its first lines; the actions come last in it).
    CAttrMover m_attr{this};
    CMoverCommand m_command{this};
    // What destroying a mover reads besides, side by side: its strings, lists and callbacks, the
    // weapon track's packs and the floor ring (a monster's are empty, and each costs a cache line
    // wherever it lies).
    static CSprPack* m_pspMoverIcon;
    static constexpr int kWeaponTrackSlots = 7;
    CAniSpritePack* m_pWeaponTrack = nullptr;          // a child of the mover, made on first need
    CSprPack* m_apWeaponTrack[kWeaponTrackSlots] = {}; // retained
    std::string m_strName;
    std::string m_strCharacterKey;
    std::string m_strSpriteKey;
    std::string m_strAlias;
    std::string m_strGuildName;
    std::function<void(float)> m_fnMotionBlurUpdate;
    std::function<void(plat::scene::Node*)> m_fnMotionBlurEnd;
    CSkillManager m_skill;
    CPathNode m_pathNode;
    bool m_bSpriteShadowView = true;
    int m_nToolMotion = -1;
    CItem m_defaultItem;
    bool m_bSaveFlag = true;
    CTimer<double> m_tmHunt;
    uint64_t m_idUser = 0;
    int m_nUserIdx = 0;
    unsigned m_idOwner = 0;
    unsigned m_idClone = 0;
    int m_nAuthorization = 128;
    CContainer m_container{this};
    bool m_bPreemptiveStrike = false;
    int m_nBanditMark = 0;
    int m_nGuildMark = -1;
    int m_nTitle = 0;
    int m_nTitleColor = 0;
    int m_nPersona = 0;
    int m_nFiveBattleTeam = 0;
    int m_nTransFormId = 0;
    int m_nTransFormTime = 0;
    CTimer<double> m_tmAttackToActiveUser;
    int m_nGold = 0;
    bool m_bCheckAdjoin = true;
    plat::scene::Node* m_pBibleEffect = nullptr; // a child of the mover
    plat::core::Size m_sizeHpBar;

    // The race of the class (none without one).
    int GetClassRace() const;
    // IsSelectableBase with the mover's record `prop` when `found`, else looked up when needed.
    bool IsSelectableWith(const PropMover* prop, bool found) const {
        if (!CCtrl2D::IsSelectableBase() || IsDisappear() || IsPet()) return false;
        if (IsPeaceful()) return const_cast<CMover2D*>(this)->IsHandleable();
        if (!IsPlayerSimilar()) {
            if (!found) prop = GetPropMover(true);
            if (prop && (prop->moverKind == 0 || prop->moverKind == 4)) return false;
        }
        return true;
    }
    // The control's attack rule (CCtrl2D::IsAttackable) as this class's final checks answer it: an
    // invincible mover is a player's.
    bool IsCtrlAttackable(const PropMover* prop, bool found) const {
        return IsSelectableWith(prop, found) && GetHandlingType() == 1 && GetBaseType() != 0 &&
               (!CCtrl2D::IsInvincible() || IsPlayer());
    }
    PropMover* FindPropMover(int index) const;
    // IsAttackable for every kind of mover, in every zone.
    bool IsAttackableByKind() const;
    // The last look LoadSprPack found the catalogue naming nothing for (valid), under the catalogue's
    // labels generation: a mover without a sheet is asked for its pack at every rule question.
    struct NoLookMemo {
        bool valid = false;
        unsigned generation = 0;
        int category = 0, index = 0, motion = 0, variant = 0;
    };
    NoLookMemo m_noLook;
    // The rest of what a peaceful mover's rule asks of its look is the object's (its pack, frame, model
    // kind and model node).
    int m_nTransFormKind = 0;
};

// Inline, as the hit decisions of a fight come by the hundred: most are refused here, by a mover that
// targets nothing (id 0) and so has no target object to match, without a look-up.
inline bool CMoverCommand::DoAttack(CCtrl2D* target, int order) {
    CMover2D* mover = m_pMover;
    if (!mover) return false;
    RecordAttack(0, target ? target->GetId() : 0, order);
    if (!target || mover->GetTargetId() == 0) return false;
    return StartAttack(target, order);
}
