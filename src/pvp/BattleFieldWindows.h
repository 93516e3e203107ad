#pragma once
#include <vector>

#include "pvp/BattleFieldManager.h"
#include "ui/FrameLayer.h"

// The battlefield's result window (1089) and its entry countdown popup (1132), opened by name by the
// battlefield's messages. So far each keeps what it was given; their drawing is still to come.
class CWndBattleFieldResult : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattleFieldResult)
public:
    int GetFrameId() const override;
    // The rows, the result byte and the player's two reward values.
    void SetInfo(const std::vector<BattleFieldUser>& rows, int result, int reward1, int reward2) {
        m_vecRows = rows;
        m_nResult = result;
        m_nReward1 = reward1;
        m_nReward2 = reward2;
    }
    const std::vector<BattleFieldUser>& GetRows() const { return m_vecRows; }
    int GetResult() const { return m_nResult; }
    int GetReward1() const { return m_nReward1; }
    int GetReward2() const { return m_nReward2; }

private:
    std::vector<BattleFieldUser> m_vecRows;
    int m_nResult = 0;
    int m_nReward1 = 0;
    int m_nReward2 = 0;
};

class CWndBattleFieldGameJoinPopUp : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattleFieldGameJoinPopUp)
public:
    int GetFrameId() const override;
    void SetJoinCountDown(int seconds) { m_nSeconds = seconds; }
    int GetJoinCountDown() const { return m_nSeconds; }

private:
    int m_nSeconds = 0;
};
