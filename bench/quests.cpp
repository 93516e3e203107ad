// The quest tracker's rebuild and the login record's quest block, each beside a plain bound:
// - `CQuestHUD::MakeNowQuestList` with 30 held quests over a table of 20 categories of 100 quests, every
//   one checked for whether it may begin, 40 rows listed and reused from the build before
//   (`BM_MakeNowQuestList`) - goal: at most 3 times the bound;
// - the bound makes the same checks in a plain loop over the same table (held and done quests in sets
//   made once, the level and the begin quest of each record) and the same row texts (the title and the
//   kill line of each of the 40 rows) into kept strings (`BM_PlainQuestRows`);
// - `CQuestManager::Serialize` reading a quest block of 64 categories and 128 held quests
//   (`BM_QuestRecordRead64`) - goal: at most twice the bound;
// - the bound decodes the same bytes by hand into the same objects: a category per record and each quest
//   held by its category through its own allocation (`BM_PlainQuestRecordDecode64`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/Ar.h"
#include "data/PropMover.h"
#include "data/PropQuest.h"
#include "platform/core/ref.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "support/QuestTableWriter.h"
#include "support/TableWriter.h"
#include "support/UiBenchFolder.h"
#include "world/User2D.h"

namespace {

constexpr int kCategories = 20, kQuestsPerCategory = 100, kHeldCategories = 10, kHeldPerCategory = 3;
constexpr int kSlime = 20, kLevel = 50;

// Category 1 is the main story, the others general. Quest 1 of a category begins at levels 1-100, each
// later one once the one before it is done. The player holds quests 1-3 of categories 1-10 (30 rows);
// quest 1 of categories 11-20 may begin (10 rows).
class Tracker {
public:
    Tracker() {
        umbtest::MoverRecord slime;
        slime.prop.index = kSlime;
        slime.ids.name = kSlime;
        m_folder.Write("configure/propmover.dat", umbtest::BuildMoverFile({{0xFF, kSlime, "Slime"}}, {slime}, 32));
        umbtest::QuestFileSpec file;
        for (int c = 1; c <= kCategories; ++c) {
            umbtest::QuestCategorySpec category;
            category.slot = category.number = static_cast<uint16_t>(c);
            category.kind = c == 1 ? 0 : 1;
            for (int i = 1; i <= kQuestsPerCategory; ++i) {
                umbtest::QuestRecordSpec quest;
                quest.index = static_cast<uint8_t>(i);
                quest.title = "Quest " + std::to_string(c) + "/" + std::to_string(i);
                quest.killTargets = {{kSlime, 5}};
                quest.minLevel = 1, quest.maxLevel = 100;
                if (i > 1) quest.beginConds = {{false, static_cast<uint16_t>(c), static_cast<uint16_t>(i - 1)}};
                category.quests.push_back(quest);
            }
            file.categories.push_back(category);
        }
        m_folder.Write("configure/quest.dat", umbtest::BuildQuestFile(file));
        // The rows' fonts: without them every label of a row fails (and logs) instead of being laid out.
        m_folder.Write("config_ui/lang.dat", umbtest::UiBenchFolder::Fonts(6));
        m_folder.Use();
        CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
        CPropMover::GetInstance()->Load();
        CPropQuest* table = CPropQuest::GetInstance();
        table->SetFileName("configure/quest.dat");
        table->Load();
        for (int c = 1; c <= kCategories; ++c) table->GetQuestCategory(c);
        m_player.GetAttr()->SetLevel(kLevel);
        m_player.ApplyActiveObj();
        CQuestManager* quests = CQuestManager::GetInstance();
        for (int c = 1; c <= kHeldCategories; ++c)
            for (int i = 1; i <= kHeldPerCategory; ++i) quests->AddQuest(c, i);
        m_hud = CQuestHUD::create();
        if (m_hud) m_hud->retain();
    }
    ~Tracker() {
        if (m_hud) m_hud->release();
        plat::core::PoolManager::drain();
        CObj2D::ClearActiveObj();
        CQuestManager::DestroyInstance();
        CPropQuest::DestroyInstance();
        CPropMover::DestroyInstance();
    }
    CQuestHUD* Hud() const { return m_hud; }

private:
    umbtest::UiBenchFolder m_folder;
    CUser2D m_player;
    CQuestHUD* m_hud = nullptr;
};

void BM_MakeNowQuestList(benchmark::State& state) {
    Tracker tracker;
    CQuestHUD* hud = tracker.Hud();
    if (!hud) return state.SkipWithError("no tracker");
    hud->MakeNowQuestList();
    if (hud->GetQuestRows().size() != kHeldCategories * kHeldPerCategory + (kCategories - kHeldCategories))
        return state.SkipWithError("the tracker does not list the 40 rows");
    for (auto _ : state) {
        hud->MakeNowQuestList();
        benchmark::DoNotOptimize(hud->GetQuestRows().data());
    }
    state.counters["rows"] = static_cast<double>(hud->GetQuestRows().size());
}
BENCHMARK(BM_MakeNowQuestList)->Unit(benchmark::kMicrosecond);

struct PlainRow {
    QuestId id;
    int kind = 0;
    int order = 0;
    std::string title, line;
};

// The row texts of the tracker: the title and the kill line, cut at 30 bytes.
void PlainTexts(CPropQuest* table, const CQuestManager* quests, PlainRow& row) {
    const PROPQUEST* record = table->GetQuest(row.id);
    row.title = table->MakeTitle(row.id);
    row.line.clear();
    if (!record || record->packKillTargets.wCount == 0) return;
    const OBJNUM& target = record->packKillTargets.aEntry[0];
    const PropCtrl* prop = CPropMover::GetInstance()->GetPropCtrl(target.wIndex);
    const CQuest* held = quests->FindQuest(row.id);
    char text[128];
    std::snprintf(text, sizeof text, "%d / %d  %s", held ? held->GetKillCount(0) : 0, target.wCount,
                  prop ? prop->name.c_str() : "");
    row.line = text;
    if (row.line.size() > 30) row.line.resize(30);
}

void BM_PlainQuestRows(benchmark::State& state) {
    Tracker tracker;
    CPropQuest* table = CPropQuest::GetInstance();
    const CQuestManager* quests = CQuestManager::GetInstance();
    std::vector<PlainRow> rows(64);
    size_t listed = 0;
    for (auto _ : state) {
        std::unordered_set<uint32_t> taken;
        for (int c = 0; c < quests->GetCategoryCount(); ++c) {
            const CQuestCategory& category = quests->GetCategoryAt(c);
            for (int i = 0; i < category.GetQuestCount(); ++i) taken.insert(category.GetQuestAt(i)->GetId().GetKey());
        }
        listed = 0;
        auto list = [&](const QuestId& id, int kind) {
            PlainRow& row = rows[listed];
            row.id = id, row.kind = kind, row.order = static_cast<int>(listed);
            PlainTexts(table, quests, row);
            ++listed;
        };
        // Held quests that are traced and not done.
        for (int c = 0; c < quests->GetCategoryCount(); ++c) {
            const CQuestCategory& category = quests->GetCategoryAt(c);
            for (int i = 0; i < category.GetQuestCount(); ++i) {
                const CQuest* quest = category.GetQuestAt(i);
                const PROPQUEST* record = table->GetQuest(quest->GetId());
                if (!record || record->IsTest() || quest->IsComplete() || !quest->IsTrace()) continue;
                list(quest->GetId(), 0);
            }
        }
        // Every table quest: not held, in the level range, its begin quest done.
        bool mainOpen = false;
        for (const auto& category : table->GetCategoryVector()) {
            if (!category) continue;
            for (int i = 0; i < category->GetSlotCount(); ++i) {
                const PROPQUEST* record = category->GetPropQuest(i);
                const QuestId id(category->sNumber, i);
                if (!record || taken.count(id.GetKey())) continue;
                if (kLevel < record->sMinLevel || kLevel > record->sMaxLevel) continue;
                const CONDQUEST& before = record->aBeginQuests[0];
                if (before.nCategory != 0 && !quests->IsComplete(QuestId(before.nCategory, before.nIndex))) continue;
                mainOpen = mainOpen || category->nKind == QUEST_KIND_MAIN;
                list(id, 1);
            }
        }
        // The main quests of a coming level, when no main quest may begin now.
        if (!mainOpen)
            for (const auto& category : table->GetCategoryVector()) {
                if (!category || category->nKind != QUEST_KIND_MAIN) continue;
                for (int i = 0; i < category->GetSlotCount(); ++i) {
                    const PROPQUEST* record = category->GetPropQuest(i);
                    const QuestId id(category->sNumber, i);
                    if (!record || taken.count(id.GetKey())) continue;
                    const CONDQUEST& before = record->aBeginQuests[0];
                    if (before.nCategory != 0 && !quests->IsComplete(QuestId(before.nCategory, before.nIndex))) continue;
                    list(id, 2);
                    break;
                }
            }
        std::sort(rows.begin(), rows.begin() + static_cast<long>(listed), [table](const PlainRow& a, const PlainRow& b) {
            const PROPQUESTCATEGORY* ca = table->GetQuestCategory(a.id.GetCategory());
            const PROPQUESTCATEGORY* cb = table->GetQuestCategory(b.id.GetCategory());
            const int ka = ca ? ca->nKind : QUEST_KIND_COUNT, kb = cb ? cb->nKind : QUEST_KIND_COUNT;
            return ka != kb ? ka < kb : a.order < b.order;
        });
        benchmark::DoNotOptimize(rows.data());
    }
    if (listed != kHeldCategories * kHeldPerCategory + (kCategories - kHeldCategories))
        state.SkipWithError("the bound does not list the 40 rows");
    state.counters["rows"] = static_cast<double>(listed);
}
BENCHMARK(BM_PlainQuestRows)->Unit(benchmark::kMicrosecond);

// The quest block: 64 categories (number, 64 done flags), 128 quests in progress, two in each category
// (category, index, status, four kill counters, a trailing byte).
constexpr int kRecordCategories = 64, kRecordQuests = 128;

std::vector<uint8_t> QuestBlock() {
    std::vector<uint8_t> bytes;
    bytes.push_back(kRecordCategories);
    for (int c = 1; c <= kRecordCategories; ++c) {
        bytes.push_back(static_cast<uint8_t>(c));
        const uint64_t flags = 0x5555555555555555ull >> (c % 8);
        for (int b = 0; b < 8; ++b) bytes.push_back(static_cast<uint8_t>(flags >> (8 * b)));
    }
    bytes.push_back(kRecordQuests);
    for (int q = 0; q < kRecordQuests; ++q) {
        bytes.push_back(static_cast<uint8_t>(1 + q / 2));
        bytes.push_back(static_cast<uint8_t>(1 + (q % 2) * 2)); // indices 1 and 3: never done by the flags
        bytes.push_back(CQuest::STATUS_ACTIVITY);
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(k)), bytes.push_back(0);
        bytes.push_back(0);
    }
    return bytes;
}

