#pragma once
#include <cstdint>
#include <string>

// What the connections tell the login windows: the login starts again (after a refusal), the account is
// blocked until nEndTime for the reason given, and the game server's queue holds the client (the waiting
// window shows the order, opened or refreshed) or has admitted it (the window goes). The login windows
// set the hook.
struct INetLoginWindows {
    virtual void RestartLogin() = 0;
    virtual void ShowBlockedAccount(int64_t nEndTime, const std::string& reason) = 0;
    virtual void ShowWaitingOrder() = 0;
    virtual void CloseWaitingOrder() = 0;

protected:
    ~INetLoginWindows() = default;
};

void SetNetLoginWindows(INetLoginWindows* pWindows);
INetLoginWindows* GetNetLoginWindows();
