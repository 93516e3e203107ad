#pragma once
#include "platform/core/geometry.h"
#include "platform/scene/control.h"
#include "ui/FrameLayer.h"

// The body of the donation popup (frame 1910): a slide bar over the day's donation steps left of the
// chosen kind (gold or the donation item), what the steps give and cost, and the donate button (1085).
class CWndMainGuildDonateList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainGuildDonateList)
public:
    static constexpr int kFrameId = 1910;
    enum : int {
        kLess = 1043,
        kMore = 1054,
        kDonate = 1055,
        kSlider = 1264,
        kGold = 1278,
        kGoldToGive = 1279,
        kGain1 = 1404,
        kGain2 = 1407,
        kGoldCaption1 = 1408,
        kGoldCaption2 = 1409,
        kItemCaption1 = 1410,
        kItemCaption2 = 1411,
        kItemsHeld = 1372,
        kItemsToGive = 1373,
        kCount = 1374,
        kSeals = 1375,
        kCountCaption = 1376,
        kGoldMark = 1379,
        kItemMark = 1383,
        kGoldPicture = 1518,
        kItemPicture = 1529
    };

    ~CWndMainGuildDonateList() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetTab(int tab);
    void OnSliderPotionChanged(plat::core::Ref* sender, plat::scene::Control::EventType event);
    void DonateCompleteCheck(int steps);
    bool IsGoldMode() const { return m_bGold; }
    // The steps of the day left in the current kind.
    int StepsLeft() const;

private:
    void OnButton_Less();
    void OnButton_More();
    void Donate();
    void Step(int by);

    bool m_bGold = true;
};

// The donation popup (frame 1911): the gold (1686) and item (1690) tabs over the body, which stands at
// the layout's place 1018. It opens on the gold tab; a donation closes it.
class CWndMainGuildDonatePopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainGuildDonatePopup)
public:
    static constexpr int kFrameId = 1911;
    enum : int { kTabGold = 1686, kTabItem = 1690, kBodyPlace = 1018 };

    ~CWndMainGuildDonatePopup() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;
    void SetBeginTab();

private:
    // The body shows the tab's kind.
    void OnTab(int tab);
    plat::core::Vec2 m_vBodyPosition;
};
