// The scenario files of the local servers (LocalServers.h): a line's words, its statement, the file and
// the scenario a player script names.
#include "support/LocalServers.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

#include "core/Ar.h"
#include "item/Item.h"
#include "support/EventPackets.h"
#include "support/Golden.h"
#include "support/SampleFolder.h"
#include "support/WorldRecords.h"

namespace umbtest {

namespace {

// ---- Scenario files -------------------------------------------------------------------------------

// Splits a line into words and quoted texts; a "#" outside quotes ends it. False on an open quote.
bool Words(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted) {
    size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            const size_t end = line.find('"', at + 1);
            if (end == std::string::npos) return false;
            words.push_back(line.substr(at + 1, end - at - 1));
            quoted.push_back(true);
            at = end + 1;
        } else {
            size_t end = at;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            words.push_back(line.substr(at, end - at));
            quoted.push_back(false);
            at = end;
        }
    }
    return true;
}

bool Number(const std::string& word, long long low, long long high, long long& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    const long long n = std::strtoll(word.c_str(), &end, 10);
    if (*end != '\0' || n < low || n > high) return false;
    value = n;
    return true;
}

// "at SECONDS" of a push at a time: 0 to 3600 seconds after the join request.
bool AtSeconds(const std::string& at, const std::string& word, double& seconds) {
    char* end = nullptr;
    seconds = std::strtod(word.c_str(), &end);
    return at == "at" && !word.empty() && *end == '\0' && seconds >= 0 && seconds <= 3600;
}

// One statement of a scenario; an empty string when it reads, else what is wrong with it.
class Statement {
public:
    Statement(std::vector<std::string> words, std::vector<bool> quoted)
        : m_words(std::move(words)), m_quoted(std::move(quoted)) {}

