// A hostile game server after a normal entry, in the host against the local servers: each case pushes
// its messages over the real game connection; the client must neither crash nor take what it cannot
// show, and a valid message after it (the player's hit points set by an attribute change) must still
// apply. Cases that take the client out of its zone are followed by a zone environment that brings it
// back, as the server would send one.
#include "road_fixture.h"

#include <cmath>
#include <limits>

#include "hud/CharacterStatusBar.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "login/WndLoading.h"
#include "messages/NetGame.h"
#include "platform/core/log.h"
#include "support/FieldPlay.h"
#include "support/SampleMovers.h"
#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"
#include "ui/Label.h"
#include "world/AttrMask.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

using umbtest::Body;
using umbtest::Bytes;
using umbtest::ZoneRecord;
using Packets = std::vector<std::pair<uint16_t, Bytes>>;

constexpr uint32_t kPlayer = umbtest::FieldPlay::kPlayerId;

size_t LinesSince(size_t from, const std::string& text) {
    size_t count = 0;
    for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(from))
        if (entry.text.find(text) != std::string::npos) ++count;
    return count;
}

std::string LogSince(size_t from) {
    std::string all;
    for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(from)) all += entry.text + "\n";
    return all;
}

// 798 for the player's own character (the record's player flag): attribute id and value.
Bytes PlayerAttr(const std::vector<std::pair<uint8_t, float>>& values) {
    Body body;
    body.u8(static_cast<unsigned>(values.size()));
    for (const auto& [id, value] : values) body.u8(id).u32(MaskAttrValue(value));
    return umbtest::ZonePacketBody({{798, true, 0, body}});
}

Bytes ZonePacket(const std::vector<ZoneRecord>& records) {
    return umbtest::ZonePacketBody(records);
}

// A zone packet whose one record is a zone packet, `depth` levels down, the innermost setting the
// player's hit points to 1 (it must never apply).
Bytes Nested(int depth, uint16_t code) {
    Bytes inner = PlayerAttr({{10, 1}});
    for (int level = 0; level < depth; ++level) inner = umbtest::ZonePacketBody({{code, true, 0, inner}});
    return inner;
}

Bytes Environment(uint16_t zone, bool firstJoin) {
    umbtest::ZoneEnvironmentSpec env;
    env.firstJoin = firstJoin;
    env.zone = zone;
    env.x = env.z = 300;
    const std::string body = umbtest::BuildZoneEnvironment(env);
    return Bytes(body.begin(), body.end());
}

// The player's own login record under another id.
Bytes OtherLogin() {
    umbtest::LoginRecord me;
    me.category = 5, me.index = umbtest::kSamplePlayerFemale, me.x = 300, me.z = 300, me.zone = 1;
    me.name = "Impostor";
    me.userId = 0x9999;
    me.attrs = std::vector<float>(97, 0.0f);
    return ZonePacket({{770, false, 0x7777, umbtest::LoginBody(me)}});
}

// An item record of an index without a table row (no tail): u32 id | u16 index | u16 count | u16 flags |
// i64 expiry | i32 extra | bool lock | pack form (u8 size, then u8 filled and (u8 slot, record) entries).
// With inner, one slot holds it.
Bytes ItemRecord(uint32_t id, const Bytes& inner = {}) {
    Body body;
    body.u32(id).u16(60000).u16(1).u16(0).i64(0).i32(0).b(false);
    if (inner.empty())
        body.u8(0);
    else
        body.u8(1).u8(1).u8(0).raw(inner);
    return Bytes(body);
}

// 548 for the player's pack: u8 pack | f32 weight | u32 bag id | u8 size | u8 open | u8 filled |
// filled x (u8 slot | item record).
Bytes BagMessage(unsigned pack, unsigned size, const std::vector<std::pair<unsigned, Bytes>>& slots) {
    Body body;
    body.u8(pack).f32(0).u32(0x5A00).u8(size).u8(size).u8(static_cast<unsigned>(slots.size()));
    for (const auto& [slot, record] : slots) body.u8(slot).raw(record);
    return ZonePacket({{548, true, 0, body}});
}

bool InventoryHolds(uint32_t id) {
    CUser2D* player = CUser2D::GetActiveUser();
    return player && player->GetContainer()->GetInventory()->FindItemId(id) != nullptr;
}

double PlayerValue(int id) {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetAttr()->GetValue(id) : -1;
}

struct Case {
    const char* name;
    Packets packets;
    // A log line the case must leave (null: none asked).
    const char* logged;
    // What must hold once the case is handled (before the valid message).
    std::function<bool()> holds = [] { return true; };
    // Whether the client leaves its zone or its player: a zone environment brings it back.
    bool reenter = false;
};

