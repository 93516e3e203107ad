#include "support/LocalServers.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

#include "core/Ar.h"
#include "item/Bag.h"
#include "item/Item.h"
#include "platform/core/clock.h"
#include "support/ArenaPackets.h"
#include "support/CashShopPackets.h"
#include "support/EventPackets.h"
#include "support/FeatureTableWriter.h"
#include "support/Golden.h"
#include "support/SampleFolder.h"
#include "support/SampleMovers.h"
#include "support/WorldRecords.h"
#include "world/AttrMask.h"

namespace umbtest {
namespace {

ScriptedServer::Options ServerOptions() {
    ScriptedServer::Options options;
    // A client may sit on a screen for as long as its player likes: nothing the run's servers wait for
    // times out, and nothing fails a test from inside them (errors are kept and reported).
    options.timeoutSeconds = 24 * 3600.0;
    options.failOnError = false;
    return options;
}

// A request body read with the archive the client wrote it with.
class Reader {
public:
    explicit Reader(const NetPacket& packet) : m_bytes(packet.body), m_ar(m_bytes.data(), Size(), 1) {}
    CAr& ar() { return m_ar; }

private:
    unsigned Size() const { return static_cast<unsigned>(m_bytes.size()); }
    Bytes m_bytes;
    CAr m_ar;
};

// The texts at the start of a body, read as the client wrote them; empty past the end.
std::vector<std::string> Texts(const NetPacket& packet, int count) {
    Reader reader(packet);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(reader.ar().GetString());
    return texts;
}

// How long a deleted character waits before it is gone: a week, so a run never sees it run out.
constexpr double kDeletionWaitSeconds = 7 * 24 * 3600.0;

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

Scenario LocalServers::SampleScenario() {
    Scenario scenario;
    scenario.serverList.groups = {{1, "Aurora Coast", 20}, {2, "Ember Vale", 10}};
    const struct {
        uint16_t index;
        const char* name;
        uint8_t load;
        uint16_t group;
        bool recommended;
        bool last;
    } servers[] = {
        {1, "Aurora", 40, 1, true, false},
        {2, "Borealis", 90, 1, false, true},
        {3, "Cinder", 150, 2, false, false},
        {4, "Dusk", 60, 2, false, false},
    };
    for (const auto& s : servers) {
        ServerListServer server;
        server.index = s.index;
        server.name = s.name;
        server.load = s.load;
        server.groupId = s.group;
        server.recommended = s.recommended;
        server.lastConnected = s.last;
        scenario.serverList.servers.push_back(server);
    }
    CharRecord hero;
    hero.slot = 0;
    hero.name = "Aria";
    hero.lastPlay = 99;
    scenario.characters = {hero};
    return scenario;
}

LocalServers::LocalServers(Scenario scenario, const std::string& patchFolder)
    : m_scenario(std::move(scenario)), m_account(std::make_unique<ScriptedServer>(ServerOptions())),
      m_game(std::make_unique<ScriptedServer>(ServerOptions())),
      m_chatting(std::make_unique<ScriptedServer>(ServerOptions())), m_characters(m_scenario.characters),
      m_field(m_scenario.field), m_quests(m_scenario.quests) {
    m_account->setResponder(18999, [this](const NetPacket& packet) { return OnLogin(packet); });
    m_account->setResponder(18966, [this](const NetPacket& packet) { return OnSelectServer(packet); });
    m_account->setResponder(53, [](const NetPacket&) { return Replies{{21, {}}}; });
    m_account->setAutoReply(33, 34);
    m_chatting->setAutoReply(33, 34);
    // The chatting server says the player's lines back, as it says them to everyone.
    for (uint16_t code : {uint16_t(543), uint16_t(599)})
        m_chatting->setResponder(code, [this](const NetPacket& packet) { return Respond(kChatting, nullptr, packet); });
    // The client's plain requests: neither scrambled nor checksummed once it holds its send key.
    m_game->setClientPlainCodes({276, 369, 543, 2733, 2734, 2979, 370, 1062, 1072, 1084, 1092, 1100, 1103});
    AddGameAnswers();
    InstallPushes();
    m_bodyTimer = std::thread([this] { RemoveBodies(); });
    ServeAccount();
    ServeGame();
    ServeChatting();
    if (!patchFolder.empty()) {
        m_patch = std::make_unique<NginxServer>(patchFolder);
        if (!m_patch->running()) {
            m_patchError = m_patch->error();
            m_patch.reset();
        }
    }
}

void LocalServers::Answer(uint16_t code, GameAnswer answer) {
    m_answers[code] = answer;
    m_game->setResponder(code, [this, answer](const NetPacket& packet) { return Respond(kGame, answer, packet); });
}

void LocalServers::InstallPushes() {
    m_pushed.assign(m_scenario.pushes.size(), false);
    bool timed = false;
    for (const Scenario::Push& push : m_scenario.pushes) {
        if (push.after < 0) {
            timed = true;
            continue;
        }
        const auto request = static_cast<uint16_t>(push.after);
        if (push.chatting) {
            m_chatting->setResponder(request,
                                     [this](const NetPacket& packet) { return Respond(kChatting, nullptr, packet); });
        } else if (m_answers.find(request) == m_answers.end()) {
            m_game->setResponder(request, [this](const NetPacket& packet) { return Respond(kGame, nullptr, packet); });
        }
    }
    for (const Scenario::ZoneStop& move : m_scenario.moves) {
        const auto request = static_cast<uint16_t>(move.after);
        if (move.after >= 0 && m_answers.find(request) == m_answers.end())
            m_game->setResponder(request, [this](const NetPacket& packet) { return Respond(kGame, nullptr, packet); });
    }
    // The join request starts the clock of the pushes at a time: it has its answer already.
    if (timed) m_timer = std::thread([this] { RunTimedPushes(); });
}

LocalServers::Replies LocalServers::Respond(Server server, GameAnswer answer, const NetPacket& packet) {
    Replies replies = answer ? (this->*answer)(packet) : Replies{};
    // The live ranking of the fight a move to a field boss led into, once its entry is complete.
    if (server == kGame && packet.code == 325) {
        const Replies ranking = m_bossAnswers.RankingAfterEntry();
        replies.insert(replies.end(), ranking.begin(), ranking.end());
    }
    // The chatting server's pong, which its responder stands in for.
    if (server == kChatting && packet.code == 33) replies.insert(replies.begin(), {34, {}});
    if (server == kChatting && (packet.code == 543 || packet.code == 599)) {
        BodyReader said(packet.body);
        std::string name, text;
        uint32_t id = 0;
        int race = 0;
        if (packet.code == 543) {
            // u32 id | u16 level | str guild | str name | str text | u8 | u8 race
            id = said.ar.GetUnsigned();
            said.ar.GetWord();
            said.ar.GetString();
            name = said.ar.GetString();
            text = said.ar.GetString();
            said.ar.GetByte();
            race = said.ar.GetByte();
        } else {
            // u32 id | u8 race | str name | str text | i32
            id = said.ar.GetUnsigned();
            race = said.ar.GetByte();
            name = said.ar.GetString();
            text = said.ar.GetString();
        }
        if (!packet.body.empty() && !said.ar.IsShortRead()) {
            Body echo;
            if (packet.code == 543)
                echo.str(text).str(name).u32(id).i32(0).u8(static_cast<uint8_t>(race));
            else
                echo.i32(static_cast<int32_t>(id)).u8(static_cast<uint8_t>(race)).str(text).str(name).i32(0);
            replies.emplace_back(packet.code, echo);
        }
    }
    std::lock_guard<std::mutex> lock(m_stateMutex);
    for (size_t i = 0; i < m_scenario.pushes.size(); ++i) {
        const Scenario::Push& push = m_scenario.pushes[i];
        if (push.after != packet.code || push.chatting != (server == kChatting) || (push.once && m_pushed[i])) continue;
        m_pushed[i] = true;
        replies.emplace_back(push.code, push.body);
    }
    // A move that waits for this request, once the entry before it is complete.
    if (server == kGame && m_nextMove < m_scenario.moves.size() && m_scenario.moves[m_nextMove].after == packet.code &&
        !m_entering) {
        const Replies move = ZoneEnvironmentOf(m_scenario.moves[m_nextMove++], false);
        replies.insert(replies.end(), move.begin(), move.end());
    }
    if (server == kGame && packet.code == 4100 && !m_joinSeen) {
        m_joinSeen = true;
        m_joinAt = std::chrono::steady_clock::now();
        m_timerChanged.notify_all();
    }
    return replies;
}

void LocalServers::RemoveBodies() {
    std::unique_lock<std::mutex> lock(m_stateMutex);
    while (!m_timerStop) {
        const std::optional<FieldPlay::Time> due = m_field.NextBodyDue();
        if (!due) {
            m_timerChanged.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < *due) {
            m_timerChanged.wait_until(lock, *due);
            continue;
        }
        const Replies removals = m_field.TakeDueBodies(std::chrono::steady_clock::now());
        lock.unlock();
        m_game->push(removals);
        lock.lock();
    }
}

void LocalServers::RunTimedPushes() {
    std::unique_lock<std::mutex> lock(m_stateMutex);
    while (!m_timerStop) {
        // The unsent push due first whose clock has started (the join, or the chatting connection).
        size_t next = m_scenario.pushes.size();
        bool waiting = false;
        std::chrono::steady_clock::time_point due{};
        for (size_t i = 0; i < m_scenario.pushes.size(); ++i) {
            const Scenario::Push& push = m_scenario.pushes[i];
            if (push.after >= 0 || m_pushed[i]) continue;
            waiting = true;
            if (!(push.chatting ? m_chattingSeen : m_joinSeen)) continue;
            const auto at = (push.chatting ? m_chattingAt : m_joinAt) +
                            std::chrono::microseconds(static_cast<long long>(push.at * 1e6));
            if (next == m_scenario.pushes.size() || at < due) next = i, due = at;
        }
        if (!waiting) return;
        if (next == m_scenario.pushes.size()) {
            m_timerChanged.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < due) {
            m_timerChanged.wait_until(lock, due);
            continue;
        }
        m_pushed[next] = true;
        const Scenario::Push push = m_scenario.pushes[next];
        lock.unlock();
        (push.chatting ? m_chatting : m_game)->push({{push.code, push.body}});
        lock.lock();
    }
}

// 1120 in: u64 object id; 1122 in: str name. 1120 out: bool found | bool | u64 | when found: 11 x i32
// (the first the combat power) | u16 category | u16 index | str name | i32 | the attribute block (97
// masked values, class, level, two experiences, sex, promotion, alignment, closing value) | the
// equipment pack (an empty bag in the bag's own form).
LocalServers::Replies LocalServers::OnCharacterInfo(const NetPacket& packet) {
    BodyReader asked(packet.body);
    uint64_t id = 0;
    std::string name;
    if (packet.code == 1120)
        id = asked.ar.GetUInt64();
    else
        name = asked.ar.GetString();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    Scenario::Player shown;
    bool found = (packet.code == 1120 && id == 0x7201) || (packet.code == 1122 && name == "Brann");
    if (found) shown.name = "Brann", shown.cls = 2, shown.level = 30;
    for (const Scenario::Player& player : m_scenario.players)
        if (!found && ((packet.code == 1120 && id == player.id) || (packet.code == 1122 && name == player.name))) {
            shown = player;
            found = true;
        }
    if (!found) return {{1120, Body().b(false).b(false).u64(0)}};
    Body body;
    body.b(true).b(false).u64(0).i32(100 * shown.level + shown.cls);
    for (int i = 1; i < 11; ++i) body.i32(0);
    body.u16(6).u16(static_cast<unsigned>(kSamplePlayerMale)).str(shown.name).i32(0);
    for (int i = 0; i < 97; ++i) body.u32(MaskAttrValue(0.0f));
    body.u8(shown.cls).i16(static_cast<int16_t>(shown.level)).u64(0).u64(0).u8(0).u8(0).i32(0).i16(0);
    // The empty equipment pack as the client's own bag writes it.
    CAr pack;
    CBag().Serialize(pack);
    body.raw(Bytes(pack.GetBuffer(), pack.GetBuffer() + pack.GetOffset()));
    return {{1120, body}};
}

void LocalServers::AddGameAnswers() {
    Answer(53, &LocalServers::OnGameKeyAnswered);
    Answer(33, &LocalServers::OnPing);
    Answer(2782, &LocalServers::OnWhisperCheck);
    Answer(2893, &LocalServers::OnBlockName);
    Answer(1120, &LocalServers::OnCharacterInfo);
    Answer(1122, &LocalServers::OnCharacterInfo);
    Answer(543, &LocalServers::OnPartyCommand);
    Answer(2801, &LocalServers::OnPartyInvitePossible);
    Answer(2401, &LocalServers::OnDiceChoice);
    for (uint16_t code : {uint16_t(933), uint16_t(934), uint16_t(935), uint16_t(936), uint16_t(2902)})
        Answer(code, &LocalServers::OnFriendRequest);
    Answer(1536, &LocalServers::OnMailRequest);
    Answer(1537, &LocalServers::OnMailRequest);
    Answer(2768, &LocalServers::OnRankingRequest);
    Answer(4103, &LocalServers::OnQueueTicket);
    Answer(16388, &LocalServers::OnCharacterList);
    Answer(4096, &LocalServers::OnCharacterList);
    Answer(276, &LocalServers::OnCheckName);
    Answer(274, &LocalServers::OnCreateCharacter);
    Answer(287, &LocalServers::OnDeleteWait);
    Answer(288, &LocalServers::OnDeleteWaitCancel);
    Answer(369, &LocalServers::OnRename);
    Answer(376, &LocalServers::OnPlaceMerged);
    Answer(4100, &LocalServers::OnJoinGame);
    Answer(325, &LocalServers::OnZoneLoaded);
    Answer(530, &LocalServers::OnCommand);
    Answer(333, &LocalServers::OnHit);
    Answer(584, &LocalServers::OnUseItemIndex);
    Answer(585, &LocalServers::OnUseItem);
    Answer(531, &LocalServers::OnMoveItem);
    Answer(2312, &LocalServers::OnLockItem);
    for (uint16_t code : {346, 534, 591, 2313, 2314, 3133, 3134, 3150}) Answer(code, &LocalServers::OnBagRequest);
    Answer(572, &LocalServers::OnEnhanceItem);
    Answer(362, &LocalServers::OnDecompose);
    Answer(1367, &LocalServers::OnOptionChange);
    for (uint16_t code : {567, 363, 575, 364}) Answer(code, &LocalServers::OnSocketRequest);
    Answer(1801, &LocalServers::OnMarketPrice);
    Answer(381, &LocalServers::OnExitPhasing);
    Answer(282, &LocalServers::OnPvpMode);
    Answer(277, &LocalServers::OnRevive);
    Answer(953, &LocalServers::OnHuntSettings);
    Answer(345, &LocalServers::OnOptionWord);
    Answer(2786, &LocalServers::OnZoneEscape);
    Answer(3062, &LocalServers::OnHelpCallReturn);
    Answer(2048, &LocalServers::OnCashShopCatalogue);
    Answer(2049, &LocalServers::OnCashShopPurchase);
    Answer(327, &LocalServers::OnRequestNpc);
    Answer(566, &LocalServers::OnQuestCommand);
    Answer(576, &LocalServers::OnQuestDialogRead);
    for (uint16_t code : {3088, 3089, 3090, 3091, 3096}) Answer(code, &LocalServers::OnDailyQuestRequest);
    for (uint16_t code : {1552, 1553, 1554}) Answer(code, &LocalServers::OnLocalQuestRequest);
    for (uint16_t code : {3160, 3161}) Answer(code, &LocalServers::OnRaceMissionRequest);
    Answer(3164, &LocalServers::OnRaceMissionMove);
    Answer(1808, &LocalServers::OnDailyMissionClaim);
    for (uint16_t code : {2394, 2397, 2398, 3050}) Answer(code, &LocalServers::OnRewardClaim);
    Answer(3233, &LocalServers::OnCampaignClaim);
    for (uint16_t code : {2500, 2818, 2833}) Answer(code, &LocalServers::OnLeaveDungeon);
    Answer(2816, &LocalServers::OnEnterDestroyedDungeon);
    for (uint16_t code : {3168, 3169, 3170}) Answer(code, &LocalServers::OnLabyrinthRequest);
    for (uint16_t code : {2610, 2611, 2612, 2618}) Answer(code, &LocalServers::OnArenaRequest);
    m_bibleWarAnswers.Reset();
    for (uint16_t code : BibleWarAnswers::kCodes) Answer(code, &LocalServers::OnBibleWarRequest);
    m_dungeonAnswers.Reset(m_scenario.dungeons);
    for (uint16_t code : DungeonAnswers::kCodes) Answer(code, &LocalServers::OnDungeonAnswer);
    m_bossAnswers.Reset(m_scenario.bosses);
    for (uint16_t code : BossAnswers::kCodes) Answer(code, &LocalServers::OnBossAnswer);
    m_fiveBattleAnswers.Reset(m_scenario.fiveBattle);
    for (uint16_t code : FiveBattleAnswers::kCodes) Answer(code, &LocalServers::OnFiveBattleAnswer);
    m_eventAnswers.Reset(m_scenario.events);
    for (uint16_t code : EventAnswers::kCodes) Answer(code, &LocalServers::OnEventAnswer);
    m_battleFieldAnswers.Reset(m_scenario.battleField);
    for (uint16_t code : BattleFieldAnswers::kCodes) Answer(code, &LocalServers::OnBattleFieldAnswer);
    m_tierAnswers.Reset(m_scenario.tiers);
    for (uint16_t code : TierAnswers::kCodes) Answer(code, &LocalServers::OnTierAnswer);
    for (uint16_t code : {3130, 3131, 3132}) Answer(code, &LocalServers::OnInquiry);
    for (uint16_t code : {2944, 2945, 2947, 2948}) Answer(code, &LocalServers::OnPetRequest);
    for (uint16_t code : {3186, 3189, 3192, 3193}) Answer(code, &LocalServers::OnTransformRequest);
    for (const Scenario::TransformRedraw& record : m_scenario.transformRedraws)
        m_transformRedraws[record.serial] = record;
    Answer(2432, &LocalServers::OnMakeItem);
    for (uint16_t code : {526, 326, 289}) Answer(code, &LocalServers::OnSkillLevelUp);
    for (uint16_t code : {3104, 3109, 3110}) Answer(code, &LocalServers::OnTraitRequest);
    Answer(2867, &LocalServers::OnCollectionCoin);
    Answer(371, &LocalServers::OnGuideStart);
    Answer(949, &LocalServers::OnZoneInfo);
    Answer(290, &LocalServers::OnInstantMove);
    Answer(343, &LocalServers::OnNavTarget);
    Answer(1405, &LocalServers::OnSiegeRewardMail);
    Answer(2963, &LocalServers::OnWarApply);
    Answer(2800, &LocalServers::OnPartyPositions);
    for (uint16_t code : {1088, 1084, 1103, 1072, 1074, 1089, 2056, 1086, 370})
        Answer(code, &LocalServers::OnGuildRequest);
    for (uint16_t code : {2097, 2095, 2112, 2114, 2116, 2117, 2118, 2105, 1085, 2098, 2109, 1092, 2099})
        Answer(code, &LocalServers::OnGuildActivity);
}

// ---- The guild window ---------------------------------------------------------------------------------

namespace {

constexpr uint64_t kListedGuildIds = 900;
constexpr uint64_t kFoundedGuild = 880;

// One guild of a list (1088, with the free-join flag) or search (1084) answer.
void PutListedGuild(Body& body, uint64_t id, int rank, const Scenario::ListedGuild& g, bool listForm) {
    body.u64(id).str(g.name).i16(g.level).str(g.name + " Lead").i16(g.members).u32(0).i16(rank).u8(0).u16(1);
    body.u64(0).str("").b(false).i64(0);
    if (listForm) body.b(true);
}

} // namespace

// 1088 in: i16 first rank, u8 count -> 1088 i16 total, i16 n, the guilds from that rank. 1084 in: the
// text -> 1084 i16 n, the guilds whose name holds it. 1103 in: the name -> 1103 bool free. 1072 in: the
// name, u16 mark, bool free join -> 1072 on the player: the founded guild 880 at rank 1. 1074 in: u64
// guild -> 1074 asked, then 1078 the joined guild's block (every listed guild joins freely). 1089 -> no
// waiters; 2056 -> a count of 0; 1086 in: bool -> 1086 the same; 370 in: u32 item, the name -> nothing
// (the rename's answer is not played here).
LocalServers::Replies LocalServers::OnGuildRequest(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    BodyReader in(packet.body);
    const std::vector<Scenario::ListedGuild>& list = m_scenario.guildList;
    switch (packet.code) {
    case 1088: {
        const int first = in.ar.GetShort();
        const int count = in.ar.GetByte();
        if (in.ar.IsShortRead() || first < 1) return {};
        Body body;
        const int from = std::min<int>(first - 1, static_cast<int>(list.size()));
        const int n = std::min<int>(count, static_cast<int>(list.size()) - from);
        body.i16(static_cast<int>(list.size())).i16(n);
        for (int i = from; i < from + n; ++i)
            PutListedGuild(body, kListedGuildIds + static_cast<uint64_t>(i), i + 1, list[static_cast<size_t>(i)], true);
        return {{1088, body}};
    }
    case 1084: {
        const std::string text = in.ar.GetString();
        if (in.ar.IsShortRead()) return {};
        std::vector<int> found;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].name.find(text) != std::string::npos) found.push_back(static_cast<int>(i));
        Body body;
        body.i16(static_cast<int>(found.size()));
        for (int i : found)
            PutListedGuild(body, kListedGuildIds + static_cast<uint64_t>(i), i + 1, list[static_cast<size_t>(i)],
                           false);
        return {{1084, body}};
    }
    case 1103: {
        const std::string name = in.ar.GetString();
        if (in.ar.IsShortRead()) return {};
        const bool taken = std::find(m_scenario.takenGuildNames.begin(), m_scenario.takenGuildNames.end(), name) !=
                           m_scenario.takenGuildNames.end();
        return {{1103, Body().b(!taken)}};
    }
    case 1072: {
        const std::string name = in.ar.GetString();
        const int mark = in.ar.GetWord();
        const bool freeJoin = in.ar.GetBool();
        if (in.ar.IsShortRead()) return {};
        m_scenario.takenGuildNames.push_back(name);
        Body body;
        body.b(true)
            .u64(kFoundedGuild)
            .str(name)
            .u16(static_cast<unsigned>(mark))
            .str("")
            .str("")
            .u16(0)
            .u32(1)
            .b(freeJoin);
        return {{264, ZonePacketBody({{1072, true, 0, body}})}};
    }
    case 1074: {
        const uint64_t id = in.ar.GetId64();
        if (in.ar.IsShortRead() || id < kListedGuildIds || id - kListedGuildIds >= list.size()) return {};
        const Scenario::ListedGuild& g = list[static_cast<size_t>(id - kListedGuildIds)];
        LoginRecord::Guild block;
        block.name = g.name, block.level = static_cast<uint16_t>(g.level), block.mark = 1, block.freeJoin = true;
        block.rank = static_cast<uint32_t>(id - kListedGuildIds + 1);
        LoginRecord::GuildMember self;
        const CharRecord character = m_characters.empty() ? CharRecord{} : m_characters.front();
        self.id = m_characters.empty() ? 0x5007 : character.id, self.name = character.name;
        self.level = static_cast<uint16_t>(character.level), self.cls = static_cast<uint8_t>(character.cls);
        self.online = true, self.rank = 0;
        block.members = {self};
        Body joined;
        PutLoginGuild(joined, id, block);
        return {{1074, Body().b(true).u64(id)}, {1078, joined}};
    }
    case 1089: return {{1089, Body().u8(0)}};
    case 2056: return {{2056, Body().u8(0).b(false)}};
    case 1086: {
        const bool freeJoin = in.ar.GetBool();
        if (in.ar.IsShortRead()) return {};
        return {{1086, Body().b(freeJoin)}};
    }
    default: return {};
    }
}

