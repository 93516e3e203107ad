// The objects of a zone entry, in the host against the local servers: the join brings the player, three
// monsters, an NPC, another player and a dropped item, each at its place with its name and hit points,
// as the inspector lists them.
#include "road_fixture.h"

#include <functional>
#include <sstream>

#include "platform/gl/gl_renderer.h"
#include "platform/host/inspector.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "support/SampleMovers.h"
#include "support/TempDir.h"
#include "support/WorldRecords.h"
#include "ui/Label.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/Zone2D.h"
#include "world/ZoneRenderer.h"

namespace {

// The ids the local game server gives the objects of the entry.
constexpr unsigned kSlime = 0x7001, kWolf = 0x7002, kGolem = 0x7003, kElder = 0x7101, kBrann = 0x7201;

CMover2D* MoverById(unsigned id) {
    CObj2D* obj = CIdMgr::m_pInstance ? CIdMgr::m_pInstance->GetObj(id) : nullptr;
    return obj && (obj->GetClassType() == 5 || obj->GetClassType() == 6) ? static_cast<CMover2D*>(obj) : nullptr;
}

// The last frame as drawn (rows top first).
umbtest::Picture Shot(plat::host::Host& host, const std::string& path) {
    host.frame(1.0f / 30);
    EXPECT_TRUE(host.screenshot(path));
    return umbtest::readPicture(*host.renderer());
}

// Where a mover's foot point is drawn, in the picture's pixels.
plat::core::Vec2 Foot(const CMover2D* mover, int pictureHeight) {
    const plat::core::Vec2 p = mover->getNodeToWorldTransform().apply(plat::core::Vec2(0, 0));
    return {p.x, static_cast<float>(pictureHeight) - p.y};
}

// Pixels of a box (clipped to the picture) for which `test` holds.
int Count(const umbtest::Picture& picture, int left, int top, int right, int bottom,
          const std::function<bool(int x, int y)>& test) {
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, picture.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, picture.width); ++x)
            if (test(x, y)) ++n;
    return n;
}

int Brightness(const uint8_t* p) {
    return p[0] + p[1] + p[2];
}

TEST(WorldObjects, TheJoinPeoplesTheFieldWithNamesPlacesAndHitPoints) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([](plat::host::Host&) {
        struct Expected {
            int classType;
            const char* name;
            float x, z;
            int hp, maxHp;
        };
        const Expected expected[] = {
            {6, "Aria", 300, 300, 320, 320}, // from the attribute change after the login record
            {5, "Slime", 420, 300, 60, 100}, {5, "Wolf", 480, 340, 80, 150},   {5, "Golem", 540, 380, 100, 200},
            {5, "Elder", 220, 360, 1, 1},    {6, "Brann", 340, 420, 310, 310},
        };
        const std::vector<plat::host::WorldObjectRow> rows = plat::host::Inspector::worldObjects();
        std::string listed;
        for (const auto& row : rows) listed += row.line() + "\n";
        EXPECT_EQ(rows.size(), 7u) << listed;
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.name);
            const plat::host::WorldObjectRow* found = nullptr;
            for (const auto& row : rows)
                if (row.name == e.name) found = &row;
            ASSERT_NE(found, nullptr) << listed;
            EXPECT_EQ(found->classType, e.classType);
            EXPECT_EQ(found->x, e.x);
            EXPECT_EQ(found->z, e.z);
            if (e.maxHp > 1) {
                EXPECT_EQ(found->hp, e.hp);
                EXPECT_EQ(found->maxHp, e.maxHp);
            }
        }
        int items = 0;
        for (const auto& row : rows)
            if (row.classType == 4) {
                ++items;
                EXPECT_EQ(row.className, "CItemRes2D");
                EXPECT_EQ(row.x, 320);
                EXPECT_EQ(row.z, 270);
            }
        EXPECT_EQ(items, 1) << listed;
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetName(true), "Aria");
        // The login record's attributes: the class, level and sex the character list showed.
        EXPECT_EQ(player->GetClass(), 2);
        EXPECT_EQ(player->GetLevel(), 55);
        EXPECT_EQ(player->GetSex(), 1);
        CMover2D* brann = MoverById(kBrann);
        ASSERT_NE(brann, nullptr);
        EXPECT_NE(player->GetRace(), 0);
        EXPECT_EQ(brann->GetRace(), player->GetRace()) << "the other player is of the player's race";
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 4100", "game 325"}));
}