    std::string Apply(Scenario& scenario, bool& listed) {
        const std::string& verb = m_words[0];
        if (m_quoted[0]) return "a statement begins with a word, not a text";
        if (verb == "group") return Group(scenario, listed);
        if (verb == "server") return Server(scenario, listed);
        if (verb == "character") return Character(scenario);
        if (verb == "slots" || verb == "open-race" || verb == "queue") {
            long long n = 0;
            if (m_words.size() != 2 || !Number(m_words[1], 0, verb == "queue" ? 100000 : 6, n))
                return verb + " takes one number";
            (verb == "slots"   ? scenario.openSlots
             : verb == "queue" ? scenario.queue
                               : scenario.openRace) = static_cast<int>(n);
            return "";
        }
        if (verb == "labyrinth") {
            long long times[3] = {};
            if (m_words.size() != 4) return "labyrinth takes three times in seconds";
            for (int a = 0; a < 3; ++a)
                if (!Number(m_words[a + 1], 0, 0xFFFFFFFFLL, times[a])) return "labyrinth takes three times in seconds";
            for (int a = 0; a < 3; ++a) scenario.labyrinthTimes[a] = static_cast<uint32_t>(times[a]);
            scenario.labyrinth = true;
            return "";
        }
        if (verb == "hellgarden") {
            long long zone = 0, race = 0;
            const bool war = m_words.size() == 4 && m_words[3] == "war";
            if ((m_words.size() != 3 && !war) || !Number(m_words[1], 0, 0xFFFFFFFFLL, zone) ||
                !Number(m_words[2], 0, 2, race))
                return "hellgarden takes a zone, a race 0-2 and optionally war";
            scenario.hellgardenWars.push_back({static_cast<uint32_t>(zone), static_cast<uint8_t>(race), war});
            return "";
        }
        if (verb == "siege-reward" || verb == "war-apply") {
            long long value = 0;
            const bool reward = verb == "siege-reward";
            if (m_words.size() != 2 || !Number(m_words[1], 0, reward ? 1 : 255, value))
                return reward ? "siege-reward takes 0 or 1" : "war-apply takes a result of 0 to 255";
            if (reward)
                scenario.siegeRewardReceived = value != 0;
            else
                scenario.warApplyResult = static_cast<int>(value);
            return "";
        }
        if (verb == "mapinfo") {
            long long zone = 0;
            if (m_words.size() != 2 || !Number(m_words[1], 0, 65535, zone)) return "mapinfo takes a zone number";
            scenario.mapInfos.push_back({});
            scenario.mapInfos.back().zone = static_cast<uint16_t>(zone);
            return "";
        }
        if (verb == "map-npc" || verb == "map-portal" || verb == "map-monster") {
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
            const bool npc = verb == "map-npc";
            const size_t count = npc ? 6 : 5;
            if (m_words.size() != count || !m_quoted[1])
                return npc ? "map-npc takes a name, x, z, a mark and a function"
                           : "map-portal takes a name, x, z and a kind";
            for (size_t i = 2; i < count; ++i)
                if (!Number(m_words[i], 0, i < 4 ? 65535 : 255, v[i - 2]))
                    return npc ? "map-npc takes a name, x, z, a mark and a function"
                               : "map-portal takes a name, x, z and a kind";
            Scenario::MapInfo::Place place{m_words[1], static_cast<uint16_t>(v[0]), static_cast<uint16_t>(v[1]),
                                           static_cast<uint8_t>(v[2]), static_cast<uint8_t>(v[3])};
            (npc ? info.npcs : info.portals).push_back(place);
            return "";
        }
        if (verb == "attendance") {
            long long count = 0, flag = 0, serial = 0;
            if ((m_words.size() != 3 && m_words.size() != 4) || !Number(m_words[1], 0, 28, count) ||
                !Number(m_words[2], 0, 1, flag) || (m_words.size() == 4 && !Number(m_words[3], 0, 255, serial)))
                return "attendance takes a count of 0 to 28, a flag 0 or 1 and optionally serial days";
            scenario.attendance.sent = true;
            scenario.attendance.count = static_cast<int>(count);
            scenario.attendance.flag = static_cast<int>(flag);
            scenario.attendance.serialDay = static_cast<int>(serial);
            return "";
        }
        if (verb == "special-invite" || verb == "special-room" || verb == "training") {
            long long a = 0, b = 0;
            const size_t words = verb == "special-invite" ? 2 : 3;
            if (m_words.size() != words || !Number(m_words[1], 0, 0x7FFFFFFF, a) ||
                (words == 3 && !Number(m_words[2], -0x7FFFFFFFLL, 0x7FFFFFFF, b)))
                return verb + (words == 2 ? " takes one count" : " takes two numbers");
            DungeonAnswers::Setup& dungeons = scenario.dungeons;
            dungeons.zone = kSampleSpecialDungeonZone;
            if (verb == "special-invite") {
                for (long long i = 0; i < a; ++i) dungeons.invitable.insert(0x6200 + static_cast<uint64_t>(i));
            } else if (verb == "special-room") {
                SpecialDungeonRoom room{static_cast<int32_t>(a), {}};
                for (long long m = 0; m < b && m < 255; ++m)
                    room.members.push_back({2, static_cast<uint16_t>(40 + m), "Member" + std::to_string(m + 1),
                                            static_cast<int32_t>(m * 100)});
                dungeons.rooms.push_back(room);
            } else {
                dungeons.freeSeconds = static_cast<int32_t>(a), dungeons.cashSeconds = static_cast<int32_t>(b);
            }
            return "";
        }
        if (verb == "goods") {
            const char* usage = "goods takes a key, a quoted name, a price, an item, a count and stock N, tab T, "
                                "icon I, currency K, discount D or featured";
            long long price = 0, item = 0, count = 0;
            if (m_words.size() < 6 || !m_quoted[2] || !Number(m_words[3], 0, 1000000, price) ||
                !Number(m_words[4], 1, 65535, item) || !Number(m_words[5], 1, 65535, count))
                return usage;
            Scenario::ShopGoods goods;
            goods.key = m_words[1], goods.name = m_words[2];
            goods.price = static_cast<int>(price), goods.item = static_cast<uint16_t>(item);
            goods.count = static_cast<uint16_t>(count);
            for (size_t i = 6; i < m_words.size(); ++i) {
                const std::string& option = m_words[i];
                if (option == "featured") {
                    goods.featured = true;
                    continue;
                }
                const struct {
                    const char* name;
                    long long low, high;
                    int* field;
                } options[] = {{"stock", 1, 255, &goods.stock},
                               {"tab", 1, 8, &goods.tab},
                               {"icon", 0, 65535, &goods.icon},
                               {"currency", 1, 6, &goods.currency},
                               {"discount", 0, 100, &goods.discount}};
                const auto known = std::find_if(std::begin(options), std::end(options),
                                                [&](const auto& o) { return option == o.name; });
                long long n = 0;
                if (known == std::end(options) || i + 1 >= m_words.size() ||
                    !Number(m_words[i + 1], known->low, known->high, n))
                    return usage;
                *known->field = static_cast<int>(n);
                ++i;
            }
            scenario.shopGoods.push_back(goods);
            return "";
        }
        if (verb == "cash") {
            long long n = 0;
            if (m_words.size() != 2 || !Number(m_words[1], 0, 1000000000LL, n)) return "cash takes one amount";
            scenario.cash = static_cast<uint64_t>(n);
            return "";
        }
        if (verb == "experience") {
            long long n = 0;
            if (m_words.size() != 2 || !Number(m_words[1], 0, 1LL << 50, n)) return "experience takes one amount";
            scenario.experience = static_cast<uint64_t>(n);
            return "";
        }
        if (verb == "gold") {
            long long n = 0;
            if (m_words.size() != 2 || !Number(m_words[1], 0, 1000000000000LL, n)) return "gold takes one amount";
            scenario.gold = static_cast<uint64_t>(n);
            return "";
        }
        if (verb == "bosses-alive") {
            long long mask = 0;
            if (m_words.size() != 2 || !Number(m_words[1], 0, 0xFFFFFFFFLL, mask))
                return "bosses-alive takes a mask of the bosses alive";
            scenario.bosses.aliveMask = static_cast<uint32_t>(mask);
            return "";
        }
        if (verb == "enhance") {
            long long code = 0;
            if (m_words.size() < 2) return "enhance takes one or more result codes";
            for (size_t i = 1; i < m_words.size(); ++i) {
                if (!Number(m_words[i], 0, 65535, code)) return "enhance takes result codes of 0 to 65535";
                scenario.enhanceCodes.push_back(static_cast<uint16_t>(code));
            }
            return "";
        }
        if (verb == "coin") {
            long long item = 0, monster = 0;
            if (m_words.size() != 3 || !Number(m_words[1], 1, 2147483647LL, item) ||
                !Number(m_words[2], 1, 2147483647LL, monster))
                return "coin takes an item index and a monster id";
            scenario.coinMonsters[static_cast<int32_t>(item)] = static_cast<int32_t>(monster);
            return "";
        }
        if (verb == "made") {
            long long index = 0;
            if (m_words.size() != 2 || !Number(m_words[1], 1, 65535, index)) return "made takes one item index";
            scenario.madeItem = static_cast<uint16_t>(index);
            return "";
        }
        if (verb == "weather") {
            long long n = 0;
            if (m_words.size() != 2 || !Number(m_words[1], 0, 255, n)) return "weather takes one number";
            scenario.weather = static_cast<int>(n);
            return "";
        }
        if (verb == "event") return Event(scenario);
        if (verb == "campaign") return Campaign(scenario);
        if (verb == "exchange-event" || verb == "exchange" || verb == "special-attend" || verb == "event-dungeon")
            return EventPage(scenario, verb);
        if (verb == "buff" || verb == "unbuff") {
            long long id = 0, index = 0, seconds = 0;
            const size_t words = verb == "buff" ? 4 : 3;
            if (m_words.size() != words || !Number(m_words[1], 0, 0xFFFFFFFFLL, id) ||
                !Number(m_words[2], 1, 65535, index) || (words == 4 && !Number(m_words[3], 0, 100000, seconds)))
                return verb + (words == 4 ? " takes an object id, a buff index and seconds"
                                          : " takes an object id and a buff index");
            const Scenario::Buff buff{static_cast<uint32_t>(id), static_cast<uint16_t>(index),
                                      static_cast<float>(seconds)};
            (verb == "buff" ? scenario.buffs : scenario.unbuffs).push_back(buff);
            return "";
        }
        if (verb == "player") {
            long long id = 0, cls = 0, level = 0, dx = 0, dz = 0;
            if (m_words.size() != 7 || !m_quoted[2] || !Number(m_words[1], 1, 0xFFFFFFFFLL, id) ||
                !Number(m_words[3], 1, 255, cls) || !Number(m_words[4], 1, 65535, level) ||
                !Number(m_words[5], -2000, 2000, dx) || !Number(m_words[6], -2000, 2000, dz))
                return "player takes an object id, a name in quotes, a class, a level and an offset x z";
            scenario.players.push_back({static_cast<uint32_t>(id), m_words[2], static_cast<uint8_t>(cls),
                                        static_cast<uint16_t>(level), static_cast<int16_t>(dx),
                                        static_cast<int16_t>(dz)});
            return "";
        }
        if (verb == "shortcut") {
            long long slot = 0, type = 0, value = 0;
            if (m_words.size() != 4 || !Number(m_words[1], 0, 19, slot) || !Number(m_words[2], 0, 4, type) ||
                !Number(m_words[3], 0, 65535, value))
                return "shortcut takes a slot, a type and a value";
            scenario.shortcuts.push_back(
                {static_cast<int>(slot), static_cast<uint8_t>(type), static_cast<uint16_t>(value)});
            return "";
        }
        if (verb == "guild") {
            long long id = 0;
            const bool members = m_words.size() > 4 && m_words[3] == "members" && !m_quoted[3];
            if ((m_words.size() != 3 && !members) || !m_quoted[2] || !Number(m_words[1], 1, 0xFFFFFFFFLL, id))
                return "guild takes an id, a name in quotes and [members \"LEADER\" \"NAME\" ...]";
            scenario.guild = {static_cast<uint64_t>(id), m_words[2], {}};
            for (size_t i = 4; i < m_words.size(); ++i) {
                if (!m_quoted[i]) return "guild members are names in quotes";
                scenario.guild.members.push_back(m_words[i]);
            }
            return "";
        }
        if (verb == "guild-seals" || verb == "guild-skill") {
            long long a = 0, b = 0;
            const bool skill = verb == "guild-skill";
            if (m_words.size() != (skill ? 3u : 2u) || !Number(m_words[1], 0, 0xFFFFFFFFLL, a) ||
                (skill && !Number(m_words[2], 0, 255, b)))
                return skill ? "guild-skill takes a skill id and its level" : "guild-seals takes a count";
            if (skill)
                scenario.guild.skills.push_back({static_cast<int>(a), static_cast<int>(b)});
            else
                scenario.guild.seals = static_cast<uint32_t>(a);
            return "";
        }
        if (verb == "guild-list") {
            long long level = 0, members = 0;
            if (m_words.size() != 4 || !m_quoted[1] || !Number(m_words[2], 1, 999, level) ||
                !Number(m_words[3], 0, 999, members))
                return "guild-list takes a name in quotes, a level and a member count";
            scenario.guildList.push_back({m_words[1], static_cast<int>(level), static_cast<int>(members)});
            return "";
        }
        if (verb == "guild-taken") {
            if (m_words.size() != 2 || !m_quoted[1]) return "guild-taken takes a name in quotes";
            scenario.takenGuildNames.push_back(m_words[1]);
            return "";
        }
        if (verb == "friend" || verb == "party") {
            long long level = 0;
            if (m_words.size() != 3 || !m_quoted[1] || !Number(m_words[2], 1, 999, level))
                return verb + " takes a name in quotes and a level";
            (verb == "friend" ? scenario.friends : scenario.partyMembers)
                .push_back({m_words[1], static_cast<int>(level)});
            return "";
        }
        if (verb == "mail") return MailLine(scenario);
        if (verb == "ranking") {
            long long race = 0, kind = 0, rank = 0, value = 0;
            if (m_words.size() != 6 || !m_quoted[4] || !Number(m_words[1], 0, 2, race) ||
                !Number(m_words[2], 0, 255, kind) || !Number(m_words[3], 0, 2147483647LL, rank) ||
                !Number(m_words[5], 0, 9000000000000000000LL, value))
                return "ranking takes a race 0-2, a kind, a rank, a name in quotes and a value";
            scenario.rankings.push_back({static_cast<uint8_t>(race), static_cast<uint8_t>(kind),
                                         static_cast<int32_t>(rank), m_words[4], static_cast<uint64_t>(value)});
            return "";
        }
        if (verb == "friend-request") {
            if (m_words.size() != 2 || !m_quoted[1]) return "friend-request takes a name in quotes";
            scenario.friendRequests.push_back(m_words[1]);
            return "";
        }
        if (verb == "skill" || verb == "passive-skill") {
            long long base = 0, level = 0;
            if (m_words.size() != 3 || !Number(m_words[1], 1, 65535, base) || !Number(m_words[2], 0, 127, level))
                return verb + " takes a base record and a level";
            (verb == "skill" ? scenario.skills : scenario.passiveSkills)
                .push_back({static_cast<uint16_t>(base), static_cast<int8_t>(level)});
            return "";
        }
        if (verb == "push") return Push(scenario);
        if (verb == "monster") return Monster(scenario);
        if (verb == "npc") return Npc(scenario);
        if (verb == "object") return Object(scenario);
        if (verb == "drop") return GroundItem(scenario);
        if (verb == "player-hp") {
            long long hp = 0, max = 0;
            if (m_words.size() != 3 || !Number(m_words[1], 0, 1000000, hp) || !Number(m_words[2], 1, 1000000, max) ||
                hp > max)
                return "player-hp takes the hit points and their maximum";
            scenario.field.playerHp = static_cast<int>(hp);
            scenario.field.playerMaxHp = static_cast<int>(max);
            return "";
        }
        if (verb == "revive-gold") {
            long long n = 0;
            if (m_words.size() != 2 || !Number(m_words[1], 0, 0x7FFFFFFF, n)) return "revive-gold takes one amount";
            scenario.field.reviveGold = static_cast<int>(n);
            return "";
        }
        if (verb == "hits" || verb == "attack-delay") {
            long long n = 0;
            if (m_words.size() != 2 || !Number(m_words[1], 1, 1000000, n)) return verb + " takes one number";
            (verb == "hits" ? scenario.field.hits : scenario.field.attackDelay) = static_cast<int>(n);
            return "";
        }
        if (verb == "carry") return Carry(scenario);
        if (verb == "bank") {
            long long open = 0;
            if (m_words.size() != 2 || !Number(m_words[1], 0, FieldPlay::kBankSlots, open))
                return "bank takes the open slots 0-72";
            scenario.field.bankOpen = static_cast<int>(open);
            return "";
        }
        if (verb == "restore") {
            const std::string usage = "restore takes pairs of a restore key and an item";
            if (m_words.size() < 3 || m_words.size() % 2 == 0) return usage;
            for (size_t w = 1; w + 1 < m_words.size(); w += 2) {
                long long key = 0, index = 0;
                if (!Number(m_words[w], -(1LL << 53), 1LL << 53, key) || !Number(m_words[w + 1], 1, 65535, index))
                    return usage;
                scenario.field.restores.emplace_back(key, static_cast<uint16_t>(index));
            }
            return "";
        }
        if (verb == "wear") return Wear(scenario);
        if (verb == "login") return Login(scenario);
        if (verb == "guide") {
            if (m_words.size() != 2 || (m_words[1] != "accept" && m_words[1] != "refused"))
                return "guide takes accept or refused";
            scenario.refuseGuide = m_words[1] == "refused";
            return "";
        }
        if (verb == "select") {
            if (m_words.size() != 2 || (m_words[1] != "accept" && m_words[1] != "refused"))
                return "select takes accept or refused";
            scenario.refuseSelect = m_words[1] == "refused";
            return "";
        }
        if (verb == "enter" || verb == "move") {
            long long zone = 0, x = 0, z = 0, request = -1;
            const bool after = verb == "move" && m_words.size() == 6 && m_words[4] == "after";
            if ((m_words.size() != 4 && !after) || !Number(m_words[1], 0, 65535, zone) ||
                !Number(m_words[2], 0, 65535, x) || !Number(m_words[3], 0, 65535, z) ||
                (after && !Number(m_words[5], 0, 65535, request)))
                return verb + " takes a zone and a position x z" + (verb == "move" ? " [after REQUEST]" : "");
            const Scenario::ZoneStop stop{static_cast<uint16_t>(zone), static_cast<uint16_t>(x),
                                          static_cast<uint16_t>(z), static_cast<int>(request)};
            if (verb == "enter")
                scenario.enter = stop;
            else
                scenario.moves.push_back(stop);
            return "";
        }
        if (verb == "guide-file") {
            if (m_words.size() != 2 || (m_words[1] != "road" && m_words[1] != "tracker" && m_words[1] != "tour"))
                return "guide-file takes road, tracker or tour";
            scenario.guideFile = m_words[1];
            return "";
        }
        if (verb == "guide-begun" || verb == "authorization") {
            long long value = 0;
            const long long most = verb == "authorization" ? 255 : 95;
            if (m_words.size() != 2 || !Number(m_words[1], 0, most, value))
                return verb + " takes a number from 0 to " + std::to_string(most);
            if (verb == "authorization")
                scenario.authorization = static_cast<int>(value);
            else
                scenario.guidesBegun.push_back(static_cast<int>(value));
            return "";
        }
        if (verb == "phasing-status") {
            if (m_words.size() != 1) return "phasing-status takes nothing";
            scenario.phasingStatus = true;
            return "";
        }
        if (verb == "quest") {
            long long category = 0, index = 0, status = 0;
            const bool kills = m_words.size() == 9 && m_words[4] == "kills";
            if ((m_words.size() != 4 && !kills) || !Number(m_words[1], 1, 255, category) ||
                !Number(m_words[2], 1, 255, index) || !Number(m_words[3], 1, 4, status))
                return "quest takes a category, an index, a status 1-4 and kills with four counts";
            Scenario::Quest quest;
            quest.category = static_cast<uint8_t>(category), quest.index = static_cast<uint8_t>(index);
            quest.status = static_cast<uint8_t>(status);
            for (size_t k = 0; kills && k < 4; ++k) {
                long long count = 0;
                if (!Number(m_words[5 + k], 0, 65535, count)) return "quest: a kill count is 0 to 65535";
                quest.kills[k] = static_cast<uint16_t>(count);
            }
            scenario.quests.push_back(quest);
            return "";
        }
        if (verb == "quest-goal") {
            long long category = 0, index = 0, kills = 0, item = 0, count = 0;
            const bool reward = m_words.size() == 7 && m_words[4] == "reward";
            if ((m_words.size() != 4 && !reward) || !Number(m_words[1], 1, 255, category) ||
                !Number(m_words[2], 1, 255, index) || !Number(m_words[3], 1, 65535, kills) ||
                (reward && (!Number(m_words[5], 1, 65535, item) || !Number(m_words[6], 1, 65535, count))))
                return "quest-goal takes a category, an index, the kills 1-65535 that meet it and reward ITEM COUNT";
            Scenario::QuestGoal goal;
            goal.kills = static_cast<uint16_t>(kills);
            goal.rewardItem = static_cast<uint16_t>(item), goal.rewardCount = static_cast<uint16_t>(count);
            scenario.questGoals[{static_cast<uint8_t>(category), static_cast<uint8_t>(index)}] = goal;
            return "";
        }
        if (verb == "done") {
            long long category = 0, index = 0;
            if (m_words.size() != 3 || !Number(m_words[1], 1, 255, category) || !Number(m_words[2], 1, 64, index))
                return "done takes a category and an index 1-64";
            scenario.doneQuests.emplace_back(static_cast<uint8_t>(category), static_cast<uint8_t>(index));
            return "";
        }
        if (verb == "talk") {
            const std::string usage = "talk takes a character key, the NPC's function bits and quests C:I";
            long long bits = 0;
            if (m_words.size() < 3 || !Number(m_words[2], 0, 65535, bits)) return usage;
            Scenario::Talk talk;
            talk.bits = static_cast<unsigned>(bits);
            for (size_t k = 3; k < m_words.size(); ++k) {
                const size_t colon = m_words[k].find(':');
                long long category = 0, index = 0;
                if (colon == std::string::npos || !Number(m_words[k].substr(0, colon), 1, 255, category) ||
                    !Number(m_words[k].substr(colon + 1), 1, 255, index))
                    return usage;
                talk.quests.emplace_back(static_cast<uint16_t>(category), static_cast<uint16_t>(index));
            }
            scenario.talks[m_words[1]] = talk;
            return "";
        }
        if (verb == "mission") {
            long long id = 0, progress = 0, state = 0;
            if (m_words.size() != 4 || !Number(m_words[1], 0, 65535, id) || !Number(m_words[2], 0, 65535, progress) ||
                !Number(m_words[3], 0, 2, state))
                return "mission takes an id, a progress and a state 0-2";
            scenario.missions.push_back(
                {static_cast<uint16_t>(id), static_cast<uint16_t>(progress), static_cast<uint8_t>(state)});
            return "";
        }
        if (verb == "pet") {
            long long id = 0, count = 0;
            if (m_words.size() != 3 || !Number(m_words[1], 1, 65535, id) || !Number(m_words[2], 0, 65535, count))
                return "pet takes an id and a count";
            scenario.pets.push_back({static_cast<uint16_t>(id), static_cast<uint16_t>(count)});
            return "";
        }
        if (verb == "transform") {
            long long id = 0, count = 0;
            if (m_words.size() != 3 || !Number(m_words[1], 1, 65535, id) || !Number(m_words[2], 0, 65535, count))
                return "transform takes a card id and a count";
            scenario.transforms.push_back({static_cast<uint16_t>(id), static_cast<uint16_t>(count)});
            return "";
        }
        if (verb == "pet-loot-fail") {
            if (m_words.size() != 1) return "pet-loot-fail takes nothing more";
            scenario.petLootFails = true;
            return "";
        }
        if (verb == "transform-redraw") {
            long long serial = 0, card = 0, seconds = 0, used = 0;
            if (m_words.size() != 5 || !Number(m_words[1], 1, 0x7FFFFFFF, serial) ||
                !Number(m_words[2], 1, 65535, card) || !Number(m_words[3], -86400000, 86400000, seconds) ||
                !Number(m_words[4], 0, 255, used))
                return "transform-redraw takes a serial, a card, the seconds left and the redraws used";
            scenario.transformRedraws.push_back(
                {static_cast<uint32_t>(serial), static_cast<uint32_t>(card), seconds, static_cast<uint8_t>(used)});
            return "";
        }
        if (verb == "transform-synthesis") {
            long long card = 0, count = 0;
            if (m_words.size() != 3 || !Number(m_words[1], 1, 65535, card) || !Number(m_words[2], 0, 65535, count))
                return "transform-synthesis takes a card and its count";
            scenario.transformSynthesisGain = {static_cast<uint16_t>(card), static_cast<uint16_t>(count)};
            return "";
        }
        if (verb == "pet-synthesis") {
            long long result = 0, id = 0, count = 0;
            if ((m_words.size() != 2 && m_words.size() != 4) || !Number(m_words[1], 0, 255, result) ||
                (m_words.size() == 4 && (!Number(m_words[2], 1, 65535, id) || !Number(m_words[3], 0, 65535, count))))
                return "pet-synthesis takes a result 0-255 and, for a gain, a pet and its count";
            scenario.petSynthesisResult = static_cast<int>(result);
            scenario.petSynthesisGain = {static_cast<uint16_t>(id), static_cast<uint16_t>(count)};
            return "";
        }
        if (verb == "daily") {
            long long id = 0, state = 0, count = 0;
            if (m_words.size() != 4 || scenario.dailies.size() >= 4 || !Number(m_words[1], 0, 65535, id) ||
                !Number(m_words[2], 0, 3, state) || !Number(m_words[3], 0, 1000000, count))
                return "daily takes an id, a state 0-3 and a count (four slots at most)";
            scenario.dailies.push_back(
                {static_cast<uint16_t>(id), static_cast<uint8_t>(state), static_cast<int32_t>(count)});
            return "";
        }
        if (verb == "local") {
            long long id = 0, state = 0, count = 0;
            if (m_words.size() != 4 || !Number(m_words[1], 0, 65535, id) || !Number(m_words[2], 0, 3, state) ||
                !Number(m_words[3], 0, 65535, count))
                return "local takes an id, a state 0-3 and a count";
            scenario.locals.push_back(
                {static_cast<uint16_t>(id), static_cast<uint8_t>(state), static_cast<uint16_t>(count)});
            return "";
        }
        if (verb == "race") {
            long long index = 0, count = 0, state = 0;
            if (m_words.size() != 4 || !Number(m_words[1], 0, 7, index) || !Number(m_words[2], 0, 65535, count) ||
                !Number(m_words[3], 0, 3, state))
                return "race takes an index 0-7, a count and a state 0-3";
            scenario.races.push_back(
                {static_cast<uint16_t>(index), static_cast<uint16_t>(count), static_cast<uint8_t>(state)});
            return "";
        }
        if (verb == "achievement") {
            long long id = 0, count = 0, state = 0;
            if (m_words.size() != 4 || !Number(m_words[1], 0, 4095, id) ||
                !Number(m_words[2], 0, 4294967295LL, count) || !Number(m_words[3], 0, 2, state))
                return "achievement takes an id 0-4095, a count and a state 0-2";
            scenario.achievements.push_back(
                {static_cast<uint16_t>(id), static_cast<uint32_t>(count), static_cast<uint8_t>(state)});
            return "";
        }
        if (verb == "chat") {
            const std::string usage = "chat takes 543 or 599, a quoted sender, a quoted text and at SECONDS";
            long long code = 0;
            if ((m_words.size() != 4 && m_words.size() != 6) || !Number(m_words[1], 543, 599, code) ||
                (code != 543 && code != 599) || !m_quoted[2] || !m_quoted[3])
                return usage;
            Scenario::Push push;
            push.chatting = true;
            push.code = static_cast<uint16_t>(code);
            push.body = LocalServers::ChatLineBody(push.code, m_words[2], m_words[3]);
            if (m_words.size() == 6 && !AtSeconds(m_words[4], m_words[5], push.at)) return usage;
            scenario.pushes.push_back(std::move(push));
            return "";
        }
        if (verb == "dice") {
            const std::string usage = "dice takes an item index, the seconds to choose and at SECONDS";
            long long index = 0, seconds = 0;
            if ((m_words.size() != 3 && m_words.size() != 5) || !Number(m_words[1], 1, 65535, index) ||
                !Number(m_words[2], 0, 255, seconds))
                return usage;
            Scenario::Push push;
            CItem item(static_cast<int>(index));
            item.SetId(0x9000 + static_cast<unsigned>(scenario.pushes.size()));
            item.SetItemNum(1);
            CAr record;
            item.Serialize(record);
            Body offer;
            offer.u8(static_cast<unsigned>(seconds))
                .raw(Bytes(record.GetBuffer(), record.GetBuffer() + record.GetOffset()));
            push.code = 264;
            push.body = ZonePacketBody({{2401, true, 0, offer}});
            if (m_words.size() == 5 && !AtSeconds(m_words[3], m_words[4], push.at)) return usage;
            scenario.pushes.push_back(std::move(push));
            return "";
        }
        if (verb == "whisper-known") {
            if (m_words.size() != 2 || !m_quoted[1]) return "whisper-known takes a quoted name";
            scenario.whisperKnown.push_back(m_words[1]);
            return "";
        }
        if (verb == "block-id") {
            long long id = 0;
            if (m_words.size() != 3 || !m_quoted[1] || !Number(m_words[2], 1, 0x7FFFFFFFFFFFFFFFLL, id))
                return "block-id takes a quoted name and a user id above 0";
            scenario.blockIds[m_words[1]] = static_cast<uint64_t>(id);
            return "";
        }
        if (verb == "taken") {
            if (m_words.size() != 2 || !m_quoted[1]) return "taken takes a quoted name";
            scenario.takenNames.push_back(m_words[1]);
            return "";
        }
        return "\"" + verb + "\" is not a statement";
    }

private:
    // mail BOX "T1" "T2" [gold N] [cash N] [item I] [expires S]
    std::string MailLine(Scenario& scenario) {
        const std::string usage =
            "mail takes a box 1-3, two texts in quotes and [gold N] [cash N] [item I] [expires S]";
        long long box = 0;
        if (m_words.size() < 4 || !m_quoted[2] || !m_quoted[3] || !Number(m_words[1], 1, 3, box)) return usage;
        Scenario::Mail mail;
        mail.box = static_cast<uint8_t>(box);
        mail.id = 5 + static_cast<int64_t>(scenario.mail.size());
        mail.first = m_words[2];
        mail.second = m_words[3];
        for (size_t i = 4; i < m_words.size(); i += 2) {
            long long n = 0;
            if (i + 1 >= m_words.size() || m_quoted[i] || !Number(m_words[i + 1], 0, 9000000000000000000LL, n))
                return usage;
            const std::string& key = m_words[i];
            if (key == "gold")
                mail.gold = n;
            else if (key == "cash" && n <= 2147483647LL)
                mail.cash = static_cast<int32_t>(n);
            else if (key == "item" && n <= 65535)
                mail.item = static_cast<uint16_t>(n);
            else if (key == "expires")
                mail.expires = n;
            else
                return usage;
        }
        scenario.mail.push_back(mail);
        return "";
    }

