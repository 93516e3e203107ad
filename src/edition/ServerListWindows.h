#pragma once
#include <string>
#include <vector>

#include "edition/ServerListInfo.h"

// What the publisher layer tells the server windows above it: the login window's chosen server and a
// server's state icon, the all-servers list and its ping results, and the server select window's
// groups and servers (then its buttons); the server windows register. Each does nothing while its
// window is not open; FillServerSelect is false then.
struct IServerListWindows {
    virtual bool HasLoginWindow() const = 0;
    virtual void SetLoginServer(const SERVER_LIST_INFO& server, const std::string& icon) = 0;
    virtual void CheckLoginServer(int serverIndex, const std::string& icon) = 0;
    virtual void SetAllServerList(const std::vector<SERVER_LIST_INFO>& servers) = 0;
    virtual void PushPingResult(int serverIndex, int milliseconds) = 0;
    virtual bool FillServerSelect(const std::vector<SERVER_GROUP_INFO>& groups,
                                  const std::vector<SERVER_LIST_INFO>& servers) = 0;

protected:
    ~IServerListWindows() = default;
};

// The server windows register once; null goes back to none.
void SetServerListWindows(IServerListWindows* windows);
IServerListWindows& GetServerListWindows();