// A crowd the join cannot carry in one frame: the server sends the objects in the join and in zone
// packets after it, each within a frame, and the client takes every monster of them.
TEST(WorldObjects, ACrowdPastOneFrameArrivesInSeveralPacketsAndWhole) {
    constexpr uint32_t kFirst = 0x10000;
    constexpr int kCrowd = 800, kColumns = 40;
    roadtest::Road road("scripts/roads/objects.play", [](umbtest::Scenario& scenario) {
        for (int i = 0; i < kCrowd; ++i) {
            umbtest::FieldSetup::Monster monster;
            monster.id = kFirst + static_cast<uint32_t>(i);
            monster.kind = umbtest::kSampleSlime;
            monster.name = "Crowd" + std::to_string(i);
            monster.x = static_cast<int16_t>(100 + 20 * (i % kColumns));
            monster.z = static_cast<int16_t>(100 + 30 * (i / kColumns));
            monster.hp = monster.maxHp = 50;
            scenario.field.monsters.push_back(monster);
        }
    });
    int missing = -1;
    road.AfterEnd([&](plat::host::Host& host) {
        // The zone packets behind the join may still be on their way when the script's waits end.
        roadtest::FramesUntil(host, [&] { return MoverById(kFirst + kCrowd - 1) != nullptr; });
        missing = 0;
        for (int i = 0; i < kCrowd; ++i) {
            const CMover2D* mover = MoverById(kFirst + static_cast<uint32_t>(i));
            if (!mover || mover->GetName(true) != "Crowd" + std::to_string(i)) ++missing;
        }
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_EQ(missing, 0) << "monsters of the crowd the client does not hold";
    const std::vector<std::string> packets = road.servers->ObjectPackets();
    ASSERT_GE(packets.size(), 2u);
    size_t records = 0;
    for (size_t i = 0; i < packets.size(); ++i) {
        SCOPED_TRACE(packets[i]);
        std::istringstream fields(packets[i]);
        unsigned code = 0;
        size_t count = 0, bytes = 0;
        fields >> code >> count >> bytes;
        EXPECT_EQ(code, i == 0 ? 265u : 264u);
        EXPECT_LE(bytes, umbtest::kFrameBodyLimit);
        EXPECT_GT(count, 0u);
        records += count;
    }
    // The player's login record, its attributes, the three sample monsters, the crowd, the elder and his
    // greeting, the other player and the item.
    EXPECT_GE(records, static_cast<size_t>(kCrowd) + 6);
}

// The field as the player sees it: every body in its own look at its place, the names over the
// player, the NPC and the other player (a monster names itself only when selected), shadows on the
// ground; then objects come and go as the server says: a record longer than its fields brings a drake
// (the padding skipped), and a removal fades the golem out over 0.25 s.
TEST(WorldObjects, TheFieldDrawsBodiesNamesAndShadowsAndObjectsComeAndGo) {
    roadtest::Road road("scripts/roads/objects.play");
    umbtest::TempDir shots;
    road.AfterEnd([&road, &shots](plat::host::Host& host) {
        if (!host.enableRendering()) {
            ADD_FAILURE() << "no GL context for the field's picture";
            return;
        }
        for (int i = 0; i < 3; ++i) host.frame(1.0f / 30);
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        struct Body {
            CMover2D* mover;
            umbtest::SampleLook look;
            bool named;
        };
        const Body bodies[] = {{player, umbtest::SampleLook::PlayerFemale, true},
                               {MoverById(kSlime), umbtest::SampleLook::Slime, false},
                               {MoverById(kWolf), umbtest::SampleLook::Wolf, false},
                               {MoverById(kGolem), umbtest::SampleLook::Golem, false},
                               {MoverById(kElder), umbtest::SampleLook::Elder, true},
                               {MoverById(kBrann), umbtest::SampleLook::PlayerMale, true}};
        // The bodies hold still at the first frame of their pose, and the water's clock stands at 10 s
        // when the picture is drawn, so that every picture of the road is the same.
        std::vector<CObj2D*> still;
        for (const Body& b : bodies) {
            ASSERT_NE(b.mover, nullptr);
            still.push_back(b.mover);
        }
        for (const auto& row : plat::host::Inspector::worldObjects())
            if (row.classType == 4) still.push_back(CIdMgr::m_pInstance->GetObj(static_cast<unsigned>(row.id)));
        // The sprite thread decodes the sheets: wait until every body's is in.
        CModelManager2D* models = CModelManager2D::GetInstance();
        umbhost::FramePacer sheets;
        const auto sheetsBy = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (long frame = 0;; ++frame) {
            bool loaded = true;
            for (CObj2D* obj : still)
                loaded = loaded && obj && models->IsLoadedSprPack(obj->GetCategory(), obj->GetIndex());
            if (loaded || std::chrono::steady_clock::now() > sheetsBy) break;
            sheets.Wait(frame);
            host.frame(1.0f / 30);
        }
        for (CObj2D* obj : still) {
            ASSERT_NE(obj, nullptr);
            ASSERT_TRUE(models->IsLoadedSprPack(obj->GetCategory(), obj->GetIndex())) << obj->GetName(true);
            ASSERT_NE(obj->GetSprPack(), nullptr);
            obj->SetFrameIndex(
                static_cast<float>(obj->GetSprPack()->GetSectionBegin(obj->GetAnimation().GetSection())));
            obj->GetAnimation().SetStatus(false);
        }
        CZoneRenderer* tiles = player->GetZone()->GetRenderer();
        ASSERT_NE(tiles, nullptr);
        tiles->UpdateBackground(10.0f - 1.0f / 30 - tiles->GetElapsedTime());
        // The picture is the field's own: the movement pad and the skill panel over it stay out.
        const umbtest::Picture field = [&] {
            roadtest::HudHidden hud;
            return Shot(host, shots.path() + "/field.png");
        }();
        // The field: the ground's tiles with their column and row, the player in the middle of the view
        // among the others, names, shadows, the NPC's icon and the dropped item's name.
        EXPECT_TRUE(umbtest::matchesGolden(field, "field_objects.png", 8));

        // The ground is the zone's size, 3120 x 1440: the last column's tiles are 48 wide and the last
        // row's 160 high, so that no tile reaches past the zone's right and lower edges. Only the tiles
        // round the player are loaded yet: the others are loaded here as the camera would load them.
        const int columns = 13, rows = 6;
        ASSERT_EQ(tiles->GetTileCount(), CZone2D::BKGR_WIDTH * CZone2D::BKGR_HEIGHT);
        ASSERT_EQ(CZone2D::BKGR_WIDTH, columns);
        CZone2D* zone = player->GetZone();
        const std::string header = zone->GetImageHeaderName(zone->GetBkgrVersion());
        // A tile's upper left corner on the screen; the first tile, in view, is the ground's.
        const auto upperLeft = [](const plat::scene::Sprite* tile) {
            return tile->getNodeToWorldTransform().apply(plat::core::Vec2(0, tile->getContentSize().height));
        };
        ASSERT_NE(tiles->GetTileSprite(0), nullptr);
        const plat::core::Vec2 origin = upperLeft(tiles->GetTileSprite(0));
        int right = 0, bottom = 0;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                SCOPED_TRACE(testing::Message() << "tile " << column << "," << row);
                const int index = row * columns + column;
                const bool inView = tiles->GetTileSprite(index) != nullptr;
                if (!inView) { ASSERT_TRUE(tiles->LoadTileNow(index, header)); }
                const plat::scene::Sprite* tile = tiles->GetTileSprite(index);
                ASSERT_NE(tile, nullptr);
                const plat::core::Size size = tile->getContentSize();
                EXPECT_EQ(size.width, column == columns - 1 ? 48 : 256);
                EXPECT_EQ(size.height, row == rows - 1 ? 160 : 256);
                right = std::max(right, column * 256 + static_cast<int>(size.width));
                bottom = std::max(bottom, row * 256 + static_cast<int>(size.height));
                // A tile the camera placed stands at its column and row of the ground.
                if (inView) {
                    const plat::core::Vec2 corner = upperLeft(tile);
                    EXPECT_EQ(corner.x - origin.x, column * 256);
                    EXPECT_EQ(origin.y - corner.y, row * 256);
                }
            }
        EXPECT_EQ(right, 3120);
        EXPECT_EQ(bottom, 1440);

        // Each body in its colours, standing on its foot point.
        for (const Body& b : bodies) {
            SCOPED_TRACE(b.mover->GetName(true));
            uint8_t rgb[3];
            umbtest::SampleLookColour(b.look, rgb);
            const plat::core::Vec2 foot = Foot(b.mover, field.height);
            const int x = static_cast<int>(foot.x), y = static_cast<int>(foot.y), h = b.mover->GetHeight();
            const int own = Count(field, x - 40, y - h, x + 40, y + 1, [&](int px, int py) {
                const uint8_t* p = field.at(px, py);
                // The sheets are drawn from 4-bit channels.
                return std::abs(p[0] - rgb[0]) + std::abs(p[1] - rgb[1]) + std::abs(p[2] - rgb[2]) < 36;
            });
            EXPECT_GT(own, 40) << "the body's colour at (" << x << ", " << y << ")";
        }

        // Without the names and the shadows the picture loses exactly them. The players' names follow
        // the name option each frame, so the option goes off as the settings' check box would turn it.
        std::vector<plat::scene::Node*> hidden;
        for (const Body& b : bodies) {
            if (b.mover->GetNameLabel() && b.mover->GetNameLabel()->isVisible())
                hidden.push_back(b.mover->GetNameLabel());
            if (b.mover->GetShadowNode()) hidden.push_back(b.mover->GetShadowNode());
        }
        for (plat::scene::Node* node : hidden) node->setVisible(false);
        CClientOption* options = CClientOption::GetInstance();
        ASSERT_TRUE(options->IsOptionBit(OPTION_BIT_NAME)) << "the login record's settings show names";
        options->SetOptionBit(OPTION_BIT_NAME, false);
        const umbtest::Picture bare = Shot(host, shots.path() + "/bare.png");
        options->SetOptionBit(OPTION_BIT_NAME, true);
        for (const Body& b : bodies) {
            SCOPED_TRACE(b.mover->GetName(true));
            const plat::core::Vec2 foot = Foot(b.mover, field.height);
            const int x = static_cast<int>(foot.x), y = static_cast<int>(foot.y), h = b.mover->GetHeight();
            const int label = Count(field, x - 20, y - h - 26, x + 20, y - h - 2, [&](int px, int py) {
                // Letters stand out from the ground by far more than the water's shimmer moves it. Every
                // name here is light: the other player is of the player's own race (the class the login
                // record gives), so its name is not in the other race's red.
                const uint8_t* a = field.at(px, py);
                const uint8_t* b = bare.at(px, py);
                return Brightness(a) - Brightness(b) > 150;
            });
            if (b.named)
                EXPECT_GT(label, 20) << "the name over the head";
            else
                EXPECT_EQ(label, 0) << "a monster shows no name unless selected";
            const int shade = Count(field, x - h, y - h / 2, x + 10, y + 4, [&](int px, int py) {
                return Brightness(bare.at(px, py)) - Brightness(field.at(px, py)) > 30;
            });
            // The player's own shadow is rebuilt when its hit points arrive; the picture does not look
            // for it.
            if (b.mover != player) { EXPECT_GT(shade, 30) << "the shadow darkens the ground beside the foot"; }
        }
        for (plat::scene::Node* node : hidden) node->setVisible(true);

        // The server: a drake comes into view in a record 6 bytes longer than its fields, and the golem
        // leaves.
        CMover2D* golem = MoverById(kGolem);
        golem->retain();
        umbtest::MoverAroundRecord drake;
        drake.index = umbtest::kSampleDrake, drake.x = 380, drake.z = 200, drake.dir = 8;
        drake.characterKey = "mon_drake", drake.name = "Drake";
        drake.attr.hp = 900, drake.attr.maxHp = 1000, drake.attr.level = 20;
        const umbtest::Bytes arrival =
            umbtest::ZonePacketBody({{771, false, 0x7004, umbtest::MoverAroundBody(drake), 6}});
        const umbtest::Bytes leaving = umbtest::ZonePacketBody({{772, false, kGolem, {}}});
        road.servers->PushGame({{264, arrival}, {264, leaving}});
        umbhost::FramePacer pacer;
        long frame = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!golem->IsDestroying() && !golem->IsDestroy() && std::chrono::steady_clock::now() < deadline) {
            pacer.Wait(frame++);
            host.frame(1.0f / 30);
        }
        ASSERT_TRUE(golem->IsDestroying()) << "the removal never arrived";
        EXPECT_EQ(MoverById(kGolem), nullptr) << "the removal takes the id at once";
        CMover2D* arrived = MoverById(0x7004);
        ASSERT_NE(arrived, nullptr) << "the padded record came before the removal";
        EXPECT_EQ(arrived->GetName(true), "Drake");
        EXPECT_EQ(arrived->GetAttr()->GetValue(10), 900);
        for (int i = 0; i < 4; ++i) host.frame(1.0f / 30);
        const int half = golem->GetNodeSprite()->getDisplayedOpacity();
        EXPECT_GT(half, 60);
        EXPECT_LT(half, 200) << "fading";
        for (int i = 0; i < 10; ++i) host.frame(1.0f / 30);
        EXPECT_TRUE(golem->IsDestroy());
        EXPECT_EQ(golem->GetZone(), nullptr) << "out of the zone once faded";
        golem->release();
        bool listed = false, drakeListed = false;
        for (const auto& row : plat::host::Inspector::worldObjects()) {
            listed = listed || row.name == "Golem";
            if (row.name == "Drake") {
                drakeListed = true;
                EXPECT_EQ(row.x, 380);
                EXPECT_EQ(row.z, 200);
                EXPECT_EQ(row.hp, 900);
                EXPECT_EQ(row.maxHp, 1000);
            }
        }
        EXPECT_FALSE(listed);
        EXPECT_TRUE(drakeListed);
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