    // event buff ID KIND RATE [race R] [from S] [to S] | event support on
    std::string Event(Scenario& scenario) {
        if (m_words.size() == 3 && m_words[1] == "support" && m_words[2] == "on") {
            scenario.eventSupport = true;
            return "";
        }
        const char* usage = "event takes buff ID KIND RATE [race R] [from S] [to S], or support on";
        long long id = 0, kind = 0;
        if (m_words.size() < 5 || m_words[1] != "buff" || !Number(m_words[2], 1, 0xFFFFFFFFLL, id) ||
            !Number(m_words[3], 0, 255, kind))
            return usage;
        char* end = nullptr;
        const float rate = std::strtof(m_words[4].c_str(), &end);
        if (*end != '\0' || !(rate >= 0.0f && rate <= 1000.0f)) return usage;
        Scenario::EventBuff buff{static_cast<uint32_t>(id), static_cast<uint8_t>(kind), 0, rate};
        for (size_t n = 5; n < m_words.size(); n += 2) {
            long long value = 0;
            if (n + 1 >= m_words.size() || !Number(m_words[n + 1], 0, 4000000000LL, value)) return usage;
            if (m_words[n] == "race" && value <= 255)
                buff.race = static_cast<uint8_t>(value);
            else if (m_words[n] == "from")
                buff.start = value;
            else if (m_words[n] == "to")
                buff.end = value;
            else
                return usage;
        }
        scenario.eventBuffs.push_back(buff);
        return "";
    }

