#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "ui/FrameLayer.h"

class CAniSpritePack;
class CAttackPowerBaseMgr;
class CObj2D;
class CButtonControl;
class CLabel;
class CProgressBar;
class CWndBuffDisplay;
class CZoneInstance;
class CEvent;
namespace plat::scene {
class Label;
class ParticleSystem;
class Sprite;
}

// The field quick menu: the HUD window of the small controls round the screen's edges, all made in code
// from the HUD rectangle's corners: the phone row at its own left bottom (signal bars, network type,
// battery gauge and "N%" label named "battery", experience percentage), the experience bar along the
// bottom, the combat power and the player's buffs at the left top, the help-call button, the PvP kill
// lines (the three newest) and the auto-hunt button at the right bottom: three buttons in one place, one for each state
// of the hunt (off, full, half), of which the one matching the hunt shows. A tap moves the hunt on to the next state,
// off -> full -> half -> off, through the player bot, which refreshes the button. Round it stand the hunt's and the
// walk's indicators (AutoHuntParticlePosUpdate, UpdateAutoPlayIndicators). The HUD layer makes the menu (frame id 20)
// under everything else it holds.
class CWndConvenientMenu : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndConvenientMenu)
public:
    static constexpr int kFrameId = 20;
    // The hunt button's three states' control ids.
    static constexpr int kHuntFullId = 53;
    static constexpr int kHuntHalfId = 49;
    static constexpr int kHuntOffId = 54;
    // While the player bot walks the player somewhere: the flash move there and the auto-run button
    // in the hunt buttons' place.
    static constexpr int kFlashMoveId = 11;
    static constexpr int kAutoRunId = 55;
    // The particle circles the hunt button this far from its centre.
    static constexpr float kOrbitRadius = 24;

    static constexpr int kExpTouchId = 10;
    static constexpr int kTargetChangeId = 13;
    static constexpr int kPortalId = 81;
    static constexpr int kStorageId = 82;
    static constexpr int kRideId = 185;
    static constexpr int kBackdropTag = -123;
    // How near a portal or a storage NPC brings its button.
    static constexpr float kPortalReach = 144;
    static constexpr int kHelpCallId = 175;
    static constexpr int kBuffPopupId = 10000;
    static constexpr int kBackTouchId = -3;
    static constexpr int kMaxPvpLines = 3;

    static CWndConvenientMenu* create();
    ~CWndConvenientMenu() override;
    bool init() override;
    int GetFrameId() const override { return kFrameId; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // Every frame: the phone row, then the parts of the menu that follow the field.
    void OnUpdate(float dt) override;

    // Clamped to 0-100: the battery gauge and "N%"; the level is kept for the frames after.
    void UpdateBatteryInfo(int level);
    // What the Android side reports, from any thread: stored only, drawn by the next frame.
    void SetWifiLevel(int level) { m_nWifiLevel.store(level, std::memory_order_relaxed); }
    // The next frame draws the signal bars whatever the level: a new zone may block them or not.
    void RedrawSignalBars() { m_nShownWifiLevel = kNoShownLevel; }
    void SetBatteryLevel(int level) { m_nBatteryLevel.store(level, std::memory_order_relaxed); }
    // The status bar's experience: the bar of the HUD's width and "EXP N.NNN%".
    void SetExp(uint64_t exp, uint64_t expMax, const std::string& text);
    // The player's combat power anew against the stored one: the display shows the change, a change
    // checks the combat-power achievements, and unless quiet (or while the draw result shows) the open
    // strengthening result keeps the change and the notice tells it; the notice stores the total. A shown
    // value above 0 is told as the change even for an unchanged total.
    void SetTotalAttackPower(bool quiet, int shown);
    // The first combat-power achievement (sub key 3, in its order) not reached yet, in use and with its
    // goal at most `power` is reported to the server (2615); none, nothing.
    void CheckAttackPower(int change, int power);
    // The strengthening window's result and its strengthen tab, both open, keep a change for the result's
    // end (true); the enhance floor registers it. The combat-power achievement update (2615) goes
    // through the PvP floor's sender.
    using StrengthenPowerHook = bool (*)(int change);
    static void SetStrengthenPowerHook(StrengthenPowerHook hook);
    using AttackPowerAchievementSender = void (*)();
    static void SetAttackPowerAchievementSender(AttackPowerAchievementSender sender);
    int GetStoredAttackPower() const { return m_nStoredAttackPower; }
    void SetStoredAttackPower(int power) { m_nStoredAttackPower = power; }
    // The player's battle power now, taken as the one shown.
    void StoreCurrentAttackPower();
    // One line "killer (race) > victim (race)" under the broadcast strip; the three newest stay.
    void MakePvpResultMessage(const std::string& killer, int killerRace, const std::string& victim, int victimRace);
    // Outside auto-hunting, once a second: a potion of each kind whose value has fallen to its threshold
    // of the auto-hunt options, highest grade the level allows first (lowest first by the options).
    struct Info_AutoUsePotion {
        int nCurAttr = 0;  // attribute of the current value
        int nFullAttr = 0; // attribute of the full value
        int nKind = 0;     // the potion's second item kind, also its cool-time group
    };
    static constexpr double kPotionCheckSeconds = 1.0;
    void AutoUsePotion();
    const std::vector<Info_AutoUsePotion>& GetPotionList() const { return m_vecPotion; }
    // The button of the next target: by the player's target filters in their priority (outside
    // auto-hunting), else round the players and monsters near the player, nearest first.
    void CreateTargetChangeBtn();
    void TargetChange();
    CButtonControl* GetTargetChangeButton() const { return m_pTargetChange; }
    // The left pane's target list marks the chosen object's row (0: none); the pane registers it.
    using TargetChosenHook = void (*)(uint32_t objectId);
    static void SetTargetChosenHook(TargetChosenHook hook);
    static TargetChosenHook GetTargetChosenHook();
    // The ride button and the portal and storage buttons, made when the player's own object arrives; a
    // later arrival replaces them (one set on the screen).
    void CreateRideBtn();
    void CreatePortalBtn();
    // Every frame: the first portal, or NPC of storage service (6 or 9), nearer than 144 to the player
    // shows its button, and its id is kept for the tap.
    void UpdatePortalButton();
    unsigned GetPortalTargetId() const { return m_nPortalTargetId; }
    CButtonControl* GetPortalButton() const { return m_pPortal; }
    CButtonControl* GetStorageButton() const { return m_pStorage; }
    CButtonControl* GetRideButton() const { return m_pRide; }
    // The ride button's tap: the ride shortcut (slot 15) unless the player cannot move, its cool time
    // runs (a balloon says which) or the bible-war debuff is on.
    void Ride();
    // The experience text's tap: "experience / goal" in a tooltip beside it; a second tap closes it.
    void ShowExpTooltip();
    void LocationBarUpdate(int) {}
    void CreateRaceWarHud() {}
    // The three hunt buttons, the off one shown; made once.
    void CreateAutoHuntBtn();
    // Shows the hunt button of the auto-play driver's state: off, full or half auto-hunting; none while
    // the zone keeps the hunt buttons off.
    enum HuntButton { HUNT_OFF, HUNT_FULL, HUNT_HALF };
    void SetHuntBtnVisible();
    HuntButton GetHuntBtnState() const { return m_eHuntBtn; }
    // The button of a state (null before CreateAutoHuntBtn).
    CButtonControl* GetHuntButton(HuntButton state) const;
    void SetShowHuntButtons(bool show) {
        m_bShowHuntButtons = show;
        SetHuntBtnVisible();
    }
    // Every frame: while a hunt runs (or the auto-run button shows) a fire particle circles the hunt
    // button clockwise from the top, one turn in pi seconds; hidden otherwise and wherever the zone keeps
    // the hunt buttons off.
    void AutoHuntParticlePosUpdate(float dt);
    // The auto-run button in the hunt buttons' place while auto-move runs: made once, removed after.
    void CreateAutoRunBtn();
    void ClearAutoRunBtn();
    // The flash-move button's tap: the player bot offers to take the player to the walk's end at once.
    void FlashMove();
    // Every frame: the auto-attack animation while hunting; while walking somewhere (auto-move) the
    // auto-move animation, the distance left ("P<zones> <m>m" with zones still to cross, else "<m>m"),
    // the flash-move button where the bot allows one and the auto-run button. A zone blocking HUD
    // element 6 shows none of them and ends the frame's update (false).
    bool UpdateAutoPlayIndicators();
    // The orbit angle, shared by every menu (radians, 0 to 2 pi).
    static float GetOrbitAngle() { return s_fOrbitAngle; }
    static void SetOrbitAngle(float angle) { s_fOrbitAngle = angle; }
    plat::scene::Sprite* GetFingerHint() const { return m_pFingerHint; }
    CAniSpritePack* GetAutoAttackAnimation() const { return m_pAutoAttack; }
    CAniSpritePack* GetAutoMoveAnimation() const { return m_pAutoMove; }
    CLabel* GetDistanceLabel() const { return m_pDistance; }
    CButtonControl* GetFlashMoveButton() const { return m_pFlashMove; }
    CButtonControl* GetAutoRunButton() const { return m_pAutoRun; }
    plat::scene::ParticleSystem* GetHuntParticle() const { return m_pHuntParticle; }

    // ---- the zone's HUD ---------------------------------------------------------------------------
    // Every zone entry: the windows that do not survive it closed, the HUD shown again, the zone kind's
    // own windows opened, and the HUD elements the zone's block table forbids hidden.
    void CheckZoneVisibleContent(bool);
    // The windows of the zone's kind (battlefield, siege, agit war); nothing without a zone record.
    void ChangeZoneVisible();
    // HUD elements 1-35 of the block table, each shown or hidden by the active zone's instance type.
    void CheckVisibleHud();
    // A zone that forbids riding (content 3) takes the player off his mount.
    void CheckContentuse();
    // The field HUD as a whole, for the zone's intro: the field alarm list stays hidden.
    void SetVisibleUI(bool visible);
    // Whether the menu buttons may open the main menu in this zone; `ask` says why not in a toast.
    bool IsClickMainMenuOpen(bool ask);
    void SetReopenBattleMatch(bool reopen) { m_bReopenBattleMatch = reopen; }
    int GetPrevZone() const { return m_nPrevZone; }
    // Whether the player is in a party; the party (social/) registers it. Null: never.
    using InPartyHook = bool (*)();
    static void SetInPartyHook(InPartyHook hook);
    // The HUD chat box, which the chat (social/) makes: the zone shows or hides it. Null: no chat box.
    using ChatBoxHook = plat::scene::Node* (*)();
    static void SetChatBoxHook(ChatBoxHook hook);
    static ChatBoxHook GetChatBoxHook();

    // ---- the tier help call ------------------------------------------------------------------------
    // The pending help call as the menu reads it: state 1 a call for help waits, 2 the return to the place
    // before it is offered; the zone it belongs to; the call's picture variant; the return wait left.
    struct HelpCallView {
        int nState = 0;
        int nZone = 0;
        bool bVariant = true;
        double dReturnLeft = 0;
    };
    // The tier state (pvp/) registers them: the pending call, forgetting it, and the answer to the return
    // offer (which forgets it too). Null until registered.
    struct HelpCallHooks {
        HelpCallView (*get)();
        void (*clear)();
        void (*answerReturn)(bool goBack);
    };
    static void SetHelpCallHooks(HelpCallHooks hooks);
    static HelpCallHooks GetHelpCallHooks();

    // ---- the dungeons' in-game displays --------------------------------------------------------------
    // The dungeons (dungeon/) register them: whether the boss-dungeon HUD stands, making it (null when it
    // cannot be made), taking it off the HUD layer; and the event-dungeon HUD's first fill once made.
    // Null until registered.
    struct DungeonHudHooks {
        bool (*bossHudExists)();
        CFrameLayer* (*createBossHud)();
        void (*removeBossHud)();
        void (*fillEventHud)(CFrameLayer* hud);
        // The special (instance type 22) and virtual (23) dungeons' displays, made under this menu.
        void (*createSpecialHud)();
        void (*createVirtualHud)();
    };
    static void SetDungeonHudHooks(DungeonHudHooks hooks);

    // ---- the chat macro bar of the PvP zones ----------------------------------------------------------
    // The bar (pvp/) registers them: the channel its macros go to, and emptying the siege's chat list.
    // Null until registered.
    static constexpr int kChatMacroSiege = 1;
    static constexpr int kChatMacroBattleField = 2;
    static constexpr int kChatMacroTerritoryWar = 3;
    struct ChatMacroHooks {
        void (*setKind)(int kind);
        void (*clearSiegeChat)();
    };
    static void SetChatMacroHooks(ChatMacroHooks hooks);
    // A call for help arrived: the button blinks with the call's picture, unless the zone blocks it.
    void SetHelpCall();
    // The return offer arrived or was withdrawn: the recall button blinks, or the call is forgotten.
    void SetHelpCallBeforeZone();
    // The button's tap: the help popup for a call; for an offer, the wait left or the question.
    void ClickHelpCall();
    void OnHelpCallBeforeZone(CEvent* event);

    CWndBuffDisplay* GetMyBuffDisplay() const { return m_pBuffDisplay; }
    // What the phone row shows, for the views that read it.
    plat::scene::Sprite* GetSignalBar(int i) const { return i >= 0 && i < 3 ? m_pSignal[i] : nullptr; }
    CLabel* GetNetworkLabel() const { return m_pNetworkLabel; }
    CLabel* GetExpLabel() const { return m_pExpLabel; }
    CProgressBar* GetExpBar() const { return m_pExpBar; }
    CProgressBar* GetBatteryGauge() const { return m_pBatteryGauge; }
    plat::scene::Label* GetBatteryLabel() const { return m_pBatteryLabel; }
    CButtonControl* GetHelpCallButton() const { return m_pHelpCall; }
    plat::scene::Node* GetPvpLines() const { return m_pPvpLines; }
    CAttackPowerBaseMgr* GetAttackPower() const { return m_pAttackPower; }

    // Written by the Android side's callbacks, which may come from its own thread.
    std::atomic<int> m_nWifiLevel{0};
    std::atomic<int> m_nBatteryLevel{0};
    HuntButton m_eHuntBtn = HUNT_OFF;

    // Makes one kill line under the container and gives it (null: none); pvp/ registers it (the line's
    // window is theirs). Null: nothing drawn.
    using PvpLineHook = plat::scene::Node* (*)(plat::scene::Node* container, const std::string& killer, int killerRace,
                                               const std::string& victim, int victimRace);
    static void SetPvpLineHook(PvpLineHook hook);
    static PvpLineHook GetPvpLineHook();
    // Every frame the notice badges follow the game's clock; the notice manager registers it.
    using NoticeClockHook = void (*)();
    static void SetNoticeClockHook(NoticeClockHook hook);
    // Makes the HUD minimap as a child of the menu and gives it (null: none); the maps register it.
    using MiniMapHook = CFrameLayer* (*)(CFrameLayer* menu);
    static void SetMiniMapHook(MiniMapHook hook);
    // The minimap the menu made, or null.
    CFrameLayer* GetMiniMap() const { return m_pMiniMap; }
    // On each zone join, after the zone's windows: the running events' own windows (the event popup that
    // opens by itself once); the events register it. Null: nothing.
    using ZoneJoinEventsHook = void (*)();
    static void SetZoneJoinEventsHook(ZoneJoinEventsHook hook);
    static ZoneJoinEventsHook GetZoneJoinEventsHook();

private:
    void Make();
    void OnButton_BuffPopup();
    // The portal and storage buttons: the object they show is moved to or asked, by the event's id.
    void OnButton_PortalTarget(CEvent* event);
    void MakeBackTouchBtn();
    void CreateAttackPowerAlarm();
    // The broadcast strip, its bottom-left corner half its width left of the HUD's centre, 160 points above it.
    void CreateHudNotice();
    void CreateExpBar();
    void SetPhoneInfo();
    void UpdateSignalBars();
    void UpdateNetworkLabel();
    void PvpResultMessageSort();

    void ResetZoneHud();
    void OpenZoneKindWindows(const CZoneInstance& instance);
    void SetElementVisible(int element, bool visible);
    void ShowHelpCallButton(const char* image);

    int m_nPrevZone = 0;
    bool m_bReopenBattleMatch = false;
    plat::scene::Node* m_pBackTouch = nullptr;
    plat::scene::Sprite* m_pPowerCaption = nullptr;
    CTimer<double> m_potionTimer;
    std::vector<Info_AutoUsePotion> m_vecPotion{{10, 8, 14}, {11, 9, 15}};
    static constexpr int kNoShownLevel = -1000;
    int m_nShownWifiLevel = kNoShownLevel;
    int m_nShownBatteryLevel = kNoShownLevel; // the level the gauge and label show
    int m_nStoredAttackPower = 0;
    plat::scene::Sprite* m_pSignal[3] = {};
    CLabel* m_pNetworkLabel = nullptr;
    CProgressBar* m_pBatteryGauge = nullptr;
    CLabel* m_pExpLabel = nullptr;
    CProgressBar* m_pExpBar = nullptr;
    CButtonControl* m_pHelpCall = nullptr;
    CButtonControl* m_pTargetChange = nullptr;
    plat::scene::Node* m_pExpTouch = nullptr;
    CButtonControl* m_pRide = nullptr;
    CButtonControl* m_pPortal = nullptr;
    CButtonControl* m_pStorage = nullptr;
    plat::scene::Node* m_pRideBackdrop = nullptr;
    plat::scene::Node* m_pPortalBackdrop = nullptr;
    unsigned m_nPortalTargetId = 0;
    std::vector<CObj2D*> m_vecPortalCandidates;
    unsigned m_nPortalListChanges = 0;
    bool m_bPortalListTaken = false;
    CButtonControl* m_pBuffPopup = nullptr;
    plat::scene::Node* m_pPvpLines = nullptr;
    CAttackPowerBaseMgr* m_pAttackPower = nullptr;
    plat::scene::Label* m_pBatteryLabel = nullptr;
    CButtonControl* m_pHuntFull = nullptr;
    CButtonControl* m_pHuntHalf = nullptr;
    CButtonControl* m_pHuntOff = nullptr;
    bool m_bShowHuntButtons = true;
    plat::scene::Sprite* m_pFingerHint = nullptr;
    CAniSpritePack* m_pAutoAttack = nullptr;
    CAniSpritePack* m_pAutoMove = nullptr;
    CLabel* m_pDistance = nullptr;
    CButtonControl* m_pFlashMove = nullptr;
    CButtonControl* m_pAutoRun = nullptr;
    plat::scene::ParticleSystem* m_pHuntParticle = nullptr;
    static inline float s_fOrbitAngle = 0;
    CWndBuffDisplay* m_pBuffDisplay = nullptr;
    CFrameLayer* m_pMiniMap = nullptr;
};
