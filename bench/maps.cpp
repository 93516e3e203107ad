// The minimap's frame over many icons, the detail map's frame over the party and the followed monsters,
// and the minimap name read from a large zone file, each beside a plain bound doing the same work.
//
// BM_UpdateObjInMap500: one minimap frame (CWndMinimap::OnUpdate) with 500 monsters of the zone, each
// with its icon: the zone's object lists walked, each object's icon found by its id, its icon index
// computed and the icon moved to its place. Goal: at most 2x its bound.
// BM_PlainObjIcons500, the bound: the same frame over 500 plain objects of the mover's size, each
// allocated on its own, their markers engine nodes found by id in a hash map (see its comment).
//
// BM_UpdateInLocalMap: one detail-map frame (CTabMapnavDetailmap::UpdateInLocalMap) with 5 party
// members, 50 followed monsters and 50 listed ones: the player's marker, the members' markers found by
// object id and placed, every followed monster's mover found by id and its listed markers placed.
// Goal: at most 2x its bound.
// BM_PlainLocalMapLoop, the bound: the plain nested loop over the same members and monsters (the same
// transform, the same id lookups in hash maps of plain objects) placing the same marker nodes.
//
// BM_MiniMapFileName4MB: CWndMapnav::MiniMapFileName of a 4 MB zone file (its name cache forgotten each
// time). Goal: at most 1.2x its bound.
// BM_PlainZoneHeadRead4MB, the bound: the file's bytes read whole with stdio, and the head parsed
// plainly up to the name.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ResourcePath.h"
#include "data/ProjectHooks.h"
#include "data/PropMover.h"
#include "data/PropWorldMap.h"
#include "maps/WndMapnav.h"
#include "maps/WndMinimap.h"
#include "platform/core/ref.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "resource/ResFile.h"
#include "support/MapLayouts.h"
#include "support/QuestTableWriter.h"
#include "support/TableWriter.h"
#include "support/UiBenchFolder.h"
#include "support/UiTableWriter.h"
#include "support/WindowStage.h"
#include "support/WorldFileWriter.h"
#include "support/ZoneFixture.h"
#include "teardown.h"
#include "world/Ctrl2D.h"
#include "world/Factory.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/World.h"

