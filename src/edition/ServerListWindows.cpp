#include "edition/ServerListWindows.h"

#include "core/Registered.h"

namespace {

struct CNoServerListWindows final : IServerListWindows {
    bool HasLoginWindow() const override { return false; }
    void SetLoginServer(const SERVER_LIST_INFO&, const std::string&) override {}
    void CheckLoginServer(int, const std::string&) override {}
    void SetAllServerList(const std::vector<SERVER_LIST_INFO>&) override {}
    void PushPingResult(int, int) override {}
    bool FillServerSelect(const std::vector<SERVER_GROUP_INFO>&, const std::vector<SERVER_LIST_INFO>&) override {
        // Tells the caller that neither the groups nor the servers were taken.
        return false;
    }
};

} // namespace

void SetServerListWindows(IServerListWindows* windows) {
    CRegistered<IServerListWindows>::Set(windows);
}

IServerListWindows& GetServerListWindows() {
    static CNoServerListWindows none;
    return CRegistered<IServerListWindows>::Get(none);
}
