// The movers' costs, each beside its bound in the same run:
// - one frame of CZone2D::Update with 500 movers, each lifting and re-marking its collision footprint
//   (hell-garden movers of record type 43), beside the same steps of each mover's update written
//   plainly over 500 mover-sized objects (goal: at most 2 times);
// - a zone packet (264) of 500 monster around records, each made through the factory, read and added
//   to the zone, beside plain code making per record the same contents with plain structures: a
//   mover-sized object, its attributes, its looked-up records, a laid-out name label of the engine's
//   label size, the id map, the grid cell and the animation list (goal: at most 2 times).
//   The language's fonts are read as the client reads them at start, so each mover makes its name label.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Ar.h"
#include "data/PropItem.h"
#include "messages/NetGame.h"
#include "platform/core/clock.h"
#include "platform/core/ref.h"
#include "platform/scene/label.h"
#include "platform/text/text_layout.h"
#include "resource/SprPack.h"
#include "support/UiBenchFolder.h"
#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"
#include "ui/LangManager.h"
#include "world/AttrMask.h"
#include "world/Factory.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

#include "mover_fixture.h"
#include "plain_reader.h"

namespace {

constexpr int kMovers = 500;
constexpr uint16_t kWallMover = 43, kSlime = 10;

struct Fixture {
    umbtest::TempDir dir;
    CZone2D zone;
    CSprite frame;
    umbtest::Bytes packet;

    Fixture() {
        // The heap keeps what a repetition's reset frees, as a running client's heap does with its
        // start-up's blocks above: otherwise the movers' repetitions alone would give their pages back
        // and fault them in again (the bounds, whose own lists stay above, never do).
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        umbtest::MoverRecord wall;
        wall.prop.index = kWallMover;
        wall.prop.ctrlKind = 43;
        wall.prop.attrValue8 = 100;
        umbtest::MoverRecord slime;
        slime.prop.index = kSlime;
        slime.prop.attrValue8 = 100;
        benchmovers::LoadMoverTables(dir, {wall, slime}, 64);
        dir.write("config_ui/lang.dat", umbtest::UiBenchFolder::Fonts(3));
        CLangManager::GetInstance()->LoadBinary("config_ui/lang.dat", false);

        umbtest::ZoneFileSpec spec;
        spec.width = spec.height = 24 * 256;
        const std::string bytes = umbtest::BuildZoneFile(spec);
        zone.LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                           "base");
        zone.Build();
        zone.SetInstanceType(25);
        CWorld::GetInstance()->SetActZone(&zone);
        CIdMgr::GetInstance();
        frame.m_rect = CRectI(-12, -24, 12, 0);
        frame.m_wHeight = 48;

        std::vector<umbtest::ZoneRecord> records;
        for (int i = 0; i < kMovers; ++i) {
            umbtest::MoverAroundRecord r;
            r.index = kSlime;
            r.x = static_cast<int16_t>(100 + (i % 50) * 100);
            r.z = static_cast<int16_t>(100 + (i / 50) * 100);
            r.dir = static_cast<uint8_t>(i % 16);
            r.characterKey = "mon_slime";
            r.buffs = {{7001, 30, 0}};
            r.name = "Slime";
            records.push_back({771, false, static_cast<uint32_t>(10000 + i), umbtest::MoverAroundBody(r)});
        }
        packet = umbtest::ZonePacketBody(records);
    }
};

Fixture& Movers() {
    static Fixture* fixture = new Fixture;
    return *fixture;
}

// 500 wall movers in the zone, their frame set (no pack: the frame stands in for the pack's).
void FillWallMovers(Fixture& f) {
    f.zone.Reset();
    for (int i = 0; i < kMovers; ++i) {
        auto* mover = static_cast<CMover2D*>(CFactory::CreateObj(OBJTYPE_MOVER));
        mover->SetId(static_cast<unsigned>(i + 1));
        mover->SetContentType(CONTENT_MONSTER);
        mover->SetCategory(5, kWallMover, 10, 0);
        mover->InitProp(true);
        mover->InitPosition(
            CVector3(static_cast<float>(100 + (i % 50) * 110), 0, static_cast<float>(100 + (i / 50) * 110)));
        if (!f.zone.AddObj(mover)) {
            mover->release();
            continue;
        }
        mover->SetSpriteInfo(&f.frame);
        mover->GetAttr()->SetCurValue(ATTR_HP, 100);
    }
}

