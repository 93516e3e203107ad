#pragma once
#include <string>
#include <vector>

#include "guild/NetMsgGuild.h"
#include "ui/FrameLayer.h"

namespace plat::scene {
class Sprite;
}

// One guild of the war window (frame 1213): rank (an icon for the first three), name, level, members,
// leader, current enemy and war state with its time.
class CPanelGuildWar : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelGuildWar)
public:
    static constexpr int kFrameId = 1213;
    enum : int {
        kName = 1371,
        kLevel = 1382,
        kMembers = 1393,
        kLeader = 1404,
        kEnemy = 1407,
        kState = 1408,
        kRank = 1409,
        kTime = 1410
    };

    static constexpr const char* kSelectImage = "community/ui_community_select_bar.png";
    static constexpr const char* kOwnGuildImage = "community/ui_community_my_bar.png";

    static CPanelGuildWar* create();
    ~CPanelGuildWar() override;
    int GetFrameId() const override { return kFrameId; }
    // The labels over the bars (z 2), and the selection cover, hidden, under them (z 1).
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }
    void OnButtonClick(plat::core::Ref*, int) override {}

    void SetInfo(const GuildInfoElem& record);
    void SetStatusString(uint64_t enemy, long long time, bool warEnded, int level);
    void ClearListPanel();
    // Ranks 1 to 3 show their rank icon in place of the rank's number.
    void CheckRankWithAddIcon(int rank);
    const GuildInfoElem& GetGuildInfo() const { return m_info; }
    void SetVisibleSelect(bool visible);

    plat::scene::Sprite* GetRankIcon() const { return m_pRankIcon; }
    plat::scene::Sprite* GetSelectCover() const { return m_pSelectCover; }
    plat::scene::Sprite* GetOwnGuildBar() const { return m_pOwnGuildBar; }

private:
    GuildInfoElem m_info;
    plat::scene::Sprite* m_pRankIcon = nullptr; // children of the row, made when first needed
    plat::scene::Sprite* m_pSelectCover = nullptr;
    plat::scene::Sprite* m_pOwnGuildBar = nullptr;
};

// The guild war window (frame 1201): the server's guild ranking five a page, a row chosen as the
// target, and one button that declares war on it or, while at war, the end of the war (2105), priced
// in rubies (cash entries 290 and 291).
class CWndGuildWar : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuildWar)
public:
    static constexpr int kFrameId = 1201;
    static constexpr int kPerPage = 5;
    static constexpr int kDeclarePrice = 290;
    static constexpr int kTrucePrice = 291;
    enum : int {
        kList = 1423,
        kDeclare = 1043,
        kPrevious = 1054,
        kNext = 1055,
        kHelp = 1056,
        kCostCaption = 1409,
        kPageLabel = 1411,
        kCost = 1080
    };

    ~CWndGuildWar() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void InitGuildList();
    void SetList(const std::vector<GuildInfoElem>& list);
    void UpdateButtonState();
    void SelectRow(int index);
    void OnBnClickedButton1();
    int GetPage() const { return m_nPage; }
    int GetPages() const { return m_nPages; }
    int GetFirstIndex() const { return m_nFirstIndex; }
    uint64_t GetSelected() const { return m_idSelected; }
    const std::vector<CPanelGuildWar*>& GetRows() const { return m_vecRows; }
    // The whole days left on the war timer, at most the war's length, and the end-of-war price for them.
    static int TruceDays();
    static int TrucePrice(int days);

private:
    void OnButton_Previous();
    void OnButton_Next();
    void OnButton_Help();
    // A touched row is selected by its place.
    void OnList(CEvent* event);
    void ClearSelect();
    void MakeListForm();
    void Turn(int by);

    uint64_t m_idSelected = 0;
    std::string m_strSelected;
    int m_nSelectedLevel = 0;
    int m_nPage = 1;
    int m_nPages = 0;
    std::vector<CPanelGuildWar*> m_vecRows; // owned by the list control
    int m_nFirstIndex = 1;
};
