#pragma once
// The stage of the party and friend tests: the scripted servers and the host of the road fixture, a
// player "Aria" in the world, and the notices the messages show recorded in order.
#include <optional>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "net/net_road_fixture.h"
#include "shell/SystemNotice.h"
#include "support/NoticeHook.h"
#include "world/User2D.h"

namespace socialtest {

inline constexpr uint64_t kSelf = 0x5E1F;

inline std::vector<std::string>& Notices() {
    static std::vector<std::string> notices;
    return notices;
}

inline void RecordNotice(const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float, bool) {
    Notices().push_back(text);
}

class SocialStage : public nettest::NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        m_self.SetUserId(kSelf);
        m_self.SetName("Aria");
        m_self.ApplyActiveObj();
        Notices().clear();
        m_notices.emplace(&RecordNotice);
    }
    void TearDown() override {
        m_notices.reset();
        ClearAlert();
        CObj2D::ClearActiveObj();
        NetRoadTest::TearDown();
    }
    // Hands a body to the handler bound to the code, as the game connection does.
    static void Deliver(unsigned code, const nettest::Bytes& body, CObj2D* obj = nullptr) {
        nettest::Bytes copy = body;
        CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
        CNetGameBase::GetHandler(code).Call(ar, obj);
    }
    void SettleGame() { ASSERT_TRUE(Settle(game)) << (game.errors().empty() ? "" : game.errors().front()); }

    CUser2D m_self;
    std::optional<umbtest::ScopedNoticeHook> m_notices;
};

} // namespace socialtest