void BM_ZoneUpdate500Movers(benchmark::State& state) {
    Fixture& f = Movers();
    FillWallMovers(f);
    for (auto _ : state) f.zone.Update(1.0f / 30);
    state.counters["objects"] = f.zone.GetObjCount();
    f.zone.Reset();
}

// The bound: the steps of each mover's update written plainly over 500 objects of the mover's own
// size, allocated one after another as the movers are, and over plain copies of the zone's grids. Per
// mover: the target test (a dead one drops its destination); the quest visibility and quest mark
// lists; the icon (its child looked up by tag, the icon worked out, a shown one hidden) and the guide
// arrow's test; the footprint lifted from both collision grids after the zone, frame, instance and
// record tests; the command's three action searches and its message queue; the animation's model tests;
// the slide-collision test against the clock; the footprint marked again; the event icon; the cover
// test over the footprint's cells of the zone's cover bits and the opacity it sets; the fade; and the
// name label's tests.
struct PlainRect {
    float left, top, right, bottom;
};

// A zone's collision grid as plain bytes: a world rectangle is moved by the offsets, divided into
// cells, clipped to the grid, and the mover bit set or cleared in every cell it covers.
struct PlainGrid {
    std::vector<uint8_t> cells;
    int width = 0, height = 0, columns = 0, rows = 0, cellWidth = 24, cellHeight = 24, offsetX = 12, offsetZ = 12;

    void Paint(const PlainRect& rect, bool set) {
        if (cells.empty()) return;
        int left = std::max(static_cast<int>(rect.left), 0), top = std::max(static_cast<int>(rect.top), 0);
        int right = std::min(static_cast<int>(rect.right), width),
            bottom = std::min(static_cast<int>(rect.bottom), height);
        if (left >= right || top >= bottom) return;
        left = (left + offsetX) / cellWidth, right = (right + offsetX) / cellWidth;
        top = (top + offsetZ) / cellHeight, bottom = (bottom + offsetZ) / cellHeight;
        if (right == left) ++right;
        if (bottom == top) ++bottom;
        top = std::max(top, 0), left = std::max(left, 0);
        bottom = std::min(bottom, rows), right = std::min(right, columns);
        for (int row = top; row < bottom; ++row) {
            uint8_t* line = &cells[static_cast<size_t>(row) * columns];
            for (int column = left; column < right; ++column)
                line[column] =
                    set ? static_cast<uint8_t>(line[column] | 0x80) : static_cast<uint8_t>(line[column] & 0x7F);
        }
    }
};

struct PlainZone {
    PlainGrid collision, low;
    std::vector<uint8_t> cover; // a bit a tile, eight a byte
    int coverWidth = 0;
    int instanceType = 0;
    bool agitWar = false, nameView = true;
};

struct PlainUpdater {
    const void* zone = nullptr;
    const void* sprite = nullptr;
    const void* pack = nullptr;
    const void* shadow = nullptr;
    const void* ai = nullptr;
    const void* label = nullptr;
    int ctrlKind = 0; // of its record
    float hp = 100;
    unsigned target = 0;
    float x = 0, z = 0, dstX = 0, dstY = 0, dstZ = 0;
    PlainRect area{};
    std::vector<int> questIds, questVisible;
    int childTags[2] = {0, 0};
    int children = 0;
    int modelKind = 0, icon = -1, eventIcon = 0, npcFunction = 0, iconShown = -1;
    int actions[10] = {};
    int actionCount = 0, messages = 0;
    bool stopped = true, fading = false, visible = true;
    double slideEnd = 0;
    float fadeTime = 0;
    uint8_t opacity = 255;
};

struct alignas(CMover2D) UpdaterSized : PlainUpdater {
    unsigned char rest[sizeof(CMover2D) - sizeof(PlainUpdater)]{};
};
static_assert(sizeof(UpdaterSized) == sizeof(CMover2D));

bool PlainFindAction(const PlainUpdater& m, int type) {
    for (int i = 0; i < m.actionCount; ++i)
        if (m.actions[i] == type) return true;
    return false;
}

bool PlainCover(const PlainUpdater& m, const PlainZone& zone) {
    const int width = zone.coverWidth;
    if (width <= 0) return false;
    const int left = static_cast<int>(m.area.left) / 24, top = static_cast<int>(m.area.top) / 24;
    const int right = static_cast<int>(m.area.right) / 24 + 1, bottom = static_cast<int>(m.area.bottom) / 24 + 1;
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column) {
            if (column < 0 || column >= width || row < 0) continue;
            const size_t bit = static_cast<size_t>(row) * width + column;
            if (bit / 8 < zone.cover.size() && (zone.cover[bit / 8] >> (bit % 8) & 1)) return true;
        }
    return false;
}

