// The player's extra state as the game server sends it and asks for it: the answers fill CUserAddInfo
// (bytes written by hand from the messages' layouts), a refused zone escape shows the wait, a level-reward
// claim hands the rows it took to the reward window, and the requests reach a game server on 127.0.0.1
// byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/LogText.h"
#include "features/PropLevelReward.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/host/host.h"
#include "support/GameConnection.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"
#include "support/WindowProbe.h"
#include "support/WindowStage.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/NetMsgUserAddInfo.h"
#include "world/UserAddInfo.h"

using namespace umbtest;

namespace {

// Gives each test a launched host, a window stage and the registered message handlers, and clears
// the singletons the messages write to.
class UserAddInfoMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stepped clock is chosen before the host launches, so the launch already runs on it.
        plat::core::Clock::useStepped();
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        m_stage = std::make_unique<WindowStage>(m_host, m_dir.path());
        AddNetMsgHandler(CNetGameBase::GetInstance());
    }
    // The alert, the connection, the extra state and the reward table are reached through
    // singletons that outlive the fixture. An alert left open would break the checks that none is
    // shown.
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
        CNetGameBase::GetInstance()->Disconnect(false);
        CUserAddInfo::DestroyInstance();
        CPropLevelReward::GetInstance()->Clear();
    }
    // Runs a message body through the registered handler as if it had arrived, without a
    // connection. The copy gives CAr a writable buffer, and the null object shows that these
    // handlers need no target.
    static void Deliver(unsigned code, const Bytes& body) {
        Bytes bytes = body;
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        CNetGameBase::GetHandler(code).Call(ar, nullptr);
    }
    static CUserAddInfo& Info() { return *CUserAddInfo::GetInstance(); }

    TempDir m_dir;
    plat::host::Host m_host;
    // Built only after the host has launched, hence the pointer. Being declared last, it is
    // destroyed before the host and the directory it uses.
    std::unique_ptr<WindowStage> m_stage;
};

