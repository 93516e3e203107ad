#pragma once
#include <vector>

#include "ui/FrameLayer.h"

class CEvent;
struct FiveBattleUserInfo;

// The five-battle versus screen (1561) over the zone-loading window while a matched game is entered:
// the ten matched players' class icons and names, slayers in the five places on the left, then anyone
// in the five on the right. The loading window builds it (at z 100) when the five-battle state says a
// game is being entered. It takes no input.
class CWndFiveBattleVsLoading : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndFiveBattleVsLoading)
public:
    static constexpr int kFrameId = 1561;
    static constexpr int kSlots = 10;
    // Places 1-10: image and label ids.
    static constexpr int kIcons[kSlots] = {1524, 1525, 1526, 1527, 1528, 1519, 1520, 1521, 1522, 1523};
    static constexpr int kNames[kSlots] = {1408, 1409, 1410, 1411, 1372, 1371, 1382, 1393, 1404, 1407};

    static CWndFiveBattleVsLoading* create();
    ~CWndFiveBattleVsLoading() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }

    // The places from the matched players.
    void InitInfo();
    // Which player (index into `players`) each place shows, -1 for an empty place: the first five take
    // the players in order while they are slayers (race 1), the first of another race stops them; the
    // last five take the next players whatever their race.
    static std::vector<int> PlaceOrder(const std::vector<FiveBattleUserInfo>& players);
};

// The five-battle HUD (1573) in the five-battle zone: its layout only, refreshed every second with
// nothing to change.
class CWndFiveBattleIngame : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndFiveBattleIngame)
public:
    static constexpr int kFrameId = 1573;

    ~CWndFiveBattleIngame() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }
    void OnUpdate(float) override {}
    void UpdateLabel() {}
};

// The five-battle win (1570) and lose (1568) windows: their layouts only; their buttons do nothing and
// the close is the base close.
class CWndFiveBattleResultWin : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndFiveBattleResultWin)
public:
    static constexpr int kFrameId = 1570;
    ~CWndFiveBattleResultWin() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }
};

class CWndFiveBattleResultLose : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndFiveBattleResultLose)
public:
    static constexpr int kFrameId = 1568;
    ~CWndFiveBattleResultLose() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }
};