// The guild's activities, answered as the game server does. 2097 in: i64 0 -> 2097 u8 n, n x (u8 id,
// u8 level, u32 0, i64 0) of the scenario's skills. 2095 in: u8 id, i32 cost -> the skill a level up,
// 2095 with that one skill. 2112 / 2114 / 2116 in: u16 mission -> the same code with it (accepted,
// rewarded, given up). 2117 in: u32 dungeon, bool -> 2120 i32 dungeon, i32 1 summon, bool false, i64 an
// hour from now. 2118 in: u32 dungeon -> 2118 i32 dungeon (the scenario's pushes may follow it, 2121).
// 2105 in: u64 enemy, bool declare -> 2105 the guild at war with it for a week (or at peace in the truce).
// 1085 in: bool gold, u8 steps -> 2078 the guild's seals and points grown by 10 a step. 2098 in: i32 page,
// u8 kind -> 2098 one page of one gold donation entry. 2109 in: i32 page -> 2109 that page of 1, one line.
// 1092 in: the notice -> 1092 true and it. 2099 in: (empty) -> 2101 the player attended.
LocalServers::Replies LocalServers::OnGuildActivity(const NetPacket& packet) {
    BodyReader in(packet.body);
    Scenario::Guild& guild = m_scenario.guild;
    const auto skillsBody = [](const std::vector<std::pair<int, int>>& skills) -> Bytes {
        Body body;
        body.u8(static_cast<unsigned>(skills.size()));
        for (const auto& [id, level] : skills)
            body.u8(static_cast<unsigned>(id)).u8(static_cast<unsigned>(level)).u32(0).i64(0);
        return body;
    };
    switch (packet.code) {
    case 2097: return {{2097, skillsBody(guild.skills)}};
    case 2095: {
        const int id = in.ar.GetByte();
        in.ar.GetInt();
        if (in.ar.IsShortRead()) return {};
        for (auto& skill : guild.skills)
            if (skill.first == id) {
                ++skill.second;
                return {{2095, skillsBody({skill})}};
            }
        return {};
    }
    case 2112:
    case 2114:
    case 2116: {
        const uint16_t mission = in.ar.GetWord();
        if (in.ar.IsShortRead()) return {};
        return {{packet.code, Body().u16(mission)}};
    }
    case 2117: {
        const uint32_t dungeon = in.ar.GetUnsigned();
        in.ar.GetBool();
        if (in.ar.IsShortRead()) return {};
        const long long expire = static_cast<long long>(std::time(nullptr)) + 3600;
        return {{2120, Body().i32(static_cast<int32_t>(dungeon)).i32(1).b(false).i64(expire)}};
    }
    case 2118: {
        const uint32_t dungeon = in.ar.GetUnsigned();
        if (in.ar.IsShortRead()) return {};
        return {{2118, Body().i32(static_cast<int32_t>(dungeon))}};
    }
    case 2105: {
        const uint64_t enemy = in.ar.GetId64();
        const bool declare = in.ar.GetBool();
        if (in.ar.IsShortRead()) return {};
        Body body;
        body.u64(guild.id).u64(declare ? enemy : 0).u64(declare ? guild.id : 0).str(declare ? "Rivals" : "");
        body.i64(declare ? 7 * 86400 : 3 * 86400).b(!declare);
        return {{2105, body}};
    }
    case 1085: {
        in.ar.GetBool();
        const unsigned steps = in.ar.GetByte();
        if (in.ar.IsShortRead()) return {};
        guild.seals += 10 * steps;
        return {{2078, Body().u32(guild.seals).u32(10 * steps)}};
    }
    case 2098: {
        in.ar.GetInt();
        in.ar.GetByte();
        if (in.ar.IsShortRead()) return {};
        return {{2098, Body().i32(1).u8(0).u8(1).u8(2).str("Bo").i32(1005).i32(1225).str("")}};
    }
    case 2109: {
        const int32_t page = in.ar.GetInt();
        if (in.ar.IsShortRead()) return {};
        return {{2109, Body().i32(page).i32(1).u16(1).i32(1225).str("Bo").str("hello")}};
    }
    case 1092: {
        const std::string notice = in.ar.GetString();
        if (in.ar.IsShortRead()) return {};
        return {{1092, Body().b(true).str(notice)}};
    }
    case 2099: return {{2101, Body().u64(m_characters.empty() ? 0x5007 : m_characters.front().id)}};
    default: return {};
    }
}

// ---- Pets --------------------------------------------------------------------------------------------

// 2944 in: u16 pet -> 2944 u8 0, u16 pet, u32 its object 0x5100. 2945 in: u16 pet -> 2945 (empty).
// 2947 in: u32 the item handed to the pet -> 2952 (the loot failed) with the scenario's pet-loot-fail,
// else no answer. 2948 in: u16 n, n x u16 pets -> 2950 as the scenario's pet-synthesis says (none
// without it).
LocalServers::Replies LocalServers::OnPetRequest(const NetPacket& packet) {
    BodyReader in(packet.body);
    if (packet.code == 2944) {
        const uint16_t pet = in.ar.GetWord();
        if (in.ar.IsShortRead()) return {};
        return {{2944, Body().u8(0).u16(pet).u32(0x5100)}};
    }
    if (packet.code == 2945) return {{2945, {}}};
    if (packet.code == 2947) return m_scenario.petLootFails ? Replies{{2952, {}}} : Replies{};
    const uint16_t n = in.ar.GetWord();
    for (uint16_t i = 0; i < n && !in.ar.IsShortRead(); ++i) in.ar.GetWord();
    if (in.ar.IsShortRead() || m_scenario.petSynthesisResult < 0) return {};
    Body body;
    body.u8(static_cast<unsigned>(m_scenario.petSynthesisResult));
    if (m_scenario.petSynthesisResult == 0)
        body.u16(m_scenario.petSynthesisGain.id).u16(m_scenario.petSynthesisGain.count);
    return {{2950, body}};
}