    // campaign "TITLE" "HEADING" "NOTICE" | campaign event ID GOAL [race R]
    std::string Campaign(Scenario& scenario) {
        if (m_words.size() == 4 && m_quoted[1] && m_quoted[2] && m_quoted[3]) {
            scenario.campaignTitles = {m_words[1], m_words[2], m_words[3]};
            return "";
        }
        long long id = 0, goal = 0, race = 0;
        const bool raced = m_words.size() == 6 && m_words[4] == "race" && Number(m_words[5], 0, 65535, race);
        if ((m_words.size() != 4 && !raced) || m_words[1] != "event" || !Number(m_words[2], 1, 2147483647LL, id) ||
            !Number(m_words[3], 0, 2147483647LL, goal))
            return "campaign takes three texts in quotes, or event ID GOAL [race R]";
        scenario.campaignEvents.push_back(
            {static_cast<int32_t>(id), static_cast<int32_t>(goal), static_cast<uint16_t>(race)});
        return "";
    }

    // exchange-event ID "NAME" | exchange SLOT MATERIAL PER LIMIT ITEM COUNT [gold N] [cash N] [level N] |
    // special-attend ID "NAME" DAYS [returning] | event-dungeon ID ENTRIES KILLS [used N]
    std::string EventPage(Scenario& scenario, const std::string& verb) {
        EventAnswers::Setup& events = scenario.events;
        long long v[6] = {};
        if (verb == "exchange-event") {
            if (m_words.size() != 3 || !m_quoted[2] || !Number(m_words[1], 1, 0xFFFFFFFFLL, v[0]))
                return "exchange-event takes an id and a name in quotes";
            events.exchangeId = static_cast<unsigned>(v[0]);
            events.exchangeName = m_words[2];
            return "";
        }
        if (verb == "exchange") {
            const char* usage = "exchange takes a slot, a material, a count, a limit, an item and its count, then "
                                "[gold N] [cash N] [level N]";
            if (m_words.size() < 7 || (m_words.size() - 7) % 2 != 0 || !Number(m_words[1], 0, kExchangeSlots - 1, v[0]))
                return usage;
            for (int i = 1; i < 6; ++i)
                if (!Number(m_words[i + 1], 0, 0x7FFFFFFF, v[i])) return usage;
            ExchangeOfferRecord offer;
            offer.material = static_cast<unsigned>(v[1]), offer.per = static_cast<unsigned>(v[2]);
            offer.limit = static_cast<unsigned>(v[3]);
            offer.item1 = offer.item2 = static_cast<unsigned>(v[4]);
            offer.count1 = offer.count2 = static_cast<unsigned>(v[5]);
            for (size_t n = 7; n < m_words.size(); n += 2) {
                long long value = 0;
                if (!Number(m_words[n + 1], 0, 0x7FFFFFFF, value)) return usage;
                if (m_words[n] == "gold")
                    offer.gold = static_cast<unsigned>(value);
                else if (m_words[n] == "cash")
                    offer.cash = static_cast<unsigned>(value);
                else if (m_words[n] == "level" && value <= 255)
                    offer.minLevel = static_cast<unsigned>(value);
                else
                    return usage;
            }
            if (events.exchanges.size() <= static_cast<size_t>(v[0]))
                events.exchanges.resize(static_cast<size_t>(v[0]) + 1);
            events.exchanges[static_cast<size_t>(v[0])] = offer;
            return "";
        }
        if (verb == "special-attend") {
            const bool returning = m_words.size() == 5 && m_words[4] == "returning";
            if ((m_words.size() != 4 && !returning) || !m_quoted[2] || !Number(m_words[1], 1, 0xFFFFFFFFLL, v[0]) ||
                !Number(m_words[3], 1, 255, v[1]))
                return "special-attend takes an id, a name in quotes, a number of days and optionally returning";
            AttendEventRecord& event = returning ? events.attendReturn : events.attend;
            event.id = static_cast<unsigned>(v[0]);
            event.name = m_words[2];
            event.days.clear();
            for (unsigned day = 1; day <= static_cast<unsigned>(v[1]); ++day)
                event.days.push_back({.item1 = kSamplePotion, .count1 = day, .item2 = kSamplePotion, .count2 = day});
            return "";
        }
        const bool used = m_words.size() == 6 && m_words[4] == "used" && Number(m_words[5], 0, 255, v[3]);
        if ((m_words.size() != 4 && !used) || !Number(m_words[1], 1, 0x7FFFFFFF, v[0]) ||
            !Number(m_words[2], 0, 255, v[1]) || !Number(m_words[3], 0, 0x7FFFFFFF, v[2]))
            return "event-dungeon takes an id, the entries a day, the kills to clear and optionally used N";
        EventDungeonRecord dungeon;
        dungeon.id = static_cast<int>(v[0]), dungeon.dailyEntries = static_cast<int>(v[1]);
        dungeon.killTarget = static_cast<int>(v[2]);
        dungeon.rewards = {{.item1 = kSamplePotion, .count1 = 2, .item2 = kSamplePotion, .count2 = 2, .gold = 500}};
        events.dungeons.push_back(dungeon);
        if (v[3] > 0) events.dungeonsUsed.push_back({dungeon.id, static_cast<uint8_t>(v[3])});
        return "";
    }

