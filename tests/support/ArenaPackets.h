#pragma once
#include <string>
#include <vector>

#include "support/RoadPackets.h"

namespace umbtest {

// One arena record as the server writes it (the match info and the window info):
//   u64 user | i32 class | i32 class type | i32 rank | i32 level | i32 score | i32 extra 1 | i32 count |
//   i32 used today | i32 extra 2 | i32 extra 3 | i32 extra 4 | i32 wins | i32 losses | bool week reward |
//   str name | str extra
struct ArenaRecord {
    uint64_t user = 0;
    int cls = 1, classType = 0, rank = 0, level = 1, score = 0, count = 0, used = 0, wins = 0, losses = 0;
    bool weekReward = false;
    std::string name;
};
Body& BattleUserInfoBody(Body& body, const ArenaRecord& record);

// configure/propbattlematch.dat: 13 settings (1 the minimum level, 3 a match's seconds, 4 the entries a
// day; the others 0), an unused word, the row count and the rows (type, low, high, icon, name).
struct ArenaTierRow {
    int type, low, high, icon;
    std::string name;
};
std::string BattleMatchFile(int minLevel, int matchSeconds, int dailyCount, const std::vector<ArenaTierRow>& rows);

// One ranking row: u64 id | i32 class | i32 | i32 rank | i32 level | i32 score | i32 | str name |
// i32 tier group | i32 tier level.
struct ArenaRankRow {
    uint64_t id = 0;
    int cls = 1, rank = 0, level = 1, score = 0;
    std::string name;
    int tierGroup = 0, tierLevel = 0;
};
Bytes BattleRankBody(int race, const std::vector<ArenaRankRow>& rows);

} // namespace umbtest
