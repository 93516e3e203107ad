#pragma once
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

class CButtonControl;
class CCtrl2D;
class CItem;
class CLabel;
class CMover2D;
class CUser2D;
class CMenuEx;
class CScrollControl;
class CShortcut;
class CSkill;
struct PropItem;
namespace plat::scene {
class ClippingNode;
class MenuItemImage;
class Node;
class ParticleSystem;
class ProgressTimer;
class Sprite;
} // namespace plat::scene

// The skill and quick-slot panel at the bottom right of the field: twelve skill slots (eight regular
// skills on a two-page strip of four, two race-skill slots and two outrage slots with rage gauges),
// three item quick slots, two stacks of short message balloons and the cool-time overlays. The slots'
// contents are the shortcut manager's (CShortcutManager); the panel shows and edits them.
//
// Slots: 0-7 active skills by list position (kind 2) on the strip at (5 + 82 i, 5); 8 and 9 race skills
// by record (kind 3) at (R-179, B+106) and (R-97, B+106); 10 and 11 the outrage slots at (R-343, B+106)
// and (R-261, B+106); 12-14 items. R and B are the HUD's right-bottom corner. Every slot's icon and
// frame buttons carry the click code 60 + slot.
//
// The HUD layer makes it (frame id 19) and clears the instance when it goes; a skill that cannot be used
// yet is reserved and pressed again when it can (CRTSkill).
class CSkillShortcut : public CFrameLayer {
    RTTI_DECLARE(CSkillShortcut)
public:
    static constexpr int kFrameId = 19;
    static constexpr int kSlotCount = 12;
    static constexpr int kFirstItemSlot = 12;
    static constexpr int kItemSlots = 3;
    static constexpr int kClickCodeBase = 60;
    // The item quick slots answer to their shortcut slot (12-14), the potion pane's button to 108.
    static constexpr int kPotionPaneCode = 108;
    static constexpr int kItemCountTag = 300;
    static constexpr int kAutoHuntMarkTag = 900000;
    static constexpr int kCoolTimeTag = 51231;
    static constexpr int kBalloonTag = 20000;
    static constexpr int kBalloonLabelTag = 20001;
    static constexpr int kMaxBalloons = 3;
    // An item balloon's icon is drawn at this share of its size.
    static constexpr float kItemBalloonScale = 0.375f;
    static constexpr float kRageBox = 70;
    static constexpr const char* kOutrageBackName = "OutrageSkillBack";

    // Balloon kinds: 0 a system message or refusal (centre stack), 1 gold, 2 experience, 4 an item,
    // 5 tier experience, 6 tier points (side stack); 3 looks as 0.
    enum {
        BALLOON_SYSTEM = 0,
        BALLOON_GOLD = 1,
        BALLOON_EXP = 2,
        BALLOON_SYSTEM2 = 3,
        BALLOON_ITEM = 4,
        BALLOON_TIER_EXP = 5,
        BALLOON_TIER_POINT = 6
    };

