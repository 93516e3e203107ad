// The guild window's member list rebuilt for a guild of 200 members, as a join, a leave, a rank change
// or the online filter runs it, beside a plain bound:
// - `CTabGuildMember::UpdateMember`: the list emptied, the members copied and ordered by rank then name,
//   the waiter tab's check, a row per member made from its layout, appended and filled, the list laid
//   out and the log-on count written (`BM_GuildMemberList200`) - goal: at most 1.5 times the bound;
// - the bound: the same list emptied, the same (rank, name, member) keys ordered with `std::sort`, and
//   the same rows made, appended and filled in that order (`BM_PlainGuildMemberRows200`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "guild/TabGuildMember.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "support/GuildLayouts.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
#include "ui/controls/ListControl.h"
#include "world/User2D.h"

namespace {

constexpr int kMembers = 200;

class MemberPage {
public:
    MemberPage() {
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::GuildLayouts())) m_folder.Write(name, bytes);
        m_folder.Use();
        m_player.SetUserId(1000);
        m_player.ApplyActiveObj();
        CGuild* guild = CGuild::GetInstance();
        guild->ClearGuild();
        guild->Guild(7, "Owls", 3, 0, 1, "");
        guild->m_nMemberLimit = kMembers;
        for (int i = 0; i < kMembers; ++i) {
            auto member = std::make_unique<CGuildMember>();
            member->m_idUser = 1000 + static_cast<uint64_t>(i);
            member->m_strName = "Member" + std::to_string((i * 37) % kMembers);
            member->m_nAuthority = i == 0 ? 9 : i < 4 ? 8 : i % 5 == 0 ? 2 : i % 3;
            member->m_nLevel = 40 + i % 20;
            member->m_bOnline = i % 3 == 0;
            member->m_nOfflineMinutes = static_cast<unsigned>(i * 61);
            guild->AddGuildMember(std::move(member));
        }
        CGuildManager::GetInstance()->CreateGuild(guild, nullptr);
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
    CListControl* List() const { return m_page ? dynamic_cast<CListControl*>(m_page->GetNodeAt(CTabGuildMember::kMemberList)) : nullptr; }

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
    state.counters["rows"] = static_cast<double>(page->GetMemberRows().size());
}
BENCHMARK(BM_GuildMemberList200)->Unit(benchmark::kMillisecond);

void BM_PlainGuildMemberRows200(benchmark::State& state) {
    MemberPage stage;
    CListControl* list = stage.List();
    if (!list) {
        state.SkipWithError("the member page was not built");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        list->ClearList();
        list->MakeScroll();
        std::vector<std::tuple<int, std::string, const CGuildMember*>> keys;
        for (const auto& member : CGuild::GetInstance()->GetMembers())
            keys.emplace_back(-member->m_nAuthority, member->m_strName, member.get());
        std::sort(keys.begin(), keys.end());
        rows = 0;
        for (const auto& key : keys) {
            CPanelGuildMemeber* row = CPanelGuildMemeber::create();
            if (!row || !list->AddPanelFrameEx(row, rows, false)) continue;
            row->AddData(std::get<2>(key));
            ++rows;
        }
        list->UpdateList();
        plat::core::PoolManager::drain();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PlainGuildMemberRows200)->Unit(benchmark::kMillisecond);

} // namespace
