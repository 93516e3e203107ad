#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "core/TemplateBitArray.h"
#include "ui/FrameLayer.h"

class CButtonControl;
class CEvent;
class CLabel;
class CZone2D;

// What the menu bar asks of the feature floors above it (punitive force, events, bible war, transforms,
// the community window and the leave requests of their instances). The highest of those floors
// registers the answer; until then every test answers false and every request is logged unsent.
struct IMenuBarContents {
    virtual bool IsPunitiveForceEntry() = 0;
    // An event buff, attendance, exchange, event-dungeon, support or campaign event to show.
    virtual bool IsEventPopupShown() = 0;
    virtual bool IsBibleWarStart() = 0;
    virtual bool HasTransformRedraw() = 0;
    virtual void UpdateTransformRedrawExpiry() = 0;
    virtual void UpdateCommunity(float dt) = 0;
    enum Request {
        FIELD_BOSS_RESULT,
        BIBLE_WAR_OUT,
        VIRTUAL_DUNGEON_OUT,
        GUILD_DUNGEON_EXIT,
        PUNITIVE_FORCE_OUT,
        SPECIAL_DUNGEON_OUT,
        LABYRINTH_OUT,
        EVENT_DUNGEON_OUT,
        AGIT_WAR_OUT,
        SIEGE_EXIT,
        FRIENDS_UPDATE,
    };
    // False when the client has no sender for it (logged by the bar).
    virtual bool Send(Request request) = 0;

protected:
    ~IMenuBarContents() = default;
};

// The HUD menu bar in the top-right corner, left of the minimap: mail, shop, bag, the main menu and the
// notice button with its count in the top row; below them the timed alarms (event popup, field boss,
// its result, punitive force, bible war), the transform-redraw button and the leave buttons of the
// instances. Built in code by the HUD layer (frame id 12); not made by class name. The zone layer's
// delayed slot 5 runs its once-a-second update.
class CWndSubMenu : public CFrameLayer {
    RTTI_DECLARE(CWndSubMenu)
public:
    static constexpr int kFrameId = 12;
    // Control ids of the buttons.
    enum : int {
        ID_MAIL = 158,
        ID_SETTINGS = 200,
        ID_SHOP = 201,
        ID_INVENTORY = 199,
        ID_MAIN_MENU = 197,
        ID_NOTICE = 220,
        ID_EVENT_POPUP = 57,
        ID_FIELD_BOSS = 216,
        ID_FIELD_BOSS_RESULT = 19,
        ID_PUNITIVE_FORCE = 221,
        ID_BIBLE_WAR = 228,
        ID_EXIT_PHASING = 17,
        ID_EXIT_INSTANCE = 18,
        ID_EXIT_VIRTUAL = 217,
        ID_EXIT_GUILD_DUNGEON = 86,
        ID_EXIT_PUNITIVE = 222,
        ID_EXIT_SPECIAL = 223,
        ID_EXIT_LABYRINTH = 225,
        ID_EXIT_ZONE = 87,
        ID_TRANSFORM_REDRAW = 227,
    };
    static constexpr int kBackTouchTag = -123;
    static constexpr int kBlinkTag = 1234;
    static constexpr int kResultBlinkTag = 1111;
    static constexpr int kMainMenuFrameId = 1060;
    static constexpr int kSettingsFirstTab = 1686;

    static CWndSubMenu* create();
    static CWndSubMenu* GetInstance() { return m_pInstance; }
    static void ClearInstance();
    // Null puts back the answers of a client without the feature floors.
    static void SetContents(IMenuBarContents* contents);
    static IMenuBarContents* GetContents();

