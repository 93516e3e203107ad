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
#include <string>
#include <unordered_map>
#include <vector>

#include "world/AttrMask.h"
#include "core/Ar.h"
#include "net/messages/NetGame.h"
#include "data/PropItem.h"
#include "platform/core/clock.h"
#include "platform/core/ref.h"
#include "platform/scene/label.h"
#include "platform/text/text_layout.h"
#include "resource/SprPack.h"
#include "support/UiBenchFolder.h"
#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"
#include "ui/LangManager.h"
#include "world/Factory.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

#include "mover_fixture.h"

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
        mover->InitPosition(CVector3(static_cast<float>(100 + (i % 50) * 110), 0, static_cast<float>(100 + (i / 50) * 110)));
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
// size, allocated one after another as the movers are. Per mover: the target test (a dead one drops
// its destination); the quest visibility and quest mark lists; the icon (its child looked up by tag,
// the icon worked out, a shown one hidden) and the guide arrow's test; the footprint lifted after the
// zone, frame, instance and record tests; the command's three action searches and its message queue;
// the animation's model tests; the slide-collision test against the clock; the footprint marked again;
// the event icon; the cover test over the footprint's cells of the zone's cover bits and the opacity
// it sets; the fade; and the name label's tests.
struct PlainUpdater {
    const void* zone = nullptr;
    const void* sprite = nullptr;
    const void* pack = nullptr;
    const void* shadow = nullptr;
    const void* ai = nullptr;
    const void* label = nullptr;
    const PropMover* kept = nullptr;
    float hp = 100;
    unsigned target = 0;
    CVector3 position, dst;
    CRectF area;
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
    unsigned char rest[sizeof(CMover2D) - sizeof(PlainUpdater)];
};
static_assert(sizeof(UpdaterSized) == sizeof(CMover2D));

bool PlainFindAction(const PlainUpdater& m, int type) {
    for (int i = 0; i < m.actionCount; ++i)
        if (m.actions[i] == type) return true;
    return false;
}

bool PlainCover(const PlainUpdater& m, const CBitArray& cover, int width) {
    if (width <= 0) return false;
    const int left = static_cast<int>(m.area.left) / 24, top = static_cast<int>(m.area.top) / 24;
    const int right = static_cast<int>(m.area.right) / 24 + 1, bottom = static_cast<int>(m.area.bottom) / 24 + 1;
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column)
            if (column >= 0 && column < width && row >= 0 && cover.GetAt(row * width + column)) return true;
    return false;
}

void PlainPaint(Fixture& f, PlainUpdater& m, bool draw) {
    if (!m.zone || !m.sprite) return;
    if (f.zone.IsAgitWar()) return;
    if (f.zone.GetInstanceType() == 25 && m.kept && m.kept->ctrlKind == 43 && (m.hp > 0 || !draw))
        f.zone.DrawCtrlCollision(m.area, draw);
}