// ---- Transform cards ---------------------------------------------------------------------------------

namespace {
// 3191: u8 kind, u32 serial, u32 card, i64 expiry, u8 redraws used.
std::pair<uint16_t, Bytes> TransformRedrawUpdate(uint8_t kind, const Scenario::TransformRedraw& record, int64_t base) {
    return {3191, Body().u8(kind).u32(record.serial).u32(record.card).i64(base + record.secondsLeft).u8(record.used)};
}
} // namespace

// 3186 in: u16 card -> 3186 u8 0, u16 card. 3189 in: u16 n, n x u16 cards -> 3184 u8 0, u16 card, u16
// count as the scenario's transform-synthesis says (none without it). 3192 / 3193 in: u32 serial -> 3191
// kind 1 with one more redraw used / kind 2 (the record ends); nothing for a serial the server does not
// hold.
LocalServers::Replies LocalServers::OnTransformRequest(const NetPacket& packet) {
    BodyReader in(packet.body);
    if (packet.code == 3186) {
        const uint16_t card = in.ar.GetWord();
        if (in.ar.IsShortRead()) return {};
        return {{3186, Body().u8(0).u16(card)}};
    }
    if (packet.code == 3189) {
        const uint16_t n = in.ar.GetWord();
        for (uint16_t i = 0; i < n && !in.ar.IsShortRead(); ++i) in.ar.GetWord();
        const Scenario::Pet gain = m_scenario.transformSynthesisGain;
        if (in.ar.IsShortRead() || gain.id == 0) return {};
        return {{3184, Body().u8(0).u16(gain.id).u16(gain.count)}};
    }
    const uint32_t serial = in.ar.GetUnsigned();
    if (in.ar.IsShortRead()) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const auto found = m_transformRedraws.find(serial);
    if (found == m_transformRedraws.end()) return {};
    if (packet.code == 3192) {
        if (found->second.used < 255) ++found->second.used;
        return {TransformRedrawUpdate(1, found->second, m_transformRedrawBase)};
    }
    const auto ended = TransformRedrawUpdate(2, found->second, m_transformRedrawBase);
    m_transformRedraws.erase(found);
    return {ended};
}

LocalServers::Replies LocalServers::OnCollectionCoin(const NetPacket& packet) {
    if (packet.body.size() != 4) return {};
    const auto coin = static_cast<int32_t>(packet.body[0] | (packet.body[1] << 8) | (packet.body[2] << 16) |
                                           (static_cast<uint32_t>(packet.body[3]) << 24));
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const auto found = m_scenario.coinMonsters.find(coin);
    if (found == m_scenario.coinMonsters.end()) return {};
    const int32_t monster = found->second;
    const int32_t count = ++m_collected[monster];
    return {{2866, Body().i32(monster).i32(0).i32(count)}};
}

// ---- Making, skills and traits -------------------------------------------------------------------------

namespace {
std::pair<uint16_t, Bytes> ToPlayer(uint16_t code, const Bytes& body); // below, with the quests
} // namespace

LocalServers::Replies LocalServers::OnMakeItem(const NetPacket& packet) {
    if (packet.body.size() != 7) return {};
    const uint32_t key =
        packet.body[0] | (packet.body[1] << 8) | (packet.body[2] << 16) | (static_cast<uint32_t>(packet.body[3]) << 24);
    const int count = packet.body[4] | (packet.body[5] << 8);
    std::lock_guard<std::mutex> lock(m_stateMutex);
    Replies replies;
    // The results are the player's own (the client reads them only for its player).
    if (m_scenario.madeItem == 0) return {ToPlayer(2433, Body().u8(0))};
    for (int n = 0; n < count; ++n) {
        Body made;
        made.u8(1).b(false);
        ItemBody(made, m_madeItemId++, m_scenario.madeItem);
        replies.push_back(ToPlayer(2433, made));
    }
    m_madeCounts[key] += count;
    replies.push_back({2437, Body().u32(key).u16(static_cast<unsigned>(m_madeCounts[key]))});
    return replies;
}

LocalServers::Replies LocalServers::OnSkillLevelUp(const NetPacket& packet) {
    if (packet.body.size() != 1) return {};
    const int position = packet.body[0];
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const int slot = packet.code * 256 + position;
    if (m_skillLevels.find(slot) == m_skillLevels.end()) {
        const std::vector<Scenario::Skill>* list = packet.code == 526   ? &m_scenario.skills
                                                   : packet.code == 326 ? &m_scenario.passiveSkills
                                                                        : nullptr;
        const bool listed = list && position < static_cast<int>(list->size());
        m_skillLevels[slot] = listed ? (*list)[static_cast<size_t>(position)].level : 0;
    }
    const int level = ++m_skillLevels[slot];
    return {{packet.code, Body().u8(static_cast<unsigned>(position)).u8(static_cast<unsigned>(level))}};
}

LocalServers::Replies LocalServers::OnTraitRequest(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (packet.code == 3104) {
        if (packet.body.size() != 1) return {};
        return {{3104, Body().u8(packet.body[0]).i32(0).u16(0)}};
    }
    if (packet.body.size() != 2) return {};
    const int page = packet.body[0], key = packet.body[1];
    m_traitPoints += 5;
    if (packet.code == 3109) {
        m_traitLevels[page * 256 + key] = 0;
        return {{3109, Body().u8(static_cast<unsigned>(page)).u8(static_cast<unsigned>(key)).i32(m_traitPoints)}};
    }
    const int level = ++m_traitLevels[page * 256 + key];
    return {{3110, Body()
                       .u8(static_cast<unsigned>(page))
                       .u8(static_cast<unsigned>(key))
                       .u8(static_cast<unsigned>(level))
                       .i32(m_traitPoints)}};
}

// 371 in: u8 guide id | bool operator start -> 371 u8 guide id | u8 result (1 the guide may start, 0
// refused).
LocalServers::Replies LocalServers::OnGuideStart(const NetPacket& packet) {
    if (packet.body.size() != 2) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return {{371, Body().u8(packet.body[0]).u8(m_scenario.refuseGuide ? 0 : 1)}};
}

// ---- Service centre ------------------------------------------------------------------------------------

// 3130 in (plain): the inquiry -> 3130 bool accepted. 3131 in: i32 page -> u8 page | u8 n | n x (i32 id,
// i64 time, str title, str second text, u8 state) | i32 total: eleven inquiries, ids 1 to 11, five a page,
// the odd ones answered. 3132 in: i32 id -> str "question ID" | str "answer ID".
LocalServers::Replies LocalServers::OnInquiry(const NetPacket& packet) {
    constexpr int kInquiries = 11, kPerPage = 5;
    if (packet.code == 3130) return {{3130, Body().b(true)}};
    if (packet.body.size() != 4) return {};
    const int value = static_cast<int>(packet.body[0] | (packet.body[1] << 8) | (packet.body[2] << 16) |
                                       (static_cast<unsigned>(packet.body[3]) << 24));
    if (packet.code == 3132)
        return {{3132, Body().str("question " + std::to_string(value)).str("answer " + std::to_string(value))}};
    if (value < 1 || value > (kInquiries + kPerPage - 1) / kPerPage)
        return {{3131, Body().u8(value & 0xFF).u8(0).i32(kInquiries)}};
    const int first = (value - 1) * kPerPage + 1, last = std::min(kInquiries, first + kPerPage - 1);
    Body body;
    body.u8(static_cast<unsigned>(value)).u8(static_cast<unsigned>(last - first + 1));
    for (int id = first; id <= last; ++id)
        body.i32(id).i64(1489046700 + 60LL * id).str("inquiry " + std::to_string(id)).str("").u8(id % 2 == 1 ? 1 : 0);
    body.i32(kInquiries);
    return {{3131, body}};
}

// ---- The cash shop -----------------------------------------------------------------------------------

namespace {

// The catalogue's key the shop's pages carry.
constexpr int kCatalogueKey = 9;

// 767: u64 rubies | bool (not a charge).
Bytes Wallet(uint64_t cash) {
    return Body().u64(cash).b(false);
}

CashGoods ShopRecord(const Scenario::ShopGoods& goods) {
    CashGoods record;
    record.key = goods.key, record.name = goods.name;
    record.category = goods.tab, record.priceKind = goods.currency, record.price = static_cast<float>(goods.price);
    record.icon = goods.icon, record.discount = goods.discount, record.featured = goods.featured;
    record.itemIndex[0] = goods.item, record.itemCount[0] = goods.count;
    record.showItem = goods.item, record.showCount = goods.count;
    if (goods.stock > 0) record.limitType = 1, record.limitCount = static_cast<int>(goods.stock);
    record.quantity = true;
    return record;
}

// 1944: str key | the buy limit (u8 limit type | u16 bought | i64 reset time).
Bytes BuyLimit(const Scenario::ShopGoods& goods) {
    return Body().str(goods.key).u8(1).u16(static_cast<unsigned>(goods.bought)).i64(0);
}

} // namespace

// 2048 in: i32 the catalogue's key the client holds | u8 product type.
LocalServers::Replies LocalServers::OnCashShopCatalogue(const NetPacket& packet) {
    if (packet.body.size() != 5) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // Without goods the scenario leaves the catalogue to the test, which sends its own pages.
    if (m_scenario.shopGoods.empty()) return {};
    std::vector<CashGoods> records;
    for (const Scenario::ShopGoods& goods : m_scenario.shopGoods) records.push_back(ShopRecord(goods));
    Replies replies{{767, Wallet(m_scenario.cash)},
                    {2048, CataloguePage(kCatalogueKey, true, records, false)},
                    {2048, CataloguePage(kCatalogueKey, false, std::vector<CashGoods>{}, true)}};
    for (const Scenario::ShopGoods& goods : m_scenario.shopGoods)
        if (goods.stock > 0) replies.push_back({1944, BuyLimit(goods)});
    return replies;
}

// 2049 in: str key | i32 0 | str "" | u8 product type | u16 quantity. A goods not sold, beyond its stock
// or dearer than the rubies held is refused with no answer, as nothing is bought.
LocalServers::Replies LocalServers::OnCashShopPurchase(const NetPacket& packet) {
    Reader in(packet);
    const std::string key = in.ar().GetString();
    in.ar().GetInt();
    in.ar().GetString();
    in.ar().GetByte();
    const int quantity = in.ar().GetWord();
    if (in.ar().IsShortRead() || quantity < 1) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    auto goods = std::find_if(m_scenario.shopGoods.begin(), m_scenario.shopGoods.end(),
                              [&](const Scenario::ShopGoods& g) { return g.key == key; });
    if (goods == m_scenario.shopGoods.end()) return {};
    const uint64_t price = static_cast<uint64_t>(goods->price) * static_cast<uint64_t>(quantity);
    if ((goods->stock > 0 && goods->bought + quantity > goods->stock) || price > m_scenario.cash) return {};
    m_scenario.cash -= price;
    goods->bought += quantity;
    Replies replies{{767, Wallet(m_scenario.cash)}};
    if (goods->stock > 0) replies.push_back({1944, BuyLimit(*goods)});
    for (auto& reply : m_field.Give(goods->item, goods->count * quantity)) replies.push_back(reply);
    return replies;
}

// ---- Quests ------------------------------------------------------------------------------------------

namespace {

// A zone packet with one sub-message for the player's own character.
std::pair<uint16_t, Bytes> ToPlayer(uint16_t code, const Bytes& body) {
    return {264, ZonePacketBody({{code, true, 0, body}})};
}

// 2393's body: reward flag, month 12, days taken, serial days, serial flags.
Bytes AttendanceState(const Scenario::Attendance& a) {
    return Body().i32(a.flag).i32(12).i32(a.count).u8(static_cast<unsigned>(a.serialDay)).u32(a.serialFlags);
}

// 829's body: SHORT category, BYTE index, the status record.
Bytes QuestStatus(const Scenario::Quest& quest) {
    Body body;
    body.i16(quest.category).u8(quest.index).u8(quest.status);
    if (quest.status != 3) {
        for (uint16_t kill : quest.kills) body.u16(kill);
        body.u8(0);
    }
    return body;
}

} // namespace

// 327 in: str character key, bool talk. 828 out: bool talk, str key, 3 empty strings, u16 the NPC's
// function bits, u8 n, n x (i16 category, i16 index): what the scenario's talk line of that key offers
// (nothing for an NPC without one).
LocalServers::Replies LocalServers::OnRequestNpc(const NetPacket& packet) {
    Reader in(packet);
    const std::string key = in.ar().GetString();
    const bool talk = in.ar().GetBool();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const auto found = m_scenario.talks.find(key);
    Body body;
    body.b(talk).str(key).str("").str("").str("");
    if (found == m_scenario.talks.end()) {
        body.u16(0).u8(0);
    } else {
        body.u16(found->second.bits).u8(static_cast<unsigned>(found->second.quests.size()));
        for (const auto& [category, index] : found->second.quests) body.i16(category).i16(index);
    }
    return {{828, body}};
}

// 566 in: bool force, u8 command, i16 category, u8 index. 566 out (to the player): u8 command, i16
// category, u8 index; accepting adds the quest in progress, giving up and completing remove it, and a
// main quest's completion also sends 596 (the quest's id record) for the chapter it may close.
LocalServers::Replies LocalServers::OnQuestCommand(const NetPacket& packet) {
    if (packet.body.size() != 5) return {};
    const uint8_t command = packet.body[1];
    const uint16_t category = static_cast<uint16_t>(packet.body[2] | (packet.body[3] << 8));
    const uint8_t index = packet.body[4];
    std::lock_guard<std::mutex> lock(m_stateMutex);
    auto held = std::find_if(m_quests.begin(), m_quests.end(),
                             [&](const Scenario::Quest& q) { return q.category == category && q.index == index; });
    if (command == 1 && held == m_quests.end()) {
        Scenario::Quest quest;
        quest.category = static_cast<uint8_t>(category), quest.index = index;
        m_quests.push_back(quest);
    } else if (command == 3 && held != m_quests.end() && held->status != 2 &&
               m_scenario.questGoals.count({held->category, held->index})) {
        // The hand-in of a quest whose goal is not met yet: a real server refuses it.
        return {};
    } else if ((command == 2 || command == 3) && held != m_quests.end()) {
        m_quests.erase(held);
    }
    Replies replies{ToPlayer(566, Body().u8(command).i16(category).u8(index))};
    // Chapters are the main quests' (category 1): only their completion closes one.
    if (command == 3 && category == 1) replies.push_back({596, Body().u8(static_cast<unsigned>(category)).u8(index)});
    const auto goal = m_scenario.questGoals.find({static_cast<uint8_t>(category), index});
    if (command == 3 && goal != m_scenario.questGoals.end() && goal->second.rewardItem != 0)
        for (auto& reply : m_field.Give(goal->second.rewardItem, goal->second.rewardCount)) replies.push_back(reply);
    return replies;
}

