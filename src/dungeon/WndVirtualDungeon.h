#pragma once
#include "platform/scene/control.h"
#include "ui/FrameLayer.h"

// The charge ticket of training time.
constexpr int kVirtualChargeTicket = 18027;

// The training window: free and charged time 1408/1409 with their bars 1555/1556, the ruby and gold
// displays 1080/1278, the rates 1374 (gold), 1373 (experience), 1372 (items), the shop buttons 1043
// (ruby) and 1054 (gold), enter through the zone-move question 1055, charge 1056 and enter at once 1057.
// Closing it marks badge 21 seen.
class CWndMainVirtualDungeon : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainVirtualDungeon)
public:
    static constexpr int kFrameId = 1317;
    enum {
        kFree = 1408,
        kCash = 1409,
        kFreeBar = 1555,
        kCashBar = 1556,
        kRuby = 1080,
        kGold = 1278,
        kGoldRate = 1374,
        kExpRate = 1373,
        kItemRate = 1372,
        kShopRuby = 1043,
        kShopGold = 1054,
        kEnter = 1055,
        kCharge = 1056,
        kEnterNow = 1057
    };
    static constexpr const char* kMoveKey = "CWndMainVirtualDungeon";

    ~CWndMainVirtualDungeon() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;
    void OnButton_ShopRuby();
    void OnButton_ShopGold();
    // Enter asks first about a phasing zone; enter-now does not.
    void OnButton_Enter();
    void OnButton_EnterNow();

    void UpdateInfo() { UpdateString(); }
    void UpdateString();
    void UpdateGoldCash();
    // Opens the charge popup when the maximum leaves room for more than one started hour.
    void ChargingTrainingTime();

private:
    void Enter(bool atOnce);
};

// The charge popup: the slide bar 1264 with one step less 1054 and more 1055, charge 1043, the charged
// minutes 1382, "%d / %d 시간" 1404, and either the ticket group (1407, 1408 owned, 1411 needed) or the
// ruby group (1409, 1080 balance, 1076 price).
class CWndMainVirtualDungeonPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainVirtualDungeonPopup)
public:
    static constexpr int kFrameId = 1324;
    enum {
        kSlider = 1264,
        kLess = 1054,
        kMore = 1055,
        kChargeButton = 1043,
        kMinutes = 1382,
        kSteps = 1404,
        kTicketGroup = 1407,
        kTicketsOwned = 1408,
        kTicketsNeeded = 1411,
        kRubyGroup = 1409,
        kRubyBalance = 1080,
        kRubyPrice = 1076
    };

    ~CWndMainVirtualDungeonPopup() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;
    // One hour less or more to charge, within 0 and the most.
    void OnButton_Less();
    void OnButton_More();

    void UpdateInfo();
    void UpdatePosition();
    void UpdateString(bool setSlider);
    void OnSliderPotionChanged(plat::core::Ref* sender, plat::scene::Control::EventType event);
    // The slider's position as a whole step: the nearest one.
    void SelectFromSlider(float value);
    int GetSelectCount() const { return m_selectCount; }
    int GetMaxCount() const { return m_maxCount; }
    // The one-hour steps still chargeable with `cashSeconds` charged under a maximum of `maxMinutes`: a
    // started hour counts whole.
    static int ChargeableHours(int cashSeconds, int maxMinutes);

private:
    void Charge();

    int m_selectCount = 0;
    int m_maxCount = 10;
};

// The time display inside a training zone: the free and charged bars 1556 and 1557, experience 1293 and
// gold 1278 gained, refreshed every 0.33 s.
class CWndMainVirtualDungeonTime : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainVirtualDungeonTime)
public:
    static constexpr int kFrameId = 1338;
    enum { kFreeBar = 1556, kCashBar = 1557, kExp = 1293, kGoldGained = 1278, kHidden = 1393 };

    ~CWndMainVirtualDungeonTime() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    void InitTimeInfo();
    void UpdateExpGoldInfo(int experience, int gold);
    void RunTimeAction(plat::scene::Node* node);
};
