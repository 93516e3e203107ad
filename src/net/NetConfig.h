#pragma once
#include <string>

// The configuration values the connections read: the client version and language they log in with, the
// ping time-out, the push registration id, and the IP target and login type that pick the game server. The
// application's configuration registers how to reach it (made on first use); null without it.
struct INetConfig {
    virtual std::string GetClientVersion() = 0;
    virtual int GetLanguage() = 0;
    virtual int GetKeepAliveTime() = 0;
    virtual std::string GetRegistrationId() = 0;
    virtual int GetIPTarget() = 0;
    virtual int GetLoginType() = 0;

protected:
    ~INetConfig() = default;
};

using NetConfigHook = INetConfig* (*)();
void SetNetConfigHook(NetConfigHook pfnHook);
INetConfig* GetNetConfig();
