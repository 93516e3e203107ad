#pragma once
#include <string>

class CAr;

// What the connections ask of the edition's publisher: the login the game connection certifies with,
// the blinding of the words it forbids in chat lines, the server list and the names it keeps, and the
// auto-login flag. The publisher registers how to reach it; null while the edition has none.
struct INetPublisher {
    virtual std::string GetAccount() = 0;
    virtual std::string GetPassword() = 0;
    virtual std::string GetToken() = 0;
    virtual void BlindIllegalText(std::string& text) = 0;
    virtual void OnServerList(CAr& ar) = 0;
    // The kept name of server nServer; false when the server is not kept.
    virtual bool FindServerName(int nServer, std::string& name) = 0;
    virtual void SetAutoLogin(bool bOn) = 0;
    virtual bool IsAutoLogin() = 0;

protected:
    ~INetPublisher() = default;
};

using NetPublisherHook = INetPublisher* (*)();
void SetNetPublisherHook(NetPublisherHook pfnHook);
INetPublisher* GetNetPublisher();
