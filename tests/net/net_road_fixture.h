#pragma once
// Three scripted servers (account, game, chatting) on 127.0.0.1 and the client's three connections,
// polled as the root layer polls them, on a host whose root scene shows the windows the connections
// open (the message box is pressed as a player presses it). Each test case runs in its own process,
// so the global connections start fresh.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Config.h"
#include "app/RootLayer.h"
#include "core/Ar.h"
#include "edition/ConnectManager.h"
#include "edition/TargetManager.h"
#include "edition/TargetPublisher.h"
#include "net/NetAccount.h"
#include "net/NetChatting.h"
#include "net/NetGame.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "platform/files/file_utils.h"
#include "platform/host/host.h"
#include "resource/ResourcePath.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"

namespace nettest {

using umbtest::Bytes;
using umbtest::ScriptedServer;

// Builds a packet body with the archive's own encodings (strings with their length prefix).
class Body {
public:
    Body& u8(unsigned v) {
        m_ar.PutByte(static_cast<unsigned char>(v));
        return *this;
    }
    Body& b(bool v) {
        m_ar.PutBool(v);
        return *this;
    }
    Body& u16(unsigned v) {
        m_ar.PutWord(static_cast<unsigned short>(v));
        return *this;
    }
    Body& u32(unsigned v) {
        m_ar.PutUnsigned(v);
        return *this;
    }
    Body& i32(int v) {
        m_ar.PutInt(v);
        return *this;
    }
    Body& u64(unsigned long long v) {
        m_ar.PutUInt64(v);
        return *this;
    }
    Body& i64(long long v) {
        m_ar.PutInt64(v);
        return *this;
    }
    Body& f32(float v) {
        m_ar.PutFloat(v);
        return *this;
    }
    Body& f64(double v) {
        m_ar.PutDouble(v);
        return *this;
    }
    Body& str(const std::string& v) {
        m_ar.PutString(v.c_str());
        return *this;
    }
    operator Bytes() const {
        int len = 0;
        unsigned char* data = m_ar.GetBuffer(&len);
        return Bytes(data, data + len);
    }

private:
    CAr m_ar;
};

// One record of the character list 4096, in wire order.
struct CharRecord {
    int slot = 0;
    std::string name = "Aria";
    unsigned long long id = 0x5007;
    int sex = 1, cls = 2, level = 55, promotion = 1;
    int deletePending = 0;
    double deleteRemain = 0;
    unsigned long long option = 0x1234;
    int nameState = 0;
    unsigned lastPlay = 99;
    int zone = 10, tier = 1, tierGrade = 2, merge = 0;

