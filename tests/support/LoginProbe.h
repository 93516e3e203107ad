#pragma once
#include <string>
#include <utility>
#include <vector>

#include "login/WndLogin.h"

namespace umbtest {

// A login window that records what the login road asks of it, for tests of the connections and the
// publisher layer that need no real login screen: no layout, no connection of its own. Opened through
// the window stack under its class name, it becomes the login window.
class LoginProbe : public CWndLogin {
    RTTI_DECLARE(LoginProbe)
public:
    struct Shown {
        int serverIndex;
        std::string name, charText;
        int number;
        std::string icon;
        bool picked;
    };

    static CRTTI* CreateObject();
    // Opens the probe (the open one when there is one) and makes it the login window.
    static LoginProbe* Open();

    void ReStartLogin(CEvent*) override { ++restarts; }
    void EnabledLoginButton(bool enabled) override { this->enabled.push_back(enabled); }
    void SetSelectServer(int serverIndex, const std::string& name, const std::string& charText, int number,
                         const std::string& icon, bool picked) override {
        shown.push_back({serverIndex, name, charText, number, icon, picked});
    }
    void CheckServer(int serverIndex, const std::string& icon) override { checked.emplace_back(serverIndex, icon); }

    int restarts = 0;
    std::vector<bool> enabled;
    std::vector<Shown> shown;
    std::vector<std::pair<int, std::string>> checked;
};

} // namespace umbtest
