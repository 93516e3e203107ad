#pragma once
#include <array>

#include "ui/FrameLayer.h"

// The arena's result windows (win 1012, lose 1013), opened by name when a match ends with the result and
// its seven values in message order: score after the match, score change, gold, second reward, an unused
// value, a further figure of the win, and the figure shown from 5000 points on. Below 5000 points the
// score still missing to the next tier shows instead of that last figure. The main button (1043) sends
// the leave acknowledgement and closes the window.
class CWndBattleResultBase : public CFrameLayer {
public:
    using Values = std::array<int, 7>;
    enum {
        kScore = 1407,
        kWinFigure = 1408,
        kChange = 1409,
        kNextNode = 1410,
        kNextScore = 1411,
        kTopLeft = 1372,
        kTopFigure = 1373,
        kGold = 1278,
        kSecond = 1293,
        kLeave = 1043,
        kSecondButton = 1054
    };
    static constexpr int kTopScore = 5000;

    void SetBattleMatchResult(int result, const Values& values);
    int GetResult() const { return m_nResult; }
    const Values& GetValues() const { return m_aValues; }

    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

protected:
    virtual bool IsWin() const = 0;
    // The third node hidden with the top figure below 5000 points.
    virtual int TopRightNode() const = 0;

private:
    void OnButton_Leave();
    // The win's second button leaves too; the window stays.
    void OnButton_Second();
    // Sends the leave acknowledgement once: the second press of a button that keeps the window sends
    // nothing more.
    void Leave();

    int m_nResult = 0;
    Values m_aValues{};
    bool m_bLeft = false;
};

class CWndBattleResultWin : public CWndBattleResultBase {
    FRAME_INSTANCE_DECLARE(CWndBattleResultWin)
public:
    static constexpr int kFrameId = 1012;
    ~CWndBattleResultWin() override;
    int GetFrameId() const override { return kFrameId; }

protected:
    bool IsWin() const override { return true; }
    int TopRightNode() const override { return 1374; }
};

class CWndBattleResultLose : public CWndBattleResultBase {
    FRAME_INSTANCE_DECLARE(CWndBattleResultLose)
public:
    static constexpr int kFrameId = 1013;
    ~CWndBattleResultLose() override;
    int GetFrameId() const override { return kFrameId; }

protected:
    bool IsWin() const override { return false; }
    int TopRightNode() const override { return 1382; }
};