    void Write(Body& body) const {
        body.u8(slot).str(name).u64(id).u8(sex).u8(cls).u16(level).u8(promotion).u32(0).u32(0).u8(0);
        body.u8(deletePending).f64(deleteRemain).u8(0).u8(0).f64(0).u64(option).i32(0).u8(nameState);
        body.u32(lastPlay).i32(zone).u8(tier).u8(tierGrade).u8(merge);
    }
};

// An item record without a prop record (no tail): id, index, count, flags, expiry, extra, lock; then
// its pack form of `packSize` slots with the `children` (slot, record body) in it.
inline void ItemRecord(Body& body, unsigned id, unsigned index, int packSize = 0,
                       const std::vector<std::pair<int, Bytes>>& children = {}) {
    body.u32(id).u16(index).u16(1).u16(0).i64(0).i32(0).b(false).u8(packSize);
    if (packSize == 0) return;
    body.u8(static_cast<unsigned>(children.size()));
    for (const auto& [slot, child] : children) {
        body.u8(slot);
        for (uint8_t byte : child) body.u8(byte);
    }
}

// The equipment pack in its bag form: bag flag, the bag's own record with its open count after the pack
// size, and one item record (id `itemId`) in slot 0 when `itemId` is not 0.
inline void EquipmentBag(Body& body, unsigned itemId = 0) {
    body.b(false).u32(0).u16(0).u16(0).u16(0).i64(0).i32(0).b(false);
    if (itemId == 0) {
        body.u8(0).u8(0);
        return;
    }
    Body item;
    ItemRecord(item, itemId, 0);
    const Bytes bytes = item;
    body.u8(25).u8(25).u8(1).u8(0);
    for (uint8_t byte : bytes) body.u8(byte);
}

// 4096: count, open slots, records, open race, equipment count, per equipment entry its slot byte and
// an equipment bag (with an item of id 100 + slot).
inline Bytes CharList(const std::vector<CharRecord>& records, int openSlots, int openRace,
                      const std::vector<int>& equipmentSlots) {
    Body body;
    body.u8(static_cast<unsigned>(records.size())).u8(openSlots);
    for (const CharRecord& record : records) record.Write(body);
    body.u8(openRace).u8(static_cast<unsigned>(equipmentSlots.size()));
    for (int slot : equipmentSlots) {
        body.u8(slot);
        EquipmentBag(body, 100u + static_cast<unsigned>(slot));
    }
    return body;
}

inline Bytes Key(uint8_t seed) {
    Bytes key(16);
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(seed + 17 * i);
    return key;
}

// The maintenance (68) and too-many-connections (69) notices that the account and game servers
// send: the text of the one-button box, and whether its OK quits the game.
struct ServerClosedCase {
    uint16_t code;
    const char* text;
    bool okQuits;
};
inline const ServerClosedCase kServerClosedCases[] = {
    {68, "점검중입니다.", false}, {69, "현재 IP로 허용된 접속 숫자를 초과하였습니다.", true}};

class NetRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.launch(nullptr, {m_dir.path(), "", ""}));
        stage = std::make_unique<umbtest::WindowStage>(host, m_dir.path(), Layouts(), StageFiles());
        plat::core::Clock::useStepped();
        CNetMobile::ResetSleepTime();
        plat::files::FileUtils::getInstance()->setWritablePath(m_dir.path() + "/");
        SetResourcePath(m_dir.path().c_str());
        CConfig* config = CConfig::GetInstance();
        config->m_strVersion = "01.02.03.04";
        config->m_nLanguage = 1;
        // The edition the launch always makes (the Corvatine target), with the ID and password login.
        CTargetManager::GetInstance()->CreateTargetInstances(IP_TARGET_CORVATINE, 0);
        AddNetMsgHandler(CNetGameBase::GetInstance());
        g_NetAccount.ClearIPAddress();
        g_NetAccount.AddIPAddress(ScriptedServer::host(), account.port());
        g_NetAccount.SetDefaultAccountAndPassword("Hero", "PassWord", "token-1");
    }

    void TearDown() override {
        g_NetAccount.Disconnect(false);
        CNetGameBase::GetInstance()->Disconnect(false);
        CNetChatting::GetInstance()->Disconnect(false);
        plat::core::Clock::useReal();
    }

    // Window layouts beyond the window stack's own, for a test of the windows the road opens.
    virtual std::vector<umbtest::UiWindow> Layouts() const { return {}; }
    // Files the stage writes beside the window files (the windows' images).
    virtual std::map<std::string, std::string> StageFiles() const { return {}; }

    // One frame of the root layer: the three polls, account first. The host's frames (schedules,
    // actions, drawing) run only where a test asks for them, so that the time the connections see
    // stands still.
    void Frame() {
        g_NetAccount.ReceiveMessage();
        CNetGameBase::GetInstance()->ReceiveMessage();
        CNetChatting::GetInstance()->ReceiveMessage();
    }

    // Runs frames until the condition holds; false after twenty seconds of real time (a loaded
    // machine running the sanitizer build can be slow to schedule the server threads).
    bool Until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            Frame();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
    }

    // Frames until the server ran its script.
    bool Settle(ScriptedServer& server) {
        std::atomic<bool> finished{false};
        bool idle = false;
        std::thread waiter([&] {
            idle = server.waitIdle();
            finished = true;
        });
        while (!finished) {
            Frame();
            std::this_thread::yield();
        }
        waiter.join();
        return idle;
    }

    // The game connection up with keys and ready, as the account server's channel info starts it (so
    // the client knows the game and chatting ports): connect, send key, 21.
    void ConnectGame() {
        game.accept().sendSendKey(53, Key(3)).expectPacket(53, {}).sendPacket(21);
        Bytes channel =
            Body().u16(0xFFFF).u16(0).u8(0).str(ScriptedServer::host()).u16(game.port()).u16(chatting.port());
        channel.insert(channel.begin(), {0x15, 0x4A}); // code 18965
        g_NetAccount.UserMessageHandler(channel.data(), static_cast<unsigned long>(channel.size()), 0);
        ASSERT_TRUE(CNetGameBase::GetInstance()->IsConnected() ||
                    CRootLayer::GetInstance()->IsWaitingPopup());
        ASSERT_TRUE(Until([] {
            return !CRootLayer::GetInstance()->IsWaitingPopup() &&
                   CNetGameBase::GetInstance()->IsEncryptionMode();
        }));
    }

    void ConnectChatting() {
        chatting.accept();
        ASSERT_TRUE(
            CNetChatting::GetInstance()->ConnectToChattingServer(ScriptedServer::host(), chatting.port()));
        ASSERT_TRUE(Until([] { return CNetChatting::GetInstance()->IsConnected(); }));
    }

    CConnectManager* Manager() { return CConnectManager::GetInstance(); }

    // Taps the message box's button as the player does (once its opening animation is over).
    void Press(int id) { EXPECT_TRUE(stage->PressAlert(id)) << "no control " << id << " on the message box"; }
    // Takes the message box away unanswered, as its owner window would.
    static void ClearAlert() { CRootLayer::GetInstance()->DeleteFrame("CWndAlert"); }

    umbtest::TempDir m_dir;
    plat::host::Host host;
    std::unique_ptr<umbtest::WindowStage> stage;
    ScriptedServer account;
    ScriptedServer game;
    ScriptedServer chatting;
};

} // namespace nettest