namespace {

constexpr int kIcons = 500;
constexpr int kMembers = 5, kFollowed = 50;
constexpr unsigned kFirstId = 40000;

// A zone file head of version 7 with one phasing zone, then filler to 4 MB.
std::string BigZoneFile() {
    std::string b;
    auto u8 = [&](int v) { b.push_back(static_cast<char>(v)); };
    auto u16 = [&](int v) { u8(v & 0xFF), u8((v >> 8) & 0xFF); };
    auto u32 = [&](unsigned v) { u16(static_cast<int>(v & 0xFFFF)), u16(static_cast<int>(v >> 16)); };
    auto str = [&](const std::string& s) { u8(static_cast<int>(s.size())), b += s; };
    b += "ZON1";
    u16(7);
    u16(3), b += "abc";
    str("title");
    for (unsigned v : {10u, 20u, 24000u, 24000u}) u32(v);
    u16(1), str("day"), str("day2"), u32(0x101), u16(1), str("trees");
    u8(1), str("v1"), u8(4), str("v2"), u32(0), str("music.ogg"), u8(0);
    str("text");
    u16(1), str("trees"), u8(1);
    str("text");
    str("big_field");
    b.resize(4 * 1024 * 1024, '\x5A');
    return b;
}

// The same head read plainly: the byte offsets walked, the counts and lengths as they stand.
std::string PlainHeadName(const unsigned char* p, size_t n) {
    size_t at = 0;
    auto need = [&](size_t k) { return at + k <= n; };
    auto word = [&]() -> unsigned {
        if (!need(2)) return 0;
        const unsigned v = p[at] | (p[at + 1] << 8);
        at += 2;
        return v;
    };
    auto skipString = [&]() {
        if (!need(1)) return;
        const size_t len = p[at++];
        at += len;
    };
    at = 4;
    const unsigned version = word();
    at += word();
    skipString();
    at += 16;
    const unsigned zones = word();
    for (unsigned z = 0; z < zones && at < n; ++z) {
        skipString();
        if (version > 6) skipString();
        at += 4;
        const unsigned names = word();
        for (unsigned i = 0; i < names; ++i) skipString();
        at += 1;
        skipString();
        at += 1;
        skipString();
        at += 4;
        skipString();
        at += 1;
    }
    skipString();
    const unsigned layers = word();
    for (unsigned i = 0; i < layers && at < n; ++i) skipString(), at += 1;
    skipString();
    if (!need(1)) return std::string();
    const size_t len = p[at++];
    return need(len) ? std::string(reinterpret_cast<const char*>(p + at), len) : std::string();
}

// A resource folder with the zone world, the minimap and detail layouts and images, a zone of 500
// monsters with their minimap icons, and a detail map with its party and followed monsters.
class MapsFixture : public IMapParty {
public:
    MapsFixture() {
        CProjectHooks::SetObjTypeHook([](int model, int) { return model; });
        umbtest::WorldZoneSpec field;
        field.id = 51, field.fileName = field.name = "e_field51";
        const std::string world = umbtest::BuildWorldFile({field});
        m_folder.Write("zone/e_field51/e_field51.zon", BigZoneFile());
        m_folder.Write("interface/minimap/big_field_base.png", umbtest::UiBenchFolder::Png(400, 300));
        std::vector<umbtest::WorldMapZoneSpec> zones(1);
        zones[0].id = 51, zones[0].mapGroup = 1;
        m_folder.Write("configure/propworldmap.dat", umbtest::BuildWorldMapFile(zones, 0, {}));
        m_folder.Write("interface/frame_basic3.png", umbtest::UiBenchFolder::Png(30, 30));
        // The icons and markers of both maps, their backs and the detail map's grid: a frame places
        // pictures, not the stand-ins of missing ones.
        for (const auto& [name, bytes] : umbtest::MapImages()) m_folder.Write(name, bytes);
        m_folder.Write("interface/main_ui/minimap_back.png", umbtest::UiBenchFolder::Png(240, 240));
        m_folder.Write("interface/base/map/pic_detal_graticule.png", umbtest::UiBenchFolder::Png(64, 64));
        std::vector<umbtest::MoverRecord> movers(kFollowed);
        for (int i = 0; i < kFollowed; ++i) movers[static_cast<size_t>(i)].prop.index = i + 1;
        m_folder.Write("configure/propmover.dat", umbtest::BuildMoverFile({}, movers, 64));
        umbtest::UiControl area;
        area.id = CWndMinimap::kMapArea, area.kind = 18, area.right = 200, area.bottom = 150;
        umbtest::UiControl view;
        view.id = CTabMapnavDetailmap::kView, view.kind = 5, view.image = "frame_basic3.png", view.imageStyle = 2;
        view.right = 300, view.bottom = 200;
        for (const auto& [name, bytes] :
             umbtest::BuildWindowFiles({umbtest::Window(CWndMinimap::kFrameId, 240, 240, {area}),
                                        umbtest::Window(CWndMapnav::kFrameId, 800, 600),
                                        umbtest::Window(CTabMapnavDetailmap::kFrameId, 600, 400, {view})}))
            m_folder.Write(name, bytes);
        m_folder.Use();
        CWorld::GetInstance()->LoadBinaryConfigBytes(reinterpret_cast<const unsigned char*>(world.data()),
                                                     static_cast<unsigned>(world.size()));
        CPropWorldMap::GetInstance()->SetFileName("configure/propworldmap.dat");
        CPropWorldMap::GetInstance()->Load();
        CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
        CPropMover::GetInstance()->Load();
        umbtest::LoadPlainZone(m_zone, 24000, 24000);
        m_zone.SetZoneId(51);
        CWorld::GetInstance()->SetActZone(&m_zone);
        m_player.SetRace(1);
        m_player.SetId(7);
        m_player.SetZone(&m_zone);
        m_player.InitPosition(CVector3(1000, 0, 1000));
        m_player.ApplyActiveObj();
        m_parent = plat::scene::Node::create();
        m_parent->retain();
        m_minimap = dynamic_cast<CWndMinimap*>(CFrameLayer::CreateByClassName("CWndMinimap"));
        if (m_minimap) {
            m_minimap->InitializeFrame(m_parent, false, nullptr);
            m_minimap->SetMapSprite(51);
        }
        for (int i = 0; i < kIcons; ++i) {
            auto* monster = static_cast<CMover2D*>(CFactory::CreateObj(OBJTYPE_MOVER));
            monster->SetCategory(OBJTYPE_MOVER, -1, -1, -1.0f);
            monster->SetId(kFirstId + static_cast<unsigned>(i));
            monster->SetIndex(i % kFollowed + 1, 0, 0);
            monster->SetContentType(CONTENT_MONSTER);
            monster->SetRace(i % 2 + 1);
            monster->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
            monster->InitPosition(
                CVector3(static_cast<float>(100 + i * 37 % 20000), 0, static_cast<float>(100 + i * 53 % 20000)));
            monster->SetZone(&m_zone);
            monster->AddToGlobalId();
            monster->retain();
            if (!m_zone.AddObj(monster)) monster->release();
            m_monsters.push_back(monster);
            if (m_minimap) m_minimap->AddObjInMap(monster);
        }
        SetMapParty(this);
        m_map = dynamic_cast<CWndMapnav*>(CFrameLayer::CreateByClassName("CWndMapnav"));
        if (m_map) {
            m_map->InitializeFrame(m_parent, false, nullptr);
            m_map->SelectTab(CWndMapnav::kTabDetail);
        }
        if (CTabMapnavDetailmap* detail = CTabMapnavDetailmap::GetInstance()) {
            std::vector<MonsterPostion> listed;
            for (int i = 0; i < kFollowed; ++i) listed.push_back({i + 1, CVector3(static_cast<float>(i * 10), 0, 50)});
            detail->SetLocalMapInfo("", {}, listed, {}, {}, 51);
            detail->m_vecTraceMonsterId.clear();
            for (int i = 0; i < kFollowed; ++i)
                detail->m_vecTraceMonsterId.push_back(kFirstId + static_cast<unsigned>(i));
        }
        for (int i = 0; i < kMembers; ++i)
            m_members.push_back({8u + static_cast<unsigned long>(i), 51, 0, CVector3(200.0f + i * 30, 0, 300)});
    }
    ~MapsFixture() {
        SetMapParty(nullptr);
        if (m_map) m_map->release();
        if (m_minimap) m_minimap->release();
        m_parent->release();
        for (CMover2D* monster : m_monsters) {
            monster->RemoveGlobalId();
            monster->release();
        }
        plat::core::PoolManager::drain();
        CObj2D::ClearActiveObj();
    }
    void RequirePositions(bool) override {}
    void ClearPositions() override {}
    std::vector<Member> Members() const override { return m_members; }

