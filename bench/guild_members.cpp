// The guild window's member list rebuilt for a guild of 200 members, as a join, a leave, a rank change
// or the online filter runs it, beside a plain bound:
// - `CTabGuildMember::UpdateMember`: the list emptied, the members copied and ordered by rank then name,
//   the waiter tab's check, a row per member appended (the first made from its layout and filled, the
//   others when they come into view), the list laid out and the log-on count written
//   (`BM_GuildMemberList200`) - goal: at most 2 times the bound;
// - the bound: the same rebuild over plain member records, the rows the page builds at once made of
//   the same engine nodes plainly and their texts written, the others kept as records to be built when
//   they come into view (`BM_PlainGuildMemberRows200`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "controls/ListControl.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "guild/TabGuildMember.h"
#include "platform/core/ref.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "support/GuildLayouts.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
#include "world/User2D.h"

#include "guild_fixture.h"
#include "plain_text.h"
#include "plain_tree.h"

namespace {

constexpr int kMembers = 200;

class MemberPage {
public:
    MemberPage() {
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::GuildLayouts()))
            m_folder.Write(name, bytes);
        m_folder.Use();
        m_player.SetUserId(1000);
        m_player.ApplyActiveObj();
        benchguild::FillGuild(kMembers);
        m_parent = plat::scene::Node::create();
        m_parent->retain();
        m_page = dynamic_cast<CTabGuildMember*>(CFrameLayer::CreateByClassName("CTabGuildMember"));
        if (m_page) m_page->InitializeFrame(m_parent, false, nullptr);
    }
    ~MemberPage() {
        if (m_page) m_page->release();
        m_parent->release();
        plat::core::PoolManager::drain();
        CGuildManager::GetInstance()->Clear();
        CGuild::GetInstance()->ClearGuild();
        CObj2D::ClearActiveObj();
    }
    CTabGuildMember* Page() const { return m_page; }
    CListControl* List() const {
        return m_page ? dynamic_cast<CListControl*>(m_page->GetNodeAt(CTabGuildMember::kMemberList)) : nullptr;
    }

private:
    umbtest::UiBenchFolder m_folder;
    CUser2D m_player;
    plat::scene::Node* m_parent = nullptr;
    CTabGuildMember* m_page = nullptr;
};

void BM_GuildMemberList200(benchmark::State& state) {
    MemberPage stage;
    CTabGuildMember* page = stage.Page();
    if (!page || page->GetMemberRows().size() != kMembers) {
        state.SkipWithError("the member page or its rows were not built");
        return;
    }
    for (auto _ : state) {
        page->UpdateMember();
        plat::core::PoolManager::drain(); // as the frame loop does
    }
    state.counters["rows_built"] = static_cast<double>(stage.List()->GetRowFrames(false).size());
    state.counters["rows"] = static_cast<double>(page->GetMemberRows().size());
}
BENCHMARK(BM_GuildMemberList200)->Unit(benchmark::kMillisecond);

// The bound: the same rebuild written plainly over plain records and engine nodes. The members as plain
// records; the list emptied; the members ordered by rank (highest first) then name with a stable sort.
// The page builds a row's window only when the row comes into view (its first row at once, which gives
// the others their size; a rebuild with no frame drawn builds no other): as many rows as it builds are
// made plainly of the nodes one built row of the page is made of (plain_tree.h), and their level, name,
// rank (its text and colour from a plain table of ranks), time since last seen and two contributions
// (with thousands commas) written into the labels of those controls, the texts coloured for on or off
// line. Every other member gets what the page keeps of a row not built yet: a node of the first row's
// size and its tag, and beside it the function that would build it (the member's id kept, no record).
// The rows placed one under the other; the log-on count written.
struct PlainMember {
    uint64_t id;
    std::string name;
    int authority, level;
    bool online;
    unsigned offlineMinutes, period, total;
};

std::string PlainAway(bool online, long long minutes) {
    char text[48];
    if (online) return "접속중";
    if (minutes / 43200 > 0)
        std::snprintf(text, sizeof text, "%d달 전", static_cast<int>(minutes / 43200));
    else if (minutes / 1440 > 0)
        std::snprintf(text, sizeof text, "%d일 전", static_cast<int>(minutes / 1440));
    else if (minutes / 60 > 0)
        std::snprintf(text, sizeof text, "%d시간 전", static_cast<int>(minutes / 60));
    else
        std::snprintf(text, sizeof text, "%d 분 전", static_cast<int>(std::max<long long>(minutes, 1)));
    return text;
}

