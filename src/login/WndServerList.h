#pragma once
#include <map>
#include <string>
#include <vector>

#include "login/ServerListInfo.h"
#include "ui/FrameLayer.h"

// The all-servers window: every server of the list under its group's tab, with its ping. Stand-in until
// the window is built: it keeps the list and the ping texts it was given.
class CWndAllServerList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndAllServerList)
public:
    int GetFrameId() const override;

    // Keeps a copy of the list (the group tabs and server buttons are built from it).
    void SetAllServerList(const std::vector<SERVER_LIST_INFO>& list) { m_vecServer = list; }
    // The ping text "(%d ms)" of a server's button.
    void PushPingResult(int serverIndex, int milliseconds);

    std::vector<SERVER_LIST_INFO> m_vecServer;
    std::map<int, std::string> m_mapPingText; // by server index
};

// The server select window: the groups and their servers. Stand-in until the window is built: it keeps
// what it was given and whether it was built and its all-servers button enabled.
class CWndServerSelect : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServerSelect)
public:
    int GetFrameId() const override;

    // Appends a server; its state comes from the load (0 to 50: 0, 51 to 70: 1, 71 to 100: 2, else 0)
    // and it is open below a load of 255.
    void AddServerList(int groupId, int load, int serverIndex, const std::string& name, int byteValue,
                       bool newFlag, int bracketNumber, bool flagA, bool flagB, bool recommended,
                       bool lastConnected, const std::string& keyText);
    void SetServerListGroup() { m_bBuilt = true; }
    void AllServerBtnEnabled() { m_bAllServerButton = true; }

    std::vector<SERVER_GROUP_INFO> m_vecGroup;
    std::vector<SERVER_LIST_INFO> m_vecServer;
    bool m_bBuilt = false;
    bool m_bAllServerButton = false;
};