// 576 in: u16 category, u16 index, the dialogue read. A plain talk (0:0) and a quest held already get
// nothing; a quest's begin dialogue read is its accept: 566 (to the player) adds it in progress.
LocalServers::Replies LocalServers::OnQuestDialogRead(const NetPacket& packet) {
    if (packet.body.size() != 4) return {};
    const uint16_t category = static_cast<uint16_t>(packet.body[0] | (packet.body[1] << 8));
    const uint16_t index = static_cast<uint16_t>(packet.body[2] | (packet.body[3] << 8));
    if (category == 0 || index == 0 || category > 255 || index > 255) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (std::any_of(m_quests.begin(), m_quests.end(),
                    [&](const Scenario::Quest& q) { return q.category == category && q.index == index; }))
        return {};
    Scenario::Quest quest;
    quest.category = static_cast<uint8_t>(category), quest.index = static_cast<uint8_t>(index);
    m_quests.push_back(quest);
    return {ToPlayer(566, Body().u8(1).i16(static_cast<int16_t>(category)).u8(static_cast<unsigned>(index)))};
}

// The daily quest requests (u8 id; 3091 none): 3088 accept -> 3092 slot 0 running (ending in a day),
// 3089 complete at once -> 3092 slot 0 finished, 3090 reward -> 3094 one more done, 3091 renew -> 3093
// four offered slots, 3096 accumulated reward -> 3094 with that reward's flag.
LocalServers::Replies LocalServers::OnDailyQuestRequest(const NetPacket& packet) {
    const uint8_t id = packet.body.empty() ? 0 : packet.body[0];
    std::lock_guard<std::mutex> lock(m_stateMutex);
    auto slot = [](Body& body, uint16_t quest, uint8_t state, uint64_t end) {
        body.u16(quest).u8(state).i32(0).u64(end).i32(1);
    };
    const uint64_t tomorrow = static_cast<uint64_t>(plat::core::Clock::wallMicros() / 1000000 + 86400);
    switch (packet.code) {
    case 3088: {
        Body body;
        body.u8(0);
        slot(body, id, 2, tomorrow);
        return {{3092, body}};
    }
    case 3089: {
        Body body;
        body.u8(0);
        slot(body, id, 3, 0);
        return {{3092, body}};
    }
    case 3090: ++m_dailyDone; return {{3094, Body().u8(0).u8(static_cast<unsigned>(m_dailyDone)).u32(m_dailyFlags)}};
    case 3091: {
        Body body;
        body.u8(1).u8(static_cast<unsigned>(m_dailyDone));
        for (uint16_t n = 1; n <= 4; ++n) slot(body, n, 1, 0);
        body.u32(m_dailyFlags);
        return {{3093, body}};
    }
    default:
        if (id < 32) m_dailyFlags |= 1u << id;
        return {{3094, Body().u8(0).u8(static_cast<unsigned>(m_dailyDone)).u32(m_dailyFlags)}};
    }
}

// After the first entry of each join: 3093 (u8 free renewals 0, u8 done today, four 19-byte slots, u32 reward flags)
// when the scenario has daily slots; 1555 (u16 id, u8 state, u16 count, u16 level 1) for each local
// quest; 3162 (u16 index, u16 count, u8 state) for each race mission; 2951 (u16 pet, u16 count) for each
// pet; 3190 (u16 card, u16 count) for each transform card.
LocalServers::Replies LocalServers::QuestStateAfterEntry() const {
    Replies replies;
    if (m_scenario.attendance.sent) {
        // The month's table first (day d: d of the sample's potions for either race, serial record 0
        // after 3 days: 700 gold), then the player's state. A day's item the sample's table lacks would
        // show no slot to touch.
        std::vector<AttendanceDay> days;
        for (unsigned d = 1; d <= 28; ++d) {
            AttendanceDay day;
            day.key = 1200 + d;
            day.rewards[1] = day.rewards[2] = {static_cast<unsigned>(kSamplePotion), d};
            days.push_back(day);
        }
        AttendanceDay serial;
        serial.key = 3;
        serial.gold = 700;
        const std::string table = BuildAttendanceBody(days, {serial});
        replies.push_back({2396, Bytes(table.begin(), table.end())});
        replies.push_back(ToPlayer(2393, AttendanceState(m_scenario.attendance)));
    }
    if (!m_scenario.dailies.empty()) {
        Body body;
        body.u8(0).u8(static_cast<unsigned>(m_dailyDone));
        // A running quest ends in a day.
        const uint64_t tomorrow = static_cast<uint64_t>(plat::core::Clock::wallMicros() / 1000000 + 86400);
        for (size_t n = 0; n < 4; ++n) {
            const Scenario::Daily slot = n < m_scenario.dailies.size() ? m_scenario.dailies[n] : Scenario::Daily{};
            body.u16(slot.id).u8(slot.state).i32(slot.count).u64(slot.state == 2 ? tomorrow : 0).i32(1);
        }
        body.u32(m_dailyFlags);
        replies.push_back({3093, body});
    }
    for (const Scenario::Local& local : m_scenario.locals)
        replies.push_back({1555, Body().u16(local.id).u8(local.state).u16(local.count).u16(1)});
    for (const Scenario::Race& race : m_scenario.races)
        replies.push_back({3162, Body().u16(race.index).u16(race.count).u8(race.state)});
    for (const Scenario::Pet& pet : m_scenario.pets) replies.push_back({2951, Body().u16(pet.id).u16(pet.count)});
    for (const Scenario::Pet& card : m_scenario.transforms)
        replies.push_back({3190, Body().u16(card.id).u16(card.count)});
    if (!m_scenario.mail.empty()) {
        uint32_t boxes = 0;
        for (const Scenario::Mail& mail : m_scenario.mail) boxes |= 1u << mail.box;
        replies.push_back({2145, Body().u32(boxes)});
    }
    return replies;
}

// ---- Mail and rankings -------------------------------------------------------------------------------

// 1536 u8 box -> 1536 u8 box, u8 n, n mail records (i64 id, str, str, i32 cash, i64 gold, i64 expiry,
// i32 item flag, the item record); 1537 u8 n, n x i64 id -> the attachments of those ids cleared, 1537.
LocalServers::Replies LocalServers::OnMailRequest(const NetPacket& packet) {
    BodyReader asked(packet.body);
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (packet.code == 1537) {
        const unsigned count = asked.ar.GetByte();
        for (unsigned n = 0; n < count; ++n) {
            const int64_t id = asked.ar.GetInt64();
            for (Scenario::Mail& mail : m_scenario.mail)
                if (mail.id == id) mail.gold = 0, mail.cash = 0, mail.item = 0;
        }
        return {{1537, {}}};
    }
    const unsigned box = asked.ar.GetByte();
    std::vector<const Scenario::Mail*> listed;
    for (const Scenario::Mail& mail : m_scenario.mail)
        if (mail.box == box) listed.push_back(&mail);
    Body body;
    body.u8(box).u8(static_cast<unsigned>(listed.size()));
    for (const Scenario::Mail* mail : listed) {
        body.i64(mail->id).str(mail->first).str(mail->second).i32(mail->cash).i64(mail->gold).i64(mail->expires);
        body.i32(mail->item != 0 ? 1 : 0);
        if (mail->item != 0) ItemBody(body, 0x900 + static_cast<unsigned>(mail->id), mail->item);
    }
    return {{1536, body}};
}

// 2768 i32 load date key, u8 kind, u8 race -> 2768 (to the player in a zone packet) i32 1, u8 kind, u8 race,
// u16 n, the list's rows.
LocalServers::Replies LocalServers::OnRankingRequest(const NetPacket& packet) {
    BodyReader asked(packet.body);
    asked.ar.GetInt();
    const unsigned kind = asked.ar.GetByte();
    const unsigned race = asked.ar.GetByte();
    std::vector<const Scenario::Ranking*> rows;
    for (const Scenario::Ranking& row : m_scenario.rankings)
        if (row.kind == kind && row.race == race) rows.push_back(&row);
    Body body;
    body.i32(1).u8(kind).u8(race).u16(static_cast<unsigned>(rows.size()));
    for (size_t n = 0; n < rows.size(); ++n) {
        body.i32(static_cast<int>(race)).i32(static_cast<int>(kind)).i32(rows[n]->rank).i32(0).u64(0x6400 + n);
        body.i32(1).i32(1).i32(1).i32(50).str(rows[n]->name).str("").u64(rows[n]->value);
    }
    // The answer goes to the player's own character, inside a zone packet.
    return {{264, ZonePacketBody({{2768, true, 0, body}})}};
}

// The local quest requests (u16 id): 1552 accept -> 1555 the entry in progress, 1553 give up -> 1553,
// 1554 complete -> 1554.
LocalServers::Replies LocalServers::OnLocalQuestRequest(const NetPacket& packet) {
    if (packet.body.size() != 2) return {};
    const uint16_t id = static_cast<uint16_t>(packet.body[0] | (packet.body[1] << 8));
    if (packet.code == 1552) return {{1555, Body().u16(id).u8(1).u16(0).u16(1)}};
    return {{packet.code, Body().u16(id)}};
}

// The race-mission requests (u16 index): 3160 accept -> 3162 the slot active from count 0, 3161 reward
// claim -> 3162 the slot finished (state 3) at its count. The scenario's race lines are the slots.
LocalServers::Replies LocalServers::OnRaceMissionRequest(const NetPacket& packet) {
    if (packet.body.size() != 2) return {};
    const uint16_t index = static_cast<uint16_t>(packet.body[0] | (packet.body[1] << 8));
    std::lock_guard<std::mutex> lock(m_stateMutex);
    auto held = std::find_if(m_scenario.races.begin(), m_scenario.races.end(),
                             [&](const Scenario::Race& race) { return race.index == index; });
    if (held == m_scenario.races.end())
        held = m_scenario.races.insert(m_scenario.races.end(), Scenario::Race{index, 0, 0});
    if (packet.code == 3160)
        held->count = 0, held->state = 1;
    else
        held->state = 3;
    return {{3162, Body().u16(held->index).u16(held->count).u8(held->state)}};
}

// 3164 in: u16 index | u8 mode. A move there now (mode 1) costs the scenario's price of a race field,
// paid from the player's gold (768 on the player: u64 gold | u32 not used); one the gold does not pay,
// and a trace (mode 0), change nothing here.
LocalServers::Replies LocalServers::OnRaceMissionMove(const NetPacket& packet) {
    if (packet.body.size() != 3 || packet.body[2] != 1) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (m_scenario.gold < m_scenario.raceFieldGold) return {};
    m_scenario.gold -= m_scenario.raceFieldGold;
    return {{264, ZonePacketBody({{768, true, 0, Body().u64(m_scenario.gold).u32(0)}})}};
}

// 3233 in: i32 campaign event id -> 3233 the same id, its reward taken, for an event the chatting server
// announced; nothing for another.
LocalServers::Replies LocalServers::OnCampaignClaim(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (packet.body.size() != 4) return {};
    const int32_t id = static_cast<int32_t>(packet.body[0] | packet.body[1] << 8 | packet.body[2] << 16 |
                                            static_cast<uint32_t>(packet.body[3]) << 24);
    for (const Scenario::CampaignEvent& e : m_scenario.campaignEvents)
        if (e.id == id) return {{3233, packet.body}};
    return {};
}

LocalServers::Replies LocalServers::OnRewardClaim(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    Scenario::Attendance& a = m_scenario.attendance;
    switch (packet.code) {
    case 2394:
        if (!packet.body.empty() || a.flag != 1) return {ToPlayer(2395, Body().u8(0).u8(0))};
        a.flag = 0;
        ++a.count;
        return {ToPlayer(2395, Body().u8(1).u8(static_cast<unsigned>(a.count))), ToPlayer(2393, AttendanceState(a))};
    case 2397:
        if (packet.body.size() != 1 || (a.serialFlags & 1u) || a.serialDay < packet.body[0]) return {};
        a.serialFlags |= 1u;
        return {ToPlayer(2397, Body().u8(0)), ToPlayer(2393, AttendanceState(a))};
    case 2398:
        if (!packet.body.empty()) return {};
        for (int id = 1; id <= 5; ++id)
            if (!(a.timeFlags & (1u << id))) {
                a.timeFlags |= 1u << id;
                break;
            }
        return {{2398, Body().u32(a.timeFlags)}};
    default:
        if (!packet.body.empty()) return {};
        return {{3051, Body().u8(1).u32(0x2)}};
    }
}

// 1808 in: u16 mission id, its reward claimed. 1809 out: bool 1 | u16 id | u16 progress | u8 state 2,
// the mission's reward taken (a mission the player does not hold is taken at progress 0).
LocalServers::Replies LocalServers::OnDailyMissionClaim(const NetPacket& packet) {
    if (packet.body.size() != 2) return {};
    const uint16_t id = static_cast<uint16_t>(packet.body[0] | (packet.body[1] << 8));
    std::lock_guard<std::mutex> lock(m_stateMutex);
    auto held = std::find_if(m_scenario.missions.begin(), m_scenario.missions.end(),
                             [id](const Scenario::Mission& mission) { return mission.id == id; });
    if (held == m_scenario.missions.end())
        held = m_scenario.missions.insert(m_scenario.missions.end(), Scenario::Mission{id, 0, 0});
    held->state = 2;
    return {{1809, Body().b(true).u16(id).u16(held->progress).u8(2)}};
}

// ---- Zone entry ------------------------------------------------------------------------------------

// 324 out (first join or a move): the stop's zone, its first phasing zone and position, no start-up
// entries, and 25 control models to preload, so that the loading window fills over three frames.
LocalServers::Replies LocalServers::ZoneEnvironmentOf(const Scenario::ZoneStop& stop, bool firstJoin) {
    ZoneEnvironmentSpec env;
    env.firstJoin = firstJoin;
    env.zone = stop.zone;
    env.x = stop.x;
    env.z = stop.z;
    // The zone's first phasing zone, its everyday state.
    if (const auto file = m_world.zones.find(stop.zone); file != m_world.zones.end() && !file->second.phasing.empty())
        env.phasing = file->second.phasing.front().name;
    env.phasingStatus = m_scenario.phasingStatus;
    for (uint16_t index = 1; index <= 25; ++index) env.models.emplace_back(1, index);
    m_pendingZone = stop.zone;
    m_entering = true;
    const std::string body = BuildZoneEnvironment(env);
    return {{324, Bytes(body.begin(), body.end())}};
}

// 4100 in: u8 slot, u8 language.
LocalServers::Replies LocalServers::OnJoinGame(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_nextMove = 0;
    m_joinedSlot = packet.body.empty() ? -1 : packet.body[0];
    // Each join (after the character list too) is a new entry into the world: the client left the
    // last one's state behind. The scenario's state is the first joined character's: it goes again when
    // that character joins again, never to another of the account's characters.
    if (m_stateSlot < 0) m_stateSlot = m_joinedSlot;
    m_questStateSent = m_joinedSlot != m_stateSlot;
    return ZoneEnvironmentOf(m_scenario.enter, true);
}