    ~CWndSubMenu() override;
    bool init() override;
    int GetFrameId() const override { return kFrameId; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    using CFrameLayer::InitGuideFrame; // the other overloads stay callable
    void InitGuideFrame() {}

    // The time since the last call: once a whole second has gathered (the rest dropped), the timers
    // and the zone's button places, while the bar shows.
    void OnUpdate(float dt) override;
    // The gathered time starts again from 0 (a reset of the client).
    static void ResetUpdateClock() { s_fAccumulated = 0; }
    // What the timers read, taken once for a whole update: the calendar, the zone's instance type, HUD
    // block 21 and whether the main menu is open.
    struct TimerState {
        tm now{};
        int instanceType = 0;
        bool blocked = false;
        bool mainMenuOpen = false;
    };
    static TimerState ReadTimerState();
    void OnUpdateFieldBossTime() { OnUpdateFieldBossTime(ReadTimerState()); }
    void OnUpdatePunitiveforceTime() { OnUpdatePunitiveforceTime(ReadTimerState()); }
    void OnUpdateEventPopUp() { OnUpdateEventPopUp(ReadTimerState()); }
    void OnUpdateBibleWarTime() { OnUpdateBibleWarTime(ReadTimerState()); }
    void OnUpdateFieldBossTime(const TimerState& state);
    void OnUpdatePunitiveforceTime(const TimerState& state);
    void OnUpdateEventPopUp(const TimerState& state);
    void OnUpdateBibleWarTime(const TimerState& state);
    void OnUpdateFiveTime() {}
    void UpdateBtnPosition();
    CButtonControl* GetInventoryButton() const { return m_pInventory; }
    void SetBibleWarBtnImg(int state);
    int GetBibleWarImgState() const { return m_nBibleWarImg; }
    int GetBibleWarImgLoads() const { return m_nBibleWarImgLoads; }

    // The notice button's count of lit notices: shown and blinking above 0, hidden at 0 and whenever the
    // mail button is hidden.
    void SetGameNoticeVisible(int count);
    void SetRemainMailData(int box, bool unread);
    void SetMailData(uint32_t bits) { m_mailBits.SetData(bits); }
    const CTemplateBitArray<uint32_t>& GetMailBits() const { return m_mailBits; }
    // Evaluates the mail notice again (type 13) through the notice manager, which registers itself, and
    // the open mailbox's badges.
    void UpdateMailBadge();
    using CheckNoticeHook = bool (*)(int type, bool forceOn);
    static void SetCheckNoticeHook(CheckNoticeHook hook);
    // The open mailbox's badges follow the flags; the mailbox registers itself.
    using MailBadgeHook = void (*)();
    static void SetMailBadgeHook(MailBadgeHook hook);
    // The button is disabled for 0.01 s after its window closed, so that the closing touch cannot open
    // it again.
    void EnableGameNoticeBtn();
    void EnableMenuBtn();
    void NoticeNotEnoughInventory();
    void SetFieldBossResultAlarmVisible(bool show, float blinks);
    void UpdateVisibleTransformRedrawBtn();
    void SetVisibleAndNoUpdateSubMenu(bool shown);
    void SetVisibleExitPhasingZoneBtn(bool shown) { SetShown(m_pExitPhasing, shown); }
    void SetVisibleExitInstanceDungeonBtn(bool shown) { SetShown(m_pExitInstance, shown); }
    void SetVisibleExitVirtualDungeonBtn(bool shown) { SetShown(m_pExitVirtual, shown); }
    void SetVisibleExitPunitiveForceBtn(bool shown) { SetShown(m_pExitPunitive, shown); }
    void SetVisibleExitSpecialDungeonBtn(bool shown) { SetShown(m_pExitSpecial, shown); }
    void SetVisibleExitLabyrinthBtn(bool shown) { SetShown(m_pExitLabyrinth, shown); }
    void SetVisibleExitGuildDungeonBtn(bool shown) { SetShown(m_pExitGuildDungeon, shown); }
    void SetVisibleExitZoneBtn(bool shown) { SetShown(m_pExitZone, shown); }
    // Every leave button hidden, then the one the zone asks for shown (CZoneLayer2D::GetExitButton).
    void ShowLeaveButtonForZone(const CZone2D* zone);
    // Every leave button hidden, then the one named (a CZoneLayer2D::EExitButton) shown.
    void ShowLeaveButton(int button);
    // Hooks that have nothing to do in this client.
    void CreateLocationBar() {}
    void TopBarHiddenAction(bool, bool) {}
    void ForcedGuideTopBarShow() {}
    void SetAdventureBtnBadge() {}
    void BossEventCheck() {}
    void CheckSuggestEquip() {}
    void OnSuggestEquip() {}

    // The leave-base question's answer; the PvP toggle (without an event: the zone's own switch-off).
    void OnHome(CEvent* event);
    void OnPVPMode(CEvent* event);
    void OnLetterBtn();
    void OnRepairBtn() {}

    CButtonControl* GetButton(int id) const;
    CLabel* GetNoticeCountLabel() const { return m_pNoticeCount; }
    CLabel* GetFieldBossLabel() const { return m_pFieldBossTime; }
    CLabel* GetPunitiveForceLabel() const { return m_pPunitiveTime; }
    CLabel* GetBibleWarLabel() const { return m_pBibleWarTime; }
    const std::vector<CButtonControl*>& GetMainButtons() const { return m_vecMainBtn; }
    int GetRowY() const { return m_nRowY; }

    static CWndSubMenu* m_pInstance;

private:
    CButtonControl* MakeBtn(int id, const std::string& image, float x, float y);
    CButtonControl* MakeMainBtn(int id, const std::string& image, float x, float y);
    void CreateTopMenu();
    CLabel* MakeTimerLabel(CButtonControl* button, float x);
    static void SetShown(CButtonControl* button, bool shown);
    static plat::scene::Node* NormalImage(CButtonControl* button);
    void DisableForAMoment(CButtonControl* button);
    void Ask(const std::string& text, void (*onYes)());
    void AskLeavePhasing();
    bool Refused() const;
    void OnButton_Mail();
    void OnButton_Shop();
    void OnButton_Inventory();
    void OnButton_MainMenu();
    void OnButton_Settings();
    void OnButton_Notice();
    void OnButton_EventPopup();
    void OnButton_FieldBoss();
    void OnButton_FieldBossResult();
    void OnButton_PunitiveForce();
    void OnButton_BibleWar();
    void OnButton_TransformRedraw();
    void OnButton_ExitInstance();
    void OnButton_ExitVirtual();
    void OnButton_ExitGuildDungeon();
    void OnButton_ExitPunitive();
    void OnButton_ExitSpecial();
    void OnButton_ExitLabyrinth();
    void OnButton_ExitZone();
    void OnButton_Home();
    void OnButton_PcCafe();
    void OnButton_TopBar(CEvent* event);
    void OnButton_FriendsUpdate();
    void OnButton_BossDungeon();
    void OnButton_Reward();
    void OnButton_CloseSummaryPages();

    static inline float s_fAccumulated = 0;
    int m_nRowY = 0;
    CButtonControl* m_pEventPopup = nullptr;
    CButtonControl* m_pPunitiveForce = nullptr;
    CButtonControl* m_pFieldBoss = nullptr;
    CButtonControl* m_pNotice = nullptr;
    CButtonControl* m_pShop = nullptr;
    CButtonControl* m_pMainMenu = nullptr;
    CButtonControl* m_pInventory = nullptr;
    CButtonControl* m_pMail = nullptr;
    CButtonControl* m_pTransformRedraw = nullptr;
    int m_nBibleWarImg = -1;
    int m_nBibleWarImgLoads = 0;
    CButtonControl* m_pBibleWar = nullptr;
    CButtonControl* m_pExitPhasing = nullptr;
    CButtonControl* m_pExitInstance = nullptr;
    CButtonControl* m_pExitVirtual = nullptr;
    CButtonControl* m_pExitPunitive = nullptr;
    CButtonControl* m_pExitSpecial = nullptr;
    CButtonControl* m_pExitLabyrinth = nullptr;
    CButtonControl* m_pExitGuildDungeon = nullptr;
    CButtonControl* m_pExitZone = nullptr;
    CButtonControl* m_pFieldBossResult = nullptr;
    CButtonControl* m_pSettings = nullptr;
    CLabel* m_pFieldBossTime = nullptr;
    CLabel* m_pPunitiveTime = nullptr;
    CLabel* m_pBibleWarTime = nullptr;
    CLabel* m_pNoticeCount = nullptr;
    std::vector<CButtonControl*> m_vecMainBtn;
    CTemplateBitArray<uint32_t> m_mailBits;
    plat::core::Vec2 m_exitPos, m_settingsPos, m_shopPos;
};

// The same instance as CWndSubMenu::GetInstance.
extern CWndSubMenu* CWndSubMenuInstance;

// The field-boss countdown at that calendar time: "MM:SS" in the last ten minutes before 04:00, 08:00,
// 12:00, 16:00, 20:00 and midnight (09:59 down to 00:01), else empty.
std::string FieldBossCountdown(const tm& now);
// The punitive force's time to the next full hour, "MM:SS"; empty at minute 0.
std::string PunitiveForceCountdown(const tm& now);