void PlainPaint(PlainZone& zone, PlainUpdater& m, bool draw) {
    if (!m.zone || !m.sprite) return;
    if (zone.agitWar) return;
    if (zone.instanceType == 25 && m.ctrlKind == 43 && (m.hp > 0 || !draw)) {
        zone.collision.Paint(m.area, draw);
        zone.low.Paint(m.area, draw);
    }
}

// The zone's grids and attributes, copied into plain structures; false when a painted footprint would
// not cover the cells the zone's own painting covers.
bool CopyZone(CZone2D& zone, PlainZone& plain) {
    for (auto [grid, source] :
         {std::pair{&plain.collision, zone.GetCollision()}, std::pair{&plain.low, zone.GetCollisionLow()}}) {
        grid->cells.assign(source->GetCells(), source->GetCells() + source->GetCellCount());
        grid->width = source->GetSize().cx, grid->height = source->GetSize().cy;
        grid->columns = source->GetGrid().cx, grid->rows = source->GetGrid().cy;
        grid->cellWidth = source->GetCellWidth(), grid->cellHeight = source->GetCellHeight();
        CRectI probe(100, 100, 124, 124);
        source->AdjustRectPos(probe);
        if (probe.left != (100 + grid->offsetX) / grid->cellWidth ||
            probe.top != (100 + grid->offsetZ) / grid->cellHeight)
            return false;
    }
    const CBitArray& cover = zone.GetCoverBits();
    plain.cover.assign(cover.GetData(), cover.GetData() + cover.GetByteSize());
    plain.coverWidth = zone.GetLgGridSize().cx;
    plain.instanceType = zone.GetInstanceType(), plain.agitWar = zone.IsAgitWar(), plain.nameView = zone.IsNameView();
    return true;
}

void BM_PlainUpdateSteps500(benchmark::State& state) {
    Fixture& f = Movers();
    PlainZone zone;
    if (!CopyZone(f.zone, zone)) return state.SkipWithError("the plain grid paints other cells than the zone's");
    std::vector<UpdaterSized*> movers;
    for (int i = 0; i < kMovers; ++i) {
        auto* m = new UpdaterSized{};
        const float x = static_cast<float>(100 + (i % 50) * 110), z = static_cast<float>(100 + (i / 50) * 110);
        m->zone = &zone, m->sprite = &f.frame, m->ctrlKind = 43;
        m->x = x, m->z = z;
        m->area = {x - 12, z - 24, x + 12, z};
        m->childTags[0] = 40, m->children = 1;
        movers.push_back(m);
    }
    const float dt = 1.0f / 30;
    for (auto _ : state) {
        for (UpdaterSized* p : movers) {
            PlainUpdater& m = *p;
            benchmark::DoNotOptimize(&m);
            const bool live = m.hp > 0;
            if (!live) m.dstX = m.dstY = m.dstZ = 0;
            if (!m.questVisible.empty()) m.visible = true;
            if (!m.questIds.empty()) m.icon = 0;
            int iconChild = -1;
            for (int c = 0; c < m.children; ++c)
                if (m.childTags[c] == 41) iconChild = c;
            int icon = -1;
            if (live) {
                icon = m.eventIcon ? m.eventIcon + 15 : m.npcFunction ? m.npcFunction + 5 : -1;
                if (icon != m.iconShown) m.iconShown = icon;
            }
            if (icon == -1 && iconChild >= 0) m.childTags[iconChild] = -m.childTags[iconChild];
            int arrowChild = -1;
            for (int c = 0; c < m.children; ++c)
                if (m.childTags[c] == 43) arrowChild = c;
            benchmark::DoNotOptimize(arrowChild);
            PlainPaint(zone, m, false);
            if (!PlainFindAction(m, 6) && !PlainFindAction(m, 8) && !PlainFindAction(m, 9) && m.messages) --m.messages;
            if (m.modelKind == 0 && m.sprite && m.pack) m.icon = 1;
            if (m.stopped && live) {
                const double now = plat::core::Clock::steadySeconds();
                if (now >= m.slideEnd) m.slideEnd = now + 1.0;
            }
            PlainPaint(zone, m, true);
            if (m.eventIcon != 0 && !live) m.eventIcon = 0;
            if (!m.fading) m.opacity = PlainCover(m, zone) ? 140 : 255;
            if (m.fadeTime > 0) m.fadeTime -= dt;
            if (m.visible && m.zone && m.label) m.visible = zone.nameView;
        }
        benchmark::ClobberMemory();
    }
    for (UpdaterSized* m : movers) delete m;
}