// 325 in: the 16 bytes of the MD5 of the zone's blocked tile bits. 901 out: the race head counts; 265
// out: the objects around the player; 593 out: u8 channel 1, u8 0.
LocalServers::Replies LocalServers::OnZoneLoaded(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const auto zone = m_world.zones.find(m_pendingZone);
    if (zone == m_world.zones.end()) {
        m_errors.push_back("game: a load report for zone " + std::to_string(m_pendingZone) + ", which has no file");
        return {};
    }
    const std::array<uint8_t, 16> digest = ZoneDigest(zone->second);
    if (packet.body.size() != digest.size() || !std::equal(digest.begin(), digest.end(), packet.body.begin())) {
        m_errors.push_back("game: the load report of zone " + std::to_string(m_pendingZone) +
                           " does not carry the zone's digest: entry refused");
        return {};
    }
    m_zonesEntered.push_back(m_pendingZone);
    m_entering = false;
    const bool revival = std::exchange(m_revivalEntry, false);
    const Scenario::ZoneStop& stop = revival || m_nextMove == 0 ? m_scenario.enter : m_scenario.moves[m_nextMove - 1];
    m_field.Enter(static_cast<int16_t>(stop.x), static_cast<int16_t>(stop.z), JoinedCharacter().id);
    // 901 first (the players of each race in the zone, 3 x u16): by the time the objects stand, the counts
    // are in. The objects go in the join zone as far as one frame holds them, the rest in zone packets.
    Replies replies{{901, Body().u16(0).u16(1).u16(1)}};
    const std::vector<Bytes> objects = ZonePacketBodies(SampleObjects(stop));
    for (size_t i = 0; i < objects.size(); ++i) {
        const uint16_t code = i == 0 ? 265 : 264;
        const unsigned records = objects[i].size() >= 2 ? objects[i][0] | (objects[i][1] << 8) : 0;
        m_objectPackets.push_back(std::to_string(code) + " " + std::to_string(records) + " " +
                                  std::to_string(objects[i].size()));
        replies.push_back({code, objects[i]});
    }
    const Replies bag = m_field.BagMessage();
    replies.insert(replies.end(), bag.begin(), bag.end());
    replies.push_back({593, Body().u8(1).u8(0)});
    if (!m_questStateSent) {
        m_questStateSent = true;
        const Replies state = QuestStateAfterEntry();
        replies.insert(replies.end(), state.begin(), state.end());
        const Replies labyrinth = LabyrinthStateAfterEntry();
        replies.insert(replies.end(), labyrinth.begin(), labyrinth.end());
        const Replies events = m_eventAnswers.StateAfterEntry();
        replies.insert(replies.end(), events.begin(), events.end());
        // The transform redraw records count their time from here.
        m_transformRedrawBase = plat::core::Clock::wallMicros() / 1000000;
        for (const auto& [serial, record] : m_transformRedraws)
            replies.push_back(TransformRedrawUpdate(0, record, m_transformRedrawBase));
    }
    m_unbuffPending = !m_scenario.unbuffs.empty();
    if (!revival && m_nextMove < m_scenario.moves.size() && m_scenario.moves[m_nextMove].after < 0) {
        Replies move = ZoneEnvironmentOf(m_scenario.moves[m_nextMove++], false);
        replies.insert(replies.end(), move.begin(), move.end());
    }
    return replies;
}

// 277 in: u8 kind. A dead player comes back at the entry point (0) or, for the gold, where it lies (1);
// a living player's request, or an immediate revival the gold does not pay, changes nothing.
LocalServers::Replies LocalServers::OnRevive(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (packet.body.size() != 1 || packet.body[0] > 1 || m_field.PlayerHp() > 0) return {};
    if (packet.body[0] == 0) {
        m_field.Revive();
        m_revivalEntry = true;
        return ZoneEnvironmentOf(m_scenario.enter, false);
    }
    const uint64_t price = static_cast<uint64_t>(m_field.ReviveGold());
    if (m_scenario.gold < price) return {};
    m_scenario.gold -= price;
    m_field.Revive();
    // 768 on the player: u64 gold | u32 (not used).
    Replies replies{{264, ZonePacketBody({{768, true, 0, Body().u64(m_scenario.gold).u32(0)}})}};
    const Replies hp = m_field.SetPlayerHp(m_field.PlayerHp());
    replies.insert(replies.end(), hp.begin(), hp.end());
    return replies;
}

// 2500, 2818, 2833 in (empty): the player leaves a dungeon for the field, and stays there.
LocalServers::Replies LocalServers::OnLeaveDungeon(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (!packet.body.empty()) return {};
    m_revivalEntry = true;
    return ZoneEnvironmentOf(Scenario::ZoneStop{}, false);
}

// 2816 in (empty): the player enters the destroyed dungeon, and stays there.
LocalServers::Replies LocalServers::OnEnterDestroyedDungeon(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (!packet.body.empty()) return {};
    m_revivalEntry = true;
    return ZoneEnvironmentOf(Scenario::ZoneStop{1222, 120, 120}, false);
}

// ---- Special and virtual dungeons ----------------------------------------------------------------------

// The answers of support/DungeonAnswers.h, and the zone changes a real server makes with them: a created
// or joined special dungeon and the training hall are entered, leaving either goes back to the field.
LocalServers::Replies LocalServers::OnDungeonAnswer(const NetPacket& packet) {
    Replies replies = m_dungeonAnswers.Answer(packet);
    const bool entered =
        !replies.empty() && ((packet.code == 3137 && replies[0].second == Bytes{0}) ||
                             (packet.code == 3142 && !replies[0].second.empty() && replies[0].second[0] == 0));
    uint16_t zone = 0;
    if (entered)
        zone = kSampleSpecialDungeonZone;
    else if (packet.code == 3152 && !replies.empty())
        zone = kSampleVirtualDungeonZone;
    else if (packet.code != 3140 && (packet.code != 3153 || replies.empty()))
        return replies;
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_revivalEntry = true;
    const Replies move = ZoneEnvironmentOf(zone ? Scenario::ZoneStop{zone, 120, 120} : Scenario::ZoneStop{}, false);
    replies.insert(replies.end(), move.begin(), move.end());
    return replies;
}

LocalServers::Replies LocalServers::OnBossAnswer(const NetPacket& packet) {
    return m_bossAnswers.Answer(packet);
}

LocalServers::Replies LocalServers::OnFiveBattleAnswer(const NetPacket& packet) {
    return m_fiveBattleAnswers.Answer(packet);
}

void LocalServers::PushFiveBattleMatch() {
    uint16_t zone = 0;
    Replies packets{{3256, m_fiveBattleAnswers.ReadyBody(zone)}};
    Replies move;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        move = ZoneEnvironmentOf(Scenario::ZoneStop{zone, 120, 120}, false);
    }
    packets.insert(packets.end(), move.begin(), move.end());
    PushGame(packets);
}

LocalServers::Replies LocalServers::OnEventAnswer(const NetPacket& packet) {
    return m_eventAnswers.Answer(packet);
}

LocalServers::Replies LocalServers::OnBattleFieldAnswer(const NetPacket& packet) {
    return m_battleFieldAnswers.Answer(packet);
}

LocalServers::Replies LocalServers::OnTierAnswer(const NetPacket& packet) {
    return m_tierAnswers.Answer(packet);
}

// ---- Labyrinths ---------------------------------------------------------------------------------------

// After the first entry, as a real server does until the login record carries the labyrinth block: 3171
// 3 x u32 the week's seconds, then one 3173 (u32 zone, u8 race, bool war) per war record.
LocalServers::Replies LocalServers::LabyrinthStateAfterEntry() const {
    Replies replies;
    if (m_scenario.labyrinth) {
        const uint32_t* times = m_scenario.labyrinthTimes;
        replies.push_back({3171, Body().u32(times[0]).u32(times[1]).u32(times[2])});
    }
    for (const Scenario::HellgardenWar& war : m_scenario.hellgardenWars)
        replies.push_back({3173, Body().u32(war.zone).u8(war.race).b(war.war)});
    return replies;
}

// 3168 in: u16 labyrinth record id -> 3168 (empty), then the entry of the area's zone (the Menegroth
// hall's areas, the hell garden's gate). 3169 in (empty) -> 3169, back to the field. 3170 in: u8
// content type (24, 25, 28), u8 charge items -> 3171 with that area's time grown by an hour an item, up
// to the sample's weekly maximum.
// 2610 in (empty) -> 2610: i32 | the player's arena record | i32. 2611 in (empty) -> 2608: the record |
// i32 match | bool computer (false) | the opponent's record, then the move into the arena zone (324).
// 2618 in: u8 kind -> 2618: u8 race 0 | u8 rows | rows. 2612 in (empty): no answer.
LocalServers::Replies LocalServers::OnArenaRequest(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const Scenario::Arena& arena = m_scenario.arena;
    ArenaRecord own;
    if (!m_characters.empty()) {
        const CharRecord& player = m_characters.front();
        own.user = player.id, own.cls = player.cls, own.level = player.level, own.name = player.name;
    }
    own.rank = arena.rank, own.score = arena.score, own.count = arena.count, own.used = arena.used;
    own.wins = arena.wins, own.losses = arena.losses, own.weekReward = arena.weekReward;
    switch (packet.code) {
    case 2610: {
        if (!packet.body.empty()) return {};
        Body body;
        BattleUserInfoBody(body.i32(0), own).i32(0);
        return {{2610, body}};
    }
    case 2611: {
        if (!packet.body.empty()) return {};
        ArenaRecord other;
        other.user = 0x7A01, other.cls = arena.opponentClass, other.level = arena.opponentLevel;
        other.score = arena.opponentScore, other.name = arena.opponent;
        Body body;
        BattleUserInfoBody(body, own).i32(1).b(false);
        BattleUserInfoBody(body, other);
        Replies replies{{2608, body}};
        const Replies move = ZoneEnvironmentOf(Scenario::ZoneStop{kSampleArenaZone, 120, 120}, false);
        replies.insert(replies.end(), move.begin(), move.end());
        return replies;
    }
    case 2618: {
        if (packet.body.size() != 1) return {};
        static const int kClasses[] = {1, 2, 3, 6, 7, 8};
        std::vector<ArenaRankRow> rows;
        for (int n = 0; n < arena.rankRows; ++n) {
            ArenaRankRow row;
            row.id = 0x7B00 + static_cast<uint64_t>(n), row.cls = kClasses[n % 6], row.rank = n + 1;
            row.level = 60 - n % 10, row.score = 6000 - 10 * n, row.name = "Rank" + std::to_string(n + 1);
            rows.push_back(row);
        }
        return {{2618, BattleRankBody(0, rows)}};
    }
    default: return {};
    }
}

LocalServers::Replies LocalServers::OnBibleWarRequest(const NetPacket& packet) {
    Replies replies = m_bibleWarAnswers.Answer(packet);
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (packet.code == 3200 && !replies.empty()) {
        const Replies move = ZoneEnvironmentOf(Scenario::ZoneStop{kSampleBibleWarZone, 240, 240}, false);
        replies.insert(replies.end(), move.begin(), move.end());
    }
    // 3201 false: the player leaves the war, back to the field it came from.
    if (packet.code == 3201 && packet.body == Bytes{0x00})
        return ZoneEnvironmentOf(Scenario::ZoneStop{1, 120, 120}, false);
    // 3202: u8 group 0 | i32 tower 1-12 -> the revival there (the zone entered again beside the tower).
    if (packet.code == 3202 && packet.body.size() == 5 && packet.body[0] == 0) {
        const int tower = packet.body[1] | (packet.body[2] << 8) | (packet.body[3] << 16) | (packet.body[4] << 24);
        if (tower >= 1 && tower <= 12)
            return ZoneEnvironmentOf(Scenario::ZoneStop{kSampleBibleWarZone, static_cast<uint16_t>(40 * tower), 240},
                                     false);
    }
    return replies;
}

LocalServers::Replies LocalServers::OnLabyrinthRequest(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (packet.code == 3169) {
        if (!packet.body.empty()) return {};
        m_revivalEntry = true;
        Replies replies{{3169, Bytes{}}};
        const Replies move = ZoneEnvironmentOf(Scenario::ZoneStop{}, false);
        replies.insert(replies.end(), move.begin(), move.end());
        return replies;
    }
    if (packet.body.size() != 2) return {};
    if (packet.code == 3168) {
        const int id = packet.body[0] | (packet.body[1] << 8);
        uint16_t zone = 0;
        if (id == kSampleMenegrothHall || id == kSampleMenegrothDepths)
            zone = kSampleMenegrothZone;
        else if (id == kSampleHellgardenGate)
            zone = kSampleHellgardenZone;
        else
            return {};
        m_revivalEntry = true;
        Replies replies{{3168, Bytes{}}};
        const Replies move = ZoneEnvironmentOf(Scenario::ZoneStop{zone, 120, 120}, false);
        replies.insert(replies.end(), move.begin(), move.end());
        return replies;
    }
    const int area = packet.body[0] == 24 ? 0 : packet.body[0] == 25 ? 1 : packet.body[0] == 28 ? 2 : -1;
    if (area < 0 || packet.body[1] == 0) return {};
    uint32_t* times = m_scenario.labyrinthTimes;
    const uint64_t most = static_cast<uint64_t>(kSampleLabyrinthHours[area]) * 3600;
    times[area] = static_cast<uint32_t>(std::min<uint64_t>(most, times[area] + 3600ull * packet.body[1]));
    return {{3171, Body().u32(times[0]).u32(times[1]).u32(times[2])}};
}

void LocalServers::SetLabyrinthTimes(uint32_t menegroth, uint32_t hellgarden, uint32_t lostShelter) {
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_scenario.labyrinthTimes[0] = menegroth;
        m_scenario.labyrinthTimes[1] = hellgarden;
        m_scenario.labyrinthTimes[2] = lostShelter;
    }
    PushGame({{3171, Body().u32(menegroth).u32(hellgarden).u32(lostShelter)}});
}

void LocalServers::StartLabyrinthWeek() {
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        for (int a = 0; a < 3; ++a)
            m_scenario.labyrinthTimes[a] = static_cast<uint32_t>(kSampleLabyrinthHours[a]) * 3600;
    }
    PushGame({{3174, Bytes{}}});
}

// 381 in (empty): the player leaves the phasing zone. 380 out: u8 0 | str the zone's first phasing zone |
// u8 scene effect 0.
// 3062 in: bool go back. The player returns to the entry point, where he was before the help call.
LocalServers::Replies LocalServers::OnHelpCallReturn(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (packet.body.size() != 1 || packet.body[0] == 0) return {};
    m_revivalEntry = true; // entered as after a revival: at the entry point, no further move
    return ZoneEnvironmentOf(m_scenario.enter, false);
}

