#pragma once
#include <string>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

struct BibleWarRankInfo;
struct PropBibleSetting;

// The bible-war lobby (frame 1465), opened from the sub menu outside the war's zone: the information
// page and the ranking page of the last war, the latter hidden while a war runs.
class CWndBibleWarWindow : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBibleWarWindow)
public:
    enum { kTabInfo = 1686, kTabRanking = 1690, kPagePlace = 1087 };
    ~CWndBibleWarWindow() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;
    void SetTabVisible(int controlId, bool visible);

private:
    plat::core::Vec2 m_pagePos;
};

// The lobby's information page (frame 1456): the bibles each race won in the last war, the buffs the
// player's race has of them, the player's score and grade, and the button that enters the war.
class CWndBibleWarInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBibleWarInfo)
public:
    enum {
        kBtnEnter = 1043,
        kText = 1703,
        kLabelScore = 1409,
        kLabelGrade = 1410,
    };
    static constexpr int kContentPage = 228;
    static const int kMarks[2][12]; // slots kept by race 1, by race 2

    ~CWndBibleWarInfo() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void UpdateInfo();
    void UpdateEnterCount(int count);
    // The text the page's text box shows (the buff lines, or the war-in-progress text).
    const std::string& GetText() const { return m_strText; }

private:
    void HideMarks();
    void Enter();
    void OnButton_BibleInfo();
    std::string m_strText;
};

// The popup listing every bible with its option at each of the seven grades (frame 1453).
class CWndBibleWarBibleInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBibleWarBibleInfo)
public:
    enum { kList = 1423 };
    ~CWndBibleWarBibleInfo() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void UpdateInfo();
};

// One bible of that popup (frame 1455).
class CWndBibleWarBibleList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBibleWarBibleList)
public:
    enum { kIcon = 1518, kLabelName = 1371 };
    static const int kOptionLabels[7];
    static const int kGradeLabels[7];
    static CWndBibleWarBibleList* create();
    ~CWndBibleWarBibleList() override;
    int GetFrameId() const override;
    bool OnControlEventHandler(CEvent* event) override;
    void UpdateInfo(const PropBibleSetting* record);
};

// The ranking of the last finished war (frame 1458): the player's place, figures and points, and one
// list per race in the order the server sent the players.
class CWndBibleWarRanking : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBibleWarRanking)
public:
    enum {
        kLabelPlace = 1373,
        kLabelKills = 1375,
        kLabelSecond = 1377,
        kLabelThird = 1381,
        kLabelKillPoints = 1384,
        kLabelThirdPoints = 1386,
        kLabelFourthPoints = 1388,
        kListRace1 = 1423,
        kListRace2 = 1424,
    };
    ~CWndBibleWarRanking() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void UpdateInfo();
};

// One ranked player (frame 1460).
class CWndBibleWarRankingList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBibleWarRankingList)
public:
    enum { kLabelName = 1393, kTierIcon = 1518, kLabelFirst = 1404, kLabelSecond = 1407, kLabelFifth = 1408 };
    static CWndBibleWarRankingList* create();
    ~CWndBibleWarRankingList() override;
    int GetFrameId() const override;
    bool OnControlEventHandler(CEvent* event) override;
    void UpdateInfo(const BibleWarRankInfo* player);
};