// The tags of a member row's labels, as its layout gives them.
enum PlainMemberTag : int {
    kTagLevel = CPanelGuildMemeber::kLevel,
    kTagName = CPanelGuildMemeber::kName,
    kTagRank = CPanelGuildMemeber::kRank,
    kTagInOut = CPanelGuildMemeber::kInOut,
    kTagPeriod = CPanelGuildMemeber::kPeriod,
    kTagTotal = CPanelGuildMemeber::kTotal,
};

void BM_PlainGuildMemberRows200(benchmark::State& state) {
    MemberPage stage;
    CListControl* list = stage.List();
    if (!list || list->GetListItemCount() == 0) {
        state.SkipWithError("the member page was not built");
        return;
    }
    const benchplain::NodeShape shape = benchplain::NodeShape::Of(list->GetItemAt(0));
    // The rows the page builds in a rebuild, the others left to their first view.
    const size_t built = list->GetRowFrames(false).size();
    std::vector<PlainMember> members;
    for (const auto& m : CGuild::GetInstance()->GetMembers())
        members.push_back({m->m_idUser, m->m_strName, m->m_nAuthority, m->m_nLevel, m->m_bOnline, m->m_nOfflineMinutes,
                           m->m_nContributionPeriod, m->m_nContributionTotal});
    const std::unordered_map<int, std::pair<std::string, plat::core::Color3B>> ranks{{0, {"신입", {255, 255, 255}}},
                                                                                     {1, {"일반 ", {255, 255, 255}}},
                                                                                     {2, {"우수", {120, 200, 255}}},
                                                                                     {8, {"부길드장", {255, 200, 0}}},
                                                                                     {9, {"길드장", {255, 120, 0}}}};
    const plat::core::Color3B on(255, 255, 255), off(150, 150, 150);
    plat::scene::Node* container = plat::scene::Node::create();
    container->retain();
    plat::scene::Label* logOn = plat::scene::Label::create();
    logOn->retain();
    std::vector<const PlainMember*> order;
    std::vector<plat::scene::Label*> labels;
    std::vector<std::function<void(plat::scene::Node*)>> later;
    int rows = 0;
    for (auto _ : state) {
        container->removeAllChildrenWithCleanup(true);
        container->addChild(logOn);
        order.clear();
        for (const PlainMember& m : members) order.push_back(&m);
        std::stable_sort(order.begin(), order.end(), [](const PlainMember* a, const PlainMember* b) {
            const unsigned ra = static_cast<uint8_t>(a->authority), rb = static_cast<uint8_t>(b->authority);
            if (ra != rb) return ra > rb;
            return a->name < b->name;
        });
        later.clear();
        rows = 0;
        float y = 0;
        int online = 0;
        for (const PlainMember* m : order) {
            online += m->online;
            ++rows;
            if (static_cast<size_t>(rows) > built) {
                plat::scene::Node* row = plat::scene::Node::create();
                row->setContentSize(shape.size);
                row->setTag(rows - 1);
                later.emplace_back([id = m->id](plat::scene::Node* node) { node->setTag(static_cast<int>(id)); });
                row->setPosition(0, y);
                y -= shape.size.height;
                container->addChild(row);
                continue;
            }
            labels.clear();
            plat::scene::Node* row = shape.Make(labels);
            for (plat::scene::Label* label : labels) {
                switch (label->getTag()) {
                case kTagLevel: label->setString("Lv." + std::to_string(m->level)); break;
                case kTagName: label->setString(m->name); break;
                case kTagRank:
                    if (const auto rank = ranks.find(m->authority); rank != ranks.end()) {
                        label->setString(rank->second.first);
                        label->setColor(rank->second.second);
                    }
                    continue;
                case kTagInOut: label->setString(PlainAway(m->online, m->offlineMinutes)); break;
                case kTagPeriod: label->setString(benchplain::Comma(m->period)); break;
                case kTagTotal: label->setString(benchplain::Comma(m->total)); break;
                default: break;
                }
                label->setColor(m->online ? on : off);
            }
            row->setPosition(0, y);
            y -= row->getContentSize().height;
            container->addChild(row);
        }
        logOn->setString("(" + std::to_string(online) + "/" + std::to_string(members.size()) + ")");
        plat::core::PoolManager::drain();
    }
    container->release();
    logOn->release();
    state.counters["rows"] = rows;
    state.counters["rows_built"] = static_cast<double>(built);
    state.counters["nodes_per_row"] = shape.Count();
}
BENCHMARK(BM_PlainGuildMemberRows200)->Unit(benchmark::kMillisecond);

} // namespace