    static CRTTI* CreateObject();
    // Made, initialised (shown) and autoreleased; the instance until ClearInstance. Null when it cannot
    // be made.
    static CSkillShortcut* create();
    static CSkillShortcut* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }

    bool init() override;
    int GetFrameId() const override { return kFrameId; }
    void InitGuideFrame(const CGuideContent*, bool) override {}

    // ---- building -------------------------------------------------------------------------------------
    // Rebuilds the whole panel from the shortcut manager: touch areas, menus, balloon nodes, the skill
    // slots, the item quick slots, the enable check, the rage gauges and the combo gauges. Every member
    // pointing into the old tree is reset first, so none outlives its node.
    void MakeShortcut();
    // Redraws one skill slot's icon (0-11; other slots do nothing).
    void UpdateShortcutSkillBtn(int slot);
    // Redraws one item quick slot's icon (12-14; other slots do nothing).
    void UpdateShortcutItemBtn(int slot);
    // Shows or hides the auto-hunt mark on the slot's frame button.
    void UpdateShortcutSkillAutoCheck(int slot);
    // Greys the skill buttons the player cannot use now (cost against MP for race 1, HP otherwise; the
    // required level).
    void OnSkillEnableCheck();
    // Puts a skill into a slot: the server hears the removal (331), the slot changes, its cool time
    // starts (at most 10 s), the server hears the new content (330); other slots holding the same skill
    // are emptied.
    void SkillRegister(int slot, int index, int kind);
    void DeleteShortcutSkillBtn(int slot);
    void SameSkillShortDelete(int slot, int index, int kind);
    // Starts the group's cool time with the seconds (capped at 10) unless a longer one runs.
    void SetCollTimer(int slot, int group, double seconds);
    void SetCollTimerRefresh(int slot);
    void ClearCoolTimeAll();
    void CreateSkillClickImg(plat::scene::Node* button);
    void MakeSkillShortcutBack() {}
    void SkillLevelCheckEnableEffect() {}
    void UpdateStatusPotion() {}
    // A special slot (8 or 9) whose cool time the server just started: its next pass plays the click.
    void SetPendingClickSlot(int slot) { m_nPendingClickSlot = slot; }

    // The three item quick slots (shortcut slots 12-14): they lie 1000 units right of the visible area,
    // so that they answer the refresh and cool-time operations without being seen.
    void MakeItemShortcut();
    // The button that opens and closes the potion pane.
    void MakeCommonPotionShortcut();
    // Enables or disables the item quick slots' icon buttons.
    void SetEnablePotion(bool on);
    // Whether the automatic use has used a buff item of the second kind that the player has not shown
    // since.
    bool IsQuickItemKind2(int kind2) const;
    // The automatic use of the quick-slot settings (the player's extra state), once a second of the
    // updates' time, outside towns and while the player lives: a cool-time setting uses its item
    // whenever its group has cooled; a buff setting uses its item once, then not again until a buff of
    // its second kind has been on the player. The saved transform (979) and pet (844) are not kept by
    // the client, so their settings ask for nothing.
    void OnUpdateQuickSlot(float dt);
    // Seconds the automatic use has gathered towards its next run: one clock for the whole program,
    // kept across rebuilds of the panel.
    static float m_fQuickSlotClock;

    // ---- per update -----------------------------------------------------------------------------------
    // The cool-time display, the quick slots' automatic use, the bible-war skill states, then the combo
    // counter.
    void OnUpdate(float dt) override;
    // The hit rage's combo count over the strip ("N COMBO"), hidden at 0; the count lapses once no hit
    // came within the combo window. The label changes only when the count does.
    void UpdateComboCounter();
    // Slot use: the skill slots (60 + slot), the item quick slots (12-14) and the potion pane (108).
    // Ignored while the player is invisible.
    void OnButtonClick(plat::core::Ref* sender, int code) override;

    // ---- rage gauges and special slots ---------------------------------------------------------------
    void MakeRageGuage();
    // Fills gauge 0 (slot 10, hit rage) or 1 (slot 11, damage rage) to current / maximum; a maximum of 0
    // or below shows an empty gauge. Nothing before the gauges are built.
    void SetRageGauge(int gauge, int maximum, int current);
    void UpdateOutrageSkill(bool show, bool);
    // Slots 8 and 9 of a race-2 player: the skill aimed at a target (record 11) only on a living mover
    // within the HP limit that is neither spared by its record, nor under that skill's buff group, nor
    // marked (record 6006) by the player; the others by the bible war's debuff.
    void UpdateRaceSkill();
    void CheckBibleWarSkill();
    static constexpr int kRaceTargetSkill = 11;
    static constexpr int kRaceSkillMark = 6006;

    // ---- balloons and command results ----------------------------------------------------------------
    // One balloon of the kind, fading in and out over the seconds and then removing itself; each stack
    // keeps the three newest.
    void MessageBalloon(plat::core::Ref* button, int kind, std::string text, float seconds, bool centre,
                        const CItem* item = nullptr);
    static void ProcessOver(plat::scene::Node* node);
    void SystemMessageSort();
    void SystemMessageCenterSort();
    // The message of a skill command's result, as a centre balloon and a chat buffer line, while the
    // result-message switch is on.
    void CommandResultMessage(int result);
    // The text a result shows for the player's race; empty for none.
    static std::string CommandResultText(int result, int race);
    void EnableSkillResult(bool on) { m_bSkillResult = on; }
    bool IsEnableSkillResult() const { return m_bSkillResult; }
    void SetDirectUseSkill(bool on) { m_bDirectUseSkill = on; }
    bool IsDirectUseSkill() const { return m_bDirectUseSkill; }

    // Uses a shortcut: an item by its index (1: the use request 584), an active skill by its position
    // (2) or a skill by its record index (3) through the use executer (CItemExecuter). Unless forced, a
    // skill is reserved (CRTSkill) while the player waits for the server's answer, while its motion may
    // not be interrupted, or (an active skill) when its cool time ends within one attack motion. The
    // panel's direct-use flag says whether a skill was used by hand now. False when nothing was used.
    // Needs the player, not the panel.
    static bool UseShortcut(const CShortcut& shortcut, bool forced);

    // ---- holding a slot to reassign it; the new-skill notice ----------------------------------------
    // Nothing in the field runs these yet: a caller feeds the two hold updates the frame time every
    // frame and opens the item layer once PotionHoldUpdate has marked a held quick slot. The clicks of
    // the layers' choices and the hold flags are part of OnButtonClick.
    //
    // Click codes of the choices (a choice is one button in a one-button menu whose tag is the choice's
    // place in its list; the empty choice's menu has tag -1) and the tag of the held quick slot's mark.
    static constexpr int kCloseItemLayerCode = 300;
    static constexpr int kPotionChoiceCode = 301;    // items of second kind 15
    static constexpr int kQuickItemChoiceCode = 302; // items of the other quick-slot kinds
    static constexpr int kCheckMarkTag = 303;
    static constexpr int kSkillChoiceCode = 304;
    static constexpr int kEmptyChoiceCode = 305;
    static constexpr int kChoiceLayerZ = 999;
    static constexpr int kChoiceSpacing = 53;
    static constexpr float kHoldSeconds = 0.5f;
    static constexpr int kHoldSkillSlots = 4;
    static constexpr int kNoticeCount = 11;

    // Times holds on skill slots 0-3 (their frame buttons held down, the slot open); the first to reach
    // half a second opens the skill layer above it, and the click its release makes is swallowed.
    void SkillHoldUpdate(float dt);
    // The same on the item quick slots (enabled ones): marks the held quick slot, opens nothing.
    void PotionHoldUpdate(float dt);
    // Whether the player has an active skill at list position slot + 2 whose level it has reached.
    bool IsOpenSlot(int slot) const;
    // Opens the skill layer over the held skill slot with the learned skills of kind 2 or 3, or closes
    // it when it is open.
    void MakeStandByShortcutGroupSkill();
    void MakeStandByShortcutSkill(CSkill* skill, const plat::core::Vec2& position, int code, int index);
    void SkillHoldClick(plat::core::Ref* sender, int code);
    // Opens the item layer over the held quick slot (the empty choice, then the potions, then the other
    // quick-slot items, one stack per kind, leftwards), or closes it when it is open.
    void MakeStandByShortcutGroupItem();
    void MakeEmptyShortcutItem(const plat::core::Vec2& position, int code, int menuTag, bool);
    void MakeStandByShortcutItem(CItem* item, const plat::core::Vec2& position, int code, int index);
    // The item when the player's level allows it and no item of the list is of its kind; else null.
    static CItem* CheckAvailablePotion(std::vector<CItem*> list, CItem* item, int);
    // Whether the inventory holds a potion the player's level allows.
    bool CheckPotionInBag() const;
    void ItemHoldClick(plat::core::Ref* sender, int code);
    // Closes both layers (the root layer does when the zone view is hidden).
    void CloseStandBySlotLayerItem();
    // The notice of the active skill at list position n + 2 (n 0-10): the window with its name, a star
    // burst after 2 s, then the icon flying to its slot (n 0-3) or to the status bar, trailing stars.
    void CreateNewSkillNotice(int n);
    void CallbackCreateParticle(int n);
    void CallbackNewSkillView(int n);
    void CallbackCreateParticleFlower(int n);
    void CallbackFinish(int n);
    // The star trail of a flying icon, not added anywhere (null when it cannot be made).
    static plat::scene::ParticleSystem* CallbackCreateNewSkillParticle();
    static int CallbackNewSkillAction(int n) { return n; }
    // Battle visibility of the item quick slots and the potion pane's button, and of special slots 8-11.
    void SetVisiblePotion(bool show);
    void SetVisibleBattle(bool show);
    void SetPotionSum(int count) { m_nPotionSum = count; }
    // The commander's refusal for the slot's skill in the bible war, when it applies.
    void CanNotUseBibleWarSkill(int slot);

    bool IsSkillLayerOpen() const { return m_bSkillLayerOpen; }
    bool IsItemLayerOpen() const { return m_bItemLayerOpen; }
    plat::scene::Node* GetSkillLayer() const { return m_pSkillLayer; }
    plat::scene::Node* GetItemLayer() const { return m_pItemLayer; }
    int GetHeldSkillSlot() const { return m_nHeldSkillSlot; }
    int GetHeldQuickSlot() const { return m_nHeldQuickSlot; }
    plat::scene::Sprite* GetNoticeIcon(int n) const { return n >= 0 && n < kNoticeCount ? m_pNoticeIcon[n] : nullptr; }
    CButtonControl* GetPotionPaneButton() const { return m_pPotionPane; }

    // ---- what the panel shows, for the views that read it -----------------------------------------
    plat::scene::MenuItemImage* GetIconButton(int slot) const;
    plat::scene::MenuItemImage* GetFrameButton(int slot) const;
    plat::scene::Node* GetCentreBalloons() const { return m_pCenterBalloon; }
    plat::scene::Node* GetSideBalloons() const { return m_pSideBalloon; }
    CMenuEx* GetBackTouchMenu() const { return m_pBackMenu; }
    // The gauge's fill height (0..70 in the clip), whether its bar and its full glow show.
    float GetRageFill(int gauge) const { return gauge == 0 || gauge == 1 ? m_rage[gauge].fFill : 0; }
    bool IsRageBarShown(int gauge) const;
    bool IsRageFullShown(int gauge) const;
    // The gauge's animations: the fill inside its clip, the bar on the fill's top, the full glow.
    plat::scene::Node* GetRageFillNode(int gauge) const {
        return gauge == 0 || gauge == 1 ? m_rage[gauge].pFill : nullptr;
    }
    plat::scene::Node* GetRageBar(int gauge) const { return gauge == 0 || gauge == 1 ? m_rage[gauge].pBar : nullptr; }
    plat::scene::Node* GetRageFull(int gauge) const { return gauge == 0 || gauge == 1 ? m_rage[gauge].pFull : nullptr; }
    int GetBuildCount() const { return m_nBuildCount; }
    CLabel* GetComboLabel() const { return m_pComboLabel; }
    CScrollControl* GetStrip() const { return m_pScroll; }

    static CSkillShortcut* m_pInstance;

