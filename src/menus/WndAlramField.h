#pragma once
#include <string>

#include "core/Timer.h"
#include "ui/FrameLayer.h"

class CButtonControl;
class CScrollControl;

// The field alarm list near the right bottom of the HUD (frame 29, made in code): other parts tell it
// when their alarms start or end. Of its buttons the territory war's, the practice duel's (a practice
// request could not be answered without one) and the treasure map's exist; every other alarm leaves the
// screen as it is.
// It also keeps the one pending practice-duel request: taken while none is pending, and let go only when
// it is answered, so that a later request can be taken.
class CWndAlramField : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndAlramField)
public:
    static constexpr int kFrameId = 29;

    static CWndAlramField* create();
    ~CWndAlramField() override;
    bool init() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node*, unsigned long) override { return true; }
    void OnUpdate(float) override {}

    // The alarm kinds' buttons; none is drawn yet: the battlefield's, the party's and the arena reward's
    // keep whether they would show.
    void SetVisibleBattleFieldAlarmBtn(bool visible) { m_bBattleFieldBtn = visible; }
    void SetVisiblePartyAlarmBtn(bool visible) { m_bPartyBtn = visible; }
    void SetVisibleBattleMatchRewardAlarmBtn(bool visible) { m_bBattleMatchRewardBtn = visible; }
    bool IsBattleFieldAlarmBtnVisible() const { return m_bBattleFieldBtn; }
    bool IsPartyAlarmBtnVisible() const { return m_bPartyBtn; }
    bool IsBattleMatchRewardAlarmBtnVisible() const { return m_bBattleMatchRewardBtn; }
    void SetVisibleOneOnOneMatchBtn(bool visible) { m_bOneOnOneMatchBtn = visible; }
    void SetVisibleOneOnOnePracticeBtn(bool visible);
    bool IsOneOnOneMatchBtnVisible() const { return m_bOneOnOneMatchBtn; }
    bool IsPracticeBtnVisible() const { return m_bPracticeBtn; }
    // The practice button: asks whether to fight the pending requester; Yes (1715) accepts, any other
    // answer refuses. Either way the name is let go and the button hidden.
    void OnClickOneOnOnePractice();
    // The message box's answer about the requester.
    void AnswerOneOnOnePractice(const std::string& name, bool accept);
    // The answer's way to the game server, registered by the PvP floor.
    using PracticeAnswer = void (*)(const std::string& name, bool accept);
    static void SetPracticeAnswer(PracticeAnswer answer);
    // The treasure-map button (control 168): shown while a hunt runs; a tap asks the server for the
    // map (through the function the dungeon floor registers).
    static constexpr int kTreasureMapBtnId = 168;
    static constexpr const char* kTreasureMapImage = "alram/ui_alram_treasuremap.png";
    using TreasureMapTap = void (*)();
    static void SetTreasureMapTap(TreasureMapTap tap);
    void SetVisibleTreasureMapBtn(bool visible);
    bool IsTreasureMapBtnVisible() const { return m_bTreasureMapBtn; }
    CButtonControl* GetTreasureMapBtn() const { return m_pTreasureMapBtn; }
    // The territory-war button: shown while the war runs for a player who may enter it.
    static constexpr int kAgitWarBtnId = 2960;
    static constexpr const char* kAgitWarImage = "alram/ui_alram_agitwar.png";
    void SetVisibleAgitWarBtn(bool visible);
    bool IsAgitWarBtnVisible() const { return m_bAgitWarBtn; }
    CButtonControl* GetAgitWarBtn() const { return m_pAgitWarBtn; }
    // The practice-duel button: shown while a request waits; a tap asks about it.
    static constexpr int kPracticeBtnId = 2961;
    static constexpr const char* kPracticeImage = "alram/ui_alram_practice.png";
    CButtonControl* GetPracticeBtn() const { return m_pPracticeBtn; }
    bool OnControlEventHandler(CEvent* event) override;
    void SetBattleFieldBtn() {}

    // A practice-duel request from `name`: false while another is pending. Taken, the name is kept
    // until the request is answered, however long that takes.
    bool TakePracticeRequest(const std::string& name);
    // The pending request was answered (or refused): the next one may be taken.
    void ClearPracticeRequest() { m_strPracticeRequester.clear(); }
    // The pending requester, empty while none is pending.
    const std::string& GetPracticeRequester() const { return m_strPracticeRequester; }
    // The time a taken request stays answerable: the duel table's request time, started with the request.
    void SetPracticeRequestTime(double seconds) { m_tmPracticeRequest.Set(seconds, false); }
    const CTimer<double>& GetPracticeRequestTimer() const { return m_tmPracticeRequest; }
    CScrollControl* GetScrollArea() const { return m_pScroll; }

private:
    void CreateAlramField();
    void OnButton_Practice();
    void OnButton_TreasureMap();
    void AlramUpdate();

    CScrollControl* m_pScroll = nullptr;
    std::string m_strPracticeRequester;
    CTimer<double> m_tmPracticeRequest;
    bool m_bBattleFieldBtn = false;
    bool m_bPartyBtn = false;
    bool m_bBattleMatchRewardBtn = false;
    bool m_bOneOnOneMatchBtn = false;
    bool m_bPracticeBtn = false;
    bool m_bAgitWarBtn = false;
    bool m_bTreasureMapBtn = false;
    CButtonControl* m_pAgitWarBtn = nullptr; // children of the scroll menu while shown
    CButtonControl* m_pPracticeBtn = nullptr;
    CButtonControl* m_pTreasureMapBtn = nullptr;
};
