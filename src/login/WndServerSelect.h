#pragma once
#include <string>
#include <vector>

#include "edition/ServerListInfo.h"
#include "ui/FrameLayer.h"

class CEvent;

// The full-screen server chooser: a shortcut to the recommended server and one to the account's
// last-used server, a button to the all-servers list and one back to the login. Choosing a server
// asks the account server for its channel. Opened only by the publisher layer's OpenServerSelect(int),
// which fills the lists.
class CWndServerSelect : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServerSelect)
public:
    enum {
        IDC_ALL_SERVERS = 1043,
        IDC_BACK = 1426,
        IDC_RECOMMEND = 1623,
        IDC_LAST = 1622,
        IDC_FIRST = 1624,
        IDC_RECOMMEND_MARK = 1518,
        IDC_RECOMMEND_TEXT = 1382,
        IDC_LAST_MARK = 1529,
        IDC_LAST_TEXT = 1404,
        IDC_RECOMMEND_NODE = 1371,
        IDC_LAST_NODE = 1393,
    };

    int GetFrameId() const override { return 1473; }
    bool Initialize(plat::scene::Node* parent, unsigned long anchor) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // The last server entered (the recommended one when there is none) and the recommended one.
    void OnButton_Last();
    void OnButton_Recommend();

    // Appends a server; its state by this window's rule (GetServerConnectState), open below 255.
    void AddServerList(int groupId, int traffic, int serverIndex, const std::string& name, int info, bool isNew,
                       int charNumber, bool info1, bool info2, bool recommend, bool lastConnect,
                       const std::string& version);
    // Builds the shortcut buttons from the list; an empty list opens only the version message box.
    void SetServerListGroup();
    void AllServerBtnEnabled();
    // Chooses the server at a list position: the select request, the buttons disabled until the window
    // goes. A position outside the list or a negative server index is ignored.
    void OnClickServer(int position);
    void SetButtonEnableState(bool enabled);
    void SetVisible(bool visible);
    void ChangeBtn();
    void NeedUpdateClientPop();
    void OnNeedUpdateClientPop(CEvent* event);
    void SetDefaultSelect() { OnClickServer(0); }
    void OnBnClickedServerAccessButton();

    // 0 up to 50 and above 100, 1 from 51 to 70, 2 from 71 to 100.
    static int GetServerConnectState(int traffic);
    // 1 "ui_server_status_normal.png", 2 "ui_server_status_busy.png", else "ui_server_status_normal1.png".
    static std::string GetStateIconFileName(int state);
    static void SetLastServerIndex(int index);
    static int GetLastServerIndex();

    int m_nSelectServer = 99;
    int m_nLastServer = -1;
    int m_nRecommendServer = 0;
    std::vector<SERVER_GROUP_INFO> m_vServerGroupInfo;
    std::vector<SERVER_LIST_INFO> m_vServerListInfo;
    bool m_bLastServer = false;
    bool m_bRecommendServer = false;

    // The name of the state icon a shortcut button carries.
    static constexpr const char* kSignName = "sign";

protected:
    ~CWndServerSelect() override;

private:
    void OnBnClickedAllServerList();
    void OnBnClickedLoginscreenBackButton();
    void OnLogOut();
    // Fills a shortcut button: its caption, enabled state and state icon.
    void MakeShortcut(int buttonId, int position, const std::string& name, const std::string& icon, bool visible);
};
