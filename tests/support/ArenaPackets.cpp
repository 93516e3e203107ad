/*
 * Serialises arena records, the match settings and the ranking by chaining writes on a Body, where
 * the order and width of the writes are the format. Constant zeros and the empty string hold the
 * places of fields the structs don't carry.
 */
#include "support/ArenaPackets.h"

namespace umbtest {

Body& BattleUserInfoBody(Body& body, const ArenaRecord& r) {
    body.u64(r.user).i32(r.cls).i32(r.classType).i32(r.rank).i32(r.level).i32(r.score).i32(0).i32(r.count).i32(r.used);
    body.i32(0).i32(0).i32(0).i32(r.wins).i32(r.losses).b(r.weekReward).str(r.name).str("");
    return body;
}

std::string BattleMatchFile(int minLevel, int matchSeconds, int dailyCount, const std::vector<ArenaTierRow>& rows) {
    Body body;
    // The nine entries not listed are zero-initialised.
    const int settings[13] = {minLevel, 0, matchSeconds, dailyCount};
    for (int setting : settings) body.i32(setting);
    body.u16(0).u16(static_cast<unsigned>(rows.size()));
    for (const ArenaTierRow& row : rows) body.i32(row.type).i32(row.low).i32(row.high).i32(row.icon).str(row.name);
    const Bytes bytes = body;
    // Copying by iterators keeps zero bytes, where a C string would end.
    return std::string(bytes.begin(), bytes.end());
}

Bytes BattleRankBody(int race, const std::vector<ArenaRankRow>& rows) {
    Body body;
    // The count takes one byte, so pass at most 255 rows.
    body.u8(static_cast<unsigned>(race)).u8(static_cast<unsigned>(rows.size()));
    for (const ArenaRankRow& r : rows)
        body.u64(r.id)
            .i32(r.cls)
            .i32(0)
            .i32(r.rank)
            .i32(r.level)
            .i32(r.score)
            .i32(0)
            .str(r.name)
            .i32(r.tierGroup)
            .i32(r.tierLevel);
    return body;
}

} // namespace umbtest