void BM_ZonePacket500Around(benchmark::State& state) {
    Fixture& f = Movers();
    f.zone.Reset();
    for (auto _ : state) {
        CAr ar(f.packet.data(), static_cast<unsigned>(f.packet.size()), 1);
        g_NetGame.OnZonePacket(ar, nullptr);
        state.PauseTiming();
        if (f.zone.GetObjCount() != kMovers) state.SkipWithError("not every record made its mover");
        f.zone.Reset();
        CIdMgr::GetInstance()->RemoveAll();
        // The frame's end, as the host runs it: the labels the records made were handed to the pool.
        plat::core::PoolManager::drain();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.packet.size()));
}

// The bound: per record the same contents made with plain structures. Each record is read field by
// field with a plain cursor into an object of the mover's own size, allocated on its own as the factory
// allocates a mover, its attributes unmasked; its mover record, its model's catalogue entry and each
// buff's item record looked up in hash maps; a name label of the engine's label size made and its text
// laid out glyph by glyph by the same metric; and the object put in an id map, in its grid cell and in
// the animation list. The objects are freed outside the timing, as the zone's are.
struct PlainAround {
    uint32_t id;
    uint16_t category, index;
    int16_t x, z;
    uint8_t dir, type, aiKind, flags;
    uint32_t owner;
    std::string key, name;
    float attrs[8];
    uint8_t cls, sex, promotion;
    uint16_t level;
    int32_t alignment;
    const void* prop;
    const void* model;
    struct Buff {
        uint32_t index, remaining;
        uint64_t key;
        const void* prop;
    };
    std::vector<Buff> buffs;
    struct NameLabel* label;
};

struct alignas(CMover2D) AroundSized : PlainAround {
    unsigned char rest[sizeof(CMover2D) - sizeof(PlainAround)]{};
};
static_assert(sizeof(AroundSized) == sizeof(CMover2D));

struct PlainLabel {
    std::string text;
    std::u32string chars;
    std::vector<plat::text::Glyph> glyphs;
    float width, height;
};

struct alignas(plat::scene::Label) NameLabel : PlainLabel {
    unsigned char rest[sizeof(plat::scene::Label) - sizeof(PlainLabel)]{};
};
static_assert(sizeof(NameLabel) == sizeof(plat::scene::Label));

// The font description the metric measures by, as its advance takes it.
template <class Method> struct FontOf;
template <class R, class C, class A, class F> struct FontOf<R (C::*)(A, const F&) const> { using type = F; };
using MetricFont = FontOf<decltype(&plat::text::TextMetrics::advance)>::type;

