#pragma once
#include <string>
#include <vector>

#include "edition/ServerListInfo.h"
#include "ui/FrameLayer.h"

class CScrollControl;
namespace plat::scene {
class MenuItemImage;
}

// The popup in which the player picks a game server: the server groups as rows, and for the chosen
// group a scrolling grid of server buttons (name, load-state icon, race-creation text, recommended or
// new corner icon). A pick stores the server in the account connection and shows it in the login
// window, which sends the select request when the player starts. It also shows the ping results the
// publisher layer passes on.
class CWndAllServerList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndAllServerList)
public:
    enum { IDC_GROUP_LIST = 1423, IDC_CLOSE = 1059, IDC_CLOSE_ANCHOR = 1518 };
    // The grid: three columns, rows 126 apart, a 990 x 378 view.
    static constexpr float kColumnX[3] = {5, 326, 647};
    static constexpr float kRowHeight = 126;
    static constexpr float kViewWidth = 990;
    static constexpr float kViewHeight = 378;
    static constexpr int kPingLabelTag = 9821;
    // The race text of a server button, and the name label (which carries the button's tag).
    static constexpr int kRaceLabelTag = 9822;

    int GetFrameId() const override { return 1474; }
    bool OnControlEventHandler(CEvent* event) override;
    void OnButton_Close();
    // A group row was tapped: its grid is shown.
    void OnButton_Group(CEvent* event);
    // The base close, then the login window's buttons are enabled again.
    void OnTouchClose(plat::core::Ref* sender) override;

    // Keeps the list, rebuilds the group rows (the first group's grid with them) and puts the close
    // button below node 1518.
    void SetAllServerList(const std::vector<SERVER_LIST_INFO>& list);
    void MakeServerGroupTab();
    // The grid of one group's servers; a group without servers gets an empty grid.
    void MakeServerList(int groupId);
    plat::scene::MenuItemImage* CreateServerListBtn(const std::string& name, int number, int tag,
                                                    const std::string& iconFile, bool active, int serverIndex,
                                                    bool recommend, bool isNew);
    // Picks the server at a list position; a position outside the list or a negative server index is
    // refused (logged).
    void OnClickServer(int position);
    void OnServerClicked(plat::core::Ref* sender);

    // The row of the servers whose group the list does not name (a list may come without groups):
    // after the named groups, with an empty name.
    static constexpr int kUnlistedGroup = -1;
    // Whether a server belongs to a group's row (kUnlistedGroup: to no named group).
    bool IsInGroup(const SERVER_LIST_INFO& server, int groupId) const;
    bool IsEmptyServer(int groupId) const;
    bool IsNewServer(int groupId) const;
    bool IsReCommendServer(int groupId) const;
    // The name followed by " [number]" when the number is not 0.
    static std::string& GetServerName(std::string& name, int number, bool = false);

    // The ping of a server shown on its button, "(N ms)".
    void PushPingResult(int serverIndex, int milliseconds);
    void SetAllServerPingLabel();
    void SendPingTest();

    const std::vector<SERVER_LIST_INFO>& GetServerList() const { return m_vServerListInfo; }
    const std::vector<plat::scene::MenuItemImage*>& GetServerButtons() const { return m_vServerButtons; }
    CScrollControl* GetServerScroll() const { return m_pScrollControl; }

protected:
    ~CWndAllServerList() override;

private:
    std::vector<SERVER_LIST_INFO> m_vServerListInfo;
    CScrollControl* m_pScrollControl = nullptr;                // a child while shown
    std::vector<plat::scene::MenuItemImage*> m_vServerButtons; // children of the grid
};

// One row of the group list: the group's name and its recommended or new mark.
class CServerSelectPanel : public CFrameLayer {
    RTTI_DECLARE(CServerSelectPanel)
public:
    static CRTTI* CreateObject();
    enum { IDC_NAME = 1371, IDC_RECOMMEND_MARK = 1518, IDC_NEW_MARK = 1529 };
    // A new row handed to the autorelease pool, built by the list that it is added to; null when it
    // cannot be made.
    static CServerSelectPanel* create();
    int GetFrameId() const override { return 1443; }
    void Make(const std::string& name, bool isNew, bool isRecommend);
};