LocalServers::Replies LocalServers::OnExitPhasing(const NetPacket&) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const auto zone = m_world.zones.find(m_pendingZone);
    const std::string phasing =
        zone == m_world.zones.end() || zone->second.phasing.empty() ? "base" : zone->second.phasing.front().name;
    return {{380, Body().u8(0).str(phasing).u8(0)}};
}

// The login record's achievement block: level 1 (no experience yet, no rank row), then every id from 0
// to the largest the scenario names, each as the scenario has it or not begun.
namespace {
Bytes AchievementBlock(const std::vector<Scenario::Achievement>& achievements) {
    unsigned total = 0;
    for (const Scenario::Achievement& a : achievements) total = std::max(total, a.id + 1u);
    Body block;
    block.u16(1).u32(0).u32(100).u16(1).u16(0).u16(0).u16(0).u16(total);
    for (unsigned id = 0; id < total; ++id) {
        Scenario::Achievement held;
        held.id = static_cast<uint16_t>(id);
        for (const Scenario::Achievement& a : achievements)
            if (a.id == id) held = a;
        block.u16(held.id).u32(held.count).b(held.state >= 1).b(held.state == 2);
    }
    return block;
}
} // namespace
// 282 in: bool on. The same back to the player's own character, as the server confirms a PvP mode.
LocalServers::Replies LocalServers::OnPvpMode(const NetPacket& packet) {
    if (packet.body.size() != 1 || packet.body[0] > 1) return {};
    return {ToPlayer(282, Body().u8(packet.body[0]))};
}

// 265's records: the player's own login record, the field's monsters, NPCs (who greet the player),
// drops and the player's hit points (FieldPlay), another player of the guild "Owls" and a dropped item
// around the stop (the sample's movers, item 1).
CharRecord LocalServers::JoinedCharacter() const {
    // The first when no listed slot was asked for; the sample's Aria without a list.
    auto joined = std::find_if(m_characters.begin(), m_characters.end(),
                               [this](const CharRecord& c) { return c.slot == m_joinedSlot; });
    if (joined == m_characters.end()) joined = m_characters.begin();
    return joined == m_characters.end() ? CharRecord{} : *joined;
}

std::vector<ZoneRecord> LocalServers::SampleObjects(const Scenario::ZoneStop& stop) const {
    const int16_t x = static_cast<int16_t>(stop.x), z = static_cast<int16_t>(stop.z);
    std::vector<ZoneRecord> records;
    LoginRecord me;
    me.category = 5, me.index = kSamplePlayerFemale, me.x = x, me.z = z, me.dir = 8, me.zone = stop.zone;
    // The character of the slot joined.
    const CharRecord character = JoinedCharacter();
    me.name = character.name;
    me.userId = character.id;
    me.options = m_optionWord;
    me.authorization = static_cast<uint8_t>(m_scenario.authorization);
    for (int id : m_scenario.guidesBegun) me.guideStart[id / 8] |= static_cast<uint8_t>(1u << (id % 8));
    me.autoHuntFlags = m_huntSettings.flags, me.autoHuntHp = m_huntSettings.hp, me.autoHuntMp = m_huntSettings.mp;
    me.autoHuntPetMp = m_huntSettings.petMp, me.autoHuntCrystal = m_huntSettings.crystal;
    // The character's own class, level, sex and promotion, as the character list gave them, and its
    // attributes as the field holds them.
    me.cls = static_cast<uint8_t>(character.cls), me.level = static_cast<int16_t>(character.level);
    me.sex = static_cast<uint8_t>(character.sex), me.promotion = static_cast<uint8_t>(character.promotion);
    // Its experience, of what the sample's level table says its level needs.
    me.exp = m_scenario.experience, me.exp2 = SampleExperienceNeeded(character.level);
    me.attrs = std::vector<float>(97, 0.0f);
    m_field.PlayerAttributes(me.attrs);
    me.gold = m_scenario.gold;
    me.bankPack = m_field.BankPack();
    for (const Scenario::Shortcut& slot : m_scenario.shortcuts) {
        me.shortcuts[slot.slot].type = slot.type;
        me.shortcuts[slot.slot].value = slot.value;
        me.shortcuts[slot.slot].itemId = slot.type == 1 ? 0x8000u + static_cast<uint32_t>(slot.slot) : 0;
    }
    for (const Scenario::Skill& skill : m_scenario.skills) me.activeSkills.push_back({skill.base, skill.level});
    for (const Scenario::Skill& skill : m_scenario.passiveSkills) me.passiveSkills.push_back({skill.base, skill.level});
    // The devil dungeon's state the chatting server announces (3030, 3038) is the record's too: a later
    // record must not take it back.
    for (const Scenario::Push& push : m_scenario.pushes) {
        if (!push.chatting || push.body.empty()) continue;
        if (push.code == 3030) me.devilDungeonStart = push.body[0] != 0;
        if (push.code == 3038) me.devilDungeonTable = push.body;
    }
    me.eventDungeonsUsed = m_eventAnswers.DungeonsUsed();
    me.eventBuffs = EventBuffBody();
    me.campaignTitlesAndList = CampaignTitlesAndList();
    me.contentOpenSupport = m_scenario.eventSupport;
    for (const Scenario::Member& member : m_scenario.friends) {
        LoginRecord::Friend entry;
        entry.id = 0x6200 + me.friends.size(), entry.name = member.name,
        entry.level = static_cast<uint8_t>(member.level);
        entry.cls = 2, entry.zone = 1, entry.online = true, entry.battlePower = 1500;
        me.friends.push_back(entry);
    }
    for (const std::string& name : m_scenario.friendRequests) {
        LoginRecord::FriendRequest request;
        request.name = name, request.id = 0x6000 + me.requests.size(), request.level = 20, request.cls = 1;
        me.requests.push_back(request);
    }
    if (m_scenario.guild.id != 0) {
        const std::vector<std::string>& others = m_scenario.guild.members;
        me.guildId = m_scenario.guild.id, me.guildAuthority = others.empty() ? 9 : 1;
        me.guild.name = m_scenario.guild.name, me.guild.level = 1, me.guild.mark = 1;
        me.guild.seals = m_scenario.guild.seals;
        LoginRecord::GuildMember self;
        self.id = me.userId, self.name = me.name, self.level = static_cast<uint16_t>(me.level);
        self.cls = me.cls, self.online = true, self.rank = me.guildAuthority, self.zone = stop.zone;
        // Named members: the first leads (rank 9), the player comes second, the rest are members, all
        // offline in the town.
        me.guild.members.clear();
        for (size_t i = 0; i < others.size(); ++i) {
            LoginRecord::GuildMember member;
            member.id = kGuildMemberIds + i, member.name = others[i], member.level = 20, member.cls = 1;
            member.rank = i == 0 ? 9 : 1, member.zone = 2, member.offlineMinutes = 30;
            me.guild.members.push_back(member);
            if (i == 0) me.guild.members.push_back(self);
        }
        if (others.empty()) me.guild.members = {self};
    }
    // The quest block: a category for every category a held or done quest names, in the order named.
    auto category = [&me](uint8_t number) -> LoginRecord::QuestCategory& {
        for (LoginRecord::QuestCategory& held : me.questCategories)
            if (held.number == number) return held;
        me.questCategories.push_back({number, 0});
        return me.questCategories.back();
    };
    for (const Scenario::Quest& quest : m_scenario.quests) {
        category(quest.category);
        LoginRecord::Quest held;
        held.category = quest.category, held.index = quest.index, held.status = quest.status;
        std::copy(std::begin(quest.kills), std::end(quest.kills), std::begin(held.kills));
        me.quests.push_back(held);
    }
    for (const auto& [number, index] : m_scenario.doneQuests) category(number).doneFlags |= uint64_t{1} << (index - 1);
    for (const Scenario::Mission& mission : m_scenario.missions)
        me.missions.push_back({mission.id, mission.progress, mission.state});
    me.achievementBlock = AchievementBlock(m_scenario.achievements);
    records.push_back({770, false, FieldPlay::kPlayerId, LoginBody(me)});
    m_field.AroundRecords(records);
    UserAroundRecord other;
    other.category = 5, other.index = kSamplePlayerMale, other.partsModel = false;
    other.x = static_cast<int16_t>(x + 40), other.z = static_cast<int16_t>(z + 120), other.dir = 12;
    other.name = "Brann", other.userId = 0x6001, other.userIdx = 2;
    other.attr.hp = 310, other.attr.maxHp = 310, other.attr.cls = 2, other.attr.level = 30;
    other.attr.rideSpeed = 180;
    other.guildId = 9, other.guildName = "Owls", other.guildMark = 1;
    records.push_back({771, false, 0x7201, UserAroundBody(other)});
    for (const Scenario::Player& player : m_scenario.players) {
        UserAroundRecord around;
        around.category = 5, around.index = kSamplePlayerMale, around.partsModel = false;
        around.x = static_cast<int16_t>(x + player.dx), around.z = static_cast<int16_t>(z + player.dz), around.dir = 4;
        around.name = player.name, around.userId = 0x6100 + (player.id & 0xFF);
        around.userIdx = static_cast<uint16_t>(3 + (player.id & 0xFF));
        around.attr.hp = 300, around.attr.maxHp = 300, around.attr.cls = player.cls, around.attr.level = player.level;
        records.push_back({771, false, player.id, UserAroundBody(around)});
    }
    ItemAroundRecord item;
    item.index = 1, item.x = static_cast<uint16_t>(x + 20), item.z = static_cast<uint16_t>(z - 30);
    item.owned = true, item.dropIndex = 1;
    records.push_back({771, false, 0x7301, ItemAroundBody(item)});
    // 785 on an object: u16 buff index, f32 seconds, i64 caster's key, u32 (not used)
    for (const Scenario::Buff& buff : m_scenario.buffs)
        records.push_back({785, buff.id == 0, buff.id, Body().u16(buff.index).f32(buff.seconds).i64(0x6001).u32(0)});
    return records;
}

std::vector<uint16_t> LocalServers::ZonesEntered() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_zonesEntered;
}

std::vector<std::string> LocalServers::ObjectPackets() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_objectPackets;
}

LocalServers::Replies LocalServers::OnCommand(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnCommand(packet);
}

LocalServers::Replies LocalServers::OnUseItemIndex(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnUseItemIndex(packet);
}

LocalServers::Replies LocalServers::OnUseItem(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnUseItem(packet);
}

LocalServers::Replies LocalServers::OnMoveItem(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnMoveItem(packet);
}

LocalServers::Replies LocalServers::OnEnhanceItem(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const std::vector<uint16_t>& codes = m_scenario.enhanceCodes;
    const uint16_t code = codes.empty() ? 0 : codes[std::min(m_enhanceAnswered, codes.size() - 1)];
    ++m_enhanceAnswered;
    return m_field.OnEnhanceItem(packet, code);
}

LocalServers::Replies LocalServers::OnDecompose(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnDecompose(packet);
}

LocalServers::Replies LocalServers::OnSocketRequest(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnSocketRequest(packet);
}

LocalServers::Replies LocalServers::OnOptionChange(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnOptionChange(packet);
}

// 953 in: u32 option bits | u16 HP % | u16 MP % | u16 pet MP % | 10 x u16 spare | u32 damage crystal
// (34 bytes). No answer: the server keeps it for the next login record.
LocalServers::Replies LocalServers::OnHuntSettings(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const Bytes& b = packet.body;
    if (b.size() != 34) {
        m_errors.push_back("auto-hunt settings of " + std::to_string(b.size()) + " bytes, not 34");
        return {};
    }
    const auto word = [&b](size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); };
    const auto dword = [&b](size_t at) {
        return static_cast<uint32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                     (static_cast<uint32_t>(b[at + 3]) << 24));
    };
    m_huntSettings = {dword(0), word(4), word(6), word(8), dword(30)};
    return {};
}

// 345 in: u64 the client option word. No answer.
LocalServers::Replies LocalServers::OnOptionWord(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (packet.body.size() != 8) {
        m_errors.push_back("option word of " + std::to_string(packet.body.size()) + " bytes, not 8");
        return {};
    }
    uint64_t word = 0;
    for (size_t i = 0; i < 8; ++i) word |= static_cast<uint64_t>(packet.body[i]) << (8 * i);
    m_optionWord = word;
    return {};
}

// 2786 in: no body. Out: u8 granted | u32 seconds until the next escape.
LocalServers::Replies LocalServers::OnZoneEscape(const NetPacket& packet) {
    if (!packet.body.empty()) {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_errors.push_back("zone escape with a body of " + std::to_string(packet.body.size()) + " bytes");
    }
    return {{2786, Body().u8(1).u32(3600)}};
}

LocalServers::HuntSettings LocalServers::KeptHuntSettings() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_huntSettings;
}

uint64_t LocalServers::KeptOptionWord() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_optionWord;
}

LocalServers::Replies LocalServers::OnLockItem(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnLockItem(packet);
}

LocalServers::Replies LocalServers::OnBagRequest(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    switch (packet.code) {
    case 346: return m_field.OnArrange(packet);
    case 534: return m_field.OnMoveItemAll(packet);
    case 591: return m_field.OnUseItemAll(packet);
    case 2313: return m_field.OnRestoreList(packet);
    case 2314: return m_field.OnRestore(packet);
    case 3133:
    case 3134: return m_field.OnSlotOpen(packet);
    case 3150: return m_field.OnSelectBoxItem(packet);
    default: return {};
    }
}

LocalServers::Replies LocalServers::OnMarketPrice(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnMarketPrice(packet);
}

int LocalServers::BankOpen() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.BankOpen();
}

bool LocalServers::IsItemLocked(uint32_t id) const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.IsLocked(id);
}

LocalServers::Replies LocalServers::OnHit(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const int before = m_field.Kills();
    Replies replies = m_field.OnHit(packet);
    // A body to remove later: the body timer looks again.
    if (m_field.Kills() > before) m_timerChanged.notify_all();
    // A kill counts in the first target slot of every quest in progress (829 each).
    if (m_field.Kills() > before)
        for (Scenario::Quest& quest : m_quests)
            if (quest.status == 1) {
                ++quest.kills[0];
                // A quest whose goal the scenario names is met once its kills reach it.
                const auto goal = m_scenario.questGoals.find({quest.category, quest.index});
                if (goal != m_scenario.questGoals.end() && quest.kills[0] >= goal->second.kills) quest.status = 2;
                replies.push_back(ToPlayer(829, QuestStatus(quest)));
            }
    return replies;
}

void LocalServers::StrikePlayer(uint32_t monsterId, int damage) {
    Replies packets;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        packets = m_field.StrikePlayer(monsterId, damage);
    }
    if (!packets.empty()) m_game->push(packets);
}