private:
    struct RageGauge {
        plat::scene::ProgressTimer* pTimer = nullptr;
        plat::scene::ClippingNode* pClip = nullptr;
        plat::scene::Node* pFill = nullptr;
        plat::scene::Node* pBar = nullptr;
        plat::scene::Node* pFull = nullptr;
        float fFill = 0;
    };

    void ForgetNodes();
    void MakeSkillSlots();
    static bool IsRaceSkillTarget(CMover2D& target, const CUser2D& player, int limit);
    plat::core::Vec2 SlotPosition(int slot) const;
    // The skill record a slot shows: the current record of the active skill (kind 2) or the record of the
    // index (kind 3); null otherwise.
    PropItem* SlotSkillProp(const CShortcut& shortcut) const;
    // The record the cool-time pass reads for a slot (0 .. 14): SlotSkillProp for a skill slot, the
    // item's record for an item slot. A record by index is looked up again only when the slot's
    // shortcut changes or a table lets its records go; an active skill's is asked each time (its level
    // decides).
    PropItem* KeptSlotProp(int slot, const CShortcut& shortcut);
    // Hides the icon button; with a picture, its three states take the picture, tinted white, pressed
    // and grey, and the button shows again.
    static void RedrawIcon(plat::scene::MenuItemImage* icon, const std::string& picture);
    void SetSlotEnabled(int slot, bool enabled);
    void SortBalloons(plat::scene::Node* stack, bool centre);
    // Where a choice layer starts over a slot's frame button: above its centre, in the panel's space.
    plat::core::Vec2 ChoiceOrigin(plat::scene::Node* frame) const;
    void RemoveCheckMarks();
    // The layers leave the panel (and their children with them); the item layer's mark goes.
    void DropSkillLayer();
    void DropItemLayer();
    void CloseItemLayer();
    void ForgetHoldNodes();
    void NoticeFlight(int n, plat::scene::Sprite* icon);

    // A choice of the item layer: what it puts into the held quick slot (a copy: the bag may change
    // while the layer shows).
    struct ItemChoice {
        unsigned dwId = 0;
        int nIndex = 0;
    };

    int m_nPendingClickSlot = -1;
    struct KeptProp {
        int type = -1, value = 0;
        unsigned generation = 0; // the tables' records generation it was looked up in
        PropItem* prop = nullptr;
    };
    KeptProp m_aKeptProps[kFirstItemSlot + kItemSlots];
    CMenuEx* m_pBackMenu = nullptr;
    CMenuEx* m_pMainMenu = nullptr;
    plat::scene::Node* m_pSideBalloon = nullptr;
    plat::scene::Node* m_pCenterBalloon = nullptr;
    bool m_bDirectUseSkill = false;
    bool m_bSkillResult = false;
    CScrollControl* m_pScroll = nullptr;
    CLabel* m_pComboLabel = nullptr;
    int m_nShownCombo = 0;
    plat::scene::MenuItemImage* m_pIcon[kSlotCount] = {};
    plat::scene::MenuItemImage* m_pFrame[kSlotCount] = {};
    plat::scene::MenuItemImage* m_pItemIcon[kItemSlots] = {};
    plat::scene::MenuItemImage* m_pItemFrame[kItemSlots] = {};
    plat::scene::Sprite* m_pItemBack[kItemSlots] = {};
    RageGauge m_rage[2];
    std::vector<int> m_vecUsedAutoKinds;
    int m_nBuildCount = 0;
    CButtonControl* m_pPotionPane = nullptr;

    bool m_bItemLayerOpen = false;
    bool m_bSkillLayerOpen = false;
    plat::scene::Node* m_pItemLayer = nullptr;
    plat::scene::Node* m_pSkillLayer = nullptr;
    std::vector<ItemChoice> m_vecQuickItemChoices; // code 302
    std::vector<ItemChoice> m_vecPotionChoices;    // code 301
    std::vector<unsigned> m_vecSkillChoices;       // active-skill list positions, code 304
    float m_fItemHold[kItemSlots] = {};
    float m_fSkillHold[kHoldSkillSlots] = {};
    bool m_bItemHoldFired = false;
    bool m_bSkillHoldFired = false;
    int m_nHeldQuickSlot = -1;
    int m_nHeldSkillSlot = -1;
    plat::scene::Sprite* m_pCheckMark = nullptr;
    plat::scene::Node* m_pNoticeWnd[kNoticeCount] = {};
    plat::scene::Sprite* m_pNoticeIcon[kNoticeCount] = {};
    int m_nPotionSum = 0;
};