void BM_PlainUpdateSteps500(benchmark::State& state) {
    Fixture& f = Movers();
    const PropMover* record = CPropMover::GetInstance()->GetPropMover(kWallMover);
    std::vector<UpdaterSized*> movers;
    for (int i = 0; i < kMovers; ++i) {
        auto* m = new UpdaterSized{};
        const float x = static_cast<float>(100 + (i % 50) * 110), z = static_cast<float>(100 + (i / 50) * 110);
        m->zone = &f.zone, m->sprite = &f.frame, m->kept = record;
        m->position = CVector3(x, 0, z);
        m->area = CRectF(x - 12, z - 24, x + 12, z);
        m->childTags[0] = 40, m->children = 1;
        movers.push_back(m);
    }
    const CBitArray& cover = f.zone.GetCoverBits();
    const int width = f.zone.GetLgGridSize().cx;
    const float dt = 1.0f / 30;
    for (auto _ : state) {
        for (UpdaterSized* p : movers) {
            PlainUpdater& m = *p;
            benchmark::DoNotOptimize(&m);
            const bool live = m.hp > 0;
            if (!live) m.dst = CVector3();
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
            PlainPaint(f, m, false);
            if (!PlainFindAction(m, 6) && !PlainFindAction(m, 8) && !PlainFindAction(m, 9) && m.messages) --m.messages;
            if (m.modelKind == 0 && m.sprite && m.pack) m.icon = 1;
            if (m.stopped && live) {
                const double now = plat::core::Clock::steadySeconds();
                if (now >= m.slideEnd) m.slideEnd = now + 1.0;
            }
            PlainPaint(f, m, true);
            if (m.eventIcon != 0 && !live) m.eventIcon = 0;
            if (!m.fading) m.opacity = PlainCover(m, cover, width) ? 140 : 255;
            if (m.fadeTime > 0) m.fadeTime -= dt;
            if (m.visible && m.zone && m.label) m.visible = f.zone.IsNameView();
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
// field into an object of the mover's own size, allocated on its own as the factory allocates a mover,
// its attributes unmasked; its mover record, its model's catalogue entry and each buff's item record
// looked up; a name label of the engine's label size made and its text laid out glyph by glyph by the
// same metric; and the object put in an id map, in its grid cell and in the animation list. The objects
// are freed outside the timing, as the zone's are.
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
    unsigned char rest[sizeof(CMover2D) - sizeof(PlainAround)];
};
static_assert(sizeof(AroundSized) == sizeof(CMover2D));

struct PlainLabel {
    std::string text;
    std::u32string chars;
    std::vector<plat::text::Glyph> glyphs;
    float width, height;
};

struct alignas(plat::scene::Label) NameLabel : PlainLabel {
    unsigned char rest[sizeof(plat::scene::Label) - sizeof(PlainLabel)];
};
static_assert(sizeof(NameLabel) == sizeof(plat::scene::Label));

// The font description the metric measures by, as its advance takes it.
template <class Method> struct FontOf;
template <class R, class C, class A, class F> struct FontOf<R (C::*)(A, const F&) const> {
    using type = F;
};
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

// One packet's records made plainly; a function of its own so that both sides can be counted alike.
[[gnu::noinline]] void PlainAroundPacket(umbtest::Bytes& packet, CPropMover* movers, CModelManager2D* models,
                                         CPropItem* items, const MetricFont& font, PlainAroundLists& lists) {
    auto& [ids, cells, animated, made] = lists;
    CAr ar(packet.data(), static_cast<unsigned>(packet.size()), 1);
    const unsigned count = ar.GetWord();
    for (unsigned n = 0; n < count; ++n) {
        const unsigned start = ar.GetOffset();
        const unsigned length = ar.GetWord();
        ar.GetWord();
        PlainAround& a = *new AroundSized{};
        a.id = ar.GetUnsigned();
        ar.GetByte();
        a.category = ar.GetWord(), a.index = ar.GetWord(), a.x = ar.GetShort(), a.z = ar.GetShort();
        a.dir = ar.GetByte(), a.type = ar.GetByte();
        a.prop = movers->GetPropMover(a.index);
        a.owner = ar.GetUnsigned(), a.aiKind = ar.GetByte();
        a.flags = ar.GetByte();
        a.key = ar.GetString();
        for (float& v : a.attrs) v = UnmaskAttrValue(ar.GetUnsigned());
        a.cls = ar.GetByte(), a.level = ar.GetWord(), a.sex = ar.GetByte(), a.promotion = ar.GetByte();
        a.alignment = ar.GetInt();
        ar.GetWord();
        for (unsigned b = ar.GetByte(); b > 0; --b) {
            PlainAround::Buff buff{ar.GetUnsigned(), ar.GetUnsigned(), ar.GetUInt64(), nullptr};
            buff.prop = items ? items->GetPropItem(static_cast<int>(buff.index)) : nullptr;
            a.buffs.push_back(buff);
        }
        ar.GetWord();
        ar.GetByte();
        ar.GetByte();
        a.model = models->GetLabel(a.category, a.index);
        a.name = ar.GetString();
        a.label = new NameLabel{};
        a.label->text = a.name;
        PlainLayOut(*a.label, font);
        ids.emplace(a.id, &a);
        cells[static_cast<size_t>(std::clamp(a.z / 256, 0, 23) * 24 + std::clamp(a.x / 256, 0, 23))].push_back(&a);
        animated.push_back(&a);
        made.push_back(&a);
        ar.SetOffset(start + length);
    }
}

void BM_PlainAroundMake500(benchmark::State& state) {
    Fixture& f = Movers();
    CPropMover* movers = CPropMover::GetInstance();
    CModelManager2D* models = CModelManager2D::GetInstance();
    CPropItem* items = CPropItem::GetInstance();
    MetricFont font;
    if (const tagFONTDATA* record = CLangManager::GetInstance()->GetCurrentFontData(1)) font.file = record->m_strFile;
    font.size = 18;
    PlainAroundLists lists;
    auto& [ids, cells, animated, made] = lists;
    (void)animated;
    for (auto _ : state) {
        PlainAroundPacket(f.packet, movers, models, items, font, lists);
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
