#pragma once
// What the PvP message tests share: the player "Ann" in a field zone, the system notices it is
// shown, the guild record cleared around each test, and messages handed to the game connection as
// received packets (or to one object's handler).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "net/net_road_fixture.h"
#include "social/ChatManager.h"
#include "support/NoticeHook.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace pvptest {

using nettest::Bytes;

class PvPMessageTest : public nettest::NetRoadTest {
protected:
    static constexpr uint64_t kSelf = 0x5E1F;
    static constexpr uint64_t kGuild = 0x77;

    void SetUp() override {
        NetRoadTest::SetUp();
        CGuildManager::GetInstance()->Clear();
        m_self.SetUserId(kSelf);
        m_self.SetName("Ann");
        m_self.ApplyActiveObj();
        m_zone.SetInstanceType(1);
        CWorld::GetInstance()->SetActZone(&m_zone);
        Notices().clear();
        m_notices.emplace([](const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float,
                             bool) { Notices().push_back(text); });
        CChatManager::GetInstance()->ClearAllList();
    }
    void TearDown() override {
        m_notices.reset();
        ClearAlert();
        CGuild::GetInstance()->ClearGuild();
        CGuildManager::GetInstance()->Clear();
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        NetRoadTest::TearDown();
    }

    // Hands a message to the game connection's dispatch as a received packet, or to `obj`'s handler.
    static void Deliver(uint16_t code, const Bytes& body, CObj2D* obj = nullptr) {
        if (!obj) {
            Bytes packet{static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8)};
            packet.insert(packet.end(), body.begin(), body.end());
            CNetGameBase::GetInstance()->UserMessageHandler(packet.data(), static_cast<unsigned long>(packet.size()),
                                                            0);
            return;
        }
        umbtest::BodyReader in(body);
        CNetGameBase::GetHandler(code).Call(in.ar, obj);
    }
    static std::string BoxText() { return CWndAlert::GetInstance() ? CWndAlert::GetInstance()->GetText() : ""; }
    static std::vector<CHAT_ITEM> Lines(int channel) {
        const ChatList* list = CChatManager::GetInstance()->GetChatList(channel);
        return list ? std::vector<CHAT_ITEM>(list->begin(), list->end()) : std::vector<CHAT_ITEM>{};
    }
    static std::vector<std::string>& Notices() {
        static std::vector<std::string> notices;
        return notices;
    }

    CUser2D m_self;
    CZone2D m_zone;

private:
    std::optional<umbtest::ScopedNoticeHook> m_notices;
};

} // namespace pvptest