// The two rage stores of the player: the hit rage (gauge 0) and the damage rage (gauge 1), each with the
// rage points the server reports and a combo counter that lapses when no hit comes within the combo
// window (the game configuration's, 2 s).
class CHitCombo {
public:
    static CHitCombo* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    void Init() { m_nExp = 0, m_nCount = 0; }
    void SetExp(int value) { m_nExp = value; }
    int GetExp() const { return m_nExp; }
    int GetCount() const { return m_nCount; }
    // Redraws the panel's gauge of the kind with the rage needed and the points held.
    void UpdateGauage(int kind);
    // A hit: the count grows (1 here, 2 for damage) and the window starts again.
    virtual void AddPoint();
    // The count lapses once the window is over.
    void Update(class CUser2D* user);
    void Push(int value, const plat::core::Vec2& position);
    const std::vector<std::pair<int, int>>& GetHits() const { return m_vecHits; }
    virtual ~CHitCombo() = default;

protected:
    CHitCombo() { Init(); }
    static double Now();

    double m_dEndTime = 0;
    int m_nCount = 0;
    int m_nExp = 0;
    std::vector<std::pair<int, int>> m_vecHits;

private:
    static CHitCombo* m_pInstance;
};

// One damage record of the combat display: what a hit was, by value. The target, the skill and the item
// are kept by their id and record indexes, never by pointer: the record outlives none of them safely.
class CDamage {
public:
    CDamage(int kind, CCtrl2D* target, int damage, int hitOrder, unsigned flags, CSkill* skill, CItem* item, int extra);
    CDamage(int kind, CCtrl2D* target);

    int GetKind() const { return m_nKind; }
    unsigned GetTargetId() const { return m_dwTargetId; }
    int GetDamage() const { return m_nDamage; }
    int GetHitOrder() const { return m_nHitOrder; }
    unsigned GetFlags() const { return m_dwFlags; }
    int GetSkillIndex() const { return m_nSkillIndex; } // 0 without a skill
    int GetItemIndex() const { return m_nItemIndex; }   // 0 without an item
    int GetExtra() const { return m_nExtra; }

private:
    int m_nKind = 0;
    unsigned m_dwTargetId = 0;
    int m_nDamage = 0;
    int m_nHitOrder = 0;
    unsigned m_dwFlags = 0;
    int m_nSkillIndex = 0;
    int m_nItemIndex = 0;
    int m_nExtra = 0;
};

class CDamageCombo : public CHitCombo {
public:
    static CDamageCombo* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    void AddPoint() override;

private:
    CDamageCombo() = default;
    static CDamageCombo* m_pInstance;
};