void LocalServers::MoveToZone(uint16_t zone, uint16_t x, uint16_t z) {
    Replies packets;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        packets = ZoneEnvironmentOf(Scenario::ZoneStop{zone, x, z}, false);
    }
    m_game->push(packets);
}

void LocalServers::SetPlayerHp(int hp) {
    Replies packets;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        packets = m_field.SetPlayerHp(hp);
    }
    m_game->push(packets);
}

int LocalServers::PlayerHp() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.PlayerHp();
}

void LocalServers::ResendPacks() {
    Replies packs;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        packs = m_field.BagMessage();
    }
    m_game->push(packs);
}

int LocalServers::FieldRefused() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.Refused();
}

int LocalServers::MonsterHp(uint32_t id) const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.MonsterHp(id);
}

std::vector<FieldSetup::Stack> LocalServers::Bag() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.Bag();
}

std::vector<Scenario::Quest> LocalServers::HeldQuests() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_quests;
}

std::vector<double> LocalServers::AttackTimes() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.AttackTimes();
}

// ---- Account server -------------------------------------------------------------------------------

// 18999 in: str version, str account, str password, bool. The list carries the account back.
// The refusals answer the player's own account; the client's first login with the stored default word
// (an empty account) gets the server list, as the service gives it.
LocalServers::Replies LocalServers::OnLogin(const NetPacket& packet) {
    const std::string account = Texts(packet, 2)[1];
    switch (account.empty() ? Scenario::Login::Accept : m_scenario.login) {
    case Scenario::Login::WrongPassword: return {{21840, Body().i32(kTextWrongPassword)}};
    case Scenario::Login::Alert: return {{21840, Body().i32(m_scenario.alertId)}};
    case Scenario::Login::Blocked: {
        // 18995 out: u64 end time (a year ahead of the server time) | i32 time-zone bias | i64 server
        // time | str reason
        const long long now = 1700000000;
        return {{18995, Body()
                            .u64(static_cast<unsigned long long>(now + 365LL * 24 * 3600))
                            .i32(540)
                            .i64(now)
                            .str(m_scenario.blockedReason)}};
    }
    case Scenario::Login::Accept: break;
    }
    ServerListMessage list = m_scenario.serverList;
    list.account = account;
    return {{18974, BuildServerList(list)}};
}

// 18966 in: u16 server index, str account. 18965 out: u16 index, u16 0, u8 0, str host, u16 game port,
// u16 chatting port. 18963 out (refused): empty.
LocalServers::Replies LocalServers::OnSelectServer(const NetPacket& packet) {
    if (m_scenario.refuseSelect) return {{18963, {}}};
    Reader reader(packet);
    const unsigned index = reader.ar().GetWord();
    return {{18965, Body().u16(index).u16(0).u8(0).str(ScriptedServer::host()).u16(gamePort()).u16(chattingPort())}};
}

// ---- Game server ----------------------------------------------------------------------------------

// The game server admits at once (or queues): connected, then the queue ticket 4103 the client answers.
LocalServers::Replies LocalServers::OnGameKeyAnswered(const NetPacket&) {
    return {{21, {}}, {4103, {}}};
}

// 4101 out: u16 places ahead. The ticket starts the queue of this connection.
LocalServers::Replies LocalServers::OnQueueTicket(const NetPacket&) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_queued = true;
    return {{4101, Body().u16(static_cast<unsigned>(m_queueLeft))}};
}

// 33 -> 34; while the player waits in the queue, every ping moves him up one place.
LocalServers::Replies LocalServers::OnPing(const NetPacket&) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    Replies replies{{34, {}}};
    if (m_unbuffPending) {
        // 786 on an object: u16 buff index, u64 key (0: any caster)
        m_unbuffPending = false;
        std::vector<ZoneRecord> records;
        for (const Scenario::Buff& buff : m_scenario.unbuffs)
            records.push_back({786, buff.id == 0, buff.id, Body().u16(buff.index).u64(0)});
        replies.push_back({265, ZonePacketBody(records)});
    }
    if (m_queued && m_queueLeft > 0) {
        --m_queueLeft;
        replies.push_back({4101, Body().u16(static_cast<unsigned>(m_queueLeft))});
    }
    for (auto& reply : PartyPositions()) replies.push_back(std::move(reply));
    return replies;
}

// ---- Maps ----------------------------------------------------------------------------------------------

// 949 in: u32 zone | u16 0 | u8 0. 949 out: u16 zone | u16 n | n records (kind 5: u8 kind, u8 listed 1,
// str name, u32 id, u16 x, u16 z, u8 0 quests, u8 mark, u8 function; kind 21: ..., u8 portal kind, u16 0,
// bool shown) | a quest marker of zeros | u16 k | k x (u16 mover index, u16 x, u16 z). A zone without a
// mapinfo block has no records.
LocalServers::Replies LocalServers::OnZoneInfo(const NetPacket& packet) {
    if (packet.body.size() != 7) return {};
    const uint32_t zone = static_cast<uint32_t>(packet.body[0] | (packet.body[1] << 8) | (packet.body[2] << 16) |
                                                (static_cast<uint32_t>(packet.body[3]) << 24));
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const Scenario::MapInfo* info = nullptr;
    for (const Scenario::MapInfo& held : m_scenario.mapInfos)
        if (held.zone == zone) info = &held;
    Body body;
    body.u16(zone).u16(info ? static_cast<unsigned>(info->npcs.size() + info->portals.size()) : 0u);
    uint32_t id = 1;
    if (info) {
        for (const auto& npc : info->npcs)
            body.u8(5).u8(1).str(npc.name).u32(id++).u16(npc.x).u16(npc.z).u8(0).u8(npc.a).u8(npc.b);
        for (const auto& portal : info->portals)
            body.u8(21).u8(1).str(portal.name).u32(id++).u16(portal.x).u16(portal.z).u8(portal.a).u16(0).b(true);
    }
    body.i16(0).u8(0).i32(0).i16(0).i16(0);
    body.u16(info ? static_cast<unsigned>(info->monsters.size()) : 0u);
    if (info)
        for (const auto& monster : info->monsters) body.u16(monster[0]).u16(monster[1]).u16(monster[2]);
    return {{949, body}};
}

// 290 in: u8 5 | bool | u16 zone | bool: an instant move, answered with the zone environment of the
// zone at the scenario's entry point; u8 6 | bool | u16 boss: a move to a field boss, answered with the
// bosses' zone (BossAnswers).
LocalServers::Replies LocalServers::OnInstantMove(const NetPacket& packet) {
    uint16_t bossZone = 0;
    const bool toBoss = m_bossAnswers.TakeBossMove(packet.body, bossZone);
    if (!toBoss && (packet.body.size() != 5 || packet.body[0] != 5)) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    Scenario::ZoneStop stop = m_scenario.enter;
    stop.zone = toBoss ? bossZone : static_cast<uint16_t>(packet.body[2] | (packet.body[3] << 8));
    return ZoneEnvironmentOf(stop, false);
}

// 343 in: u16 zone | u16 x | u16 z | bool. 866 on the player out: the route's verdict "walk on" (an empty
// key, node 0, x 0, z -1, no zones to cross).
LocalServers::Replies LocalServers::OnNavTarget(const NetPacket& packet) {
    if (packet.body.size() != 7) return {};
    return {{264, ZonePacketBody({{866, true, 0, Body().str("").u32(0).i16(0).i16(-1).u8(0)}})}};
}

// ---- Territory war and siege ------------------------------------------------------------------------

// 1405 in: empty. 1405 out: u32 0 | bool received (the scenario's flag).
LocalServers::Replies LocalServers::OnSiegeRewardMail(const NetPacket& packet) {
    if (!packet.body.empty()) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return {{1405, Body().u32(0).b(m_scenario.siegeRewardReceived)}};
}

// 2963 in: i32 territory | i32 value. 2963 out: i32 result | i32 0, then for an application taken
// (result 0): u64 guild id | i32 1 | str guild name | i32 the territory | i32 value | i32 0 | i32 0.
LocalServers::Replies LocalServers::OnWarApply(const NetPacket& packet) {
    BodyReader asked(packet.body);
    const int territory = asked.ar.GetInt();
    const int value = asked.ar.GetInt();
    if (asked.ar.IsShortRead() || asked.ar.GetBytesLeft() != 0) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    Body answer;
    answer.i32(m_scenario.warApplyResult).i32(0);
    if (m_scenario.warApplyResult == 0)
        answer.u64(m_scenario.guild.id).i32(1).str(m_scenario.guild.name).i32(territory).i32(value).i32(0).i32(0);
    return {{2963, answer}};
}

// 2800 in: bool on. While on, each member of the scenario's party (index 1 on, the player being 0) is at
// (100 + 50 i, 100 + 20 i), sent at once and at every ping.
LocalServers::Replies LocalServers::OnPartyPositions(const NetPacket& packet) {
    if (packet.body.size() != 1) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_bPartyPositions = packet.body[0] != 0;
    return PartyPositions();
}

LocalServers::Replies LocalServers::PartyPositions() const {
    Replies replies;
    if (!m_bPartyPositions) return replies;
    for (size_t i = 1; i <= m_scenario.partyMembers.size(); ++i)
        replies.push_back({888, Body()
                                    .u8(static_cast<unsigned>(i))
                                    .u16(static_cast<unsigned>(100 + 50 * i))
                                    .u16(static_cast<unsigned>(100 + 20 * i))});
    return replies;
}

Bytes LocalServers::CharacterListBody() const {
    // An equipment entry per character: a list without any is an account without characters.
    std::vector<int> equipment;
    for (const CharRecord& record : m_characters) equipment.push_back(record.slot);
    return CharList(m_characters, m_scenario.openSlots, m_scenario.openRace, equipment);
}

LocalServers::Replies LocalServers::OnCharacterList(const NetPacket&) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return {{4096, CharacterListBody()}};
}

// 276 in (plain): str name, bool rename. 516 out: u16 text id, then the text's arguments (u8 count, str
// name) for the free name; the taken name's text has none.
LocalServers::Replies LocalServers::OnCheckName(const NetPacket& packet) {
    Reader reader(packet);
    const std::string name = reader.ar().GetString();
    const bool rename = reader.ar().GetBool();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const bool taken =
        std::any_of(m_characters.begin(), m_characters.end(), [&](const CharRecord& c) { return c.name == name; }) ||
        std::find(m_scenario.takenNames.begin(), m_scenario.takenNames.end(), name) != m_scenario.takenNames.end();
    if (taken) return {{516, Body().u16(kTextNameTaken).u8(0)}};
    return {{516, Body().u16(rename ? kTextRenameFree : kTextNameFree).u8(1).str(name)}};
}

// 274 in: u8 slot, str name, u8 sex, u8 class, 5 x u8. 2732 out: bool true, u64 the new id, u8 slot.
LocalServers::Replies LocalServers::OnCreateCharacter(const NetPacket& packet) {
    Reader reader(packet);
    CharRecord record;
    record.slot = reader.ar().GetByte();
    record.name = reader.ar().GetString();
    record.sex = reader.ar().GetByte();
    record.cls = reader.ar().GetByte();
    record.level = 1;
    record.promotion = 1;
    std::lock_guard<std::mutex> lock(m_stateMutex);
    record.id = m_nextId++;
    unsigned latest = 0;
    for (const CharRecord& c : m_characters) latest = std::max(latest, c.lastPlay);
    record.lastPlay = latest + 1;
    m_characters.erase(std::remove_if(m_characters.begin(), m_characters.end(),
                                      [&](const CharRecord& c) { return c.slot == record.slot; }),
                       m_characters.end());
    m_characters.push_back(record);
    return {{2732, Body().b(true).u64(record.id).u8(static_cast<unsigned>(record.slot))}};
}

// 287 in: str name. The character waits for its deletion; the new list shows the countdown.
LocalServers::Replies LocalServers::OnDeleteWait(const NetPacket& packet) {
    const std::string name = Texts(packet, 1)[0];
    std::lock_guard<std::mutex> lock(m_stateMutex);
    for (CharRecord& c : m_characters)
        if (c.name == name) {
            c.deletePending = 1;
            c.deleteRemain = kDeletionWaitSeconds;
        }
    return {{4096, CharacterListBody()}};
}

// 288 in: str name. The waiting deletion is cancelled.
LocalServers::Replies LocalServers::OnDeleteWaitCancel(const NetPacket& packet) {
    const std::string name = Texts(packet, 1)[0];
    std::lock_guard<std::mutex> lock(m_stateMutex);
    for (CharRecord& c : m_characters)
        if (c.name == name) {
            c.deletePending = 0;
            c.deleteRemain = 0;
        }
    return {{4096, CharacterListBody()}};
}

// 369 in (plain): u8 server slot, str new name.
LocalServers::Replies LocalServers::OnRename(const NetPacket& packet) {
    Reader reader(packet);
    const int slot = reader.ar().GetByte();
    const std::string name = reader.ar().GetString();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    for (CharRecord& c : m_characters)
        if (c.slot == slot) {
            c.name = name;
            c.nameState = 0;
        }
    return {{4096, CharacterListBody()}};
}

// 376 in: u8 N, N x u64 character id. The chosen characters are placed: no longer waiting.
LocalServers::Replies LocalServers::OnPlaceMerged(const NetPacket& packet) {
    Reader reader(packet);
    const unsigned count = reader.ar().GetByte();
    std::vector<unsigned long long> ids;
    for (unsigned i = 0; i < count; ++i) ids.push_back(reader.ar().GetUInt64());
    std::lock_guard<std::mutex> lock(m_stateMutex);
    for (CharRecord& c : m_characters)
        if (std::find(ids.begin(), ids.end(), c.id) != ids.end()) c.merge = 0;
    return {{4096, CharacterListBody()}};
}

std::string LocalServers::PatchAddress() const {
    return m_patch ? m_patch->address() : std::string();
}

std::string LocalServers::PatchAccessLog() const {
    return m_patch ? m_patch->accessLog() : std::string();
}

LocalServers::~LocalServers() {
    {
        std::lock_guard<std::mutex> lock(m_serveMutex);
        m_bStopping = true;
    }
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_timerStop = true;
        m_timerChanged.notify_all();
    }
    if (m_timer.joinable()) m_timer.join();
    if (m_bodyTimer.joinable()) m_bodyTimer.join();
    // The account server's answers name the game and chatting ports: it goes first.
    m_account.reset();
    m_game.reset();
    m_chatting.reset();
    m_patch.reset();
}

// Each connection: the send key, then, once the client has answered it (53), connected (21). The
// answers go by responders, not by expected packets, so that a connection sees only its own packets.
void LocalServers::ServeAccount() {
    std::lock_guard<std::mutex> lock(m_serveMutex);
    if (m_bStopping) return;
    m_account->accept().sendSendKey(53, Key(1)).serveUntilClosed().run([this] { ServeAccount(); });
}