    // push [chatting] CODE HEX after REQUEST [once] | push [chatting] CODE HEX at SECONDS
    std::string Push(Scenario& scenario) {
        const std::string usage = "push takes [chatting] a code, the body in hex (- for none) and after REQUEST "
                                  "[once] or at SECONDS";
        Scenario::Push push;
        size_t at = 1;
        if (m_words.size() > at && !m_quoted[at] && m_words[at] == "chatting") push.chatting = true, ++at;
        long long code = 0;
        if (m_words.size() < at + 4 || !Number(m_words[at], 0, 65535, code)) return usage;
        push.code = static_cast<uint16_t>(code);
        const std::string& hex = m_words[at + 1];
        if (hex != "-") {
            if (hex.size() % 2 != 0 || hex.size() / 2 > 65531)
                return "push: the body is not an even count of hex digits";
            for (size_t k = 0; k < hex.size(); k += 2) {
                const auto digit = [](char c) {
                    return c >= '0' && c <= '9'   ? c - '0'
                           : c >= 'a' && c <= 'f' ? c - 'a' + 10
                           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                  : -1;
                };
                const int high = digit(hex[k]), low = digit(hex[k + 1]);
                if (high < 0 || low < 0) return "push: \"" + hex + "\" is not hex digits";
                push.body.push_back(static_cast<uint8_t>(high * 16 + low));
            }
        }
        const std::string& when = m_words[at + 2];
        if (when == "after") {
            long long request = 0;
            const bool once = m_words.size() == at + 5 && m_words[at + 4] == "once";
            if ((m_words.size() != at + 4 && !once) || !Number(m_words[at + 3], 0, 65535, request)) return usage;
            push.after = static_cast<int>(request);
            push.once = once;
        } else if (when == "at") {
            char* end = nullptr;
            const std::string& word = m_words[at + 3];
            push.at = std::strtod(word.c_str(), &end);
            if (m_words.size() != at + 4 || word.empty() || *end != '\0' || !(push.at >= 0) || push.at > 3600)
                return usage;
        } else {
            return usage;
        }
        scenario.pushes.push_back(std::move(push));
        return "";
    }

