#pragma once
#include <string>

#include "core/Timer.h"
#include "ui/FrameLayer.h"

class CSprPack;
namespace plat::scene {
class Sprite;
}

// The versus screen (1009) over the load of an arena zone: both fighters' class icons, "Lv." lines,
// ranks and scores. The loading window builds it, at z 100 under itself; the match info refreshes it.
// It takes no input.
class CWndBattleMatchLoading : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattleMatchLoading)
public:
    static constexpr int kFrameId = 1009;
    enum {
        kOwnIcon = 1518,
        kOwnName = 1371,
        kOwnRank = 1409,
        kOwnScore = 1410,
        kOtherIcon = 1529,
        kOtherName = 1404,
        kOtherRank = 1411,
        kOtherScore = 1372,
        kHiddenLabel = 1407,
        kHiddenButton = 1043
    };

    ~CWndBattleMatchLoading() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref*, int) override {}
    // Both sides from the arena state's two records.
    void OnInitWindow();
    void OnEndLoading() {}
};

// The running arena match (1010): an empty second, then the count 4, 3, 2, 1 a second each, the fight
// banner, and 0.7 s later the touch blocker goes and auto-hunting takes over; from then the match clock
// runs down (on past 0 until the result closes the HUD). Both fighters' HP gauges, "Lv." lines and class
// icons stay up throughout. The field menu opens it in an arena zone; the result closes it.
class CWndBattleMatchStart : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattleMatchStart)
public:
    static constexpr int kFrameId = 1010;
    enum {
        kOwnGauge = 1555,
        kOtherGauge = 1556,
        kSpareGauge = 1557,
        kCountPlace = 1371,
        kOwnName = 1393,
        kOtherName = 1404,
        kOwnIcon = 1529,
        kOtherIcon = 1540,
        kClock = 1407
    };
    enum { kCounting = 0, kBanner = 1, kStarting = 2, kRunning = 3 };
    static constexpr int kFirstCount = 5;
    static constexpr double kBannerPause = 0.7;

    CWndBattleMatchStart();
    ~CWndBattleMatchStart() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref*, int) override {}
    void OnUpdate(float dt) override;

    // Both HP gauges: the player's, and the selected object's (else the first other mover that is no
    // pet); a missing or dead opponent leaves its gauge as it was.
    void UpdateStatus();
    void MakeHPBar();
    void SetFightEffect();
    // With false the summoned pet's figure in the zone is scaled to 0.
    void SetPetVisible(bool visible);
    // A new sprite of cell `index` of the pack: its sheet, rectangle and anchor, flipped by its flag; an
    // empty sprite for an index outside the pack (or no pack).
    static plat::scene::Sprite* GetSprite(CSprPack* pack, int index);

    int GetPhase() const { return m_nPhase; }
    int GetCount() const { return m_nCount; }
    plat::scene::Sprite* GetCountSprite() const { return m_pCountSprite; }
    float GetRemainTime() const { return m_fRemainTime; }

private:
    void ShowClock();
    // The count sprite shows cell `index` of the count pack (nothing without the pack or the cell).
    void ShowCell(int index);

    CTimer<double> m_tmStep;
    int m_nCount = kFirstCount;
    plat::scene::Sprite* m_pCountSprite = nullptr; // a child
    CSprPack* m_pCountPack = nullptr;              // one reference, the HUD's own copy
    int m_nPhase = kCounting;
    float m_fRemainTime = 0;
};