void LocalServers::ServeGame() {
    std::lock_guard<std::mutex> lock(m_serveMutex);
    if (m_bStopping) return;
    // Every game connection queues afresh.
    m_game
        ->run([this] {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            m_queueLeft = m_scenario.queue;
            m_queued = false;
        })
        .accept()
        .sendSendKey(53, Key(2))
        .serveUntilClosed()
        .run([this] {
            {
                std::lock_guard<std::mutex> lock(m_stateMutex);
                ++m_gameClosed;
            }
            ServeGame();
        });
}

size_t LocalServers::GameConnectionsClosed() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_gameClosed;
}

namespace {
std::vector<CampaignEventRecord> CampaignRecords(const std::vector<Scenario::CampaignEvent>& scenario) {
    std::vector<CampaignEventRecord> events;
    for (const Scenario::CampaignEvent& e : scenario) events.push_back({.id = e.id, .goal = e.goal, .race = e.race});
    return events;
}
} // namespace

Bytes LocalServers::EventBuffBody() const {
    std::vector<EventBuffRecord> buffs;
    for (const Scenario::EventBuff& b : m_scenario.eventBuffs)
        buffs.push_back({.id = b.id, .kind = b.kind, .rate = b.rate, .start = b.start, .end = b.end, .race = b.race});
    return EventBuffList(buffs);
}

Bytes LocalServers::CampaignTitlesAndList() const {
    if (m_scenario.campaignTitles.size() != 3 && m_scenario.campaignEvents.empty()) return {};
    Body body;
    for (size_t n = 0; n < 3; ++n) body.str(n < m_scenario.campaignTitles.size() ? m_scenario.campaignTitles[n] : "");
    return body.raw(CampaignEventList(CampaignRecords(m_scenario.campaignEvents)));
}

void LocalServers::ServeChatting() {
    std::lock_guard<std::mutex> lock(m_serveMutex);
    if (m_bStopping) return;
    m_chatting->accept();
    // 3097: u8 weather kind, as the chatting server announces the zone's weather.
    if (m_scenario.weather >= 0) m_chatting->sendPacket(3097, Bytes{static_cast<uint8_t>(m_scenario.weather)});
    // The events it announces: the buff list (2162), the growth-support switch (3224), the campaign's
    // titles (3235) and list (3236).
    if (!m_scenario.eventBuffs.empty()) m_chatting->sendPacket(2162, EventBuffBody());
    if (m_scenario.eventSupport) m_chatting->sendPacket(3224, Bytes{1});
    if (m_scenario.campaignTitles.size() == 3)
        m_chatting->sendPacket(3235, Body()
                                         .str(m_scenario.campaignTitles[0])
                                         .str(m_scenario.campaignTitles[1])
                                         .str(m_scenario.campaignTitles[2]));
    if (!m_scenario.campaignEvents.empty())
        m_chatting->sendPacket(3236, CampaignEventList(CampaignRecords(m_scenario.campaignEvents)));
    // The first connection starts the clock of the chatting server's pushes at a time.
    m_chatting->run([this] {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        if (m_chattingSeen) return;
        m_chattingSeen = true;
        m_chattingAt = std::chrono::steady_clock::now();
        m_timerChanged.notify_all();
    });
    m_chatting->serveUntilClosed().run([this] { ServeChatting(); });
}

// 325 in: 16 bytes, the MD5 of a zone's blocked tile bits. The log names the zone whose digest they are.
std::string LocalServers::LoadReportFields(const Bytes& body) const {
    for (const auto& [zone, file] : m_world.zones) {
        const std::array<uint8_t, 16> digest = ZoneDigest(file);
        if (body.size() == digest.size() && std::equal(digest.begin(), digest.end(), body.begin()))
            return "load report: the digest of zone " + std::to_string(zone);
    }
    return "load report: the digest of no zone";
}

void LocalServers::Collect() {
    const ScriptedServer* servers[3] = {m_account.get(), m_game.get(), m_chatting.get()};
    const char* names[3] = {"account", "game", "chatting"};
    // The new requests of the three servers in the order they arrived, however long since the last look.
    std::vector<std::pair<int, NetPacket>> fresh;
    for (int i = 0; i < 3; ++i) {
        const std::vector<NetPacket> received = servers[i]->received();
        for (size_t n = m_seen[i]; n < received.size(); ++n) fresh.emplace_back(i, received[n]);
        m_seen[i] = received.size();
    }
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const auto& a, const auto& b) { return a.second.arrival < b.second.arrival; });
    for (const auto& [i, packet] : fresh) {
        std::string line =
            std::string(names[i]) + " " + std::to_string(packet.code) + " " + std::to_string(packet.body.size());
        std::string fields;
        if (i == 1)
            fields = packet.code == 325 ? LoadReportFields(packet.body) : FieldPlay::Describe(packet.code, packet.body);
        if (fields.empty() && i > 0) fields = ChatFields(static_cast<Server>(i), packet.code, packet.body);
        if (!fields.empty()) line += " " + fields;
        const Bytes& body = packet.body;
        if (!body.empty() && !BodyKeptOut(static_cast<Server>(i), packet.code)) {
            static const char kDigits[] = "0123456789abcdef";
            line += " hex ";
            for (uint8_t byte : body) line += {kDigits[byte >> 4], kDigits[byte & 15]};
        }
        m_log.push_back(line);
    }
}

Bytes LocalServers::ChatLineBody(uint16_t code, const std::string& sender, const std::string& text, int race) {
    // A sender id of its own per name, out of the objects' range.
    uint32_t id = 0x7100;
    for (unsigned char c : sender) id = id * 31 + c;
    id = 0x70000000u | (id & 0xFFFFFFu);
    if (code == 599)
        return Body().i32(static_cast<int32_t>(id)).u8(static_cast<uint8_t>(race)).str(text).str(sender).i32(0);
    return Body().str(text).str(sender).u32(id).i32(0).u8(static_cast<uint8_t>(race));
}

// 2782 in: str name. 2782 out: bool found | str name.
LocalServers::Replies LocalServers::OnWhisperCheck(const NetPacket& packet) {
    BodyReader asked(packet.body);
    const std::string name = asked.ar.GetString();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const bool known = std::find(m_scenario.whisperKnown.begin(), m_scenario.whisperKnown.end(), name) !=
                       m_scenario.whisperKnown.end();
    return {{2782, Body().b(known).str(name)}};
}

// 2893 in: str name. 2893 out: u64 user id | str name (only for an id other than 0).
LocalServers::Replies LocalServers::OnBlockName(const NetPacket& packet) {
    BodyReader asked(packet.body);
    const std::string name = asked.ar.GetString();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const auto found = m_scenario.blockIds.find(name);
    if (found == m_scenario.blockIds.end()) return {{2893, Body().u64(0)}};
    return {{2893, Body().u64(found->second).str(name)}};
}

namespace {

// A party member record: name | u64 user id | u16 level | u8 class | u32 HP, maximum, base maximum |
// bool online | u32 object id | bool mercenary | u16 zone | u16 sub-id | i16 x | i16 z.
void PutPartyMember(Body& body, const std::string& name, uint64_t id, int level, uint32_t objectId, uint16_t zone) {
    body.str(name).u64(id).u16(static_cast<unsigned>(level)).u8(2).u32(300).u32(400).u32(500).b(true).u32(objectId);
    body.b(false).u16(zone).u16(0).i16(-5).i16(300);
}

} // namespace

LocalServers::Replies LocalServers::OnPartyCommand(const NetPacket& packet) {
    BodyReader said(packet.body);
    const std::string text = said.ar.GetString();
    if (said.ar.IsShortRead()) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const std::string invite = "/파티초청 ";
    if (text.compare(0, invite.size(), invite) == 0)
        return {{885, Body().u64(0).str("").str(text.substr(invite.size())).u32(0)}};
    if (text != "/파티가입승인 " || m_scenario.partyMembers.empty()) return {};
    // The whole party, the player first (its own record as the character list gave it).
    const CharRecord me = m_characters.empty() ? CharRecord{} : m_characters.front();
    Body party;
    party.b(true).u8(0).u32(0x51).u8(0).u32(0).u16(static_cast<unsigned>(1 + m_scenario.partyMembers.size()));
    // Everyone stands in the zone the player entered.
    PutPartyMember(party, me.name, me.id, me.level, FieldPlay::kPlayerId, m_scenario.enter.zone);
    for (size_t i = 0; i < m_scenario.partyMembers.size(); ++i)
        PutPartyMember(party, m_scenario.partyMembers[i].name, 0x6300 + i, m_scenario.partyMembers[i].level, 0,
                       m_scenario.enter.zone);
    party.u8(3).u8(0);
    return {{264, ZonePacketBody({{882, true, 0, party}})}};
}

LocalServers::Replies LocalServers::OnPartyInvitePossible(const NetPacket& packet) {
    BodyReader asked(packet.body);
    asked.ar.GetBool();
    const unsigned count = asked.ar.GetWord();
    Body answer;
    std::vector<uint64_t> ids;
    for (unsigned i = 0; i < count && !asked.ar.IsShortRead(); ++i) ids.push_back(asked.ar.GetUInt64());
    if (asked.ar.IsShortRead()) return {};
    answer.b(true).u16(static_cast<unsigned>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) answer.u64(ids[i]).i32(static_cast<int>(1000 + i));
    return {{2801, answer}};
}

LocalServers::Replies LocalServers::OnDiceChoice(const NetPacket& packet) {
    BodyReader chose(packet.body);
    const unsigned choice = chose.ar.GetByte();
    if (chose.ar.IsShortRead() || (choice != 2 && choice != 3)) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const uint64_t me = m_characters.empty() ? 0x5007 : m_characters.front().id;
    Replies replies;
    replies.push_back(
        {264, ZonePacketBody({{2400, true, 0, Body().u64(me).u8(choice).i16(choice == 3 ? 70 : 0).u8(0)}})});
    if (choice == 3 && !m_scenario.partyMembers.empty())
        replies.push_back({2407, Body().u64(0x6300).i32(300).u8(2).u64(me).u8(70).u64(0x6300).u8(70)});
    return replies;
}

LocalServers::Replies LocalServers::OnFriendRequest(const NetPacket& packet) {
    BodyReader asked(packet.body);
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // 934: name | u64 id | u16 level | u8 portrait | u8 class | bool online | u16 zone | bool enemy |
    // bool by me | i32 battle power | i64 last connect.
    auto added = [](const std::string& name, uint64_t id, bool enemy) -> Bytes {
        return Body().str(name).u64(id).u16(20).u8(0).u8(2).b(true).u16(1).b(enemy).b(true).i32(1200).i64(0);
    };
    auto idOf = [](const std::string& name, uint64_t base, const std::vector<std::string>& names) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return base + i;
        return uint64_t{0};
    };
    std::vector<std::string> friendNames;
    for (const Scenario::Member& member : m_scenario.friends) friendNames.push_back(member.name);
    switch (packet.code) {
    case 933: {
        const std::string name = asked.ar.GetString();
        if (asked.ar.IsShortRead() || name.empty()) return {};
        return {{934, added(name, 0x6500 + name.size(), false)}};
    }
    case 934: {
        const unsigned count = asked.ar.GetByte();
        Replies replies;
        for (unsigned i = 0; i < count && !asked.ar.IsShortRead(); ++i) {
            const std::string name = asked.ar.GetString();
            asked.ar.GetBool();
            const bool enemy = asked.ar.GetBool();
            const uint64_t request = idOf(name, 0x6000, m_scenario.friendRequests);
            if (!asked.ar.IsShortRead()) replies.push_back({934, added(name, request ? request : 0x6600 + i, enemy)});
        }
        return asked.ar.IsShortRead() ? Replies{} : replies;
    }
    case 935: {
        const uint64_t request = idOf(asked.ar.GetString(), 0x6000, m_scenario.friendRequests);
        if (asked.ar.IsShortRead() || request == 0) return {};
        return {{264, ZonePacketBody({{935, true, 0, Body().u64(request)}})}};
    }
    case 936: {
        const uint64_t id = idOf(asked.ar.GetString(), 0x6200, friendNames);
        if (asked.ar.IsShortRead() || id == 0) return {};
        return {{936, Body().u64(id)}};
    }
    default: {
        Body update;
        update.u16(static_cast<unsigned>(m_scenario.friends.size()));
        for (size_t i = 0; i < m_scenario.friends.size(); ++i)
            update.u64(0x6200 + i).u8(static_cast<unsigned>(m_scenario.friends[i].level)).u16(1).i64(0).i32(1500);
        return {{2902, update}};
    }
    }
}

// The texts of the chat requests, as the log shows them.
std::string LocalServers::ChatFields(Server server, uint16_t code, const Bytes& body) {
    BodyReader read(body);
    std::string text;
    if (server == kChatting && code == 543) {
        read.ar.GetUnsigned();
        read.ar.GetWord();
        read.ar.GetString();
        read.ar.GetString();
        text = read.ar.GetString();
    } else if (server == kChatting && code == 599) {
        read.ar.GetUnsigned();
        read.ar.GetByte();
        read.ar.GetString();
        text = read.ar.GetString();
    } else if (server == kGame && (code == 543 || code == 2782 || code == 2893)) {
        text = read.ar.GetString();
    } else {
        return "";
    }
    // A body that does not read as the request is shown in hex alone.
    if (body.empty() || read.ar.IsShortRead()) return "";
    return "\"" + text + "\"";
}

bool LocalServers::BodyKeptOut(Server server, uint16_t code) {
    if (server == kAccount) return true; // the login's account and password, the server choice
    switch (code) {
    case 53:    // the answer to the send key: the session's key
    case 4103:  // the queue ticket: the publisher's account
    case 16388: // the certifications: the account, the password and the token
    case 16390: return server == kGame;
    default: return false;
    }
}

std::vector<std::string> LocalServers::RequestLog() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Collect();
    return m_log;
}

std::vector<std::string> LocalServers::NewRequests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Collect();
    std::vector<std::string> lines(m_log.begin() + static_cast<std::ptrdiff_t>(m_handedOut), m_log.end());
    m_handedOut = m_log.size();
    return lines;
}

bool LocalServers::GameReceived(uint16_t code) const {
    return !GamePackets(code).empty();
}

std::vector<NetPacket> LocalServers::GamePackets(uint16_t code) const {
    std::vector<NetPacket> packets;
    for (const NetPacket& packet : m_game->received())
        if (packet.code == code) packets.push_back(packet);
    return packets;
}

std::vector<CharRecord> LocalServers::Characters() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_characters;
}

std::vector<std::string> LocalServers::Errors() const {
    std::vector<std::string> errors;
    const char* names[3] = {"account", "game", "chatting"};
    const ScriptedServer* servers[3] = {m_account.get(), m_game.get(), m_chatting.get()};
    for (int i = 0; i < 3; ++i)
        for (const std::string& error : servers[i]->errors()) errors.push_back(std::string(names[i]) + ": " + error);
    std::lock_guard<std::mutex> lock(m_stateMutex);
    errors.insert(errors.end(), m_errors.begin(), m_errors.end());
    return errors;
}

} // namespace umbtest
