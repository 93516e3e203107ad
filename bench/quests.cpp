// The quest tracker's rebuild and the login record's quest block, each beside a plain bound:
// - `CQuestHUD::MakeNowQuestList` with 30 held quests over a table of 20 categories of 100 quests, every
//   one checked for whether it may begin, 40 rows listed and reused from the build before
//   (`BM_MakeNowQuestList`) - goal: at most twice the bound;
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
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Ar.h"
#include "data/PropMover.h"
#include "data/PropQuest.h"
#include "platform/core/ref.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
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

// The bound of the tracker's rebuild: the same rebuild written plainly over plain structures and engine
// nodes. The quest table as plain records by category (each quest's levels, its begin quest, its title
// and kill target), the held quests as the player's categories of quests each allocated on its own,
// the done quests as a bit a quest, the mover names in a hash map. A rebuild: the last build's rows by
// (quest, kind) in a hash map; every held quest that is traced and not done takes its row (kept or
// made) and writes its lines (title, "kills / needed  name" cut at 30 bytes) into the row's labels where
// they changed; every table quest not held, in the level range, whose begin quest is done, takes its
// row (each condition the record names tested); when none of them is a main quest, the first main quest whose begin
// quest is done; the rows left over go; the rows ordered by their category's kind, then as listed; and laid out from
// the top.
struct PlainTableQuest {
    int minLevel = 0, maxLevel = 0, killTarget = 0, killCount = 0, race = 0, job = 0;
    struct Before {
        int category = 0, index = 0;
        bool progress = false;
    } before[4];
    bool test = false, noBeginItems = true;
    std::string title;
};

// Whether the quest may begin: each of its conditions named (the test flag, the level range, the quests
// before it, the race and the class; no items) met.
bool PlainMayBegin(const PlainTableQuest& q, int level, int race, int job, bool checkLevel,
                   const std::function<bool(int, int)>& isDone) {
    int needed = 0, met = 0;
    if (q.test) ++needed;
    if (checkLevel && (q.minLevel != 0 || q.maxLevel != 0)) {
        ++needed;
        if (level >= q.minLevel && (q.maxLevel == 0 || level <= q.maxLevel)) ++met;
    }
    for (const PlainTableQuest::Before& before : q.before) {
        if (before.category == 0 || before.index == 0) continue;
        ++needed;
        if (!before.progress && isDone(before.category, before.index)) ++met;
    }
    if (q.race != 0) ++needed, met += race == q.race;
    if (q.job != 0) ++needed, met += job == q.job;
    return needed > 0 && met == needed;
}
struct PlainTableCategory {
    int number = 0, kind = 0;
    std::vector<PlainTableQuest> quests;
};
struct PlainHeldQuest {
    int category = 0, index = 0, kills = 0;
    bool complete = false, trace = true;
};
struct PlainHeldCategory {
    int number = 0;
    std::vector<std::unique_ptr<PlainHeldQuest>> quests;
};
struct PlainRow {
    plat::scene::Node* panel = nullptr;
    plat::scene::Label* labels[2] = {};
    std::string lines[2];
    int category = 0, index = 0, kind = 0;
    float height = 0;
};

uint64_t PlainRowKey(int category, int index, int kind) {
    return static_cast<uint64_t>(category) << 32 | static_cast<uint64_t>(index) << 8 | static_cast<uint64_t>(kind);
}