    std::string Group(Scenario& scenario, bool& listed) {
        long long id = 0, order = 0;
        if (m_words.size() != 4 || !Number(m_words[1], 0, 65535, id) || !m_quoted[2] ||
            !Number(m_words[3], 0, 65535, order))
            return "group takes an id, a quoted name and an order";
        Restart(scenario, listed);
        scenario.serverList.groups.push_back({static_cast<uint16_t>(id), m_words[2], static_cast<uint16_t>(order)});
        return "";
    }

    std::string Server(Scenario& scenario, bool& listed) {
        long long index = 0, group = 0, load = 0;
        if (m_words.size() < 5 || !Number(m_words[1], 0, 65535, index) || !m_quoted[2] ||
            !Number(m_words[3], 0, 65535, group) || !Number(m_words[4], 0, 255, load))
            return "server takes an index, a quoted name, a group and a load";
        ServerListServer server;
        server.index = static_cast<uint16_t>(index);
        server.name = m_words[2];
        server.groupId = static_cast<uint16_t>(group);
        server.load = static_cast<uint8_t>(load);
        for (size_t i = 5; i < m_words.size(); ++i) {
            long long limit = 0;
            if (m_words[i] == "recommended") {
                server.recommended = true;
            } else if (m_words[i] == "last") {
                server.lastConnected = true;
            } else if (m_words[i] == "limit" && i + 1 < m_words.size() && Number(m_words[i + 1], 0, 2, limit)) {
                server.raceLimit = static_cast<int8_t>(limit);
                ++i;
            } else {
                return "\"" + m_words[i] + "\" is not a server's mark (recommended, last, limit N)";
            }
        }
        Restart(scenario, listed);
        scenario.serverList.servers.push_back(server);
        return "";
    }