TEST(HostileServer, EveryCaseIsRefusedSoundlyAndTheNextMessageStillApplies) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_NE(CUser2D::GetActiveUser(), nullptr);
        const float maxHp = static_cast<float>(PlayerValue(8));
        ASSERT_GT(maxHp, 100);
        uint64_t serial = CUser2D::GetActiveUser()->serial();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        const auto hpIs = [](double hp) { return [hp] { return PlayerValue(10) == hp; }; };
        const auto samePlayer = [&serial] {
            return CUser2D::GetActiveUser() && CUser2D::GetActiveUser()->serial() == serial;
        };
        const Bytes one = PlayerAttr({{10, 1}});
        Body hugeCount;
        hugeCount.u16(65535).raw(Bytes(one.begin() + 2, one.end()));
        // A control's record whose name claims 2^64 - 1 bytes.
        Body lyingString;
        lyingString.u8(OBJTYPE_CTRL)
            .u16(1)
            .u16(1)
            .i16(300)
            .i16(300)
            .raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});

        std::vector<Case> cases;
        cases.push_back({"a zone packet nested 6,000 deep", {{264, Nested(6000, 264)}}, "is itself a zone packet"});
        cases.push_back({"a join zone inside a zone packet", {{264, Nested(1, 265)}}, "is itself a zone packet"});
        cases.push_back({"a record claiming more than is left",
                         {{264, ZonePacket({{798, true, 0, Body().u8(1).u8(10).u32(MaskAttrValue(1)), 0, 200}})}},
                         "claims"});
        cases.push_back(
            {"a record shorter than its fields", {{264, ZonePacket({{798, true, 0, Body().u8(3).u8(10)}})}}, nullptr});
        cases.push_back({"a record count of 65535 over one record", {{264, hugeCount}}, "is missing"});
        cases.push_back(
            {"a string length past the message", {{264, ZonePacket({{771, false, 0x7A01, lyingString}})}}, nullptr});
        cases.push_back({"an attribute change for an unknown id",
                         {{264, ZonePacket({{798, false, 0xDEAD, Body().u8(1).u8(10).u32(MaskAttrValue(1))}})}},
                         nullptr});
        cases.push_back({"hit points below 0", {{264, PlayerAttr({{10, -50}})}}, "held within", hpIs(0)});
        cases.push_back(
            {"hit points above the maximum", {{264, PlayerAttr({{10, 1e9f}})}}, "held within", hpIs(maxHp)});
        cases.push_back(
            {"hit points not a number", {{264, PlayerAttr({{10, 77}, {10, nan}})}}, "not finite", hpIs(77)});
        cases.push_back(
            {"infinite hit points", {{264, PlayerAttr({{10, 78}, {10, inf}, {8, -inf}})}}, "not finite", [maxHp] {
                 return PlayerValue(10) == 78 && PlayerValue(8) == maxHp;
             }});
        cases.push_back(
            {"a second login record for another id", {{264, OtherLogin()}}, "no join is read: refused", samePlayer});
        cases.push_back({"zone 65535, which the world does not have",
                         {{324, Environment(65535, false)}},
                         "is not in the world",
                         [] { return CWndLoading::GetInstance() != nullptr && g_NetGame.IsZoneLoadFailed(); },
                         true});
        cases.push_back({"zone 0, which the world does not have",
                         {{324, Environment(0, false)}},
                         "the entry waits",
                         [] { return CWndLoading::GetInstance() != nullptr; },
                         true});
        cases.push_back({"a first join while the zone is loaded", {{324, Environment(1, true)}}, "entered zone 1"});
        // 9,000 blows of the slime on the player in three messages, every other one a number.
        Packets blows;
        for (int message = 0; message < 3; ++message) {
            std::vector<ZoneRecord> records;
            for (int i = 0; i < 3000; ++i)
                records.push_back({778, false, 0x7001, Body().u32(kPlayer).i32(i % 2 ? 200 : 210).u8(0).u16(0).u16(0)});
            blows.push_back({264, ZonePacket(records)});
        }
        cases.push_back({"9,000 blows in one receive", blows, "numbers past the"});
        cases.push_back({"a speech of 60,000 characters",
                         {{264, ZonePacket({{808, true, 0, Body().str(std::string(60000, 's'))}})}},
                         "cut to 256 characters",
                         [] {
                             CUser2D* player = CUser2D::GetActiveUser();
                             return player && player->GetSpeech().size() == CObj2D::kMaxSpeechCharacters;
                         }});

        // A level past the level table (the sample's is a few rows; a u16 level reaches 65535): the level
        // stands as sent, the status bar shows it without any table read, the celebration refuses digits.
        const auto levelShown = [](int level, bool onTheBar) {
            return [level, onTheBar] {
                CUser2D* player = CUser2D::GetActiveUser();
                CCharacterStatusBar* bar = CCharacterStatusBar::GetInstance();
                return player && player->GetLevel() == level &&
                       (!onTheBar || !bar || !bar->GetLevelLabel() ||
                        bar->GetLevelLabel()->getString() == "Lv." + std::to_string(level));
            };
        };
        cases.push_back({"a level past the level table",
                         {{264, ZonePacket({{824, true, 0, Body().u16(65535).u64(0).u64(1000)}})}},
                         "has no digits",
                         levelShown(65535, true)});
        cases.push_back({"a one-byte level past the level table",
                         {{264, ZonePacket({{823, true, 0, Body().u8(255)}})}},
                         nullptr,
                         levelShown(255, false)});

        // Out-of-range slots and pack numbers, and an item nested 1,000 deep (a socket holds no items).
        cases.push_back({"an item for a slot past its pack",
                         {{264, BagMessage(CContainer::kInventory, 5, {{200, ItemRecord(0xAB01)}})}},
                         "is dropped",
                         [] { return !InventoryHolds(0xAB01); }});
        cases.push_back({"a bag message for a pack past the container",
                         {{264, BagMessage(200, 5, {{0, ItemRecord(0xAB02)}})}},
                         "does not exist"});
        Bytes nested = ItemRecord(0xAC00);
        for (uint32_t depth = 1; depth <= 1000; ++depth) nested = ItemRecord(0xAC00 + depth, nested);
        cases.push_back({"an item nested 1,000 deep",
                         {{264, BagMessage(CContainer::kInventory, 5, {{0, nested}})}},
                         "a socket carries a pack",
                         [] { return !InventoryHolds(0xAC00 + 1000); }});
        // A million path points: a monster's server commands (530: u16 x | u16 z | action: u8 type, u8
        // argument count | u8 node count | nodes of u16 x, u16 z), each carrying 255 nodes (at most 50 are
        // taken), 3,960 of them in 72 messages.
        uint32_t monster = 0;
        const CObjArray& movers = CWorld::GetInstance()->GetActZone()->GetObjList(5);
        for (int i = 0; i < movers.GetSize() && !monster; ++i)
            if (movers.GetAt(i) && movers.GetAt(i) != CUser2D::GetActiveUser()) monster = movers.GetAt(i)->GetId();
        ASSERT_NE(monster, 0u);
        Body longPath;
        longPath.u16(310).u16(310).u8(8).u8(0).u8(255);
        for (int node = 0; node < 255; ++node) longPath.u16(310).u16(300 + node % 20);
        Packets paths;
        for (int message = 0; message < 72; ++message)
            paths.push_back({264, ZonePacket(std::vector<ZoneRecord>(55, {530, false, monster, longPath}))});
        cases.push_back({"a million path points", paths, "a record of 255 nodes"});
        // The player's own character deleted (772 on the player's record).
        cases.push_back(
            {"a deleted player", {{264, ZonePacket({{772, true, 0, Body()}})}}, nullptr, [] { return true; }, true});

        int hp = 100;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const size_t from = plat::core::Log::written();
            road.servers->PushGame(c.packets);
            if (c.logged) {
                ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return LinesSince(from, c.logged) > 0; }))
                    << LogSince(from);
            }
            EXPECT_TRUE(roadtest::FramesUntil(host, c.holds)) << LogSince(from);
            if (c.reenter) {
                CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
                const size_t before = plat::core::Log::written();
                road.servers->PushGame({{324, Environment(1, false)}});
                ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return LinesSince(before, "entered zone 1") > 0; }))
                    << LogSince(before);
                EXPECT_EQ(CWndLoading::GetInstance(), nullptr);
            }
            // The valid message after it applies.
            ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CUser2D::GetActiveUser() != nullptr; }));
            serial = CUser2D::GetActiveUser()->serial();
            ++hp;
            road.servers->PushGame({{264, PlayerAttr({{10, static_cast<float>(hp)}})}});
            EXPECT_TRUE(roadtest::FramesUntil(host, hpIs(hp))) << LogSince(from);
            ASSERT_NE(CWorld::GetInstance()->GetActZone(), nullptr);
            EXPECT_EQ(CWorld::GetInstance()->GetActZone()->GetZoneId(), 1);
        }
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