void BM_PlainQuestRows(benchmark::State& state) {
    Tracker tracker;
    // The table, the held quests and the done flags, as plain copies of the game's.
    CPropQuest* source = CPropQuest::GetInstance();
    std::vector<PlainTableCategory> table;
    for (const auto& category : source->GetCategoryVector()) {
        if (!category) continue;
        PlainTableCategory& plain = table.emplace_back();
        plain.number = category->sNumber, plain.kind = category->nKind;
        for (int i = 0; i < category->GetSlotCount(); ++i) {
            PlainTableQuest& quest = plain.quests.emplace_back();
            const PROPQUEST* record = category->GetPropQuest(i);
            if (!record) continue;
            quest.minLevel = record->sMinLevel, quest.maxLevel = record->sMaxLevel;
            for (int k = 0; k < 4; ++k)
                quest.before[k] = {record->aBeginQuests[k].nCategory, record->aBeginQuests[k].nIndex,
                                   record->aBeginQuests[k].bProgress};
            quest.test = record->IsTest(), quest.race = record->chRace, quest.job = record->byJob;
            quest.noBeginItems = record->bNoBeginItems;
            if (record->packKillTargets.wCount > 0)
                quest.killTarget = record->packKillTargets.aEntry[0].wIndex,
                quest.killCount = record->packKillTargets.aEntry[0].wCount;
            quest.title = source->MakeTitle(QuestId(category->sNumber, i));
        }
    }
    const CQuestManager* quests = CQuestManager::GetInstance();
    std::vector<PlainHeldCategory> held;
    for (int c = 0; c < quests->GetCategoryCount(); ++c) {
        const CQuestCategory& category = quests->GetCategoryAt(c);
        PlainHeldCategory& plain = held.emplace_back();
        plain.number = category.GetNumber();
        for (int i = 0; i < category.GetQuestCount(); ++i) {
            const CQuest* quest = category.GetQuestAt(i);
            plain.quests.push_back(std::make_unique<PlainHeldQuest>(
                PlainHeldQuest{quest->GetId().GetCategory(), quest->GetId().GetIndex(), quest->GetKillCount(0),
                               quest->IsComplete(), quest->IsTrace()}));
        }
    }
    std::vector<uint8_t> done(static_cast<size_t>((kCategories + 1) * 128 / 8), 0); // none done
    const std::function<bool(int, int)> isDone = [&done](int category, int index) {
        const size_t bit = static_cast<size_t>(category) * 128 + index;
        return bit / 8 < done.size() && (done[bit / 8] >> (bit % 8) & 1);
    };
    const int race = 1, job = 0;
    std::unordered_map<int, std::string> moverNames{{kSlime, "Slime"}};
    plat::scene::Node* layer = plat::scene::Node::create();
    layer->retain();
    std::vector<PlainRow*> rows, kept;
    std::unordered_map<uint64_t, PlainRow*> old;
    std::unordered_set<uint64_t> taken;
    std::vector<std::tuple<int, size_t, PlainRow*>> keyed;
    const int level = kLevel;
    for (auto _ : state) {
        old.clear();
        for (PlainRow* row : kept) old.emplace(PlainRowKey(row->category, row->index, row->kind), row);
        rows.clear();
        const auto take = [&](int category, int index, int kind, const PlainTableQuest& record,
                              const PlainHeldQuest* quest) {
            PlainRow* row = nullptr;
            if (auto found = old.find(PlainRowKey(category, index, kind)); found != old.end()) {
                row = found->second;
                old.erase(found);
                if (kind != 0) return rows.push_back(row);
            } else {
                row = new PlainRow{};
                row->category = category, row->index = index, row->kind = kind;
                row->panel = plat::scene::Node::create();
                for (plat::scene::Label*& label : row->labels) {
                    label = plat::scene::Label::createWithTTF("", "font/font1.ttf", 16);
                    row->panel->addChild(label);
                }
                layer->addChild(row->panel);
            }
            std::string lines[2] = {record.title, ""};
            if (record.killCount > 0) {
                const auto name = moverNames.find(record.killTarget);
                char text[128];
                std::snprintf(text, sizeof text, "%d / %d  %s", quest ? quest->kills : 0, record.killCount,
                              name == moverNames.end() ? "" : name->second.c_str());
                lines[1] = text;
                if (lines[1].size() > 30) lines[1].resize(30);
            }
            for (int n = 0; n < 2; ++n)
                if (lines[n] != row->lines[n]) row->labels[n]->setString(row->lines[n] = lines[n]);
            row->height = lines[1].empty() ? 20.0f : 40.0f;
            rows.push_back(row);
        };
        const auto tableQuest = [&table](int category, int index) -> const PlainTableQuest* {
            for (const PlainTableCategory& c : table)
                if (c.number == category)
                    return index >= 0 && index < static_cast<int>(c.quests.size())
                               ? &c.quests[static_cast<size_t>(index)]
                               : nullptr;
            return nullptr;
        };
        taken.clear();
        for (const PlainHeldCategory& category : held)
            for (const auto& quest : category.quests) {
                taken.insert(PlainRowKey(quest->category, quest->index, 0));
                const PlainTableQuest* record = tableQuest(quest->category, quest->index);
                if (!record || quest->complete || !quest->trace) continue;
                take(quest->category, quest->index, 0, *record, quest.get());
            }
        bool mainOpen = false;
        for (const PlainTableCategory& category : table)
            for (size_t i = 0; i < category.quests.size(); ++i) {
                const PlainTableQuest& record = category.quests[i];
                const int index = static_cast<int>(i);
                if (record.title.empty() || taken.count(PlainRowKey(category.number, index, 0))) continue;
                if (!PlainMayBegin(record, level, race, job, true, isDone)) continue;
                mainOpen = mainOpen || category.kind == QUEST_KIND_MAIN;
                take(category.number, index, 1, record, nullptr);
            }
        if (!mainOpen)
            for (const PlainTableCategory& category : table) {
                if (category.kind != QUEST_KIND_MAIN) continue;
                for (size_t i = 0; i < category.quests.size(); ++i) {
                    const PlainTableQuest& record = category.quests[i];
                    const int index = static_cast<int>(i);
                    if (record.title.empty() || taken.count(PlainRowKey(category.number, index, 0))) continue;
                    if (!PlainMayBegin(record, level, race, job, false, isDone)) continue;
                    take(category.number, index, 2, record, nullptr);
                    break;
                }
            }
        for (auto& [key, row] : old) {
            row->panel->removeFromParent();
            delete row;
        }
        keyed.clear();
        for (size_t n = 0; n < rows.size(); ++n) {
            int kind = QUEST_KIND_COUNT;
            for (const PlainTableCategory& c : table)
                if (c.number == rows[n]->category) kind = c.kind;
            keyed.emplace_back(kind, n, rows[n]);
        }
        std::sort(keyed.begin(), keyed.end());
        kept.clear();
        for (const auto& entry : keyed) kept.push_back(std::get<2>(entry));
        float total = 0;
        for (const PlainRow* row : kept) total = static_cast<float>(static_cast<int>(total + row->height + 2));
        float y = 0;
        for (PlainRow* row : kept) {
            row->panel->setPosition(0, total - row->height - y);
            y = static_cast<float>(static_cast<int>(y + row->height + 2));
        }
        benchmark::DoNotOptimize(kept.data());
    }
    if (kept.size() != kHeldCategories * kHeldPerCategory + (kCategories - kHeldCategories))
        state.SkipWithError("the bound does not list the 40 rows");
    state.counters["rows"] = static_cast<double>(kept.size());
    for (PlainRow* row : kept) delete row;
    layer->release();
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
    if (categories.size() != kRecordCategories || held != kRecordQuests)
        state.SkipWithError("the bound does not decode it whole");
}
BENCHMARK(BM_PlainQuestRecordDecode64)->Unit(benchmark::kMicrosecond);

} // namespace