    CWndMinimap* Minimap() const { return m_minimap; }
    const std::vector<CMover2D*>& Monsters() const { return m_monsters; }
    const std::vector<Member>& PartyMembers() const { return m_members; }
    const CUser2D& Player() const { return m_player; }
    CWndMapnav* Map() const { return m_map; }

private:
    umbtest::UiBenchFolder m_folder;
    CZone2D m_zone;
    CUser2D m_player;
    plat::scene::Node* m_parent = nullptr;
    CWndMinimap* m_minimap = nullptr;
    CWndMapnav* m_map = nullptr;
    std::vector<CMover2D*> m_monsters;
    std::vector<Member> m_members;
};

MapsFixture& Fixture() {
    static MapsFixture fixture;
    return fixture;
}

void BM_UpdateObjInMap500(benchmark::State& state) {
    MapsFixture& f = Fixture();
    CWndMinimap* minimap = f.Minimap();
    if (!minimap || minimap->GetIconCount() != static_cast<size_t>(kIcons)) {
        state.SkipWithError("the minimap did not take every icon");
        return;
    }
    for (auto _ : state) minimap->OnUpdate(1.0f / 30);
    state.counters["icons"] = static_cast<double>(minimap->GetIconCount());
}
BENCHMARK(BM_UpdateObjInMap500);

// The bound of the minimap frame: the same frame's work written plainly over plain structures and
// engine nodes. The 500 monsters are objects of the mover's own size, each allocated on its own and
// listed by pointer as the zone lists its objects; their markers are engine nodes found by object id
// in a hash map (the minimap knows its icons by id only). Per frame: the clock's hour read for day or
// night and the two marks shown or hidden; the map picture placed at the player and the arrow turned;
// per object its id, its marker found, the icon index worked out from the object's type, function,
// quest mark, kind, life and race, and the marker moved to the object's place (or hidden); the
// coordinates' labels written when the player's coordinates change.
struct PlainObj {
    int id, type, function, mark, race;
    bool monster;
    float hp;
    float x, z;
};
struct alignas(CMover2D) PlainObjSized : PlainObj {
    unsigned char rest[sizeof(CMover2D) - sizeof(PlainObj)];
};

struct PlainMinimap {
    std::vector<PlainObjSized*> objs;
    std::unordered_map<int, plat::scene::Node*> markers;
    plat::scene::Node *map = nullptr, *arrow = nullptr, *day = nullptr, *night = nullptr;
    plat::scene::Label *xLabel = nullptr, *yLabel = nullptr;
    int shownX = -1, shownY = -1;
    float height = 300, areaWidth = 200, areaHeight = 150, mapHeight = 300;
};

// One frame of the bound, out of line so that an instruction count can take it alone.
[[gnu::noinline]] void PlacePlainObjIcons(PlainMinimap& m, int race, float px, float pz, int direction) {
    const time_t now = std::time(nullptr);
    tm at{};
    localtime_r(&now, &at);
    const bool night = static_cast<float>((at.tm_hour * 60 + at.tm_min) % 480) / 480.0f >= 0.5f;
    if (m.day->isVisible() == night) m.day->setVisible(!night);
    if (m.night->isVisible() != night) m.night->setVisible(night);
    const float s = CWndMinimap::kScale;
    m.map->setPosition(plat::core::Vec2(-px * s + m.areaWidth / 2, pz * s - m.mapHeight + m.areaHeight / 2));
    m.arrow->setRotation(static_cast<float>(direction) * 22.5f);
    for (const PlainObjSized* p : m.objs) {
        const PlainObj& o = *p;
        const auto found = m.markers.find(o.id);
        if (found == m.markers.end()) continue;
        plat::scene::Node* marker = found->second;
        int index = -1;
        if (o.type == 5 && o.function != 17 && o.function != 5) {
            if (o.mark != 0)
                index = o.mark - 1;
            else if (o.function != 0)
                index = o.function + 5;
            else if (o.monster && o.hp > 0)
                index = o.race == race ? 930 : 50;
        }
        if (index < 0)
            marker->setVisible(false);
        else
            marker->setPosition(plat::core::Vec2(o.x * s, m.height - o.z * s));
    }
    const int x = static_cast<int>(px), y = static_cast<int>(pz);
    if (x != m.shownX) m.xLabel->setString("x." + std::to_string(m.shownX = x));
    if (y != m.shownY) m.yLabel->setString("y." + std::to_string(m.shownY = y));
}

void BM_PlainObjIcons500(benchmark::State& state) {
    MapsFixture& f = Fixture();
    PlainMinimap m;
    plat::scene::Node* layer = plat::scene::Node::create();
    layer->retain();
    for (CMover2D* mover : f.Monsters()) {
        auto* o = new PlainObjSized{};
        o->id = static_cast<int>(mover->GetId()), o->type = 5, o->function = mover->GetNpcFunction();
        o->mark = mover->GetQuestMark(), o->race = mover->GetRace(), o->monster = mover->IsMonster();
        o->hp = mover->IsLive() ? 100 : 0, o->x = mover->GetPosition().x, o->z = mover->GetPosition().z;
        m.objs.push_back(o);
        plat::scene::Node* marker = plat::scene::Sprite::create();
        layer->addChild(marker);
        m.markers[o->id] = marker;
    }
    for (plat::scene::Node** node : {&m.map, &m.arrow, &m.day, &m.night}) {
        *node = plat::scene::Sprite::create();
        layer->addChild(*node);
    }
    m.xLabel = plat::scene::Label::create();
    m.yLabel = plat::scene::Label::create();
    layer->addChild(m.xLabel);
    layer->addChild(m.yLabel);
    const int race = f.Player().GetRace();
    const float px = f.Player().GetPosition().x, pz = f.Player().GetPosition().z;
    for (auto _ : state) {
        PlacePlainObjIcons(m, race, px, pz, 3);
        benchmark::ClobberMemory();
    }
    for (PlainObjSized* o : m.objs) delete o;
    layer->release();
}
BENCHMARK(BM_PlainObjIcons500);

void BM_UpdateInLocalMap(benchmark::State& state) {
    Fixture();
    CTabMapnavDetailmap* detail = CTabMapnavDetailmap::GetInstance();
    if (!detail || detail->m_nLocalMapId != 51 || detail->m_vecTraceMonsterId.size() != kFollowed) {
        state.SkipWithError(!detail ? "no detail map" : "the detail map is not laid out");
        return;
    }
    detail->UpdateInLocalMap(1.0f / 60);
    if (detail->GetPartyIconCount() != kMembers) {
        state.SkipWithError("the party has no markers");
        return;
    }
    for (auto _ : state) detail->UpdateInLocalMap(1.0f / 60);
}
BENCHMARK(BM_UpdateInLocalMap);

// The bound of the detail map's frame: the same placements written plainly. The map's scale, picture
// and view sizes as numbers; the party as a list of plain members (asked of the party each frame, as
// the map asks it) and their markers by object id in a hash map; the followed monsters looked up by id
// in a hash map of plain mover-sized objects, each with its record's index, and the listed markers of
// that index placed. Every zone place turned into a map place by the same arithmetic.
struct PlainMember {
    unsigned long id;
    unsigned zone;
    float x, y, z;
};
struct PlainMover {
    int recordIndex;
    float x, z;
};
struct alignas(CMover2D) PlainMoverSized : PlainMover {
    unsigned char rest[sizeof(CMover2D) - sizeof(PlainMover)];
};

void BM_PlainLocalMapLoop(benchmark::State& state) {
    MapsFixture& f = Fixture();
    CTabMapnavDetailmap* detail = CTabMapnavDetailmap::GetInstance();
    CWndMapnav* map = f.Map();
    if (!detail || !map) {
        state.SkipWithError("the detail map is not laid out");
        return;
    }
    // The map's measures, as the map window keeps them.
    const CVector3 origin = CVector3(0, 0, 0), unit = CVector3(12, 0, 12);
    const plat::core::Vec2 p0 = map->ZoneCoordiToMapCoordi(origin), p1 = map->ZoneCoordiToMapCoordi(unit);
    const float scale = p1.x - p0.x; // the map's scale
    const float offsetX = p0.x, offsetY = p0.y;
    auto toMap = [scale, offsetX, offsetY](float x, float z) {
        return plat::core::Vec2(offsetX + x / 12.0f * scale, offsetY - z / 12.0f * scale);
    };
    plat::scene::Node* layer = plat::scene::Node::create();
    layer->retain();
    plat::scene::Node* mine = plat::scene::Sprite::create();
    layer->addChild(mine);
    std::unordered_map<unsigned long, plat::scene::Node*> memberMarkers;
    std::vector<PlainMember> party;
    for (const IMapParty::Member& m : f.PartyMembers()) {
        party.push_back({m.dwObjId, m.nZone, m.vPos.x, m.vPos.y, m.vPos.z});
        plat::scene::Node* marker = plat::scene::Sprite::create();
        layer->addChild(marker);
        memberMarkers[m.dwObjId] = marker;
    }
    std::unordered_map<unsigned long, PlainMoverSized*> movers;
    for (CMover2D* m : f.Monsters()) {
        auto* plain = new PlainMoverSized{};
        plain->recordIndex = m->GetPropMover() ? m->GetPropMover()->index : 0;
        plain->x = m->GetPosition().x, plain->z = m->GetPosition().z;
        movers[m->GetId()] = plain;
    }
    std::vector<int> listedIndex;
    std::vector<plat::scene::Node*> listedMarkers;
    for (const MonsterPostion& listed : detail->m_vecMonster) {
        listedIndex.push_back(listed.nMoverIndex);
        listedMarkers.push_back(plat::scene::Sprite::create());
        layer->addChild(listedMarkers.back());
    }
    const std::vector<unsigned long> followed = detail->m_vecTraceMonsterId;
    const unsigned playerZone = 51;
    const unsigned long playerId = f.Player().GetId();
    const float px = f.Player().GetPosition().x, pz = f.Player().GetPosition().z;
    float phase = 0;
    for (auto _ : state) {
        const plat::core::Vec2 p = toMap(px, pz);
        mine->setVisible(true);
        phase += 5.0f / 60;
        if (phase > 6.28f) phase = 0;
        mine->setPosition(plat::core::Vec2(p.x, p.y + std::sin(phase) * 5 + 5));
        const std::vector<PlainMember> members = party;
        for (const PlainMember& member : members) {
            if ((member.x == 0 && member.y == 0 && member.z == 0) || member.id == playerId) continue;
            const auto marker = memberMarkers.find(member.id);
            if (marker != memberMarkers.end() && member.zone == playerZone)
                marker->second->setPosition(toMap(member.x, member.z));
        }
        for (unsigned long id : followed) {
            const auto found = movers.find(id);
            if (found == movers.end()) continue;
            const PlainMover& mover = *found->second;
            const plat::core::Vec2 at = toMap(mover.x, mover.z);
            for (size_t i = 0; i < listedIndex.size(); ++i)
                if (listedIndex[i] == mover.recordIndex) listedMarkers[i]->setPosition(at);
        }
        benchmark::ClobberMemory();
    }
    for (auto& [id, mover] : movers) delete mover;
    layer->release();
}
BENCHMARK(BM_PlainLocalMapLoop);

void BM_MiniMapFileName4MB(benchmark::State& state) {
    Fixture();
    if (CWndMapnav::MiniMapFileName(51) != "big_field") {
        state.SkipWithError("the zone file's name does not read");
        return;
    }
    for (auto _ : state) {
        CWndMapnav::ForgetMiniMapNames();
        benchmark::DoNotOptimize(CWndMapnav::MiniMapFileName(51));
    }
}
BENCHMARK(BM_MiniMapFileName4MB);

// The bound of the name's read: the file's bytes read whole with stdio into a buffer of their own, and
// the head parsed plainly up to the name.
void BM_PlainZoneHeadRead4MB(benchmark::State& state) {
    Fixture();
    const std::string path = MakePathWithDir("zone/e_field51", "e_field51.zon");
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) {
            state.SkipWithError("the zone file does not open");
            return;
        }
        std::fseek(file, 0, SEEK_END);
        const long length = std::ftell(file);
        std::fseek(file, 0, SEEK_SET);
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[static_cast<size_t>(length)]);
        const size_t read = std::fread(bytes.get(), 1, static_cast<size_t>(length), file);
        std::fclose(file);
        benchmark::DoNotOptimize(PlainHeadName(bytes.get(), read));
    }
}
BENCHMARK(BM_PlainZoneHeadRead4MB);

} // namespace
