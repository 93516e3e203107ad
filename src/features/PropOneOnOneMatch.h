#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One duel title, by points and top percentage.
struct PropOneOnOneTitle {
    int id = 0; // 1-based: entry id - 1
    int minPoints = 0;
    int percentLimit = 0; // 0: no percentage condition
    int value4 = 0;
    std::string icon;
    std::string name;
    bool operator==(const PropOneOnOneTitle&) const = default;
};

struct PropOneOnOneReward {
    int values[10] = {}; // [0] the 1-based id
    bool operator==(const PropOneOnOneReward&) const = default;
};

// configure/proponeononematch.dat:
//   u32 size word (not used) | u32 count N | N x {i32 id | i32 points | i32 percent | i32 | string icon |
//                                                name (12 strings)}, each in entry [id - 1] of N
//   u32 size word (not used) | u32 count M | M x 10 x i32, each in entry [first - 1] of M
//   14 x i32 settings (the 14th: seconds a duel request stays answerable)
class CPropOneOnOneMatch : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropOneOnOneMatch)
public:
    static constexpr int kSettings = 14;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_vecTitle.size()); }

    // The title of a player of that rank among `total` ranked players with those points; "" when none.
    std::string GetOneOnOneTitle(int rank, int total, int points) const;
    std::string GetRankIconFileName(int rank, int total, int points) const;
    // The ruby price of the first step of a cash price; 0 without one.
    int GetOneOnOneRewardRuby(int priceId) const;
    const std::vector<PropOneOnOneTitle>& GetTitles() const { return m_vecTitle; }
    const std::vector<PropOneOnOneReward>& GetRewards() const { return m_vecReward; }
    // Setting 1-14; 0 outside.
    int GetSetting(int n) const { return n >= 1 && n <= kSettings ? m_anSetting[n - 1] : 0; }
    int GetRequestTime() const { return m_anSetting[kSettings - 1]; }

private:
    CPropOneOnOneMatch() = default;
    const PropOneOnOneTitle* FindTitle(int rank, int total, int points) const;

    std::vector<PropOneOnOneTitle> m_vecTitle;
    std::vector<PropOneOnOneReward> m_vecReward;
    int m_anSetting[kSettings] = {};
};
DECLARE_PROP_GLOBAL(CPropOneOnOneMatch)