    std::string Character(Scenario& scenario) {
        long long slot = 0, cls = 0, level = 0;
        if (m_words.size() < 5 || !Number(m_words[1], 0, 255, slot) || !m_quoted[2] ||
            !Number(m_words[3], 0, 255, cls) || !Number(m_words[4], 1, 65535, level))
            return "character takes a slot, a quoted name, a class and a level";
        CharRecord record;
        record.slot = static_cast<int>(slot);
        record.name = m_words[2];
        record.cls = static_cast<int>(cls);
        record.level = static_cast<int>(level);
        // Distinct ids, all of server 7 (the id's low 12 bits).
        record.id = ((0x5ull + scenario.characters.size()) << 12) | 7;
        for (size_t i = 5; i < m_words.size(); i += 2) {
            long long value = 0;
            const std::string& key = m_words[i];
            if (i + 1 >= m_words.size() || !Number(m_words[i + 1], 0, 1LL << 40, value))
                return "\"" + key + "\" takes a number";
            if (key == "deleting") {
                record.deletePending = 1;
                record.deleteRemain = static_cast<double>(value);
            } else if (key == "rename") {
                record.nameState = static_cast<int>(value);
            } else if (key == "merge") {
                record.merge = static_cast<int>(value);
            } else if (key == "played") {
                record.lastPlay = static_cast<unsigned>(value);
            } else if (key == "id") {
                record.id = static_cast<unsigned long long>(value);
            } else {
                return "\"" + key + "\" is not a character's field (deleting, rename, merge, played, id)";
            }
        }
        scenario.characters.push_back(record);
        return "";
    }

    std::string Monster(Scenario& scenario) {
        long long id = 0, kind = 0, x = 0, z = 0, hp = 0;
        if (m_words.size() < 7 || !Number(m_words[1], 1, 0xFFFFFFFFLL, id) || !Number(m_words[2], 1, 65535, kind) ||
            !m_quoted[3] || !Number(m_words[4], 0, 32767, x) || !Number(m_words[5], 0, 32767, z) ||
            !Number(m_words[6], 1, 1000000, hp))
            return "monster takes an id, a kind, a quoted name, a position x z and its hit points";
        FieldSetup::Monster monster;
        monster.id = static_cast<uint32_t>(id);
        monster.kind = static_cast<uint16_t>(kind);
        monster.name = m_words[3];
        monster.x = static_cast<int16_t>(x), monster.z = static_cast<int16_t>(z);
        monster.hp = monster.maxHp = static_cast<int>(hp);
        for (size_t i = 7; i < m_words.size(); i += 2) {
            long long value = 0;
            const std::string& key = m_words[i];
            if (i + 1 >= m_words.size() || !Number(m_words[i + 1], 1, 1000000, value))
                return "\"" + key + "\" takes a number";
            if (key == "max" && value >= hp)
                monster.maxHp = static_cast<int>(value);
            else if (key == "level" && value <= 65535)
                monster.level = static_cast<uint16_t>(value);
            else if (key == "drop" && value <= 65535)
                monster.drop = static_cast<uint16_t>(value);
            else if (key == "strikes")
                monster.strikes = static_cast<int>(value);
            else if (key == "pushes" && value <= 1000)
                monster.pushes = static_cast<int>(value);
            else
                return "\"" + key + "\" is not a monster's field (max, level, drop, strikes, pushes)";
        }
        if (Taken(scenario, monster.id)) return "object " + m_words[1] + " is already in the field";
        scenario.field.sample = false;
        scenario.field.monsters.push_back(monster);
        return "";
    }

    std::string GroundItem(Scenario& scenario) {
        long long id = 0, index = 0, x = 0, z = 0, owner = 0;
        if ((m_words.size() != 5 && m_words.size() != 7) || !Number(m_words[1], 1, 0xFFFFFFFFLL, id) ||
            !Number(m_words[2], 1, 65535, index) || !Number(m_words[3], 0, 32767, x) ||
            !Number(m_words[4], 0, 32767, z) ||
            (m_words.size() == 7 && (m_words[5] != "owner" || !Number(m_words[6], 0, 1LL << 53, owner))))
            return "drop takes an id, an item, a position x z [owner USER]";
        if (Taken(scenario, static_cast<uint32_t>(id))) return "object " + m_words[1] + " is already in the field";
        scenario.field.ground.push_back({static_cast<uint32_t>(id), static_cast<uint16_t>(index),
                                         static_cast<int16_t>(x), static_cast<int16_t>(z),
                                         static_cast<uint64_t>(owner)});
        return "";
    }

    std::string Npc(Scenario& scenario) {
        long long id = 0, kind = 0, x = 0, z = 0;
        if ((m_words.size() != 6 && m_words.size() != 7) || !Number(m_words[1], 1, 0xFFFFFFFFLL, id) ||
            !Number(m_words[2], 1, 65535, kind) || !m_quoted[3] || !Number(m_words[4], 0, 32767, x) ||
            !Number(m_words[5], 0, 32767, z) || (m_words.size() == 7 && !m_quoted[6]))
            return "npc takes an id, a kind, a quoted name, a position x z and a quoted greeting";
        FieldSetup::Npc npc;
        npc.id = static_cast<uint32_t>(id);
        npc.kind = static_cast<uint16_t>(kind);
        npc.name = m_words[3];
        npc.x = static_cast<int16_t>(x), npc.z = static_cast<int16_t>(z);
        if (m_words.size() == 7) npc.greeting = m_words[6];
        if (Taken(scenario, npc.id)) return "object " + m_words[1] + " is already in the field";
        scenario.field.sample = false;
        scenario.field.npcs.push_back(npc);
        return "";
    }