// One line, measured by the current metric.
void PlainLayOut(PlainLabel& label, const MetricFont& font) {
    const plat::text::TextMetrics& metrics = plat::text::TextMetrics::current();
    label.chars.clear();
    for (size_t i = 0; i < label.text.size();) {
        const unsigned char c = static_cast<unsigned char>(label.text[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t ch = n == 1 ? c : c & (0x3F >> (n - 1));
        for (size_t k = 1; k < n && i + k < label.text.size(); ++k)
            ch = (ch << 6) | (static_cast<unsigned char>(label.text[i + k]) & 0x3F);
        label.chars.push_back(ch);
        i += n;
    }
    const float lineHeight = metrics.lineHeight(font);
    label.glyphs.clear();
    label.glyphs.reserve(label.chars.size());
    float x = 0;
    for (size_t i = 0; i < label.chars.size(); ++i) {
        plat::text::Glyph g;
        g.ch = label.chars[i];
        g.index = i;
        g.x = x;
        g.width = metrics.advance(g.ch, font);
        g.height = lineHeight;
        x += g.width;
        label.glyphs.push_back(g);
    }
    label.width = x, label.height = label.chars.empty() ? 0 : lineHeight;
}

struct PlainAroundLists {
    std::unordered_map<uint32_t, PlainAround*> ids;
    std::vector<std::vector<PlainAround*>> cells = std::vector<std::vector<PlainAround*>>(24 * 24);
    std::vector<PlainAround*> animated, made;
};

// The tables the records are looked up in, as plain hash maps: the mover records by index, the model
// catalogue's entries by (category, index), the item records by index.
struct PlainRecords {
    struct Mover {
        int index = 0;
        std::string name;
    };
    struct Model {
        std::string name;
    };
    struct Item {
        int index = 0, group = 0;
    };
    std::unordered_map<int, Mover> movers;
    std::unordered_map<uint32_t, Model> models;
    std::unordered_map<int, Item> items;
};

float PlainUnmask(uint32_t bits) {
    bits ^= kAttrValueMask;
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// One packet's records made plainly; a function of its own so that both sides can be counted alike.
[[gnu::noinline]] void PlainAroundPacket(const umbtest::Bytes& packet, const PlainRecords& records,
                                         const MetricFont& font, PlainAroundLists& lists) {
    auto& [ids, cells, animated, made] = lists;
    benchplain::Reader in(packet.data(), packet.size());
    const unsigned count = in.Take<uint16_t>();
    for (unsigned n = 0; n < count; ++n) {
        const size_t start = in.Offset();
        const unsigned length = in.Take<uint16_t>();
        in.Take<uint16_t>();
        PlainAround& a = *new AroundSized{};
        a.id = in.Take<uint32_t>();
        in.Take<uint8_t>();
        a.category = in.Take<uint16_t>(), a.index = in.Take<uint16_t>(), a.x = in.Take<int16_t>(),
        a.z = in.Take<int16_t>();
        a.dir = in.Take<uint8_t>(), a.type = in.Take<uint8_t>();
        const auto mover = records.movers.find(a.index);
        a.prop = mover == records.movers.end() ? nullptr : &mover->second;
        a.owner = in.Take<uint32_t>(), a.aiKind = in.Take<uint8_t>();
        a.flags = in.Take<uint8_t>();
        in.ReadText(a.key);
        for (float& v : a.attrs) v = PlainUnmask(in.Take<uint32_t>());
        a.cls = in.Take<uint8_t>(), a.level = in.Take<uint16_t>(), a.sex = in.Take<uint8_t>(),
        a.promotion = in.Take<uint8_t>();
        a.alignment = in.Take<int32_t>();
        in.Take<uint16_t>();
        for (unsigned b = in.Take<uint8_t>(); b > 0; --b) {
            PlainAround::Buff buff{in.Take<uint32_t>(), in.Take<uint32_t>(), in.Take<uint64_t>(), nullptr};
            const auto item = records.items.find(static_cast<int>(buff.index));
            buff.prop = item == records.items.end() ? nullptr : &item->second;
            a.buffs.push_back(buff);
        }
        in.Take<uint16_t>();
        in.Take<uint8_t>();
        in.Take<uint8_t>();
        const auto model = records.models.find(static_cast<uint32_t>(a.category) << 16 | a.index);
        a.model = model == records.models.end() ? nullptr : &model->second;
        in.ReadText(a.name);
        a.label = new NameLabel{};
        a.label->text = a.name;
        PlainLayOut(*a.label, font);
        ids.emplace(a.id, &a);
        cells[static_cast<size_t>(std::clamp(a.z / 256, 0, 23)) * 24 + std::clamp(a.x / 256, 0, 23)].push_back(&a);
        animated.push_back(&a);
        made.push_back(&a);
        in.Seek(start + length);
    }
}

void BM_PlainAroundMake500(benchmark::State& state) {
    Fixture& f = Movers();
    PlainRecords records;
    for (int index : {kWallMover, kSlime}) records.movers[index] = {index, "mover"};
    records.models[5u << 16 | kSlime] = {"mon"};
    for (int index = 7000; index < 7010; ++index) records.items[index] = {index, index};
    MetricFont font;
    if (const tagFONTDATA* record = CLangManager::GetInstance()->GetCurrentFontData(1)) font.file = record->m_strFile;
    font.size = 18;
    PlainAroundLists lists;
    auto& [ids, cells, animated, made] = lists;
    (void)animated;
    for (auto _ : state) {
        PlainAroundPacket(f.packet, records, font, lists);
        state.PauseTiming();
        if (made.size() != kMovers) state.SkipWithError("not every record made its object");
        for (PlainAround* a : made) {
            delete static_cast<NameLabel*>(a->label);
            delete static_cast<AroundSized*>(a);
        }
        made.clear(), animated.clear(), ids.clear();
        for (auto& cell : cells) cell.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.packet.size()));
}

BENCHMARK(BM_ZoneUpdate500Movers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainUpdateSteps500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZonePacket500Around)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainAroundMake500)->Unit(benchmark::kMicrosecond);

} // namespace
