#pragma once
#include <vector>

#include "ui/FrameLayer.h"
#include "world/ObjArray.h"
#include "world/ObjSearcher.h"

class CButtonControl;
class CCtrl2D;
class CItemRes2D;
class CObj2D;
class UserPet;

// The field's combat layer: the attack button (made hidden) and the looting button. It searches the
// zone around the player for the monster to attack, the item to pick up and the NPC to talk to, each
// in a box around the player, nearest by walking distance first; the skill use asks it for automatic
// targets. Every update it checks whether a drop the player may pick up lies within 500, and the
// looting button blinks while one does; a tap on it walks to the nearest such drop, which picks it up.
//
// The HUD layer makes it (frame id 13) and clears the instance when it goes; the field runs its update
// in the rotation of HUD updates.
class CCombatUI : public CFrameLayer {
    RTTI_DECLARE(CCombatUI)
public:
    static constexpr int kFrameId = 13;
    static constexpr int kCombatId = 12;
    static constexpr int kTalkId = 13;
    static constexpr int kLootingId = 48;
    static constexpr int kAttackRange = 600;
    static constexpr int kRaidBossRange = 350;
    static constexpr int kTalkRange = 350;
    static constexpr int kLootingRange = 500;

    static CRTTI* CreateObject();
    static CCombatUI* create();
    static CCombatUI* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }

    bool init() override;
    int GetFrameId() const override { return kFrameId; }
    void InitGuideFrame(const CGuideContent*, bool) override {}

    // ---- searches ---------------------------------------------------------------------------------------
    // The nearest huntable monster within 600 (raid boss: 350), even without a path to it; null for none.
    static CCtrl2D* FindAttackTarget();
    static CCtrl2D* FindRaidBossTarget();
    // The nearest peaceful, visible NPC or player with a character key within the range.
    static CCtrl2D* FindTalkNPC(int range);
    // Items on the ground within the range, nearest first.
    static void FindRangeLootingItem(int range, std::vector<DistanceTarget>& out);
    // The entries, in order, that the player may pick up.
    static void CheckLootingItemOwner(std::vector<DistanceTarget> in, std::vector<DistanceTarget>& out);
    // Whether a drop the player may pick up lies within 500. Only "any" matters, so nothing is sorted.
    static bool CheckLootingItem();
    // The drop the summoned pet should loot next: the nearest by walking distance that a pet may take
    // and the pet's filter grades keep, when a path leads to it and the inventory has room for it. Null
    // without a player or pet, while the pet cools down, when its object is not in the zone. A pending
    // hand-off whose item is gone (or out of reach) is cancelled at once; one whose item is still
    // there, once the wait has run out. A full inventory says so, at most once every 8 s.
    CItemRes2D* FindPetLootingItem(UserPet* pet);
    // The drops within the square of the range that a pet may take and the pet's filter grades keep,
    // nearest first by walking distance.
    static void FindRangePetLootingItem(int range, std::vector<DistanceTarget>& out);
    // The objects, in order, that are drops a pet may take for the player (never a placed item).
    static void CheckPetLootingItemOwner(CObjArray in, CObjArray& out);

    // ---- actions ------------------------------------------------------------------------------------
    void NormalAttack();
    void NormalItemLooting();
    void Talk();
    void OnTriggerAutoHunting();
    // The looting button's image fades in and out forever (true) or stands at full opacity (false).
    void SetLootingBtnAction(bool blink);
    void CallbackLootingNoti() { m_bInvenFullNoti = false; }

    void MakeCombatBtn();
    void MakeLootingBtn();
    void MakeBackTouchBtn() {}

    // Every few frames (the field's rotation): the combat button once there is a player, the looting
    // button's blink outside bible-war zones.
    void OnUpdate(float dt) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // Looting and attack by hand, while the auto hunt does not run.
    void OnButton_Looting();
    void OnButton_Combat();

    CButtonControl* GetLootingButton() const { return m_pLootingBtn; }
    CButtonControl* GetCombatButton() const { return m_pCombatBtn; }
    bool IsLootingBlink() const { return m_bLootingBlink; }

    static CCombatUI* m_pInstance;

    // The object filters of the searches.
    static bool MonsterFilter(CObj2D* obj);
    static bool ItemFilter(CObj2D* obj);
    static bool TalkNPCFilter(CObj2D* obj);

private:
    // The box of half-width `range` around the player: the objects the filter takes, nearest first;
    // false when there are none (or no player or zone).
    static bool BoxSearch(int range, bool (*filter)(CObj2D*), std::vector<DistanceTarget>& out);
    static CCtrl2D* FindMonster(int range);
    // The inventory has an open slot free, or a stack of the drop's item below its limit.
    static bool HasRoomFor(CItemRes2D* item);

    CButtonControl* m_pCombatBtn = nullptr;
    bool m_bAutoHuntingTrigger = false;
    plat::scene::Node* m_pFinger = nullptr;
    bool m_bInvenFullNoti = false;
    bool m_bLootingBlink = false;
    CButtonControl* m_pLootingBtn = nullptr;
};