    std::string Object(Scenario& scenario) {
        long long id = 0, classType = 0, x = 0, z = 0;
        if ((m_words.size() != 5 && m_words.size() != 6) || !Number(m_words[1], 1, 0xFFFFFFFFLL, id) ||
            !Number(m_words[2], 1, 255, classType) || !Number(m_words[3], 0, 32767, x) ||
            !Number(m_words[4], 0, 32767, z))
            return "object takes an id, a class type, a position x z and its own fields in hex";
        FieldSetup::Object object;
        object.id = static_cast<uint32_t>(id);
        object.classType = static_cast<uint8_t>(classType);
        object.x = static_cast<int16_t>(x), object.z = static_cast<int16_t>(z);
        if (m_words.size() == 6 && !Hex(m_words[5], object.own))
            return "object: \"" + m_words[5] + "\" is not hex digits";
        if (Taken(scenario, object.id)) return "object " + m_words[1] + " is already in the field";
        scenario.field.objects.push_back(object);
        return "";
    }

    static bool Hex(const std::string& hex, Bytes& out) {
        if (hex.size() % 2 != 0) return false;
        const auto digit = [](char c) {
            return c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : -1;
        };
        for (size_t k = 0; k < hex.size(); k += 2) {
            const int high = digit(hex[k]), low = digit(hex[k + 1]);
            if (high < 0 || low < 0) return false;
            out.push_back(static_cast<uint8_t>(high * 16 + low));
        }
        return true;
    }

    std::string Carry(Scenario& scenario) {
        long long index = 0, count = 0, heal = 0, level = 0, sockets = 0;
        bool read = (m_words.size() == 3 || m_words.size() == 5 || m_words.size() == 7 || m_words.size() == 9) &&
                    Number(m_words[1], 1, 65535, index) && Number(m_words[2], 1, 65535, count);
        for (size_t w = 3; read && w + 1 < m_words.size(); w += 2) {
            if (m_words[w] == "heal")
                read = Number(m_words[w + 1], 1, 1000000, heal);
            else if (m_words[w] == "level")
                read = Number(m_words[w + 1], 0, 255, level);
            else if (m_words[w] == "sockets")
                read = Number(m_words[w + 1], 0, 4, sockets);
            else
                read = false;
        }
        if (!read) return "carry takes an item, a count, heal N for a potion, level N and sockets N for equipment";
        scenario.field.bag.push_back({static_cast<uint16_t>(index), static_cast<int>(count), static_cast<int>(heal),
                                      static_cast<int>(level), static_cast<int>(sockets)});
        return "";
    }

    std::string Wear(Scenario& scenario) {
        long long slot = 0, index = 0, level = 0;
        if ((m_words.size() != 3 && m_words.size() != 5) ||
            !Number(m_words[1], 0, FieldPlay::kEquipmentSlots - 1, slot) || !Number(m_words[2], 1, 65535, index) ||
            (m_words.size() == 5 && (m_words[3] != "level" || !Number(m_words[4], 0, 255, level))))
            return "wear takes an equipment slot, an item and level N";
        scenario.field.worn.push_back({static_cast<int>(slot), static_cast<uint16_t>(index), static_cast<int>(level)});
        return "";
    }

    static bool Taken(const Scenario& scenario, uint32_t id) {
        for (const FieldSetup::Monster& m : scenario.field.monsters)
            if (m.id == id) return true;
        for (const FieldSetup::Npc& n : scenario.field.npcs)
            if (n.id == id) return true;
        for (const FieldSetup::Object& o : scenario.field.objects)
            if (o.id == id) return true;
        for (const FieldSetup::GroundItem& g : scenario.field.ground)
            if (g.id == id) return true;
        return id == FieldPlay::kPlayerId;
    }

    std::string Login(Scenario& scenario) {
        const std::string what = m_words.size() > 1 ? m_words[1] : "";
        long long id = 0;
        if (m_words.size() == 2 && what == "accept") {
            scenario.login = Scenario::Login::Accept;
        } else if (m_words.size() == 2 && what == "wrong-password") {
            scenario.login = Scenario::Login::WrongPassword;
        } else if (m_words.size() == 3 && what == "blocked" && m_quoted[2]) {
            scenario.login = Scenario::Login::Blocked;
            scenario.blockedReason = m_words[2];
        } else if (m_words.size() == 3 && what == "alert" && Number(m_words[2], 1, 0x7FFFFFFF, id)) {
            scenario.login = Scenario::Login::Alert;
            scenario.alertId = static_cast<int>(id);
        } else {
            return "login takes accept, wrong-password, blocked \"REASON\" or alert ID";
        }
        return "";
    }

    // The first group or server line replaces the sample's list.
    static void Restart(Scenario& scenario, bool& listed) {
        if (listed) return;
        scenario.serverList.groups.clear();
        scenario.serverList.servers.clear();
        listed = true;
    }

    std::vector<std::string> m_words;
    std::vector<bool> m_quoted;
};

} // namespace

bool StatementWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted) {
    return Words(line, words, quoted);
}

bool Scenario::Parse(const std::string& text, Scenario& scenario, std::string& error) {
    Scenario read = LocalServers::SampleScenario();
    read.characters.clear();
    read.name = scenario.name;
    bool listed = false;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::vector<std::string> words;
        std::vector<bool> quoted;
        if (!Words(line, words, quoted)) {
            error = "line " + std::to_string(number) + ": a quoted text is not closed";
            return false;
        }
        if (words.empty()) continue;
        const std::string wrong = Statement(std::move(words), std::move(quoted)).Apply(read, listed);
        if (!wrong.empty()) {
            error = "line " + std::to_string(number) + ": " + wrong;
            return false;
        }
    }
    scenario = std::move(read);
    return true;
}

bool Scenario::Load(const std::string& nameOrPath, Scenario& scenario, std::string& error) {
    if (nameOrPath == "sample") {
        scenario = LocalServers::SampleScenario();
        return true;
    }
    const bool bare = nameOrPath.find('/') == std::string::npos && nameOrPath.find('.') == std::string::npos;
    const std::string path = bare ? SourceTreePath("tests/support/scenarios/" + nameOrPath + ".scenario") : nameOrPath;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": the scenario cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    Scenario read;
    const size_t slash = path.rfind('/');
    read.name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (read.name.size() > 9 && read.name.compare(read.name.size() - 9, 9, ".scenario") == 0)
        read.name.resize(read.name.size() - 9);
    if (!Parse(text.str(), read, error)) {
        error = path + ": " + error;
        return false;
    }
    scenario = std::move(read);
    return true;
}

namespace {

// The one word of a script's first line that starts with the mark ("# scenario:"); empty without it.
std::string ScriptHeaderWord(const std::string& scriptPath, const std::string& mark) {
    std::ifstream file(scriptPath);
    for (std::string line; std::getline(file, line);) {
        if (line.compare(0, mark.size(), mark) != 0) continue;
        std::vector<std::string> words;
        std::vector<bool> quoted;
        Words(line.substr(mark.size()), words, quoted);
        return words.size() == 1 ? words[0] : std::string();
    }
    return std::string();
}

} // namespace

std::string Scenario::NamedInScript(const std::string& scriptPath) {
    return ScriptHeaderWord(scriptPath, "# scenario:");
}

std::string Scenario::AfterInScript(const std::string& scriptPath) {
    return ScriptHeaderWord(scriptPath, "# after:");
}

} // namespace umbtest
