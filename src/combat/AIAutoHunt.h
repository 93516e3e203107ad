#pragma once
#include <functional>
#include <vector>

#include "core/Geometry.h"
#include "core/Timer.h"
#include "net/NetRecord.h"

class CAr;
class CCtrl2D;
class CEvent;
class CItem;
class CMover2D;
class CObj2D;
class CObjArray;
class CSkill;

// The auto-hunting options, kept by value in CAIAutoHunt and exchanged with the game server.
//
// Options record, little-endian. As the server sends it inside the login record:
//   u32 option bits | u16 HP percent | u16 MP percent | u16 pet MP percent | 10 x u16 spare (dropped) |
//   u32 damage crystal | u8 server flag
// As the client sends it (the body of 953): the same without the server flag, the spare words 0.
// Serialize reads or writes the record without the server flag, which CAIAutoHunt keeps.
struct AutoHuntingInfo : INetRecord {
    // Option bits.
    static constexpr unsigned kHpPotion = 0x1;
    static constexpr unsigned kMpPotion = 0x2;
    static constexpr unsigned kAutoRepair = 0x80000;
    static constexpr unsigned kLowGradeFirst = 0x100000;
    static constexpr unsigned kLowGradeFirstPair = 0x200000;
    static constexpr unsigned kQuestTargetsFirst = 0x1000000;
    static constexpr unsigned kSettingsCheck = 0x2000000;
    static constexpr unsigned kPlayersToo = 0x4000000;

    unsigned m_dwFlags = 0;
    int m_nHpPercent = 30;
    int m_nMpPercent = 30;
    int m_nPetMpPercent = 30;
    std::vector<int> m_vecHpPotion;
    std::vector<int> m_vecMpPotion;
    unsigned m_dwDamageCrystal = 0;

    bool Serialize(CAr& ar) override;
};

// Auto-hunting: the player's own character picks a monster (and, when allowed, a player) around where
// hunting started, attacks it with normal attacks and the allowed skills, drinks potions when HP or MP
// run low, walks to the zone's hunting point when it has one and back to its start place when it strays.
// The auto-play driver runs one step (Update) on every third zone-layer update. Main thread only.
class CAIAutoHunt {
public:
    static constexpr float kUnreachable = 10000000.0f;
    static constexpr double kHuntSkipSeconds = 5.0;
    static constexpr int kDefaultRadius = 640;

    static CAIAutoHunt* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    void Update();
    void SetAutoHunt(bool on);
    void SetAutoHuntHalf(bool on) { m_bHalf = on; }
    bool IsAutoHuntingHalf() const { return m_bHalf; }
    bool IsAutoHunting() const { return m_bHunting; }
    bool IsActiveSpecialSkill() const { return m_bSpecialSkill; }
    int GetHuntState() const { return m_nHuntState; }

    void OnAutoHuntFind();
    void OnAutoHuntBattle();
    void FindHuntingTarget();
    void BattleHuntingTarget();
    // Opens or keeps up the attack on a target: a skill when one is usable, nothing while a skill is
    // about to be (within one attack's play time), else auto attack.
    bool FirstAttack(CCtrl2D* target);
    // The player who hurt the character most, within half the game width around it (players allowed).
    CObj2D* ScanAggroTarget();
    // The hunting candidates around the centre of the hunt, within `size` (a box, and with a search
    // range a circle around the character too); sorted by walking distance when asked.
    int CollectTargets(CObjArray& out, int size, bool sortByPath, const std::function<bool(CObj2D*)>& filter);

    void SetStartAutoHuntPos(const CVector3& position);
    const CVector3& GetStartAutoHuntPos() const { return m_vStartPos; }
    bool IsReturning() const { return m_bReturning; }
    bool IsComeBackToFirstPlace();
    bool CalcComeBackToFirstPlace();
    void ComeBackToFirstPlace();
    void resetPKTimer() { m_pkTimer.Set(60, false); }
    void SetTargetMonIndex(int index) { m_nTargetMonIndex = index; }
    int GetTargetMonIndex() const { return m_nTargetMonIndex; }
    AutoHuntingInfo* GetAutoHuntingInfo() { return &m_info; }
    // The damage crystal chosen for the hunt (its item index, 0 for none): its icons carry a mark.
    unsigned GetSelectDamageCrystalIndex() const { return m_info.m_dwDamageCrystal; }
    bool GetServerFlag() const { return m_bServerFlag; }

    // ---- options -----------------------------------------------------------------------------------
    bool IsAbleAutoHuntFlag(unsigned bits) const { return (m_info.m_dwFlags & bits) != 0; }
    void SetAutoHuntingFlag(unsigned bits, bool on) {
        m_info.m_dwFlags = on ? (m_info.m_dwFlags | bits) : (m_info.m_dwFlags & ~bits);
    }
    // Skill-bar positions 1 to 10 are option bits 0x4 to 0x800; any other position none.
    static int GetFlagFromPos(int position) { return position >= 1 && position <= 10 ? 1 << (position + 1) : 0; }
    bool IsChangedSkillFlagFromPos(int position, bool on) const {
        return on != IsAbleAutoHuntFlag(static_cast<unsigned>(GetFlagFromPos(position)));
    }
    void SetAutoHuntingFlagFromSkillPos(int position, bool on) {
        SetAutoHuntingFlag(static_cast<unsigned>(GetFlagFromPos(position)), on);
    }
    int GetSkillPos(int baseIndex);
    // Reads (the server's form) or writes (the client's form) the options record.
    void SerializeClient(CAr& ar);

    // ---- skills and potions ------------------------------------------------------------------------
    bool IsAbleSkillFlag(int slot);
    CSkill* GetUsableSkill(int slot, double lead);
    CSkill* FindValidSkill(int* outSlot, double lead);
    bool UseSkill();
    bool AutoUseSkill();
    double GetAttackPlayTime();
    void AutoUseItem();
    void SetAutoUsePotion();
    static bool haveSameItem(CItem* item, const std::vector<int>& indices);
    static void OnClickLackHPButton(CEvent* event);
    static void OnClickLackMPButton(CEvent* event);
    static void OnClickLackPetMPButton(CEvent* event);
    bool DoAutoHuntingLooting(CMover2D*) { return true; }
    bool DoAutoHuntingFixing();
    int GetSkillPosition() const { return m_nSkillPos; }

    static CAIAutoHunt* m_pInstance;

private:
    // A line of the hunting log: to the chat while the driver's log switch is on.
    static void HuntLog(const std::string& line);
    // The potion step of one kind; false when the step must stop (a maximum of 0).
    bool UsePotion(bool mp, bool lowFirst);
    static void OnClickLackButton(CEvent* event, int flag);

    bool m_bHalf = false;
    bool m_bHunting = false;
    bool m_bSpecialSkill = false;
    int m_nHuntState = 0;
    CTimer<double> m_skillTimer;
    CTimer<double> m_hpPotionTimer;
    CTimer<double> m_mpPotionTimer;
    CTimer<double> m_pkTimer;
    int m_nSkillPos = 0;
    AutoHuntingInfo m_info;
    bool m_bHpLackAlerted = false;
    bool m_bMpLackAlerted = false;
    bool m_bPetMpLackAlerted = false;
    int m_nTargetMonIndex = 0;
    bool m_bServerFlag = false;
    CVector3 m_vStartPos;
    bool m_bReturning = false;
};
