#pragma once
#include <cstdint>
#include <string>

// What the account connection tells the login windows: the login starts again (after a refusal), and
// the account is blocked until nEndTime for the reason given. The login windows set the hook.
struct INetLoginWindows {
    virtual void RestartLogin() = 0;
    virtual void ShowBlockedAccount(int64_t nEndTime, const std::string& reason) = 0;

protected:
    ~INetLoginWindows() = default;
};

void SetNetLoginWindows(INetLoginWindows* pWindows);
INetLoginWindows* GetNetLoginWindows();