TEST_F(UserAddInfoMessagesTest, AnswersFillTheExtraStateAndShortOnesChangeNothing) {
    struct Case {
        const char* what;
        unsigned code;
        Bytes body;
        std::function<bool()> holds;
    };
    // Numbers are little-endian. The bytes 05 00 00 80 form 0x80000005, which sets bits 0, 2 and
    // 31, and 2C 01 is 0x012C, or 300. In 3151 the leading byte selects which of the two
    // regeneration values is written.
    const Case cases[] = {
        {"everything at once",
         2784,
         {0x05, 0, 0, 0x80, 7, 0, 3, 0, 2},
         [] {
             return Info().GetDataClientReAlert(0) && Info().GetDataClientReAlert(2) &&
                    Info().GetDataClientReAlert(31) && !Info().GetDataClientReAlert(1) && Info().GetSweepCnt() == 7;
         }},
        {"the re-alert word",
         2785,
         {0x02, 0, 0, 0},
         [] { return Info().GetDataClientReAlert(1) && !Info().GetDataClientReAlert(0); }},
        {"the sweep count", 2787, {0x2C, 0x01}, [] { return Info().GetSweepCnt() == 300; }},
        {"the first purchase", 2788, {1}, [] { return Info().GetFirstCash(); }},
        {"the level review", 2895, {1}, [] { return Info().GetLevelReview(); }},
        {"a granted claim", 3051, {1, 0x06, 0, 0, 0}, [] { return Info().GetLevelRewardFlag() == 6; }},
        {"a regeneration value", 3151, {1, 0xF4, 0x01, 0, 0}, [] { return Info().GetPotionOfRegenValue(true) == 500; }},
        {"a negative one is only stored",
         3151,
         {0, 0xFF, 0xFF, 0xFF, 0xFF},
         [] { return Info().GetPotionOfRegenValue(false) == -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from a fresh state keeps one case's values from satisfying the next case's
        // check.
        CUserAddInfo::DestroyInstance();
        // One byte short, so the condition must still fail. This also proves that it does not hold
        // by default before the whole body is delivered.
        Deliver(c.code, Bytes(c.body.begin(), c.body.end() - 1));
        EXPECT_FALSE(c.holds()) << "a short body was taken";
        Deliver(c.code, c.body);
        EXPECT_TRUE(c.holds());
    }
    // A refused claim leaves the flags; the product id is read and dropped.
    Info().UpdateLevelRewardFlag(6);
    // The leading 0 marks a refusal, so the 0xFF after it must not replace the flags.
    Deliver(3051, {0, 0xFF, 0, 0, 0});
    EXPECT_EQ(Info().GetLevelRewardFlag(), 6u);
    Deliver(2790, Body().str("com.game.pack"));
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
}

TEST_F(UserAddInfoMessagesTest, ARefusedEscapeShowsTheWaitInHoursAndMinutes) {
    const struct {
        double seconds;
        const char* shown;
    } waits[] = {{3700, "대기 시간 1시 1분"},
                 {3661, "대기 시간 1시 1분"},
                 {59.2, "대기 시간 0시 1분"},
                 {59, "대기 시간 0시 0분"},
                 {0, "대기 시간 0시 0분"}};
    // Seconds are rounded up before they are split, and the minutes are then cut off: 59.2 becomes
    // 60 and shows one minute, while 59 shows none. 3700 is one hour, one minute and 40 seconds,
    // and the 40 are dropped.
    for (const auto& wait : waits) {
        SCOPED_TRACE(wait.seconds);
        const std::string text = CNetMsgUserAddInfo::ZoneEscapeText(wait.seconds);
        EXPECT_NE(text.find(wait.shown), std::string::npos) << text;
    }
    // Granted: the wait is armed and nothing shows.
    Deliver(2786, {1, 0x74, 0x0E, 0, 0});
    // The bytes 74 0E 00 00 are 0x0E74, which is 3700 seconds.
    EXPECT_EQ(Info().GetZoneEscapeEndTime(), 3700);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    // The same wait with a leading 0 is a refusal, and this time the alert appears.
    Deliver(2786, {0, 0x74, 0x0E, 0, 0});
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_NE(AlertText().find("대기 시간 1시 1분"), std::string::npos) << AlertText();
}

TEST_F(UserAddInfoMessagesTest, AClaimHandsTheRowsWhoseFlagChangedToTheRewardWindow) {
    // Three rows: u32 count | per row u16 id | u32 flag | bool enabled | u16 level | u16 kind | 4 x u32.
    CAr table;
    table.PutUnsigned(3);
    for (int row = 0; row < 3; ++row) {
        table.PutWord(static_cast<unsigned short>(row + 1));
        // The row's flag is a bit position, not a mask: rows 0, 1 and 2 own bits 1, 2 and 3, and
        // bit 0 belongs to no row.
        table.PutUnsigned(static_cast<unsigned>(row + 1));
        table.PutBool(true);
        table.PutWord(static_cast<unsigned short>(10 * (row + 1)));
        table.PutWord(0);
        for (int n = 0; n < 4; ++n) table.PutUnsigned(0);
    }
    int length = 0;
    unsigned char* bytes = table.GetBuffer(&length);
    CAr reader(bytes, static_cast<unsigned>(length), 1);
    CPropLevelReward::GetInstance()->Load(reader);
    // The claims below name rows by index, so they mean nothing unless all three rows were loaded.
    ASSERT_EQ(CPropLevelReward::GetInstance()->GetRecordCount(), 3);

    Info().UpdateLevelRewardFlag(0x2); // row 0 taken
    const struct {
        unsigned flags;
        const char* logged;
    } claims[] = {{0xA, "level rewards taken (2)"},
                  {0xE, "level rewards taken (1)"},
                  {0xE, "level rewards taken (none)"},
                  {0x1, "level rewards taken (0, 1, 2)"}};
    // Each claim is compared with the flags the previous one left. From 0x2 to 0xA bit 3 changes,
    // which is row 2, and from 0xA to 0xE bit 2 changes, which is row 1. Going from 0xE to 0x1
    // clears bits 1 to 3, and cleared bits count as changes too, so all three rows are listed.
    for (const auto& claim : claims) {
        SCOPED_TRACE(claim.logged);
        // Emptied for each claim, so a line logged by an earlier one cannot satisfy the check.
        plat::core::Log::clear();
        Deliver(3051, {1, static_cast<uint8_t>(claim.flags), 0, 0, 0});
        EXPECT_TRUE(plat::core::Log::contains(CLogText::kTag, claim.logged));
    }
}

TEST_F(UserAddInfoMessagesTest, RequestsReachTheServerByteForByte) {
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    CNetMsgUserAddInfo* send = CNetMsgUserAddInfo::GetInstance();
    // The re-alert request sends the locally stored state along with the index, so the bit is set
    // first to make the second byte 1.
    Info().SetDataClientReAlert(3, true);
    send->SendAddInfoClientReAlert(3);
    // Index 40 lies outside the 32-bit re-alert word. The request still goes out, with state 0.
    send->SendAddInfoClientReAlert(40);
    send->SendZoneEscape();
    send->SendChangePushAlarm(true);
    send->SendClientSaveFlag(5, true);
    // Four distinct bytes reveal the byte order: they arrive as 4, 3, 2, 1.
    send->SendExpPotion(0x01020304);
    send->SendGetLevelReward();
    send->SendEnterLevelReview();
    Info().SetLevelReview(true);
    send->SendEnterLevelReview(); // done already: not sent
    const std::vector<std::pair<uint16_t, Bytes>> expected = {
        {2785, {3, 1}}, {2785, {40, 0}},      {2786, {}}, {2883, {1}},
        {2789, {5, 1}}, {2986, {4, 3, 2, 1}}, {3050, {}}, {2895, {}},
    };
    ASSERT_TRUE(game.waitReceived(expected.size()));
    std::vector<std::pair<uint16_t, Bytes>> got;
    for (const NetPacket& packet : game.received()) got.emplace_back(packet.code, packet.body);
    // The erase below steps back by the expected count from the end, which is valid only if at
    // least that many packets are there.
    ASSERT_GE(got.size(), expected.size());
    // Keeps the last eight packets, so anything received before these requests does not disturb
    // the comparison.
    got.erase(got.begin(), got.end() - static_cast<long>(expected.size()));
    EXPECT_EQ(got, expected);
}

} // namespace
