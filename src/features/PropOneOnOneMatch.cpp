/*
 * Loads the duel titles, rewards and settings, and picks the title a player has earned. The public
 * title and icon getters both rely on FindTitle, so they agree for the same rank, total and
 * points. The ruby price comes from the separate cash item table.
 */
#include "features/PropOneOnOneMatch.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"
#include "features/PropCashItem.h"

IMPLEMENT_PROP_INSTANCE(CPropOneOnOneMatch)

namespace {
constexpr const char* kName = "proponeononematch";
} // namespace

void CPropOneOnOneMatch::Clear() {
    m_vecTitle.clear();
    m_vecReward.clear();
    for (int& setting : m_anSetting) setting = 0;
}

void CPropOneOnOneMatch::Load(CAr& ar) {
    Clear();
    // The smallest title takes 29 bytes: four ints, an empty icon and twelve empty names.
    TableHead head = ReadHead(ar, 16 + 1 + 12, kName);
    m_vecTitle.assign(head.count, PropOneOnOneTitle());
    for (unsigned i = 0; i < head.count; ++i) {
        PropOneOnOneTitle title;
        title.id = ar.GetInt();
        title.minPoints = ar.GetInt();
        title.percentLimit = ar.GetInt();
        title.value4 = ar.GetInt();
        title.icon = CPropLanguage::ReadString(ar);
        title.name = ReadLangText(ar);
        // Widened before the subtraction, so that even the lowest int id cannot overflow; id 1
        // goes to entry 0.
        const long long at = static_cast<long long>(title.id) - 1;
        PlaceAt(m_vecTitle, at, std::move(title), kName);
    }
    head = ReadHead(ar, 40, kName);
    m_vecReward.assign(head.count, PropOneOnOneReward());
    for (unsigned i = 0; i < head.count; ++i) {
        PropOneOnOneReward reward;
        for (int& value : reward.values) value = ar.GetInt();
        PlaceAt(m_vecReward, static_cast<long long>(reward.values[0]) - 1, reward, kName);
    }
    for (int& setting : m_anSetting) setting = ar.GetInt();
}

const PropOneOnOneTitle* CPropOneOnOneMatch::FindTitle(int rank, int total, int points) const {
    // Rank 5 of 200 gives 2.5, which is cut to 2 below and so still meets a limit of 2. Without
    // ranked players the share is 100.
    const double share = total > 0 ? static_cast<double>(rank) / total * 100.0 : 100.0;
    // The share is clamped first, because converting a double outside the unsigned range is
    // undefined.
    const unsigned percent = share <= 0.0 ? 0u : share >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<unsigned>(share);
    // List order decides, as the first title that fits is returned.
    for (const PropOneOnOneTitle& title : m_vecTitle) {
        if (title.minPoints > points) continue;
        if (title.percentLimit == 0) return &title;
        // Without ranked players, the first percentage title whose points are reached ends the
        // search with no title.
        if (total == 0) return nullptr;
        if (static_cast<unsigned>(title.percentLimit) >= percent) return &title;
    }
    return nullptr;
}

std::string CPropOneOnOneMatch::GetOneOnOneTitle(int rank, int total, int points) const {
    const PropOneOnOneTitle* title = FindTitle(rank, total, points);
    return title ? title->name : std::string();
}

std::string CPropOneOnOneMatch::GetRankIconFileName(int rank, int total, int points) const {
    const PropOneOnOneTitle* title = FindTitle(rank, total, points);
    return title ? title->icon : std::string();
}

int CPropOneOnOneMatch::GetOneOnOneRewardRuby(int priceId) const {
    CPropCashItem* prices = CPropCashItem::GetInstance();
    const PropCashItem* price = prices ? prices->GetPropCash(priceId) : nullptr;
    return price && !price->steps.empty() ? price->steps.front().price : 0;
}

// ---- Installed by the floor list.
void InstallPropOneOnOneMatch() {
    AddProjectTable<CPropOneOnOneMatch>("configure/proponeononematch.dat");
}
