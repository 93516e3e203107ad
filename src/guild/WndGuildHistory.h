#pragma once
#include <string>
#include <vector>

#include "guild/NetMsgGuild.h"
#include "ui/FrameLayer.h"

// The guild's history and chat log (frame 1507), a page at a time under five tabs: the history (2098
// kind 0), the chat log (2109), the people, activity and change logs (2098 kinds 1 to 3). Entries of a
// page are grouped under a date line "( M월 D일 )" each time the date changes. A request puts the
// waiting layer "GUILD_HISTORY" over the window and holds the page buttons until a reply comes.
class CWndGuildHistory : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuildHistory)
public:
    static constexpr int kFrameId = 1507;
    static constexpr const char* kWaitLayer = "GUILD_HISTORY";
    enum : int {
        kTabHistory = 1686,
        kTabChat = 1690,
        kTabPeople = 1691,
        kTabActivity = 1692,
        kTabChange = 1693,
        kPrevious = 1043,
        kNext = 1054,
        kFirst = 1055,
        kPageLabel = 1371,
        kList = 1423
    };

    ~CWndGuildHistory() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return false; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void SetTab(int tab);
    void SendHistory();
    void SetPage();
    void SetList(const std::vector<CGuildHistory>& list, int pages);
    void SetChatList(const std::vector<CGuildChatLog>& list, int page, int pages);
    void SetButtonEnabled(bool on);

    int GetPage() const { return m_nPage; }
    int GetPages() const { return m_nPages; }
    bool IsWaiting() const { return m_bWaiting; }
    int GetTab() const { return m_nTab; }
    // The texts of the page's lines, in display order.
    const std::vector<std::string>& GetLineTexts() const { return m_vecLineTexts; }

private:
    // The paging buttons turn nothing while a page is awaited.
    void OnButton_Previous();
    void OnButton_Next();
    void OnButton_First();
    void ChangeTab(int tab);
    void Turn(int page);
    void BeginPage();
    void ShowLines();
    void AddDateLine(int date, bool chat);
    void PushBack(const CGuildHistory& entry);
    void PushBackChat(const CGuildChatLog& line);
    void AddLine(plat::scene::Node* line, const std::string& text);
    void ClearLines();

    int m_nLastDate = 0;
    std::vector<plat::scene::Node*> m_vecLines; // retained until the next page
    std::vector<std::string> m_vecLineTexts;
    int m_nPage = 1;
    int m_nPages = 1;
    bool m_bWaiting = false;
    int m_nTab = 0;
};