void BM_QuestRecordRead64(benchmark::State& state) {
    const std::vector<uint8_t> bytes = QuestBlock();
    CQuestManager* quests = CQuestManager::GetInstance();
    for (auto _ : state) {
        CAr ar(const_cast<uint8_t*>(bytes.data()), static_cast<unsigned>(bytes.size()), 1);
        quests->Serialize(ar);
        benchmark::DoNotOptimize(quests);
    }
    int held = 0;
    for (int c = 0; c < quests->GetCategoryCount(); ++c) held += quests->GetCategoryAt(c).GetQuestCount();
    if (quests->GetCategoryCount() != kRecordCategories || held != kRecordQuests)
        state.SkipWithError("the record is not read whole");
    CQuestManager::DestroyInstance();
}
BENCHMARK(BM_QuestRecordRead64)->Unit(benchmark::kMicrosecond);

struct PlainQuest {
    int category = 0, index = 0, status = 0, trailing = 0;
    int kills[4] = {};
};
struct PlainCategory {
    int number = 0;
    uint64_t flags = 0;
    std::vector<std::unique_ptr<PlainQuest>> quests;
};

void BM_PlainQuestRecordDecode64(benchmark::State& state) {
    const std::vector<uint8_t> bytes = QuestBlock();
    std::vector<PlainCategory> categories;
    for (auto _ : state) {
        const uint8_t* p = bytes.data();
        const uint8_t* end = p + bytes.size();
        categories.clear();
        const int count = *p++;
        if (static_cast<long>(count) * 9 > end - p) break;
        categories.reserve(static_cast<size_t>(count));
        for (int c = 0; c < count; ++c) {
            PlainCategory category;
            category.number = *p++;
            std::memcpy(&category.flags, p, 8);
            p += 8;
            categories.push_back(std::move(category));
        }
        const int quests = *p++;
        if (static_cast<long>(quests) * 3 > end - p) break;
        for (int q = 0; q < quests; ++q) {
            PlainQuest quest;
            quest.category = *p++;
            quest.index = *p++;
            quest.status = *p++;
            if (quest.status != 3) {
                for (int& kill : quest.kills) {
                    kill = p[0] | (p[1] << 8);
                    p += 2;
                }
                quest.trailing = *p++;
            }
            for (PlainCategory& category : categories)
                if (category.number == quest.category) {
                    bool twice = false;
                    for (const auto& held : category.quests) twice = twice || held->index == quest.index;
                    if (!twice) category.quests.push_back(std::make_unique<PlainQuest>(quest));
                    break;
                }
        }
        benchmark::DoNotOptimize(categories.data());
    }
    size_t held = 0;
    for (const PlainCategory& category : categories) held += category.quests.size();
    if (categories.size() != kRecordCategories || held != kRecordQuests) state.SkipWithError("the bound does not decode it whole");
}
BENCHMARK(BM_PlainQuestRecordDecode64)->Unit(benchmark::kMicrosecond);

} // namespace
