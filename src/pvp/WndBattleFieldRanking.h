#pragma once
#include <array>
#include <vector>

#include "pvp/BattleFieldManager.h"
#include "ui/FrameLayer.h"

class CLabelControl;

// One row of the live ranking: rank, name and three war values.
struct CBattleFieldRankingInfoLabel {
    CLabelControl* pRank = nullptr;
    CLabelControl* pName = nullptr;
    CLabelControl* pFirst = nullptr;
    CLabelControl* pSecond = nullptr;
    CLabelControl* pThird = nullptr;
};

// The live top six of a running battle (frame 1095) at the HUD's left edge, asked for again every 3 s
// (2742), names in their side's colour (grey for a player away). It slides in and out over 0.3 s.
class CWndBattleFieldRanking : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattleFieldRanking)
public:
    static constexpr int kRows = 6;
    static constexpr float kRefreshSeconds = 3.0f;
    static constexpr float kSlideSeconds = 0.3f;
    // Label ids per row: rank, name, first, second, third value.
    static constexpr int kLabels[kRows][5] = {{1408, 1407, 1404, 1386, 1394}, {1411, 1410, 1409, 1387, 1395},
                                              {1374, 1373, 1372, 1388, 1396}, {1377, 1376, 1375, 1389, 1397},
                                              {1380, 1379, 1378, 1390, 1398}, {1384, 1383, 1381, 1391, 1399}};

    ~CWndBattleFieldRanking() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnUpdate(float dt) override;

    // Highest score first, equal scores in the order received; the top six fill the rows.
    void SetRankWithSort(std::vector<BattleFieldUser>& players);
    static void SortByScore(std::vector<BattleFieldUser>& players);
    void SetAction();
    bool GetAction() const { return m_bShown; }
    void SetBeginAction();
    void SetOriginPos();
    void SetLabelGroup();
    const CBattleFieldRankingInfoLabel& GetRow(int i) const { return m_rows[static_cast<size_t>(i)]; }

private:
    float ParkedX() const;

    std::array<CBattleFieldRankingInfoLabel, kRows> m_rows{};
    bool m_bShown = true;
    bool m_bOriginSet = false;
    plat::core::Vec2 m_origin;
    float m_fRefresh = 0;
};
