#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "guild/NetMsgGuild.h"
#include "ui/FrameLayer.h"

class CListControl;

// Where the ranking list opens: the page of five holding a guild rank, and its first rank.
struct GuildListPage {
    int nPage = 1;
    int nFirstRank = 1;
};
// Rank R > 0 is on page (R - 1) / 5 + 1; no rank (or none above 0) opens page 1.
GuildListPage GuildListPageOfRank(int rank);
// Pages of five for a list total: at least 1.
int GuildListPageCount(int total);

// One guild of the list (frame 1843): rank, name, level, leader, join state with "(count / limit)",
// mark, and the join, cancel and free-join buttons. It keeps its own copy of the record it shows.
class CPanelGuildList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelGuildList)
public:
    static constexpr int kFrameId = 1843;
    enum : int {
        kRank = 1371,
        kName = 1382,
        kLevel = 1393,
        kLeader = 1404,
        kStatus = 1407,
        kMark = 1518,
        kUnused = 1043,
        kJoin = 1054,
        kCancel = 1055,
        kFreeJoin = 1056
    };

    static CPanelGuildList* create();
    ~CPanelGuildList() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetData(const GuildInfoElem& record);
    // Takes the record's join state again and sets the status and buttons.
    void UpdateMemberCountAndButton(const GuildInfoElem& record);
    void UpdateMemberCountAndButton();
    uint64_t GetGuildId() const { return m_info.idGuild; }

private:
    void OnButton_Join();
    void OnButton_Cancel();
    GuildInfoElem m_info;
};

// The list page of the guild window (frame 1369): the server's ranking five guilds a page, each page
// asked by its first rank (1088), or a name search (1084) whose matches page here without asking.
class CTabGuildList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabGuildList)
public:
    static constexpr int kFrameId = 1369;
    static constexpr int kPerPage = 5;
    static constexpr int kSearchFontSize = 15; // the search box and its label
    enum : int {
        kList = 1423,
        kSearchEdit = 1206,
        kPageLabel = 1409,
        kPrevious = 1043,
        kNext = 1054,
        kSearch = 1055,
        kLast = 1056,
        kFirst = 1057
    };

    ~CTabGuildList() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void SetList(const std::vector<GuildInfoElem>& list, bool isSearch);
    void UpdateJoinGuild(uint64_t guildId, bool refused);
    // Leaves the search and asks for the ranking page of the player's guild.
    void ChangeTab();

    bool IsSearchMode() const { return !m_strSearch.empty(); }
    int GetPage() const { return m_nPage; }
    int GetPageCount() const { return m_nPageCount; }
    int GetFirstRank() const { return m_nFirstRank; }
    int GetSearchPage() const { return m_nSearchPage; }
    int GetSearchPageCount() const { return m_nSearchPageCount; }
    const std::vector<CPanelGuildList*>& GetRows() const { return m_vecRows; }
    const std::vector<GuildInfoElem>& GetGuilds() const { return m_vecGuilds; }

private:
    // A paging button turns the search's pages in search mode, else the list's.
    void OnButton_Previous();
    void OnButton_Next();
    void OnButton_Last();
    void OnButton_First();
    void ApplyPageRule();
    void SetListString();
    void SetListStringEx();
    void MakePanel(const GuildInfoElem& record);
    void ClearRows();
    void UpdatePageLabel();
    void RequestPage();
    void Search();
    void TurnSearchPage(int id);
    std::string EditText() const;

    int m_nPage = 1;
    int m_nPageCount = 0;
    std::vector<GuildInfoElem> m_vecGuilds;
    std::vector<CPanelGuildList*> m_vecRows; // owned by the list control
    std::string m_strSearch;
    int m_nSearchPage = 1;
    int m_nSearchPageCount = 0;
    CListControl* m_pList = nullptr;
    int m_nFirstRank = 1;
};
