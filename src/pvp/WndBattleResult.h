#pragma once
#include <array>

#include "ui/FrameLayer.h"

// The arena's result windows (win 1012, lose 1013), opened by name when a match ends. So far each keeps
// the result the server sent (the result and its seven values); the screens' drawing is still to come.
class CWndBattleResultBase : public CFrameLayer {
public:
    using Values = std::array<int, 7>;
    void SetBattleMatchResult(int result, const Values& values) {
        m_nResult = result;
        m_aValues = values;
    }
    int GetResult() const { return m_nResult; }
    const Values& GetValues() const { return m_aValues; }

private:
    int m_nResult = 0;
    Values m_aValues{};
};

class CWndBattleResultWin : public CWndBattleResultBase {
    FRAME_INSTANCE_DECLARE(CWndBattleResultWin)
public:
    int GetFrameId() const override;
};

class CWndBattleResultLose : public CWndBattleResultBase {
    FRAME_INSTANCE_DECLARE(CWndBattleResultLose)
public:
    int GetFrameId() const override;
};
