// The login, all-servers and server select windows as the publisher layer sees them, registered when
// its floor is installed.
#include "edition/ServerListWindows.h"
#include "login/WndAllServerList.h"
#include "login/WndLogin.h"
#include "login/WndServerSelect.h"

namespace {

// Each call looks its window up afresh and does nothing when there is none, so no window pointer
// is kept between calls.
struct CServerListWindowsLink final : IServerListWindows {
    bool HasLoginWindow() const override { return CWndLogin::GetInstance() != nullptr; }
    // The last argument is false here, while a pick in the all-servers window passes true.
    void SetLoginServer(const SERVER_LIST_INFO& server, const std::string& icon) override {
        if (CWndLogin* login = CWndLogin::GetInstance())
            login->SetSelectServer(server.m_nServerIndex, server.m_strName, server.m_strCharName, server.m_nCharNumber,
                                   icon, false);
    }
    void CheckLoginServer(int serverIndex, const std::string& icon) override {
        if (CWndLogin* login = CWndLogin::GetInstance()) login->CheckServer(serverIndex, icon);
    }
    void SetAllServerList(const std::vector<SERVER_LIST_INFO>& servers) override {
        if (CWndAllServerList* all = CWndAllServerList::GetInstance()) all->SetAllServerList(servers);
    }
    void PushPingResult(int serverIndex, int milliseconds) override {
        if (CWndAllServerList* all = CWndAllServerList::GetInstance()) all->PushPingResult(serverIndex, milliseconds);
    }
    // False means that no server select window is open; nothing has been changed then, in the
    // all-servers window either.
    bool FillServerSelect(const std::vector<SERVER_GROUP_INFO>& groups,
                          const std::vector<SERVER_LIST_INFO>& servers) override {
        CWndServerSelect* select = CWndServerSelect::GetInstance();
        if (!select) return false;
        select->m_vServerGroupInfo = groups;
        // Emptied first, because the servers are added one by one and those of an earlier fill
        // would otherwise stay.
        select->m_vServerListInfo.clear();
        for (const SERVER_LIST_INFO& server : servers)
            select->AddServerList(server.m_nGroupId, server.m_nTraffic, server.m_nServerIndex, server.m_strName,
                                  server.m_nInfo, server.m_bNew, server.m_nCharNumber, server.m_bInfo1, server.m_bInfo2,
                                  server.m_bRecommend, server.m_bLastConnect, server.m_strVersion);
        // Groups and servers must both be in place before this call.
        select->SetServerListGroup();
        // Hands on the select window's own list, not the parameter, so both windows show the same
        // records.
        SetAllServerList(select->m_vServerListInfo);
        select->AllServerBtnEnabled();
        return true;
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallServerListWindowsLink() {
    {
        // Static, because only its address is registered: the object has to outlive this function.
        // A second call registers the same object again.
        static CServerListWindowsLink link;
        SetServerListWindows(&link);
    }
}
