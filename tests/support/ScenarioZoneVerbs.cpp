// Where a scenario's join and moves put the player and what stands around it: the entry and the moves,
// the phasing status, the weather, buffs, other players and the maps' zone information.
#include <string>

#include "support/ScenarioStatement.h"

namespace umbtest::scenario_text {

// Each mapinfo line appends an entry, even for a zone already listed. The map-npc, map-portal and
// map-monster lines that follow write into the newest entry, so the order of lines in the scenario
// decides which map they belong to.
std::string Statement::MapInfo(Scenario& scenario) {
    long long zone = 0;
    if (m_words.size() != 2 || !Number(m_words[1], 0, 65535, zone)) return "mapinfo takes a zone number";
    scenario.mapInfos.push_back({});
    scenario.mapInfos.back().zone = static_cast<uint16_t>(zone);
    return "";
}

std::string Statement::MapPlace(Scenario& scenario) {
    const std::string& verb = m_words[0];
    // back() on an empty list is undefined, so a place without a map before it has to be turned
    // away here.
    if (scenario.mapInfos.empty()) return verb + " comes after a mapinfo line";
    Scenario::MapInfo& info = scenario.mapInfos.back();
    long long v[4] = {};
    if (verb == "map-monster") {
        if (m_words.size() != 4) return "map-monster takes a mover index, x and z";
        for (int i = 0; i < 3; ++i)
            if (!Number(m_words[i + 1], 0, 65535, v[i])) return "map-monster takes a mover index, x and z";
        info.monsters.push_back(
            {static_cast<uint16_t>(v[0]), static_cast<uint16_t>(v[1]), static_cast<uint16_t>(v[2])});
        return "";
    }
    // What is not map-monster or map-npc is read as a portal, so a new verb sent to this reader
    // needs its own branch.
    const bool npc = verb == "map-npc";
    const size_t count = npc ? 6 : 5;
    if (m_words.size() != count || !m_quoted[1])
        return npc ? "map-npc takes a name, x, z, a mark and a function" : "map-portal takes a name, x, z and a kind";
    // Words 2 and 3 are the position and may use 16 bits; later words are stored in one byte,
    // hence 255. For map-npc "A" 300 450 2 17, v becomes 300, 450, 2, 17.
    for (size_t i = 2; i < count; ++i)
        if (!Number(m_words[i], 0, i < 4 ? 65535 : 255, v[i - 2]))
            return npc ? "map-npc takes a name, x, z, a mark and a function"
                       : "map-portal takes a name, x, z and a kind";
    // A portal has one number less, so v[3] is still 0 from its initialiser and fills the last
    // field.
    Scenario::MapInfo::Place place{m_words[1], static_cast<uint16_t>(v[0]), static_cast<uint16_t>(v[1]),
                                   static_cast<uint8_t>(v[2]), static_cast<uint8_t>(v[3])};
    (npc ? info.npcs : info.portals).push_back(place);
    return "";
}

std::string Statement::Weather(Scenario& scenario) {
    long long n = 0;
    if (m_words.size() != 2 || !Number(m_words[1], 0, 255, n)) return "weather takes one number";
    scenario.weather = static_cast<int>(n);
    return "";
}

std::string Statement::Buff(Scenario& scenario) {
    const std::string& verb = m_words[0];
    long long id = 0, index = 0, seconds = 0;
    const size_t words = verb == "buff" ? 4 : 3;
    if (m_words.size() != words || !Number(m_words[1], 0, 0xFFFFFFFFLL, id) || !Number(m_words[2], 1, 65535, index) ||
        (words == 4 && !Number(m_words[3], 0, 100000, seconds)))
        return verb +
               (words == 4 ? " takes an object id, a buff index and seconds" : " takes an object id and a buff index");
    // For unbuff the seconds were never read and stay 0; both verbs share one record type and
    // differ only in the list they join.
    const Scenario::Buff buff{static_cast<uint32_t>(id), static_cast<uint16_t>(index), static_cast<float>(seconds)};
    (verb == "buff" ? scenario.buffs : scenario.unbuffs).push_back(buff);
    return "";
}

std::string Statement::Player(Scenario& scenario) {
    long long id = 0, cls = 0, level = 0, dx = 0, dz = 0;
    // The size test comes first because the tests after it index up to word 6. The name must be
    // quoted, and the offsets may be negative, within 2000 either way.
    if (m_words.size() != 7 || !m_quoted[2] || !Number(m_words[1], 1, 0xFFFFFFFFLL, id) ||
        !Number(m_words[3], 1, 255, cls) || !Number(m_words[4], 1, 65535, level) ||
        !Number(m_words[5], -2000, 2000, dx) || !Number(m_words[6], -2000, 2000, dz))
        return "player takes an object id, a name in quotes, a class, a level and an offset x z";
    scenario.players.push_back({static_cast<uint32_t>(id), m_words[2], static_cast<uint8_t>(cls),
                                static_cast<uint16_t>(level), static_cast<int16_t>(dx), static_cast<int16_t>(dz)});
    return "";
}

// A second enter line replaces the first, while move lines add up in the order they are written.
std::string Statement::Stop(Scenario& scenario) {
    const std::string& verb = m_words[0];
    long long zone = 0, x = 0, z = 0, request = -1;
    // Only move accepts the longer form. "move 12 300 450 after 7" has six words and stores
    // request 7; without the last two, request stays -1, which no written number can give since
    // the range starts at 0.
    const bool after = verb == "move" && m_words.size() == 6 && m_words[4] == "after";
    if ((m_words.size() != 4 && !after) || !Number(m_words[1], 0, 65535, zone) || !Number(m_words[2], 0, 65535, x) ||
        !Number(m_words[3], 0, 65535, z) || (after && !Number(m_words[5], 0, 65535, request)))
        return verb + " takes a zone and a position x z" + (verb == "move" ? " [after REQUEST]" : "");
    const Scenario::ZoneStop stop{static_cast<uint16_t>(zone), static_cast<uint16_t>(x), static_cast<uint16_t>(z),
                                  static_cast<int>(request)};
    if (verb == "enter")
        scenario.enter = stop;
    else
        scenario.moves.push_back(stop);
    return "";
}

std::string Statement::PhasingStatus(Scenario& scenario) {
    if (m_words.size() != 1) return "phasing-status takes nothing";
    scenario.phasingStatus = true;
    return "";
}

} // namespace umbtest::scenario_text
